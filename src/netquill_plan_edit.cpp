// The edits of a plan. Every edit is one of five swaps between the plan and
// the edit's own store: a block's parts (divide, join), a block's notes, one
// block in or out of its list (add, remove), blocks merged into or taken
// out of a list (fill), or the plan's provider. A swap done twice is undone,
// so undo and redo are the same call, and a join of a million parts moves
// one vector.
#include "netquill_plan_edit.h"

#include <algorithm>
#include <limits>

namespace {

// Container_Index is where a block of base (of its family) stands or would
// stand in blocks, sorted IPv4 first.
std::size_t Container_Index(const std::vector<Plan_Block>& blocks, bool ipv6, uint128 base)
{
    const auto at = std::lower_bound(blocks.begin(), blocks.end(), std::make_pair(ipv6, base),
                                     [](const Plan_Block& b, const std::pair<bool, uint128>& key) {
                                         return b.ipv6 != key.first ? !b.ipv6 : b.base < key.second;
                                     });
    return static_cast<std::size_t>(at - blocks.begin());
}

// Holder_Index is the index of the block of blocks that holds address, or
// blocks.size() when none does.
std::size_t Holder_Index(const std::vector<Plan_Block>& blocks, bool ipv6, uint128 address)
{
    std::size_t i = Container_Index(blocks, ipv6, address);
    if (i < blocks.size() && blocks[i].ipv6 == ipv6 && blocks[i].base == address)
        return i;
    if (i > 0 && blocks[i - 1].ipv6 == ipv6 && blocks[i - 1].base <= address && address <= blocks[i - 1].Last())
        return i - 1;
    return blocks.size();
}

}  // namespace

const Plan_Block& Block_At(const Address_Plan& plan, const Block_Path& path)
{
    const Plan_Block* block = &plan.networks.at(path.at(0));
    for (std::size_t i = 1; i < path.size(); ++i)
        block = &block->parts.at(path[i]);
    return *block;
}

Block_Path Holding_Path(const Address_Plan& plan, bool ipv6, uint128 address)
{
    Block_Path path;
    const std::vector<Plan_Block>* blocks = &plan.networks;
    for (;;) {
        const std::size_t i = Holder_Index(*blocks, ipv6, address);
        if (i == blocks->size())
            return path;
        path.push_back(i);
        blocks = &(*blocks)[i].parts;
    }
}

bool Has_Notes(const Plan_Block& block)
{
    if (block.notes && !block.notes->Empty())
        return true;
    return std::any_of(block.parts.begin(), block.parts.end(), [](const Plan_Block& part) { return Has_Notes(part); });
}

struct Plan_Editor::Edit {
    enum Kind { PARTS, NOTES, PLACE, MERGE, RESERVE };
    Kind kind;
    // The block (PARTS, NOTES), or the block whose parts are the list
    // (PLACE, MERGE; empty for the roots).
    Block_Path path;
    std::size_t index = 0;           // PLACE: where the block stands in its list
    std::vector<Plan_Block> blocks;  // PARTS: the other parts; PLACE, MERGE: the blocks while out
    std::vector<uint128> bases;      // MERGE: the bases of the blocks merged in
    std::unique_ptr<Block_Notes> notes;
    bool out = true;                 // PLACE, MERGE: the blocks are here, not in the plan
    Reserve reserve = Reserve::STANDARD;  // RESERVE: the provider while it is not the plan's

    Edit(Kind k, Block_Path p) : kind(k), path(std::move(p)) {}
};

Plan_Editor::Plan_Editor() = default;
Plan_Editor::Plan_Editor(Address_Plan plan) : plan_(std::move(plan)) {}
Plan_Editor::~Plan_Editor() = default;
Plan_Editor::Plan_Editor(Plan_Editor&&) noexcept = default;
Plan_Editor& Plan_Editor::operator=(Plan_Editor&&) noexcept = default;

