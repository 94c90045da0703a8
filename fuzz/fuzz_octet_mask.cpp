// CheckOctetMaskDec and CheckOctetWildMaskDec, against the reference model:
// true exactly when each of the four fields of the text, read as a dotted
// text's fields are read, is an octet that a contiguous subnet mask (for the
// wildcard check, the complement of one) can hold. Which octets those are
// comes from the model's contiguity rule, not from a list of the nine. And a
// text that passes as a whole contiguous mask or wildcard mask passes octet by
// octet too.
#include "../tests/reference_ip.h"
#include "fuzz_support.h"
#include "lumolib_ip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FuzzInput input(data, size);
    const char* text = input.text();

    const reference::DottedFields fields(text);
    bool mask_octets = true;
    bool wildcard_octets = true;
    for (const std::string& field : fields.field) {
        const long octet = reference::decimal(field);
        mask_octets = mask_octets && reference::is_mask_octet(octet);
        wildcard_octets = wildcard_octets && reference::is_wildcard_octet(octet);
    }
    FUZZ_CHECK(CheckOctetMaskDec(text) == mask_octets);
    FUZZ_CHECK(CheckOctetWildMaskDec(text) == wildcard_octets);

    if (ip_address_corrupt_check(text, IP_CHECK_SUBNET_MASK, 0) == 1)
        FUZZ_CHECK(CheckOctetMaskDec(text));
    if (ip_address_corrupt_check(text, IP_CHECK_WILDCARD_MASK, 0) == 1)
        FUZZ_CHECK(CheckOctetWildMaskDec(text));
    return 0;
}
