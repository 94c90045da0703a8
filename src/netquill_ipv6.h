// IPv6 addresses and networks: the strict reader of every RFC 4291 text
// form, the canonical (RFC 5952) and full writers, the report on an address
// and prefix (type, multicast scope and group, embedded IPv4 address,
// interface identifier and MAC address, reverse DNS zones, exact counts) and
// its text and JSON forms. Values are Ipv6's uint128 (netquill_address.h), the
// first group in the most significant bits, so that the planning code runs on
// them. No toolkit.
#ifndef NETQUILL_NETQUILL_IPV6_H
#define NETQUILL_NETQUILL_IPV6_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "netquill_address.h"
#include "netquill_labels.h"
#include "netquill_reserve.h"

// The prefix length that an address given alone gets: 128, the one address
// typed, as Python's ipaddress and the peers read it. A /64 would report
// 18446744073709551616 addresses for a text that names one.
constexpr int IPV6_DEFAULT_PREFIX = 128;

// A zone index is 1 to IPV6_ZONE_MAX characters (Linux's interface names are
// at most 15), each a letter, a digit, '.', '_' or '-': every interface name
// and numeric index in use, and nothing that could upset a terminal, a shell
// or a JSON reader.
constexpr std::size_t IPV6_ZONE_MAX = 15;

// Ipv6_Input is what Parse_Ipv6 reads: the address as typed (host bits kept),
// its prefix length 0 to 128, and the zone index without its '%' ("" for
// none).
struct Ipv6_Input {
    uint128 address = 0;
    int prefix = IPV6_DEFAULT_PREFIX;
    std::string zone;
};

// Parse_Ipv6 reads text as ADDRESS, ADDRESS/PREFIX, ADDRESS%ZONE or
// ADDRESS%ZONE/PREFIX, blanks around the whole text ignored. ADDRESS is any
// RFC 4291 form in either case: eight groups of 1 to 4 hexadecimal digits
// joined by ':', one "::" standing for one or more zero groups, the last two
// groups optionally written as a dotted IPv4 address (octets 0 to 255 without
// leading zeros). PREFIX is 0 to 128 without a leading zero; an address alone
// gets IPV6_DEFAULT_PREFIX. A zone is accepted only on a link-local address:
// unicast fe80::/10, or multicast of interface-local or link-local scope
// (ff01::1%eth0, ff02::1%eth0). On success it sets *input and returns true;
// otherwise it leaves *input alone, sets *error to one line that names the
// problem, such as "\"1::2::3\": more than one \"::\"", and returns false.
bool Parse_Ipv6(std::string_view text, Ipv6_Input* input, std::string* error);

// Write_Ipv6_Canonical appends address in RFC 5952's form: lower case, no
// leading zeros, the longest run of two or more zero groups as "::" (the
// first of equal runs), and an IPv4-mapped address as ::ffff:192.0.2.1
// (RFC 5952 section 5).
void Write_Ipv6_Canonical(uint128 address, std::string* out);

// IPV6_TEXT_MAX is the length of the longest canonical text,
// "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff".
constexpr std::size_t IPV6_TEXT_MAX = 39;

// Put_Ipv6_Canonical writes address in Write_Ipv6_Canonical's form at out,
// which has room for IPV6_TEXT_MAX characters, and returns the end of the
// text (no '\0'). Row writers that format millions of addresses use it.
char* Put_Ipv6_Canonical(char* out, uint128 address);

// Write_Ipv6_Full appends address as eight groups of four lower-case digits.
void Write_Ipv6_Full(uint128 address, std::string* out);

// Ipv6_Canonical and Ipv6_Full are the two writers into a new string.
std::string Ipv6_Canonical(uint128 address);
std::string Ipv6_Full(uint128 address);

// Ipv6_Count_Text gives the number of addresses of a /prefix (0 to 128) in
// decimal, exact: "340282366920938463463374607431768211456" for /0.
std::string Ipv6_Count_Text(int prefix);

