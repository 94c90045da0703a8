// The plan file reader on any bytes. A text that is read is written in the
// canonical form, which reads back to the same plan and writes the same
// bytes again; its blocks keep the rules of a plan (parts inside their block,
// of its family, smaller, in address order, none overlapping; roots the
// same). A refused text gets one line naming the place.
#include "fuzz_support.h"
#include "netquill_plan_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

void Check_Parts(const std::vector<Plan_Block>& blocks, const Plan_Block* parent)
{
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Plan_Block& block = blocks[i];
        FUZZ_CHECK((block.base & block.Host_Part()) == 0);
        if (parent != nullptr)
            FUZZ_CHECK(parent->Holds(block) && block.prefix > parent->prefix);
        if (i > 0 && blocks[i - 1].ipv6 == block.ipv6)
            FUZZ_CHECK(blocks[i - 1].Last() < block.base);
        if (i > 0)
            FUZZ_CHECK(!blocks[i - 1].ipv6 || block.ipv6);
        Check_Parts(block.parts, &block);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Address_Plan plan;
    std::string error;
    if (!Parse_Plan(text, &plan, &error)) {
        FUZZ_CHECK(!error.empty() && error.find('\n') == std::string::npos);
        return 0;
    }
    Check_Parts(plan.networks, nullptr);
    std::string written;
    Write_Plan(plan, &written);
    Address_Plan again;
    FUZZ_CHECK(Parse_Plan(written, &again, &error));
    std::string rewritten;
    Write_Plan(again, &rewritten);
    FUZZ_CHECK(rewritten == written);
    return 0;
}
