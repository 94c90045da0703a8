// Typing into the main window with real keystrokes: what each field lets in,
// how every other field and the details window follow, what leaving a field
// does, and that a bad text costs the user one error box and nothing else.
#include "gui_harness.h"

#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <glib.h>

#include <wx/clipbrd.h>

namespace {

// GTK and GLib complaints, which are how a box raised at the wrong moment of
// a focus change shows itself ("gdk_device_get_source: assertion failed").
std::vector<std::string> toolkit_complaints;

void record_complaint(const gchar* domain, GLogLevelFlags, const gchar* message, gpointer)
{
    toolkit_complaints.push_back(std::string(domain != nullptr ? domain : "") + ": " + message);
}

// Watches every event the program handles: The_Calculator().master_mask must be contiguous
// between any two of them, and focus losses are counted per window.
class Event_Watch : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override
    {
        if (broken_mask.empty() && reference::prefix_of_mask(The_Calculator().master_mask) == -1)
            broken_mask = reference::hex8(The_Calculator().master_mask);
        if (event.GetEventType() == wxEVT_KILL_FOCUS)
            ++focus_losses[event.GetEventObject()];
        return Event_Skip;
    }

    std::string broken_mask;  // the first non-contiguous mask seen
    std::map<wxObject*, int> focus_losses;
};

}  // namespace

class TypingTest : public NetquillTest {
protected:
    void SetUp() override
    {
        toolkit_complaints.clear();
        for (const char* domain : {"Gdk", "Gtk", "GLib", "GLib-GObject"})
            log_handlers_.emplace_back(
                domain, g_log_set_handler(domain, static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING),
                                          record_complaint, nullptr));
        wxEvtHandler::AddFilter(&watch_);
        NetquillTest::SetUp();
    }

    void TearDown() override
    {
        NetquillTest::TearDown();
        wxEvtHandler::RemoveFilter(&watch_);
        for (const auto& [domain, id] : log_handlers_)
            g_log_remove_handler(domain, id);
        EXPECT_EQ(watch_.broken_mask, "") << "The_Calculator().master_mask was not contiguous between two events";
        for (const std::string& complaint : toolkit_complaints)
            ADD_FAILURE() << "toolkit complaint: " << complaint;
    }

    wxTextCtrl* field(Field member) const { return main_dialog->*member; }
    std::string focused() const { return name_of(main_dialog, wxWindow::FindFocus()); }
    unsigned report_runs() const { return main_dialog->report_runs; }

    // One printable key, as a user types it (capitals with Shift).
    void Key(char c) { Type_Keys(std::string(1, c)); }

    // Empty a field as the user does: select everything, Backspace.
    void Empty(wxTextCtrl* target) { Replace_Text(target, ""); }

    // Every field of one group but those skipped (the one being typed in)
    // shows its text for ip and mask.
    void Expect_Group_Shown(bool address, std::uint32_t ip, std::uint32_t mask, const wxTextCtrl* skip,
                            const wxTextCtrl* skip_too)
    {
        for (const FieldInfo& info : FIELDS) {
            const wxTextCtrl* control = field(info.field);
            if (info.address == address && control != skip && control != skip_too) {
                EXPECT_EQ(text_of(control), info.shown(ip, mask)) << "in the " << info.name << " field";
            }
        }
    }

    // Every address field but those skipped shows ip, and the details window
    // reports it.
    void Expect_Address_Shown(std::uint32_t ip, const wxTextCtrl* skip = nullptr,
                              const wxTextCtrl* skip_too = nullptr)
    {
        Expect_Group_Shown(true, ip, 0, skip, skip_too);
        ASSERT_NE(main_dialog->result_dialog, nullptr);
        EXPECT_EQ(main_dialog->result_dialog->stat_ip_value->GetLabel(), reference::dotted(ip))
            << "in the details window";
    }

    // Every mask control but those skipped shows mask, and the details window
    // reports the network of the current address under it.
    void Expect_Mask_Shown(std::uint32_t mask, const wxTextCtrl* skip = nullptr,
                           const wxTextCtrl* skip_too = nullptr)
    {
        const int prefix = reference::prefix_of_mask(mask);
        Expect_Group_Shown(false, 0, mask, skip, skip_too);
        EXPECT_EQ(main_dialog->class_a_radio->GetValue(), prefix == 8) << "radio A for /" << prefix;
        EXPECT_EQ(main_dialog->class_b_radio->GetValue(), prefix == 16) << "radio B for /" << prefix;
        EXPECT_EQ(main_dialog->class_c_radio->GetValue(), prefix == 24) << "radio C for /" << prefix;
        ASSERT_NE(main_dialog->result_dialog, nullptr);
        EXPECT_EQ(main_dialog->result_dialog->stat_net_address_value->GetLabel(),
                  reference::dotted(The_Calculator().master_ip & mask) + "   /" + std::to_string(prefix))
            << "in the details window";
    }

    // The whole window shows the address state, but for the fields skipped.
    void Expect_Shown(const wxTextCtrl* skip = nullptr, const wxTextCtrl* skip_too = nullptr)
    {
        Expect_Address_Shown(The_Calculator().master_ip, skip, skip_too);
        Expect_Mask_Shown(The_Calculator().master_mask, skip, skip_too);
    }

    Event_Watch watch_;

