// Tests of the rows of a plan's tree table: open blocks show their parts
// with the free space between them, closed ones hide theirs, and a block
// keeps its open state through the edits that move it.
#include <gtest/gtest.h>

#include <string>

#include "netquill_plan_outline.h"
#include "plan_texts.h"

namespace {

// rows_of is the rows as "  10.0.0.0/26" (two blanks a level), free space
// marked "free".
std::string rows_of(const Plan_Outline& outline)
{
    std::string text;
    for (const Outline_Row& row : outline.Rows()) {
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
    EXPECT_EQ(outline.Row_Of(Key_Of(plan.networks[0].parts[1])), outline.Rows().size());
    outline.Set_Open(Key_Of(plan.networks[0]), true);
    outline.Rebuild(plan);
    EXPECT_EQ(outline.Rows().size(), 9u);
}

TEST(PlanOutline, OpenStateFollowsABlockThroughEditsAndGoesWithIt)
{
    Plan_Editor editor(plan_of(SITE));
    Plan_Outline outline;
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
    EXPECT_TRUE(Path_Of(editor.Plan(), part).empty());
}

}  // namespace
