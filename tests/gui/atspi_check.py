"""What a screen reader reads from the running calculator, through AT-SPI.

Run inside a desktop with a session bus (tests/gui/on_desktop.sh starts one):
    on_desktop.sh none /usr/bin/python3 atspi_check.py PROGRAM
It starts PROGRAM, finds its two windows in the accessibility tree, checks
the names of the fields and buttons, the labels tied to the class buttons and
to the report's values, and that the hidden "no class" button is not in the
tree once a prefix of no class turns it on; and, started with --subnets or
with an IPv6 address, that every control of the Subnets and of the IPv6
window has its name where the keyboard goes, and that the IPv6 report's
values are tied to their labels; and the same of the Address Plan window,
started on a plan file, whose tree offers each row with its cells, level and
whether it is open, tells which row has the keyboard, and whose every Tab
stop says it has the keyboard.
Debian's pyatspi is built for the system's Python, hence /usr/bin/python3.
"""

import os
import subprocess
import sys
import tempfile
import time

import pyatspi

FIELDS = {
    "IP address": "192.168.10.1",
    "Prefix length": "24",
    "Subnet mask": "255.255.255.0",
    "Wildcard mask": "0.0.0.255",
    "IP address in hexadecimal": "C0A80A01",
    "Subnet mask in hexadecimal": "FFFFFF00",
    "Wildcard mask in hexadecimal": "000000FF",
    "IP address in binary": "1100 0000 . 1010 1000 . 0000 1010 . 0000 0001",
    "Subnet mask in binary": "1111 1111 . 1111 1111 . 1111 1111 . 0000 0000",
}
REPORT = {  # value shown: the label it is tied to
    "192.168.10.0   /24": "Network Address",
    "192.168.10.254": "Host End of Range",
    "254": "Number of Host",
}

# The Subnets window's controls: name and role, on every page. A list's
# rows (a panel in wxWidgets' list), where the keyboard goes, carry the
# list's name, as does a multi-line field's text.
SUBNETS = {
    "Subnet pages": pyatspi.ROLE_PAGE_TAB_LIST,
    "Network to split": pyatspi.ROLE_TEXT,
    "New prefix length": pyatspi.ROLE_SPIN_BUTTON,
    "Number of subnets": pyatspi.ROLE_TEXT,
    "Hosts in each subnet": pyatspi.ROLE_TEXT,
    "Subnets": pyatspi.ROLE_TABLE,
    "Parent network": pyatspi.ROLE_TEXT,
    "Name of the subnet to add": pyatspi.ROLE_TEXT,
    "Hosts of the subnet to add": pyatspi.ROLE_TEXT,
    "Add subnet": pyatspi.ROLE_PUSH_BUTTON,
    "Remove selected subnet": pyatspi.ROLE_PUSH_BUTTON,
    "Subnets wanted": pyatspi.ROLE_PANEL,
    "Planned subnets": pyatspi.ROLE_TABLE,
    "Networks, ranges and addresses to summarise": pyatspi.ROLE_TEXT,
    "Networks, ranges and addresses to leave out": pyatspi.ROLE_TEXT,
    "Covering blocks": pyatspi.ROLE_TABLE,
    "Copy selected rows": pyatspi.ROLE_PUSH_BUTTON,
    "Copy all rows": pyatspi.ROLE_PUSH_BUTTON,
    "Save rows as CSV or JSON": pyatspi.ROLE_PUSH_BUTTON,
}

# The Subnets window's fields, each labelled by the label before it.
SUBNETS_LABELS = {
    "Network to split": "Network",
    "New prefix length": "New prefix /",
    "Number of subnets": "or subnets",
    "Hosts in each subnet": "or hosts each",
    "Parent network": "Parent network",
    "Name of the subnet to add": "Name",
    "Hosts of the subnet to add": "Hosts",
    "Networks, ranges and addresses to summarise": "Networks, ranges and addresses, one a line",
    "Networks, ranges and addresses to leave out": "Leave out (optional)",
}

# The IPv6 window's controls, as SUBNETS, and its report's values as
# "netquill 2001:db8::1/64" shows them: the label each is tied to.
IPV6 = {
    "IPv6 address": pyatspi.ROLE_TEXT,
    "IPv6 address in full form": pyatspi.ROLE_TEXT,
    "Prefix length": pyatspi.ROLE_TEXT,
    "Network mask": pyatspi.ROLE_TEXT,
    "IPv6 pages": pyatspi.ROLE_PAGE_TAB_LIST,
    "Network to split": pyatspi.ROLE_TEXT,
    "New prefix length": pyatspi.ROLE_SPIN_BUTTON,
    "Subnets": pyatspi.ROLE_TABLE,
}
IPV6_REPORT = {
    "2001:db8::/64": "Network",
    "18446744073709551616": "Addresses",
    "Documentation": "Address type",
}

