// The three windows as the user sees them: every control visible and no text
// cut off, the details window docked beside the main window however either is
// dragged, the report in the details window, the "Check IP" toggle, the help
// window, and the state the program starts in.
//
// The same tests run with no window manager and under openbox (NETQUILL_WM
// says which): a window manager adds a frame whose size wxGTK learns late,
// places windows itself and reports positions on its own schedule.
#include "gui_harness.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include <wx/html/htmlproc.h>

#include "../report_cases.h"
#include "lumolib_ip.h"
#include "netquill_version.h"

// The helpers and fixtures that only these tests use; what the window tests
// share is in gui_harness.h.
namespace {

// describe names a control in a failure message: its class, its text and
// where it is.
std::string describe(wxWindow* window)
{
    wxString shown = window->GetLabel();
    if (auto* field = dynamic_cast<wxTextCtrl*>(window))
        shown = field->GetValue();
    return text(window->GetClassInfo()->GetClassName()) + " \"" + text(shown) + "\" at " + str(window->GetRect());
}

// The moves, resizes and showing of top-level windows: where wxGTK says the
// window is at each, whether it is on the screen and where the X server has
// its frame.
class WindowEvents : public wxEventFilter {
public:
    struct Seen {
        wxWindow* window;
        wxEventType type;
        wxRect rect;
        bool mapped;
        wxRect frame;
    };

    WindowEvents() { wxEvtHandler::AddFilter(this); }
    ~WindowEvents() override { wxEvtHandler::RemoveFilter(this); }
    WindowEvents(const WindowEvents&) = delete;
    WindowEvents& operator=(const WindowEvents&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_MOVE || type == wxEVT_SIZE || type == wxEVT_SHOW) {
            auto* window = dynamic_cast<wxTopLevelWindow*>(event.GetEventObject());
            if (window != nullptr)
                seen.push_back({window, type, window->GetRect(), Is_Mapped(window), Frame_On_Screen(window)});
        }
        return Event_Skip;
    }

    // Of lists what happened to window, of the given kinds.
    std::vector<Seen> Of(const wxWindow* window, std::initializer_list<wxEventType> types) const
    {
        std::vector<Seen> found;
        for (const Seen& s : seen)
            if (s.window == window && std::find(types.begin(), types.end(), s.type) != types.end())
                found.push_back(s);
        return found;
    }

    std::string Describe(const wxWindow* window) const
    {
        std::string out;
        for (const Seen& s : seen)
            if (s.window == window)
                out += std::string(s.type == wxEVT_MOVE ? " move" : s.type == wxEVT_SIZE ? " size" : " show") +
                       str(s.rect) + (s.mapped ? "[on screen " + str(s.frame) + "]" : "");
        return out.empty() ? " nothing" : out;
    }

    void Clear() { seen.clear(); }

    std::vector<Seen> seen;
};

// ---- Fit of text and controls ----

wxRect client_area(wxWindow* window)
{
    return wxRect(wxPoint(0, 0), window->GetClientSize());
}

GtkWidget* label_inside(wxWindow* control)
{
    GtkWidget* widget = control->GetHandle();
    if (GTK_IS_LABEL(widget))
        return widget;
    if (GTK_IS_BIN(widget)) {
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(widget));
        if (child != nullptr && GTK_IS_LABEL(child))
            return child;
    }
    return nullptr;
}

// Expect_Label_Not_Clipped checks that GTK gave the text of a label, button
// or radio button all the room it asks for, inside the control.
void Expect_Label_Not_Clipped(wxWindow* control, const std::string& where)
{
    GtkWidget* label = label_inside(control);
    ASSERT_NE(label, nullptr) << where << ": no label in " << describe(control);
    int minimum_width = 0, natural_width = 0, minimum_height = 0, natural_height = 0;
    gtk_widget_get_preferred_width(label, &minimum_width, &natural_width);
    gtk_widget_get_preferred_height(label, &minimum_height, &natural_height);
    GtkAllocation given;
    gtk_widget_get_allocation(label, &given);
    EXPECT_GE(given.width, natural_width) << where << ": text cut off in " << describe(control);
    EXPECT_GE(given.height, natural_height) << where << ": text cut off in " << describe(control);
    if (label != control->GetHandle()) {
        GtkAllocation outer;
        gtk_widget_get_allocation(control->GetHandle(), &outer);
        const wxRect button(outer.x, outer.y, outer.width, outer.height);
        EXPECT_TRUE(button.Contains(wxRect(given.x, given.y, given.width, given.height)))
            << where << ": the text of " << describe(control) << " sticks out of it";
    }
}

// Expect_Text_Fits checks that sample, written in field's font, fits the
// field's text area with a pixel to spare for the caret.
void Expect_Text_Fits(wxTextCtrl* field, const wxString& sample, const std::string& where)
{
    const wxRect area = Text_Area(field);
    const wxSize extent = field->GetTextExtent(sample);
    EXPECT_LT(extent.x, area.width) << where << ": \"" << text(sample) << "\" is " << extent.x
                                    << " px wide, the text area of " << describe(field) << " " << area.width;
    EXPECT_LE(extent.y, area.height) << where << ": \"" << text(sample) << "\" is " << extent.y
                                     << " px high, the text area of " << describe(field) << " " << area.height;
}

// widest_repeat is the widest text of length characters drawn from digits.
wxString widest_repeat(wxTextCtrl* field, const wxString& digits, size_t length)
{
    wxString widest = digits[0];
    for (const wxUniChar c : digits)
        if (field->GetTextExtent(wxString(c)).x > field->GetTextExtent(widest).x)
            widest = wxString(c);
    return wxString(widest[0], length);
}

