// Parse_Ipv6 and the report on any bytes. A text that is read survives a
// round trip: its canonical and full forms, with its zone and prefix, read
// back as the same input, and the canonical form is written again unchanged;
// its report, text and JSON, is printable ASCII. A text that is refused gets
// one printable line naming the problem, whatever bytes it held.
#include "fuzz_support.h"
#include "netquill_ipv6.h"

#include <string>
#include <string_view>

namespace {

bool printable(const std::string& text, bool newlines)
{
    for (char c : text)
        if (!((c >= 0x20 && c < 0x7F) || (newlines && c == '\n')))
            return false;
    return true;
}

bool same(const Ipv6_Input& a, const Ipv6_Input& b)
{
    return a.address == b.address && a.prefix == b.prefix && a.zone == b.zone;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Ipv6_Input input;
    std::string error;
    if (!Parse_Ipv6(text, &input, &error)) {
        FUZZ_CHECK(!error.empty() && printable(error, false));
        return 0;
    }
    FUZZ_CHECK(input.prefix >= 0 && input.prefix <= 128);
    FUZZ_CHECK(input.zone.size() <= IPV6_ZONE_MAX);

    const std::string tail = (input.zone.empty() ? std::string() : "%" + input.zone) + "/" +
                             std::to_string(input.prefix);
    const std::string canonical = Ipv6_Canonical(input.address);
    for (const std::string& written : {canonical + tail, Ipv6_Full(input.address) + tail}) {
        Ipv6_Input again;
        FUZZ_CHECK(Parse_Ipv6(written, &again, &error));
        FUZZ_CHECK(same(again, input));
        FUZZ_CHECK(Ipv6_Canonical(again.address) == canonical);
    }

    Ipv6_Report report;
    Compute_Ipv6_Report(input, &report);
    std::string json, lines;
    Write_Ipv6_Json_Report(report, &json);
    Write_Ipv6_Text_Report(report, &lines);
    FUZZ_CHECK(printable(json, false) && json.front() == '{' && json.back() == '}');
    FUZZ_CHECK(printable(lines, true) && lines.back() == '\n');
    FUZZ_CHECK(report.reverse_zone_count >= 1 && report.reverse_zone_count <= IPV6_MAX_ZONES);
    return 0;
}
