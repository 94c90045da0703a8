#!/usr/bin/env bash
# The command line's speed, on a netquill binary built elsewhere:
#   bash tools/bench_cli.sh build-bench/src/netquill
# 1. One query, process start to exit: netquill --report beside Debian's
#    ipcalc-ng and sipcalc on the same query (hyperfine, mean of 200 runs);
#    goal: netquill no slower than ipcalc-ng. "--version" beside it is the
#    program's start-up alone, with no report to compute.
# 2. 100,000 lines through "netquill --report --json -" beside a Python
#    ipaddress script writing the same JSON Lines (tools/bench_cli_ipaddress.py),
#    best of 3 turns each, taken in alternation; goal: at least 10 times the
#    script's lines per second.
# 3. "netquill --split /30 10.0.0.0/8" (4,194,304 subnets) beside
#    "sipcalc -s 30 10.0.0.0/8" and "ipcalc-ng -S 30 10.0.0.0/8": lines and
#    subnets a second and peak RSS, best of 3 turns; goal: at least 3 times
#    the fastest peer's lines a second, under 4 MiB.
# 4. "netquill --summarize -" on 1,000,000 random networks /20 to /32 beside
#    Python's ipaddress.collapse_addresses on the same list, text to text;
#    goal: at least 20 times as fast.
# 5. 1 and 2 for IPv6: one query (2001:db8::1/64) beside ipcalc-ng (goal: no
#    slower), and 1,000,000 random IPv6 ADDRESS/PREFIX lines through
#    "netquill --report --json -" beside tools/bench_cli_ipaddress6.py, best
#    of 2 turns each (the script takes a minute or two a turn); goal: at
#    least 10 times the script's lines per second.
# 6. 3 and 4 for IPv6: "netquill --split /64 2001:db8::/44" (1,048,576
#    subnets) beside "ipcalc-ng -S 64" and "sipcalc -S 64" on the same network,
#    lines and subnets a second and peak RSS, best of 3 turns; and
#    "netquill --summarize -" on 100,000 random networks /48 to /128 of
#    2001:db8::/32 beside Python's collapse_addresses, text to text.
# 7. The cost of --reserve: "netquill --split /28 0.0.0.0/4" (16,777,216
#    subnets) with and without "--reserve aws", best of 3 turns each, taken
#    in alternation; goal: at most 5% slower.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

