// Every shortcut a window shows, after the tab of an item in its menu bar or
// its context menu, is shown on one item only in that window, and pressed
// there does what the item does: the item's command reaches the window, or
// the side window the item names is asked to open, or the report is copied.
// The menus are read from the windows themselves, the context menus as they
// come up on a right click, so that a key added later is tried too.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <wx/accel.h>

#include "gui_harness.h"
#include "netquill_ipv6_window.h"
#include "netquill_kit.h"
#include "netquill_plan_window.h"
#include "netquill_report.h"
#include "netquill_side_windows.h"
#include "netquill_state.h"
#include "netquill_subnets.h"

namespace {

// A plan with a block to divide, a block with named parts, free space and an
// IPv6 root.
constexpr const char LAB_PLAN[] = R"({"format": "netquill-plan", "version": 1, "networks": [
  {"network": "10.0.0.0/16", "blocks": [{"network": "10.0.0.0/24"},
    {"network": "10.0.1.0/24", "blocks": [{"network": "10.0.1.0/26", "name": "db"}]}]},
  {"network": "2001:db8::/48"}]}
)";

// Shown is an item that shows a shortcut: the key and its modifiers (wxMOD_*),
// the item's text without its mnemonic and its command.
struct Shown {
    int key;
    int modifiers;
    std::string label;
    int id;
};

std::string Key_Name(const Shown& item)
{
    const int flags = (item.modifiers & wxMOD_CONTROL ? wxACCEL_CTRL : 0) |
                      (item.modifiers & wxMOD_ALT ? wxACCEL_ALT : 0) |
                      (item.modifiers & wxMOD_SHIFT ? wxACCEL_SHIFT : 0);
    return text(wxAcceleratorEntry(flags, item.key).ToRawString());
}

void Collect(const wxMenu* menu, std::vector<Shown>* items)
{
    for (const wxMenuItem* item : menu->GetMenuItems()) {
        if (item->GetSubMenu() != nullptr) {
            Collect(item->GetSubMenu(), items);
            continue;
        }
        const std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
        if (accel == nullptr)
            continue;
        const int flags = accel->GetFlags();
        const int modifiers = (flags & wxACCEL_CTRL ? wxMOD_CONTROL : 0) | (flags & wxACCEL_ALT ? wxMOD_ALT : 0) |
                              (flags & wxACCEL_SHIFT ? wxMOD_SHIFT : 0);
        items->push_back({accel->GetKeyCode(), modifiers, text(item->GetItemLabelText()), item->GetId()});
    }
}

// Watch sees every menu command the program handles, and the items of each
// context menu that comes up.
class Watch : public wxEventFilter {
public:
    Watch() { wxEvtHandler::AddFilter(this); }
    ~Watch() override { wxEvtHandler::RemoveFilter(this); }

    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_MENU) {
            commands.push_back(event.GetId());
        } else if (type == wxEVT_MENU_OPEN || type == wxEVT_MENU_CLOSE) {
            auto& menu_event = static_cast<wxMenuEvent&>(event);
            if (menu_event.IsPopup() && menu_event.GetMenu() != nullptr) {
                popup_open = type == wxEVT_MENU_OPEN;
                if (popup_open) {
                    popup.clear();
                    Collect(menu_event.GetMenu(), &popup);
                }
            }
        }
        return Event_Skip;
    }

    std::vector<int> commands;
    std::vector<Shown> popup;  // the last context menu's items
    bool popup_open = false;
};

// The side windows asked to open, by their items, whether by a key, a menu
// item or another window: each kind is put back wrapped (Add_Side_Window_Kind
// replaces a kind by its item).
std::vector<std::string>& opened()
{
    static std::vector<std::string> all;
    return all;
}

void Record_Opening(Side_Window_Kind kind)
{
    const std::string item = kind.item;
    kind.open = [item, open = kind.open](const Calculator_Windows& calculator) {
        opened().push_back(item);
        open(calculator);
    };
    if (kind.open_on)
        kind.open_on = [item, open_on = kind.open_on](const Calculator_Windows& calculator, const std::string& on) {
            opened().push_back(item);
            open_on(calculator, on);
        };
    Add_Side_Window_Kind(kind);
}

// Cancel_Boxes answers every box with Cancel: the file dialogs, the
// questions and the notes dialog that the keys bring up.
class Cancel_Boxes : public wxModalDialogHook {
public:
    Cancel_Boxes() { Register(); }
    ~Cancel_Boxes() override { Unregister(); }

protected:
    int Enter(wxDialog*) override { return wxID_CANCEL; }
    void Exit(wxDialog*) override {}
};

const char* const SIDE_ITEMS[] = {SUBNETS_ITEM, IPV6_ITEM, PLAN_ITEM};

// Side_Item is the side window kind whose item item is, or null.
const char* Side_Item(const Shown& item)
{
    for (const char* side : SIDE_ITEMS)
        if (text(wxMenuItem::GetLabelText(side)) == item.label)
            return side;
    return nullptr;
}

