#!/usr/bin/env python3
"""Python's json on a plan file, the reference set beside the plan file
benchmark: the median of 5 json.load and of 5 json.dump (indent 2, the
plan's layout) of FILE, in ms; with --load-only, one json.load and nothing
else (for its peak memory)."""
import json
import statistics
import sys
import time


def median_ms(step):
    times = []
    for _ in range(5):
        start = time.perf_counter()
        step()
        times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times)


def main():
    if sys.argv[1] == "--load-only":
        with open(sys.argv[2], encoding="utf-8") as f:
            json.load(f)
        return
    path = sys.argv[1]

    def load():
        with open(path, encoding="utf-8") as f:
            return json.load(f)

    tree = load()

    def dump():
        with open(path + ".py", "w", encoding="utf-8") as f:
            json.dump(tree, f, indent=2)

    print(f"{median_ms(load):.0f} {median_ms(dump):.0f}")


if __name__ == "__main__":
    main()
