// The reports that the details window is known to show, for the edge cases of
// the address state: written out here once, for the report's unit tests and
// the window tests alike. The host values are the texts the window holds even
// where it hides the host section: a /32 or /0 count is 32-bit arithmetic,
// 2^32 - 1 and 2^32 - 2.
#ifndef NETQUILL_TESTS_REPORT_CASES_H
#define NETQUILL_TESTS_REPORT_CASES_H

#include <cstdint>

#include "reference_ip.h"

// One report: the address state and the thirteen texts shown for it. The
// broadcast address is always net_end.
struct ReportCase {
    std::uint32_t ip, mask;
    const char* title;
    const char* ip_type;
    const char* multicast_name;
    const char* net_type;
    const char* ip_text;
    const char* net_address;
    const char* net_start;
    const char* net_end;
    const char* host_start;
    const char* host_end;
    const char* host_count;
    const char* ip_count;
    bool hosts_hidden;
};

// In an order that takes the details window through every change of size:
// full to full, full to compact, compact to compact and compact to full.
// clang-format off
inline constexpr ReportCase REPORT_CASES[] = {
    {reference::ip4(192, 168, 10, 1), 0xFFFFFF00, "Class C Network", "Private Address", "", "Private Network",
     "192.168.10.1", "192.168.10.0   /24", "192.168.10.0", "192.168.10.255", "192.168.10.1", "192.168.10.254", "254",
     "256", false},
    // /31: no host range and no hosts, but the section is shown.
    {reference::ip4(10, 0, 0, 0), 0xFFFFFFFE, "Class A Network", "Private Address", "", "Private Network",
     "10.0.0.0", "10.0.0.0   /31", "10.0.0.0", "10.0.0.1", "----", "----", "0", "2", false},
    // /32: one address; the hidden count wraps.
    {reference::ip4(10, 1, 2, 3), 0xFFFFFFFF, "Class A Network", "Private Address", "", "Private Host Address",
     "10.1.2.3", "10.1.2.3   /32", "10.1.2.3", "10.1.2.3", "10.1.2.4", "10.1.2.2", "4294967295", "1", true},
    // /0: all 2^32 addresses, which no 32-bit count holds.
    {reference::ip4(10, 1, 2, 3), 0x00000000, "Class A Network", "Private Address", "", "", "10.1.2.3",
     "0.0.0.0   /0", "0.0.0.0", "255.255.255.255", "0.0.0.1", "255.255.255.254", "4294967294", "4294967296", true},
    {reference::ip4(0, 0, 0, 0), 0x00000000, "Class A Network", "Default Route address", "", "Default Route",
     "0.0.0.0", "0.0.0.0   /0", "0.0.0.0", "255.255.255.255", "0.0.0.1", "255.255.255.254", "4294967294",
     "4294967296", true},
    {reference::ip4(8, 8, 8, 8), 0xFFFFFF00, "Class A Network", "Global Address", "", "Global Network", "8.8.8.8",
     "8.8.8.0   /24", "8.8.8.0", "8.8.8.255", "8.8.8.1", "8.8.8.254", "254", "256", false},
    {reference::ip4(172, 16, 0, 1), 0xFFF00000, "Class B Network", "Private Address", "", "Private Network",
     "172.16.0.1", "172.16.0.0   /12", "172.16.0.0", "172.31.255.255", "172.16.0.1", "172.31.255.254", "1048574",
     "1048576", false},
    {reference::ip4(224, 0, 0, 5), 0xFFFFFF00, "Class D Multicast", "Reserved Link Local Multicast",
     "(OSPF All Routers)", "Reserved Link Local Multicast", "224.0.0.5", "224.0.0.0   /24", "224.0.0.0",
     "224.0.0.255", "224.0.0.1", "224.0.0.254", "254", "256", true},
    // Not a reserved address: no name.
    {reference::ip4(224, 0, 0, 3), 0xFFFFFF00, "Class D Multicast", "Reserved Link Local Multicast", "",
     "Reserved Link Local Multicast", "224.0.0.3", "224.0.0.0   /24", "224.0.0.0", "224.0.0.255", "224.0.0.1",
     "224.0.0.254", "254", "256", true},
    {reference::ip4(224, 0, 1, 39), 0xFFFFFF00, "Class D Multicast", "Global Scoped Address", "(cisco-rp-announce)",
     "Global Scope", "224.0.1.39", "224.0.1.0   /24", "224.0.1.0", "224.0.1.255", "224.0.1.1", "224.0.1.254",
     "254", "256", true},
    // Networks wider than the kind of their address: no network type.
    {reference::ip4(225, 1, 1, 1), 0xE0000000, "Class D Multicast", "Global Scoped Address", "", "", "225.1.1.1",
     "224.0.0.0   /3", "224.0.0.0", "255.255.255.255", "224.0.0.1", "255.255.255.254", "536870910", "536870912",
     true},
    {reference::ip4(10, 1, 2, 3), 0xFE000000, "Class A Network", "Private Address", "", "", "10.1.2.3",
     "10.0.0.0   /7", "10.0.0.0", "11.255.255.255", "10.0.0.1", "11.255.255.254", "33554430", "33554432", false},
    {reference::ip4(127, 0, 0, 1), 0xFF000000, "Class A Network", "Local Loopback Address", "",
     "Local Loopback Address Space", "127.0.0.1", "127.0.0.0   /8", "127.0.0.0", "127.255.255.255", "127.0.0.1",
     "127.255.255.254", "16777214", "16777216", true},
    {reference::ip4(169, 254, 1, 1), 0xFFFF0000, "Class B Network", "Link Local Address for MS DHCP", "",
     "Link Local Address Space", "169.254.1.1", "169.254.0.0   /16", "169.254.0.0", "169.254.255.255",
     "169.254.0.1", "169.254.255.254", "65534", "65536", true},
    {reference::ip4(255, 255, 255, 255), 0xFFFFFFFF, "Class E Reserved", "Local Broadcast Address", "",
     "Local Broadcast Address", "255.255.255.255", "255.255.255.255   /32", "255.255.255.255", "255.255.255.255",
     "0.0.0.0", "255.255.255.254", "4294967295", "1", true},
    {reference::ip4(240, 1, 2, 3), 0xFFFFFF00, "Class E Reserved", "Class E Reserved Address", "",
     "Class E Reserved Address Space", "240.1.2.3", "240.1.2.0   /24", "240.1.2.0", "240.1.2.255", "240.1.2.1",
     "240.1.2.254", "254", "256", true},
};
// clang-format on

#endif
