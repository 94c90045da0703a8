// The main window's nine text fields: their readers, their normal forms,
// their keys and the table of their rules (netquill_fields.h).
#include "netquill_fields.h"

#include <cctype>
#include <string>

#include "lumolib.h"
#include "lumolib_ip.h"
#include "lumolib_win.h"

// ---- The nine fields ----
//
// Every field is described once, in its Field_Rules row below: which keys it
// takes, how its text is read and checked, which group it belongs to, the
// error box that a bad text brings when the user leaves it, what a screen
// reader calls it and how the dialog makes it. The handlers that the dialog
// binds to each field are one-line calls into that description.

namespace {

// ---- Text forms of an address or a mask ----

wxString to_wx(const char* text)
{
    wxString result;
    wx_change_str_c_to_wx(&result, text);
    return result;
}

wxString dotted(std::uint32_t value)
{
    char text[LUMO_FIELD_SIZE];
    change_ip_hex_to_string(value, text);
    return to_wx(text);
}

wxString hex_text(std::uint32_t value)
{
    char text[HEX_IP_TEXT_LENGTH + 1];
    Change_Hex_IP_Format(text, value);
    return to_wx(text);
}

wxString binary_text(std::uint32_t value)
{
    char text[BINARY_IP_TEXT_LENGTH + 1];
    Change_Binary_IP_Format(text, value);
    return to_wx(text);
}

// ---- Readers ----

// The hexadecimal reading: the value of the leading hexadecimal digits (after
// optional blanks, sign and 0x), 0 when there are none, whether or not the
// whole text was used. It reads the toolkit's text itself: a character beyond
// Latin-1 ends the digits there, where the 8-bit text would have dropped it.
std::uint32_t read_hex(const wxString& text)
{
    unsigned long value = 0;
    text.ToULong(&value, 16);
    return static_cast<std::uint32_t>(value);
}

// The dotted forms pass only texts that the address test accepts.
bool dotted_mask_ok(std::uint32_t value, unsigned char mode)
{
    char text[LUMO_FIELD_SIZE];
    change_ip_hex_to_string(value, text);
    return ip_address_corrupt_check(text, mode, 0) != 0;
}

constexpr std::uint64_t LARGEST_ADDRESS = 0xFFFFFFFF;

Reading read_ip(const wxString& text)
{
    const FieldText field(text);
    const bool ok = ip_address_corrupt_check(field.text, IP_CHECK_ADDRESS, 0) != 0;
    return {change_string_to_ip_hex(field.text), ok, ok};
}

Reading read_prefix(const wxString& text)
{
    const FieldText field(text);
    const int bits = read_decimal(field.text);
    return {change_mask_bit_to_hex(bits), bits <= 32, bits <= 32};
}

Reading read_mask(const wxString& text)
{
    const FieldText field(text);
    return {change_string_to_ip_hex(field.text), ip_address_corrupt_check(field.text, IP_CHECK_SUBNET_MASK, 0) != 0,
            CheckOctetMaskDec(field.text) != 0};
}

Reading read_wildcard(const wxString& text)
{
    const FieldText field(text);
    return {change_wildcard_mask(change_string_to_ip_hex(field.text)),
            ip_address_corrupt_check(field.text, IP_CHECK_WILDCARD_MASK, 0) != 0,
            CheckOctetWildMaskDec(field.text) != 0};
}

// The hexadecimal fields take any text when left: it reads as a number.
Reading read_hex_ip(const wxString& text)
{
    return {read_hex(text), true, true};
}

Reading read_hex_mask(const wxString& text)
{
    const std::uint32_t mask = read_hex(text);
    return {mask, dotted_mask_ok(mask, IP_CHECK_SUBNET_MASK), true};
}

Reading read_hex_wildcard(const wxString& text)
{
    const std::uint32_t wildcard = read_hex(text);
    return {change_wildcard_mask(wildcard), dotted_mask_ok(wildcard, IP_CHECK_WILDCARD_MASK), true};
}

Reading read_binary_ip(const wxString& text)
{
    const FieldText field(text);
    const std::uint64_t value = change_binary_string_to_hex(field.text);
    return {static_cast<std::uint32_t>(value), value <= LARGEST_ADDRESS, value <= LARGEST_ADDRESS};
}

Reading read_binary_mask(const wxString& text)
{
    const FieldText field(text);
    const std::uint64_t value = change_binary_string_to_hex(field.text);
    const auto mask = static_cast<std::uint32_t>(value);
    const bool fits = value <= LARGEST_ADDRESS;
    return {mask, fits && dotted_mask_ok(mask, IP_CHECK_SUBNET_MASK), fits};
}

// The normal form of each field, from its group's value.
wxString prefix_text(std::uint32_t mask)
{
    return wxString::Format("%d", change_mask_to_bit_from_hex(mask));
}

wxString wildcard_text(std::uint32_t mask)
{
    return dotted(change_wildcard_mask(mask));
}

wxString hex_wildcard_text(std::uint32_t mask)
{
    return hex_text(change_wildcard_mask(mask));
}

bool is_digit_key(int key)
{
    return key >= '0' && key <= '9';
}

bool is_hex_key(int key)
{
    return key >= 0 && key < 128 && std::isxdigit(key);
}

bool is_binary_key(int key)
{
    return key == '0' || key == '1' || key == ' ';
}

bool is_hex_mask_key(int key)
{
    return isHexSubnetMaskKey(key) != 0;
}

bool is_hex_wildcard_key(int key)
{
    return isHexSubnetWildMaskKey(key) != 0;
}

}  // namespace

