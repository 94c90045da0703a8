// Tests of the rows of a plan's tree table: open blocks show their parts
// with the free space between them, closed ones hide theirs, a block keeps
// its open state through the edits that move it, and the rows remade for
// one block after an edit are those a whole rebuild makes.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "netquill_plan_outline.h"
#include "plan_texts.h"

namespace {

// rows_of is the rows as "  10.0.0.0/26" (two blanks a level), free space
// marked "free".
std::string rows_of(const Plan_Outline& outline)
{
    std::string text;
    for (const Outline_Row& row : outline.Rows()) {
        // The block is built from the row's own family, base and prefix, so free rows, which stand
        // for no block of the plan, are written by the same code.
        Plan_Block block(row.ipv6, row.base, row.prefix);
        text += std::string(2u * row.depth, ' ') + Block_Text(block) + (row.Free() ? " free" : "") + "\n";
    }
    return text;
}

const char SITE[] = R"({"network": "10.0.0.0/24", "blocks": [{"network": "10.0.0.64/26", "blocks": [{"network": "10.0.0.64/27"}]},
    {"network": "10.0.0.192/27"}]}, {"network": "2001:db8::/32"})";

TEST(PlanOutline, OpenBlocksShowTheirPartsAndFreeSpaceInAddressOrder)
{
    const Address_Plan plan = plan_of(SITE);
    Plan_Outline outline;
    // Nothing has been opened yet, so only the roots have rows.
    outline.Rebuild(plan);
    EXPECT_EQ(rows_of(outline), "10.0.0.0/24\n2001:db8::/32\n");

    outline.Set_Open(Key_Of(plan.networks[0]), true);
    outline.Set_Open(Key_Of(plan.networks[0].parts[0]), true);
    outline.Rebuild(plan);
    EXPECT_EQ(rows_of(outline), "10.0.0.0/24\n"
                                "  10.0.0.0/26 free\n"
                                "  10.0.0.64/26\n"
                                "    10.0.0.64/27\n"
                                "    10.0.0.96/27 free\n"
                                "  10.0.0.128/26 free\n"
                                "  10.0.0.192/27\n"
                                "  10.0.0.224/27 free\n"
                                "2001:db8::/32\n");
    EXPECT_EQ(outline.Row_Of(Key_Of(plan.networks[0].parts[1])), 6u);

    // Closed, the root hides all below it; opened again, the part inside
    // it is still open.
    outline.Set_Open(Key_Of(plan.networks[0]), false);
    outline.Rebuild(plan);
    EXPECT_EQ(rows_of(outline), "10.0.0.0/24\n2001:db8::/32\n");
    // The number of rows, one past the last index, stands for a block that has no row.
    EXPECT_EQ(outline.Row_Of(Key_Of(plan.networks[0].parts[1])), outline.Rows().size());
    outline.Set_Open(Key_Of(plan.networks[0]), true);
    outline.Rebuild(plan);
    EXPECT_EQ(outline.Rows().size(), 9u);
}

TEST(PlanOutline, OpenStateFollowsABlockThroughEditsAndGoesWithIt)
{
    Plan_Editor editor(plan_of(SITE));
    Plan_Outline outline;
    // The key is made from the block's address and is taken before the edits, so it still names
    // the block when its path changes from {0,0} to {1,0}.
    const Block_Key part = Key_Of(Block_At(editor.Plan(), {0, 0}));
    outline.Set_Open(Key_Of(editor.Plan().networks[0]), true);
    outline.Set_Open(part, true);
    std::string error;
    ASSERT_TRUE(editor.Add_Network(Plan_Block(false, 0x01000000u, 8), &error));  // moves every root
    outline.Rebuild(editor.Plan());
    EXPECT_TRUE(outline.Is_Open(part));
    EXPECT_EQ(Path_Of(editor.Plan(), part), (Block_Path{1, 0}));
    ASSERT_TRUE(editor.Join({1}, &error));
    outline.Rebuild(editor.Plan());
    EXPECT_FALSE(outline.Is_Open(part));
    EXPECT_EQ(rows_of(outline), "1.0.0.0/8\n10.0.0.0/24\n2001:db8::/32\n");
    // An empty path is the answer for a block the plan does not have.
    EXPECT_TRUE(Path_Of(editor.Plan(), part).empty());
}

// ---- The rows of one block remade after an edit ----

// A step edits the plan, or opens or closes a block, as the window does, and
// gives the path of the block whose rows the window remakes then (none for
// a change no row shows).
using Step = std::function<std::optional<Block_Path>(Plan_Editor&, Plan_Outline&)>;

Step divide(const Block_Path& path, int prefix)
{
    // The captures are copies because the step runs long after the arguments of divide are gone.
    // The other makers of steps rely on the same.
    return [=](Plan_Editor& editor, Plan_Outline& outline) {
        std::string error;
        EXPECT_TRUE(editor.Divide(path, prefix, &error)) << error;
        // A divided block is opened so that its new parts show, and this has to happen before the
        // caller remakes the rows.
        outline.Set_Open(Key_Of(Block_At(editor.Plan(), path)), true);
        return std::optional<Block_Path>(path);
    };
}

