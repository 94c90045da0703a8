// Slow, readable models of the address rules and text forms, for the library
// and the windows to be checked against: the unit tests, the fuzz targets and
// the window tests all use these. They work on strings of 32 binary digits,
// on the fields of a dotted text and on ordered tables of address blocks, the
// way the rules are written down, and share no code with the program: a fault
// copied into both would hide itself.
#ifndef NETQUILL_TESTS_REFERENCE_IP_H
#define NETQUILL_TESTS_REFERENCE_IP_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace reference {

// ip4 builds an address value from its four dotted-decimal octets.
constexpr std::uint32_t ip4(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
{
    return (a << 24) | (b << 16) | (c << 8) | d;
}

// dotted writes value as a.b.c.d, for failure messages and as the expected text.
inline std::string dotted(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", value >> 24, (value >> 16) & 0xFFu,
                  (value >> 8) & 0xFFu, value & 0xFFu);
    return text;
}

// hex writes value as 0x followed by upper-case digits, for failure messages.
inline std::string hex(std::uint64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

// hex8 writes value as the eight upper-case hexadecimal digits that the
// calculator window shows.
inline std::string hex8(std::uint32_t value)
{
    char text[9];
    std::snprintf(text, sizeof text, "%08X", value);
    return text;
}

// bits_of writes value as 32 binary digits, most significant first.
inline std::string bits_of(std::uint32_t value)
{
    std::string bits;
    for (int position = 31; position >= 0; --position)
        bits += ((value >> position) & 1u) ? '1' : '0';
    return bits;
}

// value_of_bits reads 32 binary digits, most significant first.
inline std::uint32_t value_of_bits(const std::string& bits)
{
    std::uint32_t value = 0;
    for (char digit : bits)
        value = value * 2u + (digit == '1' ? 1u : 0u);
    return value;
}

// mask_of_prefix is n ones followed by zeros; n is held to 0..32.
inline std::uint32_t mask_of_prefix(int n)
{
    if (n < 0)
        n = 0;
    if (n > 32)
        n = 32;
    const std::size_t ones = static_cast<std::size_t>(n);
    return value_of_bits(std::string(ones, '1') + std::string(32 - ones, '0'));
}

// prefix_of_mask is the number of ones of a contiguous mask, or -1 when a one
// follows a zero.
inline int prefix_of_mask(std::uint32_t mask)
{
    const std::string bits = bits_of(mask);
    const std::size_t first_zero = bits.find('0');
    if (first_zero == std::string::npos)
        return 32;
    if (bits.find('1', first_zero) != std::string::npos)
        return -1;
    return static_cast<int>(first_zero);
}

// is_mask_octet is true for an octet that a contiguous subnet mask can hold:
// followed by 24 zeros it is itself a contiguous mask.
inline bool is_mask_octet(long long octet)
{
    return octet >= 0 && octet <= 255 && prefix_of_mask(static_cast<std::uint32_t>(octet) << 24) != -1;
}

// is_wildcard_octet is true for an octet that a wildcard mask, the complement
// of a contiguous mask, can hold.
inline bool is_wildcard_octet(long long octet)
{
    return octet >= 0 && octet <= 255 && is_mask_octet(255 - octet);
}

// binary_text is the grouped binary form: four groups of eight digits, each
// split in two halves by a space, the groups joined by " . ".
inline std::string binary_text(std::uint32_t value)
{
    const std::string bits = bits_of(value);
    std::string text;
    for (std::size_t group = 0; group < 4; ++group) {
        if (group > 0)
            text += " . ";
        text += bits.substr(group * 8, 4) + " " + bits.substr(group * 8 + 4, 4);
    }
    return text;
}

// trim_mask repairs a typed mask against the previous one, digit by digit:
// a grown mask keeps its digits from the bottom up to its lowest one and
// gets ones above; a shrunk mask keeps its digits from the top down to its
// first zero and gets zeros below.
inline std::uint32_t trim_mask(std::uint32_t previous, std::uint32_t typed)
{
    if (typed == previous)
        return typed;
    std::string bits = bits_of(typed);
    if (typed > previous) {
        bool seen_one = false;
        for (std::size_t i = bits.size(); i-- > 0;) {
            if (seen_one)
                bits[i] = '1';
            else if (bits[i] == '1')
                seen_one = true;
        }
    } else {
        bool seen_zero = false;
        for (char& digit : bits) {
            if (seen_zero)
                digit = '0';
            else if (digit == '0')
                seen_zero = true;
        }
    }
    return value_of_bits(bits);
}

// DottedFields are the fields of a dotted text as the library's contract
// defines them: the text ends at its first newline; every dot separates two
// fields; fields 1 to 4 are kept (missing ones are empty), each cut to 15
// characters as a 16-byte field area holds, then stripped of spaces.
struct DottedFields {
    std::string field[4];

    explicit DottedFields(const char* text)
    {
        std::string line(text);
        line = line.substr(0, line.find('\n'));
        std::size_t start = 0;
        for (std::string& f : field) {
            if (start > line.size())
                break;
            std::size_t dot = line.find('.', start);
            if (dot == std::string::npos)
                dot = line.size();
            std::string raw = line.substr(start, dot - start).substr(0, 15);
            for (char c : raw)
                if (c != ' ')
                    f += c;
            start = dot + 1;
        }
    }
};

// all_digits is true for a text of decimal digits only (the empty one too).
inline bool all_digits(const std::string& text)
{
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// decimal is the decimal reading of a field: white space skipped, an optional
// sign, then the digits; no digits give 0. Magnitudes are held at 100000,
// which is all a comparison with octets needs.
inline long decimal(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > 100000)
            value = 100000;
    }
    return negative ? -value : value;
}

