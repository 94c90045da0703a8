// Tests of plan edits: each edit, undone and redone, gives back the plan it
// started from byte for byte (the canonical file is the witness), its
// refusals leave the plan as it was, and the plan knows whether it differs
// from the one saved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "netquill_plan_edit.h"
#include "plan_texts.h"

namespace {

// Returns the plan as Write_Plan writes it, so that two states compare as whole strings. This
// covers notes, colors, unknown keys and the provider, most of which compact leaves out.
std::string text_of(const Plan_Editor& editor)
{
    std::string text;
    Write_Plan(editor.Plan(), &text);
    return text;
}

// Compact is the blocks of a plan in one line: "10.0.0.0/24(DMZ)[...]".
std::string compact(const std::vector<Plan_Block>& blocks)
{
    std::string text;
    for (const Plan_Block& b : blocks) {
        // The separator depends on the text of this level alone. A nested list starts again from
        // an empty string, so no space follows its opening bracket.
        text += (text.empty() ? "" : " ") + Block_Text(b);
        // Of the notes only the name is shown. A change of note text, color or provider doesn't
        // appear here and needs text_of to be seen.
        if (b.notes && !b.notes->name.empty())
            text += "(" + b.notes->name + ")";
        if (!b.parts.empty())
            text += "[" + compact(b.parts) + "]";
    }
    return text;
}

const char SITE[] = R"({"network": "10.0.0.0/16", "name": "Paris", "blocks": [
    {"network": "10.0.0.0/24", "name": "DMZ"}, {"network": "10.0.1.0/24", "blocks": [{"network": "10.0.1.0/26"}]}]},
    {"network": "2001:db8::/48", "x": 1})";