private:
    std::vector<std::pair<const char*, guint>> log_handlers_;
};

// Test names from the case tables.
template <class Case>
std::string case_name(const ::testing::TestParamInfo<Case>& test)
{
    return test.param.name;
}

// ---- Keystroke filters ----

// A text for each field that its filter lets in.
const std::pair<Field, std::string> SAMPLES[] = {
    {&MainDialog_Netquill::ip_text, "10.20.30.40"},       {&MainDialog_Netquill::bit_mask_text, "24"},
    {&MainDialog_Netquill::mask_text, "255.255.0.0"},     {&MainDialog_Netquill::wmask_text, "0.0.255.255"},
    {&MainDialog_Netquill::hex_ip_text, "C0A80A01"},      {&MainDialog_Netquill::hex_mask_text, "FFFF0000"},
    {&MainDialog_Netquill::hex_wmask_text, "0000FFFF"},   {&MainDialog_Netquill::bin_ip_text, "1100 0000 . 1010"},
    {&MainDialog_Netquill::bin_mask_text, "1111 0000 . 0000"},
};

// Keys that each field's filter refuses; the keys it lets in are those of
// FIELDS.
const std::pair<Field, const char*> REFUSED_KEYS[] = {
    {&MainDialog_Netquill::ip_text, "aAfgz -+,/:"},
    {&MainDialog_Netquill::bit_mask_text, ".aAf -+/"},
    {&MainDialog_Netquill::mask_text, "aAfgz -+,/:"},
    {&MainDialog_Netquill::wmask_text, "aAfgz -+,/:"},
    {&MainDialog_Netquill::hex_ip_text, "gGxX. -+"},
    {&MainDialog_Netquill::hex_mask_text, "12345679abdABDgx. "},
    {&MainDialog_Netquill::hex_wmask_text, "245689abcdeABCDEgx. "},
    {&MainDialog_Netquill::bin_ip_text, "23456789aAbx-+,"},
    {&MainDialog_Netquill::bin_mask_text, "23456789aAbx-+,"},
};

TEST_F(TypingTest, EachFieldLetsInOnlyTheKeysOfItsNotation)
{
    for (std::size_t i = 0; i < std::size(REFUSED_KEYS); ++i) {
        const auto& [member, refused] = REFUSED_KEYS[i];
        ASSERT_EQ(SAMPLES[i].first, member) << "the two tables are in the same order";
        const char* const accepted = info_of(member).keys;
        wxTextCtrl* const target = field(member);
        SCOPED_TRACE("in the " + name_of(member) + " field");
        Empty(target);
        ASSERT_EQ(text_of(target), "");
        for (const char* key = accepted; *key != '\0'; ++key) {
            Key(*key);
            EXPECT_EQ(text_of(target), std::string(1, *key)) << "accepted key '" << *key << "'";
            Press(WXK_BACK);
            ASSERT_EQ(text_of(target), "");
        }
        for (const char* key = refused; *key != '\0'; ++key) {
            const std::uint32_t ip = The_Calculator().master_ip, mask = The_Calculator().master_mask;
            const unsigned runs = report_runs();
            Key(*key);
            EXPECT_EQ(text_of(target), "") << "refused key '" << *key << "'";
            EXPECT_EQ(The_Calculator().master_ip, ip) << "refused key '" << *key << "'";
            EXPECT_EQ(The_Calculator().master_mask, mask) << "refused key '" << *key << "'";
            EXPECT_EQ(report_runs(), runs) << "refused key '" << *key << "'";
        }

        // A refused key typed over a selection leaves it alone too, as after
        // Tab, which selects the whole text of the field it enters.
        const std::string& sample = SAMPLES[i].second;
        Paste_Into(target, sample);
        for (const char* key = refused; *key != '\0'; ++key) {
            target->SelectAll();
            Key(*key);
            EXPECT_EQ(text_of(target), sample) << "refused key '" << *key << "' over the whole text";
        }
        target->SelectAll();
        Key(accepted[0]);
        EXPECT_EQ(text_of(target), std::string(1, accepted[0])) << "an accepted key over the whole text";
        Empty(target);
    }
}

