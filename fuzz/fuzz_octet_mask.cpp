// CheckOctetMaskDec and CheckOctetWildMaskDec: true exactly when each of the
// four fields, read as a decimal number, is one of the octets allowed.
#include "fuzz_support.h"
#include "lumolib_ip.h"

namespace {

bool octets_allowed(const char* text, const long (&allowed)[9])
{
    const model::DottedFields fields(text);
    for (const std::string& field : fields.field) {
        const long value = model::decimal(field);
        bool found = false;
        for (long octet : allowed)
            found = found || value == octet;
        if (!found)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const long mask_octets[9] = {0, 128, 192, 224, 240, 248, 252, 254, 255};
    static const long wildcard_octets[9] = {0, 1, 3, 7, 15, 31, 63, 127, 255};

    const FuzzInput input(data, size);
    FUZZ_CHECK(CheckOctetMaskDec(input.text()) == octets_allowed(input.text(), mask_octets));
    FUZZ_CHECK(CheckOctetWildMaskDec(input.text()) == octets_allowed(input.text(), wildcard_octets));
    return 0;
}
