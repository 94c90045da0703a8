#!/usr/bin/env python3
"""Runs two builds of netquill on the same seeded random command lines and
compares standard output, standard error and exit status byte for byte:

    python3 tools/same_output.py OLD/netquill NEW/netquill [--seed S] [--count N] [--only WORD]

A change that must leave every output as it was (a restructuring, a faster
writer) is checked by running the program of the commit before it (OLD)
against the program after (NEW). Each suite is one option in one format,
with good and bad inputs of both families: N command lines for the forms
that take one argument, run through one shell script per program so that
the cost is the program's own start-up; N lines in batches for the forms
that read standard input ("--report -", "--summarize -"). It prints the
inputs run and the differences found for each suite, the first few
differences in full, and exits 1 when there was one."""
import argparse
import os
import random
import re
import shlex
import subprocess
import sys
import tempfile

# ---- Random texts ----

V4_FIRST_OCTETS = [0, 1, 9, 10, 100, 126, 127, 128, 169, 172, 191, 192, 198, 203, 223, 224, 239, 240, 254, 255]
V6_PREFIXES = ["::", "::1", "::ffff:0:0", "64:ff9b::", "64:ff9b:1::", "100::", "2001::", "2001:1::", "2001:2::",
               "2001:3::", "2001:4:112::", "2001:10::", "2001:20::", "2001:30::", "2001:db8::", "2002::",
               "2620:4f:8000::", "3fff::", "5f00::", "2a00::", "fc00::", "fd12:3456::", "fe80::", "fec0::",
               "ff01::", "ff02::", "ff05::", "ff0e::", "ff12::", "ff3e::", "ff7e::", "fff2::", "ff00::"]
ODD_CHARACTERS = list("/.:-%,= \t#xg0Z'\"\\") + ["\u00e9", "\u2212", "\u00a0", "\r"]


def mutate(rng, text):
    """One small typing slip in text, or text as it was."""
    choice = rng.randrange(8)
    position = rng.randrange(len(text) + 1)
    if choice == 0:
        return text[:position] + rng.choice(ODD_CHARACTERS) + text[position:]
    if choice == 1 and text:
        return text[:position] + text[position + 1:]
    if choice == 2 and text:
        return text[:position] + rng.choice(ODD_CHARACTERS) + text[position + 1:]
    if choice == 3:
        return " " + text + rng.choice(["", " ", "\t"])
    if choice == 4:
        return text.upper()
    if choice == 5:
        return text + text[position:]
    return text


def v4_address(rng):
    octets = [rng.choice(V4_FIRST_OCTETS) if rng.random() < 0.6 else rng.randrange(256)]
    octets += [rng.choice([0, 1, 255, rng.randrange(256)]) for _ in range(3)]
    if rng.random() < 0.02:
        octets[rng.randrange(4)] = rng.choice([256, 300, 999, 1000])
    text = ".".join(map(str, octets))
    if rng.random() < 0.03:
        text = text.replace(".", ".0", 1)
    return text


def v4_mask(rng):
    prefix = rng.randrange(33)
    value = (0xFFFFFFFF << (32 - prefix)) & 0xFFFFFFFF
    if rng.random() < 0.1:
        value ^= 1 << rng.randrange(32)
    return ".".join(str(value >> s & 255) for s in (24, 16, 8, 0))


def v4_network(rng, prefix=None):
    address = v4_address(rng)
    roll = rng.random()
    if prefix is not None:
        return address + "/" + str(prefix)
    if roll < 0.7:
        return address + "/" + str(rng.choice([0, 1, 7, 8, 16, 23, 24, 25, 30, 31, 32, rng.randrange(33)]))
    if roll < 0.8:
        return address + "/" + v4_mask(rng)
    if roll < 0.85:
        return address + "/" + rng.choice(["", "33", "08", "-1", "x", "24/24", "999999999999"])
    return address


