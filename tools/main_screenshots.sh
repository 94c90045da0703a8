#!/usr/bin/env bash
# Screenshots of the main window and the details window on a private desktop
# (see tools/desktops.sh), each window alone, as the program starts: for
# comparing two builds pixel for pixel (compare -metric AE a.png b.png).
# main_screenshots.sh PROGRAM KIND DIR writes DIR/{main,details}-KIND.png.
set -euo pipefail
program=${1:?usage: main_screenshots.sh PROGRAM KIND DIR} kind=${2:?} dir=${3:?}
mkdir -p "$dir"

# shellcheck source=tools/desktops.sh
. "$(dirname "${BASH_SOURCE[0]}")/desktops.sh"
trap stop_desktop EXIT
open_on_desktop "$kind" 'IP Address Calculator Tool' "$program"
details=$(wait_window 'IP Address Details' 20)
# The pointer away from both windows, and time for the docking to settle.
xdotool mousemove 1000 740
sleep 1
import -window "$opened_window" "$dir/main-$kind.png" && echo "Saved $dir/main-$kind.png"
import -window "$details" "$dir/details-$kind.png" && echo "Saved $dir/details-$kind.png"
