// Editing an address plan: dividing a block into parts, joining its parts
// back, filling free space from host counts, adding and removing networks,
// writing names, notes and colours, and choosing the cloud provider, each undone and redone in constant
// time whatever the size of the plan (a 10.0.0.0/8 in /28s has a million
// parts, all joined back in one step). No toolkit.
#ifndef NETQUILL_NETQUILL_PLAN_EDIT_H
#define NETQUILL_NETQUILL_PLAN_EDIT_H

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "netquill_plan.h"
#include "netquill_plan_file.h"

// Block_Path finds a block: its root's index in the plan's networks, then
// the index of each part on the way down.
using Block_Path = std::vector<std::size_t>;

// Block_At is the block at path in plan; path names one.
const Plan_Block& Block_At(const Address_Plan& plan, const Block_Path& path);

// Holding_Path is the path of the smallest block of plan that holds address
// (of the family ipv6 says), or an empty path when no root holds it.
Block_Path Holding_Path(const Address_Plan& plan, bool ipv6, uint128 address);

// Has_Notes is true when block or one of its parts, at any depth, carries a
// name, a note, a colour or keys this version does not know: what a join
// would throw away.
bool Has_Notes(const Plan_Block& block);

// Plan_Editor holds a plan and the edits made to it, to undo and redo. Each
// edit checks what it is asked and, when it cannot be done, leaves the plan
// as it is, sets *error to one line and returns false.
class Plan_Editor {
public:
    Plan_Editor();
    explicit Plan_Editor(Address_Plan plan);
    ~Plan_Editor();
    Plan_Editor(Plan_Editor&&) noexcept;
    Plan_Editor& operator=(Plan_Editor&&) noexcept;

    const Address_Plan& Plan() const { return plan_; }

    // Divide gives the block at path, which has no parts, the parts of
    // new_prefix (one longer divides it in two); at most 2^20 at once.
    bool Divide(const Block_Path& path, int new_prefix, std::string* error);

    // Join takes away the parts of the block at path, theirs with them.
    bool Join(const Block_Path& path, std::string* error);

    // Fill places a block for each request inside free, a free block of the
    // block at path (Free_Blocks), as --plan --reserve places them under the
    // plan's provider, named after the requests; an IPv4 block only. A
    // request the provider cannot hold is refused in --plan's words.
    bool Fill(const Block_Path& path, const Plan_Block& free, const std::vector<Plan_Request>& requests,
              std::string* error);

    // Add_Network adds network as a root; it may overlap no other root.
    bool Add_Network(Plan_Block network, std::string* error);

    // Remove takes away the block at path with its parts.
    void Remove(const Block_Path& path);

    // Set_Notes writes name, note and color (NO_COLOR for none) on the
    // block at path, keeping its unknown keys.
    void Set_Notes(const Block_Path& path, const std::string& name, const std::string& note, std::int32_t color);

    // Set_Reserve makes reserve the plan's provider, the one whose subnets
    // its blocks are.
    void Set_Reserve(Reserve reserve);

    bool Can_Undo() const { return done_ > 0; }
    bool Can_Redo() const { return done_ < edits_.size(); }

    // Step is what an Undo or a Redo changed, for the window to show it.
    struct Step {
        bool done = false;  // false when there was nothing to undo or redo
        // The block divided, joined, filled or written on, or the root or
        // part added or removed (where it stands, or stood); empty for the
        // provider.
        Block_Path block;
        // parts is true when the parts of parts_of changed (the block
        // divided, joined or filled, or the one a block was removed from or
        // put back in; empty for the roots), false for notes and the
        // provider.
        bool parts = false;
        Block_Path parts_of;
    };

    // Undo takes back the last edit done, and Redo does again the last one
    // undone; each says what it changed.
    Step Undo();
    Step Redo();

    // Modified is true when the plan differs from the one last saved (or
    // opened): undoing back to it makes it false again.
    bool Modified() const { return done_ != saved_; }
    void Mark_Saved() { saved_ = done_; }
    // Mark_Unsaved makes the plan differ from any saved one until the next
    // Mark_Saved, whatever is undone: a plan restored from a crash's copy.
    void Mark_Unsaved() { saved_ = std::numeric_limits<std::size_t>::max(); }

    // Edit is one change, kept so that it can be undone and redone. Applying
    // it swaps what it holds with what the plan holds, so the same call
    // undoes and redoes it.
    struct Edit;

private:
    Plan_Block& Mutable_At(const Block_Path& path);
    void Push(std::unique_ptr<Edit> edit);
    void Apply(Edit& edit);
    // Applied applies edit, as an undo or a redo, and says what it changed.
    Step Applied(Edit& edit);

    Address_Plan plan_;
    std::vector<std::unique_ptr<Edit>> edits_;
    std::size_t done_ = 0;   // edits_[0, done_) are applied
    std::size_t saved_ = 0;  // done_ when last saved; past the end after a redo was dropped
};

#endif
