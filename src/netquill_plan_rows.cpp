// The rows of a plan file's blocks, walked in address order.
#include "netquill_plan_rows.h"

#include <cstddef>
#include <vector>

namespace {

// Plan_Rows walks a plan, handing each row to a Row_Writer; with out, what
// the writer holds goes there after each row, else to standard output.
class Plan_Rows {
public:
    Plan_Rows(const Address_Plan& plan, Row_Format format, std::string* out)
        : writer_(format, Row_Table::PLAN_FILE, host_columns(plan), plan.reserve), out_(out)
    {
    }

    bool Write(const Address_Plan& plan)
    {
        bool written = writer_.Header();
        for (std::size_t i = 0; written && i < plan.networks.size(); ++i)
            written = block(plan.networks[i], 0);
        if (out_ != nullptr)
            writer_.Take(out_);
        else if (written)
            written = writer_.Flush();
        return written;
    }

private:
    static bool host_columns(const Address_Plan& plan)
    {
        return plan.networks.empty() || !plan.networks.front().ipv6;
    }

    bool row(const Plan_Block& block, const Plan_Row_Notes& notes)
    {
        const bool written = block.ipv6 ? writer_.Row(Net_Block<Ipv6>{block.base, block.prefix}, notes)
                                        : writer_.Row(Net_Block<Ipv4>{static_cast<std::uint32_t>(block.base),
                                                                      block.prefix},
                                                      notes);
        if (out_ != nullptr)
            writer_.Take(out_);
        return written;
    }

    // block writes the row of block, then its parts and free space.
    bool block(const Plan_Block& block, int depth)
    {
        Plan_Row_Notes notes;
        notes.depth = depth;
        if (const Block_Notes* given = block.notes.get()) {
            notes.name = given->name;
            notes.note = given->note;
            notes.color = given->color;
        }
        // A block not yet cut is what a provider counts as its subnet; a /8
        // VPC cut into parts is not (Hosts_Of).
        notes.subnet = block.parts.empty();
        if (!row(block, notes))
            return false;
        if (block.parts.empty())
            return true;
        const std::vector<Plan_Block> free = Free_Blocks(block);
        Plan_Row_Notes free_notes;
        free_notes.depth = depth + 1;
        free_notes.free = true;
        std::size_t f = 0;
        for (const Plan_Block& part : block.parts) {
            for (; f < free.size() && free[f].base < part.base; ++f)
                if (!row(free[f], free_notes))
                    return false;
            if (!this->block(part, depth + 1))
                return false;
        }
        for (; f < free.size(); ++f)
            if (!row(free[f], free_notes))
                return false;
        return true;
    }

    Row_Writer writer_;
    std::string* out_;
};

}  // namespace

void Write_Plan_Rows(const Address_Plan& plan, Row_Format format, std::string* out)
{
    Plan_Rows(plan, format, out).Write(plan);
}

bool Print_Plan_Rows(const Address_Plan& plan, Row_Format format)
{
    return Plan_Rows(plan, format, nullptr).Write(plan);
}