// The longest texts each field can show.
std::vector<wxString> longest_texts(MainDialog_Netquill* main, wxTextCtrl* field)
{
    const wxString ones = "1111 1111 . 1111 1111 . 1111 1111 . 1111 1111";
    const wxString zeros = "0000 0000 . 0000 0000 . 0000 0000 . 0000 0000";
    if (field == main->ip_text || field == main->mask_text || field == main->wmask_text)
        return {"255.255.255.255", "000.000.000.000"};
    if (field == main->bit_mask_text)
        return {"32", "00"};
    if (field == main->hex_ip_text || field == main->hex_mask_text || field == main->hex_wmask_text)
        return {"FFFFFFFF", widest_repeat(field, "0123456789ABCDEF", 8)};
    return {ones, zeros};
}

// Expect_All_Visible checks every shown control of window: inside the client
// area, overlapping no other, and with all of its text on show.
void Expect_All_Visible(wxTopLevelWindow* window, const std::string& where, MainDialog_Netquill* main = nullptr)
{
    const wxRect client = client_area(window);
    std::vector<wxWindow*> shown;
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown())
            continue;
        shown.push_back(child);
        const wxRect rect = child->GetRect();
        EXPECT_TRUE(client.Contains(rect)) << where << ": " << describe(child) << " is not inside the client area "
                                           << str(client);
        if (auto* field = dynamic_cast<wxTextCtrl*>(child)) {
            EXPECT_TRUE(wxRect(wxPoint(0, 0), rect.GetSize()).Contains(Text_Area(field)))
                << where << ": the text area " << str(Text_Area(field)) << " of " << describe(field);
            Expect_Text_Fits(field, field->GetValue(), where);
            Expect_Shown_Text_Fits(field, where);
            if (main != nullptr)
                for (const wxString& sample : longest_texts(main, field))
                    Expect_Text_Fits(field, sample, where);
        } else if (dynamic_cast<wxStaticText*>(child) != nullptr) {
            const wxSize best = child->GetBestSize();
            EXPECT_TRUE(best.x <= rect.width && best.y <= rect.height)
                << where << ": " << describe(child) << " needs " << str(best);
            Expect_Label_Not_Clipped(child, where);
        } else if (dynamic_cast<wxAnyButton*>(child) != nullptr || dynamic_cast<wxRadioButton*>(child) != nullptr) {
            Expect_Label_Not_Clipped(child, where);
        }
    }
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(shown[i]->GetRect().Intersects(shown[j]->GetRect()))
                << where << ": " << describe(shown[i]) << " overlaps " << describe(shown[j]);
}

std::vector<wxStaticText*> host_section(MyDialog_Result* d)
{
    return {d->stat_host_heading,     d->stat_host_start_label, d->stat_host_start_value,
            d->stat_host_end_label,   d->stat_host_end_value,   d->stat_broadcast_label,
            d->stat_broadcast_value,  d->stat_host_count_label, d->stat_host_count_value};
}

template <typename Dialog>
int count_windows()
{
    int n = 0;
    for (wxWindow* window : wxTopLevelWindows)
        if (dynamic_cast<Dialog*>(window) != nullptr && !window->IsBeingDeleted())
            ++n;
    return n;
}

template <typename Dialog>
int count_window_objects()
{
    int n = 0;
    for (wxWindow* window : wxTopLevelWindows)
        if (dynamic_cast<Dialog*>(window) != nullptr)
            ++n;
    return n;
}

// ---- Start-up ----

// Counts the text-change events that reach any field.
class TextEvents : public wxEventFilter {
public:
    TextEvents() { wxEvtHandler::AddFilter(this); }
    ~TextEvents() override { wxEvtHandler::RemoveFilter(this); }
    TextEvents(const TextEvents&) = delete;
    TextEvents& operator=(const TextEvents&) = delete;
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_TEXT)
            ++count;
        return Event_Skip;
    }
    int count = 0;
};

class WindowsStartup : public NetquillTest {
protected:
    void SetUp() override
    {
        The_Calculator().report.ip_type_code = 0xDEAD;
        The_Calculator().report.net_type_code = 0xBEEF;
        text_events = std::make_unique<TextEvents>();
        window_events = std::make_unique<WindowEvents>();
        NetquillTest::SetUp();
        text_events_at_start = text_events->count;
        text_events.reset();
    }
    void TearDown() override
    {
        window_events.reset();
        NetquillTest::TearDown();
    }

    std::unique_ptr<TextEvents> text_events;
    std::unique_ptr<WindowEvents> window_events;
    int text_events_at_start = -1;
};

TEST_F(WindowsStartup, FieldsButtonsFocusAndDetailsWindow)
{
    MainDialog_Netquill* m = main_dialog;
    EXPECT_EQ(m->GetTitle(), "IP Address Calculator Tool  - Netquill   v" NETQUILL_VERSION);
    for (const FieldInfo& info : FIELDS)
        EXPECT_EQ((m->*info.field)->GetValue(), info.start_text) << "in the " << info.name << " field";
    EXPECT_EQ(The_Calculator().master_ip, START_IP);
    EXPECT_EQ(The_Calculator().master_mask, START_MASK);
    EXPECT_FALSE(m->class_a_radio->GetValue());
    EXPECT_FALSE(m->class_b_radio->GetValue());
    EXPECT_TRUE(m->class_c_radio->GetValue());
    EXPECT_TRUE(m->check_ip_button->GetValue());
    EXPECT_EQ(wxWindow::FindFocus(), m->ip_text);
    EXPECT_FALSE(m->HasFlag(wxRESIZE_BORDER)) << "the main window must not be resizable";
    EXPECT_FALSE(m->result_dialog->HasFlag(wxRESIZE_BORDER | wxCLOSE_BOX | wxSYSTEM_MENU));

    ASSERT_TRUE(Wait_Docked(m)) << Docked(m).message();
    EXPECT_EQ(m->result_dialog->compact_size, 0);
    EXPECT_EQ(m->result_dialog->GetPosition(), m->GetPosition() + wxPoint(MAIN_WIDTH, 5));
    for (wxStaticText* t : host_section(m->result_dialog))
        EXPECT_TRUE(t->IsShown()) << describe(t);
}