# The Address Plan window's controls, as SUBNETS, and the control each of
# its labels is tied to; it is started on PLAN, a plan file.
PLAN_CONTROLS = {
    "Blocks of the plan": pyatspi.ROLE_TREE_TABLE,
    "Reserved": pyatspi.ROLE_COMBO_BOX,
}
PLAN_LABELS = {"Reserved": "Reserved:"}
PLAN = ('{"format": "netquill-plan", "version": 1, "networks": ['
        '{"network": "10.0.0.0/16", "name": "Paris", "blocks": [{"network": "10.0.1.0/24", "name": "Prod", '
        '"blocks": [{"network": "10.0.1.0/31", "name": "p2p"}]}]}, {"network": "2001:db8::/48"}]}')
# What a screen reader reads of the plan's rows (the roots open, the rest
# closed), each row's cells, and whether it is open.
PLAN_ROWS = [
    "10.0.0.0/16, Paris, 65,534 hosts, level 1",
    "10.0.0.0/24, free, 254 hosts, level 2",
    "10.0.1.0/24, Prod, 254 hosts, level 2",
    "10.0.2.0/23, free, 510 hosts, level 2",
]
PLAN_CELLS = {2: ["10.0.1.0/24", "10.0.1.1", "10.0.1.254", "10.0.1.255", "254", "Prod", "", ""]}
PLAN_OPEN = {0: True, 1: None, 2: False}

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAILED: " + message)


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def labelled_by(node):
    return [relation.getTarget(i).name
            for relation in node.getRelationSet()
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
            for i in range(relation.getNTargets())]


def find_app(pid, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.get_process_id() == pid and app.childCount >= 2:
                return app
        time.sleep(0.2)
    return None


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def check_plan_rows(nodes):
    """The plan's tree offers its rows, each with its cells, its level and
    whether it is open, and the row Down moves to is the one focused."""
    trees = [n for n in nodes if n.name == "Blocks of the plan" and n.getRole() == pyatspi.ROLE_TREE_TABLE]
    if not trees:
        return
    tree = trees[0]
    rows = [tree.getChildAtIndex(i) for i in range(tree.childCount)]
    names = [row.name for row in rows]
    check(names[:len(PLAN_ROWS)] == PLAN_ROWS, "the plan's rows read %s" % names[:len(PLAN_ROWS)])
    check(names and names[-1].startswith("2001:db8::/48, 1208925819614629174706176 addresses, level 1"),
          "the IPv6 root reads %r" % (names[-1] if names else None))
    check(all(row.getRole() == pyatspi.ROLE_TREE_ITEM for row in rows), "the plan's rows are not tree items")
    for index, cells in PLAN_CELLS.items():
        row = rows[index]
        shown = [row.getChildAtIndex(i).name for i in range(row.childCount)]
        check(shown == cells, "row %d's cells read %s" % (index, shown))
    for index, is_open in PLAN_OPEN.items():
        states = rows[index].getState()
        found = (None if not states.contains(pyatspi.STATE_EXPANDABLE)
                 else states.contains(pyatspi.STATE_EXPANDED))
        check(found == is_open, "row %d open: %s, not %s" % (index, found, is_open))
    attributes = rows[2].getAttributes()
    check("level:2" in attributes, "row 2's attributes are %s" % attributes)
    # The window opens with the keyboard in the tree on the first row; Down
    # moves it to the next, and the screen reader is told which.
    check(tree.getState().contains(pyatspi.STATE_FOCUSED) and focused_row(tree) == PLAN_ROWS[0],
          "at the start the tree has the keyboard on %r" % focused_row(tree))
    subprocess.run(["xdotool", "key", "Down"], check=False)
    end = time.time() + 5
    while focused_row(tree) != PLAN_ROWS[1] and time.time() < end:
        time.sleep(0.1)
    check(focused_row(tree) == PLAN_ROWS[1], "after Down the focused row is %r" % focused_row(tree))
    # Each stop of Tab around the window is something named that says it
    # has the keyboard.
    window = tree
    while window.getRole() != pyatspi.ROLE_FRAME and window.parent is not None:
        window = window.parent
    stops = []
    for _ in range(3):
        subprocess.run(["xdotool", "key", "Tab"], check=False)
        time.sleep(0.5)
        focused = [n for n in descendants(window) if n.getState().contains(pyatspi.STATE_FOCUSED)
                   and n.getRole() != pyatspi.ROLE_TREE_ITEM]
        stops.append([(n.name, n.getRoleName()) for n in focused])
    check(all(stop and all(name for name, _ in stop) for stop in stops), "Tab stops %s" % stops)


def focused_row(tree):
    rows = [tree.getChildAtIndex(i) for i in range(tree.childCount)]
    return next((row.name for row in rows if row.getState().contains(pyatspi.STATE_FOCUSED)), None)


def check_window(program, arguments, title, controls, tied=None, fields_tied=None, more=None):
    """Starts PROGRAM with arguments and checks the window titled title:
    each of controls (name: role) in it, no text field, spin button or
    button without a name, nothing Tab reaches without one, each value of
    tied labelled by its label and each field of fields_tied too; then
    more(nodes), when given."""
    started = subprocess.Popen([program] + arguments, env=dict(os.environ))
    try:
        app = find_app(started.pid)
        window = None
        end = time.time() + 20
        while app is not None and window is None and time.time() < end:
            window = next((w for w in app if w is not None and w.name == title), None)
            time.sleep(0.2)
        check(window is not None, "the %s window is not in the accessibility tree" % title)
        if window is None:
            return
        nodes = list(descendants(window))
        named = {(n.name, n.getRole()) for n in nodes}
        for name, role in controls.items():
            check((name, role) in named, "no %s named %r in the %s window" % (role, name, title))
        unnamed = sorted(n.getRoleName() for n in nodes
                         if n.name == "" and n.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_SPIN_BUTTON,
                                                            pyatspi.ROLE_PUSH_BUTTON))
        check(not unnamed, "controls with no name in the %s window: %s" % (title, unnamed))
        # Nor anything else that Tab can reach (a page with nothing in it
        # that takes the keyboard takes it itself).
        unnamed = sorted(n.getRoleName() for n in nodes
                         if n.name == "" and n.getState().contains(pyatspi.STATE_FOCUSABLE)
                         and n.getState().contains(pyatspi.STATE_SHOWING))
        check(not unnamed, "controls that Tab reaches with no name in the %s window: %s" % (title, unnamed))
        labels = {n.name: n for n in nodes if n.getRole() == pyatspi.ROLE_LABEL}
        for value, label in (tied or {}).items():
            check(value in labels and labelled_by(labels[value]) == [label],
                  "in the %s window the value %r is labelled by %s"
                  % (title, value, labelled_by(labels[value]) if value in labels else "-"))
        fields = {n.name: n for n in nodes
                  if n.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_COMBO_BOX)}
        for field, label in (fields_tied or {}).items():
            check(field in fields and labelled_by(fields[field]) == [label],
                  "in the %s window the field %r is labelled by %s"
                  % (title, field, labelled_by(fields[field]) if field in fields else "-"))
        if more is not None:
            more(nodes)
    finally:
        started.terminate()
        started.wait(10)