class ShortcutsTest : public NetquillTest {
protected:
    void SetUp() override
    {
        dir = Test_Root();
        std::system(("rm -rf '" + dir + "/state'").c_str());
        NetquillTest::SetUp();
        Record_Opening(Subnets_Window_Kind());
        Record_Opening(Ipv6_Window_Kind());
        Record_Opening(Plan_Window_Kind());
    }

    void TearDown() override
    {
        for (const char* side : SIDE_ITEMS)
            if (wxTopLevelWindow* window = Open_Side_Window(side))
                window->Destroy();
        EXPECT_TRUE(Wait_For([] {
            return std::none_of(std::begin(SIDE_ITEMS), std::end(SIDE_ITEMS),
                                [](const char* side) { return Open_Side_Window(side) != nullptr; });
        }));
        NetquillTest::TearDown();
    }

    // Context_Menu right-clicks at and reads the items of the context menu
    // that comes up, then closes it with Escape; none when none comes up.
    std::vector<Shown> Context_Menu(wxWindow* at)
    {
        watch.popup.clear();
        wxTimer close;
        close.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (watch.popup_open)
                sim.Char(WXK_ESCAPE);
        });
        close.StartOnce(500);
        const wxRect rect = at->GetScreenRect();
        sim.MouseMove(rect.GetLeft() + 2, rect.GetTop() + rect.GetHeight() / 2);
        sim.MouseClick(wxMOUSE_BTN_RIGHT);
        Wait_For([&close] { return !close.IsRunning(); });
        EXPECT_TRUE(Wait_For([this] { return !watch.popup_open; })) << "the context menu stayed open";
        Catch_Up();
        return watch.popup;
    }

    // Check_Window reads the keys that window shows in its menu bar and in
    // the context menu that a right click on menu_at brings up, checks that
    // each is shown on one item only, and presses each in turn, after
    // prepare(item) has put the keyboard in the window, and checks that it
    // does what its item does. Items that prepare sorts later are tried later.
    void Check_Window(wxTopLevelWindow* window, wxWindow* menu_at, const std::function<void(const Shown&)>& prepare,
                      const std::function<int(const Shown&)>& order = [](const Shown&) { return 0; })
    {
        std::vector<Shown> items;
        if (auto* frame = dynamic_cast<wxFrame*>(window); frame != nullptr && frame->GetMenuBar() != nullptr)
            for (std::size_t m = 0; m < frame->GetMenuBar()->GetMenuCount(); ++m)
                Collect(frame->GetMenuBar()->GetMenu(m), &items);
        if (menu_at != nullptr) {
            const std::vector<Shown> popup = Context_Menu(menu_at);
            items.insert(items.end(), popup.begin(), popup.end());
        }

        // One item for each key: an item in both the menu bar and the
        // context menu is the same command under the same text.
        std::map<std::string, Shown> keys;
        std::vector<Shown> distinct;
        for (const Shown& item : items) {
            const auto [at, added] = keys.emplace(Key_Name(item), item);
            if (added)
                distinct.push_back(item);
            else
                EXPECT_TRUE(at->second.label == item.label && at->second.id == item.id)
                    << Key_Name(item) << " is shown on \"" << at->second.label << "\" and on \"" << item.label << "\"";
        }
        EXPECT_FALSE(distinct.empty()) << "no shortcut read from " << text(window->GetTitle());
        std::stable_sort(distinct.begin(), distinct.end(),
                         [&order](const Shown& a, const Shown& b) { return order(a) < order(b); });

        for (const Shown& item : distinct) {
            SCOPED_TRACE(Key_Name(item) + " (\"" + item.label + "\") in " + text(window->GetTitle()));
            prepare(item);
            if (HasFatalFailure())
                return;
            std::vector<const char*> open_before;
            for (const char* side : SIDE_ITEMS)
                if (Open_Side_Window(side) != nullptr)
                    open_before.push_back(side);
            if (item.id == wxID_COPY)
                Copy_Text("nothing copied yet");
            watch.commands.clear();
            opened().clear();

            Press(item.key, item.modifiers);

            const Calculator_State& state = The_Calculator();
            if (const char* side = Side_Item(item)) {
                EXPECT_TRUE(Wait_For([] { return !opened().empty(); })) << "no window was asked to open";
                EXPECT_EQ(opened(), std::vector<std::string>{side});
                EXPECT_EQ(watch.commands, std::vector<int>{});
            } else if (item.id == wxID_COPY) {
                const std::string report = Text_Report(state.master_ip, state.master_mask);
                EXPECT_TRUE(Wait_For([&report] { return clipboard_text() == report; })) << clipboard_text();
                EXPECT_EQ(watch.commands, std::vector<int>{});
                EXPECT_EQ(opened(), std::vector<std::string>{});
            } else {
                EXPECT_TRUE(Wait_For([this] { return !watch.commands.empty(); })) << "no command came";
                EXPECT_EQ(watch.commands, std::vector<int>{item.id});
                EXPECT_EQ(opened(), std::vector<std::string>{});
            }

            // Side windows that the key opened go, so that the next key is
            // pressed where the last was.
            for (const char* side : SIDE_ITEMS)
                if (std::find(open_before.begin(), open_before.end(), side) == open_before.end())
                    if (wxTopLevelWindow* other = Open_Side_Window(side); other != nullptr && other != window)
                        other->Destroy();
            Wait_For([&open_before, window] {
                for (const char* side : SIDE_ITEMS) {
                    wxTopLevelWindow* other = Open_Side_Window(side);
                    if (other != nullptr && other != window &&
                        std::find(open_before.begin(), open_before.end(), side) == open_before.end())
                        return false;
                }
                return true;
            });
            // With no window manager X gives the keyboard to the window the
            // pointer enters: the pointer leaves, for prepare to bring it back.
            const wxSize screen = wxGetDisplaySize();
            sim.MouseMove(screen.x - 2, screen.y - 2);
            Catch_Up();
        }
    }

    // Click_Row clicks the row whose network is network, which gives the
    // tree the keyboard.
    void Click_Row(Plan_Window* window, const std::string& network)
    {
        long row = -1;
        for (long item = 0; item < window->tree->GetItemCount(); ++item)
            if (text(window->tree->Text(item, 0).AfterLast(' ')) == network)
                row = item;
        ASSERT_GE(row, 0) << network << " is not shown";
        wxRect rect;
        ASSERT_TRUE(window->tree->GetItemRect(row, rect));
        // A second click within the double-click time would open the notes.
        Settle(static_cast<int>(wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC)) + 50);
        sim.MouseMove(window->tree->ClientToScreen(wxPoint(rect.x + 60, rect.y + rect.height / 2)));
        sim.MouseClick();
        ASSERT_TRUE(Wait_For([window, row] { return window->tree->Selected_Row() == row; }));
        Catch_Up();
    }

    Watch watch;
    Cancel_Boxes boxes;
    std::string dir;
};

