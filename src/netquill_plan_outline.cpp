// The rows of a plan's tree table.
#include "netquill_plan_outline.h"

#include <algorithm>
#include <iterator>

Block_Key Key_Of(const Plan_Block& block)
{
    return Block_Key{block.ipv6, block.base, block.prefix};
}

Block_Path Path_Of(const Address_Plan& plan, const Block_Key& key)
{
    Block_Path path = Holding_Path(plan, key.ipv6, key.base);
    // The holders of key's base, from the root down: key is the one of its
    // prefix, if any.
    const Plan_Block* block = nullptr;
    for (std::size_t depth = 0; depth < path.size(); ++depth) {
        block = depth == 0 ? &plan.networks[path[0]] : &block->parts[path[depth]];
        if (block->prefix == key.prefix && block->base == key.base) {
            path.resize(depth + 1);
            return path;
        }
    }
    return Block_Path{};
}

void Plan_Outline::Rebuild(const Address_Plan& plan)
{
    // Open blocks inside closed ones stay open: they show again with them.
    for (auto key = open_.begin(); key != open_.end();)
        key = Path_Of(plan, *key).empty() ? open_.erase(key) : std::next(key);
    rows_.clear();
    for (const Plan_Block& root : plan.networks)
        Add_Block(root, 0);
}

void Plan_Outline::Add_Block(const Plan_Block& block, int depth)
{
    Outline_Row row;
    row.base = block.base;
    row.block = &block;
    row.prefix = block.prefix;
    row.depth = static_cast<std::uint8_t>(depth);
    row.ipv6 = block.ipv6;
    rows_.push_back(row);
    if (block.parts.empty() || open_.count(Key_Of(block)) == 0)
        return;
    // The parts and the free blocks between them, in address order.
    const std::vector<Plan_Block> free = Free_Blocks(block);
    std::size_t f = 0;
    for (const Plan_Block& part : block.parts) {
        for (; f < free.size() && free[f].base < part.base; ++f)
            rows_.push_back(Outline_Row{free[f].base, nullptr, free[f].prefix, static_cast<std::uint8_t>(depth + 1), block.ipv6});
        Add_Block(part, depth + 1);
    }
    for (; f < free.size(); ++f)
        rows_.push_back(Outline_Row{free[f].base, nullptr, free[f].prefix, static_cast<std::uint8_t>(depth + 1), block.ipv6});
}

void Plan_Outline::Set_Open(const Block_Key& key, bool open)
{
    if (open)
        open_.insert(key);
    else
        open_.erase(key);
}

std::size_t Plan_Outline::Row_Of(const Block_Key& key) const
{
    const auto at = std::find_if(rows_.begin(), rows_.end(),
                                 [&](const Outline_Row& row) { return !row.Free() && row.Row_Key() == key; });
    return static_cast<std::size_t>(at - rows_.begin());
}
