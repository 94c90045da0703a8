#!/usr/bin/env python3
"""Pairs per second for Python's ipaddress computing network, broadcast and
is_private: the reference the address library's benchmark is set beside. The
best of five rounds of 0.3 s, as for the library."""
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
    best = 0.0
    for _ in range(5):
        done = 0
        start = time.perf_counter()
        while time.perf_counter() - start < 0.3:
            for ip, prefix in work:
                net = ipaddress.IPv4Network((ip, prefix), strict=False)
                net.network_address, net.broadcast_address, net.is_private
            done += len(work)
        best = max(best, done / (time.perf_counter() - start))
    print(f"{best:.0f}")


main()
