#!/usr/bin/env python3
"""Reads valgrind's XML report of a memcheck session (tools/memcheck.sh):

    memcheck_report.py REPORT.xml PROGRAM SRC_DIR

prints the errors by kind, all and Netquill's own, the bytes definitely lost,
the toolkit's errors by library and every stack of Netquill's own errors, and
exits with 1 when there is any of those, or when valgrind did not finish.

An error is the program's own when a frame of any of its stacks (where it
happened, where its block came from) is Netquill's code: a source file under
SRC_DIR, or, without line information, the PROGRAM binary. Left out are main,
which only hands over to the toolkit (every stack of the event loop runs under
it), and the toolkit's inline functions that the compiler put into the binary,
whose files are the toolkit's headers.
"""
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
