#!/usr/bin/env bash
# Builds the libFuzzer targets of the address library with clang (in
# build-fuzz, with AddressSanitizer and UndefinedBehaviorSanitizer) and runs
# each of them; any finding (a failed property, a sanitizer report, a leak, a
# hang or a crash) fails the script. Needs clang and libclang-rt-14-dev.
#
#   bash tools/fuzz.sh                  every target for 20 seconds
#   bash tools/fuzz.sh 30               every target for 30 seconds
#   bash tools/fuzz.sh --runs 10000000  every target for ten million executions
#   bash tools/fuzz.sh --jobs 2 ...     two targets at a time
#   bash tools/fuzz.sh ... ip_check     only the targets named (fuzz/fuzz_<name>.cpp)
#
# Seeds are read from fuzz/corpus/<target>; what a run adds is kept in
# build-fuzz/corpus/<target>, a crashing input in build-fuzz/artifacts and
# each target's output in build-fuzz/logs/<target>.log.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

limit=(-max_total_time=20)
jobs=1
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) limit=(-runs="$2"); shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    [0-9]*) limit=(-max_total_time="$1"); shift ;;
    -*) echo "usage: bash tools/fuzz.sh [SECONDS | --runs N] [--jobs J] [TARGET...]" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/fuzz_*.cpp; do
    name=${source#fuzz/fuzz_}
    targets+=("${name%.cpp}")
  done
fi

if ! command -v clang++ >/dev/null; then
  echo "clang++ not found: apt-get install clang libclang-rt-14-dev" >&2
  exit 1
fi

out=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$out" -DNETQUILL_FUZZ=ON -DNETQUILL_GUI=OFF \
  -DNETQUILL_TESTS=OFF -DNETQUILL_WERROR=ON >/dev/null
cmake --build "$out" -j "$(nproc)" >/dev/null
mkdir -p "$out/logs" "$out/artifacts"

# run_target fuzzes one target and prints one line of figures, or the end of
# its log when it found something.
run_target() {
  local name=$1
  local log=$out/logs/$name.log
  mkdir -p "$out/corpus/$name"
  if "$out/fuzz/fuzz_$name" "${limit[@]}" -max_len=8192 -timeout=10 -print_final_stats=1 \
       -artifact_prefix="$out/artifacts/$name-" "$out/corpus/$name" "fuzz/corpus/$name" \
       >"$log" 2>&1; then
    local done_line runs speed
    done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1 || true)
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    echo "$name: ok, $runs runs, $speed exec/s, $(grep -oE 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+' <<<"$done_line" || true)"
  else
    echo "$name: FINDING (log $log)"
    tail -n 40 "$log"
    return 1
  fi
}

failed=0
running=0
for name in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  run_target "$name" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done

if [ "$failed" -ne 0 ]; then
  echo "fuzzing found a fault; the inputs are in $out/artifacts" >&2
  exit 1
fi
