#!/usr/bin/env bash
# Builds Netquill and runs it or its tests. Installs what it needs with apt-get
# (as root, or through sudo) when a package is missing.
#
#   bash tools/build.sh run    build, then start the calculator
#   bash tools/build.sh test   build, then run every test
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"

# Everything the build, the program, the tests and the screenshots need.
packages=(
  cmake make g++ clang libclang-rt-14-dev pkg-config
  libwxgtk3.2-dev libgtk-3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils xdotool imagemagick openbox wmctrl
  fonts-liberation fonts-wine
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
}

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
    ctest --test-dir build --output-on-failure -j 2 --timeout 600
    ;;
  *)
    echo "usage: bash tools/build.sh run|test" >&2
    exit 2
    ;;
esac
