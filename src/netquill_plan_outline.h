// The rows a plan shows as a tree table: each block, and under a block that
// is open its parts with the free space between them, in address order. The
// rows are made again after each change in one pass over what is open, or
// only those of the block a change touched, so a window needs no widget per
// block. No toolkit.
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

// Plan_Outline is the rows of a plan with the blocks that are open. The
// rows are in the order of their keys (Block_Key's <): a block comes before
// its parts, and a block's rows run from its own to the last row inside its
// addresses.
class Plan_Outline {
public:
    // Rebuild makes the rows of plan again; blocks that are gone are
    // forgotten as open. The rows point into plan until it changes.
    void Rebuild(const Address_Plan& plan);

    // Rebuild_Parts makes again only the rows of the block at path and of
    // what it holds, after a change to that block's parts or to its open
    // state or theirs (divide, join, fill, removing a part, and their undo
    // and redo): the other rows still point where they did, since moving a
    // block's list of parts leaves the blocks in it in place. An empty path
    // stands for the roots, and rebuilds all. The rows, and the blocks kept
    // open, are then those Rebuild would leave.
    void Rebuild_Parts(const Address_Plan& plan, const Block_Path& path);

    const std::vector<Outline_Row>& Rows() const { return rows_; }

    bool Is_Open(const Block_Key& key) const { return open_.count(key) != 0; }
    // Set_Open opens or closes a block; Rebuild shows it.
    void Set_Open(const Block_Key& key, bool open);

    // Row_Of is the row of the block named key, or Rows().size() when it is
    // not shown (inside a closed block, or gone).
    std::size_t Row_Of(const Block_Key& key) const;
    // Row_Named is the row of key, a block or free space, or Rows().size()
    // when none is key.
    std::size_t Row_Named(const Block_Key& key) const;

private:
    using Open_Keys = std::set<Block_Key>;

    void Add_Block(const Plan_Block& block, int depth, std::vector<Outline_Row>* rows);
    void Add_Gap(bool ipv6, uint128 first, uint128 last, int depth, std::vector<Outline_Row>* rows);
    // Forget_Gone forgets as open the blocks of open_ in [from, to) that
    // plan no longer has.
    void Forget_Gone(const Address_Plan& plan, Open_Keys::iterator from, Open_Keys::iterator to);
    // Rows_End is the row after the last of the block at row and its parts.
    std::size_t Rows_End(std::size_t row) const;
    // Splice puts the rows of block, at depth, in place of rows [first, end).
    void Splice(std::size_t first, std::size_t end, const Plan_Block& block, int depth);

    std::vector<Outline_Row> rows_;
    std::vector<Outline_Row> fresh_;  // a block's rows being made, before they go in
    std::vector<Plan_Block> free_;    // the free blocks of a gap, while its rows are made
    Open_Keys open_;
};

#endif