namespace {

using Rules = MainDialog_Netquill::Field_Rules;
using D = MainDialog_Netquill;

const char DOTTED[] = "###.###.###.###";
const char HEX[] = "########";
const char BINARY[] = "#### #### . #### #### . #### #### . #### ####";
const char DECIMAL_DIGITS[] = "0123456789";
const char HEX_DIGITS[] = "0123456789ABCDEF";
const char BITS[] = "01";

}  // namespace

// In the order of the dialog's bindings. Each row: the field; its group and
// bit; its keys and whether it takes dots; its reading and normal form; its
// error box; its screen-reader name and description; its widest text; its
// face, width, cell, span and sizer flags.
const Rules ip_rules{&D::ip_text, Group::ADDRESS, IP_FIELD_DOTTED, is_digit_key, /*dotted=*/true, read_ip, dotted,
                     "IP Address Error", "Each octet value should be between 0 - 255.",
                     "IP address", nullptr, DOTTED, DECIMAL_DIGITS,
                     Field_Face::TAHOMA_8, 100, {0, 1}, {1, 1}, CENTRE_V};
const Rules bit_mask_rules{&D::bit_mask_text, Group::MASK, MASK_FIELD_PREFIX, is_digit_key, /*dotted=*/false,
                           read_prefix, prefix_text, "Mask bit Error", "Mask bit value should be 32 less or equal.",
                           "Prefix length", "Number of bits in the subnet mask, 0 to 32", "##", DECIMAL_DIGITS,
                           Field_Face::TAHOMA_8, 30, {0, 3}, {1, 1}, wxALL};
const Rules mask_rules{&D::mask_text, Group::MASK, MASK_FIELD_DOTTED, is_digit_key, /*dotted=*/true, read_mask, dotted,
                       "Subnet Mask Error",
                       "Each octet value should be input like the below.\n"
                       "0, 128, 192, 224, 240, 248, 252, 254, 255",
                       "Subnet mask", nullptr, DOTTED, DECIMAL_DIGITS,
                       Field_Face::TAHOMA_8, 100, {1, 1}, {1, 1}, wxALL};
const Rules wmask_rules{&D::wmask_text, Group::MASK, MASK_FIELD_WILDCARD, is_digit_key, /*dotted=*/true, read_wildcard,
                        wildcard_text, "Wildcard Mask Error",
                        "Each octet value should be input like the below.\n"
                        "255, 127, 63, 31, 15, 7, 3, 1, 0",
                        "Wildcard mask", nullptr, DOTTED, DECIMAL_DIGITS,
                        Field_Face::TAHOMA_8, 100, {2, 1}, {1, 1}, CENTRE_V};
const Rules hex_ip_rules{&D::hex_ip_text, Group::ADDRESS, IP_FIELD_HEX, is_hex_key, /*dotted=*/false, read_hex_ip,
                         hex_text, nullptr, nullptr,
                         "IP address in hexadecimal", nullptr, HEX, HEX_DIGITS,
                         Field_Face::COURIER_8, 80, {3, 1}, {1, 1}, CENTRE_V};
const Rules hex_mask_rules{&D::hex_mask_text, Group::MASK, MASK_FIELD_HEX, is_hex_mask_key, /*dotted=*/false,
                           read_hex_mask, hex_text, nullptr, nullptr,
                           "Subnet mask in hexadecimal", nullptr, HEX, HEX_DIGITS,
                           Field_Face::COURIER_8, 80, {4, 1}, {1, 1}, CENTRE_V};
const Rules hex_wmask_rules{&D::hex_wmask_text, Group::MASK, MASK_FIELD_HEX_WILDCARD, is_hex_wildcard_key,
                            /*dotted=*/false, read_hex_wildcard, hex_wildcard_text, nullptr, nullptr,
                            "Wildcard mask in hexadecimal", nullptr, HEX, HEX_DIGITS,
                            Field_Face::TAHOMA_8, 80, {4, 2}, {1, 3}, CENTRE_V};
const Rules bin_ip_rules{&D::bin_ip_text, Group::ADDRESS, IP_FIELD_BINARY, is_binary_key, /*dotted=*/true,
                         read_binary_ip, binary_text, "Binary IP Address Error",
                         "Binary IP address should be 1111 1111 . 1111 1111 . 1111 1111 . 1111 1111 less or equal.",
                         "IP address in binary", nullptr, BINARY, BITS,
                         Field_Face::DEFAULT, 250, {5, 1}, {1, 13}, CENTRE_V};
const Rules bin_mask_rules{&D::bin_mask_text, Group::MASK, MASK_FIELD_BINARY, is_binary_key, /*dotted=*/true,
                           read_binary_mask, binary_text, "Binary IP Address Error",
                           "Binary Subnet mask should be 1111 1111 . 1111 1111 . 1111 1111 . 1111 1111 less or equal.",
                           "Subnet mask in binary", nullptr, BINARY, BITS,
                           Field_Face::DEFAULT, 250, {6, 1}, {1, 12}, wxALL};

const Rules* const all_rules[] = {&ip_rules,     &bit_mask_rules,  &mask_rules,   &wmask_rules,   &hex_ip_rules,
                                  &hex_mask_rules, &hex_wmask_rules, &bin_ip_rules, &bin_mask_rules};