TEST(PlanEdit, EachEditUndoesAndRedoesToTheSameBytes)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; each gets its
        // editor and error text as arguments.
        bool (*edit)(Plan_Editor&, std::string*);
        const char* after;
        Block_Path changed;  // the block the undo and the redo change
    };
    const Case cases[] = {
        {"divide in two", [](Plan_Editor& e, std::string* error) { return e.Divide({0, 0}, 25, error); },
         "10.0.0.0/16(Paris)[10.0.0.0/24(DMZ)[10.0.0.0/25 10.0.0.128/25] 10.0.1.0/24[10.0.1.0/26]] 2001:db8::/48", {0, 0}},
        {"divide into /50", [](Plan_Editor& e, std::string* error) { return e.Divide({1}, 50, error); },
         "10.0.0.0/16(Paris)[10.0.0.0/24(DMZ) 10.0.1.0/24[10.0.1.0/26]] "
         "2001:db8::/48[2001:db8::/50 2001:db8:0:4000::/50 2001:db8:0:8000::/50 2001:db8:0:c000::/50]", {1}},
        {"join", [](Plan_Editor& e, std::string* error) { return e.Join({0}, error); }, "10.0.0.0/16(Paris) 2001:db8::/48", {0}},
        {"fill", [](Plan_Editor& e, std::string* error) {
             const Plan_Block free = Free_Blocks(Block_At(e.Plan(), {0, 1})).at(0);  // 10.0.1.64/26
             return e.Fill({0, 1}, free, {{20, "lab"}, {5, ""}}, error);
         },
         "10.0.0.0/16(Paris)[10.0.0.0/24(DMZ) 10.0.1.0/24[10.0.1.0/26 10.0.1.64/27(lab) 10.0.1.96/29]] 2001:db8::/48",
         {0, 1}},
        {"add a network", [](Plan_Editor& e, std::string* error) { return e.Add_Network(Plan_Block(false, 0xC0A80000u, 16), error); },
         "10.0.0.0/16(Paris)[10.0.0.0/24(DMZ) 10.0.1.0/24[10.0.1.0/26]] 192.168.0.0/16 2001:db8::/48", {1}},
        {"remove", [](Plan_Editor& e, std::string*) { e.Remove({0, 0}); return true; },
         "10.0.0.0/16(Paris)[10.0.1.0/24[10.0.1.0/26]] 2001:db8::/48", {0, 0}},
        {"name", [](Plan_Editor& e, std::string*) { e.Set_Notes({1}, "v6", "", 0xABCDEF); return true; },
         "10.0.0.0/16(Paris)[10.0.0.0/24(DMZ) 10.0.1.0/24[10.0.1.0/26]] 2001:db8::/48(v6)", {1}},
        {"provider", [](Plan_Editor& e, std::string*) { e.Set_Reserve(Reserve::AWS); return true; },
         "10.0.0.0/16(Paris)[10.0.0.0/24(DMZ) 10.0.1.0/24[10.0.1.0/26]] 2001:db8::/48", {}},
    };
    for (const Case& c : cases) {
        Plan_Editor editor(plan_of(SITE));
        const std::string before = text_of(editor);
        std::string error;
        ASSERT_TRUE(c.edit(editor, &error)) << c.what << ": " << error;
        // Compared on the full text because the provider case leaves the compact form exactly as
        // it was.
        EXPECT_NE(text_of(editor), before) << c.what;
        EXPECT_EQ(compact(editor.Plan().networks), c.after) << c.what;
        EXPECT_TRUE(editor.Modified()) << c.what;
        // Nothing has been undone yet, so there is nothing to redo.
        EXPECT_FALSE(editor.Redo().done) << c.what;
        const std::string after = text_of(editor);
        const Plan_Editor::Step undone = editor.Undo();
        EXPECT_TRUE(undone.done) << c.what;
        EXPECT_EQ(undone.block, c.changed) << c.what;
        EXPECT_EQ(text_of(editor), before) << c.what;
        // A new editor counts its starting plan as saved, so going back to it clears the flag
        // without a call to Mark_Saved.
        EXPECT_FALSE(editor.Modified()) << c.what;
        // A second undo finds nothing, which shows that each edit is one step, even a fill that
        // adds two blocks.
        EXPECT_FALSE(editor.Undo().done) << c.what;
        const Plan_Editor::Step redone = editor.Redo();
        EXPECT_TRUE(redone.done) << c.what;
        EXPECT_EQ(redone.block, c.changed) << c.what;
        EXPECT_EQ(redone.parts, undone.parts) << c.what;
        EXPECT_EQ(redone.parts_of, undone.parts_of) << c.what;
        EXPECT_EQ(text_of(editor), after) << c.what;
        // Undone once more, since a redo must leave a step that can itself be undone.
        editor.Undo();
        EXPECT_EQ(text_of(editor), before) << c.what;
    }
}

TEST(PlanEdit, TheProviderIsKeptInTheFileAndUndoneWithTheOtherEdits)
{
    Plan_Editor editor(plan_of(SITE));
    std::string error;
    // From /24 to /28 is 4 more bits, so 16 parts, counted again below.
    ASSERT_TRUE(editor.Divide({0, 0}, 28, &error));
    editor.Set_Reserve(Reserve::GCP);
    // Two provider changes in a row stay two steps: the first undo gives GCP, the second STANDARD.
    editor.Set_Reserve(Reserve::AWS);
    EXPECT_EQ(editor.Plan().reserve, Reserve::AWS);
    EXPECT_NE(text_of(editor).find("\"version\": 1,\n  \"reserve\": \"aws\",\n"), std::string::npos) << text_of(editor);
    editor.Undo();
    EXPECT_EQ(editor.Plan().reserve, Reserve::GCP);
    editor.Undo();
    EXPECT_EQ(editor.Plan().reserve, Reserve::STANDARD);
    // The standard provider is written by leaving the key out, so a plan that never chose one
    // keeps its bytes.
    EXPECT_EQ(text_of(editor).find("reserve"), std::string::npos);
    // The two undos took back only the provider changes; the division made before them still
    // stands.
    EXPECT_EQ(Block_At(editor.Plan(), {0, 0}).parts.size(), 16u);
    editor.Redo();
    editor.Redo();
    EXPECT_EQ(editor.Plan().reserve, Reserve::AWS);
}

