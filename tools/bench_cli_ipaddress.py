#!/usr/bin/env python3
"""The reference for `netquill --report --json -`: reads ADDRESS[/PREFIX|/MASK]
lines from standard input and writes one JSON object a line with the same
keys, computed with Python's ipaddress and json. The class and type texts
come from ipaddress's own predicates, so they can differ from netquill's on
special blocks; the work per line is what is compared. Bad lines go to
standard error as "line N: problem"."""
import ipaddress
import json
import sys

from bench_cli_support import answer_lines


def binary(value):
    bits = format(value, "032b")
    return " . ".join(bits[i:i + 4] + " " + bits[i + 4:i + 8] for i in range(0, 32, 8))


def class_text(first):
    if first < 128:
        return "Class A Network"
    if first < 192:
        return "Class B Network"
    if first < 224:
        return "Class C Network"
    if first < 240:
        return "Class D Multicast"
    return "Class E Reserved"


def kind(address):
    if address.is_multicast:
        return "Multicast Address"
    if address.is_loopback:
        return "Local Loopback Address"
    if address.is_link_local:
        return "Link Local Address for MS DHCP"
    if address.is_private:
        return "Private Address"
    return "Global Address"


def report(text):
    interface = ipaddress.IPv4Interface(text.strip() if "/" in text else text.strip() + "/24")
    address = interface.ip
    network = interface.network
    value, mask = int(address), int(network.netmask)
    wildcard = mask ^ 0xFFFFFFFF
    prefix = network.prefixlen
    count = network.num_addresses
    out = {
        "class": class_text(value >> 24),
        "address": str(address),
        "address_type": kind(address),
        "network": str(network),
        "network_type": kind(network.network_address).replace("Address", "Network"),
        "network_start": str(network.network_address),
        "network_end": str(network.broadcast_address),
        "address_count": count,
    }
    hidden = (address.is_multicast or value >> 28 == 0xF or address.is_loopback
              or address.is_link_local or prefix in (0, 32))
    if not hidden:
        hosts = prefix != 31
        out["host_start"] = str(network.network_address + 1) if hosts else "----"
        out["host_end"] = str(network.broadcast_address - 1) if hosts else "----"
        out["broadcast"] = str(network.broadcast_address)
        out["host_count"] = count - 2
    out.update({
        "mask": str(network.netmask),
        "prefix_length": prefix,
        "wildcard": str(network.hostmask),
        "mask_hex": format(mask, "08X"),
        "wildcard_hex": format(wildcard, "08X"),
        "mask_binary": binary(mask),
        "address_hex": format(value, "08X"),
        "address_binary": binary(value),
    })
    return json.dumps(out, separators=(",", ":"))


answer_lines(report)