TEST_F(WindowsStartup, NoTextChangeHandlerRunsWhileTheWindowsAreBuilt)
{
    EXPECT_EQ(text_events_at_start, 0) << "text-change events during start-up";
    // The report, and only the report, computed the codes of 192.168.10.1/24.
    EXPECT_EQ(The_Calculator().report.ip_type_code, get_ip_address_type(START_IP));
    EXPECT_EQ(The_Calculator().report.net_type_code, get_ip_network_type(START_IP, START_MASK));

    // Built on its own with a different state: if any field's handler ran
    // during construction it would store that field's initial text.
    const std::uint32_t saved[] = {The_Calculator().master_ip, The_Calculator().master_mask, The_Calculator().report.ip_type_code, The_Calculator().report.net_type_code};
    The_Calculator().master_ip = 0x01020304;
    The_Calculator().master_mask = 0xFFFF0000;
    The_Calculator().report.ip_type_code = 0x1234;
    The_Calculator().report.net_type_code = 0x5678;
    auto* second = new MainDialog_Netquill(nullptr, wxID_ANY, "second", wxDefaultPosition,
                                           wxSize(MAIN_WIDTH, MAIN_HEIGHT), wxDEFAULT_DIALOG_STYLE);
    Catch_Up();  // events that the building queued

    EXPECT_EQ(The_Calculator().master_ip, 0x01020304u);
    EXPECT_EQ(The_Calculator().master_mask, 0xFFFF0000u);
    EXPECT_EQ(The_Calculator().report.ip_type_code, 0x1234u);
    EXPECT_EQ(The_Calculator().report.net_type_code, 0x5678u);
    EXPECT_EQ(second->ip_text->GetValue(), info_of(&MainDialog_Netquill::ip_text).start_text);
    second->Destroy();
    EXPECT_TRUE(Wait_For([second] { return wxTopLevelWindows.Find(second) == nullptr; }));
    The_Calculator().master_ip = saved[0];
    The_Calculator().master_mask = saved[1];
    The_Calculator().report.ip_type_code = saved[2];
    The_Calculator().report.net_type_code = saved[3];
}

// A window manager places a window when it maps it, whatever the program
// asked before; the details window still ends up docked, and the main
// window, not the details window, has the keyboard.
TEST_F(WindowsStartup, DetailsWindowDockedOnceOnTheScreen)
{
    MyDialog_Result* details = main_dialog->result_dialog;
    EXPECT_TRUE(Is_Mapped(details));
    EXPECT_TRUE(Wait_Docked(main_dialog)) << Docked(main_dialog).message() << "\n  details:"
                                          << window_events->Describe(details)
                                          << "\n  main:" << window_events->Describe(main_dialog);
    EXPECT_EQ(wxGetTopLevelParent(wxWindow::FindFocus()), main_dialog);
    // With no window manager no window is active: the keys go to the window
    // under the pointer.
    if (Under_Window_Manager()) {
        EXPECT_TRUE(main_dialog->IsActive());
        EXPECT_FALSE(details->IsActive());
    }
}

TEST_F(WindowsStartup, DetailsWindowBuiltOnItsOwnShowsItsInitialLabels)
{
    auto* details = new MyDialog_Result(main_dialog, wxID_ANY, "IP Address Details", wxDefaultPosition,
                                        wxSize(RESULT_WIDTH, RESULT_FULL_HEIGHT), wxCAPTION);
    EXPECT_EQ(details->compact_size, 0);
    EXPECT_EQ(details->GetSize(), wxSize(RESULT_WIDTH, RESULT_FULL_HEIGHT));
    const struct {
        wxStaticText* label;
        const char* initial;
    } labels[] = {
        {details->stat_title, "Class C Network"},
        {details->stat_ip_heading, "IP Address Information:"},
        {details->stat_ip_label, "IP Address"},
        {details->stat_ip_value, "192.168.10.1"},
        {details->stat_ip_type_label, "IP Address Type"},
        {details->stat_ip_type_value, "Private Address"},
        {details->stat_ip_type_detail, ""},
        {details->stat_net_heading, "Network Information:"},
        {details->stat_net_address_label, "Network Address"},
        {details->stat_net_address_value, "192.168.10.0   /24"},
        {details->stat_net_type_label, "Network Type"},
        {details->stat_net_type_value, "Private Address"},
        {details->stat_net_start_label, "Network Start of IP"},
        {details->stat_net_start_value, "192.168.10.0"},
        {details->stat_net_end_label, "Network End of IP"},
        {details->stat_net_end_value, "192.168.10.255"},
        {details->stat_ip_count_label, "Number of IP"},
        {details->stat_ip_count_value, "256"},
        {details->stat_host_heading, "Host Information:"},
        {details->stat_host_start_label, "Host Start of Range"},
        {details->stat_host_start_value, "192.168.10.1"},
        {details->stat_host_end_label, "Host End of Range"},
        {details->stat_host_end_value, "192.168.10.254"},
        {details->stat_broadcast_label, "Broadcast Address"},
        {details->stat_broadcast_value, "192.168.10.255"},
        {details->stat_host_count_label, "Number of Host"},
        {details->stat_host_count_value, "254"},
    };
    for (const auto& l : labels)
        EXPECT_EQ(l.label->GetLabel(), l.initial);
    details->Destroy();
    EXPECT_TRUE(Wait_For([] { return count_window_objects<MyDialog_Result>() == 1; }));
}

// ---- Everything visible ----

using WindowsLayout = NetquillTest;

TEST_F(WindowsLayout, MainWindowShowsEveryControlWhole)
{
    EXPECT_TRUE(Wait_For([this] { return main_dialog->GetSize() == wxSize(MAIN_WIDTH, MAIN_HEIGHT); }))
        << "main window " << str(main_dialog->GetSize());
    Expect_All_Visible(main_dialog, "start-up", main_dialog);

    // Every field at its widest real content: all ones.
    The_Calculator().master_ip = 0xFFFFFFFF;
    The_Calculator().master_mask = 0xFFFFFFFF;
    main_dialog->Refresh_IP_Field(ALL_FIELDS);
    main_dialog->Refresh_Mask_Field(ALL_FIELDS);
    main_dialog->Refresh_Report();
    EXPECT_TRUE(Wait_Laid_Out(main_dialog));
    Expect_All_Visible(main_dialog, "255.255.255.255/32", main_dialog);
}

