// change_mask_to_bit and its relatives: a prefix length from -1 to 32, -1
// exactly for a value whose ones are not contiguous, and any other length
// giving back the value that the text reads as.
//
// Parameters after the text: a mask value and a prefix length.
#include "../tests/reference_ip.h"
#include "fuzz_support.h"
#include "lumolib_ip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const auto chosen_mask = input.next<std::uint32_t>();
    const int chosen_bits = input.next<int>();
    const char* text = input.text();

    const int bits = change_mask_to_bit(text);
    FUZZ_CHECK(bits >= -1 && bits <= 32);
    const std::uint32_t value = change_string_to_ip_hex(text);
    FUZZ_CHECK(bits == reference::prefix_of_mask(value));
    if (bits != -1)
        FUZZ_CHECK(change_mask_bit_to_hex(bits) == value);

    FUZZ_CHECK(change_mask_to_bit_from_hex(chosen_mask) == reference::prefix_of_mask(chosen_mask));
    const std::uint32_t mask = change_mask_bit_to_hex(chosen_bits);
    FUZZ_CHECK(mask == reference::mask_of_prefix(chosen_bits));
    const int held = chosen_bits < 0 ? 0 : chosen_bits > 32 ? 32 : chosen_bits;
    FUZZ_CHECK(change_mask_to_bit_from_hex(mask) == held);
    return 0;
}
