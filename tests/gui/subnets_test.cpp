// The Subnets window driven as a user drives it: opened by its shortcut and
// by the context menus, following what is typed in the main window, rows
// loaded back into the main window, a plan that does not fit, a summary with
// a bad line, rows copied and saved, IPv6 networks split and summaries that
// mix the families. The expected rows come from the reference model or from
// the command line itself.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include <wx/clipbrd.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

#include "gui_harness.h"
#include "netquill_cli.h"
#include "netquill_ipv6.h"
#include "netquill_ipv6_window.h"
#include "netquill_plan_cli.h"
#include "netquill_subnets.h"
#include "../run_program.h"

namespace {

using reference::dotted;
using reference::ip4;

// row_line is the text line of the block at base/prefix (prefix 30 or
// shorter, so that the block has hosts, a broadcast and no special case), as
// "netquill --split" writes it: the network, then first host, last host and
// broadcast from columns 19, 35 and 51, the host count ending in column 77.
std::string row_line(std::uint32_t base, int prefix)
{
    const std::uint32_t last = base | ~reference::mask_of_prefix(prefix);
    std::string line = dotted(base) + "/" + std::to_string(prefix);
    line.resize(19, ' ');
    line += dotted(base + 1);
    line.resize(35, ' ');
    line += dotted(last - 1);
    line.resize(51, ' ');
    line += dotted(last);
    const std::string hosts = std::to_string(last - base - 1);
    line.resize(77 - hosts.size(), ' ');
    return line + hosts;
}

std::string cell(wxListCtrl* list, long item, int column)
{
    return list->GetItemText(item, column).utf8_string();
}

class SubnetsTest : public NetquillTest {
protected:
    // The calculator at the screen's top left, as a user drags it to make
    // room: the Subnets window then opens below it, covering neither window.
    void SetUp() override
    {
        NetquillTest::SetUp();
        if (HasFatalFailure() || main_dialog->GetPosition() == wxPoint(0, 0))
            return;
        const long changes = Window_Changes();
        main_dialog->Move(0, 0);
        Wait_Dock_Timer(changes);
        ASSERT_TRUE(Wait_Docked(main_dialog)) << Docked(main_dialog);
    }

    void TearDown() override
    {
        // Closing the main window closes the Subnets window with it.
        NetquillTest::TearDown();
        EXPECT_EQ(Open_Subnets_Window(), nullptr);
    }

    // Open_By_Shortcut presses Ctrl+Shift+S in window and waits for the
    // Subnets window on the screen.
    Subnets_Window* Open_By_Shortcut(wxWindow* field)
    {
        Focus(field);
        Press(SUBNETS_KEY, SUBNETS_MODIFIERS);
        return Wait_Shown();
    }

    // Type_Prefix types prefix over the spin control's text. The click goes
    // to its text, left of the - and + buttons that take its middle.
    void Type_Prefix(Subnets_Window* window, const char* prefix)
    {
        wxSpinCtrl* spin = window->split->prefix_spin;
        const wxRect rect = spin->GetScreenRect();
        sim.MouseMove(rect.GetLeft() + 8, rect.GetTop() + rect.GetHeight() / 2);
        sim.MouseClick();
        ASSERT_TRUE(Wait_For([spin] { return wxWindow::FindFocus() == spin; })) << "no focus in the prefix";
        spin->SetSelection(-1, -1);
        Type_Keys(prefix);
    }

    // Type_Lines types lines where the focus is, Enter between them.
    void Type_Lines(std::initializer_list<const char*> lines)
    {
        bool first = true;
        for (const char* line : lines) {
            if (!first)
                Press(WXK_RETURN);
            first = false;
            Type_Keys(line);
        }
    }

    Subnets_Window* Wait_Shown(bool keyboard = true)
    {
        return NetquillTest::Wait_Shown(Open_Subnets_Window, keyboard);
    }

    void Close_Subnets()
    {
        if (Subnets_Window* window = Open_Subnets_Window())
            window->Close();
        EXPECT_TRUE(Wait_For([] { return Open_Subnets_Window() == nullptr; }));
        Catch_Up();
    }

    // Show_Page brings page forward as the user does, with Ctrl+Page Down
    // from a field of the page before.
    void Show_Page(Subnets_Window* window, wxWindow* page)
    {
        for (int turns = 0; turns < 3 && window->notebook->GetCurrentPage() != page; ++turns) {
            const wxWindow* shown = window->notebook->GetCurrentPage();
            Focus(shown == window->split->page  ? static_cast<wxWindow*>(window->split_count_text)
                  : shown == window->plan_page ? window->plan_parent_text
                                               : window->summary_include_text);
            Press(WXK_PAGEDOWN, wxMOD_CONTROL);
            Wait_For([window, page] { return window->notebook->GetCurrentPage() == page; }, 500);
        }
        ASSERT_EQ(window->notebook->GetCurrentPage(), page)
            << "Subnets window " << str(Frame_On_Screen(window)) << ", main " << str(Frame_On_Screen(main_dialog))
            << ", details " << str(Frame_On_Screen(main_dialog->result_dialog)) << ", active " << window->IsActive();
        Wait_Laid_Out(window);
    }

    // Tab_To puts the focus into choice with Tab from field, the control
    // before it: a click on a choice opens its menu.
    void Tab_To(wxChoice* choice, wxTextCtrl* field)
    {
        Focus(field);
        Press(WXK_TAB);
        // GTK gives the keys to the choice's own button, which wx does not
        // know as a window of its own.
        const auto focused = [choice] {
            GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(wxGetTopLevelParent(choice)->GetHandle()));
            return focus != nullptr && (focus == choice->GetHandle() || gtk_widget_is_ancestor(focus, choice->GetHandle()));
        };
        ASSERT_TRUE(Wait_For(focused)) << "no focus in the choice";
    }