// Range is an inclusive range of addresses.
struct Range {
    std::uint32_t first;
    std::uint32_t last;
    bool holds(std::uint32_t value) const { return first <= value && value <= last; }
};

// block is a/n: the addresses whose first n bits equal those of a.
inline Range block(std::uint32_t a, int n)
{
    const std::uint32_t mask = mask_of_prefix(n);
    return {a & mask, a | ~mask};
}

inline Range single(std::uint32_t a) { return {a, a}; }

// AddressTypeRow is one row of the address classification table.
struct AddressTypeRow {
    const char* name;
    Range range;
    std::uint32_t code;
};

// address_type_rows is the address table with its "outside ..." clauses
// turned into order: each special block stands before the broad range that
// encloses it, and the first row that holds an address gives its code.
inline const std::vector<AddressTypeRow>& address_type_rows()
{
    static const std::vector<AddressTypeRow> rows = {
        {"0.0.0.0", single(0), 0x002},
        {"10.0.0.0/8", block(ip4(10, 0, 0, 0), 8), 0x001},
        {"127.0.0.0/8", block(ip4(127, 0, 0, 0), 8), 0x006},
        {"0.0.0.1 - 126.255.255.255", {ip4(0, 0, 0, 1), ip4(126, 255, 255, 255)}, 0x000},
        {"169.254.0.0/16", block(ip4(169, 254, 0, 0), 16), 0x108},
        {"172.16.0.0/12", block(ip4(172, 16, 0, 0), 12), 0x101},
        {"128.0.0.0 - 191.255.255.255", {ip4(128, 0, 0, 0), ip4(191, 255, 255, 255)}, 0x100},
        {"192.168.0.0/16", block(ip4(192, 168, 0, 0), 16), 0x201},
        {"192.0.0.0 - 223.255.255.255", {ip4(192, 0, 0, 0), ip4(223, 255, 255, 255)}, 0x200},
        {"224.0.0.0/24", block(ip4(224, 0, 0, 0), 24), 0x410},
        {"232.0.0.0/8", block(ip4(232, 0, 0, 0), 8), 0x440},
        {"233.0.0.0/8", block(ip4(233, 0, 0, 0), 8), 0x450},
        {"224.0.1.0 - 238.255.255.255", {ip4(224, 0, 1, 0), ip4(238, 255, 255, 255)}, 0x420},
        {"239.0.0.0/8", block(ip4(239, 0, 0, 0), 8), 0x430},
        {"255.255.255.255", single(0xFFFFFFFFu), 0x304},
        {"240.0.0.0 - 255.255.255.254", {ip4(240, 0, 0, 0), ip4(255, 255, 255, 254)}, 0x320},
    };
    return rows;
}

