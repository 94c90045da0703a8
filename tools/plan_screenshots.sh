#!/usr/bin/env bash
# Screenshots of the Address Plan window on a private desktop (see
# tools/desktops.sh), driven with the keys as a user would: a plan file
# of both families opened through the file dialog, the IPv6 network
# removed, a block divided into /26s, a free block
# filled from host counts, a block named and coloured; the File menu open.
# plan_screenshots.sh PROGRAM KIND DIR writes DIR/plan-KIND-{open,file,edited,notes}.png;
# NETQUILL_XFT_DPI=120 draws with GNOME's large text.
set -euo pipefail
program=${1:?usage: plan_screenshots.sh PROGRAM KIND DIR} kind=${2:?} dir=${3:?}
mkdir -p "$dir"
work=$(mktemp -d)
export XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state
cat >"$work/lab.nqplan" <<'PLAN'
{"format": "netquill-plan", "version": 1, "networks": [
  {"network": "10.0.0.0/16", "name": "Paris", "note": "site", "color": "#a0c4ff", "blocks": [
    {"network": "10.0.0.0/24", "name": "DMZ", "color": "#ffadad"},
    {"network": "10.0.1.0/24", "name": "Prod", "blocks": [{"network": "10.0.1.0/26", "name": "db"}]}]},
  {"network": "2001:db8::/48", "name": "Paris v6", "note": "documentation prefix"}]}
PLAN

# shellcheck source=tools/desktops.sh
. "$(dirname "${BASH_SOURCE[0]}")/desktops.sh"
trap 'stop_desktop; rm -rf "$work"' EXIT
open_on_desktop "$kind" 'IP Address Calculator' "$program"
press_keys ctrl+shift+p
plan=$(wait_window 'Address Plan' 20)
[ "$kind" = none ] || xdotool windowactivate --sync "$plan" 2>/dev/null || true
xdotool mousemove --window "$plan" 200 200
sleep 0.5
# GTK's file chooser takes a typed path that begins with '/'.
press_keys ctrl+o
sleep 1
type_text "$work/lab.nqplan"
sleep 0.3
press_keys Return
sleep 1
shot "$dir/plan-$kind-open.png"
# The File menu, with its shortcuts.
press_keys alt+f
sleep 0.5
shot "$dir/plan-$kind-file.png"
press_keys Escape
sleep 0.3
# The IPv6 network removed: a plan of IPv4 blocks alone has narrower columns.
press_keys End Delete Home
sleep 0.5
# Prod's parts shown, DMZ divided into /26s, the first free block filled.
press_keys Down Down Right Up
press_keys ctrl+shift+d
sleep 0.5
press_keys ctrl+a; type_text 26; press_keys Return
sleep 0.5
press_keys Down Down Down Down Down Down Down Down Down
press_keys ctrl+shift+f
sleep 0.5
type_text "120=servers,60=lab,10"; press_keys Return
sleep 0.5
shot "$dir/plan-$kind-edited.png"
press_keys F2
sleep 0.5
type_text "web"; press_keys Tab; type_text "public side"; press_keys Tab; type_text "#caffbf"
sleep 0.3
shot "$dir/plan-$kind-notes.png"
press_keys Return
