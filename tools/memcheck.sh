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
install_missing cmake make g++ pkg-config libwxgtk3.2-dev libgtk-3-dev \
  valgrind xvfb xauth x11-utils xdotool wmctrl openbox python3

out=build-memcheck
cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DNETQUILL_TESTS=OFF >/dev/null
cmake --build "$out" -j "$(nproc)" --target netquill >/dev/null
program=$PWD/$out/src/netquill
xml=$PWD/$out/memcheck.xml
log=$PWD/$out/memcheck.log
rm -f "$xml" "$log"

main_title='IP Address Calculator Tool'
details_title='IP Address Details'
help_title='IP Address Help'
error_title='Mask bit Error'

fail() {
  echo "memcheck.sh: $*" >&2
  exit 1
}

. tools/xsession.sh
trap stop_session EXIT

start_xvfb || fail "cannot start Xvfb"
start_wm || start_wm || fail "cannot start openbox"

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

# window TITLE waits up to 120 s for a shown window of that title and prints it.
window() {
  timeout 120 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1
}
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

main=$(window "$main_title") || true
[ -n "$main" ] || fail "the main window did not appear"
[ -n "$(window "$details_title")" ] || fail "the details window did not appear"
activate "$main"
sleep 2

# The address field has the keyboard: a new address, with letters refused.
keys End $(printf 'BackSpace %.0s' $(seq 15))
typed 'x172.16.5.9q'
keys Tab
# The prefix field, its text selected: letters are refused, 40 is not, but
# leaving the field with it brings up the error box.
typed 'ab40'
keys Tab
box=$(window "$error_title") || true
[ -n "$box" ] || fail "no \"$error_title\" box for a prefix of 40"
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
help=$(window "$help_title") || true
[ -n "$help" ] || fail "the help window did not open"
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
[ -n "$(window "$details_title")" ] || fail "Check IP did not bring the details window back"
sleep 2

# Closed as its close box does; the program then ends itself, and valgrind
# writes its leak report.
wmctrl -i -c "$main"
status=
for _ in $(seq 240); do
  if ! kill -0 "$app_pid" 2>/dev/null; then
    status=0
    wait "$app_pid" || status=$?
    app_pid=
    break
  fi
  sleep 0.5
done
[ -n "$status" ] || fail "the program did not end after its window was closed"
[ "$status" -eq 0 ] || fail "the program ended with status $status (see $log)"

# The report. An error is the program's own when a frame of any of its stacks
# (where it happened, where its block came from) is Netquill's code: a source
# file under src/, or, without line information, the netquill binary. Left out
# are main, which only hands over to the toolkit (every stack of the event
# loop runs under it), and the toolkit's inline functions that the compiler
# put into the binary, whose files are the toolkit's headers.
python3 - "$xml" "$program" "$PWD/src" <<'EOF'
import collections, os, re, sys
import xml.etree.ElementTree as ET

xml_file, program, src = sys.argv[1], os.path.realpath(sys.argv[2]), os.path.realpath(sys.argv[3])
try:
    root = ET.parse(xml_file).getroot()
except (OSError, ET.ParseError) as e:
    sys.exit(f"memcheck.sh: no readable valgrind report: {e}")
if [s.findtext("state") for s in root.findall("status")][-1:] != ["FINISHED"]:
    sys.exit("memcheck.sh: valgrind did not finish its run")

def lib(frame):
    return os.path.basename(frame.findtext("obj") or "?")

def allocator(frame):
    return lib(frame).startswith("vgpreload") or \
        re.fullmatch(r"g_(try_)?(malloc0?|realloc|strn?dup|memdup2?|slice_alloc0?)", frame.findtext("fn") or "")

def own(frame):
    if frame.findtext("fn") == "main":
        return False
    if frame.findtext("dir"):
        return os.path.commonpath([src, os.path.realpath(frame.findtext("dir"))]) == src
    return os.path.realpath(frame.findtext("obj") or "/") == program

def describe(frame):
    fn = frame.findtext("fn") or frame.findtext("ip")
    if frame.findtext("file"):
        return f"{fn} ({frame.findtext('file')}:{frame.findtext('line')})"
    return f"{fn} ({lib(frame)})"

kinds, own_kinds, libraries = collections.Counter(), collections.Counter(), collections.Counter()
lost = own_lost = 0
own_errors = []
for error in root.findall("error"):
    kind = error.findtext("kind")
    frames = [f for stack in error.findall("stack") for f in stack.findall("frame")]
    mine = any(own(f) for f in frames)
    kinds[kind] += 1
    if kind == "Leak_DefinitelyLost":
        leaked = int(error.findtext("xwhat/leakedbytes") or 0)
        lost += leaked
        own_lost += leaked if mine else 0
    if mine:
        own_kinds[kind] += 1
        own_errors.append(error)
    else:
        # Charged to the library of the first frame past the allocators;
        # "?" is one unloaded by the end (Mesa's, loaded through libepoxy).
        top = next((f for f in frames if not allocator(f)), None)
        libraries[lib(top) if top is not None else "?"] += 1

print("memcheck errors by kind, all / Netquill's own:")
for kind in sorted(kinds):
    print(f"  {kind}: {kinds[kind]} / {own_kinds[kind]}")
if not kinds:
    print("  none")
print(f"definitely lost: {lost} / {own_lost} bytes")
if libraries:
    print("the toolkit's errors by library: " + ", ".join(f"{n} {c}" for n, c in libraries.most_common()))
for error in own_errors:
    print()
    print(error.findtext("what") or error.findtext("xwhat/text"))
    # Each stack after the first has a heading: "Address ... alloc'd",
    # "Uninitialised value was created ...".
    headings = [a.findtext("text") or a.text or "" for a in error if a.tag in ("auxwhat", "xauxwhat")]
    for n, stack in enumerate(error.findall("stack")):
        if n > 0:
            print(" " + (headings[n - 1] if n - 1 < len(headings) else ""))
        for frame in stack.findall("frame"):
            print(("  * " if own(frame) else "    ") + describe(frame))
sys.exit(1 if own_errors else 0)
EOF
