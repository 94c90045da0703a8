#!/usr/bin/env bash
# Builds the library and its unit tests with AddressSanitizer and
# UndefinedBehaviorSanitizer (in build-asan, windows left out) and runs them
# with ctest; any sanitizer report fails the test that triggered it.
#
#   bash tools/sanitize.sh         the library and its unit tests
#   bash tools/sanitize.sh --gui   the window tests too (needs Xvfb)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

. tools/install_missing.sh  # the scripts run from the repository root

gui=OFF
[ "${1:-}" = --gui ] && gui=ON
if [ "$gui" = ON ]; then
  install_missing "${build_packages[@]}" libgtest-dev libgmock-dev xvfb x11-utils openbox fonts-liberation fonts-wine
else
  install_missing "${build_packages[@]}" libgtest-dev libgmock-dev
fi
out=build-asan
[ "$gui" = ON ] && out=build-asan-gui
CXX=${CXX:-g++} cmake -S . -B "$out" -DNETQUILL_SANITIZE=address,undefined -DNETQUILL_GUI=$gui \
  -DNETQUILL_TESTS=ON -DNETQUILL_WERROR=ON >/dev/null
cmake --build "$out" -j "$(nproc)" >/dev/null

export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# -j 3: with --gui, three window tests at a time side by side (see tools/build.sh).
ctest --test-dir "$out" --output-on-failure -j 3 --timeout 600
