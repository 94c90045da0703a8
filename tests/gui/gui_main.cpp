// The window tests' program: the toolkit is started as the program starts it,
// but the tests run in place of the main loop.
#include "gui_harness.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <gtk/gtk.h>

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/init.h>

wxIMPLEMENT_APP_NO_MAIN(Netquill_App);

namespace {

std::vector<SeenBox> unexpected_boxes;
long boxes_shown = 0;

// Set while a Real_Boxes lets boxes open: the catch-all hook stands aside.
bool boxes_open_for_real = false;

SeenBox describe(wxDialog* dialog)
{
    SeenBox box{dialog->GetTitle().ToStdString(), "", 0};
    if (auto* message = dynamic_cast<wxMessageDialog*>(dialog)) {
        box.title = message->GetCaption().ToStdString();
        box.message = message->GetMessage().ToStdString();
        box.style = message->GetMessageDialogStyle();
    }
    return box;
}

// The last line of defence: a modal dialog that no test expected is recorded
// and answered at once, so that the run never waits for a user.
class CatchAllHook : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override
    {
        if (boxes_open_for_real)
            return wxID_NONE;
        ++boxes_shown;
        unexpected_boxes.push_back(describe(dialog));
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

// wx's own assert handler opens a box of its own; fail the test instead.
void fail_on_assert(const wxString& file, int line, const wxString& func, const wxString& cond,
                    const wxString& msg)
{
    ADD_FAILURE_AT(file.ToStdString().c_str(), line)
        << "wx assertion failed in " << func << ": " << cond << " " << msg;
}

// Event_Log sees every event the program handles, for what the tests wait
// for: the button releases that end clicks, the moves and resizes of the main
// and the details window, and the dock timer, which each of those restarts.
class Event_Log : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        wxObject* const object = event.GetEventObject();
        if (type == wxEVT_LEFT_UP) {
            ++button_releases;
        } else if ((type == wxEVT_MOVE || type == wxEVT_SIZE) &&
                   (dynamic_cast<MainDialog_Netquill*>(object) != nullptr ||
                    dynamic_cast<MyDialog_Result*>(object) != nullptr)) {
            ++window_changes;
            dock_timer_fired = false;
        } else if (type == wxEVT_TIMER && dynamic_cast<MainDialog_Netquill*>(object) != nullptr) {
            dock_timer_fired = true;
        }
        return Event_Skip;
    }

    long button_releases = 0;
    long window_changes = 0;
    bool dock_timer_fired = false;  // since the last move or resize
};

Event_Log event_log;

}  // namespace

long Boxes_Shown()
{
    return boxes_shown;
}

std::vector<SeenBox> Take_Unexpected_Boxes()
{
    std::vector<SeenBox> boxes;
    boxes.swap(unexpected_boxes);
    return boxes;
}

int NetquillTestHook::Enter(wxDialog* dialog)
{
    ++boxes_shown;
    const int answer = wxTestingModalHook::Enter(dialog);
    return answer == wxID_NONE ? wxID_OK : answer;
}

void NetquillTestHook::ReportFailure(const wxString& message)
{
    ADD_FAILURE() << message;
}

int ExpectErrorBox::OnInvoked(wxMessageDialog* dialog) const
{
    EXPECT_EQ(dialog->GetCaption(), title_);
    EXPECT_EQ(dialog->GetMessage(), message_);
    const long style = dialog->GetMessageDialogStyle();
    EXPECT_TRUE(style & wxOK) << "style " << style;
    EXPECT_EQ(style & wxICON_MASK, wxICON_ERROR) << "style " << style;
    return wxID_OK;
}

wxString ExpectErrorBox::GetDefaultDescription() const
{
    return "error box \"" + title_ + "\"";
}

// Presses OK in one box once it is on the screen. wxMessageDialog is a
// native GTK dialog, which wx's EndModal cannot end.
class Real_Boxes::Answer : public wxTimer {
public:
    explicit Answer(wxDialog* dialog) : dialog_(dialog) {}

