// The rows a plan shows as a tree table: each block, and under a block that
// is open its parts with the free space between them, in address order. The
// rows are made again after each change in one pass over what is open, so a
// window needs no widget per block. No toolkit.
#ifndef NETQUILL_NETQUILL_PLAN_OUTLINE_H
#define NETQUILL_NETQUILL_PLAN_OUTLINE_H

#include <cstddef>
#include <cstdint>
#include <set>
#include <tuple>
#include <vector>

#include "netquill_plan_edit.h"
#include "netquill_plan_file.h"

// Block_Key names a block of a plan whatever edits move it: no two blocks of
// a plan have the same family, base and prefix.
struct Block_Key {
    bool ipv6 = false;
    uint128 base = 0;
    int prefix = 0;

    bool operator<(const Block_Key& other) const
    {
        return std::tie(ipv6, base, prefix) < std::tie(other.ipv6, other.base, other.prefix);
    }
    bool operator==(const Block_Key& other) const
    {
        return ipv6 == other.ipv6 && base == other.base && prefix == other.prefix;
    }
};

Block_Key Key_Of(const Plan_Block& block);

// Path_Of is the path of the block named key in plan, or an empty path when
// the plan has none.
Block_Path Path_Of(const Address_Plan& plan, const Block_Key& key);

// Outline_Row is one row of the table: a block of the plan, or free space
// (block null) inside the block of the row above it at depth - 1.
struct Outline_Row {
    uint128 base = 0;
    const Plan_Block* block = nullptr;
    std::int16_t prefix = 0;
    std::uint8_t depth = 0;
    bool ipv6 = false;

    bool Free() const { return block == nullptr; }
    Block_Key Row_Key() const { return Block_Key{ipv6, base, prefix}; }
};

// Plan_Outline is the rows of a plan with the blocks that are open.
class Plan_Outline {
public:
    // Rebuild makes the rows of plan again; blocks that are gone are
    // forgotten as open. The rows point into plan until it changes.
    void Rebuild(const Address_Plan& plan);

    const std::vector<Outline_Row>& Rows() const { return rows_; }

    bool Is_Open(const Block_Key& key) const { return open_.count(key) != 0; }
    // Set_Open opens or closes a block; Rebuild shows it.
    void Set_Open(const Block_Key& key, bool open);

    // Row_Of is the row of the block named key, or Rows().size() when it is
    // not shown (inside a closed block, or gone).
    std::size_t Row_Of(const Block_Key& key) const;

private:
    void Add_Block(const Plan_Block& block, int depth);

    std::vector<Outline_Row> rows_;
    std::set<Block_Key> open_;
};

#endif
