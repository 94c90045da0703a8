#!/usr/bin/env bash
# Runs the calculator under valgrind's memcheck and uses it as a person would:
# on a private Xvfb under openbox it types an address and a prefix, has letters
# refused, answers the error box of a prefix over 32, opens and closes the
# help, turns the details window off and on again and closes the program from
# the window manager. A debug build in build-memcheck is used; valgrind's
# report stays in build-memcheck/memcheck.xml.
#
# It fails on any memcheck error, definite leaks included, that has a frame
# of Netquill's own code, and when the program or valgrind does not run to a
# clean end. Errors wholly inside the toolkit's libraries are only counted.
#
#   bash tools/memcheck.sh
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

. tools/install_missing.sh
install_missing "${build_packages[@]}" valgrind xvfb x11-utils xdotool wmctrl openbox python3

out=build-memcheck
cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DNETQUILL_TESTS=OFF >/dev/null
cmake --build "$out" -j "$(nproc)" --target netquill >/dev/null
# The windows' own program: netquill hands over to it with exec, which
# valgrind would not follow.
program=$PWD/$out/src/netquill-windows
xml=$PWD/$out/memcheck.xml
log=$PWD/$out/memcheck.log
rm -f "$xml" "$log"

fail() {
  echo "memcheck.sh: $*" >&2
  exit 1
}

. tools/xsession.sh
trap stop_session EXIT

start_xvfb || fail "cannot start Xvfb"
start_wm || fail "cannot start openbox"

# GLib's own suppressions where installed, and ours for the libraries;
# valgrind adds its default ones.
supp=(--suppressions=tests/valgrind.supp)
[ -f /usr/share/glib-2.0/valgrind/glib.supp ] && supp+=(--suppressions=/usr/share/glib-2.0/valgrind/glib.supp)

# GLib hands its memory back to malloc at once, so valgrind sees every block.
# Processes that GLib forks to start helpers would write their own report
# into the same file: they are kept quiet.
G_SLICE=always-malloc G_DEBUG=gc-friendly \
  valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite \
  --track-origins=yes --num-callers=40 --child-silent-after-fork=yes "${supp[@]}" \
  --xml=yes --xml-file="$xml" "$program" >"$log" 2>&1 &
app_pid=$!
echo "Running $program under valgrind on $DISPLAY"

# gone TITLE waits up to 120 s until no window of that title is shown.
gone() {
  for _ in $(seq 240); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.5
  done
  return 1
}
# activate WINDOW gives the window the keyboard, as a click on it would.
activate() {
  for _ in $(seq 10); do
    xdotool windowactivate --sync "$1" 2>/dev/null && return 0
    sleep 1
  done
  fail "cannot activate window $1"
}
# keys KEY... presses keys into the focused window, slowly enough for valgrind.
keys() {
  xdotool key --clearmodifiers --delay 200 "$@"
  sleep 1
}
typed() {
  xdotool type --delay 200 "$1"
  sleep 1
}

main=$(wait_window "$main_title" 120) || fail "the main window did not appear"
wait_window "$details_title" 120 >/dev/null || fail "the details window did not appear"
activate "$main"
sleep 2

# The address field has the keyboard: a new address, with letters refused.
# shellcheck disable=SC2046  # one word a key
keys End $(printf 'BackSpace %.0s' $(seq 15))
typed 'x172.16.5.9q'
keys Tab
# The prefix field, its text selected: letters are refused, 40 is not, but
# leaving the field with it brings up the error box.
typed 'ab40'
keys Tab
box=$(wait_window "$error_title" 120) || fail "no \"$error_title\" box for a prefix of 40"
activate "$box"
keys Return
gone "$error_title" || fail "the \"$error_title\" box did not close"
# The box gives the keyboard back to the prefix field: a good prefix this time,
# a class B mask, so that one class button (B) is checked and takes one Tab.
activate "$main"
keys End BackSpace BackSpace
typed '16'
# On through mask, class, wildcard, hexadecimal and binary fields and Check IP
# to Help.
keys Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab
keys space
help=$(wait_window "$help_title" 120) || fail "the help window did not open"
sleep 2
wmctrl -i -c "$help"
gone "$help_title" || fail "the help window did not close"
# Back to the main window, whose Help button still has the keyboard: Check IP
# off, the details window goes, and on, it comes back.
activate "$main"
keys shift+Tab
keys space
gone "$details_title" || fail "Check IP did not close the details window"
keys space
wait_window "$details_title" 120 >/dev/null || fail "Check IP did not bring the details window back"
sleep 2

# Closed as its close box does; the program then ends itself, and valgrind
# writes its leak report.
wmctrl -i -c "$main"
wait_app_end 120 || fail "the program did not end after its window was closed"
[ "$app_status" -eq 0 ] || fail "the program ended with status $app_status (see $log)"

# The report: tools/memcheck_report.py says which errors are Netquill's own.
python3 tools/memcheck_report.py "$xml" "$program" "$PWD/src"
