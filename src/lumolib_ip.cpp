#include "lumolib_ip.h"

#include "lumolib.h"

#include <cstring>
#include <iterator>

namespace {

constexpr std::uint32_t ALL_ONES = 0xFFFFFFFFu;

// The four fields of a dotted text as every reader of this file takes them:
// split at each dot (empty and missing fields are empty texts, a fifth field
// is never looked at), each in a field area, spaces removed.
struct DottedFields {
    char text[4][LUMO_FIELD_SIZE];

    explicit DottedFields(const char* source)
    {
        for (int i = 0; i < 4; ++i) {
            get_string(source, text[i], '.', i + 1, 1, LUMO_FIELD_SIZE);
            trim_string(text[i], ' ');
        }
    }
};

// The address blocks that give an address its kind, and a network inside
// one the same kind. The blocks do not overlap, and their class is their
// base's. A network wider than its block (a mask below the block's) is
// invalid where wider_is_invalid is set, and otherwise of no kind at all.
struct Block {
    std::uint32_t base;
    std::uint32_t mask;  // of the prefix length, 1 to 32
    std::uint32_t kind;  // IP_KIND_*, of class D for the multicast blocks
    bool wider_is_invalid;

    constexpr Block(std::uint32_t block_base, int prefix, std::uint32_t block_kind, bool wider_invalid)
        : base(block_base), mask(ALL_ONES << (32 - prefix)), kind(block_kind), wider_is_invalid(wider_invalid)
    {
    }
};
constexpr Block BLOCKS[] = {
    // base, prefix, kind, wider_is_invalid
    {0x0A000000, 8, IP_KIND_PRIVATE, true},            // 10.0.0.0/8
    {0xAC100000, 12, IP_KIND_PRIVATE, true},           // 172.16.0.0/12
    {0xC0A80000, 16, IP_KIND_PRIVATE, true},           // 192.168.0.0/16
    {0x7F000000, 8, IP_KIND_LOOPBACK, false},          // 127.0.0.0/8
    {0xA9FE0000, 16, IP_KIND_LINK_LOCAL, false},       // 169.254.0.0/16
    {0xE0000000, 24, IP_KIND_MC_LINK_LOCAL, true},     // 224.0.0.0/24
    {0xE8000000, 8, IP_KIND_MC_SSM, true},             // 232.0.0.0/8
    {0xE9000000, 8, IP_KIND_MC_GLOP, true},            // 233.0.0.0/8
    {0xEF000000, 8, IP_KIND_MC_ADMIN, true},           // 239.0.0.0/8
};

// Every block lies within one first octet (its prefix is 8 or longer), and
// no two share one: the first octet of an address names the one block it can
// lie in. BLOCK_OF_OCTET holds each first octet's block, as an index into
// BLOCKS, or -1; a table that breaks the rule does not compile.
struct Octet_Blocks {
    signed char index[256];

    constexpr Octet_Blocks() : index{}
    {
        for (signed char& i : index)
            i = -1;
        for (std::size_t b = 0; b < std::size(BLOCKS); ++b) {
            const std::uint32_t octet = BLOCKS[b].base >> 24;
            if ((BLOCKS[b].mask >> 24) != 0xFF || index[octet] != -1)
                throw "each block within a first octet of its own";
            index[octet] = static_cast<signed char>(b);
        }
    }
};
constexpr Octet_Blocks BLOCK_OF_OCTET;

// block_of gives the block that ip lies in, or null.
const Block* block_of(std::uint32_t ip)
{
    const int index = BLOCK_OF_OCTET.index[ip >> 24];
    if (index < 0)
        return nullptr;
    const Block& block = BLOCKS[index];
    return (ip & block.mask) == block.base ? &block : nullptr;
}

// Globally scoped multicast: 224.0.1.0 - 238.255.255.255. 232/8 and 233/8
// lie inside it, and their own blocks win.
int in_global_multicast(std::uint32_t ip)
{
    return check_ip_range(ip, 0xE0000100, 0xEEFFFFFF);
}

std::uint32_t class_of(std::uint32_t ip)
{
    if ((ip >> 31) == 0x0)
        return IP_CLASS_A;
    if ((ip >> 30) == 0x2)
        return IP_CLASS_B;
    if ((ip >> 29) == 0x6)
        return IP_CLASS_C;
    if ((ip >> 28) == 0xE)
        return IP_CLASS_D;
    return IP_CLASS_E;
}

bool octets_in(const char* text, const int (&allowed)[9])
{
    const DottedFields fields(text);
    for (const char* field : fields.text) {
        const int value = read_decimal(field);
        bool found = false;
        for (int octet : allowed)
            found = found || value == octet;
        if (!found)
            return false;
    }
    return true;
}

}  // namespace

