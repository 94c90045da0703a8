#!/usr/bin/env bash
# Starts the calculator: run.sh PROGRAM
#
# With a display it simply runs. Without one (a server, CI, a container) it
# runs on a private Xvfb under openbox, waits for both windows, saves a
# screenshot of them to $NETQUILL_SCREENSHOT (default ./netquill-screenshot.png),
# closes the program as the window's close box would and stops the X server.
set -euo pipefail
program=${1:?usage: run.sh PROGRAM}

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$program"
fi

shot=${NETQUILL_SCREENSHOT:-$PWD/netquill-screenshot.png}

# shellcheck source=tools/xsession.sh
. "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"
trap stop_session EXIT

# geometry ID prints the window's frame as "X Y W H": the window and around
# it the window manager's frame extents (none without a window manager).
geometry() {
  local id=$1 info x y w h left=0 right=0 top=0 bottom=0 extents
  info=$(xwininfo -id "$id")
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  w=$(sed -n 's/^ *Width: *//p' <<<"$info")
  h=$(sed -n 's/^ *Height: *//p' <<<"$info")
  extents=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
  if [ -n "$extents" ]; then
    IFS=, read -r left right top bottom <<<"$extents"
  fi
  echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}

start_xvfb || { echo "run.sh: cannot start Xvfb" >&2; exit 1; }
echo "No display: running on a private Xvfb ($DISPLAY); the screenshot goes to $shot"

# openbox gives the windows their frames, and a close request to end the
# program with.
start_wm || echo "run.sh: running without a window manager" >&2

"$program" &
app_pid=$!

if ! details=$(wait_window "$details_title" 20) || ! main=$(wait_window "$main_title" 20); then
  echo "run.sh: the windows did not appear" >&2
  exit 1
fi

# The details window docks beside the main window a moment after the window
# manager has placed both: wait until neither moves any more.
last='' same=0
for _ in $(seq 50); do
  now="$(geometry "$main") $(geometry "$details")"
  if [ "$now" = "$last" ]; then
    same=$((same + 1))
    [ $same -ge 4 ] && break
  else
    same=0 last=$now
  fi
  sleep 0.1
done

read -r mx my mw mh <<<"$(geometry "$main")"
read -r dx dy dw dh <<<"$(geometry "$details")"
left=$((mx < dx ? mx : dx)) top=$((my < dy ? my : dy))
right=$((mx + mw > dx + dw ? mx + mw : dx + dw)) bottom=$((my + mh > dy + dh ? my + mh : dy + dh))
import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$shot"
echo "Saved $shot: main window ${mw}x$mh at $mx,$my, details window ${dw}x$dh at $dx,$dy"

# Close the main window as its close box does; the program then ends itself.
# Without a window manager there is no close box: one is started for it.
[ -n "$wm_pid" ] || start_wm || true
if [ -n "$wm_pid" ]; then
  wmctrl -i -c "$main" 2>/dev/null || xdotool windowactivate --sync "$main" key --clearmodifiers alt+F4
fi
if ! wait_app_end 10; then
  echo "run.sh: the program did not close; stopping it" >&2
  kill "$app_pid" 2>/dev/null || true
  sleep 2
  kill -9 "$app_pid" 2>/dev/null || true
  exit 1
fi
exit "$app_status"
