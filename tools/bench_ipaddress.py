#!/usr/bin/env python3
"""Pairs per second for Python's ipaddress computing network, broadcast and
is_private: the reference the address library's benchmark is set beside."""
import ipaddress
import time


def pairs(count):
    state = 1
    out = []
    for _ in range(2 * count):
        state ^= (state << 13) & 0xFFFFFFFF
        state ^= state >> 17
        state ^= (state << 5) & 0xFFFFFFFF
        out.append(state)
    return [(out[2 * i], out[2 * i + 1] % 33) for i in range(count)]


def main():
    work = pairs(4096)
    done = 0
    start = time.perf_counter()
    while time.perf_counter() - start < 1.0:
        for ip, prefix in work:
            net = ipaddress.IPv4Network((ip, prefix), strict=False)
            net.network_address, net.broadcast_address, net.is_private
        done += len(work)
    print(f"{done / (time.perf_counter() - start):.0f}")


main()
