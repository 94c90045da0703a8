#!/usr/bin/env bash
# Builds the Debian package of Netquill and checks it from end to end:
#
#   bash tools/package.sh
#
# 1. builds a Release tree in build-pkg with Debian's compiler and linker
#    flags and makes build-pkg/netquill_<version>_<arch>.deb with cpack;
# 2. validates the desktop entry, the AppStream metadata and the type of plan
#    files that the package ships, and runs lintian on it (no errors allowed);
# 3. installs the package with apt-get, checks that the system's MIME
#    database knows plan files, starts the installed program on a private
#    Xvfb under openbox, waits for both of its windows, and closes it the way
#    a user does (Alt+F4);
# 4. purges the package and checks that every file it installed is gone.
#
# A Netquill package installed before is purged first. Like tools/build.sh it
# installs what it needs with apt-get (as root, or through sudo) when a package
# is missing.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"

start=$SECONDS
step() { printf '\n== %s (%ds)\n' "$*" $((SECONDS - start)); }

. tools/install_missing.sh  # the scripts run from the repository root

# What the build, cpack, the checks and the start-up test need.
packages=(
  "${build_packages[@]}"
  dpkg-dev file
  desktop-file-utils appstream lintian libxml2-utils shared-mime-info
  xvfb x11-utils xdotool openbox
)

. tools/xsession.sh

# Temporary files of the checks, and the X session of the start-up check.
unpacked='' installed=''
cleanup() {
  stop_session
  rm -rf "$unpacked" "$installed"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Known to dpkg in any state (installed, half-installed, config files left)?
package_known() {
  local status
  status=$(dpkg-query -W -f='${db:Status-Status}' netquill 2>/dev/null) || return 1
  [ -n "$status" ] && [ "$status" != not-installed ]
}

purge_package() {
  as_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q netquill
}

# check_windows starts the installed program on a private Xvfb under openbox,
# waits for its two windows, closes it as a user does (Alt+F4) and checks
# that it ended well.
check_windows() {
  local wait_seconds=60 title main_window
  start_xvfb || fail "cannot start Xvfb"
  start_wm || fail "openbox did not come up"
  netquill &
  app_pid=$!
  for title in "$main_title" "$details_title"; do
    wait_window "$title" "$wait_seconds" >/dev/null || fail "no window \"$title\" within ${wait_seconds}s"
    echo "ok: window \"$title\" is shown"
  done
  main_window=$(wait_window "$main_title" 1)
  xdotool windowactivate --sync "$main_window" key --clearmodifiers alt+F4
  wait_app_end "$wait_seconds" || fail "netquill still runs ${wait_seconds}s after Alt+F4"
  [ "$app_status" -eq 0 ] || fail "netquill ended with status $app_status"
  echo "ok: closed with Alt+F4, exit status 0"
  stop_session
}

step "Tools"
install_missing "${packages[@]}"

if package_known; then
  step "Purging the netquill package installed before"
  purge_package
fi

step "Build (Release, build-pkg)"
# Debian's flags: hardening, and --as-needed so that the program records only
# the libraries whose symbols it uses, which keeps the dependencies that
# dpkg-shlibdeps derives from them to what the program really needs.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
export DEB_LDFLAGS_MAINT_APPEND=-Wl,--as-needed
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B build-pkg -DCMAKE_BUILD_TYPE=Release -DNETQUILL_GUI=ON -DNETQUILL_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build build-pkg -j 2

step "Package (cpack -G DEB)"
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' build-pkg/CPackConfig.cmake)
deb=build-pkg/netquill_${version}_$(dpkg --print-architecture).deb
rm -f "$deb"
(cd build-pkg && cpack -G DEB)
test -f "$deb"
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"

step "Desktop entry and AppStream metadata, as shipped"
unpacked=$(mktemp -d)
dpkg-deb --extract "$deb" "$unpacked"
desktop-file-validate "$unpacked"/usr/share/applications/netquill.desktop
echo "ok: desktop-file-validate"
appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml
xmllint --noout "$unpacked"/usr/share/mime/packages/netquill.xml
grep -qx 'MimeType=application/x-netquill-plan;' "$unpacked"/usr/share/applications/netquill.desktop
echo "ok: the type of plan files, application/x-netquill-plan"

step "lintian"
# Every tag is shown; only errors fail. Nothing is suppressed.
lintian --fail-on error --display-info "$deb"
echo "ok: lintian reports no errors"

step "Install (apt-get install ./$deb)"
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "./$deb"
installed=$(mktemp)
dpkg-query -L netquill >"$installed"
hash -r
command -v netquill
test "$(command -v netquill)" = /usr/bin/netquill
# shared-mime-info's trigger has rebuilt the database with plan files in it.
test -f /usr/share/mime/application/x-netquill-plan.xml
grep -qx 'application/x-netquill-plan application/json' /usr/share/mime/subclasses
echo "ok: the MIME database knows application/x-netquill-plan"

step "Start-up under Xvfb"
check_windows

step "Purge"
# Directories the package shared with others stay; its files and its own
# directories must go.
declare -A was_dir=()
while IFS= read -r path; do
  if [ -d "$path" ] && [ ! -L "$path" ]; then was_dir[$path]=1; fi
done <"$installed"
purge_package
left=0
while IFS= read -r path; do
  if [ ! -e "$path" ] && [ ! -L "$path" ]; then continue; fi
  if [ -n "${was_dir[$path]:-}" ] && { [ -n "$(ls -A "$path")" ] || dpkg-query -S "$path" >/dev/null 2>&1; }; then
    continue
  fi
  echo "left behind: $path" >&2
  left=1
done <"$installed"
if package_known; then
  echo "FAIL: dpkg still knows the package netquill" >&2
  left=1
fi
hash -r
if command -v netquill >/dev/null; then
  echo "FAIL: netquill is still on the PATH: $(command -v netquill)" >&2
  left=1
fi
[ "$left" -eq 0 ]
echo "ok: purged, $(wc -l <"$installed") listed paths checked, nothing left behind"

step "Done: $deb passed every check in $((SECONDS - start))s"