// The dotted fields and the binary ones (whose groups are separated by dots)
// take at most three dots, counted over the whole text, also when the dot
// would replace a selection that holds some of them.
TEST_F(TypingTest, AFourthDotIsRefused)
{
    const std::pair<Field, std::string> cases[] = {
        {&MainDialog_Netquill::ip_text, "1.2.3."},
        {&MainDialog_Netquill::mask_text, "255.0.0."},
        {&MainDialog_Netquill::wmask_text, "0.0.0."},
        {&MainDialog_Netquill::bin_ip_text, "1 . 1 . 1 ."},
        {&MainDialog_Netquill::bin_mask_text, "1 . 1 . 1 ."},
    };
    for (const auto& [member, three_dots] : cases) {
        wxTextCtrl* const target = field(member);
        SCOPED_TRACE("in the " + name_of(member) + " field");
        Empty(target);
        for (char key : three_dots)
            Key(key);
        ASSERT_EQ(text_of(target), three_dots);
        Key('.');
        EXPECT_EQ(text_of(target), three_dots) << "a fourth dot at the end";
        Press(WXK_HOME);
        Key('.');
        EXPECT_EQ(text_of(target), three_dots) << "a fourth dot at the start";
        target->SelectAll();
        Key('.');
        EXPECT_EQ(text_of(target), three_dots) << "a dot over the whole text";
        Key('0');  // the dots were the limit, not the field
        EXPECT_EQ(text_of(target), "0");
    }
}

// Backspace, Delete, Home, End, Left, Right and Ctrl+C/X/V/Z pass every
// filter and do their usual work. Ctrl+A does not: the filters refuse it,
// and because the refused key never reaches GTK, its own select-all binding
// does not run either.
TEST_F(TypingTest, EditingKeysWorkInEveryField)
{
    for (const auto& [member, sample] : SAMPLES) {
        wxTextCtrl* const target = field(member);
        SCOPED_TRACE("in the " + name_of(member) + " field");
        Paste_Into(target, sample);
        ASSERT_EQ(text_of(target), sample);

        target->SelectAll();
        Press('C', wxMOD_CONTROL);
        wxTextDataObject copied;
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTheClipboard->GetData(copied);
        wxTheClipboard->Close();
        EXPECT_EQ(copied.GetText().ToStdString(), sample) << "Ctrl+C";

        Press('X', wxMOD_CONTROL);
        EXPECT_EQ(text_of(target), "") << "Ctrl+X";
        Press('V', wxMOD_CONTROL);
        EXPECT_EQ(text_of(target), sample) << "Ctrl+V after Ctrl+X";
        Press('Z', wxMOD_CONTROL);
        EXPECT_EQ(text_of(target), sample) << "Ctrl+Z (GTK3 fields have no undo)";

        Press(WXK_END);
        Press('A', wxMOD_CONTROL);
        long from = 0, to = 0;
        target->GetSelection(&from, &to);
        EXPECT_EQ(from, to) << "Ctrl+A selected text";
        EXPECT_EQ(text_of(target), sample) << "Ctrl+A";

        // Each edit starts again from the sample.
        const struct {
            const char* keys;
            std::vector<int> presses;
            std::size_t erased;  // the position of the one character removed
        } edits[] = {
            {"Home, Delete", {WXK_HOME, WXK_DELETE}, 0},
            {"End, Backspace", {WXK_END, WXK_BACK}, sample.size() - 1},
            {"End, Left, Backspace", {WXK_END, WXK_LEFT, WXK_BACK}, sample.size() - 2},
            {"Home, Right, Delete", {WXK_HOME, WXK_RIGHT, WXK_DELETE}, 1},
        };
        for (const auto& edit : edits) {
            Paste_Into(target, sample);
            for (int key : edit.presses)
                Press(key);
            std::string expected = sample;
            expected.erase(edit.erased, 1);
            EXPECT_EQ(text_of(target), expected) << edit.keys;
        }

        Empty(target);  // leave a text that every focus-loss check takes
    }
}

// Up and Down are let through, and GTK moves the focus with them.
TEST_F(TypingTest, UpAndDownMoveBetweenFields)
{
    Focus(main_dialog->ip_text);
    Press(WXK_DOWN);
    EXPECT_NE(wxWindow::FindFocus(), main_dialog->ip_text) << "Down stayed in the ip field";
    Focus(main_dialog->bin_mask_text);
    Press(WXK_UP);
    EXPECT_NE(wxWindow::FindFocus(), main_dialog->bin_mask_text) << "Up stayed in the binary mask field";
}

// ---- Typing and leaving, one field at a time ----

enum class Entry { Keys, Paste };

struct TypingCase {
    const char* name;
    Field field;
    Entry entry;  // Keys: emptied, then typed key by key; Paste: pasted over the whole text
    std::string text;
    std::uint32_t ip, mask;  // held once the text is in
    // On leaving with Tab: an error box, or the state and the field's own
    // text afterwards.
    const ErrorBoxText* box;
    std::uint32_t ip_after, mask_after;
    const char* own_after;
};

