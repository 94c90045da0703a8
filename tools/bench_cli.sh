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
# 3. The same for IPv6: one query (2001:db8::1/64) beside ipcalc-ng (goal: no
#    slower), and 1,000,000 random IPv6 ADDRESS/PREFIX lines through
#    "netquill --report --json -" beside tools/bench_cli_ipaddress6.py, best
#    of 2 turns each (the script takes a minute or two a turn); goal: at
#    least 10 times the script's lines per second.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

if [ $# -ne 1 ] || [ ! -x "$1" ]; then
  echo "usage: bash tools/bench_cli.sh PATH/TO/netquill" >&2
  exit 2
fi
netquill=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")

. tools/install_missing.sh  # the scripts run from the repository root
install_missing ipcalc-ng sipcalc hyperfine python3 bc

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

nq_best=0 py_best=0
for _ in 1 2 3; do
  nq=$(seconds_for "$netquill" --report --json -)
  py=$(seconds_for python3 tools/bench_cli_ipaddress.py)
  nq_best=$(echo "if ($nq_best == 0 || $nq < $nq_best) $nq else $nq_best" | bc -l)
  py_best=$(echo "if ($py_best == 0 || $py < $py_best) $py else $py_best" | bc -l)
done
printf 'netquill --report --json -: %8.0f lines/s (%.3f s)\n' "$(echo "$lines / $nq_best" | bc -l)" "$nq_best"
printf 'python ipaddress + json:    %8.0f lines/s (%.3f s)\n' "$(echo "$lines / $py_best" | bc -l)" "$py_best"
printf 'ratio: %.1f (goal: at least 10)\n' "$(echo "$py_best / $nq_best" | bc -l)"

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
nq_best=0 py_best=0
for _ in 1 2; do
  nq=$(seconds_for "$netquill" --report --json -)
  py=$(seconds_for python3 tools/bench_cli_ipaddress6.py)
  nq_best=$(echo "if ($nq_best == 0 || $nq < $nq_best) $nq else $nq_best" | bc -l)
  py_best=$(echo "if ($py_best == 0 || $py < $py_best) $py else $py_best" | bc -l)
done
printf 'netquill --report --json -: %8.0f lines/s (%.3f s)\n' "$(echo "$lines / $nq_best" | bc -l)" "$nq_best"
printf 'python ipaddress + json:    %8.0f lines/s (%.3f s)\n' "$(echo "$lines / $py_best" | bc -l)" "$py_best"
printf 'ratio: %.1f (goal: at least 10)\n' "$(echo "$py_best / $nq_best" | bc -l)"