def main():
    program = sys.argv[1]
    check_window(program, ["--subnets", "10.0.0.0/22"], "IP Address Subnets", SUBNETS, fields_tied=SUBNETS_LABELS)
    check_window(program, ["2001:db8::1/64"], "IPv6 Address Calculator", IPV6, IPV6_REPORT)
    with tempfile.TemporaryDirectory() as folder:
        # Its own settings and kept copies: no copy of another run to restore.
        os.environ["XDG_CONFIG_HOME"] = os.environ["XDG_STATE_HOME"] = folder
        path = os.path.join(folder, "lab.nqplan")
        with open(path, "w") as plan:
            plan.write(PLAN)
        check_window(program, [path], "lab.nqplan - Address Plan", PLAN_CONTROLS, fields_tied=PLAN_LABELS,
                     more=check_plan_rows)
    calculator = subprocess.Popen([program], env=dict(os.environ))
    try:
        app = find_app(calculator.pid)
        check(app is not None, "the program's windows are not in the accessibility tree")
        if app is None:
            return
        nodes = list(descendants(app))

        fields = {n.name: n for n in nodes if n.getRole() == pyatspi.ROLE_TEXT}
        check(sorted(fields) == sorted(FIELDS), "the fields are named %s" % sorted(fields))
        for name, shown in FIELDS.items():
            if name in fields:
                check(text_of(fields[name]) == shown, "%s shows %r" % (name, text_of(fields[name])))

        radios = [n for n in nodes if n.getRole() == pyatspi.ROLE_RADIO_BUTTON]
        check([r.name for r in radios] == ["Class A", "Class B", "Class C"],
              "the class buttons are %s" % [r.name for r in radios])
        for radio in radios:
            check(labelled_by(radio) == ["subnet class"],
                  "%s is labelled by %s" % (radio.name, labelled_by(radio)))

        for name in ("Check IP", "Help"):
            check(any(n.name == name and n.getRole() in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON)
                      for n in nodes), "no button named %s" % name)

        labels = {n.name: n for n in nodes if n.getRole() == pyatspi.ROLE_LABEL}
        for value, label in REPORT.items():
            check(value in labels and labelled_by(labels[value]) == [label],
                  "the value %r is labelled by %s" % (value, labelled_by(labels[value]) if value in labels else "-"))

        # A prefix of no class turns the hidden fourth class button on.
        prefix = fields.get("Prefix length")
        if prefix is not None:
            prefix.queryEditableText().setTextContents("20")
            end = time.time() + 5
            while time.time() < end and text_of(fields["Subnet mask"]) != "255.255.240.0":
                time.sleep(0.1)
            check(text_of(fields["Subnet mask"]) == "255.255.240.0", "the prefix 20 did not reach the mask")
            radios = [n for n in descendants(app) if n.getRole() == pyatspi.ROLE_RADIO_BUTTON]
            check([r.name for r in radios] == ["Class A", "Class B", "Class C"],
                  "with no class, the class buttons are %s" % [r.name for r in radios])
    finally:
        calculator.terminate()
        calculator.wait(10)
    print("AT-SPI check: " + ("failed" if failures else "passed"))


if __name__ == "__main__":
    main()
    sys.exit(1 if failures else 0)
