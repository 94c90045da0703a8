// Parse_Address_Mask, the strict reader of "a.b.c.d", "a.b.c.d/n" and
// "a.b.c.d/m.m.m.m" that reads "--report" arguments, the lines of
// "--report -" and what is pasted into the address field. The whole input is
// the text, NUL bytes included, as a line of standard input may hold them.
// A text is accepted exactly when the reference reader accepts it, and reads
// as the same address and mask. What is accepted survives a round trip
// through its written forms, and the same address with a fifth field, a
// leading zero or a prefix over 32 is refused. A refusal leaves the results
// alone and explains itself in one line that quotes the text.
#include "../tests/reference_ip.h"
#include "fuzz_support.h"
#include "netquill_report.h"

#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr std::uint32_t kUntouched = 0xDEADBEEF;

// accepts reads text and checks what a refusal must do; it returns whether
// the text was accepted, with the reading in *ip and *mask.
bool accepts(std::string_view text, std::uint32_t* ip, std::uint32_t* mask)
{
    *ip = kUntouched;
    *mask = kUntouched;
    std::string error;
    if (Parse_Address_Mask(text, ip, mask, &error))
        return true;
    FUZZ_CHECK(*ip == kUntouched && *mask == kUntouched);
    FUZZ_CHECK(!error.empty() && error.find('\n') == std::string::npos);
    FUZZ_CHECK(error.compare(0, 1, "\"") == 0 || error == "empty text where an address was expected");
    return false;
}

bool accepts(const std::string& text)
{
    std::uint32_t ip = 0;
    std::uint32_t mask = 0;
    return accepts(text, &ip, &mask);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A block of exactly the input's size, so that a read past its end is an
    // AddressSanitizer report.
    std::unique_ptr<char[]> block(new char[size == 0 ? 1 : size]);
    if (size != 0)
        std::memcpy(block.get(), data, size);
    const std::string_view text(block.get(), size);

    std::uint32_t ip = 0;
    std::uint32_t mask = 0;
    const bool accepted = accepts(text, &ip, &mask);
    std::uint32_t expected_ip = kUntouched;
    std::uint32_t expected_mask = kUntouched;
    const bool expected = reference::strict_address_mask(std::string(text), &expected_ip, &expected_mask);
    FUZZ_CHECK(accepted == expected);
    if (!accepted)
        return 0;
    FUZZ_CHECK(ip == expected_ip && mask == expected_mask);

    // Written back as "a.b.c.d/n" and "a.b.c.d/m.m.m.m", it reads the same.
    const int prefix = reference::prefix_of_mask(mask);
    FUZZ_CHECK(prefix >= 0);
    const std::string address = reference::dotted(ip);
    for (const std::string& written : {address + "/" + std::to_string(prefix), address + "/" + reference::dotted(mask)}) {
        std::uint32_t read_ip = 0;
        std::uint32_t read_mask = 0;
        FUZZ_CHECK(accepts(written, &read_ip, &read_mask));
        FUZZ_CHECK(read_ip == ip && read_mask == mask);
    }

    // The near misses of the same address are refused.
    const std::string slash_prefix = "/" + std::to_string(prefix);
    FUZZ_CHECK(!accepts(address + ".0" + slash_prefix));
    FUZZ_CHECK(!accepts("0." + address + slash_prefix));
    FUZZ_CHECK(!accepts("0" + address + slash_prefix));
    FUZZ_CHECK(!accepts(address + "/0" + std::to_string(prefix)));
    FUZZ_CHECK(!accepts(address + "/" + std::to_string(33 + prefix)));
    FUZZ_CHECK(!accepts(address + "/" + reference::dotted(mask) + ".0"));
    const std::size_t last_dot = address.rfind('.');
    FUZZ_CHECK(!accepts(address.substr(0, last_dot + 1) + "0" + address.substr(last_dot + 1) + slash_prefix));
    return 0;
}
