// The report of the details window without the window, its text form, and
// the strict reader of an address with its mask.
#include "netquill_report.h"

#include <algorithm>
#include <cstddef>

#include "lumolib.h"
#include "lumolib_ip.h"
#include "netquill_text.h"

const char* multicast_data[20][2] = {
    {"224.0.0.0", "(Resrved Base Address)"},
    {"224.0.0.1", "(All Systems on this Subnet)"},
    {"224.0.0.2", "(All Routers on this Subnet)"},
    {"224.0.0.4", "(DVMRP Routers)"},
    {"224.0.0.5", "(OSPF All Routers)"},
    {"224.0.0.6", "(OSPF Designated Routers)"},
    {"224.0.0.9", "(RIP2 Routers)"},
    {"224.0.0.10", "(IGRP Routers)"},
    {"224.0.0.12", "(DHCP Server / Relay Agent)"},
    {"224.0.0.13", "(All PIM Routers)"},
    {"224.0.0.14", "(RSVP Encapsulation)"},
    {"224.0.0.18", "(VRRP)"},
    {"224.0.0.22", "(IGMP)"},
    {"224.0.0.24", "(OSPF-TE)"},
    {"224.0.0.102", "(HSRP)"},
    {"224.0.1.1", "(NTP)"},
    {"224.0.1.39", "(cisco-rp-announce)"},
    {"224.0.1.40", "(cisco-rp-discovery)"},
    {nullptr, nullptr},
    {nullptr, nullptr},
};

// ---- Report ----

namespace {

std::string dotted(std::uint32_t value)
{
    char text[LUMO_FIELD_SIZE];
    change_ip_hex_to_string(value, text);
    return text;
}

std::string hex8(std::uint32_t value)
{
    char text[HEX_IP_TEXT_LENGTH + 1];
    Change_Hex_IP_Format(text, value);
    return text;
}

std::string binary(std::uint32_t value)
{
    char text[BINARY_IP_TEXT_LENGTH + 1];
    Change_Binary_IP_Format(text, value);
    return text;
}

}  // namespace

namespace {

// One row of the texts of a classification code: the code's class or kind
// part and its text.
struct Code_Text {
    std::uint32_t code;
    const char* text;
};

const Code_Text class_texts[] = {
    {IP_CLASS_A, "Class A Network"},   {IP_CLASS_B, "Class B Network"},  {IP_CLASS_C, "Class C Network"},
    {IP_CLASS_D, "Class D Multicast"}, {IP_CLASS_E, "Class E Reserved"},
};

// The kinds of a multicast address (class D) and of every other address.
const Code_Text multicast_address_texts[] = {
    {IP_KIND_MC_LINK_LOCAL, "Reserved Link Local Multicast"},
    {IP_KIND_MC_GLOBAL, "Global Scoped Address"},
    {IP_KIND_MC_ADMIN, "Administratively Scoped Address"},
    {IP_KIND_MC_SSM, "Source Specific Multicast Address"},
    {IP_KIND_MC_GLOP, "GLOP Address"},
};
const Code_Text address_texts[] = {
    {IP_KIND_GLOBAL, "Global Address"},
    {IP_KIND_PRIVATE, "Private Address"},
    {IP_KIND_DEFAULT_ROUTE, "Default Route address"},
    {IP_KIND_LOCAL_BROADCAST, "Local Broadcast Address"},
    {IP_KIND_CLASS_E_RESERVED, "Class E Reserved Address"},
    {IP_KIND_LOOPBACK, "Local Loopback Address"},
    {IP_KIND_LINK_LOCAL, "Link Local Address for MS DHCP"},
};

// The same for a network; the two tables say different things of the same
// kind ("Global Address", "Global Network").
const Code_Text multicast_network_texts[] = {
    {IP_KIND_MC_LINK_LOCAL, "Reserved Link Local Multicast"},
    {IP_KIND_MC_GLOBAL, "Global Scope"},
    {IP_KIND_MC_ADMIN, "Administratively Scope"},
    {IP_KIND_MC_SSM, "SSM Address Space"},
    {IP_KIND_MC_GLOP, "GLOP Address Space"},
};
const Code_Text network_texts[] = {
    {IP_KIND_GLOBAL, "Global Network"},
    {IP_KIND_PRIVATE, "Private Network"},
    {IP_KIND_GLOBAL_HOST, "Global Host Address"},
    {IP_KIND_PRIVATE_HOST, "Private Host Address"},
    {IP_KIND_DEFAULT_ROUTE, "Default Route"},
    {IP_KIND_LOCAL_BROADCAST, "Local Broadcast Address"},
    {IP_KIND_CLASS_E_RESERVED, "Class E Reserved Address Space"},
    {IP_KIND_LOOPBACK, "Local Loopback Address Space"},
    {IP_KIND_LINK_LOCAL, "Link Local Address Space"},
};

template <std::size_t N>
const char* text_of(const Code_Text (&table)[N], std::uint32_t code)
{
    for (const Code_Text& row : table)
        if (row.code == code)
            return row.text;
    return "";
}

bool is_multicast(std::uint32_t code)
{
    return (code & IP_CLASS_MASK) == IP_CLASS_D;
}

}  // namespace