    bool For(const wxDialog* dialog) const { return dialog == dialog_; }

    void Notify() override
    {
        GtkWidget* widget = dialog_->GetHandle();
        if (widget != nullptr && GTK_IS_DIALOG(widget))
            gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_OK);
        else
            StartOnce(20);  // the native box is made just after the hook runs
    }

private:
    wxDialog* dialog_;
};

Real_Boxes::Real_Boxes(int answer_ms) : answer_ms_(answer_ms)
{
    boxes_open_for_real = true;
    Register();
}

Real_Boxes::~Real_Boxes()
{
    Unregister();
    boxes_open_for_real = false;
}

int Real_Boxes::Enter(wxDialog* dialog)
{
    ++boxes_shown;
    seen.push_back(describe(dialog));
    answers_.push_back(std::make_unique<Answer>(dialog));
    answers_.back()->StartOnce(answer_ms_);
    deepest = std::max(deepest, static_cast<int>(answers_.size()));
    return wxID_NONE;
}

void Real_Boxes::Exit(wxDialog* dialog)
{
    answers_.erase(std::remove_if(answers_.begin(), answers_.end(),
                                  [dialog](const std::unique_ptr<Answer>& answer) { return answer->For(dialog); }),
                   answers_.end());
}

bool Wait_For(const std::function<bool()>& done, int timeout_ms)
{
    const wxLongLong end = wxGetLocalTimeMillis() + timeout_ms;
    while (!done()) {
        if (wxGetLocalTimeMillis() > end)
            return false;
        wxYield();
        wxMilliSleep(5);
    }
    return true;
}

const std::string& Test_Root()
{
    static const std::string root = [] {
        char name[] = "/tmp/netquill-gui-XXXXXX";
        if (mkdtemp(name) == nullptr)
            std::abort();
        setenv("XDG_CONFIG_HOME", (std::string(name) + "/config").c_str(), 1);
        setenv("XDG_STATE_HOME", (std::string(name) + "/state").c_str(), 1);
        return std::string(name);
    }();
    return root;
}

void Catch_Up()
{
    GdkDisplay* const display = gdk_display_get_default();
    // A bound, in case some handler keeps posting work to itself.
    const wxLongLong end = wxGetLocalTimeMillis() + 3000;
    for (;;) {
        // The sync brings in every event that the requests made so far give
        // rise to, also those of a round trip that the last pass started.
        gdk_display_sync(display);
        if (!wxGetApp().EventsPending() && !wxTheApp->HasPendingEvents())
            return;
        if (wxGetLocalTimeMillis() > end)
            return;
        wxYield();
    }
}

namespace {

long allocations = 0;  // of any widget, so far

gboolean count_allocation(GSignalInvocationHint*, guint, const GValue*, gpointer)
{
    ++allocations;
    return TRUE;
}

void count_frame(int* frames)
{
    ++*frames;
}

// Wait_Frame waits until clock has run through one whole frame.
bool Wait_Frame(GdkFrameClock* clock)
{
    int frames = 0;
    const gulong handler = g_signal_connect_swapped(clock, "after-paint", G_CALLBACK(count_frame), &frames);
    gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_LAYOUT);
    const bool drawn = Wait_For([&frames] { return frames > 0; });
    g_signal_handler_disconnect(clock, handler);
    return drawn;
}

}  // namespace

bool Wait_Laid_Out(wxWindow* window)
{
    static const gulong hook = g_signal_add_emission_hook(g_signal_lookup("size-allocate", GTK_TYPE_WIDGET), 0,
                                                          count_allocation, nullptr, nullptr);
    static_cast<void>(hook);
    GdkFrameClock* const clock = gtk_widget_get_frame_clock(gtk_widget_get_toplevel(window->GetHandle()));
    if (clock == nullptr)
        return false;
    // A new size of the window reaches its controls a frame or two later,
    // through wx's own layout: done when a frame resizes nothing.
    for (int frame = 0; frame < 10; ++frame) {
        Catch_Up();
        const long before = allocations;
        if (!Wait_Frame(clock))
            return false;
        Catch_Up();
        if (allocations == before)
            return true;
    }
    return false;
}