// address_type is the code of the first address row that holds ip.
inline std::uint32_t address_type(std::uint32_t ip)
{
    for (const AddressTypeRow& row : address_type_rows())
        if (row.range.holds(ip))
            return row.code;
    return 0xDEAD;  // the rows cover every address; this marks a hole in them
}

// NetworkTypeRow is one row of the network classification table for
// contiguous masks: the code at /0, at the shorter prefixes 1..last_shorter,
// at the longer prefixes last_shorter+1..31 and at /32.
struct NetworkTypeRow {
    const char* name;
    Range range;
    std::uint32_t at_0;
    int last_shorter;  // 31 for a row whose prefixes 1 to 31 share one code
    std::uint32_t shorter;
    std::uint32_t longer;
    std::uint32_t at_32;
    // Multicast of global scope: the longer prefixes give `longer` only when
    // the network address ip AND mask is 224.0.1.0 or above, else 0x4FF.
    bool longer_needs_global_network;
};

// network_type_rows is the network table, ordered like address_type_rows.
inline const std::vector<NetworkTypeRow>& network_type_rows()
{
    static const std::vector<NetworkTypeRow> rows = {
        {"0.0.0.0", single(0), 0x002, 31, 0x000, 0, 0x0FF, false},
        {"10.0.0.0/8", block(ip4(10, 0, 0, 0), 8), 0x0FF, 7, 0x0FF, 0x001, 0x041, false},
        {"172.16.0.0/12", block(ip4(172, 16, 0, 0), 12), 0x1FF, 11, 0x1FF, 0x101, 0x141, false},
        {"192.168.0.0/16", block(ip4(192, 168, 0, 0), 16), 0x2FF, 15, 0x2FF, 0x201, 0x241, false},
        {"127.0.0.0/8", block(ip4(127, 0, 0, 0), 8), 0x0FF, 7, 0x000, 0x006, 0x006, false},
        {"169.254.0.0/16", block(ip4(169, 254, 0, 0), 16), 0x1FF, 15, 0x100, 0x108, 0x108, false},
        {"other class A", block(0, 1), 0x0FF, 31, 0x000, 0, 0x040, false},
        {"other class B", block(ip4(128, 0, 0, 0), 2), 0x1FF, 31, 0x100, 0, 0x140, false},
        {"other class C", block(ip4(192, 0, 0, 0), 3), 0x2FF, 31, 0x200, 0, 0x240, false},
        {"255.255.255.255", single(0xFFFFFFFFu), 0x3FF, 31, 0x320, 0, 0x304, false},
        {"240.0.0.0 - 255.255.255.254", {ip4(240, 0, 0, 0), ip4(255, 255, 255, 254)}, 0x3FF, 31, 0x320, 0,
         0x320, false},
        {"224.0.0.0/24", block(ip4(224, 0, 0, 0), 24), 0x4FF, 23, 0x4FF, 0x410, 0x410, false},
        {"232.0.0.0/8", block(ip4(232, 0, 0, 0), 8), 0x4FF, 7, 0x4FF, 0x440, 0x440, false},
        {"233.0.0.0/8", block(ip4(233, 0, 0, 0), 8), 0x4FF, 7, 0x4FF, 0x450, 0x450, false},
        {"239.0.0.0/8", block(ip4(239, 0, 0, 0), 8), 0x4FF, 7, 0x4FF, 0x430, 0x430, false},
        {"224.0.1.0 - 238.255.255.255", {ip4(224, 0, 1, 0), ip4(238, 255, 255, 255)}, 0x4FF, 3, 0x400, 0x420,
         0x420, true},
    };
    return rows;
}

