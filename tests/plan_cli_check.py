#!/usr/bin/env python3
"""The planning options of the command line, run on the built program:

    plan_cli_check.py PATH/TO/netquill

Exit statuses, standard error lines and empty standard output on bad
arguments, the CSV header, the JSON keys, clean "cut -d' ' -f1" lists, and
split, plan, summarise and compare on random inputs against Python's
ipaddress, which shares no code with the program; NETQUILL_PLAN_PERCENT
runs a share of the random inputs (all by default)."""
import csv
import io
import ipaddress
import json
import os
import random
import subprocess
import sys
import unittest

NETQUILL = None
SEED = int(os.environ.get("NETQUILL_PLAN_SEED", "16"))
# NETQUILL_PLAN_PERCENT is the share of the random cases that are run, in
# percent: 100, all of them, unless the build is sanitized, where each run
# of the program costs several times as much and tests/CMakeLists.txt sets
# it lower, so that a loaded machine still finishes within the timeout.
PERCENT = int(os.environ.get("NETQUILL_PLAN_PERCENT", "100"))

ROW_KEYS = ["network", "network_start", "network_end", "address_count"]
HOST_KEYS = ["host_start", "host_end", "broadcast", "host_count"]


def cases(count):
    """PERCENT of count random cases, at least one."""
    return max(1, count * PERCENT // 100)


def run(*arguments, stdin=""):
    environment = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    done = subprocess.run([NETQUILL, *arguments], input=stdin, capture_output=True, text=True,
                          env=environment, timeout=60)
    return done.returncode, done.stdout, done.stderr


def check_cases(test, cases):
    """Runs each (arguments, stdin, status, stdout fragment, stderr) case:
    the exact status and standard error (None for empty), the fragment in
    standard output, and nothing on it for a bad argument (status 2)."""
    for arguments, stdin, status, out, err in cases:
        with test.subTest(arguments=arguments):
            got_status, got_out, got_err = run(*arguments, stdin=stdin)
            test.assertEqual(got_status, status, got_err)
            test.assertIn(out, got_out)
            test.assertEqual(got_err, err or "")
            if status == 2:
                test.assertEqual(got_out, "")


def first_column(text):
    return [line.split(" ")[0] for line in text.splitlines()]


def hosts_shown(network):
    # The report's rule, read off the network address.
    address = network.network_address
    return not (network.prefixlen in (0, 32) or address.is_multicast or int(address) >> 28 == 0xF
                or address.is_loopback or address.is_link_local)


def expected_row(network):
    row = {
        "network": str(network),
        "network_start": str(network.network_address),
        "network_end": str(network.broadcast_address),
        "address_count": network.num_addresses,
    }
    if hosts_shown(network):
        wide = network.prefixlen < 31
        row["host_start"] = str(network.network_address + 1) if wide else "----"
        row["host_end"] = str(network.broadcast_address - 1) if wide else "----"
        row["broadcast"] = str(network.broadcast_address)
        row["host_count"] = network.num_addresses - 2 if wide else 0
    return row


class Arguments(unittest.TestCase):
    def test_exit_status_and_messages(self):
        # (arguments, stdin, status, stdout fragment, stderr: exact text, or None for empty)
        cases = [
            (["--split", "/26", "10.0.0.0/22"], "", 0, "10.0.3.192/26 ", None),
            (["--split", "26", "10.0.0.1/22"], "", 0, "10.0.0.0/26 ", None),
            (["--split-count", "10", "10.0.0.0/22"], "", 0, "10.0.3.192/26 ",
             "netquill: 10 rounded up to 16\n"),
            (["--split-count", "16", "10.0.0.0/22"], "", 0, "10.0.3.192/26 ", None),
            (["--split-hosts", "50", "10.0.0.0/22"], "", 0, "10.0.3.192/26 ", None),
            (["--split", "/31", "10.0.0.0/31"], "", 0, "10.0.0.0/31 ", None),
            (["--compare", "10.0.5.0/24", "10.0.0.0/16"], "", 0, "inside\n", None),
            (["--compare", "10.0.0.0/16", "10.0.5.0/24"], "", 0, "contains\n", None),
            (["--compare", "10.0.0.0/24", "10.0.1.0/24"], "", 1, "apart\n", None),
            (["--plan", "200,100", "10.0.0.0/24"], "", 1, "",
             "netquill: the plan does not fit in 10.0.0.0/24: 128 addresses missing\n"),
            (["--summarize", "-"], "10.0.0.0/25\nbad\n\n# note\n10.0.0.128/25\n10.0.0.9-10.0.0.1\n", 1,
             "10.0.0.0/24 ",
             "netquill: line 2: \"bad\": the address \"bad\" is not four octets joined by dots\n"
             "netquill: line 6: \"10.0.0.9-10.0.0.1\": the range ends before it starts\n"),
            (["--summarize", "10.0.0.0/24", "--exclude", "10.0.0.0/24"], "", 0, "", None),
            # A row of its own gives its network; a row with a column changed,
            # or a network with more after it, is no item.
            (["--summarize", "-"], "10.0.0.0/24 255.255.255.0\n"
             "10.0.0.0/30        10.0.0.1        10.0.0.2        10.0.0.3                 3\n"
             "10.0.0.0/30  10.0.0.1 10.0.0.2  10.0.0.3  2\n", 1,
             "10.0.0.0/30 ",
             "netquill: line 1: \"10.0.0.0/24 255.255.255.0\": mask octet \"24 255\" is not a decimal number\n"
             "netquill: line 2: \"10.0.0.0/30        10.0.0.1        10.0....\": mask octet \"30        10\" "
             "is not a decimal number\n"),
        ]
        bad = [
            (["--split", "/20", "10.0.0.0/22"], "netquill: --split /20: shorter than the prefix of 10.0.0.0/22\n"),
            (["--split", "/33", "10.0.0.0/22"], "netquill: --split \"/33\": not a prefix length (/0 to /32)\n"),
            (["--split", "026", "10.0.0.0/22"], "netquill: --split \"026\": not a prefix length (/0 to /32)\n"),
            (["--split-count", "0", "10.0.0.0/22"], "netquill: --split-count 0: the count must be 1 or more\n"),
            (["--split-count", "2000", "10.0.0.0/22"],
             "netquill: --split-count 2000: 10.0.0.0/22 holds only 1024 addresses\n"),
            (["--split-count", "x", "10.0.0.0/22"], "netquill: --split-count \"x\": not a decimal count\n"),
            (["--split-hosts", "2000", "10.0.0.0/22"],
             "netquill: --split-hosts 2000: 10.0.0.0/22 holds at most 1022 hosts\n"),
            (["--split-hosts", "1", "10.0.0.0/31"], "netquill: --split-hosts 1: 10.0.0.0/31 holds no hosts\n"),
            (["--split-hosts", "0", "10.0.0.0/22"], "netquill: --split-hosts 0: a subnet needs at least 1 host\n"),
            (["--plan", "", "10.0.0.0/24"],
             "netquill: --plan: the plan is empty: give host counts such as 120=servers,60=lab,10\n"),
            (["--plan", "10,x", "10.0.0.0/24"],
             "netquill: --plan: request 2 \"x\": the host count is not a decimal number\n"),
            (["--split", "/26"], "netquill: --split needs a NETWORK, such as 10.0.0.0/22\n"),
            (["--plan", "10", "10.0.0.0/24", "10.0.1.0/24"],
             "netquill: --plan takes one NETWORK, but '10.0.1.0/24' follows '10.0.0.0/24'\n"),
            (["--split", "/26", "10.0.0.0/33"], "netquill: \"10.0.0.0/33\": prefix length \"33\" is above 32\n"),
            (["--summarize"], "netquill: --summarize needs ITEMs (addresses, networks, ranges), or - to read "
                              "them from standard input\n"),
            (["--summarize", "10.0.0.9-10.0.0.1"], "netquill: \"10.0.0.9-10.0.0.1\": the range ends before it starts\n"),
            (["--summarize", "-", "-"], "netquill: --summarize reads standard input once: - is given twice\n"),
            (["--summarize", "10.0.0.0/8", "--exclude", "10.0.0.0/24,,10.1.0.0/16"],
             "netquill: --exclude: empty text where an address, network or range was expected\n"),
            (["--compare", "10.0.0.0/8"], "netquill: --compare needs two ITEMs (addresses, networks or ranges), "
                                          "but 1 was given\n"),
            (["--compare", "10.0.0.0/8", "10.0.0.256"], "netquill: \"10.0.0.256\": octet \"256\" is above 255\n"),
            (["--split", "/26", "--plan", "10", "10.0.0.0/22"],
             "netquill: --split and --plan cannot be given together\n"),
            (["--report", "--split", "/26", "10.0.0.0/22"],
             "netquill: --split and --report cannot be given together\n"),
            (["--json", "--csv", "--compare", "1.2.3.4", "1.2.3.4"],
             "netquill: --json and --csv cannot be given together\n"),
            (["--exclude", "10.0.0.0/8", "--split", "/26", "10.0.0.0/22"],
             "netquill: --exclude works only with --summarize, --random-private or --random-ula\n"),
            (["--csv", "--report", "10.0.0.0/22"], "netquill: --csv works only with --split, --split-count, "
                                                   "--split-hosts, --plan, --summarize, --compare, --read-plan, "
                                                   "--random-private or --random-ula\n"),
            (["--split"], "netquill: option '--split' requires an argument (see 'netquill --help')\n"),
        ]
        cases += [(arguments, "", 2, "", err) for arguments, err in bad]
        check_cases(self, cases)

    def test_help_lists_every_option(self):
        status, out, _ = run("--help")
        self.assertEqual(status, 0)
        for option in ["--split=/PREFIX", "--split-count=N", "--split-hosts=H", "--plan=REQUESTS", "--summarize",
                       "--exclude=ITEMS", "--compare", "--csv", "--json", "--report"]:
            self.assertIn(option, out)


class Forms(unittest.TestCase):
    def test_text_lines_begin_with_the_network_and_align(self):
        for arguments in (["--split", "/26", "10.0.0.0/24"], ["--split", "/32", "10.0.0.0/30"],
                          ["--split", "/31", "10.0.0.0/30"], ["--plan", "120=servers,60=lab,10", "10.0.0.0/24"],
                          ["--plan", "100", "224.0.0.0/24"],
                          ["--summarize", "10.0.0.0/25", "192.168.1.7", "127.0.0.0/8", "255.255.255.255"]):
            with self.subTest(arguments=arguments):
                status, out, _ = run(*arguments)
                self.assertEqual(status, 0)
                for line in out.splitlines():
                    ipaddress.IPv4Network(line.split(" ")[0])  # strict: a network, nothing else
                    self.assertEqual(line, line.rstrip())
                    self.assertLess(len(line), 100)
                # Every shown host count ends in the same column.
                ends = {len(line.split("  for")[0].split("  unused")[0]) for line in out.splitlines()
                        if line.split(" ")[-1].isdigit() or "  for" in line or "  unused" in line}
                self.assertLessEqual(len(ends), 1, out)

    def test_plan_in_every_form(self):
        requests, parent = "120=servers,60=lab,10", "10.0.0.0/24"
        expected = [("10.0.0.0/25", "servers", 120), ("10.0.0.128/26", "lab", 60), ("10.0.0.192/28", None, 10),
                    ("10.0.0.208/28", None, None), ("10.0.0.224/27", None, None)]
        _, text, _ = run("--plan", requests, parent)
        self.assertEqual(first_column(text), [e[0] for e in expected])
        self.assertIn("for 120 servers", text.splitlines()[0])
        self.assertTrue(text.splitlines()[3].endswith("  unused"))

        _, out, _ = run("--plan", requests, "--json", parent)
        rows = [json.loads(line) for line in out.splitlines()]
        for row, (network, name, hosts) in zip(rows, expected):
            model = expected_row(ipaddress.IPv4Network(network))
            if hosts is None:
                model["unused"] = True
            else:
                if name is not None:
                    model["name"] = name
                model["hosts_requested"] = hosts
            self.assertEqual(list(row.items()), list(model.items()))

        _, out, _ = run("--plan", requests, "--csv", parent)
        table = list(csv.reader(io.StringIO(out)))
        self.assertEqual(table[0], ROW_KEYS + HOST_KEYS + ["name", "hosts_requested", "unused"])
        self.assertEqual(table[1], ["10.0.0.0/25", "10.0.0.0", "10.0.0.127", "128", "10.0.0.1", "10.0.0.126",
                                    "10.0.0.127", "126", "servers", "120", "false"])
        self.assertEqual(table[3][8:], ["", "10", "false"])
        self.assertEqual(table[4][8:], ["", "", "true"])

        # A name with a quote and non-ASCII text survives both forms.
        _, out, _ = run("--plan", '5=caf\u00e9 "east"', "--json", parent)
        self.assertEqual(json.loads(out.splitlines()[0])["name"], 'caf\u00e9 "east"')
        _, out, _ = run("--plan", '5=caf\u00e9 "east"', "--csv", parent)
        self.assertEqual(list(csv.reader(io.StringIO(out)))[1][8], 'caf\u00e9 "east"')

    def test_rows_show_hosts_as_the_report_does(self):
        items = ["10.0.0.0/31", "10.0.0.8/30", "127.0.0.0/8", "169.254.0.0/16", "224.0.0.0/24", "240.0.0.0/8",
                 "255.255.255.255", "192.168.1.7", "0.0.0.0-255.255.255.255"]
        for item in items:
            with self.subTest(item=item):
                _, out, _ = run("--summarize", "--json", item)
                (row,) = [json.loads(line) for line in out.splitlines()]
                self.assertEqual(list(row.items()), list(expected_row(ipaddress.IPv4Network(row["network"])).items()))
                for key in HOST_KEYS:
                    # The report's own JSON decides, for the network address.
                    _, report, _ = run("--report", "--json", row["network"])
                    self.assertEqual(key in row, key in json.loads(report), key)
                _, out, _ = run("--summarize", "--csv", item)
                header, values = list(csv.reader(io.StringIO(out)))
                self.assertEqual(header, ROW_KEYS + HOST_KEYS)
                self.assertEqual(dict(zip(header, values)),
                                 {k: str(row.get(k, "")) for k in ROW_KEYS + HOST_KEYS})

    def test_compare_in_every_form(self):
        self.assertEqual(run("--compare", "--json", "10.0.0.0/24", "10.0.0.0-10.0.0.255")[:2],
                         (0, '{"relation":"equal"}\n'))
        self.assertEqual(run("--compare", "--csv", "10.0.0.0/24", "10.0.0.128-10.0.1.5")[:2],
                         (0, "relation\noverlaps\n"))


def random_network(generator, low, high):
    prefix = generator.randint(low, high)
    return ipaddress.IPv4Network((generator.getrandbits(32), prefix), strict=False)


class Properties(unittest.TestCase):
    def test_split_is_ipaddress_subnets(self):
        generator = random.Random(SEED)
        for _ in range(cases(60)):
            parent = random_network(generator, 0, 32)
            new_prefix = generator.randint(parent.prefixlen, min(parent.prefixlen + 7, 32))
            with self.subTest(parent=str(parent), new_prefix=new_prefix):
                status, out, _ = run("--split", f"/{new_prefix}", "--json", str(parent))
                self.assertEqual(status, 0)
                model = list(parent.subnets(new_prefix=new_prefix))
                rows = [json.loads(line) for line in out.splitlines()]
                self.assertEqual([r["network"] for r in rows], [str(n) for n in model])
                for row, network in zip(rows, model):
                    self.assertEqual(row, expected_row(network))

    def test_split_by_count_and_hosts(self):
        generator = random.Random(SEED + 1)
        for _ in range(cases(40)):
            parent = random_network(generator, 8, 30)
            count = generator.randint(1, 200)
            hosts = generator.randint(1, 5000)
            rounded = 1 << (count - 1).bit_length()
            status, out, err = run("--split-count", str(count), str(parent))
            if rounded > parent.num_addresses:
                self.assertEqual(status, 2)
            else:
                self.assertEqual((status, len(out.splitlines())), (0, rounded))
                self.assertEqual(err, "" if rounded == count else f"netquill: {count} rounded up to {rounded}\n")
            status, out, err = run("--split-hosts", str(hosts), str(parent))
            fitting = [p for p in range(31) if 2 ** (32 - p) - 2 >= hosts]
            if not fitting or fitting[-1] < parent.prefixlen:
                self.assertEqual(status, 2)
            else:
                self.assertEqual(first_column(out), [str(n) for n in parent.subnets(new_prefix=fitting[-1])])

    def test_plan_blocks_are_the_smallest_inside_and_apart(self):
        generator = random.Random(SEED + 2)
        for _ in range(cases(80)):
            parent = random_network(generator, 8, 30)
            requests = [generator.randint(1, max(2, parent.num_addresses // 3)) for _ in range(generator.randint(1, 6))]
            status, out, err = run("--plan", ",".join(map(str, requests)), "--json", str(parent))
            sizes = [max(4, 1 << (h + 1).bit_length()) for h in requests]
            with self.subTest(parent=str(parent), requests=requests):
                if sum(sizes) > parent.num_addresses:
                    self.assertEqual((status, out), (1, ""))
                    self.assertIn(f": {sum(sizes) - parent.num_addresses} addresses missing", err)
                    continue
                self.assertEqual(status, 0, err)
                rows = [json.loads(line) for line in out.splitlines()]
                blocks = [ipaddress.IPv4Network(r["network"]) for r in rows]
                for row, block, hosts in zip(rows, blocks, requests):
                    self.assertEqual(row["hosts_requested"], hosts)
                    self.assertGreaterEqual(block.num_addresses - 2, hosts)
                    self.assertTrue(block.prefixlen == 30 or block.num_addresses // 2 - 2 < hosts)
                self.assertTrue(all(b.subnet_of(parent) for b in blocks))
                self.assertEqual(sum(b.num_addresses for b in blocks), parent.num_addresses)
                self.assertEqual(list(ipaddress.collapse_addresses(blocks)), [parent])
                unused = [b for b, r in zip(blocks, rows) if r.get("unused")]
                self.assertEqual(len(unused), len(list(ipaddress.collapse_addresses(unused))) if unused else 0)

    def test_summarize_is_collapse_addresses_less_the_exclusions(self):
        check_summarize(self, IPV4, random.Random(SEED + 3), cases(60))

    def test_compare_is_the_relation_of_the_address_sets(self):
        generator = random.Random(SEED + 4)
        for _ in range(cases(150)):
            a, b = (random_network(generator, 22, 32) for _ in range(2))
            if generator.randrange(2):
                b = random_network(generator, 20, 32)
                b = ipaddress.IPv4Network((int(a.network_address) & ~((1 << 12) - 1) | (int(b.network_address) & 0xFFF),
                                           b.prefixlen), strict=False)
            texts = [str(a), str(b)]
            sets = [set(range(int(n.network_address), int(n.broadcast_address) + 1)) for n in (a, b)]
            if generator.randrange(2):  # a range in place of the first
                first = int(a.network_address) + generator.randrange(a.num_addresses)
                last = min(first + generator.randrange(2000), 2 ** 32 - 1)
                texts[0] = f"{ipaddress.IPv4Address(first)}-{ipaddress.IPv4Address(last)}"
                sets[0] = set(range(first, last + 1))
            relation = relation_of(*sets)
            with self.subTest(items=texts):
                self.assertEqual(run("--compare", *texts)[:2], (1 if relation == "apart" else 0, relation + "\n"))


# ---- IPv6 ----

def canonical(address):
    """ipaddress's compressed form, with RFC 5952's dotted IPv4-mapped tail,
    which Python 3.11 writes in hexadecimal (::ffff:c000:201)."""
    if address.ipv4_mapped is not None:
        return f"::ffff:{address.ipv4_mapped}"
    return address.compressed


def network6_text(network):
    return f"{canonical(network.network_address)}/{network.prefixlen}"


def expected_row6(network):
    count = network.num_addresses
    return {
        "network": network6_text(network),
        "network_start": canonical(network.network_address),
        "network_end": canonical(network.broadcast_address),
        "address_count": count if count <= 2 ** 53 else str(count),
    }


def random_network6(generator, low, high, top=False):
    prefix = generator.randint(low, high)
    value = generator.getrandbits(128)
    if top:  # near the last address, where the arithmetic ends
        value |= (2 ** 128 - 1) ^ (2 ** 20 - 1)
    return ipaddress.IPv6Network((value, prefix), strict=False)


class Ipv6(unittest.TestCase):
    def test_exit_status_and_messages(self):
        ok = [
            (["--split", "/64", "2001:db8::/62"], "2001:db8:0:3::/64 ", None),
            (["--split", "128", "2001:db8::1"], "2001:db8::1/128 ", None),
            (["--split-count", "3", "2001:db8::/32"], "2001:db8:c000::/34 ", "netquill: 3 rounded up to 4\n"),
            (["--compare", "2001:db8:5::/48", "2001:db8::/32"], "inside\n", None),
            (["--compare", "--json", "::/0", "::-ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"], '{"relation":"equal"}\n',
             None),
            (["--summarize", "-"], "2001:db8::/33\nfe80::1%eth0\n2001:db8:8000::/33\n", "2001:db8::/32 ",
             'netquill: line 2: "fe80::1%eth0": a zone index ("%") names a link, not addresses; give the address '
             "without it\n"),
        ]
        bad = [
            (["--split", "/16", "2001:db8::/32"], "--split /16: shorter than the prefix of 2001:db8::/32"),
            (["--split", "/129", "2001:db8::/32"], '--split "/129": not a prefix length (/0 to /128)'),
            (["--split-count", "0", "2001:db8::/32"], "--split-count 0: the count must be 1 or more"),
            (["--split-count", "3", "2001:db8::/127"], "--split-count 3: 2001:db8::/127 holds only 2 addresses"),
            (["--split-count", "9223372036854775809", "::/0"],
             '--split-count "9223372036854775809": at most 9223372036854775808 (2^63) subnets by count; '
             "--split /PREFIX cuts into more"),
            (["--split-count", "18446744073709551616", "::/0"],
             '--split-count "18446744073709551616": at most 9223372036854775808 (2^63) subnets by count; '
             "--split /PREFIX cuts into more"),
            (["--split-hosts", "50", "2001:db8::/64"],
             "--split-hosts takes an IPv4 NETWORK only, as IPv6 counts no hosts (it has no broadcast address); "
             "--split or --split-count cut IPv6 networks"),
            (["--plan", "50", "2001:db8::/64"],
             "--plan takes an IPv4 NETWORK only, as IPv6 counts no hosts (it has no broadcast address)"),
            (["--split", "/64", "fe80::%eth0/10"],
             '"fe80::%eth0/10": a zone index ("%") names a link, not addresses; give the address without it'),
            (["--split", "/64", "2001:db8::/129"], '"2001:db8::/129": prefix length "129" is above 128'),
            (["--compare", "10.0.0.0/8", "2001:db8::/32"],
             '--compare: cannot compare IPv4 "10.0.0.0/8" with IPv6 "2001:db8::/32"'),
            (["--compare", "::ffff:10.0.0.0/104", "10.0.0.0/8"],
             '--compare: cannot compare IPv6 "::ffff:10.0.0.0/104" with IPv4 "10.0.0.0/8"'),
            (["--summarize", "2001:db8::9-2001:db8::1"], '"2001:db8::9-2001:db8::1": the range ends before it starts'),
            (["--summarize", "10.0.0.1-2001:db8::1"],
             "\"10.0.0.1-2001:db8::1\": a range's ends are both IPv4 or both IPv6 addresses"),
            (["--summarize", "10.0.0.0/8", "--exclude", "2001:db8::/32,1::2::3"], '--exclude: "1::2::3": more than one "::"'),
        ]
        cases = [(arguments, "", 0, out, err) for arguments, out, err in ok[:-1]]
        cases.append((ok[-1][0], ok[-1][1], 1, ok[-1][2], ok[-1][3]))
        cases += [(arguments, "", 2, "", f"netquill: {err}\n") for arguments, err in bad]
        check_cases(self, cases)

    def test_rows_in_every_form(self):
        items = ["2001:db8::/32", "2001:db8::1", "::/0", "fe80::/10", "::ffff:192.0.2.0/120", "2001:db8::/75",
                 "2001:db8::/74", "ff02::1:2"]
        for item in items:
            network = ipaddress.IPv6Network(item)
            with self.subTest(item=item):
                _, out, _ = run("--summarize", "--json", item)
                (row,) = [json.loads(line) for line in out.splitlines()]
                self.assertEqual(list(row.items()), list(expected_row6(network).items()))
                _, out, _ = run("--summarize", "--csv", item)
                self.assertEqual(list(csv.reader(io.StringIO(out))),
                                 [ROW_KEYS, [str(v) for v in expected_row6(network).values()]])
                _, out, _ = run("--summarize", item)
                fields = out.split()
                self.assertEqual(fields, [network6_text(network), canonical(network.broadcast_address),
                                          str(network.num_addresses)])
        # 2^53 is the last count written as a number.
        _, out, _ = run("--split", "/75", "--json", "2001:db8::/74")
        self.assertEqual([json.loads(line)["address_count"] for line in out.splitlines()], [2 ** 53] * 2)

    def test_text_lines_begin_with_the_network_and_align(self):
        status, out, _ = run("--split", "/64", "2001:db8:abcd:ff00::/60")
        self.assertEqual(status, 0)
        lines = out.splitlines()
        self.assertEqual(len(lines), 16)
        for line in lines:
            self.assertEqual(str(ipaddress.IPv6Network(line.split(" ")[0])), line.split(" ")[0])
            self.assertEqual(line, line.rstrip())
        self.assertEqual({line.index(" 2001:") for line in lines}, {25})
        self.assertEqual({line.rindex(" ") for line in lines}, {65})

    def test_mixed_lists_give_ipv4_then_ipv6_each_less_its_own_exclusions(self):
        items = ["2001:db8:8000::/33", "10.0.0.128/25", "2001:db8::/33", "10.0.0.0/25", "::ffff:10.0.0.0/120"]
        exclude = ["10.0.0.0/26,2001:db8::/34", "0.0.0.0/0"]
        _, out, _ = run("--summarize", *items, "--exclude", exclude[0])
        self.assertEqual(first_column(out), ["10.0.0.64/26", "10.0.0.128/25", "::ffff:10.0.0.0/120",
                                             "2001:db8:4000::/34", "2001:db8:8000::/33"])
        # An exclusion of all of IPv4 leaves the IPv6 blocks.
        _, out, _ = run("--summarize", "--csv", *items, "--exclude", exclude[1])
        table = list(csv.reader(io.StringIO(out)))
        self.assertEqual(table[0], ROW_KEYS + HOST_KEYS)
        self.assertEqual([row[0] for row in table[1:]], ["::ffff:10.0.0.0/120", "2001:db8::/32"])
        self.assertTrue(all(row[4:] == ["", "", "", ""] for row in table[1:]))
        _, out, _ = run("--summarize", "--json", "-", stdin="10.0.0.0/24\n2001:db8::/32\n")
        self.assertEqual([list(json.loads(line)) for line in out.splitlines()], [ROW_KEYS + HOST_KEYS, ROW_KEYS])

    def test_huge_splits_start_at_once_and_stop_with_their_reader(self):
        environment = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        # 2^32 rows, and the largest count, 2^63 rows.
        for arguments, first_network in ((["--split", "/64", "2001:db8::/32"], "2001:db8::/64"),
                                         (["--split-count", "9223372036854775808", "--json", "::/0"], "::/63")):
            with self.subTest(arguments=arguments), subprocess.Popen(
                    [NETQUILL, *arguments], stdout=subprocess.PIPE, env=environment) as process:
                first = process.stdout.readline().decode()
                process.stdout.close()  # as head does
                self.assertTrue(first.startswith(first_network) or first.startswith(f'{{"network":"{first_network}"'),
                                first)
                self.assertNotEqual(process.wait(timeout=60), 0)

    def test_split_is_ipaddress_subnets(self):
        generator = random.Random(SEED + 5)
        for round_number in range(cases(80)):
            parent = random_network6(generator, 0, 128, top=round_number % 4 == 0)
            new_prefix = generator.randint(parent.prefixlen, min(parent.prefixlen + 6, 128))
            with self.subTest(parent=str(parent), new_prefix=new_prefix):
                status, out, _ = run("--split", f"/{new_prefix}", "--json", network6_text(parent))
                self.assertEqual(status, 0)
                rows = [json.loads(line) for line in out.splitlines()]
                self.assertEqual(rows, [expected_row6(n) for n in parent.subnets(new_prefix=new_prefix)])

    def test_split_by_count(self):
        generator = random.Random(SEED + 6)
        for _ in range(cases(30)):
            parent = random_network6(generator, 0, 128)
            count = generator.randint(1, 100)
            rounded = 1 << (count - 1).bit_length()
            status, out, err = run("--split-count", str(count), str(parent))
            with self.subTest(parent=str(parent), count=count):
                if rounded > parent.num_addresses:
                    self.assertEqual((status, out), (2, ""))
                    continue
                self.assertEqual(status, 0)
                self.assertEqual(err, "" if rounded == count else f"netquill: {count} rounded up to {rounded}\n")
                new_prefix = parent.prefixlen + rounded.bit_length() - 1
                self.assertEqual(first_column(out), [network6_text(n) for n in parent.subnets(new_prefix=new_prefix)])

    def test_summarize_is_collapse_addresses_less_the_exclusions(self):
        check_summarize(self, IPV6, random.Random(SEED + 7), cases(50))

    def test_compare_is_the_relation_of_the_address_sets(self):
        generator = random.Random(SEED + 8)
        for _ in range(cases(100)):
            a = random_network6(generator, 116, 128)
            b = random_network6(generator, 114, 128)
            b = ipaddress.IPv6Network((int(a.network_address) & ~0xFFFF | int(b.network_address) & 0xFFFF,
                                       b.prefixlen), strict=False)
            texts = [str(a), str(b)]
            spans = [(int(n.network_address), int(n.broadcast_address)) for n in (a, b)]
            if generator.randrange(2):
                first = int(a.network_address) + generator.randrange(a.num_addresses)
                last = min(first + generator.randrange(20000), 2 ** 128 - 1)
                texts[0] = f"{ipaddress.IPv6Address(first)}-{ipaddress.IPv6Address(last)}"
                spans[0] = (first, last)
            # Spans of up to 2^14 addresses: the relation of their sets.
            relation = relation_of(*(set(range(first, last + 1)) for first, last in spans))
            with self.subTest(items=texts):
                self.assertEqual(run("--compare", *texts)[:2], (1 if relation == "apart" else 0, relation + "\n"))


# ---- Shared by both families ----

class Family:
    """What the checks below need of an address family: its width, Python's
    types, and the program's texts for an address, its full form and a
    network."""

    def __init__(self, bits, address, network, address_text, full_text, network_text):
        self.bits, self.address, self.network = bits, address, network
        self.address_text, self.full_text, self.network_text = address_text, full_text, network_text


IPV4 = Family(32, ipaddress.IPv4Address, ipaddress.IPv4Network, str, str, str)
IPV6 = Family(128, ipaddress.IPv6Address, ipaddress.IPv6Network, canonical, lambda a: a.exploded, network6_text)


def relation_of(x, y):
    """--compare's word for two sets of addresses."""
    return ("equal" if x == y else "inside" if x < y else "contains" if x > y
            else "overlaps" if x & y else "apart")


def check_summarize(test, family, generator, rounds):
    """--summarize - on random addresses, networks (host bits kept) and ranges
    in a window of 4,096 addresses, less random exclusions, gives the
    networks of collapse_addresses, and summarising its rows again changes
    nothing. Every third window is the family's last, where the arithmetic
    ends; items may spill over a window's end."""
    top = 2 ** family.bits - 1

    def item(base):
        kind = generator.randrange(3)
        first = base + generator.randrange(4096)
        if kind == 0:
            return family.address_text(family.address(first)), {first}
        if kind == 1:
            network = family.network((first, generator.randint(family.bits - 12, family.bits)), strict=False)
            text = f"{family.address(first)}/{network.prefixlen}"
            return text, set(range(int(network.network_address), int(network.broadcast_address) + 1))
        last = min(first + generator.randrange(300), top)
        return f"{family.full_text(family.address(first))}-{family.address(last)}", set(range(first, last + 1))

    for round_number in range(rounds):
        base = top + 1 - 4096 if round_number % 3 == 0 else generator.getrandbits(family.bits) & ~0xFFF
        include = [item(base) for _ in range(generator.randint(1, 30))]
        exclude = [item(base) for _ in range(generator.randint(0, 4))]
        addresses = set().union(*(a for _, a in include)) - set().union(set(), *(a for _, a in exclude))
        model = [family.network_text(n) for n in
                 ipaddress.collapse_addresses(family.network(a) for a in addresses)]
        arguments = ["--summarize", "-"] + (["--exclude", ",".join(t for t, _ in exclude)] if exclude else [])
        with test.subTest(include=[t for t, _ in include], exclude=[t for t, _ in exclude]):
            status, out, err = run(*arguments, stdin="".join(t + "\n" for t, _ in include))
            test.assertEqual((status, err), (0, ""))
            test.assertEqual(first_column(out), model)
            # Its own rows read back as their networks, and summarise to
            # themselves.
            test.assertEqual(run("--summarize", "-", stdin=out)[:2], (0, out))


if __name__ == "__main__":
    NETQUILL = sys.argv.pop(1)
    unittest.main()