TEST(PlanEdit, NotesKeepUnknownKeysAndEmptyNotesGo)
{
    Plan_Editor editor(plan_of(SITE));
    editor.Set_Notes({1}, "v6", "a note", 0x00FF00);
    std::string text = text_of(editor);
    // The known keys come first and the unknown "x" after them, with the color as six lowercase
    // hex digits.
    EXPECT_NE(text.find("\"name\": \"v6\",\n      \"note\": \"a note\",\n      \"color\": \"#00ff00\",\n      \"x\": 1"),
              std::string::npos)
        << text;
    // DMZ had nothing but a name, so clearing it leaves no notes at all, rather than an empty set
    // of them.
    editor.Set_Notes({0, 0}, "", "", NO_COLOR);
    EXPECT_FALSE(Block_At(editor.Plan(), {0, 0}).notes);
}

// Fill sizes the blocks as the plan's provider counts its subnets, as
// --plan --reserve does: an aws /28 holds 11 hosts, so 12 take a /27; a
// request no allowed size holds is refused in --plan's words.
TEST(PlanEdit, FillSizesBlocksAsThePlansProviderCountsThem)
{
    Plan_Editor editor(plan_of(SITE));
    editor.Set_Reserve(Reserve::AWS);
    const Plan_Block free = Free_Blocks(Block_At(editor.Plan(), {0, 1})).at(0);  // 10.0.1.64/26
    std::string error;
    // An aws subnet loses 5 addresses: a /28 holds 16 - 5 = 11, so 12 hosts take a /27. For 3
    // hosts 8 addresses would do, but /28 is the smallest size allowed.
    ASSERT_TRUE(editor.Fill({0, 1}, free, {{12, "web"}, {3, ""}}, &error)) << error;
    EXPECT_EQ(compact(Block_At(editor.Plan(), {0}).parts),
              "10.0.0.0/24(DMZ) 10.0.1.0/24[10.0.1.0/26 10.0.1.64/27(web) 10.0.1.96/28]");

    const std::string before = text_of(editor);
    EXPECT_FALSE(editor.Fill({0, 1}, Plan_Block(false, 0x0A000180u, 25), {{5, ""}, {100000, "big"}}, &error));
    EXPECT_EQ(error, "request 2 \"100000=big\": aws subnets are /16 to /28, holding 65531 hosts at most");
    EXPECT_EQ(text_of(editor), before);
}

TEST(PlanEdit, RefusedEditsLeaveThePlanAsItWas)
{
    struct Case {
        bool (*edit)(Plan_Editor&, std::string*);
        const char* error;
    };
    const Case cases[] = {
        {[](Plan_Editor& e, std::string* error) { return e.Divide({0}, 17, error); },
         "10.0.0.0/16 has parts already: join them first"},
        {[](Plan_Editor& e, std::string* error) { return e.Divide({0, 0}, 24, error); },
         "10.0.0.0/24 cannot be divided into /24 (at most 2^20 parts, each smaller)"},
        {[](Plan_Editor& e, std::string* error) { return e.Divide({0, 0}, 33, error); },
         "10.0.0.0/24 cannot be divided into /33 (at most 2^20 parts, each smaller)"},
        {[](Plan_Editor& e, std::string* error) { return e.Divide({1}, 69, error); },
         "2001:db8::/48 cannot be divided into /69 (at most 2^20 parts, each smaller)"},
        {[](Plan_Editor& e, std::string* error) { return e.Join({0, 0}, error); }, "10.0.0.0/24 has no parts to join"},
        {[](Plan_Editor& e, std::string* error) { return e.Add_Network(Plan_Block(false, 0x0A000100u, 24), error); },
         "10.0.1.0/24 overlaps 10.0.0.0/16"},
        {[](Plan_Editor& e, std::string* error) { return e.Add_Network(Plan_Block(false, 0, 0), error); },
         "0.0.0.0/0 overlaps 10.0.0.0/16"},
        {[](Plan_Editor& e, std::string* error) { return e.Fill({0, 1}, Plan_Block(false, 0x0A000140u, 26), {{100, ""}}, error); },
         "10.0.1.64/26 lacks 64 addresses for these hosts"},
        {[](Plan_Editor& e, std::string* error) { return e.Fill({0, 1}, Plan_Block(false, 0x0A000100u, 25), {{1, ""}}, error); },
         "10.0.1.0/25 is not free space of 10.0.1.0/24"},
    };
    for (const Case& c : cases) {
        Plan_Editor editor(plan_of(SITE));
        const std::string before = text_of(editor);
        std::string error;
        EXPECT_FALSE(c.edit(editor, &error)) << c.error;
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(text_of(editor), before) << c.error;
        // A refusal must not record a step either, or the next undo would appear to do nothing.
        EXPECT_FALSE(editor.Can_Undo()) << c.error;
    }
}