Step join(const Block_Path& path)
{
    return [=](Plan_Editor& editor, Plan_Outline&) {
        std::string error;
        EXPECT_TRUE(editor.Join(path, &error)) << error;
        return std::optional<Block_Path>(path);
    };
}

Step remove(const Block_Path& path)
{
    return [=](Plan_Editor& editor, Plan_Outline&) {
        editor.Remove(path);
        // The block itself is gone, so its parent's rows are remade: {0,0,1} gives {0,0}, and a
        // root such as {1} gives the empty path, the list of networks. The path must not be empty.
        return std::optional<Block_Path>(Block_Path(path.begin(), path.end() - 1));
    };
}

Step fill(const Block_Path& path, std::uint32_t base, int prefix)
{
    return [=](Plan_Editor& editor, Plan_Outline&) {
        std::string error;
        EXPECT_TRUE(editor.Fill(path, Plan_Block(false, base, prefix), {{20, "lab"}, {10, ""}}, &error)) << error;
        return std::optional<Block_Path>(path);
    };
}

Step add(bool ipv6, uint128 base, int prefix)
{
    return [=](Plan_Editor& editor, Plan_Outline&) {
        std::string error;
        EXPECT_TRUE(editor.Add_Network(Plan_Block(ipv6, base, prefix), &error)) << error;
        // An empty path is not the same as no path: it asks for the rows of all networks, since a
        // new one may land anywhere in the order.
        return std::optional<Block_Path>(Block_Path{});
    };
}

Step name(const Block_Path& path)
{
    return [=](Plan_Editor& editor, Plan_Outline&) {
        editor.Set_Notes(path, "renamed", "", NO_COLOR);
        // A name changes no row, so nothing is remade and the rows must still be right as they
        // stand.
        return std::optional<Block_Path>();
    };
}

Step undo_redo(bool undo)
{
    return [=](Plan_Editor& editor, Plan_Outline&) {
        const Plan_Editor::Step step = undo ? editor.Undo() : editor.Redo();
        // The editor reports whether the step changed a block's parts and which block that was.
        // Undoing a change of notes gives no path.
        return step.parts ? std::optional<Block_Path>(step.parts_of) : std::nullopt;
    };
}
const Step undo = undo_redo(true);
const Step redo = undo_redo(false);

Step show(const Block_Path& path, bool open)
{
    return [=](Plan_Editor& editor, Plan_Outline& outline) {
        outline.Set_Open(Key_Of(Block_At(editor.Plan(), path)), open);
        return std::optional<Block_Path>(path);
    };
}

// Row_Difference names the first row where got differs from want, the
// blocks pointed to included; "" when they are the same.
std::string Row_Difference(const Plan_Outline& got, const Plan_Outline& want)
{
    // The sizes are compared first so that the loop can index both lists.
    if (got.Rows().size() != want.Rows().size())
        return std::to_string(got.Rows().size()) + " rows, not " + std::to_string(want.Rows().size()) + "\n" +
               rows_of(got);
    for (std::size_t i = 0; i < got.Rows().size(); ++i) {
        const Outline_Row& g = got.Rows()[i];
        const Outline_Row& w = want.Rows()[i];
        // The pointers are compared as well because an edit can move blocks in memory. A row left
        // over from before would show the right address and yet point to the wrong place. Both
        // outlines must be built from the same plan for this to mean anything.
        if (!(g.Row_Key() == w.Row_Key()) || g.block != w.block || g.depth != w.depth)
            return "row " + std::to_string(i) + " differs\n" + rows_of(got);
    }
    return "";
}

// Adds to the set without clearing it, so calling it after each step collects the keys of all
// blocks seen so far, those since removed included.
void Add_Keys(const std::vector<Plan_Block>& blocks, std::set<Block_Key>* keys)
{
    for (const Plan_Block& block : blocks) {
        keys->insert(Key_Of(block));
        Add_Keys(block.parts, keys);
    }
}

// The plan's blocks by path: {0} 10.0.0.0/16, {0,0} 10.0.0.0/24,
// {0,0,0} 10.0.0.64/26, {0,0,0,0} 10.0.0.64/27, {0,0,1} 10.0.0.192/27,
// {0,1} 10.0.2.0/23, {0,2} 10.0.128.0/17, {1} 10.1.0.0/24,
// {2} 2001:db8::/32, {2,0} 2001:db8::/48.
const char NESTED[] = R"({"network": "10.0.0.0/16", "blocks": [
    {"network": "10.0.0.0/24", "blocks": [{"network": "10.0.0.64/26", "blocks": [{"network": "10.0.0.64/27"}]},
                                          {"network": "10.0.0.192/27"}]},
    {"network": "10.0.2.0/23"}, {"network": "10.0.128.0/17"}]},
  {"network": "10.1.0.0/24"},
  {"network": "2001:db8::/32", "blocks": [{"network": "2001:db8::/48"}]})";

