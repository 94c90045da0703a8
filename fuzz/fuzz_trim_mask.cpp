// TrimSubnetMask: a typed mask equal to the previous one, or contiguous, comes
// back unchanged; any other result is contiguous. A mask that grew keeps every
// one it has and gains ones only above its lowest one; a mask that shrank
// keeps exactly its leading run of ones. Every result is the reference
// model's repair, digit by digit.
//
// Input: previous mask, then typed mask, four bytes each, most significant
// first.
#include "../tests/reference_ip.h"
#include "fuzz_support.h"
#include "lumolib_ip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::uint32_t previous = read_u32(data, size, 0);
    const std::uint32_t typed = read_u32(data, size, 4);
    const std::uint32_t result = TrimSubnetMask(previous, typed);
    FUZZ_CHECK(result == reference::trim_mask(previous, typed));

    if (reference::prefix_of_mask(typed) != -1 || typed == previous) {
        FUZZ_CHECK(result == typed);
        return 0;
    }
    FUZZ_CHECK(reference::prefix_of_mask(result) != -1);
    if (typed > previous) {
        // Filled: typed's ones stay and the lowest one is the same.
        FUZZ_CHECK((result & typed) == typed);
        FUZZ_CHECK((result & (~result + 1)) == (typed & (~typed + 1)));
    } else {
        // Cut: result lies inside typed and typed has a zero just below it.
        const int ones = reference::prefix_of_mask(result);
        FUZZ_CHECK((result & typed) == result);
        FUZZ_CHECK(ones < 32 && ((typed >> (31 - ones)) & 1u) == 0);
    }
    return 0;
}
