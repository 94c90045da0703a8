// The rows of a plan's tree table.
#include "netquill_plan_outline.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

Outline_Row Row_For(const Plan_Block& block, const Plan_Block* shown, int depth)
{
    Outline_Row row;
    row.base = block.base;
    row.block = shown;
    row.prefix = block.prefix;
    row.depth = static_cast<std::uint8_t>(depth);
    row.ipv6 = block.ipv6;
    return row;
}

// Key_Less orders rows by their keys, as the rows stand.
bool Key_Less(const Outline_Row& row, const Block_Key& key)
{
    return row.Row_Key() < key;
}

}  // namespace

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
    Forget_Gone(plan, open_.begin(), open_.end());
    rows_.clear();
    for (const Plan_Block& root : plan.networks)
        Add_Block(root, 0, &rows_);
}

// Only the block's parts changed, or what is open in it: the blocks that can
// be gone lie inside it, and its rows run from its own row to the first row
// past its last address.
void Plan_Outline::Rebuild_Parts(const Address_Plan& plan, const Block_Path& path)
{
    if (path.empty()) {
        Rebuild(plan);
        return;
    }
    const Plan_Block& block = Block_At(plan, path);
    const Block_Key key = Key_Of(block);
    const Block_Key past{block.ipv6, block.Last(), std::numeric_limits<int>::max()};
    Forget_Gone(plan, open_.lower_bound(key), open_.upper_bound(past));
    const std::size_t first = Row_Of(key);
    if (first < rows_.size())
        Splice(first, Rows_End(first), block, rows_[first].depth);
}

void Plan_Outline::Forget_Gone(const Address_Plan& plan, Open_Keys::iterator from, Open_Keys::iterator to)
{
    while (from != to)
        from = Path_Of(plan, *from).empty() ? open_.erase(from) : std::next(from);
}

std::size_t Plan_Outline::Rows_End(std::size_t row) const
{
    const Outline_Row& own = rows_[row];
    const uint128 last = Plan_Block(own.ipv6, own.base, own.prefix).Last();
    const auto end = std::upper_bound(rows_.begin() + static_cast<std::ptrdiff_t>(row), rows_.end(), own,
                                      [last](const Outline_Row& block, const Outline_Row& later) {
                                          return later.ipv6 != block.ipv6 || later.base > last;
                                      });
    return static_cast<std::size_t>(end - rows_.begin());
}

// Rows at the end are made in place; others are made aside and copied in,
// the rows after them moved once.
void Plan_Outline::Splice(std::size_t first, std::size_t end, const Plan_Block& block, int depth)
{
    const auto at = [this](std::size_t row) { return rows_.begin() + static_cast<std::ptrdiff_t>(row); };
    if (end == rows_.size()) {
        rows_.erase(at(first), rows_.end());
        Add_Block(block, depth, &rows_);
        return;
    }
    fresh_.clear();
    Add_Block(block, depth, &fresh_);
    const std::size_t had = end - first;
    if (fresh_.size() > had)
        rows_.insert(at(end), fresh_.size() - had, Outline_Row{});
    else
        rows_.erase(at(first + fresh_.size()), at(end));
    std::copy(fresh_.begin(), fresh_.end(), at(first));
}

void Plan_Outline::Add_Block(const Plan_Block& block, int depth, std::vector<Outline_Row>* rows)
{
    rows->push_back(Row_For(block, &block, depth));
    if (block.parts.empty() || open_.count(Key_Of(block)) == 0)
        return;
    // The parts and the free blocks between them, in address order. A part
    // without parts of its own, most of a large plan, takes one row.
    Each_Part_And_Gap(
        block,
        [&](const Plan_Block& part) {
            if (part.parts.empty())
                rows->push_back(Row_For(part, &part, depth + 1));
            else
                Add_Block(part, depth + 1, rows);
        },
        [&](uint128 first, uint128 last) { Add_Gap(block.ipv6, first, last, depth + 1, rows); });
}

void Plan_Outline::Add_Gap(bool ipv6, uint128 first, uint128 last, int depth, std::vector<Outline_Row>* rows)
{
    free_.clear();
    Add_Free_Range(ipv6, first, last, &free_);
    for (const Plan_Block& free : free_)
        rows->push_back(Row_For(free, nullptr, depth));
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
    const std::size_t row = Row_Named(key);
    return row < rows_.size() && rows_[row].Free() ? rows_.size() : row;
}

std::size_t Plan_Outline::Row_Named(const Block_Key& key) const
{
    const auto at = std::lower_bound(rows_.begin(), rows_.end(), key, Key_Less);
    return at != rows_.end() && at->Row_Key() == key ? static_cast<std::size_t>(at - rows_.begin()) : rows_.size();
}