def v6_address(rng):
    base = rng.choice(V6_PREFIXES)
    groups = expand(base)
    kind = rng.randrange(6)
    if kind == 0:
        groups[4:8] = [rng.randrange(65536) for _ in range(4)]
    elif kind == 1:  # a modified EUI-64 interface identifier
        groups[4:8] = [rng.randrange(65536), rng.randrange(256) << 8 | 0xFF, 0xFE00 | rng.randrange(256),
                       rng.randrange(65536)]
    elif kind == 2:
        groups[rng.randrange(8)] = rng.choice([0, 1, 0xFFFF, rng.randrange(65536)])
    elif kind == 3:
        groups[1:8] = [rng.randrange(65536) for _ in range(7)] if base not in ("::", "::1") else groups[1:8]
    text = compress(rng, groups)
    if rng.random() < 0.1 and groups[:5] == [0] * 5 and groups[5] in (0, 0xFFFF):
        text = text.rsplit(":", 2)[0] + ":" + ".".join(str(rng.randrange(256)) for _ in range(4))
    return text


def expand(text):
    head, _, tail = text.partition("::")
    h = [int(g, 16) for g in head.split(":") if g]
    t = [int(g, 16) for g in tail.split(":") if g]
    return h + [0] * (8 - len(h) - len(t)) + t


def compress(rng, groups):
    style = rng.randrange(4)
    parts = [format(g, "x") if style != 1 else format(g, "04X") for g in groups]
    if style >= 2:
        zero_runs = [i for i in range(8) if groups[i] == 0]
        if zero_runs:
            start = rng.choice(zero_runs)
            end = start
            while end < 8 and groups[end] == 0 and rng.random() < 0.9:
                end += 1
            if end > start:
                return ":".join(parts[:start]) + "::" + ":".join(parts[end:])
    return ":".join(parts)


def v6_text(rng, prefix=None):
    text = v6_address(rng)
    if rng.random() < 0.1 and (text.startswith("fe8") or text.startswith("ff02") or text.startswith("ff01")):
        text += "%" + rng.choice(["eth0", "wlan0", "1", "en.p-1_2", "x" * 16, "bad zone", ""])
    if prefix is not None:
        return text + "/" + str(prefix)
    roll = rng.random()
    if roll < 0.75:
        text += "/" + str(rng.choice([0, 1, 8, 16, 32, 47, 48, 56, 63, 64, 65, 96, 104, 112, 127, 128,
                                      rng.randrange(129)]))
    elif roll < 0.8:
        text += "/" + rng.choice(["", "129", "064", "x", "64%eth0"])
    return text


def address_text(rng):
    """An address or network of either family, good or bad."""
    text = v6_text(rng) if rng.random() < 0.4 else v4_network(rng)
    if rng.random() < 0.15:
        text = mutate(rng, text)
    if rng.random() < 0.01:
        text = rng.choice(["", " ", "-", "1:2:3:4:5:6:7:8:9", ":::", "1::2::3", "12345::", "g::", "a.b.c.d"])
    return text


def item_text(rng):
    """An item of a list: an address, a network or a range, either family."""
    roll = rng.random()
    if roll < 0.25:
        first, last = sorted([v4_address(rng), v4_address(rng)], key=lambda t: [int(o) if o.isdigit() else 0
                                                                                 for o in t.split(".")])
        if rng.random() < 0.1:
            first, last = last, first
        text = first + rng.choice(["-", " - ", "-"]) + last
    elif roll < 0.35:
        a = v6_address(rng)
        b = v6_address(rng)
        text = a + "-" + b
    elif roll < 0.6:
        text = v4_network(rng)
    elif roll < 0.9:
        text = v6_text(rng)
    else:
        text = v4_address(rng)
    if rng.random() < 0.04:
        text = mutate(rng, text)
    return text


def spread(rng, parent_bits, family_bits, most=10):
    """A new prefix for a split of a /parent_bits: mostly up to most longer,
    sometimes shorter or past the family's length."""
    if rng.random() < 0.05:
        return rng.choice([family_bits + 1, parent_bits - 1, 1000])
    return min(family_bits, parent_bits + rng.randrange(-1, most + 1))


