#!/usr/bin/env bash
# Runs a window test program on a private desktop of the given kind (see
# tools/desktops.sh): on_desktop.sh KIND PROGRAM [ARGS...]
# NETQUILL_XFT_DPI, when set, is loaded as the X resource Xft.dpi, as GNOME's
# Large Text setting does (120); GDK_SCALE passes through to the program.
set -u
kind=${1:?usage: on_desktop.sh none|openbox|xfwm4|mutter-x11|mutter|weston PROGRAM [ARGS...]}; shift

# shellcheck source=tools/desktops.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../tools/desktops.sh"
trap stop_desktop EXIT

start_desktop "$kind" || {
  echo "on_desktop.sh: the desktop \"$kind\" did not come up" >&2
  [ -n "$desktop_log" ] && tail -n 20 "$desktop_log" >&2
  exit 1
}

if [ -n "${NETQUILL_XFT_DPI:-}" ] && [ -n "${DISPLAY:-}" ]; then
  echo "Xft.dpi: $NETQUILL_XFT_DPI" | xrdb -nocpp -merge || exit 1
fi

# In the background, so that a signal to this script stops the desktop at once.
NETQUILL_DESKTOP=$kind NETQUILL_WM=$kind "$@" &
app_pid=$!
status=0
wait "$app_pid" || status=$?
app_pid=''
exit "$status"