void PrintTo(const TypingCase& c, std::ostream* out)
{
    *out << c.name;
}

const std::string ONE_AND_32_ZEROS = "1" + std::string(32, '0');

const TypingCase TYPING_CASES[] = {
    {"ip_whole_address", &MainDialog_Netquill::ip_text, Entry::Keys, "10.0.0.5", 0x0A000005, START_MASK,
     nullptr, 0x0A000005, START_MASK, "10.0.0.5"},
    // Missing octets read as 0 while typing; leaving writes them out.
    {"ip_partial", &MainDialog_Netquill::ip_text, Entry::Keys, "10.1", 0x0A010000, START_MASK,
     nullptr, 0x0A010000, START_MASK, "10.1.0.0"},
    {"ip_emptied", &MainDialog_Netquill::ip_text, Entry::Keys, "", 0, START_MASK,
     nullptr, 0, START_MASK, "0.0.0.0"},
    // "30" was the last text that gave an address.
    {"ip_octet_above_255", &MainDialog_Netquill::ip_text, Entry::Keys, "300.1.1.1", 0x1E000000, START_MASK,
     &IP_BOX, 0, 0, nullptr},

    // Fewer than eight hexadecimal digits are right-aligned.
    {"hex_ip_short", &MainDialog_Netquill::hex_ip_text, Entry::Keys, "C0A8", 0x0000C0A8, START_MASK,
     nullptr, 0x0000C0A8, START_MASK, "0000C0A8"},
    {"hex_ip_lower_case", &MainDialog_Netquill::hex_ip_text, Entry::Keys, "ac10fe0f", 0xAC10FE0F, START_MASK,
     nullptr, 0xAC10FE0F, START_MASK, "AC10FE0F"},
    // The emptied field stays empty until it is left.
    {"hex_ip_emptied", &MainDialog_Netquill::hex_ip_text, Entry::Keys, "", 0, START_MASK,
     nullptr, 0, START_MASK, "00000000"},

    {"bin_ip_two_groups", &MainDialog_Netquill::bin_ip_text, Entry::Keys, "1100 0000 . 1010 1000", 0x0000C0A8,
     START_MASK, nullptr, 0x0000C0A8, START_MASK, "0000 0000 . 0000 0000 . 1100 0000 . 1010 1000"},
    // The 33rd digit makes the value too big: the 32 before it still count.
    {"bin_ip_33_digits", &MainDialog_Netquill::bin_ip_text, Entry::Keys, ONE_AND_32_ZEROS, 0x80000000, START_MASK,
     &BINARY_IP_BOX, 0, 0, nullptr},
    {"bin_ip_40_digits_8_leading_zeros", &MainDialog_Netquill::bin_ip_text, Entry::Keys,
     "00000000" + reference::bits_of(0x0A000005), 0x0A000005, START_MASK,
     nullptr, 0x0A000005, START_MASK, "0000 1010 . 0000 0000 . 0000 0000 . 0000 0101"},

    // An empty prefix means /0, and no class is shown.
    {"bit_mask_emptied", &MainDialog_Netquill::bit_mask_text, Entry::Keys, "", START_IP, 0,
     nullptr, START_IP, 0, "0"},
    // 3 gives /3; 33 is above 32 and is not taken.
    {"bit_mask_33", &MainDialog_Netquill::bit_mask_text, Entry::Keys, "33", START_IP, 0xE0000000,
     &MASK_BIT_BOX, 0, 0, nullptr},
    {"bit_mask_20", &MainDialog_Netquill::bit_mask_text, Entry::Keys, "20", START_IP, 0xFFFFF000,
     nullptr, START_IP, 0xFFFFF000, "20"},

    // Key by key the field passes through 255, taken as 255.0.0.0; the mask
    // typed is above that, so leaving fills its hole.
    {"mask_holes_typed", &MainDialog_Netquill::mask_text, Entry::Keys, "255.0.255.0", START_IP, 0xFF000000,
     nullptr, START_IP, 0xFFFFFF00, "255.255.255.0"},
    // Pasted whole it is never taken; it is below the /24 held, so leaving
    // cuts it at its first hole.
    {"mask_holes_pasted", &MainDialog_Netquill::mask_text, Entry::Paste, "255.0.255.0", START_IP, START_MASK,
     nullptr, START_IP, 0xFF000000, "255.0.0.0"},
    {"mask_20_pasted", &MainDialog_Netquill::mask_text, Entry::Paste, "255.255.240.0", START_IP, 0xFFFFF000,
     nullptr, START_IP, 0xFFFFF000, "255.255.240.0"},
    {"mask_octet_not_a_mask_octet", &MainDialog_Netquill::mask_text, Entry::Keys, "255.255.255.1", START_IP,
     0xFFFFFF00, &MASK_BOX, 0, 0, nullptr},

    // Emptied, the wildcard is 0 and the mask /32; 0.0.0.255 brings /24 back.
    {"wmask_typed", &MainDialog_Netquill::wmask_text, Entry::Keys, "0.0.0.255", START_IP, 0xFFFFFF00,
     nullptr, START_IP, 0xFFFFFF00, "0.0.0.255"},
    {"wmask_16_pasted", &MainDialog_Netquill::wmask_text, Entry::Paste, "0.0.255.255", START_IP, 0xFFFF0000,
     nullptr, START_IP, 0xFFFF0000, "0.0.255.255"},
    // Not a wildcard mask: nothing changes until it is left, and then its
    // mask 255.0.255.0, below the one held, is cut at its hole.
    {"wmask_holes_pasted", &MainDialog_Netquill::wmask_text, Entry::Paste, "0.255.0.255", START_IP, START_MASK,
     nullptr, START_IP, 0xFF000000, "0.255.255.255"},
    {"wmask_octet_above_255", &MainDialog_Netquill::wmask_text, Entry::Keys, "0.0.0.256", START_IP, 0xFFFFFFFF,
     &WILDCARD_BOX, 0, 0, nullptr},

    // Above the /24 held: the hole is filled down to the lowest one.
    {"hex_mask_hole_pasted", &MainDialog_Netquill::hex_mask_text, Entry::Paste, "FFFFFF0F", START_IP, START_MASK,
     nullptr, START_IP, 0xFFFFFFFF, "FFFFFFFF"},
    {"hex_mask_typed", &MainDialog_Netquill::hex_mask_text, Entry::Keys, "FFFFF000", START_IP, 0xFFFFF000,
     nullptr, START_IP, 0xFFFFF000, "FFFFF000"},
    {"hex_wmask_typed", &MainDialog_Netquill::hex_wmask_text, Entry::Keys, "00000FFF", START_IP, 0xFFFFF000,
     nullptr, START_IP, 0xFFFFF000, "00000FFF"},
    // Wildcard F7 is mask FFFFFF08, above the one held: filled to /29.
    {"hex_wmask_hole_pasted", &MainDialog_Netquill::hex_wmask_text, Entry::Paste, "000000F7", START_IP,
     START_MASK, nullptr, START_IP, 0xFFFFFFF8, "00000007"},
    {"hex_wmask_emptied", &MainDialog_Netquill::hex_wmask_text, Entry::Keys, "", START_IP, 0xFFFFFFFF,
     nullptr, START_IP, 0xFFFFFFFF, "00000000"},

    // Only a single one, 32 digits from the end, is a mask on the way.
    {"bin_mask_33_digits", &MainDialog_Netquill::bin_mask_text, Entry::Keys, ONE_AND_32_ZEROS, START_IP,
     0x80000000, &BINARY_MASK_BOX, 0, 0, nullptr},
    {"bin_mask_40_digits_8_leading_zeros", &MainDialog_Netquill::bin_mask_text, Entry::Keys,
     "00000000" + reference::bits_of(0xFFFFF000), START_IP, 0xFFFFF000,
     nullptr, START_IP, 0xFFFFF000, "1111 1111 . 1111 1111 . 1111 0000 . 0000 0000"},
    {"bin_mask_holes_pasted", &MainDialog_Netquill::bin_mask_text, Entry::Paste,
     "1111 1111 . 0000 0000 . 1111 1111 . 0000 0000", START_IP, START_MASK,
     nullptr, START_IP, 0xFF000000, "1111 1111 . 0000 0000 . 0000 0000 . 0000 0000"},
};

