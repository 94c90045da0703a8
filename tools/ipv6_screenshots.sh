#!/usr/bin/env bash
# Screenshots of the IPv6 window on a private desktop (see tools/desktops.sh),
# typed into as a user would: the report on a link-local address with a
# modified EUI-64 interface identifier and a zone, the report on a /50
# (four reverse zones), and the Split page of 2001:db8::/48 into /64s.
# ipv6_screenshots.sh PROGRAM KIND DIR writes DIR/ipv6-KIND-{report,zones,
# split}.png; NETQUILL_XFT_DPI=120 draws with GNOME's large text.
set -euo pipefail
program=${1:?usage: ipv6_screenshots.sh PROGRAM KIND DIR} kind=${2:?} dir=${3:?}
mkdir -p "$dir"

# shellcheck source=tools/desktops.sh
. "$(dirname "${BASH_SOURCE[0]}")/desktops.sh"
trap stop_desktop EXIT
start_desktop "$kind" || { echo "ipv6_screenshots.sh: no desktop \"$kind\"" >&2; exit 1; }
if [ -n "${NETQUILL_XFT_DPI:-}" ]; then
  echo "Xft.dpi: $NETQUILL_XFT_DPI" | xrdb -nocpp -merge
fi

"$program" fe80::211:22ff:fe33:4455%eth0/64 &
window=$(wait_window 'IPv6 Address Calculator' 20) || { echo "ipv6_screenshots.sh: no IPv6 window" >&2; exit 1; }
[ "$kind" = none ] || xdotool windowactivate --sync "$window" 2>/dev/null || true
# With no window manager X sends the keys to the window under the pointer.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 20)) $((Y + 10))
sleep 1
shot() { desktop_screenshot "$dir/ipv6-$kind-$1.png"; echo "Saved $dir/ipv6-$kind-$1.png"; }
type() { xdotool type --delay 20 "$1"; }
key() { xdotool key --delay 40 "$@"; }

shot report
# The focus starts in the address field; the prefix field is two Tabs on.
key ctrl+a; type 2001:db8:4000::1; key Tab Tab ctrl+a; type 50
sleep 0.5
shot zones
key ctrl+a; type 48; key shift+Tab shift+Tab ctrl+a; type 2001:db8::1
# Four Tabs reach the page tabs; Right shows the Split page.
key Tab Tab Tab Tab Right
sleep 0.5
shot split
