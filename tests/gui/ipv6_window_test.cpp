// The IPv6 window driven as a user drives it: opened by its shortcut, the
// context menus, a paste into the main window and the command line; typed
// into, with keys refused, bad texts left with Tab, and its network split.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include <wx/clipbrd.h>
#include <wx/display.h>

#include "gui_harness.h"
#include "netquill_cli.h"
#include "netquill_cli_common.h"
#include "netquill_ipv6_window.h"
#include "netquill_subnets.h"

namespace {

class Ipv6WindowTest : public NetquillTest {
protected:
    void TearDown() override
    {
        // Closing the main window closes the IPv6 window with it.
        NetquillTest::TearDown();
        EXPECT_EQ(Open_Ipv6_Window(), nullptr);
    }

    Ipv6_Window* Wait_Shown() { return NetquillTest::Wait_Shown(Open_Ipv6_Window, false); }

    Ipv6_Window* Open_By_Shortcut()
    {
        Focus(main_dialog->ip_text);
        Press(IPV6_KEY, IPV6_MODIFIERS);
        return Wait_Shown();
    }

    void Close_Window()
    {
        if (Ipv6_Window* window = Open_Ipv6_Window())
            window->Close();
        EXPECT_TRUE(Wait_For([] { return Open_Ipv6_Window() == nullptr; }));
        Catch_Up();
        // With no window manager X gives the keyboard to the window the
        // pointer enters: a pointer that stayed over the main window while
        // the IPv6 window had the keyboard must leave it and come back.
        Point_At(main_dialog->result_dialog);
        Catch_Up();
    }

    // Value is the report's value in the row labelled label, "" when the
    // row is hidden.
    static std::string Value(Ipv6_Window* window, const std::string& label)
    {
        for (const Ipv6_Window::Report_Row& row : window->report_rows)
            if (text(row.label->GetLabel()) == label)
                return row.value->IsShown() ? text(row.value->GetLabel()) : std::string();
        ADD_FAILURE() << "no report row " << label;
        return std::string();
    }

    static std::string Text_Of(wxTextCtrl* field) { return text(field->GetValue()); }
};

// The fields, the report and the split follow what is typed, field by field.
TEST_F(Ipv6WindowTest, TypingInOneFieldRewritesTheOthersAndTheReport)
{
    Ipv6_Window* w = Open_By_Shortcut();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetTitle(), "IPv6 Address Calculator");
    EXPECT_EQ(wxWindow::FindFocus(), w->address_text);
    EXPECT_EQ(Text_Of(w->address_text), "2001:db8::1");
    EXPECT_EQ(Text_Of(w->prefix_text), "64");

    Replace_Text(w->address_text, "2001:DB8:0:0:1::1");
    EXPECT_EQ(Text_Of(w->address_text), "2001:DB8:0:0:1::1") << "the field typed in is left as typed";
    EXPECT_EQ(Text_Of(w->full_text), "2001:0db8:0000:0000:0001:0000:0000:0001");
    EXPECT_EQ(Value(w, "Address"), "2001:db8::1:0:0:1");
    EXPECT_EQ(Value(w, "Network"), "2001:db8::/64");
    EXPECT_EQ(Value(w, "Last address"), "2001:db8::ffff:ffff:ffff:ffff");
    EXPECT_EQ(Value(w, "Addresses"), "18446744073709551616");
    EXPECT_EQ(Value(w, "Address type"), "Documentation");
    EXPECT_EQ(Value(w, "Reverse zone"), "0.0.0.0.0.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa.");
    EXPECT_EQ(Value(w, "MAC address"), "") << "no modified EUI-64 here";

    // A shorter prefix: the network, the count, the mask and the zones.
    Replace_Text(w->prefix_text, "50");
    EXPECT_EQ(Value(w, "Network"), "2001:db8::/50");
    EXPECT_EQ(Value(w, "Addresses"), "302231454903657293676544");
    EXPECT_EQ(Text_Of(w->mask_text), "ffff:ffff:ffff:c000:0000:0000:0000:0000");
    EXPECT_EQ(Value(w, "Reverse zones"),
              "0.0.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa.\n1.0.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa.\n"
              "2.0.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa.\n3.0.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa.");

    // The mask sets the prefix.
    Replace_Text(w->mask_text, "ffff:ffff:ffff:ffff:ffff::");
    EXPECT_EQ(Text_Of(w->prefix_text), "80");
    EXPECT_EQ(Value(w, "Network"), "2001:db8:0:0:1::/80");

