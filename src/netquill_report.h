// The report of the details window, computed without any window: the texts
// for one address and mask, the table of reserved multicast names, the text
// form of the report and the strict reader of "a.b.c.d[/n|/m.m.m.m]". Like the
// address library it sees no toolkit header, so the command line can answer
// without a display.
#ifndef NETQUILL_NETQUILL_REPORT_H
#define NETQUILL_NETQUILL_REPORT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "netquill_hosts.h"
#include "netquill_labels.h"
#include "netquill_reserve.h"

// Reserved multicast addresses and their names, two strings a row; the last
// two rows are empty and never searched.
constexpr int MULTICAST_ROWS = 18;
extern const char* multicast_data[20][2];

// The address the windows start on when the command line names none:
// 192.168.10.1.
constexpr std::uint32_t DEFAULT_IP = 0xC0A80A01;

// The mask that an address given alone gets: /24, as at start-up.
constexpr std::uint32_t DEFAULT_MASK = 0xFFFFFF00;

// The three classification texts of the details window; each is "" when its
// code has no text, never null.
struct IP_Type_Texts {
    const char* class_text;    // "Class C Network"
    const char* ip_type_text;  // "Private Address"
    const char* net_type_text; // "Private Network"
};

// Get_IP_Type_Texts gives the class text and the address type text of the
// address code ip_type (get_ip_address_type) and the network type text of the
// network code net_type (get_ip_network_type).
IP_Type_Texts Get_IP_Type_Texts(std::uint32_t ip_type, std::uint32_t net_type);

// The thirteen texts of the details window, in the order of
// MyDialog_Result::Set_Stat_Text, for 192.168.10.1/24 in the comments.
struct Report {
    std::string title;           // "Class C Network"
    std::string ip_type;         // "Private Address"
    std::string multicast_name;  // "(OSPF All Routers)" for 224.0.0.5, else ""
    std::string net_type;        // "Private Network"; "" for a network wider than its kind
    std::string ip;              // "192.168.10.1"
    std::string net_address;     // "192.168.10.0   /24" (three blanks)
    std::string network;         // "192.168.10.0/24", the network in JSON
    std::string net_start;       // "192.168.10.0"
    std::string net_end;         // "192.168.10.255"
    std::string broadcast;       // "192.168.10.255"
    std::string host_start;      // "192.168.10.1", NO_HOST for /31
    std::string host_end;        // "192.168.10.254", NO_HOST for /31
    std::string host_count;      // "254"
    std::string ip_count;        // "256"; "4294967296" for /0

    // The host section (heading, host range, broadcast, host count) is hidden
    // for classes D and E, loopback and link-local addresses, /0 and /32.
    bool hosts_hidden;

    // The classification codes: get_ip_address_type(ip) and
    // get_ip_network_type(ip, mask).
    std::uint32_t ip_type_code;
    std::uint32_t net_type_code;

    // The two counts as numbers. hosts is addresses - 2 in 32-bit arithmetic,
    // as the window shows it; it wraps only where the host section is hidden
    // (/32 gives 4294967295).
    std::uint64_t addresses;
    std::uint32_t hosts;

    // With a provider: its name ("aws") and the addresses it keeps; both
    // empty for standard.
    std::string reserve;
    std::vector<std::string> reserved;
};

// Compute_Report gives what the details window shows for ip and mask; mask
// must be contiguous. With a provider other than STANDARD (for a network of
// a size it allows), the host rows count the provider's usable addresses.
Report Compute_Report(std::uint32_t ip, std::uint32_t mask, Reserve reserve = Reserve::STANDARD);


// Report_Row is one labelled row of the report under its class line, for
// every form that shows it: the details window, the text form and JSON.
struct Report_Row {
    const char* heading;           // its section's heading, "IP Address Information:"
    const char* label;             // "IP Address"; "" for a second line of the row above
    const char* json_key;          // "address"
    std::string Report::*text;     // the value the window and the text form show
    std::string Report::*json_text;  // JSON's string where it differs from text, else null
    std::uint64_t (*json_number)(const Report&);  // JSON's value where it is a number, else null
    bool host;                     // in the host section, which hosts_hidden hides
    bool left_out_when_empty;      // by the text form and JSON (the window shows it empty)
};


// The counts as JSON numbers.
inline std::uint64_t Address_Count(const Report& r) { return r.addresses; }
inline std::uint64_t Host_Count(const Report& r) { return r.hosts; }