struct Partial_Case {
    const char* what;
    std::vector<Block_Path> open;  // opened before the first step
    std::vector<Step> steps;
};

TEST(PlanOutline, RowsRemadeForOneBlockAreThoseOfAWholeRebuild)
{
    const std::vector<Partial_Case> cases = {
        {"divide a shown leaf in two, undo, redo", {{0}}, {divide({0, 1}, 24), undo, redo}},
        {"divide a leaf into sixteen, join, undo, redo", {{0}}, {divide({0, 2}, 21), join({0, 2}), undo, redo}},
        {"divide the last row, IPv6", {{2}}, {divide({2, 0}, 52), divide({2, 0, 15}, 53), undo, undo}},
        {"edits inside a closed block", {{0, 0, 0}}, {divide({0, 0, 0, 0}, 28), join({0, 0}), undo, redo, undo}},
        {"join a block whose open parts go", {{0}, {0, 0}, {0, 0, 0}}, {join({0, 0}), undo, redo, undo}},
        {"join a closed block", {{0}}, {join({0, 0}), undo}},
        {"remove parts, undo, redo",
         {{0}, {0, 0}, {0, 0, 0}},
         {remove({0, 0, 1}), remove({0, 0, 0}), undo, undo, redo}},
        {"remove and add networks",
         {{0}, {2}},
         {remove({1}), add(false, 0xC0A80000u, 24), add(true, uint128{0xFD00} << 112, 48), undo, undo, undo, redo}},
        {"fill free space, name a block", {{0}, {0, 0}}, {fill({0, 0}, 0x0A000080u, 26), undo, redo, name({0, 0, 1}), undo}},
        {"open and close blocks",
         {{0}},
         {show({0, 0}, true), show({0, 0, 0}, true), show({0, 0}, false), show({0}, false), show({0}, true),
          show({2}, true)}},
    };
    for (const Partial_Case& c : cases) {
        Plan_Editor editor(plan_of(NESTED));
        Plan_Outline outline;
        for (const Block_Path& path : c.open)
            outline.Set_Open(Key_Of(Block_At(editor.Plan(), path)), true);
        outline.Rebuild(editor.Plan());
        // Keys are gathered before the first step too, so that the open state of blocks a step
        // removes is still compared afterwards.
        std::set<Block_Key> keys;
        Add_Keys(editor.Plan().networks, &keys);
        for (std::size_t step = 0; step < c.steps.size(); ++step) {
            const std::optional<Block_Path> changed = c.steps[step](editor, outline);
            // The copy is made after the step and before the rows are remade. Both outlines thus
            // start from the same open state, and only the way they are remade differs.
            Plan_Outline whole = outline;
            whole.Rebuild(editor.Plan());
            // Without a path the outline is left alone and compared as it is, which checks that
            // the step really needed no new rows.
            if (changed)
                outline.Rebuild_Parts(editor.Plan(), *changed);
            Add_Keys(editor.Plan().networks, &keys);
            EXPECT_EQ(Row_Difference(outline, whole), "") << c.what << ", step " << step;
            for (const Block_Key& key : keys)
                EXPECT_EQ(outline.Is_Open(key), whole.Is_Open(key))
                    << c.what << ", step " << step << ": " << Block_Text(Plan_Block(key.ipv6, key.base, key.prefix));
        }
    }
}

TEST(PlanOutline, RowsAreFoundByTheirKeys)
{
    const Address_Plan plan = plan_of(NESTED);
    Plan_Outline outline;
    // The block at {0,0,0} stays closed, so that {0,0,0,0} is in the plan but has no row.
    for (const Block_Path& path : {Block_Path{0}, Block_Path{0, 0}, Block_Path{2}})
        outline.Set_Open(Key_Of(Block_At(plan, path)), true);
    outline.Rebuild(plan);
    for (std::size_t i = 0; i < outline.Rows().size(); ++i) {
        const Outline_Row& row = outline.Rows()[i];
        // Row_Named finds free rows as well as blocks, while Row_Of, on the next line, knows
        // blocks only and answers with the number of rows for a free one.
        EXPECT_EQ(outline.Row_Named(row.Row_Key()), i) << i;
        EXPECT_EQ(outline.Row_Of(row.Row_Key()), row.Free() ? outline.Rows().size() : i) << i;
    }
    // A block hidden in a closed one, and a block the plan lacks.
    EXPECT_EQ(outline.Row_Named(Key_Of(Block_At(plan, {0, 0, 0, 0}))), outline.Rows().size());
    EXPECT_EQ(outline.Row_Named(Block_Key{false, 0x0A000000u, 25}), outline.Rows().size());
}

}  // namespace
