# The Debian package, made with `cpack -G DEB` in a Release build tree
# (tools/package.sh builds and checks it). It holds what `cmake --install`
# installs, under /usr.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME netquill)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Netquill developers")
set(CPACK_PACKAGE_CONTACT "${NETQUILL_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The installed program carries no symbols.
set(CPACK_STRIP_FILES ON)

# netquill_5.0_amd64.deb
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${NETQUILL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
find_program(NETQUILL_DPKG dpkg)
if(NETQUILL_DPKG)
  execute_process(COMMAND ${NETQUILL_DPKG} --print-architecture
                  OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()

# The libraries come from dpkg-shlibdeps, which reads the libraries the
# program is linked with (libc6, libgcc-s1, libstdc++6, the wx and GTK
# libraries) and their minimum versions from the system's symbols files. The
# fonts are files the program asks for by name at run time, so they are named
# here: Liberation Mono stands in for "Courier New", and the Wine fonts hold
# the metric twin of "Tahoma".
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-wine")

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[
Netquill is a desktop calculator for IPv4 addresses and subnet masks. It
shows one address and one mask at the same time in every notation a network
engineer uses: the address in dotted decimal, hexadecimal and grouped binary,
and the mask as a prefix length, in dotted decimal, as a wildcard mask, in
hexadecimal and in binary. Type into any field and all the others follow.

A details window docked beside the calculator reports on the network: the
network and broadcast addresses, the host range, the numbers of addresses
and hosts, the class of the address and whether it is private, loopback,
link local or multicast. A help window shows a reference page on the IPv4
address spaces.

Address plans, networks divided into named blocks, are kept as .nqplan
files (JSON, written in a fixed order for version control); the command
line lists their blocks as text, JSON Lines or CSV.]=])

include(CPack)
