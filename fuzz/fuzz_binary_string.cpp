// change_binary_string_to_hex: the '0' and '1' characters in order are the
// digits, everything else is skipped; more than 64 significant digits give
// the largest 64-bit value.
#include "fuzz_support.h"
#include "lumolib.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FuzzInput input(data, size);

    std::string significant;
    for (const char* p = input.text(); *p != '\0'; ++p) {
        if ((*p == '0' || *p == '1') && !(significant.empty() && *p == '0'))
            significant += *p;
    }
    std::uint64_t expected = UINT64_MAX;
    if (significant.size() <= 64) {
        expected = 0;
        for (char digit : significant)
            expected = expected * 2u + (digit == '1' ? 1u : 0u);
    }
    FUZZ_CHECK(change_binary_string_to_hex(input.text()) == expected);
    return 0;
}
