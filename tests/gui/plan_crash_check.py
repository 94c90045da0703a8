"""Unsaved plan edits against a kill -9, as a user meets it.

Run inside a desktop with a window manager (tests/gui/on_desktop.sh):
    on_desktop.sh openbox /usr/bin/python3 plan_crash_check.py PROGRAM
It starts "PROGRAM lab.nqplan" on a plan of one IPv6 network, divides a
block with the keys (Ctrl+D, then Down to its first part) every 0.4 s for
about 12 s, and kills the program with SIGKILL right after the last key.
The copy the program set aside must be a whole plan holding every edit made
more than 5 s before the kill. Started again, the program offers the copy
back ("Restore Plan"), and Enter takes it: the plan window then shows the
plan as unsaved, and no other box comes up.
"""

import json
import os
import signal
import subprocess
import sys
import tempfile
import time

PLAN = '{"format": "netquill-plan", "version": 1, "networks": [{"network": "2001:db8::/32"}]}\n'
TITLE = "lab.nqplan - Address Plan"
EDITS = 30
EVERY = 0.4  # seconds between two edits
MOST_LOST = 5.0  # seconds of edits a crash may take

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAILED: " + message)


def xdotool(*arguments):
    return subprocess.run(["xdotool"] + list(arguments), capture_output=True, text=True).stdout.split()


def wait_window(name, seconds=30):
    """The id of the first window whose title is name, or None."""
    end = time.time() + seconds
    while time.time() < end:
        found = xdotool("search", "--name", "^" + name.replace(".", "\\.").replace("*", "\\*") + "$")
        if found:
            return found[0]
        time.sleep(0.2)
    return None


def blocks_in(plan):
    """How many blocks plan (a plan file's JSON) holds, at every depth."""
    def count(blocks):
        return sum(1 + count(block.get("blocks", [])) for block in blocks)
    return count(plan["networks"])


def kept_copies(folder):
    copies = os.path.join(folder, "netquill")
    if not os.path.isdir(copies):
        return []
    return [os.path.join(copies, name) for name in os.listdir(copies) if name.endswith(".nqplan")]


def edit_then_kill(program, path):
    """Edits the plan in a started program and kills it; the times of the
    edits (the first, the second, ...) and of the kill."""
    started = subprocess.Popen([program, path])
    window = wait_window(TITLE)
    check(window is not None, "the plan window did not open")
    if window is None:
        started.kill()
        return [], 0.0
    xdotool("windowactivate", "--sync", window)
    times = []
    for _ in range(EDITS):
        xdotool("key", "--clearmodifiers", "ctrl+d", "Down")
        times.append(time.monotonic())
        time.sleep(EVERY)
    killed = time.monotonic()
    os.kill(started.pid, signal.SIGKILL)
    started.wait(10)
    return times, killed


def check_copy(folder, times, killed):
    copies = kept_copies(folder)
    check(len(copies) == 1, "the crash left %d copies: %s" % (len(copies), copies))
    if len(copies) != 1:
        return
    with open(copies[0], encoding="utf-8") as copy:
        text = copy.read()
    try:
        plan = json.loads(text)
    except ValueError as error:
        check(False, "the copy set aside is not whole: %s" % error)
        return
    # Each divide adds two parts to the plan's one network.
    kept = (blocks_in(plan) - 1) // 2
    lost = killed - times[kept] if kept < len(times) else 0.0
    print("edits made: %d, kept in the copy: %d, the oldest lost one made %.2f s before the kill"
          % (len(times), kept, lost))
    check(kept >= 1, "the copy holds no edit")
    check(lost <= MOST_LOST, "edits made %.2f s before the kill were lost (at most %.1f s may be)"
          % (lost, MOST_LOST))


def check_restore(program, path):
    started = subprocess.Popen([program, path])
    try:
        box = wait_window("Restore Plan")
        check(box is not None, "no \"Restore Plan\" box on the next start")
        if box is None:
            return
        xdotool("windowactivate", "--sync", box)
        xdotool("key", "--clearmodifiers", "Return")
        check(wait_window("*" + TITLE, 15) is not None, "the restored plan is not shown as unsaved")
        # The question before unsaved changes are lost is titled as the
        # window's boxes are; 2 s is far more than the program needs to
        # raise it.
        check(wait_window("Address Plan", 2) is None, "a box \"Address Plan\" came up after the restore")
    finally:
        started.kill()
        started.wait(10)


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        # Its own settings and kept copies.
        os.environ["XDG_CONFIG_HOME"] = os.environ["XDG_STATE_HOME"] = folder
        path = os.path.join(folder, "lab.nqplan")
        with open(path, "w", encoding="utf-8") as plan:
            plan.write(PLAN)
        times, killed = edit_then_kill(program, path)
        if times:
            check_copy(folder, times, killed)
            check_restore(program, path)
        with open(path, encoding="utf-8") as plan:
            check(plan.read() == PLAN, "the plan file changed without a save")
    print("plan crash check: " + ("failed" if failures else "passed"))


if __name__ == "__main__":
    main()
    sys.exit(1 if failures else 0)
