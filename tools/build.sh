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

# Everything the build, the program, the tests and the screenshots need.
packages=(
  "${build_packages[@]}" clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils xdotool imagemagick openbox wmctrl
  fonts-liberation fonts-wine
  mutter xwayland weston xfwm4 dbus x11-xserver-utils at-spi2-core python3-pyatspi
  python3  # tests/ipv6_model_check.py: Python's ipaddress, the IPv6 model
)

build() {
  local dir=$1; shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}

case "${1:-}" in
  run)
    install_missing "${packages[@]}"
    build build
    exec bash tools/run.sh build/src/netquill
    ;;
  test)
    install_missing "${packages[@]}"
    build build -DNETQUILL_WERROR=ON
    # The window tests mostly wait on their windows (under a tenth of a core
    # each): -j 3 runs three of them side by side, on two cores as well.
    ctest --test-dir build --output-on-failure -j 3 --timeout 600
    ;;
  *)
    echo "usage: bash tools/build.sh run|test" >&2
    exit 2
    ;;
esac