class EachField : public TypingTest, public ::testing::WithParamInterface<TypingCase> {
protected:
    // After each change of the text: the field keeps exactly what the user
    // put in, everything else shows the state, and the report was computed
    // once if the state changed and not at all if it did not.
    void Expect_Followed(wxTextCtrl* target, const std::string& own, std::uint32_t ip_before,
                         std::uint32_t mask_before, unsigned runs_before)
    {
        EXPECT_EQ(text_of(target), own);
        const bool changed = The_Calculator().master_ip != ip_before || The_Calculator().master_mask != mask_before;
        EXPECT_EQ(report_runs() - runs_before, changed ? 1u : 0u) << "report computations";
        Expect_Shown(target);
    }
};

TEST_P(EachField, TypingAndLeaving)
{
    const TypingCase& c = GetParam();
    wxTextCtrl* const target = field(c.field);
    ASSERT_EQ(The_Calculator().master_ip, START_IP);
    ASSERT_EQ(The_Calculator().master_mask, START_MASK);

    // Moving the focus runs the check of the field left; count from here.
    Focus(target);
    std::uint32_t ip = The_Calculator().master_ip, mask = The_Calculator().master_mask;
    unsigned runs = report_runs();
    if (c.entry == Entry::Paste) {
        Paste_Into(target, c.text);
        SCOPED_TRACE("pasted");
        Expect_Followed(target, c.text, ip, mask, runs);
    } else {
        Empty(target);
        {
            SCOPED_TRACE("emptied");
            Expect_Followed(target, "", ip, mask, runs);
        }
        for (std::size_t typed = 1; typed <= c.text.size(); ++typed) {
            ip = The_Calculator().master_ip, mask = The_Calculator().master_mask, runs = report_runs();
            Key(c.text[typed - 1]);
            SCOPED_TRACE("typed \"" + c.text.substr(0, typed) + "\"");
            Expect_Followed(target, c.text.substr(0, typed), ip, mask, runs);
        }
    }
    EXPECT_EQ(The_Calculator().master_ip, c.ip) << std::hex << "The_Calculator().master_ip " << The_Calculator().master_ip;
    EXPECT_EQ(The_Calculator().master_mask, c.mask) << std::hex << "The_Calculator().master_mask " << The_Calculator().master_mask;

    runs = report_runs();
    if (c.box != nullptr) {
        const long boxes = Boxes_Shown();
        wxTEST_DIALOG(Press(WXK_TAB);
                      Wait_For([&] { return Boxes_Shown() > boxes && wxWindow::FindFocus() == target; }),
                      ExpectErrorBox(*c.box));
        EXPECT_EQ(wxWindow::FindFocus(), target) << "the focus is in " << focused();
        EXPECT_EQ(text_of(target), c.text) << "the text was not left as typed";
        EXPECT_EQ(The_Calculator().master_ip, c.ip) << "the failed check changed the state";
        EXPECT_EQ(The_Calculator().master_mask, c.mask) << "the failed check changed the state";
        Expect_Shown(target);
    } else {
        Press(WXK_TAB);
        ASSERT_TRUE(Wait_For([&] { return wxWindow::FindFocus() != target; })) << "Tab did not leave the field";
        EXPECT_EQ(report_runs() - runs, 1u) << "report computations on leaving";
        EXPECT_EQ(text_of(target), c.own_after);
        EXPECT_EQ(The_Calculator().master_ip, c.ip_after) << std::hex << "The_Calculator().master_ip " << The_Calculator().master_ip;
        EXPECT_EQ(The_Calculator().master_mask, c.mask_after) << std::hex << "The_Calculator().master_mask " << The_Calculator().master_mask;
        Expect_Address_Shown(c.ip_after);
        Expect_Mask_Shown(c.mask_after);
    }
}

