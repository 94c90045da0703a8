#!/usr/bin/env bash
# Runs a window test program on the current X display, with no window manager
# or under openbox: with_wm.sh none|openbox PROGRAM [ARGS...]
set -u
wm=$1; shift
if [ "$wm" = openbox ]; then
  openbox --sm-disable >/dev/null 2>&1 &
  wm_pid=$!
  trap 'kill $wm_pid 2>/dev/null' EXIT
  # Wait until openbox owns the screen before the first window maps.
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
    sleep 0.1
  done
fi
NETQUILL_WM=$wm "$@"
