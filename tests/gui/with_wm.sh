#!/usr/bin/env bash
# Runs a window test program on a private Xvfb of its own, with no window
# manager or under openbox: with_wm.sh none|openbox PROGRAM [ARGS...]
# Each run has its own display, so CTest runs the window tests side by side.
set -u
wm=${1:?usage: with_wm.sh none|openbox PROGRAM [ARGS...]}; shift

# shellcheck source=tools/xsession.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../tools/xsession.sh"
trap stop_session EXIT

start_xvfb || { echo "with_wm.sh: cannot start Xvfb" >&2; exit 1; }
case "$wm" in
  none) ;;
  openbox) start_wm || { echo "with_wm.sh: openbox did not come up" >&2; exit 1; } ;;
  *) echo "with_wm.sh: no window manager \"$wm\"" >&2; exit 2 ;;
esac

# In the background, so that a signal to this script stops the session at once.
NETQUILL_WM=$wm "$@" &
app_pid=$!
status=0
wait "$app_pid" || status=$?
app_pid=''
exit "$status"