INSTANTIATE_TEST_SUITE_P(Typing, EachField, ::testing::ValuesIn(TYPING_CASES),
                         case_name<TypingCase>);

// ---- Class radio buttons ----

// Each class button sets its mask and rewrites all mask controls, whatever
// the address; any other mask shows no class at all (GTK keeps one button
// of a group on, so that needs a hidden fourth one).
TEST_F(TypingTest, ClassButtonsSetTheirMaskAndOtherMasksShowNone)
{
    Paste_Into(main_dialog->ip_text, "172.16.5.4");
    Replace_Text(main_dialog->bit_mask_text, "20");
    Expect_Shown(main_dialog->bit_mask_text);
    EXPECT_FALSE(main_dialog->class_a_radio->GetValue() || main_dialog->class_b_radio->GetValue() ||
                 main_dialog->class_c_radio->GetValue());

    Click(main_dialog->class_c_radio);  // from a text field: its focus-loss check runs too
    ASSERT_TRUE(Wait_For([this] { return The_Calculator().master_mask == 0xFFFFFF00; }));

    const std::pair<wxRadioButton* MainDialog_Netquill::*, std::uint32_t> clicks[] = {
        {&MainDialog_Netquill::class_a_radio, 0xFF000000},
        {&MainDialog_Netquill::class_b_radio, 0xFFFF0000},
        {&MainDialog_Netquill::class_c_radio, 0xFFFFFF00},
        {&MainDialog_Netquill::class_a_radio, 0xFF000000},
    };
    for (const auto& [radio, mask] : clicks) {
        SCOPED_TRACE("clicked " + name_of(main_dialog, main_dialog->*radio));
        const unsigned runs = report_runs();
        Click(main_dialog->*radio);
        ASSERT_TRUE(Wait_For([&] { return The_Calculator().master_mask == mask; })) << std::hex << The_Calculator().master_mask;
        EXPECT_EQ(The_Calculator().master_ip, 0xAC100504u);
        EXPECT_EQ(report_runs() - runs, 1u) << "report computations";
        Expect_Shown();
    }

    // Back to no class, from each notation of the mask.
    const std::pair<Field, std::string> no_class[] = {
        {&MainDialog_Netquill::mask_text, "255.255.240.0"},
        {&MainDialog_Netquill::wmask_text, "0.0.15.255"},
        {&MainDialog_Netquill::hex_mask_text, "FFFFF000"},
        {&MainDialog_Netquill::hex_wmask_text, "00000FFF"},
        {&MainDialog_Netquill::bin_mask_text, "1111 1111 . 1111 1111 . 1111 0000 . 0000 0000"},
    };
    for (const auto& [member, text] : no_class) {
        SCOPED_TRACE("/20 in the " + name_of(member) + " field");
        Click(main_dialog->class_b_radio);
        ASSERT_TRUE(Wait_For([] { return The_Calculator().master_mask == 0xFFFF0000; }));
        Paste_Into(field(member), text);
        EXPECT_EQ(The_Calculator().master_mask, 0xFFFFF000u);
        Expect_Shown(field(member));
    }
}

