// IPv6 addresses: reading, writing and the report, on 128-bit values.
#include "netquill_ipv6.h"

#include <cstddef>

#include "lumolib_ip.h"
#include "netquill_text.h"

namespace {

constexpr std::string_view BLANKS = " \t\r\n\v\f";
constexpr char HEX_DIGITS[] = "0123456789abcdef";

constexpr uint128 ONE = 1;

// V6 builds an address from its eight groups.
constexpr uint128 V6(unsigned g0, unsigned g1, unsigned g2, unsigned g3, unsigned g4, unsigned g5, unsigned g6,
                     unsigned g7)
{
    const unsigned groups[8] = {g0, g1, g2, g3, g4, g5, g6, g7};
    uint128 value = 0;
    // Each argument must fit in 16 bits: it is or-ed in unmasked, so a larger one would spill into
    // the group before it. The first group is shifted furthest and ends in the top 16 bits, where
    // group_of finds index 0.
    for (unsigned g : groups)
        value = value << 16 | g;
    return value;
}

constexpr unsigned group_of(uint128 address, int index)
{
    return static_cast<unsigned>(address >> (16 * (7 - index))) & 0xFFFFu;
}

constexpr uint128 network_mask(int prefix)
{
    return ~Host_Mask<Ipv6>(prefix);
}

// ---- Reading ----

// Messages quote at most 60 characters of a text: a full address with a zone
// and prefix fits.
constexpr std::size_t SHOWN = 60;

int hex_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Groups is the run of 16-bit groups on one side of "::". A dotted IPv4 tail
// counts as two. count goes on past 8 for the message, values stop there.
struct Groups {
    // Writes stop at index 8, so a text with too many groups can't run past the array.
    // read_address refuses a total above 8 before it reads the values, so a group that was counted
    // but not stored is not used.
    unsigned values[10];
    int count = 0;
};

// read_groups reads the groups of part, joined by single colons; is_last
// tells whether part ends the address (only then may a dotted tail end it),
// at_start whether it begins the address.
bool read_groups(std::string_view part, bool at_start, bool is_last, Groups* groups, std::string* problem)
{
    // An empty part is the side of a "::" with nothing on it, such as the head of "::1". It adds
    // no groups and is no error; read_address has already refused an entirely empty text.
    if (part.empty())
        return true;
    std::size_t start = 0;
    for (;;) {
        const std::size_t colon = part.find(':', start);
        const std::string_view field = part.substr(start, colon == std::string_view::npos ? colon : colon - start);
        const bool last_field = colon == std::string_view::npos;
        if (field.empty()) {
            if (start == 0 && at_start)
                *problem = "a single \":\" at the start (\"::\" or a group must begin the address)";
            else if (last_field && is_last)
                *problem = "a single \":\" at the end (\"::\" or a group must end the address)";
            else
                *problem = "an empty group between two \":\"";
            return false;
        }
        if (field.find('.') != std::string_view::npos) {
            if (!(last_field && is_last)) {
                *problem = "the dotted IPv4 part " + Quoted(field, SHOWN) + " is not last";
                return false;
            }
            std::uint32_t ipv4 = 0;
            if (!Read_Dotted(field, "IPv4 part", "octet", &ipv4, problem, SHOWN))
                return false;
            for (unsigned half : {ipv4 >> 16, ipv4 & 0xFFFFu}) {
                if (groups->count < 9)
                    groups->values[groups->count] = half;
                ++groups->count;
            }
        } else {
            unsigned value = 0;
            for (char c : field) {
                const int digit = hex_value(c);
                if (digit < 0) {
                    *problem = "group " + Quoted(field, SHOWN) + " is not hexadecimal (" + Quoted(std::string_view(&c, 1)) +
                               " is not a digit 0-9, a-f)";
                    return false;
                }
                value = value << 4 | static_cast<unsigned>(digit);
            }
            // The length is checked after the digits, so a field that is both too long and not
            // hexadecimal is reported as not hexadecimal. The value of a long field may have lost
            // its top bits by now, which is harmless for an unsigned type because the field is
            // refused before the value is stored.
            if (field.size() > 4) {
                *problem = "group " + Quoted(field, SHOWN) + " has more than 4 hexadecimal digits";
                return false;
            }
            if (groups->count < 9)
                groups->values[groups->count] = value;
            ++groups->count;
        }
        if (last_field)
            return true;
        // After a trailing colon start equals the length of part. substr accepts that and gives an
        // empty field, so "1:" reaches the empty-group branch on the next round.
        start = colon + 1;
    }
}

// read_address reads the address alone, without zone or prefix.
bool read_address(std::string_view text, uint128* value, std::string* problem)
{
    if (text.empty()) {
        *problem = "empty address";
        return false;
    }
    // This has to come before the search for a second "::", which starts two characters after the
    // first and so doesn't see an overlapping one. In "1:::2" the gap is at index 1 and the search
    // from index 3 finds nothing.
    if (text.find(":::") != std::string_view::npos) {
        *problem = "three \":\" in a row";
        return false;
    }
    const std::size_t gap = text.find("::");
    if (gap != std::string_view::npos && text.find("::", gap + 2) != std::string_view::npos) {
        *problem = "more than one \"::\"";
        return false;
    }
    // head takes the groups before the "::" and tail those after it. Without a "::" the whole text
    // goes into head, which then must hold all 8 groups, and tail stays empty.
    Groups head, tail;
    if (gap == std::string_view::npos) {
        if (!read_groups(text, true, true, &head, problem))
            return false;
    } else if (!read_groups(text.substr(0, gap), true, false, &head, problem) ||
               !read_groups(text.substr(gap + 2), false, true, &tail, problem)) {
        return false;
    }
    const int total = head.count + tail.count;
    if (total > 8) {
        *problem = std::to_string(total) + " groups, more than 8";
        return false;
    }
    if (gap == std::string_view::npos && total < 8) {
        *problem = std::to_string(total) + " groups and no \"::\" (8 are needed)";
        return false;
    }
    // Seven groups and a "::" pass, the gap standing for one zero group, as in "1:2:3:4:5:6:7::".
    // With eight groups nothing is left for it to stand for.
    if (gap != std::string_view::npos && total == 8) {
        *problem = "\"::\" stands for no group: 8 groups are given already";
        return false;
    }
    // The head is shifted left past the gap, and each tail group then shifts it 16 bits further.
    // For "2001:db8::1" the head gives 0x20010db8 and total is 3, so it moves 16 * 5 = 80 bits;
    // the one tail group moves it 16 more, which leaves 2001 in the top group and 1 in the lowest.
    uint128 result = 0;
    for (int i = 0; i < head.count; ++i)
        result = result << 16 | head.values[i];
    // "::" alone leaves result 0, which a shift by 128 would make undefined.
    if (head.count != 0)
        result <<= 16 * (8 - total);
    for (int i = 0; i < tail.count; ++i)
        result = result << 16 | tail.values[i];
    *value = result;
    return true;
}

bool zone_character(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

// link_local: unicast fe80::/10, or multicast of interface-local (1) or
// link-local (2) scope, where a zone tells which link.
bool link_local(uint128 address)
{
    const unsigned top = group_of(address, 0);
    // The mask 0xFFC0 keeps the first ten bits, so fe80 to febf match. For multicast the flag bits
    // are ignored and just the scope nibble counts: ff12::1, a transient group of link-local
    // scope, may carry a zone as ff02::1 may.
    return (top & 0xFFC0u) == 0xFE80u || ((top & 0xFF00u) == 0xFF00u && ((top & 0xFu) == 1 || (top & 0xFu) == 2));
}

}  // namespace

bool Parse_Ipv6(std::string_view text, Ipv6_Input* input, std::string* error)
{
    const std::size_t first = text.find_first_not_of(BLANKS);
    if (first == std::string_view::npos) {
        *error = "empty text where an address was expected";
        return false;
    }
    // find_last_not_of can't fail here, since first has already found a character that is no
    // blank.
    const std::string_view whole = text.substr(first, text.find_last_not_of(BLANKS) - first + 1);

    // The text is cut at the first "/" and the part before it at the first "%". When either is
    // absent, find gives npos and substr takes the rest. The address is read first, then the zone,
    // then the prefix, each step running only while good holds, so the error names the first
    // problem in that order.
    const std::size_t slash = whole.find('/');
    const std::string_view with_zone = whole.substr(0, slash);
    const std::size_t percent = with_zone.find('%');
    std::string problem;
    uint128 address = 0;
    int prefix = IPV6_DEFAULT_PREFIX;
    std::string_view zone;
    bool good = read_address(with_zone.substr(0, percent), &address, &problem);
    if (good && percent != std::string_view::npos) {
        zone = with_zone.substr(percent + 1);
        if (zone.empty()) {
            problem = "empty zone index after \"%\"";
            good = false;
        } else if (zone.size() > IPV6_ZONE_MAX) {
            problem = "zone index " + Quoted(zone, SHOWN) + " is longer than " + std::to_string(IPV6_ZONE_MAX) +
                      " characters";
            good = false;
        } else {
            for (char c : zone)
                if (!zone_character(c)) {
                    problem = "zone index " + Quoted(zone, SHOWN) + " holds " + Quoted(std::string_view(&c, 1)) +
                              " (letters, digits, '.', '_' and '-' only)";
                    good = false;
                    break;
                }
            // The address must have been read by now, as it decides whether a zone may stand here.
            // The zone has also passed the length and character checks, so the message can copy it
            // as it is, without Quoted.
            if (good && !link_local(address)) {
                problem = "a zone index (\"%" + std::string(zone) +
                          "\") belongs only on a link-local address (fe80::/10, or multicast of "
                          "interface- or link-local scope: ffx1::/16, ffx2::/16)";
                good = false;
            }
        }
    }
    if (good && slash != std::string_view::npos) {
        const std::string_view prefix_text = whole.substr(slash + 1);
        unsigned value = 0;
        if (prefix_text.empty()) {
            problem = "no prefix length after \"/\"";
            good = false;
        } else if (prefix_text.find('%') != std::string_view::npos) {
            // The slash was found first, so in "fe80::1/64%eth0" the zone ends up in the prefix
            // text. This test comes before the one for digits so that the message can show the
            // right order.
            problem = "the zone index goes before the \"/\" (fe80::1%eth0/64)";
            good = false;
        } else if (!All_Digits(prefix_text)) {
            problem = Quoted(prefix_text, SHOWN) + " is not a prefix length (0 to 128)";
            good = false;
        } else {
            // prefix is assigned even if the number was refused; that value goes no further,
            // because the test of good below returns before *input is written.
            good = Read_Decimal(prefix_text, 128, "prefix length", &value, &problem, SHOWN);
            prefix = static_cast<int>(value);
        }
    }
    if (!good) {
        *error = Quoted(whole, SHOWN) + ": " + problem;
        return false;
    }
    // *input is written here alone, after every check has passed, so a caller keeps its old values
    // on a failure. The zone is copied because the view points into the caller's text.
    input->address = address;
    input->prefix = prefix;
    input->zone.assign(zone.data(), zone.size());
    return true;
}

// ---- Writing ----

namespace {

constexpr uint128 MAPPED_PREFIX = V6(0, 0, 0, 0, 0, 0xFFFF, 0, 0);
constexpr uint128 TEREDO_PREFIX = V6(0x2001, 0, 0, 0, 0, 0, 0, 0);

}  // namespace

char* Put_Ipv6_Canonical(char* out, uint128 address)
{
    // Comparing the upper 96 bits recognizes ::ffff:0:0/96. For such an address just the first six
    // groups go through the hexadecimal loops, and the low 32 bits are written in dotted form at
    // the end.
    const bool mapped = (address >> 32) == (MAPPED_PREFIX >> 32);
    const int groups = mapped ? 6 : 8;
    unsigned group[8];
    // Each 64-bit half yields four groups by shifts of 48, 32, 16 and 0, the most significant
    // first.
    const auto high = static_cast<std::uint64_t>(address >> 64);
    const auto low = static_cast<std::uint64_t>(address);
    for (int i = 0; i < 4; ++i) {
        group[i] = static_cast<unsigned>(high >> (48 - 16 * i)) & 0xFFFFu;
        group[4 + i] = static_cast<unsigned>(low >> (48 - 16 * i)) & 0xFFFFu;
    }
    // The longest run of zero groups, two at least; the first of equal runs.
    int best_start = -1, best_length = 1;
    for (int i = 0; i < groups;) {
        if (group[i] != 0) {
            ++i;
            continue;
        }
        int j = i;
        while (j < groups && group[j] == 0)
            ++j;
        // best_length starts at 1 and the comparison is strict, so a lone zero group stays "0" and
        // a later run of equal length doesn't replace an earlier one. In 2001:0:0:1:0:0:0:1 the
        // run of two at index 1 gives way to the run of three at index 4, and the text is
        // "2001:0:0:1::1".
        if (j - i > best_length) {
            best_start = i;
            best_length = j - i;
        }
        i = j;
    }
    for (int i = 0; i < groups; ++i) {
        if (i == best_start) {
            *out++ = ':';
            *out++ = ':';
            // The loop's own ++i makes the last step, so i lands on the first group after the run.
            i += best_length - 1;
            continue;
        }
        // The group after the run needs no colon, as the "::" already ends in one. When there is
        // no run, best_start + best_length is -1 + 1 = 0, the index the first test excludes
        // anyway, so every later group gets its colon.
        if (i != 0 && i != best_start + best_length)
            *out++ = ':';
        // No leading zeros: 1 to 4 digits.
        const unsigned g = group[i];
        const int digits = g >= 0x1000u ? 4 : g >= 0x100u ? 3 : g >= 0x10u ? 2 : 1;
        for (int d = digits - 1; d >= 0; --d)
            *out++ = HEX_DIGITS[(g >> (4 * d)) & 0xFu];
    }
    if (mapped) {
        // In a mapped address the run covers groups 0 to 4 and ffff follows it, so 0 + 5 differs
        // from 6 and the colon before the dotted part is written.
        if (best_start + best_length != groups)
            *out++ = ':';
        // "::ffff:" and at most Put_Dotted's 16 bytes stay within the 39.
        out = Put_Dotted(out, static_cast<std::uint32_t>(address));
    }
    return out;
}

void Write_Ipv6_Canonical(uint128 address, std::string* out)
{
    char text[IPV6_TEXT_MAX];
    // Put_Ipv6_Canonical writes no '\0', so the length comes from the end pointer it returns.
    out->append(text, static_cast<std::size_t>(Put_Ipv6_Canonical(text, address) - text));
}

void Write_Ipv6_Full(uint128 address, std::string* out)
{
    // Eight groups of four digits and seven colons make 39 characters. Group i starts at i * 5,
    // and its colon, for all but the last group, is at i * 5 + 4.
    char text[39];
    for (int i = 0; i < 8; ++i) {
        const unsigned group = group_of(address, i);
        for (int d = 0; d < 4; ++d)
            text[i * 5 + d] = HEX_DIGITS[(group >> (12 - 4 * d)) & 0xFu];
        if (i < 7)
            text[i * 5 + 4] = ':';
    }
    out->append(text, sizeof text);
}

std::string Ipv6_Canonical(uint128 address)
{
    std::string text;
    Write_Ipv6_Canonical(address, &text);
    return text;
}

std::string Ipv6_Full(uint128 address)
{
    std::string text;
    Write_Ipv6_Full(address, &text);
    return text;
}

std::string Ipv6_Count_Text(int prefix)
{
    // 2 to the power 128 is one more than a uint128 can hold, and a shift by 128 is undefined, so
    // the count for /0 is written out as text.
    if (prefix <= 0)
        return "340282366920938463463374607431768211456";
    uint128 count = ONE << (128 - prefix);
    // The digits come out lowest first and are filled in from the end of the buffer. The largest
    // count computed here, 2 to the power 127 for /1, has 39 digits and fits. The do loop writes
    // the digit before it tests, and a /128 gives "1".
    char text[40];
    int n = sizeof text;
    do {
        text[--n] = static_cast<char>('0' + static_cast<int>(count % 10));
        count /= 10;
    } while (count != 0);
    return std::string(text + n, sizeof text - static_cast<std::size_t>(n));
}

// ---- Types ----

namespace {

// One block of IANA's IPv6 Special-Purpose Address Registry or of the IPv6
// address space; the most specific block holding an address names it.
struct Special_Block {
    // The bits of base past prefix must be zero: holds clears them in the address but compares
    // with base unchanged, so a base with host bits set would match nothing.
    uint128 base;
    int prefix;
    const char* type;
};

// The order of the rows doesn't matter, since Ipv6_Address_Type keeps the longest prefix that
// matches. 2001::1 lies in 2000::/3, 2001::/23 and 2001::/32, and gets the type of the /32,
// "Teredo".
const Special_Block SPECIAL_BLOCKS[] = {
    {V6(0, 0, 0, 0, 0, 0, 0, 0), 128, "Unspecified Address"},
    {V6(0, 0, 0, 0, 0, 0, 0, 1), 128, "Loopback Address"},
    {V6(0, 0, 0, 0, 0, 0, 0, 0), 96, "IPv4-Compatible (deprecated)"},
    {V6(0, 0, 0, 0, 0, 0xffff, 0, 0), 96, "IPv4-Mapped Address"},
    {V6(0, 0, 0, 0, 0, 0, 0, 0), 8, "Reserved by IETF"},
    {V6(0x64, 0xff9b, 0, 0, 0, 0, 0, 0), 96, "IPv4-IPv6 Translation (NAT64)"},
    {V6(0x64, 0xff9b, 1, 0, 0, 0, 0, 0), 48, "IPv4-IPv6 Translation, Local Use"},
    {V6(0x100, 0, 0, 0, 0, 0, 0, 0), 64, "Discard-Only Address Block"},
    {V6(0x100, 0, 0, 1, 0, 0, 0, 0), 64, "Dummy IPv6 Prefix"},
    {V6(0x2001, 0, 0, 0, 0, 0, 0, 0), 23, "IETF Protocol Assignments"},
    {V6(0x2001, 0, 0, 0, 0, 0, 0, 0), 32, "Teredo"},
    {V6(0x2001, 1, 0, 0, 0, 0, 0, 1), 128, "Port Control Protocol Anycast"},
    {V6(0x2001, 1, 0, 0, 0, 0, 0, 2), 128, "TURN Anycast"},
    {V6(0x2001, 1, 0, 0, 0, 0, 0, 3), 128, "DNS-SD Service Registration Anycast"},
    {V6(0x2001, 2, 0, 0, 0, 0, 0, 0), 48, "Benchmarking"},
    {V6(0x2001, 3, 0, 0, 0, 0, 0, 0), 32, "AMT"},
    {V6(0x2001, 4, 0x112, 0, 0, 0, 0, 0), 48, "AS112-v6"},
    {V6(0x2001, 0x10, 0, 0, 0, 0, 0, 0), 28, "ORCHID (deprecated)"},
    {V6(0x2001, 0x20, 0, 0, 0, 0, 0, 0), 28, "ORCHIDv2"},
    {V6(0x2001, 0x30, 0, 0, 0, 0, 0, 0), 28, "Drone Remote ID Entity Tags"},
    {V6(0x2001, 0xdb8, 0, 0, 0, 0, 0, 0), 32, "Documentation"},
    {V6(0x2002, 0, 0, 0, 0, 0, 0, 0), 16, "6to4"},
    {V6(0x2620, 0x4f, 0x8000, 0, 0, 0, 0, 0), 48, "AS112 Direct Delegation"},
    {V6(0x3fff, 0, 0, 0, 0, 0, 0, 0), 20, "Documentation"},
    {V6(0x5f00, 0, 0, 0, 0, 0, 0, 0), 16, "Segment Routing (SRv6) SIDs"},
    {V6(0x2000, 0, 0, 0, 0, 0, 0, 0), 3, "Global Unicast"},
    {V6(0xfc00, 0, 0, 0, 0, 0, 0, 0), 7, "Unique Local Address"},
    {V6(0xfe80, 0, 0, 0, 0, 0, 0, 0), 10, "Link-Local Unicast"},
    {V6(0xfec0, 0, 0, 0, 0, 0, 0, 0), 10, "Site-Local (deprecated)"},
    {V6(0xff00, 0, 0, 0, 0, 0, 0, 0), 8, "Multicast"},
};

// A well-known multicast group: the address (a block for solicited-node
// addresses), and whether the name holds in every scope (ff0x::101).
struct Group_Name {
    uint128 group;
    int prefix;
    // A row with any_scope set must have scope 0 in its group, because the lookup clears the scope
    // bits of the address before it compares.
    bool any_scope;
    const char* name;
};

const Group_Name GROUP_NAMES[] = {
    {V6(0xff01, 0, 0, 0, 0, 0, 0, 1), 128, false, "All Nodes"},
    {V6(0xff02, 0, 0, 0, 0, 0, 0, 1), 128, false, "All Nodes"},
    {V6(0xff01, 0, 0, 0, 0, 0, 0, 2), 128, false, "All Routers"},
    {V6(0xff02, 0, 0, 0, 0, 0, 0, 2), 128, false, "All Routers"},
    {V6(0xff05, 0, 0, 0, 0, 0, 0, 2), 128, false, "All Routers"},
    {V6(0xff02, 0, 0, 0, 0, 0, 0, 5), 128, false, "OSPF All Routers"},
    {V6(0xff02, 0, 0, 0, 0, 0, 0, 6), 128, false, "OSPF Designated Routers"},
    {V6(0xff02, 0, 0, 0, 0, 0, 0, 9), 128, false, "RIPng Routers"},
    {V6(0xff02, 0, 0, 0, 0, 0, 0, 0xa), 128, false, "EIGRP Routers"},
    {V6(0xff02, 0, 0, 0, 0, 0, 0, 0xd), 128, false, "All PIM Routers"},
    {V6(0xff02, 0, 0, 0, 0, 0, 0, 0x12), 128, false, "VRRP"},
    {V6(0xff02, 0, 0, 0, 0, 0, 0, 0x16), 128, false, "All MLDv2-Capable Routers"},
    {V6(0xff02, 0, 0, 0, 0, 0, 0, 0x1a), 128, false, "All RPL Nodes"},
    {V6(0xff02, 0, 0, 0, 0, 0, 1, 2), 128, false, "All DHCP Relay Agents and Servers"},
    {V6(0xff02, 0, 0, 0, 0, 0, 1, 3), 128, false, "LLMNR"},
    {V6(0xff05, 0, 0, 0, 0, 0, 1, 3), 128, false, "All DHCP Servers"},
    {V6(0xff02, 0, 0, 0, 0, 1, 0xff00, 0), 104, false, "Solicited-Node Address"},
    {V6(0xff02, 0, 0, 0, 0, 2, 0xff00, 0), 104, false, "Node Information Queries"},
    {V6(0xff00, 0, 0, 0, 0, 0, 0, 0xc), 128, true, "SSDP"},
    {V6(0xff00, 0, 0, 0, 0, 0, 0, 0xfb), 128, true, "mDNS"},
    {V6(0xff00, 0, 0, 0, 0, 0, 0, 0x101), 128, true, "NTP"},
    {V6(0xff00, 0, 0, 0, 0, 0, 0, 0x181), 128, true, "PTP Primary"},
};

// The scope is the lowest nibble of the first group, which puts it in bits 112 to 115 of the
// value.
constexpr uint128 SCOPE_BITS = uint128{0xF} << 112;

bool holds(uint128 base, int prefix, uint128 address)
{
    return (address & network_mask(prefix)) == base;
}

}  // namespace

const char* Ipv6_Address_Type(uint128 address)
{
    // This name stays when no row matches, as for 4000::1. best starts below every prefix length,
    // so the first matching block is taken and later ones must be longer to replace it.
    const char* type = "Reserved by IETF";
    int best = -1;
    for (const Special_Block& block : SPECIAL_BLOCKS)
        if (block.prefix > best && holds(block.base, block.prefix, address)) {
            type = block.type;
            best = block.prefix;
        }
    return type;
}

Ipv6_Multicast Ipv6_Multicast_Of(uint128 address)
{
    static const char* const SCOPES[16] = {
        "Reserved",   "Interface-Local", "Link-Local", "Realm-Local", "Admin-Local", "Site-Local",
        "Unassigned", "Unassigned",      "Organization-Local", "Unassigned", "Unassigned", "Unassigned",
        "Unassigned", "Unassigned",      "Global",     "Reserved"};
    // The caller must have found the address to be in ff00::/8; nothing here checks it, and
    // another address would get a scope and flags read from unrelated bits. For ff02::1 the group
    // is 0xff02: flags 0, scope 2.
    const unsigned top = group_of(address, 0);
    const unsigned flags = (top >> 4) & 0xFu;
    Ipv6_Multicast m;
    m.scope = SCOPES[top & 0xFu];
    // Flags 0RPT: T transient, P prefix-based (RFC 3306), R embedded
    // rendezvous point (RFC 3956, which needs P too).
    m.flags = (flags & 1u) != 0 ? "Transient" : "Permanent";
    if ((flags & 2u) != 0)
        m.flags += ", Prefix-Based";
    if ((flags & 4u) != 0)
        m.flags += ", Embedded RP";
    if ((flags & 8u) != 0)
        m.flags += ", Reserved Flag Set";
    m.name = "";
    // Only permanent groups have well-known names.
    if (flags == 0)
        for (const Group_Name& g : GROUP_NAMES)
            if (holds(g.group, g.prefix, g.any_scope ? address & ~SCOPE_BITS : address)) {
                // The first match ends the search, unlike the search for types. For NTP at
                // ff05::101 the scope is cleared and ff00::101 matches; for "All Nodes" the scope
                // is compared too, so ff05::1 gets no name.
                m.name = g.name;
                break;
            }
    return m;
}

Ipv6_Embedded Ipv6_Embedded_Of(uint128 address, int prefix)
{
    Ipv6_Embedded e;
    const auto low32 = static_cast<std::uint32_t>(address);
    // bits moves the field down to bit 0 and masks off what lies above it, so its first argument
    // counts from the low end of the address, not from the front as prefix lengths do.
    const auto bits = [address](int shift, std::uint32_t mask) {
        return static_cast<std::uint32_t>(address >> shift) & mask;
    };
    if (holds(MAPPED_PREFIX, 96, address) || holds(V6(0x64, 0xff9b, 0, 0, 0, 0, 0, 0), 96, address)) {
        e.present = true;
        e.ipv4 = low32;
    } else if (holds(V6(0x64, 0xff9b, 1, 0, 0, 0, 0, 0), 48, address)) {
        // RFC 6052 2.2: the IPv4 address follows the prefix, skipping bits
        // 64 to 71.
        e.present = true;
        switch (prefix) {
        case 48: e.ipv4 = bits(64, 0xFFFF) << 16 | bits(40, 0xFFFF); break;
        case 56: e.ipv4 = bits(64, 0xFF) << 24 | bits(32, 0xFFFFFF); break;
        case 64: e.ipv4 = bits(24, 0xFFFFFFFF); break;
        case 96: e.ipv4 = low32; break;
        // present was set before the switch, so it must be cleared again for a prefix without a
        // layout; ipv4 then keeps its 0.
        default: e.present = false; break;
        }
    } else if (holds(V6(0x2002, 0, 0, 0, 0, 0, 0, 0), 16, address)) {
        e.present = true;
        // The shift brings bits 16 to 47 to the bottom, and the cast drops the 2002 above them:
        // 2002:c000:201::1 gives 192.0.2.1.
        e.ipv4 = static_cast<std::uint32_t>(address >> 80);
    } else if (holds(TEREDO_PREFIX, 32, address)) {
        e.present = true;
        e.teredo = true;
        // The client's address and port are stored inverted, the server's address is not. A port
        // group of 0x63bf becomes 40000; the cast to 16 bits removes the upper bits that the
        // inversion has set.
        e.ipv4 = ~low32;
        e.teredo_server = static_cast<std::uint32_t>(address >> 64);
        e.teredo_port = static_cast<std::uint16_t>(~group_of(address, 5));
    }
    return e;
}

bool Ipv6_Has_Interface_Id(uint128 address)
{
    const unsigned top = group_of(address, 0);
    // The first test asks for a bit set among the top three, so 2001:: passes and 64:ff9b:: does
    // not. The second leaves out multicast, which the first lets through.
    return (top & 0xE000u) != 0 && (top & 0xFF00u) != 0xFF00u;
}

bool Ipv6_Mac_Of(uint128 address, std::string* mac)
{
    const auto id = static_cast<std::uint64_t>(address);
    // In the identifier 0211:22ff:fe33:4455 the fourth and fifth bytes are ff and fe, the mark
    // tested here. Dropping them leaves 02 11 22 33 44 55, and flipping bit 0x02 of the first byte
    // gives 00:11:22:33:44:55. The address type isn't looked at, so a caller has to make sure that
    // the low 64 bits are an interface identifier.
    if (((id >> 24) & 0xFFFFu) != 0xFFFEu)
        return false;
    const unsigned bytes[6] = {static_cast<unsigned>(id >> 56) ^ 0x02u, static_cast<unsigned>(id >> 48) & 0xFFu,
                               static_cast<unsigned>(id >> 40) & 0xFFu, static_cast<unsigned>(id >> 16) & 0xFFu,
                               static_cast<unsigned>(id >> 8) & 0xFFu,  static_cast<unsigned>(id) & 0xFFu};
    mac->clear();
    for (int i = 0; i < 6; ++i) {
        if (i != 0)
            mac->push_back(':');
        mac->push_back(HEX_DIGITS[bytes[i] >> 4]);
        mac->push_back(HEX_DIGITS[bytes[i] & 0xFu]);
    }
    return true;
}

int Ipv6_Reverse_Zones(uint128 base, int prefix, std::string zones[IPV6_MAX_ZONES])
{
    // The prefix is rounded up to a whole nibble, and each bit added doubles the zones. A /45
    // needs 12 nibbles, 48 bits, so there are 1 << 3 = 8 zones; a /48 needs just one. Host bits in
    // base must be clear, or the numbers added below would give zones outside the network.
    const int nibbles = (prefix + 3) / 4;
    const int count = 1 << (nibbles * 4 - prefix);
    for (int z = 0; z < count; ++z) {
        // The nibble at the boundary counts up through the zones; a shift by
        // 128 (a /0) has no zones past the first.
        const uint128 value = nibbles == 0 ? base : base + (static_cast<uint128>(z) << (128 - 4 * nibbles));
        std::string& zone = zones[z];
        zone.clear();
        // Reverse names begin with the least significant nibble, so n counts down from the last
        // nibble of the zone to 0, the top four bits of the address. For /0 the loop adds nothing
        // and the zone is "ip6.arpa." alone.
        for (int n = nibbles - 1; n >= 0; --n) {
            zone.push_back(HEX_DIGITS[static_cast<unsigned>(value >> (124 - 4 * n)) & 0xFu]);
            zone.push_back('.');
        }
        zone.append("ip6.arpa.");
    }
    return count;
}

bool Is_Ipv6_Text(std::string_view text)
{
    return text.find(':') != std::string_view::npos;
}
