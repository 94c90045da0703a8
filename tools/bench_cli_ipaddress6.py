#!/usr/bin/env python3
"""The reference for `netquill --report --json -` on IPv6 lines: reads
ADDRESS[/PREFIX] lines from standard input and writes one JSON object a line
with the same keys, computed with Python's ipaddress and json. The type texts
come from ipaddress's own predicates, so they can differ from netquill's on
special blocks; the work per line is what is compared. Bad lines go to
standard error as "line N: problem"."""
import ipaddress
import json
import sys

from bench_cli_support import answer_lines

SCOPES = {1: "Interface-Local", 2: "Link-Local", 3: "Realm-Local", 4: "Admin-Local", 5: "Site-Local",
          8: "Organization-Local", 14: "Global", 0: "Reserved", 15: "Reserved"}


def kind(address):
    if address.is_multicast:
        return "Multicast"
    if address.is_unspecified:
        return "Unspecified Address"
    if address.is_loopback:
        return "Loopback Address"
    if address.ipv4_mapped is not None:
        return "IPv4-Mapped Address"
    if address.teredo is not None:
        return "Teredo"
    if address.sixtofour is not None:
        return "6to4"
    if address.is_link_local:
        return "Link-Local Unicast"
    if address.is_site_local:
        return "Site-Local (deprecated)"
    if address.is_private:
        return "Unique Local Address"
    if address.is_global:
        return "Global Unicast"
    return "Reserved by IETF"


def reverse_zones(network):
    # ipaddress's reverse_pointer of a network is no zone: the zones are the
    # nibbles above the next boundary, written in reverse.
    nibbles = (network.prefixlen + 3) // 4
    spare = nibbles * 4 - network.prefixlen
    base = int(network.network_address) >> (128 - nibbles * 4) if nibbles else 0
    zones = []
    for z in range(1 << spare):
        digits = format(base + z, "0%dx" % nibbles) if nibbles else ""
        zones.append("".join(d + "." for d in reversed(digits)) + "ip6.arpa.")
    return zones


def report(text):
    interface = ipaddress.IPv6Interface(text)
    address = interface.ip
    network = interface.network
    count = network.num_addresses
    out = {
        "address": str(address),
        "address_full": address.exploded,
        "network": str(network),
        "network_start": str(network.network_address),
        "network_end": str(network.broadcast_address),
        "address_count": count if count <= 2**53 else str(count),
        "prefix_length": network.prefixlen,
        "address_type": kind(address),
    }
    value = int(address)
    if address.is_multicast:
        flags = value >> 116 & 0xF
        out["multicast_scope"] = SCOPES.get(value >> 112 & 0xF, "Unassigned")
        out["multicast_flags"] = "Transient" if flags & 1 else "Permanent"
        out["multicast_name"] = ""
    zones = reverse_zones(network)
    if len(zones) == 1:
        out["reverse_zone"] = zones[0]
    else:
        out["reverse_zones"] = zones
    embedded = address.ipv4_mapped or address.sixtofour or (address.teredo and address.teredo[1])
    if embedded is not None:
        out["embedded_ipv4"] = str(embedded)
    if address.teredo is not None:
        out["teredo_server"] = str(address.teredo[0])
        out["teredo_port"] = (value >> 32 & 0xFFFF) ^ 0xFFFF
    if not address.is_multicast:
        out["interface_id"] = address.exploded[20:]
        iid = value & 0xFFFFFFFFFFFFFFFF
        if iid >> 24 & 0xFFFF == 0xFFFE:
            mac = (iid >> 40 << 24 | iid & 0xFFFFFF) ^ 0x020000000000
            out["mac"] = ":".join(format(mac >> shift & 0xFF, "02x") for shift in range(40, -1, -8))
    return json.dumps(out, separators=(",", ":"))


answer_lines(report)