// Ipv6_Address_Type names the block of IANA's IPv6 Special-Purpose Address
// Registry or address-space table that holds address, the most specific
// first: "Documentation" for 2001:db8::1, "Teredo" for 2001::1, "Global
// Unicast" for 2a00::1, "Reserved by IETF" for what no block claims.
const char* Ipv6_Address_Type(uint128 address);

// Ipv6_Multicast is what a multicast address (ff00::/8) says of itself.
struct Ipv6_Multicast {
    const char* scope;  // "Link-Local" for ff02::1; "Unassigned" for scopes 6, 7, 9 to d
    std::string flags;  // "Permanent", "Transient", "Transient, Prefix-Based", ...
    const char* name;   // "All Nodes" for ff02::1, "" for a group without a well-known name
};

// Ipv6_Multicast_Of gives the scope, flags and well-known group name of a
// multicast address.
Ipv6_Multicast Ipv6_Multicast_Of(uint128 address);

// Ipv6_Embedded is the IPv4 address carried by an IPv6 address.
struct Ipv6_Embedded {
    bool present = false;
    std::uint32_t ipv4 = 0;           // the host's address: the Teredo client's for Teredo
    bool teredo = false;              // then the two below hold too
    std::uint32_t teredo_server = 0;  // bits 32 to 63
    std::uint16_t teredo_port = 0;    // the client's UDP port, unobscured
};

// Ipv6_Embedded_Of finds the IPv4 address in an IPv4-mapped address
// (::ffff:0:0/96, the low 32 bits), a NAT64 address of the well-known prefix
// (64:ff9b::/96, the low 32 bits) or of the local-use prefix 64:ff9b:1::/48
// with a translation prefix of prefix bits (RFC 6052's layouts for /48, /56,
// /64 and /96; none for another prefix, an address alone among them: its
// place depends on the translator's prefix), a 6to4 address (2002::/16, bits
// 16 to 47) and a Teredo address (2001::/32: the server in bits 32 to 63, the
// client's port and address in the last 48 bits with every bit inverted).
Ipv6_Embedded Ipv6_Embedded_Of(uint128 address, int prefix);

// Ipv6_Has_Interface_Id is true when the low 64 bits of address are an
// interface identifier: unicast that does not begin with the bits 000 (RFC
// 4291 2.5.1; so not ::, ::1, IPv4-mapped or NAT64). A Teredo address's
// identifier holds its flags, port and client, and gives no MAC address.
bool Ipv6_Has_Interface_Id(uint128 address);

// Ipv6_Mac_Of writes to *mac ("00:11:22:33:44:55", lower case) the MAC
// address of a modified EUI-64 interface identifier (ff:fe in bytes 11 and
// 12, the universal/local bit flipped back) and returns true; false, *mac
// untouched, when the low 64 bits are not one.
bool Ipv6_Mac_Of(uint128 address, std::string* mac);

// IPV6_MAX_ZONES: the most reverse zones a prefix needs (a /n with n % 4 == 1
// takes the 8 zones of the next nibble boundary).
constexpr int IPV6_MAX_ZONES = 8;

// Ipv6_Reverse_Zones writes the ip6.arpa. zones of the network base/prefix
// (host bits clear) to zones[0..], and returns how many: on a nibble boundary
// the one zone ("8.b.d.0.1.0.0.2.ip6.arpa." for 2001:db8::/32, "ip6.arpa." for
// /0), otherwise the 2, 4 or 8 zones at the next boundary that together cover
// the network.
int Ipv6_Reverse_Zones(uint128 base, int prefix, std::string zones[IPV6_MAX_ZONES]);

