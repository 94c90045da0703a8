#!/usr/bin/env bash
# Screenshots of the Subnets window's three pages on a private desktop (see
# tools/desktops.sh), typed into as a user would: the split of 10.0.0.0/22,
# a plan of 120, 60 and 10 hosts, a summary with a bad line and one left out,
# a summary of both families, and the split of the IPv6 network 2001:db8::/48.
# subnets_screenshots.sh PROGRAM KIND DIR writes DIR/subnets-KIND-{split,plan,
# summarise,summarise-mixed,split-ipv6}.png; NETQUILL_XFT_DPI=120 draws with
# GNOME's large text.
set -euo pipefail
program=${1:?usage: subnets_screenshots.sh PROGRAM KIND DIR} kind=${2:?} dir=${3:?}
mkdir -p "$dir"

# shellcheck source=tools/desktops.sh
. "$(dirname "${BASH_SOURCE[0]}")/desktops.sh"
trap stop_desktop EXIT
open_on_desktop "$kind" 'IP Address Subnets' "$program" --subnets 10.0.0.0/22

shot "$dir/subnets-$kind-split.png"
# A new page gives the keys to its first field; the parent's "Reserved"
# choice comes next.
press_keys ctrl+Next Tab Tab
type_text servers; press_keys Tab; type_text 120; press_keys Return
type_text lab; press_keys Tab; type_text 60; press_keys Return
press_keys Tab; type_text 10; press_keys Return
sleep 0.5
shot "$dir/subnets-$kind-plan.png"
press_keys ctrl+Next
type_text 10.0.0.0/25; press_keys Return; type_text 10.0.0.128/25; press_keys Return
type_text 10.0.300.0; press_keys Return
type_text 192.168.1.7; press_keys Return; type_text 10.1.0.0-10.1.0.255
press_keys Tab; type_text 10.1.0.128/26
sleep 0.5
shot "$dir/subnets-$kind-summarise.png"
# Back to the list to summarise, typed over with both families and a bad line.
press_keys shift+Tab ctrl+a
type_text 10.0.0.0/25; press_keys Return; type_text 2001:db8::/33; press_keys Return
type_text 10.0.0.128/25; press_keys Return; type_text 2001:db8:8000::/33; press_keys Return
type_text fe80::1; press_keys Return; type_text 2001:db8::/129
sleep 0.5
shot "$dir/subnets-$kind-summarise-mixed.png"
# The Split page's tab, clicked: the lists to summarise keep Ctrl+Page Up
# for themselves. The page gives the keys to its first field, the network.
xdotool mousemove --window "$(xdotool search --name 'IP Address Subnets' | head -1)" 40 22 click 1
sleep 0.3
press_keys ctrl+a
type_text 2001:db8::/48
sleep 0.5
shot "$dir/subnets-$kind-split-ipv6.png"