    // Choose picks the entry name of a "Reserved" choice as a user does with
    // the keyboard: Tab into it from field, then Down or Up, one entry a key.
    void Choose(Reserve_Choice* reserve, wxTextCtrl* field, const char* name)
    {
        Tab_To(reserve->choice, field);
        const int wanted = reserve->choice->FindString(name);
        ASSERT_NE(wanted, wxNOT_FOUND) << name;
        for (int keys = 0; keys < 4 && reserve->choice->GetSelection() != wanted; ++keys) {
            const int before = reserve->choice->GetSelection();
            Press(wanted > before ? WXK_DOWN : WXK_UP);
            Wait_For([reserve, before] { return reserve->choice->GetSelection() != before; }, 1000);
        }
        ASSERT_EQ(reserve->choice->GetStringSelection(), name);
    }

    // Refused presses key where the focus is, expecting the error box box,
    // and waits until it has been answered.
    void Refused(int key, const ErrorBoxText& box)
    {
        const long boxes = Boxes_Shown();
        wxTEST_DIALOG(Press(key); Wait_For([boxes] { return Boxes_Shown() > boxes; }), ExpectErrorBox(box));
        Catch_Up();
    }

    // Saved_As saves the rows of the page shown as path, through the file
    // dialog, and gives the file's bytes.
    std::string Saved_As(Subnets_Window* window, const wxString& path)
    {
        wxTEST_DIALOG(Click(window->save_button), wxExpectModal<wxFileDialog>(path));
        const std::string bytes = read_file(path.utf8_string());
        wxRemoveFile(path);
        return bytes;
    }

    // Selected_Row is the one selected row of list, -1 for none or several.
    static long Selected_Row(Block_List* list)
    {
        const std::vector<long> items = list->Selected_Items();
        return items.size() == 1 ? items[0] : -1;
    }

    // Row_In_View is true when row item of list is drawn whole, between the
    // header and the bottom edge.
    static bool Row_In_View(wxListCtrl* list, long item)
    {
        wxRect rect;
        wxRect first;
        return list->GetItemRect(item, rect) && list->GetItemRect(list->GetTopItem(), first) && rect.y >= first.y &&
               rect.GetBottom() < list->GetClientSize().y;
    }

    // Click_Row clicks row item of list (twice for a double click).
    void Click_Row(wxListCtrl* list, long item, bool twice)
    {
        list->EnsureVisible(item);
        Catch_Up();
        wxRect rect;
        ASSERT_TRUE(list->GetItemRect(item, rect));
        const wxPoint at = list->ClientToScreen(wxPoint(rect.x + 20, rect.y + rect.height / 2));
        sim.MouseMove(at);
        Catch_Up();
        if (twice)
            sim.MouseDblClick();
        else
            sim.MouseClick();
        Catch_Up();
    }
};