IP_Type_Texts Get_IP_Type_Texts(std::uint32_t ip_type, std::uint32_t net_type)
{
    const std::uint32_t ip_kind = ip_type & IP_KIND_MASK;
    const std::uint32_t net_kind = net_type & IP_KIND_MASK;
    IP_Type_Texts texts{};
    texts.class_text = text_of(class_texts, ip_type & IP_CLASS_MASK);
    texts.ip_type_text = is_multicast(ip_type) ? text_of(multicast_address_texts, ip_kind)
                                               : text_of(address_texts, ip_kind);
    // A network that does not fit its address's kind gets no text.
    if (net_kind == IP_KIND_INVALID)
        texts.net_type_text = "";
    else
        texts.net_type_text = is_multicast(net_type) ? text_of(multicast_network_texts, net_kind)
                                                     : text_of(network_texts, net_kind);
    return texts;
}

Report Compute_Report(std::uint32_t ip, std::uint32_t mask, Reserve reserve)
{
    Report report;

    char ip_text[LUMO_FIELD_SIZE];
    change_ip_hex_to_string(ip, ip_text);
    report.ip = ip_text;

    report.net_start = dotted(get_ip_address_detail(ip, mask, IP_DETAIL_NETWORK));
    const int prefix_length = change_mask_to_bit_from_hex(mask);
    const std::string prefix = std::to_string(prefix_length);
    report.net_address = report.net_start + "   /" + prefix;
    report.network = report.net_start + "/" + prefix;
    report.net_end = dotted(get_ip_address_detail(ip, mask, IP_DETAIL_BROADCAST));
    report.broadcast = report.net_end;
    // 2^32 addresses for mask 0.0.0.0, which the library's 32-bit count cannot
    // give.
    report.addresses = mask == 0 ? std::uint64_t{1} << 32 : get_ip_address_detail(ip, mask, IP_DETAIL_ADDRESS_COUNT);
    report.ip_count = std::to_string(report.addresses);

    // The hosts are the tables' rule for the network; whether the section is
    // shown at all goes by the address reported, as the window always has.
    const Net_Block<Ipv4> block{ip & mask, prefix_length};
    const Block_Hosts hosts = Hosts_Of(reserve, block);
    report.host_start = hosts.named ? dotted(hosts.first) : NO_HOST;
    report.host_end = hosts.named ? dotted(hosts.last) : NO_HOST;
    // The window's hidden count of a /32 has always been the addresses less
    // two in 32-bit arithmetic (4294967295); wherever the section is shown,
    // that is hosts.count.
    report.hosts = hosts.provider ? static_cast<std::uint32_t>(hosts.count)
                                  : static_cast<std::uint32_t>(report.addresses - 2);
    report.host_count = std::to_string(report.hosts);
    report.hosts_hidden = !Ipv4_Hosts_Shown(ip, prefix_length);

    report.ip_type_code = get_ip_address_type(ip);
    report.net_type_code = get_ip_network_type(ip, mask);

    const IP_Type_Texts texts = Get_IP_Type_Texts(report.ip_type_code, report.net_type_code);
    report.title = texts.class_text;
    report.ip_type = texts.ip_type_text;
    report.net_type = texts.net_type_text;

    if ((report.ip_type_code & IP_CLASS_MASK) == IP_CLASS_D) {
        char name[LUMO_TEXT_SIZE];
        get_literal_array_string_value(&multicast_data[0][0], MULTICAST_ROWS, 2, ip_text, 0, name, 1);
        report.multicast_name = name;
    }

    if (hosts.provider) {
        report.reserve = Rules_Of(reserve).name;
        for (const std::uint32_t kept : Kept_Addresses<Ipv4>(reserve, block))
            report.reserved.push_back(dotted(kept));
    }
    return report;
}