if [ $# -ne 1 ] || [ ! -x "$1" ]; then
  echo "usage: bash tools/bench_cli.sh PATH/TO/netquill" >&2
  exit 2
fi
netquill=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")

. tools/install_missing.sh  # the scripts run from the repository root
install_missing ipcalc-ng sipcalc hyperfine python3 bc time

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

query=192.168.10.1/24
echo "== One query ($query): process start to exit, mean of 200 runs"
hyperfine -N --warmup 20 --runs 200 --style none --export-json "$work/one.json" \
  -n "netquill --report" "$netquill --report $query" \
  -n "netquill --version" "$netquill --version" \
  -n "ipcalc-ng" "ipcalc-ng $query" \
  -n "sipcalc" "sipcalc $query" >/dev/null 2>"$work/hyperfine.log" || { cat "$work/hyperfine.log" >&2; exit 1; }
python3 tools/bench_cli_support.py summary "$work/one.json"

lines=100000
echo "== $lines lines, --json: lines per second, best of 3 turns"
python3 tools/bench_cli_support.py lines "$work/lines.txt" "$lines"

# seconds_for COMMAND...: wall-clock seconds of one run, input $input
# ($lines lines), output kept in out.jsonl for the line count.
input=$work/lines.txt
seconds_for() {
  local start end
  start=$(date +%s.%N)
  "$@" <"$input" >"$work/out.jsonl"
  end=$(date +%s.%N)
  [ "$(wc -l <"$work/out.jsonl")" -eq "$lines" ] || { echo "$* wrote the wrong number of lines" >&2; exit 1; }
  echo "$end - $start" | bc -l
}

# lines_beside_python TURNS SCRIPT: netquill --report --json - beside the
# ipaddress reference SCRIPT on $input ($lines lines), best of TURNS turns
# each, as lines a second and their ratio.
lines_beside_python() {
  local turns=$1 script=$2 turn nq py nq_best=0 py_best=0
  for ((turn = 0; turn < turns; ++turn)); do
    nq=$(seconds_for "$netquill" --report --json -)
    py=$(seconds_for python3 "$script")
    nq_best=$(echo "if ($nq_best == 0 || $nq < $nq_best) $nq else $nq_best" | bc -l)
    py_best=$(echo "if ($py_best == 0 || $py < $py_best) $py else $py_best" | bc -l)
  done
  printf 'netquill --report --json -: %8.0f lines/s (%.3f s)\n' "$(echo "$lines / $nq_best" | bc -l)" "$nq_best"
  printf 'python ipaddress + json:    %8.0f lines/s (%.3f s)\n' "$(echo "$lines / $py_best" | bc -l)" "$py_best"
  printf 'ratio: %.1f (goal: at least 10)\n' "$(echo "$py_best / $nq_best" | bc -l)"
}

lines_beside_python 3 tools/bench_cli_ipaddress.py

# run_measured NAME COMMAND...: one run with its output counted by wc; prints
# "seconds peak_KiB lines".
run_measured() {
  local name=$1
  shift
  /usr/bin/time -f "%e %M" -o "$work/$name.time" "$@" | wc -l >"$work/$name.lines"
  echo "$(cat "$work/$name.time") $(cat "$work/$name.lines")"
}

# summarise_beside_python FAMILY NETWORKS: writes NETWORKS random networks
# (FAMILY "" for IPv4, 6 for IPv6) and summarises them with netquill
# --summarize - and with Python's collapse_addresses, one turn each; sets
# nq_seconds, nq_kib, nq_blocks and py_seconds, py_kib, py_blocks.
summarise_beside_python() {
  local family=$1 networks=$2
  python3 tools/bench_cli_support.py "networks$family" "$work/networks$family.txt" "$networks"
  read -r nq_seconds nq_kib nq_blocks <<<"$(run_measured netquill "$netquill" --summarize - <"$work/networks$family.txt")"
  read -r py_seconds py_kib py_blocks <<<"$(run_measured python python3 tools/bench_cli_support.py "collapse$family" \
    <"$work/networks$family.txt")"
}

# print_summaries writes the two lines of summarise_beside_python's figures.
print_summaries() {
  printf 'netquill --summarize -:          %7.2f s  peak RSS %6.1f MiB  (%d blocks)\n' \
    "$nq_seconds" "$(echo "$nq_kib / 1024" | bc -l)" "$nq_blocks"
  printf 'python collapse_addresses:       %7.2f s  peak RSS %6.1f MiB  (%d blocks)\n' \
    "$py_seconds" "$(echo "$py_kib / 1024" | bc -l)" "$py_blocks"
}

# split_beside_peers SUBNETS SIPCALC_OPTION PREFIX NETWORK: netquill --split
# beside sipcalc and ipcalc-ng on the same split, best of 3 turns each; sets
# nq_rate, nq_kib and fastest_peer (lines a second), and nq_subnets and
# fastest_peer_subnets (subnets a second).
split_beside_peers() {
  local subnets=$1 sipcalc_option=$2 prefix=$3 network=$4 tool measured seconds kib count rate previous
  declare -A split_best=()
  for _ in 1 2 3; do
    for tool in netquill sipcalc ipcalc-ng; do
      case $tool in
        netquill) measured=$(run_measured "$tool" "$netquill" --split "/$prefix" "$network") ;;
        sipcalc) measured=$(run_measured "$tool" sipcalc "$sipcalc_option" "$prefix" "$network") ;;
        ipcalc-ng) measured=$(run_measured "$tool" ipcalc-ng -S "$prefix" "$network") ;;
      esac
      read -r seconds _ _ <<<"$measured"
      previous=${split_best[$tool]:-}
      if [ -z "$previous" ] || [ "$(echo "$seconds < ${previous%% *}" | bc -l)" -eq 1 ]; then
        split_best[$tool]=$measured
      fi
    done
  done
  fastest_peer=0 fastest_peer_subnets=0
  for tool in netquill sipcalc ipcalc-ng; do
    read -r seconds kib count <<<"${split_best[$tool]}"
    rate=$(echo "$count / $seconds" | bc -l)
    subnet_rate=$(echo "$subnets / $seconds" | bc -l)
    printf '%-10s %6.2f s  %9.0f lines/s  %9.0f subnets/s  peak RSS %5.2f MiB  (%d lines)\n' \
      "$tool" "$seconds" "$rate" "$subnet_rate" "$(echo "$kib / 1024" | bc -l)" "$count"
    if [ "$tool" = netquill ]; then
      nq_rate=$rate nq_kib=$kib nq_subnets=$subnet_rate
    else
      if [ "$(echo "$rate > $fastest_peer" | bc -l)" -eq 1 ]; then fastest_peer=$rate; fi
      if [ "$(echo "$subnet_rate > $fastest_peer_subnets" | bc -l)" -eq 1 ]; then fastest_peer_subnets=$subnet_rate; fi
    fi
  done
}