// REPORT_ROWS are the report's rows in the details window's order, which is
// also the text form's and the order of the JSON keys. The class line goes
// before them, with no label and JSON key "class".
inline constexpr Report_Row REPORT_ROWS[] = {
    // heading, label, json_key, text, json_text, json_number, host, left_out_when_empty
    {IP_HEADING, IP_ADDRESS_LABEL, "address", &Report::ip, nullptr, nullptr, false, false},
    {IP_HEADING, ADDRESS_TYPE_LABEL, "address_type", &Report::ip_type, nullptr, nullptr, false, false},
    {IP_HEADING, "", "multicast_name", &Report::multicast_name, nullptr, nullptr, false, true},
    {NETWORK_HEADING, NETWORK_ADDRESS_LABEL, "network", &Report::net_address, &Report::network, nullptr, false,
     false},
    {NETWORK_HEADING, "Network Type", "network_type", &Report::net_type, nullptr, nullptr, false, false},
    {NETWORK_HEADING, NETWORK_START_LABEL, "network_start", &Report::net_start, nullptr, nullptr, false,
     false},
    {NETWORK_HEADING, NETWORK_END_LABEL, "network_end", &Report::net_end, nullptr, nullptr, false, false},
    {NETWORK_HEADING, ADDRESS_COUNT_LABEL, "address_count", &Report::ip_count, nullptr, Address_Count, false, false},
    {HOST_HEADING, "Host Start of Range", "host_start", &Report::host_start, nullptr, nullptr, true, false},
    {HOST_HEADING, "Host End of Range", "host_end", &Report::host_end, nullptr, nullptr, true, false},
    {HOST_HEADING, "Broadcast Address", "broadcast", &Report::broadcast, nullptr, nullptr, true, false},
    {HOST_HEADING, "Number of Host", "host_count", &Report::host_count, nullptr, Host_Count, true, false},
};
constexpr std::size_t REPORT_ROW_COUNT = sizeof REPORT_ROWS / sizeof REPORT_ROWS[0];

// Row_Written is true when the text form and JSON write row of report r.
inline bool Row_Written(const Report_Row& row, const Report& r)
{
    return !(row.host && r.hosts_hidden) && !(row.left_out_when_empty && (r.*row.text).empty());
}

// The address and mask in the notations of the main window, for
// 192.168.10.1/24 in the comments.
struct Notations {
    std::string mask;          // "255.255.255.0"
    int prefix;                // 24
    std::string wildcard;      // "0.0.0.255"
    std::string mask_hex;      // "FFFFFF00"
    std::string wildcard_hex;  // "000000FF"
    std::string mask_binary;   // "1111 1111 . 1111 1111 . 1111 1111 . 0000 0000"
    std::string ip_hex;        // "C0A80A01"
    std::string ip_binary;     // "1100 0000 . 1010 1000 . 0000 1010 . 0000 0001"
};

// Compute_Notations writes ip and mask (contiguous) as the main window does.
Notations Compute_Notations(std::uint32_t ip, std::uint32_t mask);

// Notation_Row is one row of the report's "Notations:" section, in the text
// form and JSON.
struct Notation_Row {
    const char* label;             // "Subnet Mask"
    const char* json_key;          // "mask"
    std::string Notations::*text;  // its text; null for the number below
    int Notations::*number;        // a number, written in decimal in the text form
};

inline constexpr Notation_Row NOTATION_ROWS[] = {
    {"Subnet Mask", "mask", &Notations::mask, nullptr},
    {PREFIX_LENGTH_LABEL, "prefix_length", nullptr, &Notations::prefix},
    {"Wildcard Mask", "wildcard", &Notations::wildcard, nullptr},
    {"Hex Subnet Mask", "mask_hex", &Notations::mask_hex, nullptr},
    {"Hex Wildcard Mask", "wildcard_hex", &Notations::wildcard_hex, nullptr},
    {"Binary Subnet Mask", "mask_binary", &Notations::mask_binary, nullptr},
    {"Hex IP Address", "address_hex", &Notations::ip_hex, nullptr},
    {"Binary IP Address", "address_binary", &Notations::ip_binary, nullptr},
};

// Parse_Address_Mask reads text as "a.b.c.d", "a.b.c.d/n" or
// "a.b.c.d/m.m.m.m", blanks around the whole text ignored. Each octet is 1 to
// 3 decimal digits without a leading zero ("010" is refused, as inet_pton
// does) and at most 255; n is 0 to 32, also without a leading zero; the dotted
// mask is contiguous. An address alone gets DEFAULT_MASK. On success it sets
// *ip and *mask and returns true; otherwise it leaves them alone, sets *error
// to one line that names the bad part, such as
// "\"10.1.1.300\": octet \"300\" is above 255", and returns false.
bool Parse_Address_Mask(std::string_view text, std::uint32_t* ip, std::uint32_t* mask, std::string* error);

// Write_Text_Report appends to *out the report for ip and mask as the
// details window lays it out, one row a line: the class line, the section
// headings and the rows in two columns (label, value), rows the window hides
// left out, the multicast name on its own line in the value column. Then,
// under "Notations:", the address and mask as the main window writes them
// (dotted, prefix length, wildcard, hexadecimal, binary). No blank lines; the
// last line ends with a newline. With a provider (Compute_Report's reserve),
// the host section ends with the row "Reserved by aws", one kept address a
// line.
void Write_Text_Report(std::uint32_t ip, std::uint32_t mask, std::string* out, Reserve reserve = Reserve::STANDARD);

// Text_Report is Write_Text_Report into a new string, for the clipboard.
std::string Text_Report(std::uint32_t ip, std::uint32_t mask);

#endif
