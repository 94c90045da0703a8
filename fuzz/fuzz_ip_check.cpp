// change_string_to_ip_hex, change_ip_hex_to_string and ip_address_corrupt_check
// in every mode. A text passes the address test exactly when its four fields
// are digits from 0 to 255; it then reads as those octets and survives a
// round trip through its written form. The mask modes agree with the value,
// modes 1 and 2 split every passing text between them, and modes 5 to 255
// never pass.
//
// Parameters after the text: the prefix length given to the checks, and one
// more mode to try. Texts of up to 64 characters try every mode; longer ones,
// which the window fields never hold, try modes 0 to 5 and the chosen one, so
// that the long inputs do not slow the run down to a crawl.
#include "../tests/reference_ip.h"
#include "fuzz_support.h"
#include "lumolib.h"
#include "lumolib_ip.h"

#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const int chosen_bits = input.next<int>();
    const auto chosen_mode = input.next<unsigned char>();
    const char* text = input.text();

    const reference::DottedFields fields(text);
    bool syntax_ok = true;
    std::uint32_t expected_value = 0;
    for (const std::string& field : fields.field) {
        const long octet = reference::decimal(field);
        syntax_ok = syntax_ok && reference::all_digits(field) && octet <= 255;
        expected_value = (expected_value << 8) | static_cast<std::uint32_t>(octet & 0xFF);
    }

    const std::uint32_t value = change_string_to_ip_hex(text);
    FUZZ_CHECK(ip_address_corrupt_check(text, IP_CHECK_ADDRESS, chosen_bits) == (syntax_ok ? 1 : 0));

    // Modes 5 to 255 never pass, and no mode passes a text with bad syntax.
    const auto check_mode = [&](unsigned char mode) {
        const int result = ip_address_corrupt_check(text, mode, chosen_bits);
        FUZZ_CHECK(result == 0 || result == 1);
        if (mode >= 5 || !syntax_ok)
            FUZZ_CHECK(result == 0);
    };
    const int last_mode = std::strlen(text) <= 64 ? 255 : 5;
    for (int mode = 0; mode <= last_mode; ++mode)
        check_mode(static_cast<unsigned char>(mode));
    check_mode(chosen_mode);
    if (!syntax_ok)
        return 0;

    FUZZ_CHECK(value == expected_value);

    // The written form: the octets in decimal without leading zeros, in a
    // 16-byte block, reading back as the same value and passing the address
    // test itself.
    std::unique_ptr<char[]> written(new char[LUMO_FIELD_SIZE]);
    change_ip_hex_to_string(value, written.get());
    FUZZ_CHECK(written.get() == reference::dotted(value));
    FUZZ_CHECK(change_string_to_ip_hex(written.get()) == value);
    FUZZ_CHECK(ip_address_corrupt_check(written.get(), IP_CHECK_ADDRESS, 0) == 1);

    // Subnet mask and wildcard mask tests.
    const int prefix = reference::prefix_of_mask(value);
    FUZZ_CHECK(ip_address_corrupt_check(text, IP_CHECK_SUBNET_MASK, chosen_bits) == (prefix != -1 ? 1 : 0));
    if (prefix != -1)
        FUZZ_CHECK(change_mask_to_bit(text) == prefix);
    FUZZ_CHECK(ip_address_corrupt_check(text, IP_CHECK_WILDCARD_MASK, chosen_bits) ==
               (reference::prefix_of_mask(~value) != -1 ? 1 : 0));

    // Inside and outside a prefix: exactly one of them, and the right one.
    const auto check_prefix = [&](int bits) {
        const int inside = ip_address_corrupt_check(text, IP_CHECK_INSIDE_PREFIX, bits);
        const int outside = ip_address_corrupt_check(text, IP_CHECK_OUTSIDE_PREFIX, bits);
        FUZZ_CHECK(inside + outside == 1);
        FUZZ_CHECK(inside == ((value & ~reference::mask_of_prefix(bits)) == 0 ? 1 : 0));
    };
    for (int bits = -1; bits <= 33; ++bits)
        check_prefix(bits);
    check_prefix(chosen_bits);
    return 0;
}
