// Address plans kept as files: a tree of named blocks of addresses, IPv4 and
// IPv6, each divided into parts, read from and written to a ".nqplan" file
// (JSON, "format": "netquill-plan", "version": 1). The writer is canonical,
// so that a plan kept in git changes by the lines that changed, and what the
// reader does not know it keeps and writes back. No toolkit.
#ifndef NETQUILL_NETQUILL_PLAN_FILE_H
#define NETQUILL_NETQUILL_PLAN_FILE_H

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "netquill_address.h"
#include "netquill_reserve.h"

// PLAN_VERSION is the version of the file this program writes and reads.
constexpr int PLAN_VERSION = 1;

// NO_COLOR marks a block without a colour.
constexpr std::int32_t NO_COLOR = -1;

// Put_Colour writes color (0xrrggbb) as "#rrggbb", in lower case, at out and
// returns the end of what it wrote, 7 characters on; Colour_Text returns it.
char* Put_Colour(std::int32_t color, char* out);
std::string Colour_Text(std::int32_t color);

// Parse_Colour reads "#rrggbb", in either case and with nothing around it,
// into *color (0xrrggbb); false for any other text. The file's reader and
// the notes dialog both read colours through it.
bool Parse_Colour(std::string_view text, std::int32_t* color);

// Unknown_Member is a key this version does not know and its value, both as
// their JSON texts were read (the key with its quotes).
struct Unknown_Member {
    std::string key;
    std::string value;
};

// Block_Notes is what a user wrote on a block. Most blocks of a large plan
// have none, so a block holds a pointer that is null for them.
struct Block_Notes {
    std::string name;
    std::string note;
    std::int32_t color = NO_COLOR;  // 0xrrggbb
    std::vector<Unknown_Member> unknown;

    bool Empty() const { return name.empty() && note.empty() && color == NO_COLOR && unknown.empty(); }
};

// Plan_Block is one block of a plan and its parts, in address order; each
// part lies inside it, is of its family and smaller, and no two overlap.
// What the parts leave of the block is free space, not held. About 64 bytes
// a block.
struct Plan_Block {
    uint128 base = 0;  // an IPv4 address in the low 32 bits
    std::vector<Plan_Block> parts;
    std::unique_ptr<Block_Notes> notes;
    std::int16_t prefix = 0;
    bool ipv6 = false;

    Plan_Block() = default;
    Plan_Block(bool v6, uint128 first, int length) : base(first), prefix(static_cast<std::int16_t>(length)), ipv6(v6) {}
    Plan_Block(Plan_Block&&) = default;
    Plan_Block& operator=(Plan_Block&&) = default;
    Plan_Block(const Plan_Block& other);
    Plan_Block& operator=(const Plan_Block& other);

    int Bits() const { return ipv6 ? 128 : 32; }
    // Host_Part is the mask of the block's host bits.
    uint128 Host_Part() const
    {
        const int host_bits = Bits() - prefix;
        if (host_bits <= 0)
            return 0;
        return host_bits >= 128 ? ~uint128{0} : (uint128{1} << host_bits) - 1;
    }
    // Last is the block's last address.
    uint128 Last() const { return base | Host_Part(); }
    // Holds is true when other (of either family) lies wholly inside this block.
    bool Holds(const Plan_Block& other) const;
};

// Address_Plan is a whole plan: its networks (roots) in address order, IPv4
// before IPv6, none overlapping another, and the top-level keys this version
// does not know.
struct Address_Plan {
    Reserve reserve = Reserve::STANDARD;  // the provider its subnets are for; "reserve" in the file
    std::vector<Plan_Block> networks;
    std::vector<Unknown_Member> unknown;
};

// Block_Text is the block's network as the file and --report write it:
// "10.0.0.0/24", "2001:db8::/48".
std::string Block_Text(const Plan_Block& block);

// Free_Blocks lists the free space of block in the fewest blocks, in address
// order: what its parts leave of it. A block without parts has none.
std::vector<Plan_Block> Free_Blocks(const Plan_Block& block);

// Each_Part_And_Gap walks the parts of block once, in address order: it
// calls gap(first, last) for each range of addresses the parts leave free
// (before a part, or after the last) and part(p) for each part. A block
// without parts has no gaps. A million parts are walked in one pass, with no
// list of the free space made.
template <class Part, class Gap>
void Each_Part_And_Gap(const Plan_Block& block, Part&& part, Gap&& gap)
{
    if (block.parts.empty())
        return;
    const uint128 last = block.Last();
    uint128 next = block.base;  // the first address no part has covered
    bool covered_to_end = false;
    for (const Plan_Block& p : block.parts) {
        if (p.base > next)
            gap(next, static_cast<uint128>(p.base - 1));
        const uint128 p_last = p.Last();
        covered_to_end = p_last == last;
        next = p_last + 1;
        part(p);
    }
    if (!covered_to_end)
        gap(next, last);
}

// Add_Free_Range appends to *free the fewest blocks (of the family ipv6
// says) that cover first to last, in address order.
void Add_Free_Range(bool ipv6, uint128 first, uint128 last, std::vector<Plan_Block>* free);

// Parse_Plan reads the text of a plan file. On error it leaves *plan alone,
// sets *error to one line naming the place, "line 3, column 5: ..." for the
// JSON itself or "networks[0].blocks[1]: 10.0.0.128/25 overlaps
// 10.0.0.0/24" for what it says, and returns false.
bool Parse_Plan(std::string_view text, Address_Plan* plan, std::string* error);

// Write_Plan appends plan to *out in the canonical form: keys in a fixed
// order, unknown ones after them in the order read, parts in address order,
// free space left out, two-space indentation, a final newline. Parse_Plan
// then Write_Plan gives back the bytes of a file that Write_Plan wrote.
void Write_Plan(const Address_Plan& plan, std::string* out);

// Read_Plan_File reads the plan file at path; on error *error is one line
// that begins with path ("lab.nqplan: networks[0]: ...").
bool Read_Plan_File(const std::string& path, Address_Plan* plan, std::string* error);

// Save_Plan_File writes plan to path atomically (netquill_atomic_file.h); on
// error *error is one line that begins with path, and the old file stands.
bool Save_Plan_File(const std::string& path, const Address_Plan& plan, std::string* error);

#endif
