#!/usr/bin/python3
"""Checks netquill's IPv6 reports against Python's ipaddress, a model that
shares no code with it:

    ipv6_model_check.py PATH/TO/netquill [COUNT] [SEED]

1. COUNT random addresses, each written in one of the text forms (compressed,
   full, upper case, leading zeros dropped, a dotted IPv4 tail) with a random
   prefix or none, go through "netquill --report --json -": the address, its
   full form, the network, its first and last address, the count and the
   prefix length must be ipaddress's.
2. COUNT texts made from good ones by random edits must be read exactly when
   ipaddress reads them, as the same address.

ipaddress writes an IPv4-mapped address in hexadecimal (::ffff:c000:201);
RFC 5952 section 5, which netquill follows, writes it ::ffff:192.0.2.1, and so
do newer Pythons. Reverse zones are not checked: ipaddress's reverse_pointer of
a network is not a zone (tests/test_ipv6.cpp has them written out by hand).
"""
import ipaddress
import json
import random
import re
import subprocess
import sys


def canonical(address):
    """ipaddress's compressed form, with RFC 5952's dotted IPv4-mapped tail."""
    if address.ipv4_mapped is not None:
        return f"::ffff:{address.ipv4_mapped}"
    return address.compressed


def random_address(rng):
    # Groups are zero half the time, so that runs of zeros of every length
    # and place come up.
    groups = [0 if rng.random() < 0.5 else rng.randrange(1 << rng.choice((4, 8, 12, 16))) for _ in range(8)]
    if rng.random() < 0.05:
        groups[:6] = [0, 0, 0, 0, 0, 0xFFFF]
    return ipaddress.IPv6Address(sum(g << (16 * (7 - i)) for i, g in enumerate(groups)))


def random_text(rng, address):
    form = rng.randrange(5)
    if form == 0:
        text = address.compressed
    elif form == 1:
        text = address.exploded
    elif form == 2:
        text = address.compressed.upper()
    elif form == 3:
        text = ":".join(format(int(g, 16), "x") for g in address.exploded.split(":"))
    else:
        groups = address.exploded.split(":")
        tail = ipaddress.IPv4Address(int(address) & 0xFFFFFFFF)
        text = ":".join(groups[:6]) + ":" + str(tail)
    return text


def run(netquill, lines):
    """The JSON objects netquill writes for lines, None for each refused."""
    result = subprocess.run([netquill, "--report", "--json", "-"], input="\n".join(lines) + "\n",
                            capture_output=True, text=True, check=False)
    refused = {int(m.group(1)) for m in re.finditer(r"^netquill: line (\d+): ", result.stderr, re.M)}
    if len(refused) != len(result.stderr.splitlines()):
        sys.exit(f"unexpected standard error:\n{result.stderr}")
    objects = iter(json.loads(line) for line in result.stdout.splitlines())
    return [None if n + 1 in refused else next(objects) for n in range(len(lines))]


def check_reports(netquill, rng, count):
    inputs = []
    for _ in range(count):
        address = random_address(rng)
        prefix = rng.choice((None, rng.randrange(129), 64, 48, 128, 0))
        text = random_text(rng, address) + ("" if prefix is None else f"/{prefix}")
        inputs.append((text, address, 128 if prefix is None else prefix))
    failures = 0
    for (text, address, prefix), got in zip(inputs, run(netquill, [t for t, _, _ in inputs])):
        network = ipaddress.IPv6Network((address, prefix), strict=False)
        count_ = network.num_addresses
        want = {
            "address": canonical(address),
            "address_full": address.exploded,
            "network": f"{canonical(network.network_address)}/{prefix}",
            "network_start": canonical(network.network_address),
            "network_end": canonical(network.broadcast_address),
            "address_count": count_ if count_ <= 2**53 else str(count_),
            "prefix_length": prefix,
        }
        have = None if got is None else {key: got.get(key) for key in want}
        if have != want:
            failures += 1
            print(f"{text!r}: netquill {have}\n  ipaddress {want}")
    return failures


def mutated(rng, text):
    alphabet = "0123456789abcdefABCDEFg:."
    chars = list(text)
    for _ in range(rng.randrange(1, 4)):
        where = rng.randrange(len(chars) + 1)
        edit = rng.randrange(3)
        if edit == 0 or not chars:
            chars.insert(where, rng.choice(alphabet))
        elif edit == 1 and where < len(chars):
            del chars[where]
        elif where < len(chars):
            chars[where] = rng.choice(alphabet)
    return "".join(chars)


def check_reading(netquill, rng, count):
    texts = []
    while len(texts) < count:
        text = mutated(rng, random_text(rng, random_address(rng)))
        if ":" in text:  # a line without one goes to the IPv4 reader
            texts.append(text)
    failures = 0
    for text, got in zip(texts, run(netquill, texts)):
        try:
            want = ipaddress.IPv6Address(text).exploded
        except ValueError:
            want = None
        have = None if got is None else got["address_full"]
        if have != want:
            failures += 1
            print(f"{text!r}: netquill {have}, ipaddress {want}")
    return failures


def main():
    if len(sys.argv) not in (2, 3, 4):
        sys.exit(__doc__)
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 20000
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    rng = random.Random(seed)
    failures = check_reports(sys.argv[1], rng, count) + check_reading(sys.argv[1], rng, count)
    print(f"{2 * count} texts, {failures} disagreements with ipaddress (seed {seed})")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