long Window_Changes()
{
    return event_log.window_changes;
}

bool Wait_Dock_Timer(long changes_before)
{
    return Wait_For([changes_before] {
        return event_log.window_changes > changes_before && event_log.dock_timer_fired;
    });
}

bool Wait_Still(MainDialog_Netquill* main)
{
    std::string last;
    wxLongLong since = wxGetLocalTimeMillis();
    return Wait_For(
        [&] {
            std::string now = str(main->GetRect()) + str(Frame_On_Screen(main));
            if (main->result_dialog != nullptr)
                now += str(main->result_dialog->GetRect()) + str(Frame_On_Screen(main->result_dialog));
            if (now != last) {
                last = now;
                since = wxGetLocalTimeMillis();
            }
            return wxGetLocalTimeMillis() - since >= 500;
        },
        8000);
}

void Settle(int ms)
{
    Wait_For([] { return false; }, ms);
}

bool Is_Mapped(const wxWindow* window)
{
    return window != nullptr && gtk_widget_get_mapped(window->GetHandle());
}

bool Under_Window_Manager()
{
    const char* wm = std::getenv("NETQUILL_WM");
    return wm != nullptr && *wm != '\0' && std::strcmp(wm, "none") != 0;
}

bool Under_Mutter()
{
    const char* wm = std::getenv("NETQUILL_WM");
    return wm != nullptr && std::strncmp(wm, "mutter", 6) == 0;
}

wxRect Frame_On_Screen(wxWindow* window)
{
    GdkWindow* gdk_window = gtk_widget_get_window(window->GetHandle());
    if (gdk_window == nullptr)
        return wxRect();
    GdkRectangle frame;
    gdk_window_get_frame_extents(gdk_window, &frame);
    return wxRect(frame.x, frame.y, frame.width, frame.height);
}

wxRect Text_Area(wxTextCtrl* field)
{
    GdkRectangle area;
    gtk_entry_get_text_area(GTK_ENTRY(field->GetHandle()), &area);
    return wxRect(area.x, area.y, area.width, area.height);
}

void Expect_Shown_Text_Fits(wxTextCtrl* field, const std::string& where)
{
    GtkEntry* entry = GTK_ENTRY(field->GetHandle());
    PangoRectangle logical;
    pango_layout_get_pixel_extents(gtk_entry_get_layout(entry), nullptr, &logical);
    const wxRect area = Text_Area(field);
    EXPECT_LT(logical.width, area.width) << where << ": the field at " << str(field->GetRect()) << " draws \""
                                         << text(field->GetValue()) << "\" " << logical.width
                                         << " px wide in a text area of " << area.width;
    int scrolled = 0;
    g_object_get(entry, "scroll-offset", &scrolled, nullptr);
    EXPECT_EQ(scrolled, 0) << where << ": the field at " << str(field->GetRect()) << " scrolls \""
                           << text(field->GetValue()) << "\"";
}

long Ink(wxStaticText* label, bool bold)
{
    GtkWidget* widget = label->GetHandle();
    const int scale = gtk_widget_get_scale_factor(widget);
    PangoLayout* layout = gtk_widget_create_pango_layout(widget, text(label->GetLabel()).c_str());
    PangoFontDescription* font =
        pango_font_description_copy(pango_context_get_font_description(pango_layout_get_context(layout)));
    pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, font);
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * scale, height * scale);
    cairo_surface_set_device_scale(surface, scale, scale);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0, 0, 0);
    pango_cairo_show_layout(cr, layout);
    cairo_surface_flush(surface);
    long total = 0;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height * scale; ++y)
        for (int x = 0; x < width * scale; ++x)
            total += data[y * stride + x * 4 + 3];  // alpha
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    pango_font_description_free(font);
    g_object_unref(layout);
    return total;
}

