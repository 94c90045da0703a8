// The report of the details window, computed without any window: the texts
// for one address and mask, the table of reserved multicast names, the text
// form of the report and the strict reader of "a.b.c.d[/n|/m.m.m.m]". Like the
// address library it sees no toolkit header, so the command line can answer
// without a display.
#ifndef NETQUILL_NETQUILL_REPORT_H
#define NETQUILL_NETQUILL_REPORT_H

#include <cstdint>
#include <string>
#include <string_view>

// Reserved multicast addresses and their names, two strings a row; the last
// two rows are empty and never searched.
constexpr int MULTICAST_ROWS = 18;
extern const char* multicast_data[20][2];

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
    std::string net_start;       // "192.168.10.0"
    std::string net_end;         // "192.168.10.255"
    std::string broadcast;       // "192.168.10.255"
    std::string host_start;      // "192.168.10.1", "----" for /31
    std::string host_end;        // "192.168.10.254", "----" for /31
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
};

// Compute_Report gives what the details window shows for ip and mask; mask
// must be contiguous.
Report Compute_Report(std::uint32_t ip, std::uint32_t mask);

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
// last line ends with a newline.
void Write_Text_Report(std::uint32_t ip, std::uint32_t mask, std::string* out);

// Text_Report is Write_Text_Report into a new string, for the clipboard.
std::string Text_Report(std::uint32_t ip, std::uint32_t mask);

#endif