TEST_F(ShortcutsTest, MainWindow)
{
    Check_Window(main_dialog, main_dialog->ip_label, [this](const Shown&) { Focus(main_dialog->ip_text); });
}

TEST_F(ShortcutsTest, DetailsWindow)
{
    MyDialog_Result* details = main_dialog->result_dialog;
    Check_Window(details, details->stat_ip_value, [this, details](const Shown&) {
        Click(details->stat_ip_value);
        ASSERT_TRUE(Wait_For([details] { return details->IsActive(); }));
    });
}

TEST_F(ShortcutsTest, SubnetsWindow)
{
    Focus(main_dialog->ip_text);
    Press(SUBNETS_KEY, SUBNETS_MODIFIERS);
    Subnets_Window* window = Wait_Shown(Open_Subnets_Window, true);
    ASSERT_NE(window, nullptr);
    Check_Window(window, window->split->view->note, [this, window](const Shown&) {
        Focus(window->split->network_text);
    });
}

TEST_F(ShortcutsTest, Ipv6Window)
{
    Focus(main_dialog->ip_text);
    Press(IPV6_KEY, IPV6_MODIFIERS);
    Ipv6_Window* window = Wait_Shown(Open_Ipv6_Window, true);
    ASSERT_NE(window, nullptr);
    Check_Window(window, window->report_rows[0].label, [this, window](const Shown&) { Focus(window->address_text); });
}

// Each key of the plan window is pressed where its item is enabled, on the
// plan as opened (every edit before undone): New and Close come last.
TEST_F(ShortcutsTest, PlanWindow)
{
    const std::string lab = dir + "/lab.nqplan";
    std::ofstream(lab) << LAB_PLAN;
    Open_Plan_Window_On_File(wxString::FromUTF8(lab));
    Plan_Window* window = Wait_Shown(Open_Plan_Window, true);
    ASSERT_NE(window, nullptr);
    Wait_Laid_Out(window);
    const std::map<int, const char*> rows = {
        {PLAN_DIVIDE_TWO, "10.0.0.0/24"}, {PLAN_DIVIDE_INTO, "10.0.0.0/24"}, {PLAN_NOTES, "10.0.0.0/24"},
        {PLAN_REMOVE, "10.0.0.0/24"},     {PLAN_JOIN, "10.0.1.0/24"},        {PLAN_FILL, "10.0.2.0/23"},
        {wxID_UNDO, "10.0.0.0/24"},       {wxID_REDO, "10.0.0.0/24"},
    };
    const auto prepare = [&](const Shown& item) {
        if (window->tree->GetItemCount() == 0) {  // a new plan
            Click(window->tree);
            return;
        }
        while (window->Editor().Can_Undo())
            Press('Z', wxMOD_CONTROL);
        const auto row = rows.find(item.id);
        Click_Row(window, row != rows.end() ? row->second : "10.0.0.0/16");
        if (item.id == wxID_UNDO || item.id == wxID_REDO)
            Press('D', wxMOD_CONTROL);
        if (item.id == wxID_REDO)
            Press('Z', wxMOD_CONTROL);
    };
    const auto order = [](const Shown& item) { return item.id == wxID_NEW ? 1 : item.id == wxID_CLOSE ? 2 : 0; };
    Check_Window(window, window->tree, prepare, order);
    EXPECT_TRUE(Wait_For([] { return Open_Plan_Window() == nullptr; })) << "Ctrl+W left the window open";
}

}  // namespace