Notations Compute_Notations(std::uint32_t ip, std::uint32_t mask)
{
    const std::uint32_t wildcard = change_wildcard_mask(mask);
    return Notations{dotted(mask),    change_mask_to_bit_from_hex(mask), dotted(wildcard), hex8(mask),
                     hex8(wildcard), binary(mask),                      hex8(ip),         binary(ip)};
}

// ---- Text form ----

namespace {

// The length of the longest label of the report's rows, which
// REPORT_LABEL_WIDTH must hold.
constexpr std::size_t longest_label()
{
    std::size_t longest = 0;
    for (const Report_Row& row : REPORT_ROWS)
        longest = std::max(longest, std::string_view(row.label).size());
    for (const Notation_Row& row : NOTATION_ROWS)
        longest = std::max(longest, std::string_view(row.label).size());
    return longest;
}
static_assert(longest_label() <= REPORT_LABEL_WIDTH, "a label longer than the label column");

}  // namespace

void Write_Text_Report(std::uint32_t ip, std::uint32_t mask, std::string* out, Reserve reserve)
{
    const Report r = Compute_Report(ip, mask, reserve);
    Append_Report_Heading(out, r.title);
    // Headings are compared by their text: the same heading spelled in two
    // places need not be one string in the program.
    std::string_view heading;
    for (const Report_Row& row : REPORT_ROWS) {
        if (!Row_Written(row, r))
            continue;
        if (row.heading != heading)
            Append_Report_Heading(out, heading = row.heading);
        Append_Report_Row(out, row.label, r.*row.text);
    }
    if (!r.reserve.empty()) {
        // Under the host rows, whose count it explains; a network whose
        // hosts the report hides still shows what the provider keeps.
        if (heading != HOST_HEADING)
            Append_Report_Heading(out, HOST_HEADING);
        Append_Reserved_Rows(out, r.reserve, r.reserved);
    }

    const Notations n = Compute_Notations(ip, mask);
    Append_Report_Heading(out, NOTATIONS_HEADING);
    for (const Notation_Row& row : NOTATION_ROWS)
        Append_Report_Row(out, row.label, row.text != nullptr ? n.*row.text : std::to_string(n.*row.number));
}

std::string Text_Report(std::uint32_t ip, std::uint32_t mask)
{
    std::string out;
    Write_Text_Report(ip, mask, &out);
    return out;
}

// ---- Reading an address and mask ----

namespace {

constexpr std::string_view BLANKS = " \t\r\n\v\f";

}  // namespace

bool Parse_Address_Mask(std::string_view text, std::uint32_t* ip, std::uint32_t* mask, std::string* error)
{
    std::string_view whole = text;
    const std::size_t first = whole.find_first_not_of(BLANKS);
    if (first == std::string_view::npos) {
        *error = "empty text where an address was expected";
        return false;
    }
    whole = whole.substr(first, whole.find_last_not_of(BLANKS) - first + 1);

    const std::size_t slash = whole.find('/');
    std::string problem;
    std::uint32_t address = 0;
    std::uint32_t netmask = DEFAULT_MASK;
    bool good = Read_Dotted(whole.substr(0, slash), "address", "octet", &address, &problem);
    if (good && slash != std::string_view::npos) {
        const std::string_view mask_text = whole.substr(slash + 1);
        if (mask_text.empty()) {
            problem = "no prefix length or mask after \"/\"";
            good = false;
        } else if (mask_text.find('.') != std::string_view::npos) {
            good = Read_Dotted(mask_text, "mask", "mask octet", &netmask, &problem);
            if (good && change_mask_to_bit_from_hex(netmask) < 0) {
                problem = "the mask " + Quoted(mask_text) + " is not contiguous (its ones must come first)";
                good = false;
            }
        } else if (!All_Digits(mask_text)) {
            problem = Quoted(mask_text) + " is neither a prefix length (0 to 32) nor a dotted mask";
            good = false;
        } else {
            unsigned prefix = 0;
            good = Read_Decimal(mask_text, 32, "prefix length", &prefix, &problem);
            netmask = change_mask_bit_to_hex(static_cast<int>(prefix));
        }
    }
    if (!good) {
        *error = Quoted(whole) + ": " + problem;
        return false;
    }
    *ip = address;
    *mask = netmask;
    return true;
}