TEST_F(WindowsLayout, DetailsWindowShowsEveryLabelWholeAtBothSizes)
{
    MyDialog_Result* details = main_dialog->result_dialog;
    ASSERT_TRUE(Wait_Docked(main_dialog)) << Docked(main_dialog).message();
    Expect_All_Visible(details, "start-up");

    // The longest text of every value, at both sizes.
    for (const WideReport& s : WIDEST_REPORTS) {
        The_Calculator().master_ip = s.ip;
        The_Calculator().master_mask = s.mask;
        main_dialog->Refresh_Report();
        ASSERT_TRUE(Wait_Docked(main_dialog)) << Docked(main_dialog).message();
        EXPECT_TRUE(Wait_Laid_Out(details));
        EXPECT_EQ(details->compact_size, s.compact ? 1 : 0);
        Expect_All_Visible(details, text(details->stat_ip_value->GetLabel() + " " +
                                         details->stat_net_address_value->GetLabel()));
    }
}

TEST_F(WindowsLayout, HelpWindowViewFillsItLessItsMargin)
{
    Click(main_dialog->help_button);
    ASSERT_TRUE(Wait_For([this] { return main_dialog->help_dialog != nullptr && main_dialog->help_dialog->IsShown(); }));
    MyDialog_Help* help = main_dialog->help_dialog;
    EXPECT_TRUE(Wait_For([help] { return help->GetSize() == wxSize(500, 400); })) << str(help->GetSize());
    EXPECT_TRUE(help->HasFlag(wxRESIZE_BORDER));
    const wxSize sizes[] = {{640, 480}, {420, 300}, {500, 400}};
    for (const wxSize& size : sizes) {
        // As the window manager resizes it when the user drags its border.
        help->SetSize(size);
        EXPECT_TRUE(Wait_For([help, size] {
            return help->GetSize() == size && help->html_window->GetRect() == client_area(help).Deflate(5);
        })) << "window " << str(help->GetSize()) << " client " << str(client_area(help)) << " view "
            << str(help->html_window->GetRect());
        Expect_All_Visible(help, "help " + str(size));
    }
}

// ---- Report ----

// Expect_Report checks that the details window shows case c: every text the
// report gives, the host section hidden or shown, and the window's size.
void Expect_Report(MyDialog_Result* d, const ReportCase& c, const std::string& where)
{
    const struct {
        wxStaticText* label;
        const char* want;
    } shown[] = {
        {d->stat_title, c.title},
        {d->stat_ip_type_value, c.ip_type},
        {d->stat_ip_type_detail, c.multicast_name},
        {d->stat_net_type_value, c.net_type},
        {d->stat_ip_value, c.ip_text},
        {d->stat_net_address_value, c.net_address},
        {d->stat_net_start_value, c.net_start},
        {d->stat_net_end_value, c.net_end},
        {d->stat_broadcast_value, c.net_end},
        {d->stat_host_start_value, c.host_start},
        {d->stat_host_end_value, c.host_end},
        {d->stat_host_count_value, c.host_count},
        {d->stat_ip_count_value, c.ip_count},
    };
    for (const auto& s : shown)
        EXPECT_EQ(s.label->GetLabel(), s.want) << where << ": " << describe(s.label);
    EXPECT_EQ(d->compact_size, c.hosts_hidden ? 1 : 0) << where;
    for (wxStaticText* t : host_section(d))
        EXPECT_EQ(t->IsShown(), !c.hosts_hidden) << where << ": " << describe(t);
    EXPECT_EQ(d->GetSize(), wxSize(RESULT_WIDTH, c.hosts_hidden ? RESULT_COMPACT_HEIGHT : RESULT_FULL_HEIGHT))
        << where;
}

class WindowsReport : public NetquillTest {
protected:
    WindowEvents events;
};

// Each report in turn, as the state changes: the labels, the host section,
// and the window's size and place. A switch of size keeps the bottom edge and
// moves the top by 85 px; a report of the same size leaves the window alone.
TEST_F(WindowsReport, EdgeCasesInTheDetailsWindow)
{
    MyDialog_Result* details = main_dialog->result_dialog;
    ASSERT_TRUE(Wait_Docked(main_dialog)) << Docked(main_dialog).message();
    // The cases in turn, then the first again: the host section and the full
    // size come back.
    std::vector<ReportCase> cases(std::begin(REPORT_CASES), std::end(REPORT_CASES));
    cases.push_back(REPORT_CASES[0]);
    for (const ReportCase& c : cases) {
        const std::string where = "report for " + text(wxString::Format("%08X/%08X", c.ip, c.mask));
        const wxRect before = details->GetRect();
        const bool was_compact = details->compact_size != 0;
        const long changes = Window_Changes();
        events.Clear();
        The_Calculator().master_ip = c.ip;
        The_Calculator().master_mask = c.mask;
        main_dialog->Refresh_Report();
        Expect_Report(details, c, where);
        const wxRect after = details->GetRect();
        EXPECT_EQ(after.GetBottom(), before.GetBottom()) << where;
        EXPECT_EQ(after.x, before.x) << where;
        if (was_compact == c.hosts_hidden) {
            EXPECT_EQ(after, before) << where;
        } else {
            EXPECT_EQ(after.y - before.y, c.hosts_hidden ? 85 : -85) << where;
        }
        if (was_compact == c.hosts_hidden) {
            // Nothing to wait for: what the X server would say of a move or
            // resize has come in after Catch_Up, and a window manager answers
            // one on its own schedule, so it gets a moment.
            Catch_Up();
            Settle(100);
            EXPECT_TRUE(events.Of(details, {wxEVT_MOVE, wxEVT_SIZE}).empty())
                << where << ": a report of the same size changed the window:" << events.Describe(details);
        } else {
            // The new size restarted the dock timer, which must leave the
            // windows as they are when it fires.
            EXPECT_TRUE(Wait_Dock_Timer(changes)) << where << ": the dock timer did not fire";
        }
        EXPECT_TRUE(Docked(main_dialog)) << where;
        // The classification codes are the report's.
        EXPECT_EQ(The_Calculator().report.ip_type_code, get_ip_address_type(c.ip)) << where;
        EXPECT_EQ(The_Calculator().report.net_type_code, get_ip_network_type(c.ip, c.mask)) << where;
    }
}

