#!/usr/bin/env python3
"""--read-plan against a reading of the plan file of its own, run on the
built program:

    plan_read_check.py PATH/TO/netquill

Random plans (seeded by NETQUILL_PLAN_SEED; NETQUILL_PLAN_ROUNDS plans, or
the share NETQUILL_PLAN_PERCENT of them, as plan_cli_check.py runs),
IPv4 and IPv6, nested, written with their parts in any order, colours in
either case, names and notes with quotes, commas, line breaks and other
scripts, and keys the program does not know. The rows --read-plan writes in
JSON and CSV are checked against rows made here with Python's json and
ipaddress alone: the free space of a block is the fewest CIDR blocks of
what its parts leave (ipaddress.summarize_address_range)."""
import csv
import io
import ipaddress
import json
import os
import random
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import plan_cli_check as model  # noqa: E402  (the rows of a block: expected_row, expected_row6)

SEED = int(os.environ.get("NETQUILL_PLAN_SEED", "22"))
ROUNDS = model.cases(int(os.environ.get("NETQUILL_PLAN_ROUNDS", "300")))

TEXTS = ["", "", "", "DMZ", "Prod db", "a,b", 'say "hi"', "back\\slash", "line\nbreak", "tab\there",
         "Zürich", "東京", "émoji 🙂", " padded ", "x" * 200]


class Block:
    def __init__(self, network, name="", note="", color=None, parts=None, empty_blocks=False):
        self.network = network
        self.name, self.note, self.color = name, note, color
        self.parts = parts or []
        self.empty_blocks = empty_blocks  # "blocks": [] written: no parts, so no free space


def random_inside(generator, network, longest):
    """A random block inside network, strictly smaller and at most longest."""
    prefix = generator.randint(network.prefixlen + 1, longest)
    offset = generator.getrandbits(network.max_prefixlen - network.prefixlen)
    value = int(network.network_address) | offset
    return ipaddress.ip_network((value, prefix), strict=False)


def random_block(generator, network, depth):
    bits = network.max_prefixlen
    parts = []
    if depth < 3 and network.prefixlen < bits:
        longest = min(network.prefixlen + generator.choice([1, 2, 4, 8, 12]), bits)
        for _ in range(generator.choice([0, 1, 2, 3, 5, 8])):
            candidate = random_inside(generator, network, longest)
            if not any(candidate.overlaps(p.network) for p in parts):
                parts.append(random_block(generator, candidate, depth + 1))
    color = None
    if generator.random() < 0.3:
        color = "#%06x" % generator.getrandbits(24)
        if generator.random() < 0.5:
            color = color.upper()
    return Block(network, generator.choice(TEXTS), generator.choice(TEXTS), color, parts,
                 not parts and generator.random() < 0.1)


def random_roots(generator):
    roots = []
    candidates = []
    for _ in range(generator.randint(0, 3)):
        special = generator.choice([None, None, "127.0.0.0/8", "224.0.0.0/4", "169.254.0.0/16", "240.0.0.0/4",
                                    "0.0.0.0/0", "10.0.0.0/31"])
        candidates.append(ipaddress.ip_network(special) if special else
                          ipaddress.ip_network((generator.getrandbits(32), generator.randint(4, 30)), strict=False))
    for _ in range(generator.randint(0, 2)):
        special = generator.choice([None, None, "::ffff:0:0/96", "2001:db8::/32", "fe80::/64", "::/0"])
        candidates.append(ipaddress.ip_network(special) if special else
                          ipaddress.ip_network((generator.getrandbits(128), generator.randint(0, 126)),
                                               strict=False))
    for network in candidates:
        if not any(network.version == r.network.version and network.overlaps(r.network) for r in roots):
            roots.append(random_block(generator, network, 0))
    return roots


def network_text(network):
    return str(network) if network.version == 4 else model.network6_text(network)


