#!/usr/bin/env bash
# Screenshots of the Subnets window's three pages on a private desktop (see
# tools/desktops.sh), typed into as a user would: the split of 10.0.0.0/22,
# a plan of 120, 60 and 10 hosts, a summary with a bad line and one left out.
# subnets_screenshots.sh PROGRAM KIND DIR writes DIR/subnets-KIND-{split,plan,
# summarise}.png; NETQUILL_XFT_DPI=120 draws with GNOME's large text.
set -euo pipefail
program=${1:?usage: subnets_screenshots.sh PROGRAM KIND DIR} kind=${2:?} dir=${3:?}
mkdir -p "$dir"

# shellcheck source=tools/desktops.sh
. "$(dirname "${BASH_SOURCE[0]}")/desktops.sh"
trap stop_desktop EXIT
start_desktop "$kind" || { echo "subnets_screenshots.sh: no desktop \"$kind\"" >&2; exit 1; }
if [ -n "${NETQUILL_XFT_DPI:-}" ]; then
  echo "Xft.dpi: $NETQUILL_XFT_DPI" | xrdb -nocpp -merge
fi

"$program" --subnets 10.0.0.0/22 &
app_pid=$!
window=$(wait_window 'IP Address Subnets' 20) || { echo "subnets_screenshots.sh: no Subnets window" >&2; exit 1; }
[ "$kind" = none ] || xdotool windowactivate --sync "$window" 2>/dev/null || true
# With no window manager X sends the keys to the window under the pointer.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 20)) $((Y + 10))
sleep 1
shot() { desktop_screenshot "$dir/subnets-$kind-$1.png"; echo "Saved $dir/subnets-$kind-$1.png"; }
type() { xdotool type --delay 20 "$1"; }
key() { xdotool key --delay 40 "$@"; }

shot split
# A new page gives the keys to its first field.
key ctrl+Next Tab
type servers; key Tab; type 120; key Return
type lab; key Tab; type 60; key Return
key Tab; type 10; key Return
sleep 0.5
shot plan
key ctrl+Next
type 10.0.0.0/25; key Return; type 10.0.0.128/25; key Return; type 10.0.300.0; key Return
type 192.168.1.7; key Return; type 10.1.0.0-10.1.0.255
key Tab; type 10.1.0.128/26
sleep 0.5
shot summarise