def network_to_split(rng):
    """A network of either family with its prefix, the family's bits and its text."""
    if rng.random() < 0.35:
        prefix = rng.choice([0, 32, 48, 64, 100, 120, 126, 128, rng.randrange(129)])
        return prefix, 128, v6_text(rng, prefix)
    prefix = rng.choice([0, 8, 16, 22, 24, 28, 30, 31, 32, rng.randrange(33)])
    return prefix, 32, v4_network(rng, prefix)


def spoil(rng, network):
    if rng.random() < 0.08:
        return mutate(rng, network)
    if rng.random() < 0.02:
        return rng.choice(["", "10.0.0.0", "2001:db8::", "fe80::1%eth0/64", "10.0.0.0/33"])
    return network


# ---- The command lines of each suite ----

FORMATS = {"text": [], "json": ["--json"], "csv": ["--csv"]}


def split_arguments(rng):
    parent, bits, network = network_to_split(rng)
    new = spread(rng, parent, bits)
    value = rng.choice(["/", ""]) + str(new)
    if rng.random() < 0.05:
        value = rng.choice(["", "/", "x", "/0" + str(new), "-1", "/ 24", "99999999999999999999999"])
    return ["--split", value, spoil(rng, network)]


def split_count_arguments(rng):
    parent, bits, network = network_to_split(rng)
    roll = rng.random()
    if roll < 0.85:
        count = str(rng.randrange(1, 1 << min(10, bits - parent) if bits > parent else 2) if rng.random() < 0.9
                    else rng.randrange(1, 2048))
    elif roll < 0.95:
        # Counts no network can give: above 2^32 for IPv4, above 2^63 for
        # IPv6, where a count of 2^63 or below might write that many rows.
        count = str(rng.choice([2**63 + 1, 2**64 - 1, 2**64, 10**25, 10**40]) if bits == 128 else
                    rng.choice([2**32 + 1, 5000000000, 2**64, 10**25]))
    else:
        count = rng.choice(["0", "", "x", "-3", "1.5", " 4", "0x10"])
    return ["--split-count", count, spoil(rng, network)]


def host_count(prefix):
    return 0 if prefix >= 31 else 2 ** (32 - prefix) - 2


def split_hosts_arguments(rng):
    parent, bits, network = network_to_split(rng)
    if bits == 128 and rng.random() < 0.7:
        parent, bits, network = network_to_split(rng)
    if bits == 128:
        return ["--split-hosts", str(rng.randrange(1, 1000)), spoil(rng, network)]
    target = max(0, min(30, parent + rng.randrange(-2, 11)))
    low = host_count(target + 1) + 1 if target < 30 else 1
    hosts = str(rng.randrange(low, host_count(target) + 1))
    if rng.random() < 0.05:
        hosts = rng.choice(["0", "", "x", "4294967295", "4294967294", "99999999999999999999", "-1"])
    return ["--split-hosts", hosts, spoil(rng, network)]


NAMES = ["servers", "lab", "dmz", "voice", "a b", " pad ", 'quo"te', "caf\u00e9", "e=mc2", "\u00fcber-net",
         "long-" * 12]
ODD_NAMES = ["x,y", "tab\there", "bell\x07", ""]