// ---- Keyboard navigation ----

// Tab and Shift+Tab run through the controls in the order they were made.
// GTK stops once in a radio group, on its selected button, and on every
// button when none is selected; the two buttons follow the last field.
TEST_F(TypingTest, TabAndShiftTabFollowTheFieldOrder)
{
    const std::vector<std::string> class_c = {"ip",       "bit mask",     "mask",      "radio C",
                                              "wildcard", "hex ip",       "hex mask",  "hex wildcard",
                                              "binary ip", "binary mask", "Check IP",  "Help"};
    const std::vector<std::string> no_class = {"ip",       "bit mask",  "mask",         "radio A",   "radio B",
                                               "radio C",  "wildcard",  "hex ip",       "hex mask",  "hex wildcard",
                                               "binary ip", "binary mask", "Check IP",  "Help"};
    for (const auto& [prefix, order] : {std::pair{"24", class_c}, std::pair{"20", no_class}}) {
        SCOPED_TRACE(std::string("mask /") + prefix);
        Replace_Text(main_dialog->bit_mask_text, prefix);
        const std::uint32_t mask = The_Calculator().master_mask;

        Focus(main_dialog->ip_text);
        std::vector<std::string> forward;
        for (std::size_t i = 0; i <= order.size(); ++i) {
            forward.push_back(focused());
            Press(WXK_TAB);
        }
        std::vector<std::string> expected = order;
        expected.push_back("ip");  // and round again
        EXPECT_EQ(forward, expected) << "with Tab";

        Focus(main_dialog->bin_mask_text);
        std::vector<std::string> backward;
        for (std::size_t i = 0; i <= order.size(); ++i) {
            backward.push_back(focused());
            Press(WXK_TAB, wxMOD_SHIFT);
        }
        expected.assign(order.rbegin() + 2, order.rend());  // from the binary mask field
        expected.push_back(order[order.size() - 1]);
        expected.push_back(order[order.size() - 2]);
        expected.push_back(order[order.size() - 3]);
        EXPECT_EQ(backward, expected) << "with Shift+Tab";

        // Passing through the class buttons selects none of them.
        EXPECT_EQ(The_Calculator().master_mask, mask);
        Expect_Shown();
    }
}

// ---- Error boxes ----

// A field left with bad text, by every way a user has of leaving it. Each
// loss of focus raises one box, never two and never one inside another;
// after it the keyboard is back in the field, the text is as typed and the
// state is what was last accepted. Closing the window raises none.
struct BadText {
    const char* name;
    Field field;
    std::string text;
    // Another field, clicked into; and one that is given bad text of its own
    // before it is clicked.
    Field other;
    Field other_bad;
    const char* other_bad_text;
};

void PrintTo(const BadText& c, std::ostream* out)
{
    *out << c.name;
}

const BadText BAD_TEXTS[] = {
    {"ip", &MainDialog_Netquill::ip_text, "300.1.1.1",
     &MainDialog_Netquill::hex_mask_text, &MainDialog_Netquill::mask_text, "255.255.255.1"},
    {"bit_mask", &MainDialog_Netquill::bit_mask_text, "33",
     &MainDialog_Netquill::hex_ip_text, &MainDialog_Netquill::ip_text, "300.1.1.1"},
    {"mask", &MainDialog_Netquill::mask_text, "255.255.255.1",
     &MainDialog_Netquill::hex_ip_text, &MainDialog_Netquill::ip_text, "300.1.1.1"},
    {"wmask", &MainDialog_Netquill::wmask_text, "0.0.0.256",
     &MainDialog_Netquill::hex_ip_text, &MainDialog_Netquill::ip_text, "300.1.1.1"},
    {"bin_ip", &MainDialog_Netquill::bin_ip_text, ONE_AND_32_ZEROS,
     &MainDialog_Netquill::hex_mask_text, &MainDialog_Netquill::mask_text, "255.255.255.1"},
    {"bin_mask", &MainDialog_Netquill::bin_mask_text, ONE_AND_32_ZEROS,
     &MainDialog_Netquill::hex_ip_text, &MainDialog_Netquill::ip_text, "300.1.1.1"},
};

