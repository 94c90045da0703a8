# A private X session for the scripts that run the calculator where there is
# no display: Xvfb on a free display number, and openbox to frame the windows
# and take close requests. Sourced; the functions set xvfb_pid and wm_pid,
# the caller sets app_pid for the program it starts, and stop_session, set as
# the caller's EXIT trap, stops all three.

xvfb_pid= wm_pid= app_pid=
stop_session() {
  for pid in $app_pid $wm_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in $app_pid $wm_pid $xvfb_pid; do
    wait "$pid" 2>/dev/null || true
  done
}

# start_xvfb picks a number with no lock file and no socket. Xvfb itself
# refuses a number that another server took in the meantime, and then the
# next is tried. Exports DISPLAY.
start_xvfb() {
  local n
  for n in $(seq 90 189); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
      if xdpyinfo -display ":$n" >/dev/null 2>&1; then
        export DISPLAY=":$n"
        return 0
      fi
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
  done
  return 1
}

# start_wm returns once openbox owns the screen and takes requests to
# activate a window. Under load it can be slow to come up: callers try twice.
start_wm() {
  command -v openbox >/dev/null || return 1
  openbox --sm-disable >/dev/null 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_ACTIVE_WINDOW && return 0
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$wm_pid" 2>/dev/null || true
  wait "$wm_pid" 2>/dev/null || true
  wm_pid=
  return 1
}