// Ipv6_Report holds the report's texts; Compute_Ipv6_Report overwrites them
// in place, so that one object reused for many reports keeps its memory.
// Comments show fe80::211:22ff:fe33:4455%eth0/64.
struct Ipv6_Report {
    std::string address;                // "fe80::211:22ff:fe33:4455%eth0"
    std::string address_full;           // "fe80:0000:0000:0000:0211:22ff:fe33:4455%eth0"
    std::string zone;                   // "eth0"; "" for none
    const char* address_type = "";      // "Link-Local Unicast"
    bool multicast = false;
    Ipv6_Multicast group{"", "", ""};   // when multicast
    Ipv6_Embedded embedded;
    std::string embedded_ipv4;          // "192.0.2.1" when embedded.present
    std::string teredo_server;          // when embedded.teredo
    std::string interface_id;           // "0211:22ff:fe33:4455"; "" where there is none
    std::string mac;                    // "00:11:22:33:44:55"; "" when not a modified EUI-64
    std::string teredo_port;            // "40000", when embedded.teredo
    std::string network;                // "fe80::"
    std::string network_end;            // "fe80::ffff:ffff:ffff:ffff"
    std::string network_prefix;         // "fe80::/64"
    std::string network_address;        // "fe80::   /64", as the IPv4 report writes its network
    std::string mask;                   // "ffff:ffff:ffff:ffff::"
    int prefix = IPV6_DEFAULT_PREFIX;   // 64
    std::string prefix_text;            // "64"
    std::string address_count;          // "18446744073709551616"
    bool count_fits_double = false;     // address_count is at most 2^53 (prefix 75 and above)
    std::string reverse_zones[IPV6_MAX_ZONES];  // "0.0.0.0.0.0.0.0.0.0.0.0.0.8.e.f.ip6.arpa."
    int reverse_zone_count = 0;
    std::string reserve;                // a provider's name, "aws"; "" for standard
    std::vector<std::string> reserved;  // the addresses it keeps in the network
};

// Compute_Ipv6_Report fills *report for input; with a provider other than
// STANDARD (for a network of a size it allows), also reserve and reserved.
void Compute_Ipv6_Report(const Ipv6_Input& input, Ipv6_Report* report, Reserve reserve = Reserve::STANDARD);

// How JSON writes a row of the report: a string; a number; an address count
// (a number up to 2^53, a decimal string above, so that a reader with IEEE
// doubles loses no digit); the reverse zones (one a string, more an array).
enum class Ipv6_Json { STRING, NUMBER, COUNT, ZONES };

// Ipv6_Report_Row is one row of the IPv6 report, for the text form, JSON and
// the IPv6 window. A row of several values (the reverse zones) takes an "s"
// on its label, window label and JSON key.
struct Ipv6_Report_Row {
    const char* heading;        // its section in the text form
    const char* label;          // in the text form; null where it leaves the row out
    const char* window_label;   // in the IPv6 window; null where it leaves the row out
    const char* json_key;       // null where JSON leaves the row out
    std::string_view (*value)(const Ipv6_Report&);  // the text form's value
    std::string_view (*plain)(const Ipv6_Report&);  // JSON's and the window's where they differ, else null
    Ipv6_Json json;
    bool (*applies)(const Ipv6_Report&);  // null for every report
    bool json_when_empty;       // JSON writes the row with an empty value (the text form leaves it out)
    int json_order;             // the place of its key in JSON
    int window_order;           // its place in the window
};

namespace ipv6_rows {
constexpr bool multicast(const Ipv6_Report& r) { return r.multicast; }
constexpr bool teredo(const Ipv6_Report& r) { return r.embedded.teredo; }
}  // namespace ipv6_rows