TEST(PlanEdit, ModifiedFollowsTheSavedPlanThroughUndoAndRedo)
{
    Plan_Editor editor(plan_of(SITE));
    std::string error;
    ASSERT_TRUE(editor.Divide({0, 0}, 26, &error));
    editor.Mark_Saved();
    EXPECT_FALSE(editor.Modified());
    // The saved plan is the divided one, so undoing past it makes the plan differ from its file.
    editor.Undo();
    EXPECT_TRUE(editor.Modified());
    editor.Redo();
    EXPECT_FALSE(editor.Modified());
    editor.Undo();
    // A new edit after an undo drops the redo: the saved plan is gone.
    editor.Remove({1});
    // This gives back the starting plan, but the saved one had the division, which can no longer
    // be reached by redo.
    editor.Undo();
    EXPECT_TRUE(editor.Modified());
    // A plan restored from a crash's copy differs from its file until saved,
    // however far it is undone.
    editor.Mark_Saved();
    editor.Mark_Unsaved();
    EXPECT_TRUE(editor.Modified());
    // Redoes the removal and undoes it, returning to the very state that was marked saved before
    // Mark_Unsaved. It must still count as modified.
    editor.Redo();
    editor.Undo();
    EXPECT_TRUE(editor.Modified());
    editor.Mark_Saved();
    EXPECT_FALSE(editor.Modified());
}

TEST(PlanEdit, HoldingPathIsTheSmallestBlockHoldingTheAddress)
{
    const Address_Plan plan = plan_of(SITE);
    struct Case {
        bool ipv6;
        uint128 address;
        Block_Path path;
    };
    const Case cases[] = {
        {false, 0x0A000105u, {0, 1, 0}},  // 10.0.1.5 in 10.0.1.0/26
        {false, 0x0A000180u, {0, 1}},     // 10.0.1.128: free space of 10.0.1.0/24
        {false, 0x0A0000FFu, {0, 0}},
        {false, 0x0A010000u, {}},         // 10.1.0.0: no root
        {false, 0x09FFFFFFu, {}},
        {true, uint128{0x20010DB8u} << 96, {1}},
        {true, 0x0A000105u, {}},          // ::a00:105 is IPv6
    };
    for (const Case& c : cases)
        EXPECT_EQ(Holding_Path(plan, c.ipv6, c.address), c.path) << static_cast<std::uint64_t>(c.address);
}

TEST(PlanEdit, HasNotesLooksAtEveryPart)
{
    // The only notes of the first network lie two levels down, and are just a color. Black,
    // #000000, is a color that was set and not the same as none. The second network has a part
    // too, but no notes anywhere.
    const Address_Plan plan = plan_of(R"({"network": "10.0.0.0/16", "blocks": [{"network": "10.0.1.0/24",
        "blocks": [{"network": "10.0.1.0/26", "color": "#000000"}]}]}, {"network": "10.1.0.0/16", "blocks": [{"network": "10.1.0.0/24"}]})");
    EXPECT_TRUE(Has_Notes(plan.networks[0]));
    EXPECT_FALSE(Has_Notes(plan.networks[1]));
}

}  // namespace
