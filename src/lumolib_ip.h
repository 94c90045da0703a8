// The address codec, validation and classification of the address library:
// free functions over 8-bit texts and unsigned 32-bit values (first octet in
// the most significant byte). Nothing here allocates, keeps state or reports.
#ifndef NETQUILL_LUMOLIB_IP_H
#define NETQUILL_LUMOLIB_IP_H

#include <cstddef>
#include <cstdint>
#include <cstring>

// Length of the grouped binary form "1100 0000 . 1010 1000 . 0000 1010 . 0000 0000".
constexpr std::size_t BINARY_IP_TEXT_LENGTH = 45;

// Length of the hexadecimal form "C0A80A01".
constexpr std::size_t HEX_IP_TEXT_LENGTH = 8;

// Classification codes: the high byte is the class, the low byte the kind.
constexpr std::uint32_t IP_CLASS_MASK = 0xFF00;
constexpr std::uint32_t IP_KIND_MASK = 0x00FF;

constexpr std::uint32_t IP_CLASS_A = 0x000;
constexpr std::uint32_t IP_CLASS_B = 0x100;
constexpr std::uint32_t IP_CLASS_C = 0x200;
constexpr std::uint32_t IP_CLASS_D = 0x400;  // D and E do not follow the letters
constexpr std::uint32_t IP_CLASS_E = 0x300;

// Kinds for classes A, B, C and E (bits OR-ed together).
constexpr std::uint32_t IP_KIND_GLOBAL = 0x00;
constexpr std::uint32_t IP_KIND_PRIVATE = 0x01;
constexpr std::uint32_t IP_KIND_DEFAULT_ROUTE = 0x02;
constexpr std::uint32_t IP_KIND_LOCAL_BROADCAST = 0x04;
constexpr std::uint32_t IP_KIND_LOOPBACK = 0x06;
constexpr std::uint32_t IP_KIND_LINK_LOCAL = 0x08;
constexpr std::uint32_t IP_KIND_CLASS_E_RESERVED = 0x20;
constexpr std::uint32_t IP_KIND_GLOBAL_HOST = 0x40;
constexpr std::uint32_t IP_KIND_PRIVATE_HOST = 0x41;

// Kinds for class D (plain values, not bits).
constexpr std::uint32_t IP_KIND_MC_UNSCOPED = 0x00;
constexpr std::uint32_t IP_KIND_MC_LINK_LOCAL = 0x10;
constexpr std::uint32_t IP_KIND_MC_GLOBAL = 0x20;
constexpr std::uint32_t IP_KIND_MC_ADMIN = 0x30;
constexpr std::uint32_t IP_KIND_MC_SSM = 0x40;
constexpr std::uint32_t IP_KIND_MC_GLOP = 0x50;

// Any class: the mask does not form a valid network of the address's kind.
constexpr std::uint32_t IP_KIND_INVALID = 0xFF;

// Selectors of get_ip_address_detail.
constexpr char IP_DETAIL_NETWORK = 0;
constexpr char IP_DETAIL_BROADCAST = 1;
constexpr char IP_DETAIL_FIRST_HOST = 2;
constexpr char IP_DETAIL_LAST_HOST = 3;
constexpr char IP_DETAIL_ADDRESS_COUNT = 4;

// Modes of ip_address_corrupt_check.
constexpr unsigned char IP_CHECK_ADDRESS = 0;
constexpr unsigned char IP_CHECK_INSIDE_PREFIX = 1;
constexpr unsigned char IP_CHECK_OUTSIDE_PREFIX = 2;
constexpr unsigned char IP_CHECK_SUBNET_MASK = 3;
constexpr unsigned char IP_CHECK_WILDCARD_MASK = 4;

// ---- Codec ----

// change_string_to_ip_hex reads a dotted-decimal text: fields 1 to 4 split at
// dots (empty or missing fields read as 0, a fifth field is ignored), spaces
// removed, each read with read_decimal and shifted into its octet. Only texts
// whose fields are 0 to 255 give a meaningful address.
std::uint32_t change_string_to_ip_hex(const char* text);

// change_ip_hex_to_string writes value as dotted decimal ("192.168.10.1"),
// 7 to 15 characters, into destination, which must hold 16 bytes.
void change_ip_hex_to_string(std::uint32_t value, char* destination);

// The decimal text of every octet, so that writing an address is four copies.
// Built by the compiler, so that no run pays for it: 256 snprintf calls at
// start-up would be half the instructions of a whole "netquill --report" run
// (170,000 of 350,000). Each text is copied as 4 bytes, the padding too, which
// the next character overwrites.
struct Octet_Texts {
    char text[256][4];
    unsigned char length[256];

    constexpr Octet_Texts() : text{}, length{}
    {
        for (unsigned octet = 0; octet < 256; ++octet) {
            unsigned char n = 0;
            if (octet >= 100)
                text[octet][n++] = static_cast<char>('0' + octet / 100);
            if (octet >= 10)
                text[octet][n++] = static_cast<char>('0' + octet / 10 % 10);
            text[octet][n++] = static_cast<char>('0' + octet % 10);
            length[octet] = n;
        }
    }
};
inline constexpr Octet_Texts OCTET_TEXTS;

