// The plan window's tree shows what --read-plan writes of the same plan, row
// for row: every block open, both families, the standard way and each
// provider, over the blocks whose hosts are odd (/0, /31, /32, loopback,
// multicast, link-local, class E), nested parts and free space; a table of
// plans opened through the window as a user opens a file, and random plans.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <wx/settings.h>

#include "gui_harness.h"
#include "netquill_plan_rows.h"
#include "netquill_plan_tree.h"
#include "netquill_plan_window.h"

namespace {

// csv_rows reads the CSV that --read-plan writes, each row as its header's
// names to its fields. The plans here have no comma or quote in a name or a
// note.
std::vector<std::map<std::string, std::string>> csv_rows(const std::string& csv)
{
    std::istringstream in(csv);
    std::string line;
    std::vector<std::string> header;
    std::vector<std::map<std::string, std::string>> rows;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');)
            fields.push_back(cell);
        if (!line.empty() && line.back() == ',')
            fields.emplace_back();
        if (header.empty()) {
            header = fields;
            continue;
        }
        std::map<std::string, std::string>& row = rows.emplace_back();
        for (std::size_t i = 0; i < header.size() && i < fields.size(); ++i)
            row[header[i]] = fields[i];
    }
    return rows;
}

std::string without_commas(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    return text;
}

// Tree_Differs is "" when every row of tree, which shows plan with every
// block open, says what --read-plan's row of the same block says, else the
// first row that differs, both ways.
std::string Tree_Differs(const Plan_Tree& tree, const Address_Plan& plan)
{
    std::string csv;
    Write_Plan_Rows(plan, Row_Format::CSV, &csv);
    const auto rows = csv_rows(csv);
    if (static_cast<long>(rows.size()) != tree.GetItemCount())
        return std::to_string(tree.GetItemCount()) + " rows in the tree, " + std::to_string(rows.size()) +
               " written";
    for (long item = 0; item < tree.GetItemCount(); ++item) {
        auto row = rows[static_cast<std::size_t>(item)];
        const bool ipv6 = row["network"].find(':') != std::string::npos;
        const bool free = row["free"] == "true";
        // An IPv6 row puts its first and last address and its count where an
        // IPv4 one has its hosts.
        const std::string written = row["network"] + "|" + (ipv6 ? row["network_start"] : row["host_start"]) + "|" +
                                    (ipv6 ? row["network_end"] : row["host_end"]) + "|" +
                                    (ipv6 ? "" : row["broadcast"]) + "|" +
                                    (ipv6 ? row["address_count"] : row["host_count"]) + "|" +
                                    (free ? std::string(FREE_TEXT) : row["name"]) + "|" + row["note"] + "|" +
                                    row["color"];
        const std::string shown = text(tree.Text(item, 0).AfterLast(' ')) + "|" + text(tree.Text(item, 1)) + "|" +
                                  text(tree.Text(item, 2)) + "|" + text(tree.Text(item, 3)) + "|" +
                                  without_commas(text(tree.Text(item, 4))) + "|" + text(tree.Text(item, NAME_COLUMN)) +
                                  "|" + text(tree.Text(item, NOTE_COLUMN)) + "|" +
                                  text(tree.Text(item, COLOUR_COLUMN));
        if (shown != written)
            return "row " + std::to_string(item) + "\n  tree:       " + shown + "\n  --read-plan: " + written;
    }
    return "";
}

// Open_Every_Block opens every block of plan in outline and makes its rows,
// for a tree of the test's own.
void Open_Every_Block(const Address_Plan& plan, Plan_Outline* outline)
{
    std::vector<const Plan_Block*> todo;
    for (const Plan_Block& root : plan.networks)
        todo.push_back(&root);
    while (!todo.empty()) {
        const Plan_Block* block = todo.back();
        todo.pop_back();
        if (!block->parts.empty())
            outline->Set_Open(Key_Of(*block), true);
        for (const Plan_Block& part : block->parts)
            todo.push_back(&part);
    }
    outline->Rebuild(plan);
}