TEST_F(WindowsReport, TypedAddressesReachTheDetailsWindow)
{
    MyDialog_Result* details = main_dialog->result_dialog;
    Replace_Text(main_dialog->ip_text, "10.1.2.3");
    Replace_Text(main_dialog->bit_mask_text, "32");
    Press(WXK_TAB);
    EXPECT_EQ(details->stat_net_type_value->GetLabel(), "Private Host Address");
    EXPECT_EQ(details->stat_net_address_value->GetLabel(), "10.1.2.3   /32");
    EXPECT_EQ(details->stat_ip_count_value->GetLabel(), "1");
    EXPECT_EQ(details->compact_size, 1);
    EXPECT_TRUE(Wait_Docked(main_dialog)) << Docked(main_dialog).message();
    EXPECT_EQ(details->GetPosition(), main_dialog->GetPosition() + wxPoint(MAIN_WIDTH, 90));

    Replace_Text(main_dialog->mask_text, "255.255.255.254");
    Press(WXK_TAB);
    EXPECT_EQ(details->stat_host_start_value->GetLabel(), "----");
    EXPECT_EQ(details->stat_host_end_value->GetLabel(), "----");
    EXPECT_EQ(details->stat_host_count_value->GetLabel(), "0");
    EXPECT_EQ(details->stat_ip_count_value->GetLabel(), "2");
    EXPECT_EQ(details->compact_size, 0);
    EXPECT_TRUE(Wait_Docked(main_dialog)) << Docked(main_dialog).message();
    EXPECT_EQ(details->GetPosition(), main_dialog->GetPosition() + wxPoint(MAIN_WIDTH, 5));

    Replace_Text(main_dialog->bit_mask_text, "0");
    Press(WXK_TAB);
    EXPECT_EQ(details->stat_net_address_value->GetLabel(), "0.0.0.0   /0");
    EXPECT_EQ(details->stat_ip_count_value->GetLabel(), "4294967296");
    EXPECT_EQ(details->compact_size, 1);

    Replace_Text(main_dialog->ip_text, "224.0.0.5");
    Replace_Text(main_dialog->mask_text, "255.255.255.0");
    Press(WXK_TAB);
    EXPECT_EQ(details->stat_title->GetLabel(), "Class D Multicast");
    EXPECT_EQ(details->stat_ip_type_detail->GetLabel(), "(OSPF All Routers)");
    EXPECT_EQ(details->compact_size, 1);
    EXPECT_TRUE(Wait_Docked(main_dialog)) << Docked(main_dialog).message();
    Expect_All_Visible(details, "typed 224.0.0.5/24");
}

// With "Check IP" released there is no window to report to, and the codes
// keep their values.
TEST_F(WindowsReport, NothingIsComputedWhileCheckIpIsReleased)
{
    Click(main_dialog->check_ip_button);
    ASSERT_TRUE(Wait_For([this] { return main_dialog->result_dialog == nullptr; }));
    const std::uint32_t ip_type = The_Calculator().report.ip_type_code;
    const std::uint32_t net_type = The_Calculator().report.net_type_code;
    Replace_Text(main_dialog->ip_text, "224.0.0.5");
    Press(WXK_TAB);
    EXPECT_EQ(The_Calculator().master_ip, 0xE0000005u);
    EXPECT_EQ(The_Calculator().report.ip_type_code, ip_type);
    EXPECT_EQ(The_Calculator().report.net_type_code, net_type);
}

// ---- Docking ----

class WindowsDocking : public NetquillTest {
protected:
    // Drag window so that its frame's top-left corner goes to target, as the
    // user does: by its title bar under a window manager; with none there is
    // no title bar, and the window is moved as a window manager would move it.
    void Drag(wxTopLevelWindow* window, wxPoint target)
    {
        const wxPoint frame = window->GetPosition();
        if (!Under_Window_Manager()) {
            window->Move(target);
            return;
        }
        const wxPoint client = window->ClientToScreen(wxPoint(0, 0));
        const wxPoint grab(frame.x + window->GetSize().x / 3, (frame.y + client.y) / 2);
        const wxPoint shift = target - frame;
        // The window manager reads this drag, not the program, and nothing
        // of ours shows when it has taken each step: it gets a pause between
        // them, as a hand would give it.
        sim.MouseMove(grab);
        Settle(50);
        sim.MouseDown();
        Settle(50);
        const int steps = 8;
        for (int i = 1; i <= steps; ++i) {
            sim.MouseMove(grab + wxPoint(shift.x * i / steps, shift.y * i / steps));
            Settle(25);
        }
        sim.MouseUp();
    }

    WindowEvents events;
};

struct DragCase {
    bool drag_details;  // else the main window
    bool compact;
    int dx, dy;
};