    // The full form sets the address, with its zone on a link-local one.
    Replace_Text(w->full_text, "fe80:0000:0000:0000:0211:22ff:fe33:4455%eth0");
    EXPECT_EQ(Text_Of(w->address_text), "fe80::211:22ff:fe33:4455%eth0");
    EXPECT_EQ(Value(w, "MAC address"), "00:11:22:33:44:55");
    EXPECT_EQ(Value(w, "Address type"), "Link-Local Unicast");

    // Leaving a field writes its own text in normal form.
    Press(WXK_TAB);
    EXPECT_TRUE(Wait_For([w] { return wxWindow::FindFocus() == w->prefix_text; }));
    EXPECT_EQ(Text_Of(w->full_text), "fe80:0000:0000:0000:0211:22ff:fe33:4455%eth0");
    Focus(w->address_text);
    Replace_Text(w->address_text, "::FFFF:192.0.2.1");
    Press(WXK_TAB);
    EXPECT_TRUE(Wait_For([w] { return Text_Of(w->address_text) == "::ffff:192.0.2.1"; }))
        << Text_Of(w->address_text);
    EXPECT_EQ(Value(w, "Embedded IPv4"), "192.0.2.1");
}

// Keys that cannot belong to a field's notation are refused; a zone's
// letters go in only after the '%'.
TEST_F(Ipv6WindowTest, KeysOutsideTheNotationAreRefused)
{
    Ipv6_Window* w = Open_By_Shortcut();
    ASSERT_NE(w, nullptr);
    struct Case {
        wxTextCtrl* Ipv6_Window::*field;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {&Ipv6_Window::address_text, "2001:dbx8::g1/64 ", "2001:db8::164"},
        {&Ipv6_Window::address_text, "fe80::1%eth0%", "fe80::1%eth0"},
        {&Ipv6_Window::address_text, "::ffff:192.0.2.1", "::ffff:192.0.2.1"},
        {&Ipv6_Window::full_text, "fe80:0:0:0:0:0:0:1%wlan_0.1-a", "fe80:0:0:0:0:0:0:1%wlan_0.1-a"},
        {&Ipv6_Window::prefix_text, "4a8:", "48"},
        {&Ipv6_Window::mask_text, "ffff:%f.fzf/f::", "ffff:ffff::"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        wxTextCtrl* field = w->*c.field;
        Replace_Text(field, "");
        EXPECT_EQ(Text_Of(field), "");
        Type_Keys(c.typed);
        EXPECT_EQ(Text_Of(field), c.shown);
        // Refused keys over a selection leave it alone, a shifted one too.
        field->SelectAll();
        Type_Keys("/G");
        EXPECT_EQ(Text_Of(field), c.shown);
    }
    // Ctrl+A selects the whole field, for the next key to replace.
    Focus(w->prefix_text);
    w->prefix_text->SetInsertionPointEnd();
    Press('A', wxMOD_CONTROL);
    Type_Keys("7");
    EXPECT_EQ(Text_Of(w->prefix_text), "7");
    // Every field was left holding a good text: no box (TearDown checks).
    Settle(200);
}

// Leaving a field with a text it cannot read brings one box with the reader's
// own line, and the focus back with the text as typed; the state stays.
TEST_F(Ipv6WindowTest, ABadTextLeftWithTabGivesOneBoxAndTheFocusBack)
{
    Ipv6_Window* w = Open_By_Shortcut();
    ASSERT_NE(w, nullptr);
    struct Case {
        wxTextCtrl* Ipv6_Window::*field;
        const char* typed;
        ErrorBoxText box;
    };
    const Case cases[] = {
        {&Ipv6_Window::address_text, "1::2::3", {"IPv6 Address Error", "\"1::2::3\": more than one \"::\""}},
        {&Ipv6_Window::address_text, "2001:db8::1%eth0",
         {"IPv6 Address Error",
          "\"2001:db8::1%eth0\": a zone index (\"%eth0\") belongs only on a link-local address (fe80::/10, "
          "or multicast of interface- or link-local scope: ffx1::/16, ffx2::/16)"}},
        {&Ipv6_Window::full_text, "1:2:3:4:5:6:7:8:9", {"IPv6 Address Error", "\"1:2:3:4:5:6:7:8:9\": 9 groups, more than 8"}},
        {&Ipv6_Window::prefix_text, "129",
         {"Prefix Length Error", "\"129\" is not a prefix length: type one from 0 to 128."}},
        {&Ipv6_Window::prefix_text, "", {"Prefix Length Error", "No prefix length: type one from 0 to 128."}},
        {&Ipv6_Window::mask_text, "ffff::ff",
         {"IPv6 Mask Error", "\"ffff::ff\": the ones of a mask come first, in one run (ffff:ffff:ffff:ffff::)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        wxTextCtrl* field = w->*c.field;
        Replace_Text(field, c.typed);
        const long boxes = Boxes_Shown();
        wxTEST_DIALOG(Press(WXK_TAB);
                      Wait_For([&] { return Boxes_Shown() > boxes && wxWindow::FindFocus() == field; }),
                      ExpectErrorBox(c.box));
        EXPECT_EQ(wxWindow::FindFocus(), field);
        EXPECT_TRUE(gtk_widget_has_focus(field->GetHandle()));
        EXPECT_EQ(Text_Of(field), c.typed) << "the text was not left as typed";
        Settle(300);
        EXPECT_EQ(Boxes_Shown() - boxes, 1) << "boxes for one focus loss";
        // Put right, the field lets the focus go with no box.
        Replace_Text(field, field == w->prefix_text ? "64" : field == w->mask_text ? "ffff:ffff::" : "2001:db8::1");
        Press(WXK_TAB);
        EXPECT_TRUE(Wait_For([field] { return wxWindow::FindFocus() != field; }));
    }
    Settle(200);
}

// The Split page cuts the window's network and follows it; a split with more
// subnets than the list can hold says so and shows those around the address.
TEST_F(Ipv6WindowTest, SplitPageListsTheSubnetsOfTheWindowsNetwork)
{
    Ipv6_Window* w = Open_By_Shortcut();
    ASSERT_NE(w, nullptr);
    Replace_Text(w->address_text, "2001:db8:0:5::1");
    Replace_Text(w->prefix_text, "48");
    // The page's tab, chosen from the keyboard: Tab from the last field
    // reaches the tabs.
    Focus(w->mask_text);
    Press(WXK_TAB);
    ASSERT_TRUE(Wait_For([w] { return gtk_widget_has_focus(w->notebook->GetHandle()); }));
    Press(WXK_RIGHT);
    ASSERT_TRUE(Wait_For([w] { return w->notebook->GetCurrentPage() == w->split->page; }));

    Block_List* list = w->split->view->list;
    EXPECT_EQ(Text_Of(w->split->network_text), "2001:db8::/48");
    EXPECT_EQ(w->split->prefix_spin->GetValue(), 64);
    ASSERT_EQ(list->GetItemCount(), 65536);
    EXPECT_EQ(text(list->GetItemText(0, 0)), "2001:db8::/64");
    EXPECT_EQ(text(list->GetItemText(65535, 2)), "2001:db8:0:ffff:ffff:ffff:ffff:ffff");
    EXPECT_EQ(text(list->GetItemText(5, 1)), "2001:db8:0:5::");
    EXPECT_EQ(text(list->GetItemText(5, 3)), "18446744073709551616");
    EXPECT_EQ(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 5) << "the address's row";
    EXPECT_EQ(text(w->split->view->note->GetLabel()), "65,536 subnets of /64, 18,446,744,073,709,551,616 addresses each");

    // A new prefix typed into the spin control.
    Focus(w->split->prefix_spin);
    w->split->prefix_spin->SetSelection(-1, -1);
    Type_Keys("56");
    Press(WXK_TAB);
    ASSERT_TRUE(Wait_For([list] { return list->GetItemCount() == 256; })) << list->GetItemCount();
    EXPECT_EQ(text(list->GetItemText(1, 0)), "2001:db8:0:100::/56");

    // ::/0 into /64s: 2^64 subnets, far more than a list holds.
    Focus(w->address_text);
    Replace_Text(w->prefix_text, "0");
    Focus(w->split->prefix_spin);
    w->split->prefix_spin->SetSelection(-1, -1);
    Type_Keys("64");
    Press(WXK_TAB);
    ASSERT_TRUE(Wait_For([w] { return w->split_prefix == 64; }));
    EXPECT_EQ(list->GetItemCount(), list->Rows_At_Most());
    std::string note = text(w->split->view->note->GetLabel());
    std::replace(note.begin(), note.end(), '\n', ' ');
    EXPECT_EQ(note.rfind("18,446,744,073,709,551,616 subnets of /64", 0), 0u) << note;
    EXPECT_NE(note.find("The list holds"), std::string::npos) << note;
    EXPECT_NE(note.find("those around the window's address"), std::string::npos) << note;
    // The row of 2001:db8:0:5::1, subnet number 0x20010db800000005.
    const auto limit = static_cast<std::uint64_t>(list->Rows_At_Most());
    EXPECT_EQ(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED),
              static_cast<long>(0x20010db800000005u % limit));
}

// "Subnets..." from the IPv6 window, by its shortcut and its context menu,
// opens the Subnets window on the window's network with the row of its
// address selected; the hosts field, which IPv6 has no use for, is greyed.
TEST_F(Ipv6WindowTest, SubnetsOpenOnTheWindowsNetwork)
{
    Ipv6_Window* w = Open_By_Shortcut();
    ASSERT_NE(w, nullptr);
    Replace_Text(w->address_text, "2001:db8:0:5::1");
    Replace_Text(w->prefix_text, "48");
    struct Way {
        const char* name;
        std::function<void()> open;
    };
    const Way ways[] = {
        {"Ctrl+Shift+S in the IPv6 window",
         [&] {
             Focus(w->address_text);
             Press(SUBNETS_KEY, SUBNETS_MODIFIERS);
         }},
        {"the IPv6 window's context menu, on a report label",
         [&] { Choose_From_Context_Menu(w->report_rows[0].label, 1); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        way.open();
        Subnets_Window* subnets = nullptr;
        ASSERT_TRUE(Wait_For([&subnets] {
            subnets = Open_Subnets_Window();
            return subnets != nullptr && Is_Mapped(subnets);
        }));
        EXPECT_EQ(text(subnets->split->network_text->GetValue()), "2001:db8::/48");
        EXPECT_EQ(subnets->split->prefix_spin->GetValue(), 64);
        EXPECT_EQ(subnets->split->view->list->GetItemCount(), 65536);
        EXPECT_EQ(subnets->split->view->list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 5);
        EXPECT_FALSE(subnets->split_hosts_text->IsEnabled());
        subnets->Close();
        ASSERT_TRUE(Wait_For([] { return Open_Subnets_Window() == nullptr; }));
        Catch_Up();
        Point_At(w->notebook);
    }
}

// Every way in: the shortcut in the details window, both context menus, a
// paste into the main window's address field, and the command line.
TEST_F(Ipv6WindowTest, OpensByEveryWayIn)
{
    MyDialog_Result* details = main_dialog->result_dialog;
    struct Way {
        const char* name;
        std::function<void()> open;
        const char* address;
        const char* prefix;
    };
    const Way ways[] = {
        {"Ctrl+Shift+6 in the details window",
         [&] {
             Click(details->stat_ip_value);
             ASSERT_TRUE(Wait_For([details] { return details->IsActive(); }));
             Press(IPV6_KEY, IPV6_MODIFIERS);
         },
         "2001:db8::1", "64"},
        // The menus: "Copy Report", the Subnets item, then the IPv6 item.
        {"the main window's context menu", [&] { Choose_From_Context_Menu(main_dialog->ip_label, 3); },
         "2001:db8::1", "64"},
        {"the details window's context menu", [&] { Choose_From_Context_Menu(details->stat_ip_value, 3); },
         "2001:db8::1", "64"},
        {"an address with its prefix pasted into the main window",
         [&] { Paste_Into(main_dialog->ip_text, " 2001:DB8:A::7/56\n"); }, "2001:db8:a::7", "56"},
        {"an address alone pasted into the main window", [&] { Paste_Into(main_dialog->ip_text, "fe80::1%eth0"); },
         "fe80::1%eth0", "128"},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        way.open();
        Ipv6_Window* w = Wait_Shown();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(Text_Of(w->address_text), way.address);
        EXPECT_EQ(Text_Of(w->prefix_text), way.prefix);
        // The main window keeps its own address and mask.
        EXPECT_EQ(text(main_dialog->ip_text->GetValue()), "192.168.10.1");
        EXPECT_EQ(text(main_dialog->bit_mask_text->GetValue()), "24");
        EXPECT_EQ(The_Calculator().master_ip, 0xC0A80A01u);
        Close_Window();
    }
    // The main window is as it was.
    EXPECT_EQ(main_dialog->GetSize(), wxSize(MAIN_WIDTH, MAIN_HEIGHT));
    EXPECT_TRUE(Docked(main_dialog));
}

// With the Subnets window open, the IPv6 window opens clear of it where the
// screen has room, and where it has none, where the rule for both puts it:
// never over the Subnets window. The main window is moved to the screen's
// top left corner first; a 1024 x 768 screen has no room for both side
// windows clear of each other there.
TEST_F(Ipv6WindowTest, OpensClearOfTheSubnetsWindow)
{
    main_dialog->Move(0, 0);
    ASSERT_TRUE(Wait_Docked(main_dialog));
    ASSERT_TRUE(Wait_Still(main_dialog));
    Show_Subnets_Window(main_dialog->Calculator());
    Subnets_Window* subnets = NetquillTest::Wait_Shown(Open_Subnets_Window, false);
    ASSERT_NE(subnets, nullptr);
    const wxRect subnets_frame = Frame_On_Screen(subnets);
    Ipv6_Window* w = Open_By_Shortcut();
    ASSERT_NE(w, nullptr);
    const wxRect frame = Frame_On_Screen(w);
    const wxRect screen = wxDisplay(main_dialog).GetClientArea();
    const wxPoint expected = Free_Place(screen, Frame_On_Screen(main_dialog), Frame_On_Screen(main_dialog->result_dialog),
                                        frame.GetSize(), {Side::right, Side::below, Side::above, Side::left},
                                        {subnets_frame});
    const wxRect clear = wxRect(expected, frame.GetSize()).Intersect(subnets_frame);
    std::printf("[ %-10s ] screen %s, Subnets window %s, IPv6 window %s%s\n", Under_Window_Manager() ? "wm" : "none",
                str(screen).c_str(), str(subnets_frame).c_str(), str(frame).c_str(),
                clear.IsEmpty() ? ", clear" : ", no room clear of it");
    EXPECT_NE(frame.GetPosition(), subnets_frame.GetPosition());
    // Without room, the screen's bottom right corner: part of the Subnets
    // window stays in view, where the two windows were one over the other.
    const wxRect covered = frame.Intersect(subnets_frame);
    EXPECT_LT(static_cast<long>(covered.width) * covered.height,
              static_cast<long>(subnets_frame.width) * subnets_frame.height)
        << str(frame) << " covers " << str(subnets_frame);
    if (clear.IsEmpty()) {
        EXPECT_TRUE(frame.Intersect(subnets_frame).IsEmpty()) << str(frame) << " covers " << str(subnets_frame);
    }
    subnets->Close();
    EXPECT_TRUE(Wait_For([] { return Open_Subnets_Window() == nullptr; }));
}

// Every control has a name a screen reader reads.
TEST_F(Ipv6WindowTest, EveryControlIsNamedForScreenReaders)
{
    Ipv6_Window* w = Open_By_Shortcut();
    ASSERT_NE(w, nullptr);
    const std::pair<wxWindow*, const char*> named[] = {
        {w->address_text, "IPv6 address"}, {w->full_text, "IPv6 address in full form"},
        {w->prefix_text, "Prefix length"}, {w->mask_text, "Network mask"},
        {w->notebook, "IPv6 pages"},       {w->report_page, "Report"},
        {w->split->network_text, "Network to split"}, {w->split->prefix_spin, "New prefix length"},
        {w->split->view->list, "Subnets"},
    };
    for (const auto& [control, name] : named) {
        const char* read = atk_object_get_name(gtk_widget_get_accessible(control->GetHandle()));
        EXPECT_STREQ(read, name);
    }
}

// The windows as "netquill 2001:db8::1:2/112" starts them: the IPv6 window
// comes up on that address once the calculator stands where the window
// manager put it, with the keyboard, wholly on the screen and clear of the
// main window's address field.
class StartIpv6Test : public Ipv6WindowTest {
protected:
    void SetUp() override
    {
        const char* arguments[] = {"netquill", "2001:db8::1:2/112", nullptr};
        ASSERT_EQ(Run_Command_Line(2, const_cast<char**>(arguments), &start_request), START_WINDOWS);
        ASSERT_TRUE(start_request.ipv6);
        Start_Program();
    }
    void TearDown() override
    {
        Ipv6WindowTest::TearDown();
        start_request = Start_Request();
    }
};

TEST_F(StartIpv6Test, OpensOnTheAddressBesideTheCalculator)
{
    Ipv6_Window* w = Wait_Shown();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Text_Of(w->address_text), "2001:db8::1:2");
    EXPECT_EQ(Text_Of(w->prefix_text), "112");
    EXPECT_EQ(text(main_dialog->ip_text->GetValue()), "192.168.10.1");
    if (Under_Window_Manager()) {
        EXPECT_TRUE(Wait_For([w] { return w->IsActive(); })) << "the IPv6 window has no keyboard";
    }
    const wxRect frame = Frame_On_Screen(w);
    const wxRect screen = wxDisplay(main_dialog).GetClientArea();
    EXPECT_TRUE(screen.Contains(frame)) << str(frame) << " on a screen of " << str(screen);
    EXPECT_FALSE(frame.Intersects(main_dialog->ip_text->GetScreenRect()))
        << str(frame) << " covers the address field at " << str(main_dialog->ip_text->GetScreenRect());
    EXPECT_TRUE(Docked(main_dialog));
}

}  // namespace
