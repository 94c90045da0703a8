"""Helpers of tools/bench_cli.sh.

    bench_cli_support.py summary HYPERFINE.json   the one-query table and ratio
    bench_cli_support.py lines FILE N             N random ADDRESS/PREFIX lines
    bench_cli_support.py networks FILE N          N random networks /8 to /32
    bench_cli_support.py collapse < FILE          Python's collapse_addresses
                                                  on those networks, one a line
    bench_cli_support.py lines6 FILE N            N random IPv6 ADDRESS/PREFIX lines
    bench_cli_support.py networks6 FILE N         N random IPv6 networks /48 to /128
                                                  in 2001:db8::/32
    bench_cli_support.py collapse6 < FILE         collapse_addresses on those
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


# The first groups of the IPv6 lines: documentation, global, 6to4, Teredo,
# unique local, link-local, multicast and IPv4-mapped addresses.
FIRST_GROUPS = (0x2001, 0x2a00, 0x2600, 0x2002, 0xFD12, 0xFE80, 0xFF02, 0xFF0E, 0)


def lines6(path, count):
    generator = random.Random(1)
    with open(path, "w") as out:
        for _ in range(count):
            first = generator.choice(FIRST_GROUPS)
            rest = generator.getrandbits(112)
            if generator.random() < 0.5:  # zero runs, for "::"
                rest &= ~(generator.getrandbits(112) & generator.getrandbits(112))
            if first == 0:
                rest = 0xFFFF << 32 | rest & 0xFFFFFFFF
            address = ipaddress.IPv6Address(first << 112 | rest)
            out.write(f"{address}/{generator.randrange(129)}\n")


def lines(path, count):
    # Seeded, so that every run reads the same list.
    generator = random.Random(1)
    with open(path, "w") as out:
        for _ in range(count):
            octets = ".".join(str(generator.randrange(256)) for _ in range(4))
            out.write(f"{octets}/{generator.randrange(33)}\n")


def networks(path, count):
    # Seeded like lines(); host bits set are kept, as a list pasted by hand
    # would have them, and both sides drop them. Prefixes /20 to /32: some
    # 7% of the /20s end up wholly covered and the answer has hundreds of
    # thousands of blocks (with /8s among them, 1 in 25 of a million covers
    # every /8 and the answer is 0.0.0.0/0).
    generator = random.Random(2)
    with open(path, "w") as out:
        for _ in range(count):
            octets = ".".join(str(generator.randrange(256)) for _ in range(4))
            out.write(f"{octets}/{generator.randrange(20, 33)}\n")


def networks6(path, count):
    # Some 1,200 of the 65,536 /48s of 2001:db8::/32 end up wholly covered,
    # and the longer networks overlap them and each other, as the IPv4 list's
    # /8s do theirs.
    generator = random.Random(3)
    with open(path, "w") as out:
        for _ in range(count):
            address = ipaddress.IPv6Address(0x20010DB8 << 96 | generator.getrandbits(96))
            out.write(f"{address}/{generator.randrange(48, 129)}\n")


def answer_lines(report):
    # The line reader of the ipaddress references, as "netquill --report
    # --json -" reads: blank lines and comments skipped, report(line) written
    # for each other line, a bad line's ValueError to standard error as
    # "line N: problem"; exit status 1 after any bad line.
    bad = False
    write = sys.stdout.write
    for number, line in enumerate(sys.stdin, 1):
        stripped = line.strip()
        if not stripped or stripped.startswith("#"):
            continue
        try:
            write(report(stripped) + "\n")
        except ValueError as error:
            print(f"line {number}: {error}", file=sys.stderr)
            bad = True
    sys.exit(1 if bad else 0)


def collapse(network=ipaddress.IPv4Network):
    # The whole job, from text to text, as netquill --summarize - does it.
    blocks = (network(line.strip(), strict=False) for line in sys.stdin if line.strip())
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
    elif sys.argv[1:2] == ["lines6"] and len(sys.argv) == 4:
        lines6(sys.argv[2], int(sys.argv[3]))
    elif sys.argv[1:2] == ["networks6"] and len(sys.argv) == 4:
        networks6(sys.argv[2], int(sys.argv[3]))
    elif sys.argv[1:] == ["collapse6"]:
        collapse(ipaddress.IPv6Network)
    else:
        sys.exit(__doc__)