const char* const PLANS[] = {
    // The blocks whose hosts the report hides or cannot name, as roots and
    // as parts, with free space around the parts.
    R"({"format": "netquill-plan", "version": 1, "networks": [
      {"network": "10.0.0.0/24", "name": "Edge", "blocks": [
        {"network": "10.0.0.0/31", "name": "p2p"}, {"network": "10.0.0.4/32", "name": "loop"},
        {"network": "10.0.0.16/28", "name": "mgmt", "note": "racks", "color": "#a0c4ff"}]},
      {"network": "127.0.0.0/8", "name": "lo", "blocks": [{"network": "127.0.0.0/30"}]},
      {"network": "169.254.0.0/16", "name": "ll"},
      {"network": "192.168.0.0/16", "blocks": [{"network": "192.168.1.0/24", "blocks": [
        {"network": "192.168.1.64/26", "name": "deep"}]}]},
      {"network": "224.0.0.0/24", "name": "mcast"}, {"network": "240.0.0.0/4", "name": "e"},
      {"network": "2001:db8::/48", "name": "v6", "blocks": [{"network": "2001:db8::/64", "name": "lan"},
        {"network": "2001:db8:0:ff::/128"}]}]})",
    // The whole IPv4 space, which shows no hosts, with parts of each kind.
    R"({"format": "netquill-plan", "version": 1, "networks": [
      {"network": "0.0.0.0/0", "name": "all", "blocks": [
        {"network": "10.0.0.0/8", "blocks": [{"network": "10.1.0.0/16"}, {"network": "10.2.3.0/29"}]},
        {"network": "127.0.0.0/8"}, {"network": "224.0.0.0/4"}, {"network": "255.255.255.255/32"}]}]})",
};

// A random plan: roots from the kinds of space, each cut at random depths
// into random parts with free space among them, under a random provider.
class Random_Plan {
public:
    explicit Random_Plan(unsigned seed) : random_(seed) {}

    Address_Plan Make()
    {
        // In address order, as a plan's roots are: 10/8, 100.64/10, 127/8,
        // 169.254/16, 192.168/16, 203.0.113/24, 224/4, 240/4.
        static const std::uint32_t V4_BASES[] = {0x0A000000u, 0x64400000u, 0x7F000000u, 0xA9FE0000u,
                                                 0xC0A80000u, 0xCB007100u, 0xE0000000u, 0xF0000000u};
        Address_Plan plan;
        plan.reserve = static_cast<Reserve>(pick(4));
        for (std::uint32_t base : V4_BASES)
            if (pick(3) != 0) {
                Plan_Block root(false, base, 16 + static_cast<int>(pick(9)));
                root.base &= ~root.Host_Part();
                cut(&root, 0);
                plan.networks.push_back(std::move(root));
            }
        if (pick(2) != 0) {
            Plan_Block root(true, static_cast<uint128>(0x20010DB8u) << 96, 48);
            cut(&root, 0);
            plan.networks.push_back(std::move(root));
        }
        return plan;
    }

private:
    unsigned pick(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(random_); }

    // cut gives block up to four parts of one random longer prefix, each
    // perhaps cut again, perhaps named.
    void cut(Plan_Block* block, int depth)
    {
        const int room = block->Bits() - block->prefix;
        if (room == 0 || depth > 3 || pick(4) == 0)
            return;
        const int steps = 1 + static_cast<int>(pick(static_cast<unsigned>(std::min(room, block->ipv6 ? 16 : 8))));
        const int prefix = block->prefix + steps;
        const unsigned places = steps >= 3 ? 8 : 1u << steps;
        for (unsigned place = 0; place < places; ++place) {
            if (pick(2) == 0)
                continue;
            const uint128 offset = static_cast<uint128>(place) << (block->Bits() - prefix);
            Plan_Block part(block->ipv6, block->base | offset, prefix);
            if (pick(2) == 0) {
                part.notes = std::make_unique<Block_Notes>();
                part.notes->name = "b" + std::to_string(pick(1000));
            }
            cut(&part, depth + 1);
            block->parts.push_back(std::move(part));
        }
    }