Plan_Block& Plan_Editor::Mutable_At(const Block_Path& path)
{
    return const_cast<Plan_Block&>(Block_At(plan_, path));
}

void Plan_Editor::Apply(Edit& edit)
{
    if (edit.kind == Edit::RESERVE) {
        std::swap(plan_.reserve, edit.reserve);
        return;
    }
    std::vector<Plan_Block>& list = edit.path.empty() ? plan_.networks : Mutable_At(edit.path).parts;
    switch (edit.kind) {
    case Edit::PARTS:
        std::swap(Mutable_At(edit.path).parts, edit.blocks);
        return;
    case Edit::NOTES:
        std::swap(Mutable_At(edit.path).notes, edit.notes);
        return;
    case Edit::RESERVE: return;
    case Edit::PLACE:
        if (edit.out) {
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(edit.index), std::move(edit.blocks[0]));
            edit.blocks.clear();
        } else {
            edit.blocks.push_back(std::move(list[edit.index]));
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(edit.index));
        }
        break;
    case Edit::MERGE: {
        // Both lists are in address order; the blocks merged in are told
        // from the others by their bases when they go out again.
        std::vector<Plan_Block> kept, moved;
        if (edit.out) {
            edit.bases.clear();
            for (const Plan_Block& b : edit.blocks)
                edit.bases.push_back(b.base);
            kept.reserve(list.size() + edit.blocks.size());
            std::merge(std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()),
                       std::make_move_iterator(edit.blocks.begin()), std::make_move_iterator(edit.blocks.end()),
                       std::back_inserter(kept), [](const Plan_Block& a, const Plan_Block& b) { return a.base < b.base; });
        } else {
            for (Plan_Block& b : list)
                (std::binary_search(edit.bases.begin(), edit.bases.end(), b.base) ? moved : kept).push_back(std::move(b));
        }
        list = std::move(kept);
        edit.blocks = std::move(moved);
        break;
    }
    }
    edit.out = !edit.out;
}

void Plan_Editor::Push(std::unique_ptr<Edit> edit)
{
    edits_.resize(done_);
    if (saved_ > done_)
        saved_ = std::numeric_limits<std::size_t>::max();
    Apply(*edit);
    edits_.push_back(std::move(edit));
    ++done_;
}

Plan_Editor::Step Plan_Editor::Applied(Edit& edit)
{
    Apply(edit);
    Step step;
    step.done = true;
    step.block = edit.path;
    if (edit.kind == Edit::PLACE)
        step.block.push_back(edit.index);
    step.parts = edit.kind != Edit::NOTES && edit.kind != Edit::RESERVE;
    if (step.parts)
        step.parts_of = edit.path;
    return step;
}

Plan_Editor::Step Plan_Editor::Undo()
{
    return Can_Undo() ? Applied(*edits_[--done_]) : Step{};
}

Plan_Editor::Step Plan_Editor::Redo()
{
    return Can_Redo() ? Applied(*edits_[done_++]) : Step{};
}

bool Plan_Editor::Divide(const Block_Path& path, int new_prefix, std::string* error)
{
    const Plan_Block& block = Block_At(plan_, path);
    if (!block.parts.empty()) {
        *error = Block_Text(block) + " has parts already: join them first";
        return false;
    }
    if (new_prefix <= block.prefix || new_prefix > block.Bits() || new_prefix - block.prefix > 20) {
        *error = Block_Text(block) + " cannot be divided into /" + std::to_string(new_prefix) + " (at most 2^20 parts, each smaller)";
        return false;
    }
    auto edit = std::make_unique<Edit>(Edit::PARTS, path);
    const std::size_t count = std::size_t{1} << (new_prefix - block.prefix);
    const int shift = block.Bits() - new_prefix;
    edit->blocks.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        edit->blocks.emplace_back(block.ipv6, block.base | (static_cast<uint128>(i) << shift), new_prefix);
    Push(std::move(edit));
    return true;
}

