# shellcheck shell=bash
# Sourced by the build and packaging scripts: install_missing PACKAGE... installs
# with apt-get (as root, or through sudo) those of the packages not yet installed.

# What every build of the program needs: the compiler, CMake, the toolkit and
# the JSON writer of the command line.
build_packages=(cmake make g++ pkg-config libwxgtk3.2-dev libgtk-3-dev nlohmann-json3-dev)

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
