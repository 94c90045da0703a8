// Change_Binary_IP_Format: exactly 45 characters, the reference model's
// grouped binary form ("dddd dddd" groups separated by " . "), reading back as
// the value, and nothing written past the 46 bytes that the result needs.
//
// Input: the value, four bytes, most significant first.
#include "../tests/reference_ip.h"
#include "fuzz_support.h"
#include "lumolib.h"
#include "lumolib_ip.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::uint32_t value = read_u32(data, size, 0);

    constexpr std::size_t kNeeded = BINARY_IP_TEXT_LENGTH + 1;
    constexpr std::size_t kGuard = 16;
    char buffer[kNeeded + kGuard];
    std::memset(buffer, '#', sizeof buffer);
    Change_Binary_IP_Format(buffer, value);

    for (std::size_t i = kNeeded; i < sizeof buffer; ++i)
        FUZZ_CHECK(buffer[i] == '#');
    FUZZ_CHECK(std::strlen(buffer) == BINARY_IP_TEXT_LENGTH);
    FUZZ_CHECK(change_binary_string_to_hex(buffer) == value);
    FUZZ_CHECK(buffer == reference::binary_text(value));
    return 0;
}