    std::mt19937 random_;
};

class PlanTreeTest : public NetquillTest {
protected:
    void SetUp() override
    {
        Test_Root();  // the plans opened go into its Open Recent, not the user's
        NetquillTest::SetUp();
    }

    // Open_With_Keys opens every closed block of the window's tree as a
    // user does, with Right on its row.
    void Open_With_Keys(Plan_Window* window)
    {
        // A click on the first row gives the tree the keyboard; a click on
        // the same place soon after another would be a double click.
        wxRect rect;
        ASSERT_TRUE(window->tree->GetItemRect(0, rect));
        const long double_click_ms = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC);
        Wait_For([this, double_click_ms] { return (wxGetLocalTimeMillis() - last_click_).ToLong() > double_click_ms; });
        sim.MouseMove(window->tree->ClientToScreen(wxPoint(rect.x + 60, rect.y + rect.height / 2)));
        sim.MouseClick();
        last_click_ = wxGetLocalTimeMillis();
        ASSERT_TRUE(Wait_For([window] { return window->tree->Selected_Row() == 0; }));
        // A window manager hands a new window the keyboard when it gets to it.
        ASSERT_TRUE(Wait_For([window] { return window->IsActive(); }));
        Catch_Up();
        for (long item = 0; item < window->tree->GetItemCount(); ++item) {
            if (!window->tree->Text(item, 0).Contains(wxString::FromUTF8("▸")))
                continue;
            window->tree->Select(item);
            Press(WXK_RIGHT);
            ASSERT_TRUE(Wait_For([window, item] {
                return window->tree->Text(item, 0).Contains(wxString::FromUTF8("▾"));
            })) << text(window->tree->Text(item, 0));
        }
    }

    wxLongLong last_click_ = 0;
};

// Each plan of the table, opened through the window as `netquill FILE`
// opens it, under each provider.
TEST_F(PlanTreeTest, ShowsWhatReadPlanWritesOfEachPlan)
{
    const std::string path = Test_Root() + "/tree.nqplan";
    for (const char* text_of_plan : PLANS)
        for (const char* reserve : {"", "aws", "azure", "gcp"}) {
            std::string plan_text = text_of_plan;
            if (*reserve != '\0')
                plan_text.replace(plan_text.find("\"networks\""), 0, std::string("\"reserve\": \"") + reserve + "\", ");
            std::ofstream(path) << plan_text;
            Plan_Window* window = Open_Plan_Window_On_File(wxString::FromUTF8(path));
            ASSERT_EQ(Wait_Shown(Open_Plan_Window, true), window);
            // A window manager places a new window after it is shown.
            Wait_Laid_Out(window);
            Open_With_Keys(window);
            EXPECT_EQ(Tree_Differs(*window->tree, window->Editor().Plan()), "") << (*reserve ? reserve : "standard")
                                                                               << "\n" << plan_text;
            window->Destroy();
            ASSERT_TRUE(Wait_For([] { return Open_Plan_Window() == nullptr; }));
        }
    std::remove(path.c_str());
}

TEST_F(PlanTreeTest, ShowsWhatReadPlanWritesOfRandomPlans)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Random plans", wxDefaultPosition, wxSize(900, 400));
    Plan_Outline outline;
    auto* tree = new Plan_Tree(frame, &outline);
    frame->Show();
    Random_Plan random(20261218);
    for (int i = 0; i < 200; ++i) {
        const Address_Plan plan = random.Make();
        Open_Every_Block(plan, &outline);
        tree->Show_Outline(plan.reserve);
        std::string written;
        Write_Plan(plan, &written);
        ASSERT_EQ(Tree_Differs(*tree, plan), "") << "plan " << i << "\n" << written;
    }
    frame->Destroy();
}

}  // namespace