TEST_F(SubnetsTest, OpensByShortcutAndContextMenus)
{
    MyDialog_Result* details = main_dialog->result_dialog;
    struct Way {
        const char* name;
        std::function<void()> open;
    };
    const Way ways[] = {
        {"Ctrl+Shift+S in the main window", [&] { Open_By_Shortcut(main_dialog->ip_text); }},
        {"Ctrl+Shift+S in the details window",
         [&] {
             Click(details->stat_ip_value);
             ASSERT_TRUE(Wait_For([details] { return details->IsActive(); }));
             Press(SUBNETS_KEY, SUBNETS_MODIFIERS);
         }},
        // The main window's menu: "Copy Report", then the Subnets item.
        {"the main window's context menu", [&] { Choose_From_Context_Menu(main_dialog->ip_label, 2); }},
        {"the details window's context menu", [&] { Choose_From_Context_Menu(details->stat_ip_value, 2); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        way.open();
        Subnets_Window* window = Wait_Shown();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetTitle(), "IP Address Subnets");
        EXPECT_EQ(window->split->network_text->GetValue(), "192.168.10.0/24");
        Close_Subnets();
    }
    // The main window is as it was.
    EXPECT_EQ(main_dialog->GetSize(), wxSize(MAIN_WIDTH, MAIN_HEIGHT));
    EXPECT_TRUE(Docked(main_dialog));
}

// A right click in a text field brings GTK's own menu (cut, copy, paste),
// not the window's.
TEST_F(SubnetsTest, TextFieldsKeepTheirOwnMenu)
{
    const wxRect rect = main_dialog->mask_text->GetScreenRect();
    sim.MouseMove(rect.GetLeft() + 5, rect.GetTop() + rect.GetHeight() / 2);
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    Settle(300);
    Press(WXK_ESCAPE);
    Settle(200);
    EXPECT_EQ(Open_Subnets_Window(), nullptr);
    EXPECT_EQ(main_dialog->mask_text->GetValue(), "255.255.255.0");
}

TEST_F(SubnetsTest, SplitFollowsTheMainWindow)
{
    Subnets_Window* window = Open_By_Shortcut(main_dialog->ip_text);
    ASSERT_NE(window, nullptr);
    Block_List* list = window->split->view->list;
    // 192.168.10.0/24 into /26: 4 rows, the address 192.168.10.1 in the first.
    ASSERT_EQ(list->GetItemCount(), 4);
    for (long item = 0; item < 4; ++item)
        EXPECT_EQ(window->Row_Text(list, item), row_line(ip4(192, 168, 10, 0) + static_cast<std::uint32_t>(item) * 64, 26));
    EXPECT_EQ(Selected_Row(list), 0);

    // Typed in the main window, the selected row follows the address.
    Replace_Text(main_dialog->ip_text, "192.168.10.200");
    EXPECT_TRUE(Wait_For([list] { return Selected_Row(list) == 3; })) << Selected_Row(list);

    // A shorter mask: the network grows to /16, 1,024 subnets of /26, and
    // the row of 192.168.10.200 (number 10 * 4 + 3) is selected and in view.
    Replace_Text(main_dialog->bit_mask_text, "16");
    ASSERT_TRUE(Wait_For([list] { return list->GetItemCount() == 1024; })) << list->GetItemCount();
    EXPECT_EQ(window->split->network_text->GetValue(), "192.168.0.0/16");
    EXPECT_EQ(Selected_Row(list), 43);
    Catch_Up();
    EXPECT_TRUE(Row_In_View(list, 43)) << "top " << list->GetTopItem();
    EXPECT_EQ(cell(list, 43, 0), "192.168.10.192/26");

    Replace_Text(main_dialog->ip_text, "192.168.255.1");
    EXPECT_TRUE(Wait_For([list] { return Selected_Row(list) == 1020; })) << Selected_Row(list);
    Catch_Up();
    EXPECT_TRUE(Row_In_View(list, 1020)) << "top " << list->GetTopItem();
}

TEST_F(SubnetsTest, PrefixCountOrHostsSetTheSplit)
{
    Subnets_Window* window = Open_By_Shortcut(main_dialog->ip_text);
    ASSERT_NE(window, nullptr);
    Block_List* list = window->split->view->list;
    struct Case {
        wxTextCtrl* field;  // null for the prefix's spin control
        const char* typed;
        long rows;
        const char* note;  // the start of the note
    };
    const Case cases[] = {
        {nullptr, "28", 16, "16 subnets of /28, 14 hosts each"},
        {window->split_count_text, "10", 16, "10 rounded up to 16: 16 subnets of /28, 14 hosts each"},
        {window->split_count_text, "2", 2, "2 subnets of /25, 126 hosts each"},
        {window->split_hosts_text, "50", 4, "4 subnets of /26, 62 hosts each"},
        {window->split_hosts_text, "1", 64, "64 subnets of /30, 2 hosts each"},
        // Too many: the note says so and the table stays as the last digit
        // but one left it ("30" subnets, "25" hosts).
        {window->split_count_text, "300", 32, "A /24 cannot be cut into 300 subnets"},
        {window->split_hosts_text, "255", 8, "A /24 holds 254 hosts, fewer than 255"},
        {window->split_count_text, "1x", 1, "The number of subnets is a whole number, such as 16."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        if (c.field == nullptr) {
            Type_Prefix(window, c.typed);
        } else {
            Replace_Text(c.field, c.typed);
        }
        EXPECT_TRUE(Wait_For([&] { return list->GetItemCount() == c.rows; })) << list->GetItemCount();
        EXPECT_EQ(window->split->view->note->GetLabel().utf8_string().rfind(c.note, 0), 0u) << window->split->view->note->GetLabel();
    }
}

TEST_F(SubnetsTest, RowLoadsIntoTheMainWindow)
{
    Subnets_Window* window = Open_By_Shortcut(main_dialog->ip_text);
    ASSERT_NE(window, nullptr);
    Block_List* list = window->split->view->list;

    // A double click on the third /26.
    Click_Row(list, 2, true);
    EXPECT_TRUE(Wait_For([this] { return main_dialog->ip_text->GetValue() == "192.168.10.128"; }))
        << main_dialog->ip_text->GetValue();
    EXPECT_EQ(main_dialog->bit_mask_text->GetValue(), "26");
    EXPECT_EQ(main_dialog->result_dialog->stat_net_address_value->GetLabel(), "192.168.10.128   /26");
    // The split follows: the /26 itself, one row.
    EXPECT_TRUE(Wait_For([list] { return list->GetItemCount() == 1; }));

    // Enter on a row chosen with the keyboard: back to a /24, then the /26
    // below the one selected.
    Replace_Text(main_dialog->bit_mask_text, "24");
    ASSERT_TRUE(Wait_For([list] { return list->GetItemCount() == 4; }));
    Click_Row(list, 2, false);
    ASSERT_TRUE(Wait_For([list] { return wxWindow::FindFocus() == list || list->HasFocus(); }));
    Press(WXK_DOWN);
    Press(WXK_RETURN);
    EXPECT_TRUE(Wait_For([this] { return main_dialog->ip_text->GetValue() == "192.168.10.192"; }))
        << main_dialog->ip_text->GetValue();
    EXPECT_EQ(main_dialog->bit_mask_text->GetValue(), "26");
}

TEST_F(SubnetsTest, PlanShowsWhatDoesNotFit)
{
    Subnets_Window* window = Open_By_Shortcut(main_dialog->ip_text);
    ASSERT_NE(window, nullptr);
    Show_Page(window, window->plan_page);
    // The parent is the main window's network.
    EXPECT_EQ(window->plan_parent_text->GetValue(), "192.168.10.0/24");
    Replace_Text(window->plan_parent_text, "10.0.0.0/24");

    const struct {
        const char* name;
        const char* hosts;
    } wanted[] = {{"servers", "120"}, {"lab", "60"}, {"", "10"}};
    for (const auto& w : wanted) {
        Type_Into(window->plan_name_text, w.name);
        Type_Into(window->plan_hosts_text, w.hosts);
        Press(WXK_RETURN);
    }
    Block_List* list = window->plan_list;
    ASSERT_TRUE(Wait_For([list] { return list->GetItemCount() == 5; })) << list->GetItemCount();
    // In request order, then the unused blocks.
    const char* const networks[] = {"10.0.0.0/25", "10.0.0.128/26", "10.0.0.192/28", "10.0.0.208/28", "10.0.0.224/27"};
    const char* const names[] = {"servers", "lab", "", "(unused)", "(unused)"};
    for (long item = 0; item < 5; ++item) {
        EXPECT_EQ(cell(list, item, 2), networks[item]) << item;
        EXPECT_EQ(cell(list, item, 0), names[item]) << item;
    }
    EXPECT_EQ(window->plan_note->GetLabel(), "3 subnets placed, 2 unused blocks");

    // 200 hosts more need a /24: 128 + 64 + 16 + 256 = 464 addresses in 256.
    Type_Into(window->plan_hosts_text, "200");
    Press(WXK_RETURN);
    EXPECT_TRUE(Wait_For([window] { return window->plan_list->GetItemCount() == 0; }));
    EXPECT_EQ(window->plan_note->GetLabel(), "Does not fit in 10.0.0.0/24: 208 more addresses needed.");

    // Removing the request makes it fit again.
    Click_Row(window->plan_requests_list, 3, false);
    Click(window->plan_remove_button);
    EXPECT_TRUE(Wait_For([list] { return list->GetItemCount() == 5; })) << window->plan_note->GetLabel();

    // A plan is for IPv4: an IPv6 parent is told why, and plans nothing.
    Replace_Text(window->plan_parent_text, "2001:db8::/48");
    EXPECT_TRUE(Wait_For([list] { return list->GetItemCount() == 0; })) << list->GetItemCount();
    EXPECT_EQ(text(window->plan_note->GetLabel()).rfind("Parent network: a plan places IPv4 subnets by hosts, and IPv6 "
                                                        "counts no hosts", 0), 0u)
        << text(window->plan_note->GetLabel());
}

TEST_F(SubnetsTest, SummaryMarksBadLines)
{
    Subnets_Window* window = Open_By_Shortcut(main_dialog->ip_text);
    ASSERT_NE(window, nullptr);
    Show_Page(window, window->summary_page);
    Block_List* list = window->summary_list;

    Focus(window->summary_include_text);
    Type_Lines({"10.0.0.0/16", "10.0.5.0/24"});
    EXPECT_TRUE(Wait_For([list] { return list->GetItemCount() == 1; }));
    EXPECT_EQ(cell(list, 0, 0), "10.0.0.0/16");
    EXPECT_EQ(window->summary_note->GetLabel(), "Line 1 to line 2: contains\n1 block");

    // A third, bad line, then a range that joins on.
    Type_Lines({"", "10.0.300.0", "10.1.0.0-10.1.255.255"});
    EXPECT_TRUE(Wait_For([list] { return list->GetItemCount() == 1 && list->GetItemText(0) == "10.0.0.0/15"; }))
        << list->GetItemText(0);
    const std::string note = window->summary_note->GetLabel().utf8_string();
    EXPECT_EQ(note.rfind("1 block\nLine 3: ", 0), 0u) << note;
    EXPECT_NE(note.find("300"), std::string::npos) << note;

    // Leaving out the last address leaves 10.0.0.0/16 and 16 blocks of /17
    // to /32.
    Type_Into(window->summary_exclude_text, "10.1.255.255");
    EXPECT_TRUE(Wait_For([list] { return list->GetItemCount() == 17; })) << list->GetItemCount();
    EXPECT_EQ(cell(list, 1, 0), "10.1.0.0/17");
    EXPECT_EQ(cell(list, 16, 0), "10.1.255.254/32");
}

TEST_F(SubnetsTest, RowsCopiedAndSaved)
{
    Subnets_Window* window = Open_By_Shortcut(main_dialog->ip_text);
    ASSERT_NE(window, nullptr);
    std::string all;
    for (std::uint32_t i = 0; i < 4; ++i)
        all += row_line(ip4(192, 168, 10, 0) + i * 64, 26) + "\n";

    Click(window->copy_all_button);
    EXPECT_TRUE(Wait_For([&all] { return clipboard_text() == all; })) << clipboard_text();

    // Ctrl+C in the table and the button copy the selected rows.
    Click_Row(window->split->view->list, 1, false);
    Press('C', wxMOD_CONTROL);
    EXPECT_TRUE(Wait_For([] { return clipboard_text() == row_line(ip4(192, 168, 10, 64), 26) + "\n"; }))
        << clipboard_text();
    Click_Row(window->split->view->list, 3, false);
    Click(window->copy_selected_button);
    EXPECT_TRUE(Wait_For([] { return clipboard_text() == row_line(ip4(192, 168, 10, 192), 26) + "\n"; }))
        << clipboard_text();

    // Saved through the file dialog, as CSV and as JSON Lines.
    const wxString dir = wxFileName::CreateTempFileName("netquill-subnets");
    wxRemoveFile(dir);
    ASSERT_TRUE(wxMkdir(dir));
    wxTEST_DIALOG(Click(window->save_button), wxExpectModal<wxFileDialog>(dir + "/rows.csv"));
    std::ifstream csv((dir + "/rows.csv").utf8_string());
    std::stringstream csv_text;
    csv_text << csv.rdbuf();
    EXPECT_EQ(csv_text.str(),
              "network,network_start,network_end,address_count,host_start,host_end,broadcast,host_count\n"
              "192.168.10.0/26,192.168.10.0,192.168.10.63,64,192.168.10.1,192.168.10.62,192.168.10.63,62\n"
              "192.168.10.64/26,192.168.10.64,192.168.10.127,64,192.168.10.65,192.168.10.126,192.168.10.127,62\n"
              "192.168.10.128/26,192.168.10.128,192.168.10.191,64,192.168.10.129,192.168.10.190,192.168.10.191,62\n"
              "192.168.10.192/26,192.168.10.192,192.168.10.255,64,192.168.10.193,192.168.10.254,192.168.10.255,62\n");
    wxTEST_DIALOG(Click(window->save_button), wxExpectModal<wxFileDialog>(dir + "/rows.json"));
    std::ifstream json((dir + "/rows.json").utf8_string());
    std::string first;
    std::getline(json, first);
    EXPECT_EQ(first,
              "{\"network\":\"192.168.10.0/26\",\"network_start\":\"192.168.10.0\",\"network_end\":\"192.168.10.63\","
              "\"address_count\":64,\"host_start\":\"192.168.10.1\",\"host_end\":\"192.168.10.62\","
              "\"broadcast\":\"192.168.10.63\",\"host_count\":62}");
    wxRemoveFile(dir + "/rows.csv");
    wxRemoveFile(dir + "/rows.json");
    wxRmdir(dir);

    // Rows copied from the Split page and pasted into the Summarise page
    // read as their networks.
    Click(window->copy_all_button);
    EXPECT_TRUE(Wait_For([&all] { return clipboard_text() == all; })) << clipboard_text();
    Show_Page(window, window->summary_page);
    Focus(window->summary_include_text);
    Press('V', wxMOD_CONTROL);
    Block_List* list = window->summary_list;
    EXPECT_TRUE(Wait_For([list] { return list->GetItemCount() == 1; })) << list->GetItemCount();
    EXPECT_EQ(cell(list, 0, 0), "192.168.10.0/24");
    EXPECT_EQ(window->summary_note->GetLabel(), "1 block");
}

// A cloud provider chosen on the Split page: the host columns are the
// addresses it leaves to hosts, the rows copied and saved are what
// "netquill --split /28 --reserve aws" writes, the hosts asked for choose
// its sizes, and a size it does not allow is refused with the command
// line's words, leaving the split as it was.
TEST_F(SubnetsTest, SplitCountsTheProvidersHosts)
{
    Subnets_Window* window = Open_By_Shortcut(main_dialog->ip_text);
    ASSERT_NE(window, nullptr);
    Block_List* list = window->split->view->list;
    EXPECT_EQ(window->split_reserve->choice->GetStringSelection(), "standard");
    Replace_Text(window->split->network_text, "10.0.0.0/26");
    Type_Prefix(window, "30");
    ASSERT_TRUE(Wait_For([list] { return list->GetItemCount() == 16; })) << list->GetItemCount();

    // aws keeps five addresses: no /30. The choice goes back.
    const ErrorBoxText no_30 = {"Split Error", "/30: aws subnets are /16 to /28"};
    Tab_To(window->split_reserve->choice, window->split_hosts_text);
    Refused(WXK_DOWN, no_30);
    EXPECT_EQ(window->split_reserve->choice->GetStringSelection(), "standard");
    EXPECT_EQ(cell(list, 0, 1), "10.0.0.1");

    Type_Prefix(window, "28");
    ASSERT_TRUE(Wait_For([list] { return list->GetItemCount() == 4; })) << list->GetItemCount();
    Choose(window->split_reserve.get(), window->split_hosts_text, "aws");
    EXPECT_TRUE(Wait_For([list] { return cell(list, 0, 1) == "10.0.0.4"; })) << cell(list, 0, 1);
    EXPECT_EQ(cell(list, 0, 2), "10.0.0.14");
    EXPECT_EQ(cell(list, 0, 3), "10.0.0.15");
    EXPECT_EQ(cell(list, 3, 4), "11");
    EXPECT_EQ(text(window->split->view->note->GetLabel()), "4 subnets of /28, 11 hosts each (aws)");

    const std::vector<std::string> split = {"--split", "/28", "--reserve", "aws", "10.0.0.0/26"};
    const Outcome rows = run_netquill(split);
    ASSERT_EQ(rows.status, 0) << rows.err;
    Click(window->copy_all_button);
    EXPECT_TRUE(Wait_For([&rows] { return clipboard_text() == rows.out; })) << clipboard_text();
    const wxString dir = wxFileName::CreateTempFileName("netquill-subnets");
    wxRemoveFile(dir);
    ASSERT_TRUE(wxMkdir(dir));
    for (const char* format : {"csv", "json"}) {
        std::vector<std::string> arguments = split;
        arguments.insert(arguments.begin(), std::string("--") + format);
        EXPECT_EQ(Saved_As(window, dir + "/rows." + format), run_netquill(arguments).out) << format;
    }
    wxRmdir(dir);

    // A /30 typed under aws is refused and the /28s stay.
    Type_Prefix(window, "3");
    Refused('0', no_30);
    EXPECT_EQ(window->split->prefix_spin->GetValue(), 28);
    EXPECT_EQ(list->GetItemCount(), 4);

    // 12 hosts need an aws /27; back to standard, the same 12 fit a /28.
    Replace_Text(window->split_hosts_text, "12");
    EXPECT_TRUE(Wait_For([list] { return list->GetItemCount() == 2; })) << list->GetItemCount();
    EXPECT_EQ(cell(list, 1, 4), "27");
    Choose(window->split_reserve.get(), window->split_hosts_text, "standard");
    EXPECT_TRUE(Wait_For([list] { return list->GetItemCount() == 4; })) << list->GetItemCount();
    EXPECT_EQ(cell(list, 0, 1), "10.0.0.1");
}

// A provider chosen on the Plan page: each request gets the smallest size
// the provider allows that holds it, the rows are "netquill --plan ...
// --reserve aws"'s, and a request no aws subnet holds is refused, named as
// the command line names it, whether added under aws or there when aws is
// chosen.
TEST_F(SubnetsTest, PlanCountsTheProvidersHosts)
{
    Subnets_Window* window = Open_By_Shortcut(main_dialog->ip_text);
    ASSERT_NE(window, nullptr);
    Show_Page(window, window->plan_page);
    Replace_Text(window->plan_parent_text, "10.0.0.0/24");
    const struct {
        const char* name;
        const char* hosts;
    } wanted[] = {{"servers", "120"}, {"lab", "12"}, {"", "3"}};
    for (const auto& w : wanted) {
        Type_Into(window->plan_name_text, w.name);
        Type_Into(window->plan_hosts_text, w.hosts);
        Press(WXK_RETURN);
    }
    Block_List* list = window->plan_list;
    // Standard: /25, /28 and /29, and three unused blocks.
    ASSERT_TRUE(Wait_For([list] { return list->GetItemCount() == 6; })) << list->GetItemCount();
    Choose(window->plan_reserve.get(), window->plan_parent_text, "aws");
    // 12 hosts take an aws /27 (27 usable), 3 an aws /28.
    EXPECT_TRUE(Wait_For([list] { return cell(list, 1, 2) == "10.0.0.128/27"; })) << cell(list, 1, 2);
    EXPECT_EQ(cell(list, 1, 3), "10.0.0.132");
    const std::vector<std::string> plan = {"--plan", "120=servers,12=lab,3", "--reserve", "aws", "10.0.0.0/24"};
    const Outcome rows = run_netquill(plan);
    ASSERT_EQ(rows.status, 0) << rows.err;
    Click(window->copy_all_button);
    EXPECT_TRUE(Wait_For([&rows] { return clipboard_text() == rows.out; })) << clipboard_text();
    const wxString dir = wxFileName::CreateTempFileName("netquill-subnets");
    wxRemoveFile(dir);
    ASSERT_TRUE(wxMkdir(dir));
    std::vector<std::string> json = plan;
    json.insert(json.begin(), "--json");
    EXPECT_EQ(Saved_As(window, dir + "/plan.json"), run_netquill(json).out);
    wxRmdir(dir);

    const ErrorBoxText refused = {"Plan Error",
                                  "request 4 \"70000=big\": aws subnets are /16 to /28, holding 65531 hosts at most"};
    Type_Into(window->plan_name_text, "big");
    Type_Into(window->plan_hosts_text, "70000");
    Refused(WXK_RETURN, refused);
    EXPECT_EQ(window->requests.size(), 3u);
    EXPECT_EQ(text(window->plan_hosts_text->GetValue()), "70000") << "the refused request is kept to be put right";
    EXPECT_EQ(run_netquill({"--plan", "120=servers,12=lab,3,70000=big", "--reserve", "aws", "10.0.0.0/24"}).err,
              "netquill: --plan: " + text(refused.message) + "\n");

    // Added under standard, as it was typed, it keeps aws from being chosen.
    Choose(window->plan_reserve.get(), window->plan_parent_text, "standard");
    Focus(window->plan_hosts_text);
    Press(WXK_RETURN);
    ASSERT_TRUE(Wait_For([window] { return window->requests.size() == 4; }));
    Tab_To(window->plan_reserve->choice, window->plan_parent_text);
    Refused(WXK_DOWN, refused);
    EXPECT_EQ(window->plan_reserve->choice->GetStringSelection(), "standard");
}

// The whole address space into /32s: more rows than the list can hold, so
// it shows the part that holds the main window's address and says so.
TEST_F(SubnetsTest, HugeSplitShowsWhereTheAddressIs)
{
    Subnets_Window* window = Open_By_Shortcut(main_dialog->ip_text);
    ASSERT_NE(window, nullptr);
    Replace_Text(main_dialog->bit_mask_text, "0");
    Type_Prefix(window, "32");
    Block_List* list = window->split->view->list;
    const long most = list->Rows_At_Most();
    ASSERT_TRUE(Wait_For([list, most] { return list->GetItemCount() == most; })) << list->GetItemCount();
    const std::string note = window->split->view->note->GetLabel().utf8_string();
    EXPECT_EQ(note.rfind("4,294,967,296 subnets of /32", 0), 0u) << note;
    EXPECT_NE(note.find("rows at most"), std::string::npos) << note;

    // 192.168.10.1 is row 192.168.10.1 mod the rows shown.
    const long row = static_cast<long>(ip4(192, 168, 10, 1) % static_cast<std::uint32_t>(most));
    EXPECT_EQ(Selected_Row(list), row);
    EXPECT_EQ(cell(list, row, 0), "192.168.10.1/32");
    Catch_Up();
    EXPECT_TRUE(Row_In_View(list, row)) << "top " << list->GetTopItem();

    // Copying all of them would hold the window up: the note says so and
    // names the command that writes them, and the clipboard keeps its text.
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject("nothing yet"));
    wxTheClipboard->Close();
    Click(window->copy_all_button);
    EXPECT_TRUE(Wait_For([window] {
        return window->split->view->note->GetLabel().Contains("the command line writes them all: netquill --split /32 0.0.0.0/0");
    })) << window->split->view->note->GetLabel();
    EXPECT_EQ(clipboard_text(), "nothing yet");

    // The last row the list holds can be scrolled to and drawn.
    list->EnsureVisible(most - 1);
    Catch_Up();
    wxRect rect;
    ASSERT_TRUE(list->GetItemRect(most - 1, rect));
    EXPECT_GT(rect.y, 0);
    EXPECT_LT(rect.GetBottom(), list->GetClientSize().y);
    EXPECT_TRUE(Row_In_View(list, most - 1)) << "top " << list->GetTopItem();
}

// An IPv6 network typed into the Split page: the prefix's range, the count
// and the hosts field follow the family, and back again for IPv4.
TEST_F(SubnetsTest, SplitTakesAnIpv6NetworkTyped)
{
    Subnets_Window* window = Open_By_Shortcut(main_dialog->ip_text);
    ASSERT_NE(window, nullptr);
    Block_List* list = window->split->view->list;
    struct Case {
        wxTextCtrl* field;
        const char* typed;
        long rows;  // -1: as many as the list holds
        int spin_min, spin_max;
        bool hosts_enabled;
        const char* first_row;  // the first row's network
        const char* note;       // the start of the note
    };
    const Case cases[] = {
        // A /48 goes into /64s, where IPv6 networks are usually cut.
        {window->split->network_text, "2001:db8::/48", 65536, 48, 128, false, "2001:db8::/64",
         "65,536 subnets of /64, 18,446,744,073,709,551,616 addresses each"},
        {window->split_count_text, "1000", 1024, 48, 128, false, "2001:db8::/58",
         "1,000 rounded up to 1,024: 1,024 subnets of /58, 1,180,591,620,717,411,303,424 addresses each"},
        // Host bits typed are dropped, as the command line drops them.
        {window->split->network_text, "2001:DB8::7/126", 4, 126, 128, false, "2001:db8::4/128",
         "4 subnets of /128, 1 address each"},
        {window->split_count_text, "5", 4, 126, 128, false, "2001:db8::4/128", "A /126 cannot be cut into 5 subnets: 4 at most"},
        // A bad network leaves the split as the last good text left it
        // ("2001:db8::/12"), and says why.
        {window->split->network_text, "2001:db8::/129", -1, 12, 128, false, "2000::/64", "Network: "},
        // IPv4 again: the hosts field comes back, and the prefix starts at /26.
        {window->split->network_text, "10.0.0.0/22", 16, 22, 32, true, "10.0.0.0/26", "16 subnets of /26, 62 hosts each"},
        {window->split_hosts_text, "100", 8, 22, 32, true, "10.0.0.0/25", "8 subnets of /25, 126 hosts each"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Replace_Text(c.field, c.typed);
        const long rows = c.rows < 0 ? list->Rows_At_Most() : c.rows;
        EXPECT_TRUE(Wait_For([&] { return list->GetItemCount() == rows; })) << list->GetItemCount();
        EXPECT_EQ(text(list->GetItemText(0, 0)), c.first_row);
        EXPECT_EQ(window->split->prefix_spin->GetMin(), c.spin_min);
        EXPECT_EQ(window->split->prefix_spin->GetMax(), c.spin_max);
        EXPECT_EQ(window->split_hosts_text->IsEnabled(), c.hosts_enabled);
        EXPECT_EQ(text(window->split->view->note->GetLabel()).rfind(c.note, 0), 0u) << text(window->split->view->note->GetLabel());
    }
    // The program's own error for the bad network.
    Net_Block<Ipv6> block{0, 0};
    std::string error;
    ASSERT_FALSE(Parse_Ipv6_Network("2001:db8::/129", &block, &error));
    Replace_Text(window->split->network_text, "2001:db8::/129");
    EXPECT_TRUE(Wait_For([&] { return text(window->split->view->note->GetLabel()) == "Network: " + error; }))
        << text(window->split->view->note->GetLabel());
}

// ::/0 into /128s is 2^128 subnets: the list shows a page of them and
// stays responsive, at the first page and, from an address at the very end
// (sent from the IPv6 window), at the last.
TEST_F(SubnetsTest, Ipv6SplitPagesAtBothEnds)
{
    Subnets_Window* window = Open_By_Shortcut(main_dialog->ip_text);
    ASSERT_NE(window, nullptr);
    Block_List* list = window->split->view->list;
    const long most = list->Rows_At_Most();
    Replace_Text(window->split->network_text, "::/0");
    ASSERT_TRUE(Wait_For([window] { return window->split->prefix_spin->GetMax() == 128; }));
    // Under load (the tests run three at a time) a keystroke can take a
    // while to arrive: the waits here are long.
    Type_Prefix(window, "128");
    ASSERT_TRUE(Wait_For([window] { return window->split->view->Prefix() == 128; }, 10000));
    EXPECT_EQ(list->GetItemCount(), most);
    std::string note = text(window->split->view->note->GetLabel());
    std::replace(note.begin(), note.end(), '\n', ' ');
    EXPECT_EQ(note.rfind("340,282,366,920,938,463,463,374,607,431,768,211,456 subnets of /128, 1 address each. "
                         "The list holds ", 0), 0u) << note;
    EXPECT_NE(note.find("it shows subnets 1 to "), std::string::npos) << note;
    EXPECT_EQ(Selected_Row(list), 0);
    EXPECT_EQ(text(list->GetItemText(0, 0)), "::/128");
    EXPECT_EQ(text(list->GetItemText(most - 1, 0)), Ipv6_Canonical(static_cast<uint128>(most - 1)) + "/128");

    // The last address of all, from the IPv6 window, whose shortcut the user
    // pressed there: the spin control no longer has the keys.
    Focus(window->split_count_text);
    const uint128 last = ~uint128{0};
    window->Split_Ipv6(Net_Block<Ipv6>{0, 0}, last);
    ASSERT_TRUE(Wait_For([window] { return window->split->view->Prefix() == 64; }));
    Type_Prefix(window, "128");
    ASSERT_TRUE(Wait_For([window] { return window->split->view->Prefix() == 128; }, 10000))
        << window->split->view->Prefix() << ", the spin control showing " << window->split->prefix_spin->GetValue();
    EXPECT_EQ(Selected_Row(list), most - 1);
    EXPECT_EQ(text(list->GetItemText(most - 1, 0)), "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff/128");
    EXPECT_EQ(text(list->GetItemText(most - 1, 3)), "1");
    note = text(window->split->view->note->GetLabel());
    std::replace(note.begin(), note.end(), '\n', ' ');
    EXPECT_NE(note.find(" to 340,282,366,920,938,463,463,374,607,431,768,211,456, those around the IPv6 window's "
                        "address"), std::string::npos) << note;
    Catch_Up();
    EXPECT_TRUE(Row_In_View(list, most - 1)) << "top " << list->GetTopItem();

    // Copying them all would hold the window up: the note names the command.
    Click(window->copy_all_button);
    EXPECT_TRUE(Wait_For([window] {
        return window->split->view->note->GetLabel().Contains("the command line writes them all: netquill --split /128 ::/0");
    })) << window->split->view->note->GetLabel();
}

// A list of both families, pasted: the page reads each line as "netquill
// --summarize -" reads it, a bad line told with the program's own error, and
// the rows copied and saved are the command line's, byte for byte.
TEST_F(SubnetsTest, MixedSummaryAgreesWithTheCommandLine)
{
    Subnets_Window* window = Open_By_Shortcut(main_dialog->ip_text);
    ASSERT_NE(window, nullptr);
    Show_Page(window, window->summary_page);
    Block_List* list = window->summary_list;
    const std::string good = "10.0.0.0/25\n2001:db8::/33\n10.0.0.128/25\n2001:db8:8000::-2001:db8:ffff:ffff:ffff:"
                             "ffff:ffff:ffff\n192.168.1.7\nfe80::1\n";
    const std::string bad = "2001:db8::/129";
    Paste_Into(window->summary_include_text, good + bad + "\n");
    ASSERT_TRUE(Wait_For([list] { return list->GetItemCount() == 4; })) << list->GetItemCount();
    EXPECT_EQ(list->Columns(), Table_Columns::MIXED);
    Net_Item item;
    std::string error;
    ASSERT_FALSE(Parse_Line_Item(bad, &item, &error));
    EXPECT_EQ(text(window->summary_note->GetLabel()), "4 blocks\nLine 7: " + error);
    EXPECT_EQ(text(list->GetItemText(1, 0)), "192.168.1.7/32");
    EXPECT_EQ(text(list->GetItemText(2, 0)), "2001:db8::/32");
    EXPECT_EQ(text(list->GetItemText(2, 2)), "2001:db8:ffff:ffff:ffff:ffff:ffff:ffff");
    EXPECT_EQ(text(list->GetItemText(2, 3)), "");

    const Outcome text_rows = run_netquill({"--summarize", "-"}, good);
    ASSERT_EQ(text_rows.status, 0) << text_rows.err;
    Click(window->copy_all_button);
    EXPECT_TRUE(Wait_For([&text_rows] { return clipboard_text() == text_rows.out; })) << clipboard_text();

    const wxString dir = wxFileName::CreateTempFileName("netquill-subnets");
    wxRemoveFile(dir);
    ASSERT_TRUE(wxMkdir(dir));
    struct Saved {
        const char* file;
        const char* format;
        std::string lines;
    };
    // The IPv6 rows of a mixed CSV leave the IPv4 host fields empty; a list
    // of IPv6 alone has IPv6's own header.
    const Saved saved[] = {{"/mixed.csv", "--csv", good}, {"/mixed.json", "--json", good},
                           {"/v6.csv", "--csv", "2001:db8::/33\nfe80::1\n"}};
    for (const Saved& s : saved) {
        SCOPED_TRACE(s.file);
        Paste_Into(window->summary_include_text, s.lines);
        ASSERT_TRUE(Wait_For([window] { return window->summary_note->GetLabel().Contains("2 blocks") ||
                                               window->summary_note->GetLabel().Contains("4 blocks"); }));
        wxTEST_DIALOG(Click(window->save_button), wxExpectModal<wxFileDialog>(dir + s.file));
        const Outcome run = run_netquill({"--summarize", s.format, "-"}, s.lines);
        EXPECT_EQ(read_file((dir + s.file).utf8_string()), run.out) << run.err;
        wxRemoveFile(dir + s.file);
    }
    wxRmdir(dir);
}

// A double click on an IPv6 row loads it into the IPv6 window, as an IPv4
// row goes into the main window.
TEST_F(SubnetsTest, Ipv6RowLoadsIntoTheIpv6Window)
{
    Subnets_Window* window = Open_By_Shortcut(main_dialog->ip_text);
    ASSERT_NE(window, nullptr);
    Replace_Text(window->split->network_text, "2001:db8::/126");
    Block_List* list = window->split->view->list;
    ASSERT_TRUE(Wait_For([list] { return list->GetItemCount() == 4; })) << list->GetItemCount();
    Click_Row(list, 2, true);
    ASSERT_TRUE(Wait_For([] { return Open_Ipv6_Window() != nullptr; }));
    Ipv6_Window* ipv6 = Open_Ipv6_Window();
    EXPECT_TRUE(Wait_For([ipv6] { return text(ipv6->address_text->GetValue()) == "2001:db8::2"; }))
        << text(ipv6->address_text->GetValue());
    EXPECT_EQ(text(ipv6->prefix_text->GetValue()), "128");
    // The main window keeps its own address.
    EXPECT_EQ(text(main_dialog->ip_text->GetValue()), "192.168.10.1");
}

// Every control a screen reader can land on has a name.
TEST_F(SubnetsTest, EveryControlIsNamed)
{
    Subnets_Window* window = Open_By_Shortcut(main_dialog->ip_text);
    ASSERT_NE(window, nullptr);
    std::vector<wxWindow*> pending{window};
    int named = 0;
    while (!pending.empty()) {
        wxWindow* control = pending.back();
        pending.pop_back();
        for (wxWindow* child : control->GetChildren())
            pending.push_back(child);
        if (dynamic_cast<wxTextCtrl*>(control) == nullptr && dynamic_cast<wxSpinCtrl*>(control) == nullptr &&
            dynamic_cast<wxListCtrl*>(control) == nullptr && dynamic_cast<wxButton*>(control) == nullptr &&
            dynamic_cast<wxNotebook*>(control) == nullptr && dynamic_cast<wxChoice*>(control) == nullptr)
            continue;
        const char* name = atk_object_get_name(gtk_widget_get_accessible(control->GetHandle()));
        EXPECT_TRUE(name != nullptr && *name != '\0') << control->GetClassInfo()->GetClassName() << " "
                                                        << control->GetLabel();
        ++named;
    }
    EXPECT_EQ(named, 21) << "the walk missed controls that Name_For_Screen_Readers names";
}

// The windows started as "netquill --subnets 10.0.0.0/22" starts them.
// The Subnets window, asked for, comes up with the keyboard.
class StartSubnetsTest : public SubnetsTest {
protected:
    void SetUp() override
    {
        start_request.ip = ip4(10, 0, 0, 0);
        start_request.mask = 0xFFFFFC00;
        start_request.subnets = true;
        Start_Program();
    }
    void TearDown() override
    {
        SubnetsTest::TearDown();
        start_request = Start_Request();
    }
};

// The window manager gives the keyboard to whichever of the two windows it
// maps last.
TEST_F(StartSubnetsTest, OpensOnTheNetworkGiven)
{
    Subnets_Window* window = Wait_Shown(false);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->split->network_text->GetValue(), "10.0.0.0/22");
    EXPECT_EQ(window->split->view->list->GetItemCount(), 16);
}

}  // namespace
