#!/usr/bin/env bash
# Builds Netquill and runs it or its tests. Installs what it needs with apt-get
# (as root, or through sudo) when a package is missing.
#
#   bash tools/build.sh run    build, then start the calculator
#   bash tools/build.sh test   build, then run every test
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"

. tools/install_missing.sh  # the scripts run from the repository root

# What the calculator needs to build and start, with or without a display
# (run.sh then starts a private X server under openbox and takes a screenshot).
run_packages=(
  "${build_packages[@]}"
  xvfb xauth x11-utils xdotool imagemagick openbox wmctrl
  fonts-liberation fonts-wine
)

# Everything the tests and their desktops need besides.
packages=(
  "${run_packages[@]}" clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  mutter xwayland weston xfwm4 dbus x11-xserver-utils at-spi2-core python3-pyatspi
  python3  # tests/ipv6_model_check.py: Python's ipaddress, the IPv6 model
)

# build DIR TARGET CMAKE-OPTION... configures DIR and builds TARGET ("all"
# for everything).
build() {
  local dir=$1 target=$2; shift 2
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)" --target "$target"
}

case "${1:-}" in
  run)
    # The program alone: building the tests too took most of three minutes
    # on a fresh clone before the first window.
    install_missing "${run_packages[@]}"
    build build netquill -DNETQUILL_TESTS=OFF
    exec bash tools/run.sh build/src/netquill
    ;;
  test)
    install_missing "${packages[@]}"
    build build all -DNETQUILL_TESTS=ON -DNETQUILL_WERROR=ON
    # The window tests mostly wait on their windows (under a tenth of a core
    # each): -j 3 runs three of them side by side, on two cores as well.
    ctest --test-dir build --output-on-failure -j 3 --timeout 600
    ;;
  *)
    echo "usage: bash tools/build.sh run|test" >&2
    exit 2
    ;;
esac
