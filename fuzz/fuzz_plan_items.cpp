// The readers of the planning options on any bytes: an item or a row of a
// list (Parse_Line_Item) and a plan's requests (Parse_Plan_Requests). A line
// that is read is a range whose first address is not after its last, and
// Parse_Item reads nothing that Parse_Line_Item reads otherwise. A network
// read survives a round trip: its own text row, and for IPv6 its canonical
// text, read back as the same network. A refused text gets one printable
// line naming the problem. Requests that are read each ask for a host.
#include "fuzz_support.h"
#include "netquill_ipv6.h"
#include "netquill_plan_cli.h"

#include <string>
#include <string_view>

namespace {

bool printable(const std::string& text)
{
    for (char c : text)
        if (c < 0x20 || c >= 0x7F)
            return false;
    return !text.empty();
}

// Block_Of is the CIDR block that is exactly range, if there is one.
template <class F>
bool Block_Of(const Net_Range<F>& range, Net_Block<F>* block)
{
    for (int prefix = 0; prefix <= F::BITS; ++prefix)
        if ((range.first & Host_Mask<F>(prefix)) == 0 && (range.first | Host_Mask<F>(prefix)) == range.last) {
            *block = Net_Block<F>{range.first, prefix};
            return true;
        }
    return false;
}

void Check_Row_Reads_Back(const Net_Item& item)
{
    std::string row;
    if (item.ipv6) {
        Net_Block<Ipv6> block{0, 0};
        if (!Block_Of(item.v6, &block))
            return;
        row = Ipv6_Canonical(block.base) + "/" + std::to_string(block.prefix);
    } else {
        Net_Block<Ipv4> block{0, 0};
        if (!Block_Of(item.v4, &block))
            return;
        Append_Block_Rows(Row_Format::TEXT, false, 1, [&block](std::size_t, Net_Block<Ipv4>* b, const Plan_Request**) {
            *b = block;
        }, false, &row);
    }
    Net_Item again;
    std::string error;
    FUZZ_CHECK(Parse_Line_Item(row, &again, &error));
    FUZZ_CHECK(again.ipv6 == item.ipv6);
    FUZZ_CHECK(item.ipv6 ? again.v6 == item.v6 : again.v4 == item.v4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Net_Item item;
    std::string error;
    const bool as_item = Parse_Item(text, &item, &error);
    Net_Item line_item;
    std::string line_error;
    if (Parse_Line_Item(text, &line_item, &line_error)) {
        FUZZ_CHECK(line_item.ipv6 ? line_item.v6.first <= line_item.v6.last : line_item.v4.first <= line_item.v4.last);
        if (as_item) {
            FUZZ_CHECK(line_item.ipv6 == item.ipv6);
            FUZZ_CHECK(item.ipv6 ? line_item.v6 == item.v6 : line_item.v4 == item.v4);
        }
        Check_Row_Reads_Back(line_item);
    } else {
        FUZZ_CHECK(!as_item);
        FUZZ_CHECK(printable(line_error));
    }

    std::vector<Plan_Request> requests;
    if (Parse_Plan_Requests(text, &requests, &error)) {
        FUZZ_CHECK(!requests.empty());
        for (const Plan_Request& request : requests)
            FUZZ_CHECK(request.hosts >= 1);
    } else {
        FUZZ_CHECK(printable(error));
    }
    return 0;
}
