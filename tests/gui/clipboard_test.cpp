// The report on the clipboard, an address pasted with its mask, and the
// windows started on an address from the command line: through the real
// clipboard and the real windows.
#include <cstdint>
#include <string>

#include <wx/clipbrd.h>

#include "../start_report.h"
#include "gui_harness.h"
#include "netquill_cli.h"

namespace {

void put_on_clipboard(const std::string& text, bool primary = false)
{
    wxTheClipboard->UsePrimarySelection(primary);
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text)));
    wxTheClipboard->Close();
    wxTheClipboard->UsePrimarySelection(false);
}

class ClipboardTest : public NetquillTest {
protected:
    // The texts that show an address and mask were taken: the address field,
    // the prefix field, the dotted mask and the report's network row.
    void Expect_Shown(const char* ip, const char* prefix, const char* mask, const char* network)
    {
        EXPECT_TRUE(Wait_For([&] { return main_dialog->bit_mask_text->GetValue() == prefix; }))
            << "prefix field: " << main_dialog->bit_mask_text->GetValue();
        EXPECT_EQ(main_dialog->ip_text->GetValue(), ip);
        EXPECT_EQ(main_dialog->mask_text->GetValue(), mask);
        EXPECT_EQ(main_dialog->result_dialog->stat_net_address_value->GetLabel(), network);
    }
};

// Every way of pasting into the address field takes "a.b.c.d/n" whole, though
// it is longer than the field's 15 characters.
TEST_F(ClipboardTest, AddressWithMaskPastedSetsBoth)
{
    struct Case {
        const char* how;
        std::string text;
        const char *ip, *prefix, *mask, *network;
    };
    const Case cases[] = {
        {"Ctrl+V", "192.168.100.100/20\n", "192.168.100.100", "20", "255.255.240.0", "192.168.96.0   /20"},
        {"Shift+Insert", "  10.1.2.3/255.255.0.0  ", "10.1.2.3", "16", "255.255.0.0", "10.1.0.0   /16"},
        {"middle click", "172.16.5.4/30\r\n", "172.16.5.4", "30", "255.255.255.252", "172.16.5.4   /30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const unsigned runs = main_dialog->report_runs;
        if (std::string(c.how) == "Ctrl+V") {
            Paste_Into(main_dialog->ip_text, c.text);
        } else if (std::string(c.how) == "Shift+Insert") {
            put_on_clipboard(c.text);
            Focus(main_dialog->ip_text);
            Press(WXK_INSERT, wxMOD_SHIFT);
        } else {
            put_on_clipboard(c.text, true);
            const wxRect rect = main_dialog->ip_text->GetScreenRect();
            sim.MouseMove(rect.GetLeft() + rect.GetWidth() / 2, rect.GetTop() + rect.GetHeight() / 2);
            sim.MouseClick(wxMOUSE_BTN_MIDDLE);
        }
        Expect_Shown(c.ip, c.prefix, c.mask, c.network);
        EXPECT_EQ(main_dialog->report_runs, runs + 1) << "one report for the address and the mask together";
    }
}

// What is not an address with a valid contiguous mask is pasted as any text
// is: the field takes the text as it is, or nothing of a text longer than its
// 15 characters, and the mask stays.
TEST_F(ClipboardTest, OtherPastesAreOrdinary)
{
    struct Case {
        const char* pasted;
        const char* field;
    };
    for (const Case c : {Case{"10.1.2.3/33", "10.1.2.3/33"}, Case{"10.1.2.3/255.0.255.0", ""}, Case{"/24", "/24"},
                         Case{"10.1.2.3", "10.1.2.3"}}) {
        SCOPED_TRACE(c.pasted);
        Paste_Into(main_dialog->ip_text, c.pasted);
        EXPECT_TRUE(Wait_For([&] { return main_dialog->ip_text->GetValue() == c.field; }))
            << "field: " << main_dialog->ip_text->GetValue();
        EXPECT_EQ(The_Calculator().master_mask, 0xFFFFFF00u);
        EXPECT_EQ(main_dialog->bit_mask_text->GetValue(), "24");
    }
    Replace_Text(main_dialog->ip_text, "192.168.10.1");
}

TEST_F(ClipboardTest, ReportCopiedFromEitherWindow)
{
    // In the main window Ctrl+C stays with the field; Ctrl+Shift+C copies
    // the report.
    Focus(main_dialog->ip_text);
    main_dialog->ip_text->SelectAll();
    Press('C', wxMOD_CONTROL);
    EXPECT_TRUE(Wait_For([] { return clipboard_text() == "192.168.10.1"; })) << clipboard_text();
    Press('C', wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_TRUE(Wait_For([] { return clipboard_text() == START_REPORT; })) << clipboard_text();

    // In the details window, Ctrl+C and the context menu's one item.
    MyDialog_Result* details = main_dialog->result_dialog;
    put_on_clipboard("nothing yet");
    Click(details->stat_ip_value);
    ASSERT_TRUE(Wait_For([details] { return details->IsActive(); })) << "the details window took no keys";
    Press('C', wxMOD_CONTROL);
    EXPECT_TRUE(Wait_For([] { return clipboard_text() == START_REPORT; })) << clipboard_text();

    put_on_clipboard("nothing yet");
    // The menu runs a loop of its own until an item is chosen: the keys that
    // choose its one item are sent from a timer that fires inside that loop.
    wxTimer choose;
    choose.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        sim.Char(WXK_DOWN);
        sim.Char(WXK_RETURN);
    });
    choose.StartOnce(500);
    const wxRect rect = details->stat_ip_value->GetScreenRect();
    sim.MouseMove(rect.GetLeft() + 2, rect.GetTop() + 2);
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(Wait_For([] { return clipboard_text() == START_REPORT; })) << clipboard_text();
}

// The windows started as "netquill 10.20.30.40/12" would start them.
class StartValueTest : public ClipboardTest {
protected:
    void SetUp() override
    {
        start_request.ip = 0x0A141E28;
        start_request.mask = 0xFFF00000;
        NetquillTest::SetUp();
    }
    void TearDown() override
    {
        NetquillTest::TearDown();
        start_request = Start_Request();
    }
};

TEST_F(StartValueTest, WindowsShowTheAddressGiven)
{
    Expect_Shown("10.20.30.40", "12", "255.240.0.0", "10.16.0.0   /12");
    EXPECT_EQ(main_dialog->hex_ip_text->GetValue(), "0A141E28");
    EXPECT_EQ(main_dialog->bin_mask_text->GetValue(), "1111 1111 . 1111 0000 . 0000 0000 . 0000 0000");
    EXPECT_EQ(main_dialog->wmask_text->GetValue(), "0.15.255.255");
    EXPECT_FALSE(main_dialog->class_a_radio->GetValue() || main_dialog->class_b_radio->GetValue() ||
                 main_dialog->class_c_radio->GetValue());
}

}  // namespace