// Put_Octet writes value (0 to 255: an octet, a prefix length) in decimal at
// out, which has room for 4 bytes, and returns the end of the text.
inline char* Put_Octet(char* out, unsigned value)
{
    std::memcpy(out, OCTET_TEXTS.text[value], 4);
    return out + OCTET_TEXTS.length[value];
}

// Put_Dotted writes value as dotted decimal at out, which has room for 16
// bytes, and returns the end of the text (no '\0'). Inline: row writers
// format millions of addresses with it.
inline char* Put_Dotted(char* out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out = Put_Octet(out, (value >> shift) & 0xFFu);
        *out++ = '.';
    }
    return out - 1;
}

// change_mask_to_bit_from_hex returns the prefix length of mask, or -1 when
// its ones are not contiguous.
int change_mask_to_bit_from_hex(std::uint32_t mask);

// change_mask_to_bit returns the prefix length of a dotted-decimal mask, or -1
// when its ones are not contiguous.
int change_mask_to_bit(const char* text);

// change_mask_bit_to_hex returns the mask with the bits leading bits set; bits
// above 32 count as 32, 0 or below give 0.
std::uint32_t change_mask_bit_to_hex(int bits);

// change_wildcard_mask returns the bitwise complement: subnet mask to wildcard
// mask and back.
std::uint32_t change_wildcard_mask(std::uint32_t value);

// Change_Binary_IP_Format writes value in the 45-character grouped binary form
// into destination, which must hold 46 bytes.
void Change_Binary_IP_Format(char* destination, std::uint32_t value);

// Change_Hex_IP_Format writes value as eight upper-case hexadecimal digits,
// zeros on the left ("0000C0A8"), into destination, which must hold 9 bytes.
void Change_Hex_IP_Format(char* destination, std::uint32_t value);

// TrimSubnetMask makes a typed mask contiguous against the mask held before:
// a typed mask above previous has its holes filled with ones down to its
// lowest one; one below previous is cut after its leading run of ones. A
// contiguous typed mask comes back unchanged.
std::uint32_t TrimSubnetMask(std::uint32_t previous, std::uint32_t typed);

// ---- Validation ----

// ip_address_corrupt_check returns 1 when text is a dotted-decimal text whose
// fields 1 to 4 (spaces removed; empty or missing fields count as 0) are all
// digits and 0 to 255, and it passes the test of mode: 0 address (nothing
// more), 1 no bit set below prefix bits, 2 some bit set below prefix bits,
// 3 a contiguous subnet mask, 4 a wildcard mask whose complement is
// contiguous. Any other mode, or a failed syntax check, gives 0.
int ip_address_corrupt_check(const char* text, unsigned char mode, int bits);

// CheckOctetMaskDec returns true when each of the four fields of a dotted text
// reads as an octet that a contiguous mask can hold (0, 128, 192, 224, 240,
// 248, 252, 254, 255). Each octet is judged alone: 255.0.255.0 passes.
bool CheckOctetMaskDec(const char* text);

// CheckOctetWildMaskDec is the same test for a wildcard mask, whose octets
// can be 255, 127, 63, 31, 15, 7, 3, 1 or 0.
bool CheckOctetWildMaskDec(const char* text);

// isControlKey is true for the editing and navigation keys that every field
// lets through: Ctrl+C, Backspace, Ctrl+V, Ctrl+X, Ctrl+Z, Delete, End, Home
// and the four arrows (toolkit key codes of a character event).
bool isControlKey(int key);

// isHexSubnetMaskKey is true for the hexadecimal digits that a contiguous
// subnet mask can contain: 0, 8, C, E and F, either case for the letters.
bool isHexSubnetMaskKey(int key);

// isHexSubnetWildMaskKey is true for the hexadecimal digits that a contiguous
// wildcard mask can contain: 0, 1, 3, 7 and F (f too).
bool isHexSubnetWildMaskKey(int key);

// ---- Classification ----

// check_ip_range returns 1 when low <= value <= high (unsigned), else 0.
int check_ip_range(std::uint32_t value, std::uint32_t low, std::uint32_t high);

// get_ip_address_detail returns, by selector, the network address, the
// broadcast address, the first host, the last host or the number of addresses
// of the network of ip and mask (IP_DETAIL_*); any other selector gives 0.
// The count of mask 0.0.0.0 does not fit in 32 bits and is given as 4294967295.
std::uint32_t get_ip_address_detail(std::uint32_t ip, std::uint32_t mask, char selector);

// get_ip_address_type returns the classification code of the address alone.
std::uint32_t get_ip_address_type(std::uint32_t ip);

// get_ip_network_type returns the classification code of the network that ip
// and mask form together; IP_KIND_INVALID when the mask does not fit the
// address's kind.
std::uint32_t get_ip_network_type(std::uint32_t ip, std::uint32_t mask);

#endif