// ---- Codec ----

std::uint32_t change_string_to_ip_hex(const char* text)
{
    const DottedFields fields(text);
    std::uint32_t value = 0;
    for (const char* field : fields.text)
        value = (value << 8) | static_cast<std::uint32_t>(read_decimal(field));
    // A field above 255 spills into its neighbours through the shifts and
    // ORs (0.256.0.0 reads as 1.0.0.0); callers check the text before they
    // rely on the value.
    return value;
}

void change_ip_hex_to_string(std::uint32_t value, char* destination)
{
    *Put_Dotted(destination, value) = '\0';
}

void Change_Hex_IP_Format(char* destination, std::uint32_t value)
{
    constexpr char digits[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < HEX_IP_TEXT_LENGTH; ++i)
        destination[i] = digits[(value >> (28 - 4 * i)) & 0xFu];
    destination[HEX_IP_TEXT_LENGTH] = '\0';
}

int change_mask_to_bit_from_hex(std::uint32_t mask)
{
    // A contiguous mask's complement is a run of low ones: adding one to it
    // carries through the whole run and shares no bit with it.
    const std::uint32_t host = ~mask;
    if ((host & (host + 1)) != 0)
        return -1;
    return __builtin_popcount(mask);
}

int change_mask_to_bit(const char* text)
{
    return change_mask_to_bit_from_hex(change_string_to_ip_hex(text));
}

std::uint32_t change_mask_bit_to_hex(int bits)
{
    if (bits <= 0)
        return 0;
    if (bits >= 32)
        return ALL_ONES;
    return ALL_ONES << (32 - bits);
}

std::uint32_t change_wildcard_mask(std::uint32_t value)
{
    return ~value;
}

void Change_Binary_IP_Format(char* destination, std::uint32_t value)
{
    char* out = destination;
    for (int digit = 0; digit < 32; ++digit) {
        if (digit == 8 || digit == 16 || digit == 24) {
            *out++ = ' ';
            *out++ = '.';
            *out++ = ' ';
        } else if (digit % 8 == 4) {
            *out++ = ' ';
        }
        *out++ = (value >> (31 - digit)) & 1u ? '1' : '0';
    }
    *out = '\0';
}

std::uint32_t TrimSubnetMask(std::uint32_t previous, std::uint32_t typed)
{
    if (typed == previous)
        return typed;
    if (typed > previous) {
        // The mask grew: fill every hole above its lowest one.
        const std::uint32_t lowest_one = typed & (~typed + 1);
        return ~(lowest_one - 1);
    }
    // The mask shrank: keep only its leading run of ones.
    int ones = 0;
    while (ones < 32 && (typed >> (31 - ones)) & 1u)
        ++ones;
    return change_mask_bit_to_hex(ones);
}

// ---- Validation ----

int ip_address_corrupt_check(const char* text, unsigned char mode, int bits)
{
    const DottedFields fields(text);
    for (const char* field : fields.text) {
        if (!integer_check(field) || read_decimal(field) > 255)
            return 0;
    }

    switch (mode) {
    case IP_CHECK_ADDRESS:
        return 1;
    case IP_CHECK_INSIDE_PREFIX:
    case IP_CHECK_OUTSIDE_PREFIX: {
        const std::uint32_t mask = change_mask_bit_to_hex(bits);
        const bool inside = (change_string_to_ip_hex(text) | mask) == mask;
        return inside == (mode == IP_CHECK_INSIDE_PREFIX) ? 1 : 0;
    }
    case IP_CHECK_SUBNET_MASK:
        return change_mask_to_bit(text) != -1 ? 1 : 0;
    case IP_CHECK_WILDCARD_MASK: {
        char complement[LUMO_FIELD_SIZE];
        change_ip_hex_to_string(change_wildcard_mask(change_string_to_ip_hex(text)), complement);
        return change_mask_to_bit(complement) != -1 ? 1 : 0;
    }
    default:
        return 0;
    }
}

bool CheckOctetMaskDec(const char* text)
{
    static const int mask_octets[9] = {0, 128, 192, 224, 240, 248, 252, 254, 255};
    return octets_in(text, mask_octets);
}

bool CheckOctetWildMaskDec(const char* text)
{
    static const int wildcard_octets[9] = {255, 127, 63, 31, 15, 7, 3, 1, 0};
    return octets_in(text, wildcard_octets);
}