::testing::AssertionResult Docked(MainDialog_Netquill* main)
{
    MyDialog_Result* details = main->result_dialog;
    if (details == nullptr)
        return ::testing::AssertionFailure() << "no details window";
    const wxRect m = main->GetRect();
    const wxRect d = details->GetRect();
    const wxRect real_m = Frame_On_Screen(main);
    const wxRect real_d = Frame_On_Screen(details);
    const int height = details->compact_size ? RESULT_COMPACT_HEIGHT : RESULT_FULL_HEIGHT;
    if (m.GetSize() == wxSize(MAIN_WIDTH, MAIN_HEIGHT) && d.GetSize() == wxSize(RESULT_WIDTH, height) &&
        d.x == m.x + MAIN_WIDTH && d.y + d.height == m.y + MAIN_HEIGHT && real_m == m && real_d == d)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "main " << str(m) << " (on screen " << str(real_m) << "), details "
                                         << str(d) << " (on screen " << str(real_d) << ", compact "
                                         << details->compact_size << "), want details at ("
                                         << m.x + MAIN_WIDTH << "," << m.y + MAIN_HEIGHT - height << ") "
                                         << RESULT_WIDTH << "x" << height;
}

bool Wait_Docked(MainDialog_Netquill* main)
{
    return Wait_For([main] { return static_cast<bool>(Docked(main)); });
}

void NetquillTest::Start_Program()
{
    Take_Unexpected_Boxes();
    ASSERT_TRUE(wxTheApp->CallOnInit());
    main_dialog = dynamic_cast<MainDialog_Netquill*>(wxTheApp->GetTopWindow());
    ASSERT_NE(main_dialog, nullptr);
}

void NetquillTest::SetUp()
{
    const long changes = Window_Changes();
    Start_Program();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(Wait_For([this] {
        return main_dialog->IsShownOnScreen() && main_dialog->result_dialog != nullptr &&
               main_dialog->result_dialog->IsShownOnScreen() && wxWindow::FindFocus() == main_dialog->ip_text;
    })) << "the windows did not come up with the focus in the address field";
    ASSERT_TRUE(Wait_For([this] { return Is_Mapped(main_dialog) && Is_Mapped(main_dialog->result_dialog); }))
        << "the windows were not mapped";
    // The window manager places the windows just after mapping them, and the
    // details window follows the main one when the dock timer fires; that
    // firing also sets both windows to the sizes they are held at, and their
    // controls are laid out anew. Until then a click can land where a window
    // is about to leave, and a label can still have the room of its first
    // text. The docking tests check the docking itself.
    Wait_Dock_Timer(changes);
    Wait_Docked(main_dialog);
}

void NetquillTest::TearDown()
{
    if (wxTopLevelWindows.GetCount() > 0 && main_dialog != nullptr && !main_dialog->IsBeingDeleted())
        main_dialog->Close();
    EXPECT_TRUE(Wait_For([] { return wxTopLevelWindows.GetCount() == 0; }))
        << wxTopLevelWindows.GetCount() << " windows left after closing the main window";
    for (const SeenBox& box : Take_Unexpected_Boxes())
        ADD_FAILURE() << "unexpected box \"" << box.title << "\": " << box.message;
    main_dialog = nullptr;
}

void NetquillTest::Focus(wxWindow* window)
{
    // With no window manager X sends keys to the window under the pointer,
    // so the pointer goes where the user's would: onto the field, clicked.
    Click(window);
    ASSERT_TRUE(Wait_For([window] { return wxWindow::FindFocus() == window; }))
        << "no focus in " << window->GetName();
}