class BadTextBox : public TypingTest, public ::testing::WithParamInterface<BadText> {
};

TEST_P(BadTextBox, OneBoxForEachFocusLossAndNoneOnClosing)
{
    const BadText& c = GetParam();
    wxTextCtrl* const target = field(c.field);
    Empty(target);
    for (char key : c.text)
        Key(key);
    ASSERT_EQ(text_of(target), c.text);
    const std::uint32_t ip = The_Calculator().master_ip, mask = The_Calculator().master_mask;

    const ErrorBoxText& expected_box = *info_of(c.field).box;
    Real_Boxes boxes;
    const bool wm = Under_Window_Manager();
    const wxPoint desktop(1000, 740);  // beside both windows
    struct Way {
        const char* name;
        std::function<void()> leave;
        bool must_lose_focus;
        bool other_bad = false;
    };
    const Way ways[] = {
        {"Tab", [this] { Press(WXK_TAB); }, true},
        {"Shift+Tab", [this] { Press(WXK_TAB, wxMOD_SHIFT); }, true},
        {"a click into another field", [&] { Click(field(c.other)); }, true},
        // Without a window manager a click elsewhere need not move the
        // keyboard focus; when it does not, there is nothing to check.
        {"a click on the details window", [this] { Click(main_dialog->result_dialog); }, wm},
        {"a click on the desktop",
         [&] {
             sim.MouseMove(desktop);
             Catch_Up();
             sim.MouseClick();
             Catch_Up();
         },
         wm},
        {"a click into another field with bad text",
         [&] {
             field(c.other_bad)->ChangeValue(c.other_bad_text);
             Click(field(c.other_bad));
         },
         true, true},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE("left by " + std::string(way.name));
        boxes.seen.clear();
        boxes.deepest = 0;
        watch_.focus_losses.clear();
        way.leave();
        // Without a window manager the program has been told of everything
        // by now, a focus loss too; with one, the manager moves the focus
        // when it is ready.
        Wait_For([&] {
            const bool leaving = way.must_lose_focus || watch_.focus_losses[target] > 0;
            return !leaving || (!boxes.seen.empty() && !boxes.any_open() && wxWindow::FindFocus() == target);
        });
        Settle(400);  // time for a second box, were one to come
        const bool lost = watch_.focus_losses[target] > 0;
        if (way.must_lose_focus) {
            EXPECT_TRUE(lost) << "the field kept the focus";
        }
        ASSERT_EQ(boxes.seen.size(), lost ? 1u : 0u);
        EXPECT_EQ(boxes.deepest, lost ? 1 : 0) << "boxes inside boxes";
        for (const SeenBox& box : boxes.seen) {
            EXPECT_EQ(box.title, expected_box.title);
            EXPECT_EQ(box.message, expected_box.message);
            EXPECT_TRUE(box.style & wxOK) << box.style;
            EXPECT_EQ(box.style & wxICON_MASK, wxICON_ERROR) << box.style;
        }
        EXPECT_EQ(wxWindow::FindFocus(), target) << "the focus is in " << focused();
        EXPECT_EQ(text_of(target), c.text);
        EXPECT_EQ(The_Calculator().master_ip, ip);
        EXPECT_EQ(The_Calculator().master_mask, mask);
        Expect_Shown(target, way.other_bad ? field(c.other_bad) : nullptr);
        if (way.other_bad) {
            EXPECT_EQ(text_of(field(c.other_bad)), c.other_bad_text) << "the other bad text was lost";
        }

        // The keyboard really is in the field: Home and End move its caret.
        Point_At(target);
        Press(WXK_HOME);
        EXPECT_EQ(target->GetInsertionPoint(), 0);
        Press(WXK_END);
        EXPECT_EQ(target->GetInsertionPoint(), target->GetLastPosition());
    }

    // Two fields hold bad text now, and the focus is in one of them.
    boxes.seen.clear();
    if (wm) {
        Press(WXK_F4, wxMOD_ALT);
    } else {
        main_dialog->Close();
    }
    EXPECT_TRUE(Wait_For([] { return wxTopLevelWindows.GetCount() == 0; })) << "the windows did not close";
    main_dialog = nullptr;
    // A box would come from a check that was queued as the windows went.
    Catch_Up();
    EXPECT_EQ(boxes.seen.size(), 0u) << "a box while closing";
}

INSTANTIATE_TEST_SUITE_P(Typing, BadTextBox, ::testing::ValuesIn(BAD_TEXTS),
                         case_name<BadText>);