bool isControlKey(int key)
{
    switch (key) {
    case 3:    // Ctrl+C
    case 8:    // Backspace
    case 22:   // Ctrl+V
    case 24:   // Ctrl+X
    case 26:   // Ctrl+Z
    case 127:  // Delete
    case 312:  // End
    case 313:  // Home
    case 314:  // Left
    case 315:  // Up
    case 316:  // Right
    case 317:  // Down
        return true;
    default:
        return false;
    }
}

bool isHexSubnetMaskKey(int key)
{
    switch (key) {
    case '0': case '8': case 'C': case 'E': case 'F': case 'c': case 'e': case 'f':
        return true;
    default:
        return false;
    }
}

bool isHexSubnetWildMaskKey(int key)
{
    switch (key) {
    case '0': case '1': case '3': case '7': case 'F': case 'f':
        return true;
    default:
        return false;
    }
}

// ---- Classification ----

int check_ip_range(std::uint32_t value, std::uint32_t low, std::uint32_t high)
{
    return low <= value && value <= high ? 1 : 0;
}

std::uint32_t get_ip_address_detail(std::uint32_t ip, std::uint32_t mask, char selector)
{
    const std::uint32_t network = ip & mask;
    const std::uint32_t broadcast = ip | ~mask;
    switch (static_cast<unsigned char>(selector)) {
    case IP_DETAIL_NETWORK:
        return network;
    case IP_DETAIL_BROADCAST:
        return broadcast;
    case IP_DETAIL_FIRST_HOST:
        return network + 1 == broadcast ? network : network + 1;
    case IP_DETAIL_LAST_HOST:
        return broadcast - 1 == network ? broadcast : broadcast - 1;
    case IP_DETAIL_ADDRESS_COUNT:
        // 2^32 addresses for mask 0.0.0.0 do not fit; the count stops one short.
        return ~mask == ALL_ONES ? ALL_ONES : ~mask + 1;
    default:
        return 0;
    }
}

std::uint32_t get_ip_address_type(std::uint32_t ip)
{
    const std::uint32_t ip_class = class_of(ip);
    const Block* block = block_of(ip);

    if (ip_class == IP_CLASS_D) {
        if (block != nullptr)
            return IP_CLASS_D | block->kind;
        return in_global_multicast(ip) ? (IP_CLASS_D | IP_KIND_MC_GLOBAL) : IP_CLASS_D;
    }

    std::uint32_t code = ip_class;
    if (ip_class == IP_CLASS_E && ip != ALL_ONES)
        code |= IP_KIND_CLASS_E_RESERVED;
    if (ip == 0)
        code |= IP_KIND_DEFAULT_ROUTE;
    if (ip == ALL_ONES)
        code |= IP_KIND_LOCAL_BROADCAST;
    if (block != nullptr)
        code |= block->kind;
    return code;
}

std::uint32_t get_ip_network_type(std::uint32_t ip, std::uint32_t mask)
{
    const std::uint32_t ip_class = class_of(ip);
    const std::uint32_t invalid = ip_class | IP_KIND_INVALID;
    const Block* block = block_of(ip);
    const bool inside_block = block != nullptr && mask >= block->mask;
    if (block != nullptr && !inside_block && block->wider_is_invalid)
        return invalid;

    if (ip_class == IP_CLASS_D) {
        if (mask == 0)
            return invalid;
        if (block != nullptr)
            return IP_CLASS_D | block->kind;
        if (in_global_multicast(ip) && mask >= 0xF0000000)
            return in_global_multicast(ip & mask) ? (IP_CLASS_D | IP_KIND_MC_GLOBAL) : invalid;
        return IP_CLASS_D | IP_KIND_MC_UNSCOPED;
    }

    std::uint32_t code = ip_class;
    if (ip_class == IP_CLASS_E && (ip & mask) != ALL_ONES)
        code |= IP_KIND_CLASS_E_RESERVED;

    if (ip == 0 && mask == 0)
        code |= IP_KIND_DEFAULT_ROUTE;
    else if (mask == 0 || (ip == 0 && mask == ALL_ONES))
        return invalid;

    if (ip == ALL_ONES && mask == ALL_ONES)
        code |= IP_KIND_LOCAL_BROADCAST;
    if (inside_block)
        code |= block->kind;

    if (mask == ALL_ONES) {
        const std::uint32_t kind = code & IP_KIND_MASK;
        if (kind == IP_KIND_GLOBAL)
            code = ip_class | IP_KIND_GLOBAL_HOST;
        else if (kind == IP_KIND_PRIVATE)
            code = ip_class | IP_KIND_PRIVATE_HOST;
    }
    return code;
}
