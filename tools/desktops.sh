# shellcheck shell=bash
# The desktops the calculator is tried on beyond Xvfb and openbox, each
# private to the caller and headless: GNOME's compositor (mutter) with its X
# server for X11 programs (XWayland), weston, and Xfce's window manager
# (xfwm4) on Xvfb. Sourced. start_desktop KIND starts one and exports what a
# program needs to reach it; stop_desktop, set as the caller's EXIT trap,
# stops everything the file started and removes its private files.
#
# KIND        program's backend   the desktop
# none        X11                 Xvfb alone
# openbox     X11                 Xvfb and openbox
# xfwm4       X11                 Xvfb and xfwm4, with a session bus
# mutter-x11  X11 (XWayland)      mutter, headless, with XWayland
# mutter-session  its own choice  the same, with DISPLAY and WAYLAND_DISPLAY
#                                 both set and GDK_BACKEND unset, as GNOME
#                                 on Wayland starts a program
# mutter      Wayland             mutter, headless
# weston      Wayland             weston, headless (--debug: weston-screenshooter works)
#
# A Wayland KIND leaves DISPLAY unset, as on a desktop without XWayland;
# GDK_BACKEND is set for every other KIND, so a user's setting is not what is
# tried.
# The compositors' screen is 1280 x 1024, or NETQUILL_SCREEN (WIDTHxHEIGHT):
# a program drawn at GDK_SCALE=2 needs 2560 x 2048 for the same room.

# shellcheck source=tools/xsession.sh
. "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"

desktop_pids='' desktop_dir='' desktop_log='' desktop_kind=''

stop_desktop() {
  local pid
  for pid in $desktop_pids; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in $desktop_pids; do
    wait "$pid" 2>/dev/null || true
  done
  desktop_pids=''
  stop_session
  if [ -n "$desktop_dir" ]; then
    rm -rf "$desktop_dir"
    desktop_dir=''
  fi
}

# desktop_runtime makes the private XDG_RUNTIME_DIR (mode 700, as the
# compositors demand) that holds the sockets and the log.
desktop_runtime() {
  desktop_dir=$(mktemp -d "${TMPDIR:-/tmp}/netquill-desktop.XXXXXX") || return 1
  chmod 700 "$desktop_dir"
  export XDG_RUNTIME_DIR=$desktop_dir
  desktop_log=$desktop_dir/desktop.log
}

# desktop_bus starts a session bus of the desktop's own and exports its
# address: mutter and xfwm4 want one, and a screen reader finds programs
# through it (GTK asks it for the accessibility bus, which it starts).
desktop_bus() {
  local address=''
  setpriv --pdeathsig TERM dbus-daemon --session --nofork --nopidfile \
    --address="unix:path=$desktop_dir/bus" >/dev/null 2>&1 &
  desktop_pids="$! $desktop_pids"
  for _ in $(seq 100); do
    [ -S "$desktop_dir/bus" ] && address=unix:path=$desktop_dir/bus && break
    sleep 0.05
  done
  [ -n "$address" ] || return 1
  export DBUS_SESSION_BUS_ADDRESS=$address
}

desktop_screen() {
  echo "${NETQUILL_SCREEN:-1280x1024}"
}

# wait_log PATTERN SECONDS waits for PATTERN in the desktop's log.
wait_log() {
  for _ in $(seq $(($2 * 10))); do
    grep -q "$1" "$desktop_log" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# wait_socket NAME SECONDS waits for the Wayland socket NAME.
wait_socket() {
  for _ in $(seq $(($2 * 10))); do
    [ -S "$XDG_RUNTIME_DIR/$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# start_mutter starts mutter headless with XWayland.
# mutter names its X display in its log, and keeps the X authority in the
# runtime folder.
start_mutter() {
  local display mutter_pid
  desktop_runtime && desktop_bus || return 1
  unset DISPLAY WAYLAND_DISPLAY
  setpriv --pdeathsig TERM mutter --wayland --headless --virtual-monitor "$(desktop_screen)" \
    --wayland-display=netquill-wayland >"$desktop_log" 2>&1 &
  mutter_pid=$!
  desktop_pids="$mutter_pid $desktop_pids"
  wait_log 'Using public X11 display' 60 && wait_socket netquill-wayland 10 || return 1
  display=$(grep -o 'Using public X11 display :[0-9]*' "$desktop_log" | head -n 1 | grep -o ':[0-9]*$')
  export WAYLAND_DISPLAY=netquill-wayland DISPLAY=$display
  XAUTHORITY=$(find "$desktop_dir" -maxdepth 1 -name '.mutter-Xwaylandauth.*' | head -n 1)
  export XAUTHORITY
  # XWayland takes connections a moment after mutter names it.
  wait_wm "$mutter_pid" 10
}

# start_weston starts weston headless, with the screenshot protocol open
# (--debug) and no X server.
start_weston() {
  local screen
  desktop_runtime || return 1
  unset DISPLAY WAYLAND_DISPLAY
  screen=$(desktop_screen)
  setpriv --pdeathsig TERM weston --backend=headless-backend.so --use-pixman --width="${screen%x*}" \
    --height="${screen#*x}" \
    --socket=netquill-wayland --idle-time=0 --debug >"$desktop_log" 2>&1 &
  desktop_pids="$! $desktop_pids"
  wait_socket netquill-wayland 30 || return 1
  export WAYLAND_DISPLAY=netquill-wayland
}

# start_xfwm4 starts Xvfb and xfwm4, and returns once xfwm4 owns the screen.
start_xfwm4() {
  desktop_runtime && start_xvfb && desktop_bus || return 1
  setpriv --pdeathsig TERM xfwm4 --sm-client-disable >"$desktop_log" 2>&1 &
  desktop_pids="$! $desktop_pids"
  wait_wm "$!" 20
}

# start_desktop KIND starts the desktop KIND (see the table above).
start_desktop() {
  desktop_kind=$1
  case "$1" in
    none) desktop_runtime && start_xvfb && desktop_bus && export GDK_BACKEND=x11 ;;
    openbox) desktop_runtime && start_xvfb && desktop_bus && start_wm && export GDK_BACKEND=x11 ;;
    xfwm4) start_xfwm4 && export GDK_BACKEND=x11 ;;
    mutter-x11) start_mutter && export GDK_BACKEND=x11 ;;
    mutter-session) start_mutter && unset GDK_BACKEND ;;
    mutter) start_mutter && unset DISPLAY && export GDK_BACKEND=wayland ;;
    weston) start_weston && export GDK_BACKEND=wayland ;;
    *) echo "start_desktop: no desktop \"$1\"" >&2; return 2 ;;
  esac
}

