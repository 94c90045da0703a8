"""Helpers of tools/bench_cli.sh.

    bench_cli_support.py summary HYPERFINE.json   the one-query table and ratio
    bench_cli_support.py lines FILE N             N random ADDRESS/PREFIX lines
    bench_cli_support.py networks FILE N          N random networks /8 to /32
    bench_cli_support.py collapse < FILE          Python's collapse_addresses
                                                  on those networks, one a line
"""
import ipaddress
import json
import random
import sys


def summary(path):
    results = {r["command"]: r for r in json.load(open(path))["results"]}
    for name, r in results.items():
        print(f"{name:20} {r['mean'] * 1000:6.2f} ms  (sd {r['stddev'] * 1000:.2f}, min {r['min'] * 1000:.2f})")
    ratio = results["netquill --report"]["mean"] / results["ipcalc-ng"]["mean"]
    print(f"netquill --report / ipcalc-ng: {ratio:.2f} (goal: at most 1)")


def lines(path, count):
    # Seeded, so that every run reads the same list.
    generator = random.Random(1)
    with open(path, "w") as out:
        for _ in range(count):
            octets = ".".join(str(generator.randrange(256)) for _ in range(4))
            out.write(f"{octets}/{generator.randrange(33)}\n")


def networks(path, count):
    # Seeded like lines(); host bits set are kept, as a list pasted by hand
    # would have them, and both sides drop them.
    generator = random.Random(2)
    with open(path, "w") as out:
        for _ in range(count):
            octets = ".".join(str(generator.randrange(256)) for _ in range(4))
            out.write(f"{octets}/{generator.randrange(8, 33)}\n")


def collapse():
    # The whole job, from text to text, as netquill --summarize - does it.
    blocks = (ipaddress.IPv4Network(line.strip(), strict=False) for line in sys.stdin if line.strip())
    sys.stdout.writelines(f"{block}\n" for block in ipaddress.collapse_addresses(blocks))


if __name__ == "__main__":
    if sys.argv[1:2] == ["summary"] and len(sys.argv) == 3:
        summary(sys.argv[2])
    elif sys.argv[1:2] == ["lines"] and len(sys.argv) == 4:
        lines(sys.argv[2], int(sys.argv[3]))
    elif sys.argv[1:2] == ["networks"] and len(sys.argv) == 4:
        networks(sys.argv[2], int(sys.argv[3]))
    elif sys.argv[1:] == ["collapse"]:
        collapse()
    else:
        sys.exit(__doc__)