// Drags of either window at either size, each followed by one move of the
// other window by the docking rule, after which both stay put.
TEST_F(WindowsDocking, EitherWindowDraggedTheOtherFollowsOnce)
{
    const DragCase drags[] = {
        {false, false, 60, 40},  {true, false, -50, 30}, {false, false, -40, -60}, {true, false, 70, 20},
        {false, true, 30, 50},   {true, true, -60, -40}, {false, true, -20, 30},   {true, true, 40, -30},
    };
    MyDialog_Result* details = main_dialog->result_dialog;
    main_dialog->Move(150, 200);
    ASSERT_TRUE(Wait_Docked(main_dialog)) << Docked(main_dialog).message();
    ASSERT_TRUE(Wait_Still(main_dialog));

    for (const DragCase& drag : drags) {
        const std::string where = std::string(drag.drag_details ? "details" : "main") + " window dragged by " +
                                  str(wxPoint(drag.dx, drag.dy)) + (drag.compact ? " at compact size" : "");
        if (drag.compact != (details->compact_size != 0)) {
            The_Calculator().master_mask = drag.compact ? 0xFFFFFFFF : 0xFFFFFF00;
            main_dialog->Refresh_Report();
            ASSERT_TRUE(Wait_Docked(main_dialog)) << where << ": " << Docked(main_dialog).message();
            ASSERT_TRUE(Wait_Still(main_dialog)) << where;
        }
        wxTopLevelWindow* dragged = drag.drag_details ? static_cast<wxTopLevelWindow*>(details) : main_dialog;
        wxTopLevelWindow* follower = drag.drag_details ? static_cast<wxTopLevelWindow*>(main_dialog) : details;
        const wxPoint follower_before = follower->GetPosition();
        events.Clear();
        Drag(dragged, dragged->GetPosition() + wxPoint(drag.dx, drag.dy));

        ASSERT_TRUE(Wait_For([&] { return follower->GetPosition() != follower_before; }))
            << where << ": the other window did not follow";
        ASSERT_TRUE(Wait_Still(main_dialog)) << where << ": the windows keep moving";
        EXPECT_TRUE(Docked(main_dialog)) << where;
        const wxPoint dropped = dragged->GetPosition();

        // One move of the follower: every position it reported is the last.
        for (const auto& seen : events.Of(follower, {wxEVT_MOVE}))
            EXPECT_EQ(seen.rect.GetPosition(), follower->GetPosition())
                << where << ": the other window went by way of " << str(seen.rect)
                << ";  all:" << events.Describe(follower);

        // Then nothing more happens, and nothing drifts. There is nothing to
        // wait for here, only time to give: a docking that fed on its own
        // moves (a window manager's answer taken for the user's drag) would
        // move a window every dock period (200 ms), and this is two and a
        // half of them.
        events.Clear();
        Settle(500);
        EXPECT_TRUE(events.Of(main_dialog, {wxEVT_MOVE, wxEVT_SIZE}).empty())
            << where << ": main window after the follow:" << events.Describe(main_dialog);
        EXPECT_TRUE(events.Of(details, {wxEVT_MOVE, wxEVT_SIZE}).empty())
            << where << ": details window after the follow:" << events.Describe(details);
        EXPECT_EQ(dragged->GetPosition(), dropped) << where << ": the dragged window did not stay where it was left";
        EXPECT_TRUE(Docked(main_dialog)) << where;

        if (drag.drag_details) {
            // The main window takes the keyboard again.
            EXPECT_TRUE(Wait_For([this] { return main_dialog->IsActive(); })) << where << ": main window not active";
            wxWindow* focus = wxWindow::FindFocus();
            EXPECT_TRUE(focus != nullptr && wxGetTopLevelParent(focus) == main_dialog)
                << where << ": focus in " << (focus ? describe(focus) : "nothing");
        }
    }
}

// A window that the program itself moves (the details window switching
// size, or a new details window placed beside the main one) does not make
// the main window move.
TEST_F(WindowsDocking, SizeSwitchesMoveOnlyTheDetailsWindow)
{
    main_dialog->Move(120, 150);
    ASSERT_TRUE(Wait_Docked(main_dialog)) << Docked(main_dialog).message();
    ASSERT_TRUE(Wait_Still(main_dialog));
    const wxPoint main_pos = main_dialog->GetPosition();
    for (std::uint32_t mask : {0xFFFFFFFFu, 0xFFFFFF00u, 0xFFFFFFFFu, 0xFFFFFF00u}) {
        The_Calculator().master_mask = mask;
        main_dialog->Refresh_Report();
        ASSERT_TRUE(Wait_Still(main_dialog));
        EXPECT_EQ(main_dialog->GetPosition(), main_pos);
        EXPECT_TRUE(Docked(main_dialog)) << "mask " << std::hex << mask;
    }
}

struct PlaceCase {
    const char* name;
    wxRect screen, main, details;  // details empty: closed
    wxSize size;
    std::vector<Side> sides;
    wxPoint expected;
    std::vector<wxRect> others = {};  // the other side windows open
};

// Where a window opened beside the calculator stands: the first side with
// room, else the side that, moved onto the screen, leaves the main window's
// top edge in view and covers least of the calculator.
TEST(FreePlace, BesideTheCalculatorOrCoveringTheLeastOfIt)
{
    const wxRect screen(0, 0, 1280, 1024);
    const std::vector<Side> right_first = {Side::right, Side::below, Side::above, Side::left};
    const PlaceCase cases[] = {
        {"room right of the details window", screen, {0, 0, 415, 320}, {415, 5, 320, 315}, {500, 400},
         right_first, {735, 0}},
        {"no room right: below, not moved in over the details window", screen, {0, 0, 415, 320},
         {415, 5, 320, 315}, {700, 480}, right_first, {0, 320}},
        {"details window closed: right of the main window", screen, {0, 0, 415, 320}, {}, {700, 480},
         right_first, {415, 0}},
        {"near the bottom: above", screen, {100, 700, 415, 320}, {515, 705, 320, 315}, {620, 420},
         {Side::below, Side::above, Side::right, Side::left}, {100, 280}},
        // GNOME centres the main window: every side covers some of it, and
        // above, which covers least, hides its title bar and address field.
        {"centred, no room anywhere", screen, {433, 368, 415, 334}, {848, 373, 320, 329}, {710, 460},
         right_first, {433, 564}},
        {"a top panel, and a window larger than the screen", {0, 32, 800, 568}, {200, 40, 415, 320}, {},
         {1000, 700}, right_first, {0, 32}},
        // Another side window takes the first side: the next side.
        {"the Subnets window below: right", screen, {0, 0, 415, 320}, {415, 5, 320, 315}, {500, 400},
         right_first, {735, 0}, {{0, 320, 700, 450}}},
        {"the Subnets window right: below", screen, {0, 0, 415, 320}, {415, 5, 320, 315}, {500, 400},
         right_first, {0, 320}, {{735, 0, 540, 460}}},
        // Side windows right and below: every side covers one of them or
        // the title bar, and the corner between them is clear.
        {"side windows right and below: the corner between them", screen, {0, 0, 415, 320},
         {415, 5, 320, 315}, {500, 400}, right_first, {700, 460}, {{0, 320, 700, 450}, {735, 0, 540, 460}}},
        // No room clear of it on a 1024 x 768 screen: below, where it would
        // lie right over it, gives way to the screen's bottom right corner,
        // which leaves its left half in view.
        {"no room clear of the Subnets window", {0, 0, 1024, 768}, {0, 0, 415, 320}, {415, 5, 320, 315},
         {700, 460}, right_first, {324, 308}, {{0, 320, 700, 448}}},
    };
    for (const PlaceCase& c : cases)
        EXPECT_EQ(Free_Place(c.screen, c.main, c.details, c.size, c.sides, c.others), c.expected) << c.name;
}