def file_object(block, generator):
    """The block as the file holds it, its parts in random order."""
    item = {"network": network_text(block.network)}
    if block.name:
        item["name"] = block.name
    if block.note:
        item["note"] = block.note
    if block.color:
        item["color"] = block.color
    if block.parts or block.empty_blocks:
        parts = [file_object(p, generator) for p in block.parts]
        generator.shuffle(parts)
        item["blocks"] = parts
    if generator.random() < 0.05:
        item["x-owner"] = 12345678901234567890
    return item


def plan_text(roots, generator):
    networks = [file_object(r, generator) for r in roots]
    generator.shuffle(networks)
    return json.dumps({"format": "netquill-plan", "version": 1, "networks": networks}, ensure_ascii=False,
                      indent=generator.choice([None, 1, 2]))


def free_space(block):
    """The fewest CIDR blocks of what block's parts leave of it."""
    if not block.parts:
        return []
    network = block.network
    address = type(network.network_address)
    free, next_free = [], int(network.network_address)
    for part in sorted(block.parts, key=lambda p: int(p.network.network_address)):
        start = int(part.network.network_address)
        if start > next_free:
            free += ipaddress.summarize_address_range(address(next_free), address(start - 1))
        next_free = int(part.network.broadcast_address) + 1
    if next_free <= int(network.broadcast_address):
        free += ipaddress.summarize_address_range(address(next_free), network.broadcast_address)
    return free


def block_row(network, depth):
    row = model.expected_row(network) if network.version == 4 else model.expected_row6(network)
    row["depth"] = depth
    return row


def expected_rows(block, depth=0):
    row = block_row(block.network, depth)
    for key in ("name", "note"):
        if getattr(block, key):
            row[key] = getattr(block, key)
    if block.color:
        row["color"] = block.color.lower()
    rows = [row]
    below = [(int(p.network.network_address), p) for p in block.parts]
    below += [(int(f.network_address), f) for f in free_space(block)]
    for _, item in sorted(below, key=lambda pair: pair[0]):
        if isinstance(item, Block):
            rows += expected_rows(item, depth + 1)
        else:
            free = block_row(item, depth + 1)
            free["free"] = True
            rows.append(free)
    return rows


def all_rows(roots):
    ordered = sorted(roots, key=lambda r: (r.network.version, int(r.network.network_address)))
    return [row for root in ordered for row in expected_rows(root)]


CSV_KEYS = (model.ROW_KEYS + model.HOST_KEYS + ["depth", "name", "note", "color", "free"])


def csv_rows(rows, host_header):
    keys = CSV_KEYS if host_header else [k for k in CSV_KEYS if k not in model.HOST_KEYS]
    text = [keys]
    for row in rows:
        fields = []
        for key in keys:
            value = row.get(key, "")
            fields.append("true" if value is True else "false" if key == "free" else str(value))
        text.append(fields)
    return text


class ReadPlan(unittest.TestCase):
    def test_random_plans_against_json_and_ipaddress(self):
        generator = random.Random(SEED)
        plans = rows_compared = 0
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "random.nqplan")
            for round_number in range(ROUNDS):
                roots = random_roots(generator)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(plan_text(roots, generator))
                rows = all_rows(roots)
                host_header = not roots or any(r.network.version == 4 for r in roots)
                with self.subTest(round=round_number, seed=SEED):
                    status, out, err = model.run("--read-plan", path, "--json")
                    self.assertEqual((status, err), (0, ""))
                    got = [json.loads(line) for line in out.splitlines()]
                    # Keys in order, values exact.
                    self.assertEqual([list(r.items()) for r in got], [list(r.items()) for r in rows])
                    status, out, err = model.run("--read-plan", path, "--csv")
                    self.assertEqual((status, err), (0, ""))
                    self.assertEqual(list(csv.reader(io.StringIO(out, newline=""))), csv_rows(rows, host_header))
                    status, out, err = model.run("--read-plan", path)
                    self.assertEqual((status, err), (0, ""))
                    self.assertEqual(model.first_column(out), [r["network"] for r in rows])
                plans += 1
                rows_compared += len(rows)
        print(f"\n{plans} random plans, {rows_compared} rows compared in JSON, CSV and text (seed {SEED})")


if __name__ == "__main__":
    model.NETQUILL = sys.argv.pop(1)
    unittest.main()