bool Plan_Editor::Join(const Block_Path& path, std::string* error)
{
    const Plan_Block& block = Block_At(plan_, path);
    if (block.parts.empty()) {
        *error = Block_Text(block) + " has no parts to join";
        return false;
    }
    Push(std::make_unique<Edit>(Edit::PARTS, path));
    return true;
}

bool Plan_Editor::Fill(const Block_Path& path, const Plan_Block& free, const std::vector<Plan_Request>& requests,
                       std::string* error)
{
    if (free.ipv6) {
        *error = "IPv6 counts no hosts: divide the block instead";
        return false;
    }
    const Plan_Block& block = Block_At(plan_, path);
    const bool taken = std::any_of(block.parts.begin(), block.parts.end(), [&](const Plan_Block& part) {
        return part.base <= free.Last() && free.base <= part.Last();
    });
    if (!block.Holds(free) || taken) {
        *error = Block_Text(free) + " is not free space of " + Block_Text(block);
        return false;
    }
    // Sized as the plan's provider counts its subnets: 12 hosts take an aws /27.
    if (std::string refused = Refused_Request(requests, plan_.reserve); !refused.empty()) {
        *error = std::move(refused);
        return false;
    }
    const Plan_Result result =
        Plan_Subnets(Net_Block<Ipv4>{static_cast<std::uint32_t>(free.base), free.prefix}, requests, plan_.reserve);
    if (!result.fits()) {
        *error = Block_Text(free) + " lacks " + std::to_string(result.missing) + " addresses for these hosts";
        return false;
    }
    auto edit = std::make_unique<Edit>(Edit::MERGE, path);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        Plan_Block placed(false, result.blocks[i].base, result.blocks[i].prefix);
        if (!requests[i].name.empty()) {
            placed.notes = std::make_unique<Block_Notes>();
            placed.notes->name = requests[i].name;
        }
        edit->blocks.push_back(std::move(placed));
    }
    std::sort(edit->blocks.begin(), edit->blocks.end(), [](const Plan_Block& a, const Plan_Block& b) { return a.base < b.base; });
    Push(std::move(edit));
    return true;
}

bool Plan_Editor::Add_Network(Plan_Block network, std::string* error)
{
    const std::size_t index = Container_Index(plan_.networks, network.ipv6, network.base);
    for (std::size_t i : {index, index - 1}) {
        if (i < plan_.networks.size() && plan_.networks[i].ipv6 == network.ipv6 &&
            plan_.networks[i].base <= network.Last() && network.base <= plan_.networks[i].Last()) {
            *error = Block_Text(network) + " overlaps " + Block_Text(plan_.networks[i]);
            return false;
        }
    }
    auto edit = std::make_unique<Edit>(Edit::PLACE, Block_Path{});
    edit->index = index;
    edit->blocks.push_back(std::move(network));
    Push(std::move(edit));
    return true;
}

void Plan_Editor::Remove(const Block_Path& path)
{
    auto edit = std::make_unique<Edit>(Edit::PLACE, Block_Path(path.begin(), path.end() - 1));
    edit->index = path.back();
    edit->out = false;
    Push(std::move(edit));
}

void Plan_Editor::Set_Notes(const Block_Path& path, const std::string& name, const std::string& note, std::int32_t color)
{
    const Plan_Block& block = Block_At(plan_, path);
    auto notes = std::make_unique<Block_Notes>();
    if (block.notes)
        notes->unknown = block.notes->unknown;
    notes->name = name;
    notes->note = note;
    notes->color = color;
    auto edit = std::make_unique<Edit>(Edit::NOTES, path);
    if (!notes->Empty())
        edit->notes = std::move(notes);
    Push(std::move(edit));
}

void Plan_Editor::Set_Reserve(Reserve reserve)
{
    auto edit = std::make_unique<Edit>(Edit::RESERVE, Block_Path{});
    edit->reserve = reserve;
    Push(std::move(edit));
}