// ---- The "Check IP" toggle ----

class WindowsCheckIp : public NetquillTest {
protected:
    WindowEvents events;
};

TEST_F(WindowsCheckIp, ReleaseRemovesAndPressRebuildsBesideTheMainWindow)
{
    main_dialog->Move(100, 120);
    ASSERT_TRUE(Wait_Docked(main_dialog));

    Click(main_dialog->check_ip_button);
    EXPECT_FALSE(main_dialog->check_ip_button->GetValue());
    EXPECT_EQ(main_dialog->result_dialog, nullptr);
    EXPECT_TRUE(Wait_For([] { return count_window_objects<MyDialog_Result>() == 0; }))
        << "the details window is still there";

    // Moving the main window alone does nothing, also when the dock timer
    // that the move restarted fires.
    const long changes = Window_Changes();
    main_dialog->Move(160, 180);
    ASSERT_TRUE(Wait_For([this] { return main_dialog->GetPosition() == wxPoint(160, 180); }));
    EXPECT_TRUE(Wait_Dock_Timer(changes)) << "the dock timer did not fire";
    EXPECT_EQ(main_dialog->GetPosition(), wxPoint(160, 180));

    // A state that hides the host section, set while there is no window.
    Replace_Text(main_dialog->ip_text, "10.1.2.3");
    Replace_Text(main_dialog->bit_mask_text, "32");
    Press(WXK_TAB);

    events.Clear();
    Click(main_dialog->check_ip_button);
    EXPECT_TRUE(main_dialog->check_ip_button->GetValue());
    MyDialog_Result* details = main_dialog->result_dialog;
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(count_windows<MyDialog_Result>(), 1);
    EXPECT_EQ(details->compact_size, 1);
    EXPECT_EQ(details->stat_ip_value->GetLabel(), "10.1.2.3");
    EXPECT_EQ(details->stat_net_type_value->GetLabel(), "Private Host Address");
    ASSERT_TRUE(Wait_Docked(main_dialog)) << Docked(main_dialog).message();
    EXPECT_EQ(details->GetPosition(), main_dialog->GetPosition() + wxPoint(MAIN_WIDTH, 90));
    // Never at full height on the screen: compact from the first moment.
    for (const auto& seen : events.Of(details, {wxEVT_SHOW, wxEVT_MOVE, wxEVT_SIZE})) {
        if (seen.mapped) {
            EXPECT_LE(seen.frame.height, RESULT_COMPACT_HEIGHT) << events.Describe(details);
        }
    }
    for (wxStaticText* t : host_section(details))
        EXPECT_FALSE(t->IsShown()) << describe(t);
    EXPECT_TRUE(Wait_For([this] { return main_dialog->IsActive(); })) << "the main window keeps the keyboard";

    // Released and pressed again with a host range: a new full-size window.
    Click(main_dialog->check_ip_button);
    EXPECT_TRUE(Wait_For([] { return count_window_objects<MyDialog_Result>() == 0; }));
    Replace_Text(main_dialog->bit_mask_text, "24");
    Press(WXK_TAB);
    Click(main_dialog->check_ip_button);
    ASSERT_NE(main_dialog->result_dialog, nullptr);
    EXPECT_EQ(main_dialog->result_dialog->compact_size, 0);
    EXPECT_EQ(main_dialog->result_dialog->stat_host_start_value->GetLabel(), "10.1.2.1");
    ASSERT_TRUE(Wait_Docked(main_dialog)) << Docked(main_dialog).message();
    EXPECT_EQ(main_dialog->result_dialog->GetPosition(), main_dialog->GetPosition() + wxPoint(MAIN_WIDTH, 5));
    EXPECT_EQ(count_windows<MyDialog_Result>(), 1);
}

// ---- Help ----

// Keeps a copy of every help page handed to an HTML view (not the empty
// page that a new view starts with).
class PageRecorder : public wxHtmlProcessor {
public:
    wxString Process(const wxString& page) const override
    {
        if (page.StartsWith("<HTML>"))
            pages.push_back(page);
        return page;
    }
    mutable std::vector<wxString> pages;
};

// The one recorder, owned by wxHtmlWindow once added.
PageRecorder* page_recorder()
{
    static PageRecorder* recorder = [] {
        auto* r = new PageRecorder;
        wxHtmlWindow::AddGlobalProcessor(r);
        return r;
    }();
    return recorder;
}

class WindowsHelp : public NetquillTest {
protected:
    void SetUp() override
    {
        recorder = page_recorder();
        recorder->pages.clear();
        NetquillTest::SetUp();
        // Out of the way of the help window, which the window manager may put
        // over its parent.
        main_dialog->Move(50, 420);
        ASSERT_TRUE(Wait_Docked(main_dialog));
    }
    MyDialog_Help* Open_Help()
    {
        Click(main_dialog->help_button);
        Wait_For([this] { return main_dialog->help_dialog != nullptr && main_dialog->help_dialog->IsShownOnScreen(); });
        return main_dialog->help_dialog;
    }

