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
open_on_desktop "$kind" 'IPv6 Address Calculator' "$program" fe80::211:22ff:fe33:4455%eth0/64

shot "$dir/ipv6-$kind-report.png"
# The focus starts in the address field; the prefix field is two Tabs on.
press_keys ctrl+a; type_text 2001:db8:4000::1; press_keys Tab Tab ctrl+a; type_text 50
sleep 0.5
shot "$dir/ipv6-$kind-zones.png"
press_keys ctrl+a; type_text 48; press_keys shift+Tab shift+Tab ctrl+a; type_text 2001:db8::1
# Four Tabs reach the page tabs; Right shows the Split page.
press_keys Tab Tab Tab Tab Right
sleep 0.5
shot "$dir/ipv6-$kind-split.png"