// IPV6_REPORT_ROWS are the report's rows in the text form's order, for
// fe80::211:22ff:fe33:4455%eth0/64 in the comments. The title line ("IPv6
// Network") goes before them. Rows whose value is empty are left out.
inline constexpr Ipv6_Report_Row IPV6_REPORT_ROWS[] = {
    {IP_HEADING, IP_ADDRESS_LABEL, "Address", "address",  // "fe80::211:22ff:fe33:4455%eth0"
     [](const Ipv6_Report& r) -> std::string_view { return r.address; }, nullptr, Ipv6_Json::STRING, nullptr,
     false, 0, 0},
    {IP_HEADING, "Full Address", "Full address", "address_full",
     [](const Ipv6_Report& r) -> std::string_view { return r.address_full; }, nullptr, Ipv6_Json::STRING, nullptr,
     false, 1, 1},
    {IP_HEADING, ADDRESS_TYPE_LABEL, "Address type", "address_type",  // "Link-Local Unicast"
     [](const Ipv6_Report& r) -> std::string_view { return r.address_type; }, nullptr, Ipv6_Json::STRING, nullptr,
     false, 7, 6},
    {IP_HEADING, "Multicast Scope", "Multicast scope", "multicast_scope",
     [](const Ipv6_Report& r) -> std::string_view { return r.group.scope; }, nullptr, Ipv6_Json::STRING,
     ipv6_rows::multicast, false, 8, 7},
    {IP_HEADING, "Multicast Flags", "Multicast flags", "multicast_flags",
     [](const Ipv6_Report& r) -> std::string_view { return r.group.flags; }, nullptr, Ipv6_Json::STRING,
     ipv6_rows::multicast, false, 9, 8},
    {IP_HEADING, "Multicast Group", "Multicast group", "multicast_name",
     [](const Ipv6_Report& r) -> std::string_view { return r.group.name; }, nullptr, Ipv6_Json::STRING,
     ipv6_rows::multicast, true, 10, 9},
    {IP_HEADING, "Embedded IPv4", "Embedded IPv4", "embedded_ipv4",
     [](const Ipv6_Report& r) -> std::string_view { return r.embedded_ipv4; }, nullptr, Ipv6_Json::STRING, nullptr,
     false, 13, 10},
    {IP_HEADING, "Teredo Server", "Teredo server", "teredo_server",
     [](const Ipv6_Report& r) -> std::string_view { return r.teredo_server; }, nullptr, Ipv6_Json::STRING,
     ipv6_rows::teredo, false, 14, 11},
    {IP_HEADING, "Teredo Port", nullptr, "teredo_port",
     [](const Ipv6_Report& r) -> std::string_view { return r.teredo_port; }, nullptr, Ipv6_Json::NUMBER,
     ipv6_rows::teredo, false, 15, -1},
    {IP_HEADING, "Interface ID", "Interface ID", "interface_id",  // "0211:22ff:fe33:4455"
     [](const Ipv6_Report& r) -> std::string_view { return r.interface_id; }, nullptr, Ipv6_Json::STRING, nullptr,
     false, 16, 12},
    {IP_HEADING, "MAC Address", "MAC address", "mac",  // "00:11:22:33:44:55"
     [](const Ipv6_Report& r) -> std::string_view { return r.mac; }, nullptr, Ipv6_Json::STRING, nullptr, false, 17,
     13},
    {NETWORK_HEADING, NETWORK_ADDRESS_LABEL, "Network", "network",  // "fe80::   /64"; "fe80::/64"
     [](const Ipv6_Report& r) -> std::string_view { return r.network_address; },
     [](const Ipv6_Report& r) -> std::string_view { return r.network_prefix; }, Ipv6_Json::STRING, nullptr, false,
     2, 2},
    {NETWORK_HEADING, NETWORK_START_LABEL, "First address", "network_start",
     [](const Ipv6_Report& r) -> std::string_view { return r.network; }, nullptr, Ipv6_Json::STRING, nullptr,
     false, 3, 3},
    {NETWORK_HEADING, NETWORK_END_LABEL, "Last address", "network_end",
     [](const Ipv6_Report& r) -> std::string_view { return r.network_end; }, nullptr, Ipv6_Json::STRING, nullptr,
     false, 4, 4},
    {NETWORK_HEADING, ADDRESS_COUNT_LABEL, "Addresses", "address_count",
     [](const Ipv6_Report& r) -> std::string_view { return r.address_count; }, nullptr, Ipv6_Json::COUNT, nullptr,
     false, 5, 5},
    {NETWORK_HEADING, "Reverse DNS Zone", "Reverse zone", "reverse_zone",
     [](const Ipv6_Report& r) -> std::string_view { return r.reverse_zones[0]; }, nullptr, Ipv6_Json::ZONES,
     nullptr, false, 11, 14},
    {NOTATIONS_HEADING, PREFIX_LENGTH_LABEL, nullptr, "prefix_length",
     [](const Ipv6_Report& r) -> std::string_view { return r.prefix_text; }, nullptr, Ipv6_Json::NUMBER, nullptr,
     false, 6, -1},
    {NOTATIONS_HEADING, "Network Mask", nullptr, nullptr,
     [](const Ipv6_Report& r) -> std::string_view { return r.mask; }, nullptr, Ipv6_Json::STRING, nullptr, false,
     -1, -1},
    {nullptr, nullptr, nullptr, "zone",  // "eth0"
     [](const Ipv6_Report& r) -> std::string_view { return r.zone; }, nullptr, Ipv6_Json::STRING, nullptr, false,
     12, -1},
};
constexpr std::size_t IPV6_REPORT_ROW_COUNT = sizeof IPV6_REPORT_ROWS / sizeof IPV6_REPORT_ROWS[0];