    PageRecorder* recorder = nullptr;
};

constexpr const char* page_head =
    "<HTML><Body BgColor=#ece9d8><Basefont Size=2><B>IP Address Basic Information</B><Br><Br><Basefont Size=1>";
constexpr const char* page_tail = "</Table><Br><Br></HTML>";

TEST_F(WindowsHelp, PageIsTheFortyFiveLinesJoined)
{
    wxString page = "before:";
    Set_Original_HTML_Page(&page);
    EXPECT_EQ(page.length(), 4414u + 7u);
    EXPECT_TRUE(page.StartsWith(wxString("before:") + page_head));
    EXPECT_TRUE(page.EndsWith(page_tail));
    wxString joined;
    for (int i = 0; i < HELP_HTML_LINES; ++i)
        joined += help_html_data[i];
    EXPECT_EQ(page, "before:" + joined);
    EXPECT_EQ(joined.Find('\n'), wxNOT_FOUND);
}

TEST_F(WindowsHelp, TwoClicksGiveOneWindowShowingThePage)
{
    MyDialog_Help* help = Open_Help();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(The_Calculator().help_open);
    EXPECT_EQ(help->GetTitle(), "IP Address Help");
    EXPECT_EQ(help->GetParent(), main_dialog);
    ASSERT_EQ(recorder->pages.size(), 1u);
    const wxString& page = recorder->pages.front();
    EXPECT_EQ(page.length(), 4414u);
    EXPECT_TRUE(page.StartsWith(page_head));
    EXPECT_TRUE(page.EndsWith(page_tail));
    EXPECT_TRUE(help->html_window->ToText().StartsWith("IP Address Basic Information"))
        << text(help->html_window->ToText().Left(80));

    // Moved aside, as the user would to reach the button under it; on the
    // screen too, so that the click reaches the button.
    help->Move(0, 0);
    ASSERT_TRUE(Wait_For([help] {
        return help->GetPosition() == wxPoint(0, 0) && Frame_On_Screen(help).GetPosition() == wxPoint(0, 0);
    })) << "the help window is at " << str(Frame_On_Screen(help));
    Click(main_dialog->help_button);
    EXPECT_EQ(count_windows<MyDialog_Help>(), 1);
    EXPECT_EQ(main_dialog->help_dialog, help);
    EXPECT_EQ(help->GetPosition(), wxPoint(0, 0)) << "the open help window was moved";
    EXPECT_EQ(recorder->pages.size(), 1u);
}

TEST_F(WindowsHelp, ClosedAndOpenedAgainGivesAFreshWindow)
{
    MyDialog_Help* help = Open_Help();
    ASSERT_NE(help, nullptr);
    // Resized, laid out at the new size and scrolled, before it goes.
    help->SetSize(620, 300);
    Wait_For([help] {
        return help->GetSize() == wxSize(620, 300) && help->html_window->GetRect() == client_area(help).Deflate(5);
    });
    help->html_window->Scroll(0, 20);
    Catch_Up();

    help->Close();  // as the close box does
    EXPECT_EQ(main_dialog->help_dialog, nullptr);
    EXPECT_TRUE(Wait_For([] { return count_window_objects<MyDialog_Help>() == 0; }))
        << "the help window is still there";
    EXPECT_FALSE(The_Calculator().help_open);

    help = Open_Help();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(count_windows<MyDialog_Help>(), 1);
    EXPECT_TRUE(Wait_For([help] { return help->GetSize() == wxSize(500, 400); })) << str(help->GetSize());
    EXPECT_EQ(help->html_window->GetViewStart(), wxPoint(0, 0));
    EXPECT_EQ(help->html_window->GetRect(), client_area(help).Deflate(5));
    EXPECT_EQ(recorder->pages.size(), 2u);
}

TEST_F(WindowsHelp, ClosingTheMainWindowClosesEverything)
{
    ASSERT_NE(Open_Help(), nullptr);
    main_dialog->Close();
    EXPECT_TRUE(Wait_For([] { return wxTopLevelWindows.GetCount() == 0; }))
        << wxTopLevelWindows.GetCount() << " windows left";
    EXPECT_FALSE(The_Calculator().help_open);
    for (const SeenBox& box : Take_Unexpected_Boxes())
        ADD_FAILURE() << "box \"" << box.title << "\" while closing";
}

// ---- Closing with a bad text in a field ----

struct ClosingText {
    wxTextCtrl* MainDialog_Netquill::*field;
    const char* text;
};

class WindowsClosing : public NetquillTest, public ::testing::WithParamInterface<ClosingText> {};

// The field keeps the focus with a text that would raise its error box on
// leaving it; closing the window takes the focus away, and no box appears.
TEST_P(WindowsClosing, NoErrorBoxWhileTheWindowsGo)
{
    wxTextCtrl* field = main_dialog->*GetParam().field;
    Replace_Text(field, GetParam().text);
    ASSERT_EQ(field->GetValue(), GetParam().text);
    ASSERT_EQ(wxWindow::FindFocus(), field);
    main_dialog->Close();
    EXPECT_TRUE(Wait_For([] { return wxTopLevelWindows.GetCount() == 0; }));
    // A box would come from a check that was queued as the windows went.
    Catch_Up();
    for (const SeenBox& box : Take_Unexpected_Boxes())
        ADD_FAILURE() << "box \"" << box.title << "\" while closing";
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowsClosing,
                         ::testing::Values(ClosingText{&MainDialog_Netquill::ip_text, "300.1.1.1"},
                                           ClosingText{&MainDialog_Netquill::bit_mask_text, "40"},
                                           ClosingText{&MainDialog_Netquill::mask_text, "255.0.255.0"},
                                           ClosingText{&MainDialog_Netquill::wmask_text, "0.255.0.255"}));

}  // namespace