void NetquillTest::Paste_Into(wxTextCtrl* field, const std::string& text)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
    Focus(field);
    field->SelectAll();
    Press('V', wxMOD_CONTROL);
}

void NetquillTest::Choose_From_Context_Menu(wxWindow* window, int item)
{
    wxTimer choose;
    choose.Bind(wxEVT_TIMER, [this, item](wxTimerEvent&) {
        for (int i = 0; i < item; ++i)
            sim.Char(WXK_DOWN);
        sim.Char(WXK_RETURN);
    });
    choose.StartOnce(500);
    const wxRect rect = window->GetScreenRect();
    sim.MouseMove(rect.GetLeft() + 2, rect.GetTop() + rect.GetHeight() / 2);
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    Wait_For([&choose] { return !choose.IsRunning(); });
    Catch_Up();
}

void NetquillTest::Type_Keys(const std::string& keys)
{
    sim.Text(keys.c_str());
    Catch_Up();
}

void NetquillTest::Type_Into(wxTextCtrl* field, const std::string& text)
{
    Focus(field);
    Type_Keys(text);
}

void NetquillTest::Replace_Text(wxTextCtrl* field, const std::string& text)
{
    Focus(field);
    field->SelectAll();
    if (text.empty())
        Press(WXK_BACK);
    else
        Type_Keys(text);
}

void NetquillTest::Press(int key, int modifiers)
{
    sim.Char(key, modifiers);
    Catch_Up();
}

void NetquillTest::Point_At(wxWindow* window)
{
    const wxRect rect = window->GetScreenRect();
    sim.MouseMove(rect.GetLeft() + rect.GetWidth() / 2, rect.GetTop() + rect.GetHeight() / 2);
    Catch_Up();
}

void NetquillTest::Click(wxWindow* window)
{
    Point_At(window);
    const long releases = event_log.button_releases;
    const long boxes = Boxes_Shown();
    sim.MouseClick();
    // A window manager reads the click first and passes it on when it is done
    // with it. A real box that the press brings up takes the release.
    Wait_For([releases, boxes] { return event_log.button_releases > releases || Boxes_Shown() > boxes; });
    Catch_Up();
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxSetAssertHandler(fail_on_assert);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "cannot start the toolkit (no display?)\n");
        return 1;
    }
    int result;
    {
        CatchAllHook catch_all;
        catch_all.Register();
        wxEvtHandler::AddFilter(&event_log);
        result = RUN_ALL_TESTS();
        wxEvtHandler::RemoveFilter(&event_log);
        catch_all.Unregister();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

wxTopLevelWindow* NetquillTest::Wait_Side_Window_Shown(const std::function<wxTopLevelWindow*()>& open_window,
                                                       bool keyboard)
{
    wxTopLevelWindow* window = nullptr;
    EXPECT_TRUE(Wait_For([&window, &open_window] {
        window = open_window();
        return window != nullptr && Is_Mapped(window);
    })) << "no side window";
    if (window == nullptr)
        return nullptr;
    // A window manager may place the window a moment after mapping it: until
    // wxGTK knows where, and the X server has it at rest, a click aimed at a
    // control lands elsewhere.
    EXPECT_TRUE(Wait_For([window] { return Frame_On_Screen(window).Contains(window->GetScreenRect()); }))
        << str(Frame_On_Screen(window)) << " " << str(window->GetScreenRect());
    wxRect last;
    EXPECT_TRUE(Wait_For([window, &last] {
        const wxRect now = Frame_On_Screen(window);
        const bool still = now == last;
        last = now;
        Settle(100);
        return still;
    })) << "the side window did not come to rest";
    if (keyboard && Under_Window_Manager())
        EXPECT_TRUE(Wait_For([window] { return window->IsActive(); })) << "the side window has no keyboard";
    else if (keyboard)
        Point_At(window);
    Wait_Laid_Out(window);
    return window;
}
