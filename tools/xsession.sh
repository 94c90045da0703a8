# shellcheck shell=bash disable=SC2034  # the titles and app_status are for the callers
# A private X session for the scripts and tests that run the calculator where
# there is no display, or beside other sessions: Xvfb on a display number of
# its own, and openbox to frame the windows and take close requests. Sourced;
# start_xvfb and start_wm set xvfb_pid and wm_pid, the caller sets app_pid for
# the program it starts, and stop_session, set as the caller's EXIT trap, stops
# all three.

# The windows' titles, as the program sets them. xdotool reads them as
# patterns, which they match as they stand. The main window's title ends in
# the version that the project() call in CMakeLists.txt sets.
netquill_version=$(sed -n 's/^project(netquill VERSION \([0-9.]*\) .*/\1/p' \
                     "$(dirname "${BASH_SOURCE[0]}")/../CMakeLists.txt")
if [ -z "$netquill_version" ]; then
  echo "xsession.sh: no project(netquill VERSION ...) in CMakeLists.txt" >&2
  return 1
fi
main_title="IP Address Calculator Tool  - Netquill   v$netquill_version"
details_title='IP Address Details'
help_title='IP Address Help'
error_title='Mask bit Error'

xvfb_pid='' wm_pid='' app_pid='' app_status=''
stop_session() {
  local pid
  for pid in $app_pid $wm_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in $app_pid $wm_pid $xvfb_pid; do
    wait "$pid" 2>/dev/null || true
  done
  app_pid='' wm_pid='' xvfb_pid=''
}

# start_xvfb starts Xvfb and exports DISPLAY. Xvfb picks a free display number
# itself and writes it to -displayfd once it takes connections, so sessions
# started side by side never race for a number. Should the script be killed
# outright (CTest's timeout sends SIGKILL), the server is sent SIGTERM as its
# parent dies; openbox and the program then lose their display and end too.
# -noreset: with no window manager, the server would otherwise reset, and
# forget its resources (xrdb), each time its last client leaves.
start_xvfb() {
  local fd n=''
  exec {fd}< <(exec setpriv --pdeathsig TERM Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
                 3>&1 >/dev/null 2>&1)
  xvfb_pid=$!
  read -r -t 30 n <&"$fd" || true
  exec {fd}<&-
  if [ -z "$n" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=''
    return 1
  fi
  export DISPLAY=":$n"
}

# wait_wm PID SECONDS returns once the window manager PID owns the screen
# (_NET_SUPPORTING_WM_CHECK) and takes requests to activate a window
# (_NET_ACTIVE_WINDOW): a window mapped before that is neither framed nor
# placed as under a running window manager. It fails when the window manager
# ends first, or after SECONDS.
wait_wm() {
  local props
  for _ in $(seq $(($2 * 10))); do
    props=$(xprop -root _NET_SUPPORTING_WM_CHECK _NET_SUPPORTED 2>/dev/null) || true
    [[ $props == *'_NET_SUPPORTING_WM_CHECK(WINDOW)'* && $props == *_NET_ACTIVE_WINDOW* ]] && return 0
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# start_wm starts openbox and returns once it is ready (wait_wm). Under load
# openbox can take seconds to come up: it gets 20 of them, twice.
start_wm() {
  command -v openbox >/dev/null || return 1
  for _ in 1 2; do
    setpriv --pdeathsig TERM openbox --sm-disable >/dev/null 2>&1 &
    wm_pid=$!
    wait_wm "$wm_pid" 20 && return 0
    kill "$wm_pid" 2>/dev/null || true
    wait "$wm_pid" 2>/dev/null || true
    wm_pid=''
  done
  return 1
}

# wait_window TITLE SECONDS prints the id of a shown window of that title,
# waiting up to SECONDS for one; it fails when none came.
wait_window() {
  local id
  id=$(timeout "$2" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
  [ -n "$id" ] && echo "$id"
}

# wait_app_end SECONDS waits up to SECONDS for the program (app_pid) to end and
# puts its exit status in app_status; it fails while the program still runs.
wait_app_end() {
  for _ in $(seq $(($1 * 10))); do
    if ! kill -0 "$app_pid" 2>/dev/null; then
      app_status=0
      wait "$app_pid" || app_status=$?
      app_pid=''
      return 0
    fi
    sleep 0.1
  done
  return 1
}