// network_row is the first network row that holds ip.
inline const NetworkTypeRow* network_row(std::uint32_t ip)
{
    for (const NetworkTypeRow& row : network_type_rows())
        if (row.range.holds(ip))
            return &row;
    return nullptr;
}

// network_type is the code of ip with the contiguous mask of prefix n.
inline std::uint32_t network_type(std::uint32_t ip, int n)
{
    const NetworkTypeRow* row = network_row(ip);
    if (row == nullptr)
        return 0xDEAD;
    if (n == 0)
        return row->at_0;
    if (n == 32)
        return row->at_32;
    if (n <= row->last_shorter)
        return row->shorter;
    if (row->longer_needs_global_network && (ip & mask_of_prefix(n)) < ip4(224, 0, 1, 0))
        return 0x4FF;
    return row->longer;
}

// class_part is the class of ip from its leading bits: 0 A, 10 B, 110 C,
// 1110 D, 1111 E.
inline std::uint32_t class_part(std::uint32_t ip)
{
    const std::string bits = bits_of(ip);
    if (bits.compare(0, 1, "0") == 0)
        return 0x000;
    if (bits.compare(0, 2, "10") == 0)
        return 0x100;
    if (bits.compare(0, 3, "110") == 0)
        return 0x200;
    if (bits.compare(0, 4, "1110") == 0)
        return 0x400;
    return 0x300;
}

// ---- The strict reader of "a.b.c.d", "a.b.c.d/n" and "a.b.c.d/m.m.m.m" ----

// split cuts text at every separator: n separators give n + 1 pieces.
inline std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (c == separator)
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

// strict_number reads a decimal number as the strict reader writes it: one
// to three digits, no leading zero, at most max. It returns -1 for any other
// text.
inline long strict_number(const std::string& text, long max)
{
    if (text.empty() || text.size() > 3 || !all_digits(text) || (text.size() > 1 && text[0] == '0'))
        return -1;
    const long value = std::stol(text);
    return value <= max ? value : -1;
}

// strict_dotted reads four strict octets joined by three dots into *value.
inline bool strict_dotted(const std::string& text, std::uint32_t* value)
{
    const std::vector<std::string> octets = split(text, '.');
    if (octets.size() != 4)
        return false;
    std::uint32_t result = 0;
    for (const std::string& octet : octets) {
        const long number = strict_number(octet, 255);
        if (number < 0)
            return false;
        result = result * 256u + static_cast<std::uint32_t>(number);
    }
    *value = result;
    return true;
}

// strict_address_mask reads text as an address, alone or followed by "/" and
// a prefix length (0 to 32) or a contiguous dotted mask, with blanks (space,
// tab, CR, LF, VT, FF) around the whole text ignored. An address alone gets
// the /24 mask. It returns false, leaving *ip and *mask alone, for any other
// text.
inline bool strict_address_mask(const std::string& text, std::uint32_t* ip, std::uint32_t* mask)
{
    const char* const blanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return false;
    const std::string whole = text.substr(first, text.find_last_not_of(blanks) + 1 - first);
    const std::vector<std::string> parts = split(whole, '/');
    std::uint32_t address = 0;
    std::uint32_t netmask = mask_of_prefix(24);
    if (parts.size() > 2 || !strict_dotted(parts[0], &address))
        return false;
    if (parts.size() == 2) {
        const long prefix = strict_number(parts[1], 32);
        if (prefix >= 0)
            netmask = mask_of_prefix(static_cast<int>(prefix));
        else if (!strict_dotted(parts[1], &netmask) || prefix_of_mask(netmask) == -1)
            return false;
    }
    *ip = address;
    *mask = netmask;
    return true;
}

}  // namespace reference

#endif