subnets=4194304
echo "== Split 10.0.0.0/8 into /30s ($subnets subnets): best of 3 turns"
split_beside_peers "$subnets" -s 30 10.0.0.0/8
printf 'lines/s against the fastest peer: %.1f (goal: at least 3); peak RSS %.2f MiB (goal: under 4)\n' \
  "$(echo "$nq_rate / $fastest_peer" | bc -l)" "$(echo "$nq_kib / 1024" | bc -l)"

networks=1000000
echo "== Summarise $networks random networks /20 to /32, text to text: one turn each"
summarise_beside_python "" "$networks"
print_summaries
printf 'ratio: %.1f (goal: at least 20)\n' "$(echo "$py_seconds / $nq_seconds" | bc -l)"

query6=2001:db8::1/64
echo "== One IPv6 query ($query6): process start to exit, mean of 200 runs"
hyperfine -N --warmup 20 --runs 200 --style none --export-json "$work/one6.json" \
  -n "netquill --report" "$netquill --report $query6" \
  -n "ipcalc-ng" "ipcalc-ng $query6" >/dev/null 2>"$work/hyperfine.log" || { cat "$work/hyperfine.log" >&2; exit 1; }
python3 tools/bench_cli_support.py summary "$work/one6.json"

lines=1000000
input=$work/lines6.txt
echo "== $lines IPv6 lines, --json: lines per second, best of 2 turns"
python3 tools/bench_cli_support.py lines6 "$input" "$lines"
lines_beside_python 2 tools/bench_cli_ipaddress6.py

subnets=1048576
echo "== Split 2001:db8::/44 into /64s ($subnets subnets): best of 3 turns"
# sipcalc writes two lines a subnet, ipcalc-ng one: subnets a second compare.
split_beside_peers "$subnets" -S 64 2001:db8::/44
printf 'subnets/s against the fastest peer: %.1f; peak RSS %.2f MiB\n' \
  "$(echo "$nq_subnets / $fastest_peer_subnets" | bc -l)" "$(echo "$nq_kib / 1024" | bc -l)"

networks=100000
echo "== Summarise $networks random IPv6 networks /48 to /128 of 2001:db8::/32, text to text: one turn each"
summarise_beside_python 6 "$networks"
[ "$nq_blocks" -eq "$py_blocks" ] || { echo "netquill gave $nq_blocks blocks, Python $py_blocks" >&2; exit 1; }
print_summaries
printf 'ratio: %.1f\n' "$(echo "$py_seconds / $nq_seconds" | bc -l)"

subnets=16777216
echo "== Split 0.0.0.0/4 into /28s ($subnets subnets) with and without --reserve aws: best of 3 turns"
plain_best='' aws_best=''
for _ in 1 2 3; do
  read -r seconds _ _ <<<"$(run_measured plain "$netquill" --split /28 0.0.0.0/4)"
  if [ -z "$plain_best" ] || [ "$(echo "$seconds < $plain_best" | bc -l)" -eq 1 ]; then plain_best=$seconds; fi
  read -r seconds _ _ <<<"$(run_measured aws "$netquill" --reserve aws --split /28 0.0.0.0/4)"
  if [ -z "$aws_best" ] || [ "$(echo "$seconds < $aws_best" | bc -l)" -eq 1 ]; then aws_best=$seconds; fi
done
[ "$(cat "$work/plain.lines")" -eq "$subnets" ] && [ "$(cat "$work/aws.lines")" -eq "$subnets" ] ||
  { echo "a split wrote the wrong number of lines" >&2; exit 1; }
printf 'netquill --split /28:               %6.2f s\n' "$plain_best"
printf 'netquill --reserve aws --split /28: %6.2f s\n' "$aws_best"
printf 'cost of --reserve aws: %+.1f%% (goal: at most 5%%)\n' "$(echo "($aws_best / $plain_best - 1) * 100" | bc -l)"