// Ipv6_Rows_In_Order gives the indexes into IPV6_REPORT_ROWS of the rows
// with an order (json_order or window_order), in that order.
std::vector<std::size_t> Ipv6_Rows_In_Order(int Ipv6_Report_Row::*order);

// Ipv6_Row_Shown tells whether row has a value in report r: the text form
// and the window show it when so; JSON writes it then, and also with an
// empty value where json_when_empty.
inline bool Ipv6_Row_Shown(const Ipv6_Report_Row& row, const Ipv6_Report& r)
{
    return (row.applies == nullptr || row.applies(r)) && !row.value(r).empty();
}

// Write_Ipv6_Text_Report appends the report laid out as the IPv4 text report
// is: a title line ("IPv6 Network"), section headings, rows of a label and a
// value in two columns (values in the IPv4 report's column), rows without a
// value left out, a second reverse zone and after on lines of their own in
// the value column. Every line ends with a newline. A provider's kept
// addresses follow the address count (Append_Reserved_Rows).
void Write_Ipv6_Text_Report(const Ipv6_Report& report, std::string* out);

// Write_Ipv6_Json_Report appends the report as one JSON object on one line,
// without a newline: the json_key and value of each row of IPV6_REPORT_ROWS
// that JSON writes, in json_order ("address" first, "mac" last), the network
// as "2001:db8::/64", the multicast rows only for multicast (the name "" for
// a group without one), reverse_zone (a string) on a nibble boundary, else
// reverse_zones (an array of 2, 4 or 8 strings); then, with a provider,
// "reserve" and "reserved" (an array, empty when it keeps none).
void Write_Ipv6_Json_Report(const Ipv6_Report& report, std::string* out);

// Is_Ipv6_Text tells whether a line is for the IPv6 reader: it holds a ':',
// which no IPv4 text does.
bool Is_Ipv6_Text(std::string_view text);

// Write_Ipv6_Report reads text with Parse_Ipv6 and appends its report, as
// JSON (json) or as text, using *scratch for the texts. On a bad text it
// appends nothing, sets *error and returns false. reserve is
// Compute_Ipv6_Report's; a network of a size it does not allow is refused,
// *error naming the sizes allowed.
bool Write_Ipv6_Report(std::string_view text, bool json, Ipv6_Report* scratch, std::string* out, std::string* error,
                       Reserve reserve = Reserve::STANDARD);

#endif
