#!/usr/bin/env bash
# Builds the benchmarks (Release) and prints their figures: the cost of a
# keystroke beside the toolkit writes it needs, start-up beside a bare wx
# dialog, the address library beside Python's ipaddress, a large address
# plan in the library and in its window beside Python's json, and the command
# line beside ipcalc-ng, sipcalc and a Python script.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

. tools/install_missing.sh  # the scripts run from the repository root
install_missing "${build_packages[@]}" libbenchmark-dev xvfb fonts-liberation fonts-wine bc python3

cmake -S . -B build-bench -DNETQUILL_BENCH=ON -DNETQUILL_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench -j "$(nproc)" >/dev/null
b=build-bench/bench

echo "== Library: report fields per (address, mask) pair, best of 3 x 5 rounds"
# The machine's speed wanders from one second to the next, so each side gets
# three turns, taken in alternation, of five rounds each, and keeps its best.
# items_per_second may be printed in exponent form (1.7e+07): awk reads both.
# The rounds come before the aggregates (mean, median, deviation), which are
# not counted; awk still reads to the end, since leaving early would end
# library_bench by SIGPIPE (status 141) and pipefail the whole script.
lib=0 py=0
for _ in 1 2 3; do
  lib=$($b/library_bench --benchmark_min_time=0.3 --benchmark_repetitions=5 --benchmark_format=json |
    awk -F': *' -v best="$lib" '/"run_type": "aggregate"/ { aggregates = 1 }
                 !aggregates && /"items_per_second"/ { sub(/,$/, "", $2); if ($2 + 0 > best) best = $2 + 0 }
                 END { printf "%.0f", best }')
  py=$(python3 tools/bench_ipaddress.py | awk -v best="$py" '{ print ($1 + 0 > best ? $1 : best) }')
done
printf 'netquill library: %.0f pairs/s\n' "$lib"
printf "python ipaddress: %.0f pairs/s\nratio: %.0f (goal: at least 100)\n" "$py" "$(echo "$lib / $py" | bc -l)"

. tools/xsession.sh
trap stop_session EXIT

# Each benchmark has a private Xvfb of its own, with no window manager.
echo "== Keystroke: accepted change beside the toolkit writes it needs (goal: ratio at most 1.25)"
start_xvfb || { echo "bench.sh: cannot start Xvfb" >&2; exit 1; }
$b/keystroke_bench --benchmark_min_time=0.5 --benchmark_color=false
stop_session

echo "== Subnets window: opening it and scrolling its split end to end, median of 9 runs"
start_xvfb || { echo "bench.sh: cannot start Xvfb" >&2; exit 1; }
$b/subnets_bench
stop_session

echo "== Start-up: process start to all windows mapped, median of 15 runs (ms, peak RSS KiB)"
# Two floors: the bare dialog the goals are set against, and the same dialog
# with one line of text, which pays for fontconfig, the fonts and text shaping
# as any window with text must. Each line reads "PROGRAM MS KIB".
start_xvfb || { echo "bench.sh: cannot start Xvfb" >&2; exit 1; }
# The first program to draw on a new X server peaks at more than twice the
# memory of every later one (87 MB against 32 MB for the bare dialog): one
# start that is not counted comes first.
$b/startup_bench $b/bare_dialog 'Bare dialog' -- 1 >/dev/null
bare=$($b/startup_bench $b/bare_dialog 'Bare dialog' -- 15)
text=$($b/startup_bench $b/bare_text_dialog 'Bare dialog' -- 15)
nq=$($b/startup_bench build-bench/src/netquill "$main_title" "$details_title" -- 15)
stop_session
echo "bare dialog:           $bare"
echo "bare dialog with text: $text"
echo "netquill:              $nq"
read -r _ bt br <<<"$bare"
read -r _ tt tr <<<"$text"
read -r _ nt nr <<<"$nq"
printf 'time ratio: %.2f (goal: at most 1.3); beside the dialog with text: %.2f\n' \
  "$(echo "$nt / $bt" | bc -l)" "$(echo "$nt / $tt" | bc -l)"
printf 'extra peak RSS: %.1f MiB (goal: at most 4); beside the dialog with text: %.1f MiB\n' \
  "$(echo "($nr - $br) / 1024" | bc -l)" "$(echo "($nr - $tr) / 1024" | bc -l)"

echo "== Address plan: 10.0.0.0/8 in 1,048,576 /28s, a name on every tenth (median of 5)"
plan=$(mktemp -d)/big.nqplan
$b/plan_file_bench "$plan"
read -r py_load py_dump <<<"$(python3 tools/bench_plan_file.py "$plan")"
nq_kib=$(/usr/bin/time -f %M $b/plan_file_bench --read "$plan" 2>&1 >/dev/null)
py_kib=$(/usr/bin/time -f %M python3 tools/bench_plan_file.py --load-only "$plan" 2>&1 >/dev/null)
echo "python json.load ${py_load} ms, json.dump ${py_dump} ms"
echo "peak RSS reading it: netquill ${nq_kib} KiB, python ${py_kib} KiB;" \
  "ratio $(echo "scale=2; $nq_kib / $py_kib" | bc -l) (goal: at most 0.5)"
# --read-plan --json from the file to the last line, to /dev/null.
lines=$(build-bench/src/netquill --read-plan "$plan" --json | wc -l)
read_ms=$(for _ in 1 2 3 4 5; do
  start=$(date +%s%N)
  build-bench/src/netquill --read-plan "$plan" --json >/dev/null
  echo $((($(date +%s%N) - start) / 1000000))
done | sort -n | sed -n 3p)
echo "--read-plan --json: $lines lines in ${read_ms} ms," \
  "$(echo "$lines * 1000 / $read_ms" | bc) lines a second (goal: at least 1000000)"
# The window: the file opened into it beside Python's json.load of the same
# file, then a divide, a join and an undo through its commands.
start_xvfb || { echo "bench.sh: cannot start Xvfb" >&2; exit 1; }
window=$($b/plan_window_bench "$plan")
stop_session
echo "$window"
open_ms=$(sed -n 's/^open into the window \([0-9]*\) ms$/\1/p' <<<"$window")
echo "opening it into the window: ${open_ms} ms against python json.load ${py_load} ms;" \
  "ratio $(echo "scale=2; $open_ms / $py_load" | bc -l) (goal: at most 1.5)"
rm -rf "$(dirname "$plan")"

echo "== Command line"
bash tools/bench_cli.sh build-bench/src/netquill