def plan_arguments(rng):
    parent = rng.choice([8, 16, 20, 22, 24, 26, 28, 30, 32, rng.randrange(33)])
    network = v4_network(rng, parent) if rng.random() < 0.95 else v6_text(rng, 64)
    requests = []
    for _ in range(rng.randrange(1, 7)):
        most = max(1, host_count(parent) // rng.choice([1, 2, 3, 5, 8, 16]))
        hosts = str(rng.randrange(1, most + 1)) if rng.random() < 0.95 else rng.choice(["0", "x", "", "4294967295",
                                                                                       "12345678901"])
        name = "" if rng.random() < 0.4 else "=" + rng.choice(NAMES if rng.random() < 0.95 else ODD_NAMES)
        requests.append(rng.choice(["", " "]) + hosts + name)
    return ["--plan", ",".join(requests), spoil(rng, network)]


def summarize_arguments(rng):
    arguments = ["--summarize"]
    for _ in range(rng.choice([0, 0, 1, 1, 2])):
        arguments += ["--exclude", ",".join(item_text(rng) for _ in range(rng.randrange(1, 4)))]
    operands = [item_text(rng) for _ in range(rng.randrange(0 if rng.random() < 0.02 else 1, 6))]
    if rng.random() < 0.02:
        operands += ["-"] * rng.randrange(1, 3)
    return arguments + operands


def compare_arguments(rng):
    same_family = rng.random() < 0.9
    a = item_text(rng)
    b = item_text(rng)
    if same_family and (":" in a) != (":" in b):
        b = item_text(rng)
    operands = [a, b]
    if rng.random() < 0.03:
        operands = operands[:rng.randrange(2)] + ([item_text(rng)] if rng.random() < 0.5 else [])
    return ["--compare"] + operands


def report_arguments(rng):
    return ["--report", address_text(rng)]


# A command line put together from the options, for the parser's answers:
# one option that answers without windows always comes first, so that no
# line opens them.
ANSWERING = ["--help", "-h", "--version", "--report", "--split", "--split=/26", "--split-count", "--split-hosts",
             "--plan", "--summarize", "--compare"]
TOKENS = ["--report", "--json", "--csv", "--split", "--split-count=4", "--split-hosts", "--plan", "--summarize",
          "--exclude", "--exclude=10.0.0.0/8", "--compare", "--subnets", "--ipv6", "--help", "--version", "-h",
          "-x", "-", "--bogus", "--rep", "--report=x", "--json=1", "--split-c", "--s", "-hx", "/26", "4",
          "10.0.0.0/22", "2001:db8::/48", "10.0.0.1-10.0.0.9", "120=servers,10"]


def prefix_of(network):
    """The prefix length the program reads in network, or None when it
    cannot be told (the program then refuses the text)."""
    text = network.strip(" \t\r\n\v\f")
    ipv6 = ":" in text
    if "/" not in text:
        return 128 if ipv6 else 24
    suffix = text.split("/", 1)[1]
    try:
        if suffix.isascii() and suffix.isdigit():
            return int(suffix)
        if not ipv6 and suffix.count(".") == 3:
            return bin(sum(int(o) << s for o, s in zip(suffix.split("."), (24, 16, 8, 0)))).count("1")
    except ValueError:
        pass
    return None


MOST_ROWS_BITS = 12  # no command line writes more than 4,096 rows


def bounded(arguments):
    """False for a split whose typing slips would make it write more than
    2^MOST_ROWS_BITS rows: a slip in "2001:db8::/104" can make it "/10"."""
    option, value, network = (arguments + ["", ""])[:3]
    if option not in ("--split", "--split-count", "--split-hosts"):
        return True
    digits = value.lstrip("/")
    if not (digits.isascii() and digits.isdigit()):
        return True
    number = int(digits)
    prefix = prefix_of(network)
    ipv6 = ":" in network
    if option == "--split-count":
        return number <= 1 << MOST_ROWS_BITS or number > (1 << 63 if ipv6 else 1 << 32)
    if prefix is None:
        return True
    if option == "--split-hosts":
        if ipv6 or number == 0 or number > host_count(0):
            return True
        number = max(p for p in range(31) if host_count(p) >= number)
    return number - prefix <= MOST_ROWS_BITS


# Operands for those command lines: small networks, so that no split they
# make is large, good and bad.
OPERANDS = ["10.0.0.0/22", "2001:db8::/48", "10.1.2.3", "2001:db8::1", "300.1.1.1", "fe80::1%eth0", "10.0.0.0/33",
            "", " ", "10.0.0.0-10.0.0.9", "::ffff:10.0.0.1"]


def misc_arguments(rng):
    first = rng.choice(ANSWERING)
    rest = [rng.choice(TOKENS) if rng.random() < 0.8 else rng.choice(OPERANDS) for _ in range(rng.randrange(0, 5))]
    return [first] + rest


SINGLE_SUITES = [
    ("--report", report_arguments, ["text", "json"]),
    ("--split", split_arguments, ["text", "json", "csv"]),
    ("--split-count", split_count_arguments, ["text", "json", "csv"]),
    ("--split-hosts", split_hosts_arguments, ["text", "json", "csv"]),
    ("--plan", plan_arguments, ["text", "json", "csv"]),
    ("--summarize", summarize_arguments, ["text", "json", "csv"]),
    ("--compare", compare_arguments, ["text", "json", "csv"]),
    ("options, --help, --version", misc_arguments, ["text"]),
]


# ---- Running ----

def environment():
    return {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}


def run_scripts(programs, commands, directory):
    """Runs every command line through one shell a program, the programs
    side by side; the outputs of each command are told apart by a line
    \\x1e INDEX STATUS on standard output and \\x1e INDEX on standard error.
    It gives each program's (stdout, stderr)."""
    path = os.path.join(directory, "commands.sh")
    with open(path, "w", encoding="utf-8", errors="surrogateescape") as script:
        # Outputs stop at 1 GiB each, should a generator slip let a split run away.
        script.write("ulimit -f 2097152\n")
        for index, arguments in enumerate(commands):
            script.write('"$NQ" %s </dev/null; printf "\\036%d %%d\\n" $?; printf "\\036%d\\n" >&2\n'
                         % (" ".join(shlex.quote(a) for a in arguments), index, index))
    running = []
    for number, program in enumerate(programs):
        env = environment()
        env["NQ"] = program
        out = open(os.path.join(directory, "out%d" % number), "w+b")
        err = open(os.path.join(directory, "err%d" % number), "w+b")
        running.append((subprocess.Popen(["sh", path], stdout=out, stderr=err, env=env), out, err))
    answers = []
    for process, out, err in running:
        process.wait()
        out.seek(0)
        err.seek(0)
        answers.append((out.read(), err.read()))
        out.close()
        err.close()
    return answers


def split_outputs(stdout, stderr, count):
    outs = re.split(rb"\x1e\d+ (-?\d+)\n", stdout)
    errs = re.split(rb"\x1e\d+\n", stderr)
    results = []
    for i in range(count):
        results.append((outs[2 * i], errs[i], outs[2 * i + 1]))
    return results


def report_lines(rng, count):
    lines = []
    for _ in range(count):
        roll = rng.random()
        if roll < 0.03:
            lines.append(rng.choice(["", "   ", "# a comment", "  # indented", "\t"]))
        else:
            line = address_text(rng)
            if rng.random() < 0.05:
                line += "\r"
            lines.append(line)
    return lines


def row_lines(rng, program, count):
    """Rows as the planning options write them, from program itself, for
    lines that read back as their networks."""
    rows = []
    for _ in range(count):
        parent, bits, network = network_to_split(rng)
        done = subprocess.run([program, "--split", str(min(bits, parent + 2)), network], capture_output=True,
                              env=environment())
        rows += done.stdout.decode("utf-8", "surrogateescape").splitlines()
    return rows


def summary_lines(rng, rows, count):
    lines = []
    for _ in range(count):
        roll = rng.random()
        if roll < 0.03:
            lines.append(rng.choice(["", "#", "  # x"]))
        elif roll < 0.2 and rows:
            row = rng.choice(rows)
            lines.append(mutate(rng, row) if rng.random() < 0.2 else row)
        else:
            lines.append(item_text(rng))
    return lines


def compare_one(label, old, new, failures):
    if old != new:
        failures.append((label, old, new))
        return 1
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--count", type=int, default=10000)
    parser.add_argument("--only", default="", help="run the suites whose name holds this word")
    options = parser.parse_args()
    old = os.path.abspath(options.old)
    new = os.path.abspath(options.new)
    failures = []
    total_differences = 0
    print("%-34s %8s %12s  %s" % ("suite", "inputs", "differences", "exit statuses of OLD"))

    def tell(name, inputs, differences, statuses):
        counts = {}
        for status in statuses:
            counts[status] = counts.get(status, 0) + 1
        print("%-34s %8d %12d  %s" % (name, inputs, differences,
                                      " ".join("%s:%d" % (k, counts[k]) for k in sorted(counts))), flush=True)

    with tempfile.TemporaryDirectory() as directory:
        for number, (option, make, formats) in enumerate(SINGLE_SUITES):
            for format_name in formats:
                name = option + " " + format_name
                if options.only not in name:
                    continue
                rng = random.Random("%d %s" % (options.seed, name))
                commands = []
                for _ in range(options.count):
                    arguments = make(rng)
                    while not bounded(arguments):
                        arguments = make(rng)
                    commands.append(FORMATS[format_name] + arguments)
                results = [split_outputs(stdout, stderr, len(commands))
                           for stdout, stderr in run_scripts((old, new), commands, directory)]
                differences = 0
                for arguments, a, b in zip(commands, results[0], results[1]):
                    differences += compare_one(shlex.join(arguments), a, b, failures)
                tell(name, len(commands), differences, [int(r[2]) for r in results[0]])
                total_differences += differences

        # The forms that read lines: batches of at most 1,000 lines.
        batches = []
        for format_name in ("text", "json"):
            name = "--report - " + format_name
            rng = random.Random("%d %s" % (options.seed, name))
            arguments = ["--report"] + FORMATS[format_name] + ["-"]
            batches.append((name, [(arguments, report_lines(rng, min(1000, options.count - done)))
                                   for done in range(0, options.count, 1000)]))
        rows = row_lines(random.Random(options.seed), old, 40)
        for format_name in ("text", "json", "csv"):
            name = "--summarize - " + format_name
            rng = random.Random("%d %s" % (options.seed, name))
            runs = []
            for done in range(0, options.count, 500):
                arguments = ["--summarize"] + FORMATS[format_name]
                if rng.random() < 0.5:
                    arguments += ["--exclude", ",".join(item_text(rng) for _ in range(rng.randrange(1, 4)))]
                arguments += ["-"] + ([item_text(rng)] if rng.random() < 0.3 else [])
                runs.append((arguments, summary_lines(rng, rows, min(500, options.count - done))))
            batches.append((name, runs))
        for name, runs in batches:
            if options.only not in name:
                continue
            differences = 0
            lines = 0
            statuses = []
            for arguments, batch in runs:
                stdin = "\n".join(batch).encode("utf-8", "surrogateescape") + b"\n"
                answers = []
                for program in (old, new):
                    done = subprocess.run([program] + arguments, input=stdin, capture_output=True,
                                          env=environment(), timeout=600)
                    answers.append((done.stdout, done.stderr, done.returncode))
                differences += compare_one(shlex.join(arguments) + " <%d lines>" % len(batch), answers[0],
                                           answers[1], failures)
                lines += len(batch)
                statuses.append(answers[0][2])
            tell(name + " (lines)", lines, differences, statuses)
            total_differences += differences

    for label, a, b in failures[:5]:
        print("\nDIFFERENT: " + label)
        for part, x, y in zip(("stdout", "stderr", "status"), a, b):
            if x != y:
                print("  %s old: %r\n  %s new: %r" % (part, x[:600] if isinstance(x, bytes) else x, part,
                                                     y[:600] if isinstance(y, bytes) else y))
    print("\n%d differences" % total_differences)
    return 1 if total_differences else 0


if __name__ == "__main__":
    sys.exit(main())