# desktop_screenshot FILE saves the whole screen to FILE. XWayland keeps no
# picture of its root window, so under mutter each top-level frame is taken
# on its own and laid on a grey screen where it stands, in mutter's stacking
# order (_NET_CLIENT_LIST_STACKING, bottom first: the X server's order of the
# frames is not what mutter shows), then anything else on the screen (menus)
# above them; under weston its own screenshot tool takes the screen, Wayland
# windows included.
desktop_screenshot() {
  local file=$1 id geometry x y layers=() shots frames=() others=()
  case "$desktop_kind" in
    weston)
      rm -f "$desktop_dir"/wayland-screenshot-*.png
      (cd "$desktop_dir" && weston-screenshooter >/dev/null 2>&1) || return 1
      shots=("$desktop_dir"/wayland-screenshot-*.png)
      mv "${shots[0]}" "$file"
      ;;
    mutter-x11 | mutter-session)
      for id in $(xprop -root _NET_CLIENT_LIST_STACKING | sed -n 's/.*# //p' | tr -d ,); do
        frames+=("$(top_level_of "$id")")
      done
      for id in $(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*[0-9]x[0-9].*/\1/p'); do
        [[ " ${frames[*]} " == *" $((id)) "* ]] || others+=("$id")
      done
      for id in "${frames[@]}" "${others[@]}"; do
        geometry=$(xwininfo -id "$id")
        grep -q 'Map State: IsViewable' <<<"$geometry" || continue
        x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$geometry")
        y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$geometry")
        import -window "$id" "$desktop_dir/layer-$id.png" 2>/dev/null || continue
        layers+=("$desktop_dir/layer-$id.png" -geometry "+$x+$y" -composite)
      done
      convert -size "$(desktop_screen)" xc:grey50 "${layers[@]}" "$file"
      ;;
    *) import -window root "$file" ;;
  esac
}

# top_level_of WINDOW prints, in decimal, the child of the root window that
# holds WINDOW: its window manager's frame, or WINDOW itself.
top_level_of() {
  local id=$(($1)) parent root
  root=$(($(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')))
  while :; do
    parent=$(($(xwininfo -tree -id "$id" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')))
    [ "$parent" = "$root" ] || [ "$parent" = 0 ] && break
    id=$parent
  done
  echo "$id"
}

# open_on_desktop KIND TITLE PROGRAM ARGUMENT... starts desktop KIND (with
# GNOME's large text where NETQUILL_XFT_DPI is set, e.g. 120), starts PROGRAM
# on it in the background and waits for its window titled TITLE, which it
# activates, with the pointer over it: with no window manager X sends the
# keys to the window under the pointer. It sets opened_window to the
# window's id. The caller sets
# stop_desktop as its EXIT trap. Then shot FILE, type_text TEXT and
# press_keys KEY... are what the user sees and does.
open_on_desktop() {
  local kind=$1 title=$2 x y
  shift 2
  start_desktop "$kind" || { echo "open_on_desktop: no desktop \"$kind\"" >&2; return 1; }
  if [ -n "${NETQUILL_XFT_DPI:-}" ]; then
    echo "Xft.dpi: $NETQUILL_XFT_DPI" | xrdb -nocpp -merge
  fi
  "$@" &
  opened_window=$(wait_window "$title" 20) || { echo "open_on_desktop: no window \"$title\"" >&2; return 1; }
  [ "$kind" = none ] || xdotool windowactivate --sync "$opened_window" 2>/dev/null || true
  { read -r x; read -r y; } < <(xdotool getwindowgeometry --shell "$opened_window" | sed -n 's/^[XY]=//p')
  xdotool mousemove $((x + 20)) $((y + 10))
  sleep 1
}

shot() { desktop_screenshot "$1" && echo "Saved $1"; }
type_text() { xdotool type --delay 20 "$1"; }
press_keys() { xdotool key --delay 40 "$@"; }
