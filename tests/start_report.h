// The report of the start-up state, 192.168.10.1/24, as "netquill --report"
// writes it and the windows copy it: written out here once, for the report's
// unit tests and the window tests alike.
#ifndef NETQUILL_TESTS_START_REPORT_H
#define NETQUILL_TESTS_START_REPORT_H

inline constexpr char START_REPORT[] =
    "Class C Network\n"
    "IP Address Information:\n"
    "  IP Address           192.168.10.1\n"
    "  IP Address Type      Private Address\n"
    "Network Information:\n"
    "  Network Address      192.168.10.0   /24\n"
    "  Network Type         Private Network\n"
    "  Network Start of IP  192.168.10.0\n"
    "  Network End of IP    192.168.10.255\n"
    "  Number of IP         256\n"
    "Host Information:\n"
    "  Host Start of Range  192.168.10.1\n"
    "  Host End of Range    192.168.10.254\n"
    "  Broadcast Address    192.168.10.255\n"
    "  Number of Host       254\n"
    "Notations:\n"
    "  Subnet Mask          255.255.255.0\n"
    "  Prefix Length        24\n"
    "  Wildcard Mask        0.0.0.255\n"
    "  Hex Subnet Mask      FFFFFF00\n"
    "  Hex Wildcard Mask    000000FF\n"
    "  Binary Subnet Mask   1111 1111 . 1111 1111 . 1111 1111 . 0000 0000\n"
    "  Hex IP Address       C0A80A01\n"
    "  Binary IP Address    1100 0000 . 1010 1000 . 0000 1010 . 0000 0001\n";

#endif
