// The shared parts of the windows; see netquill_kit.h.
#include "netquill_kit.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include <wx/clipbrd.h>
#include <wx/display.h>

#include "netquill_accessibility.h"

// ---- Texts ----

wxString wx_text(const std::string& text)
{
    return wxString::FromUTF8(text.data(), text.size());
}

std::string grouped(std::string digits)
{
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

std::string grouped(std::uint64_t n)
{
    return grouped(std::to_string(n));
}

// ---- Layout ----

wxBoxSizer* Line_Of(std::initializer_list<Spaced> items)
{
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    for (const Spaced& item : items)
        line->Add(item.window, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, item.room_after);
    return line;
}

wxSizerItem* Page_Part(wxSizer* line)
{
    return new wxSizerItem(line);
}

wxSizerItem* Page_Part(wxWindow* control)
{
    return new wxSizerItem(control);
}

void Stack_Page(wxWindow* page, const std::vector<wxSizerItem*>& parts)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    for (wxSizerItem* part : parts) {
        part->SetFlag(wxEXPAND | (part == parts.front() ? wxALL : wxLEFT | wxRIGHT | wxBOTTOM));
        part->SetBorder(5);
        part->SetProportion(part == parts.back() ? 1 : 0);
        column->Add(part);
    }
    page->SetSizer(column);
}

wxSize Fill_Frame(wxFrame* frame, wxPanel* panel, wxSizer* column)
{
    panel->SetSizer(column);
    auto* frame_sizer = new wxBoxSizer(wxVERTICAL);
    frame_sizer->Add(panel, 1, wxEXPAND);
    frame->SetSizer(frame_sizer);
    const wxSize least = frame_sizer->ComputeFittingClientSize(frame);
    frame->SetMinClientSize(least);
    return least;
}

// ---- Clipboard ----

void Copy_Text(const wxString& text)
{
    if (wxTheClipboard->Open()) {
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
        wxTheClipboard->Flush();
    }
}

// ---- Keys and error boxes ----

bool Refused_Over_Selection(const wxKeyEvent& event, const wxTextCtrl* field,
                            const std::function<bool(int)>& accepts)
{
    const auto typed = static_cast<int>(gdk_keyval_to_unicode(event.GetRawKeyCode()));
    return field != nullptr && field->HasSelection() && typed >= ' ' && typed != WXK_DELETE &&
           !event.ControlDown() && !event.AltDown() && !accepts(typed);
}

namespace {

// Hand_Keyboard_Back runs as an error box is answered, while it still has the
// keyboard, and passes the keyboard to the window the box came from (data)
// before the box goes. Under mutter the X input focus stays on the box's
// window as it is destroyed, and comes to the window 30 to 50 ms later, when
// mutter gives it there: keys typed in between are lost, and a window that
// mutter does not count as the one to go back to (the IPv6 window, a frame
// floating on the main window) got the keyboard back only 3 to 7 s later.
// (GTK counts the window active only 300 to 600 ms after the box; the keys
// typed meanwhile are held back until then and arrive in the field.) A
// program may move the focus between its own windows while one of them has it
// (ICCCM's locally active input, as GTK does itself), and the X server
// handles that before the box is destroyed. The window manager is asked to
// activate the window as well, so that its idea of the active window follows.
// The focus is set at CurrentTime, not at Enter's time: the X server ignores
// a focus change older than the last one, and on a loaded machine mutter's
// focusing of the box was stamped after Enter, so the keyboard went to no
// window (PointerRoot) and the first key typed after Enter was lost, in 3 of
// 32 boxes. The box has the keyboard and is ours, so no other program's
// focus is taken.
gboolean Hand_Keyboard_Back(GSignalInvocationHint*, guint, const GValue* values, gpointer data)
{
    GtkWidget* box = GTK_WIDGET(g_value_get_object(&values[0]));
    GtkWidget* window = GTK_WIDGET(data);
    const guint32 time = gtk_get_current_event_time();
    GdkWindow* gdk_window = gtk_widget_get_window(window);
    if (gdk_window != nullptr && GTK_IS_MESSAGE_DIALOG(box) && gtk_window_is_active(GTK_WINDOW(box))) {
#ifdef GDK_WINDOWING_X11
        if (GDK_IS_X11_WINDOW(gdk_window))
            XSetInputFocus(GDK_WINDOW_XDISPLAY(gdk_window), GDK_WINDOW_XID(gdk_window), RevertToParent, CurrentTime);
#endif
        gtk_window_present_with_time(GTK_WINDOW(window), time);
    }
    return TRUE;  // keep the hook until the box has returned
}

}  // namespace

Field_Error_Box::Field_Error_Box(wxTopLevelWindow* window, wxWindow* box_parent, const bool* closing)
    : window_(window), box_parent_(box_parent), closing_(closing)
{
}

// The box is not shown inside the focus-loss handler itself: GTK is still in
// the middle of moving the focus there, and a modal box at that point nests a
// second box (a click outside the window) or upsets GTK (a click into another
// field). The event is let through, and the box comes right after, once, and
// only if the window is not closing, the field's text is still bad and the
// focus has not come back to the field. That last test matters under a window
// manager: when a box closes, the manager may hand the keyboard to the window
// the box came from and back again, and the field loses the focus for a
// moment without the user leaving it. GTK is asked, not wxWindow::FindFocus:
// wx settles its own idea of the focus lazily and, between a focus-out and
// the next focus-in, may still name a window it was asked to focus earlier.
void Field_Error_Box::Report(wxTextCtrl* field, const wxString& title, std::function<wxString()> message)
{
    if (pending_)
        return;
    pending_ = true;
    window_->CallAfter([this, field, title, message = std::move(message)] {
        const wxString text = *closing_ || gtk_widget_has_focus(field->GetHandle()) ? wxString() : message();
        if (!text.empty()) {
            // The signal exists once its class does, which the first box
            // would create only after the lookup.
            const gpointer dialog_class = g_type_class_ref(GTK_TYPE_DIALOG);
            const guint response = g_signal_lookup("response", GTK_TYPE_DIALOG);
            const gulong hook =
                g_signal_add_emission_hook(response, 0, Hand_Keyboard_Back, window_->GetHandle(), nullptr);
            wxMessageBox(text, title, wxOK | wxICON_ERROR, box_parent_);
            g_signal_remove_emission_hook(response, hook);
            g_type_class_unref(dialog_class);
            if (!*closing_)
                field->SetFocus();
        }
        pending_ = false;
    });
}

// ---- The providers' choice ----

namespace {

// RESERVE_ROWS is the provider of each row of a Reserve_Choice.
constexpr Reserve RESERVE_ROWS[] = {Reserve::STANDARD, Reserve::AWS, Reserve::AZURE, Reserve::GCP};

}  // namespace

Reserve_Choice::Reserve_Choice(wxWindow* parent, const char* label_text)
    : label(new wxStaticText(parent, wxID_ANY, label_text)), choice(new wxChoice(parent, wxID_ANY))
{
    for (Reserve reserve : RESERVE_ROWS)
        choice->Append(Rules_Of(reserve).name);
    choice->SetSelection(0);
}

Reserve Reserve_Choice::Chosen() const
{
    const int row = choice->GetSelection();
    return row >= 0 && row < static_cast<int>(std::size(RESERVE_ROWS)) ? RESERVE_ROWS[row] : Reserve::STANDARD;
}

void Reserve_Choice::Choose(Reserve reserve)
{
    const auto row = std::find(std::begin(RESERVE_ROWS), std::end(RESERVE_ROWS), reserve);
    if (row != std::end(RESERVE_ROWS))
        choice->SetSelection(static_cast<int>(row - std::begin(RESERVE_ROWS)));
}

void Reserve_Choice::Name_For_Screen_Readers(const char* name, const char* description)
{
    ::Name_For_Screen_Readers(choice, name, description);
    Tie_Label(label, {choice});
}

// ---- Side windows ----

namespace {

std::vector<Side_Window_Kind>& kinds()
{
    static std::vector<Side_Window_Kind> all;
    return all;
}

struct Open_Window {
    const char* item;
    wxTopLevelWindow* window;
};

std::vector<Open_Window>& open_windows()
{
    static std::vector<Open_Window> all;
    return all;
}

bool Window_Manager_Activates()
{
#ifdef GDK_WINDOWING_X11
    GdkDisplay* display = gdk_display_get_default();
    if (GDK_IS_X11_DISPLAY(display))
        return gdk_x11_screen_supports_net_wm_hint(gdk_display_get_default_screen(display),
                                                   gdk_atom_intern_static_string("_NET_ACTIVE_WINDOW")) != 0;
#endif
    return true;
}

}  // namespace

void Add_Side_Window_Kind(const Side_Window_Kind& kind)
{
    for (Side_Window_Kind& k : kinds())
        if (std::strcmp(k.item, kind.item) == 0) {
            k = kind;
            return;
        }
    kinds().push_back(kind);
}

void Offer_Side_Windows(wxTopLevelWindow* window, std::function<Calculator_Windows()> calculator)
{
    window->Bind(wxEVT_CHAR_HOOK, [calculator = std::move(calculator)](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        for (const Side_Window_Kind& kind : kinds())
            if ((key == kind.key || (kind.other_key != 0 && key == kind.other_key)) &&
                event.GetModifiers() == kind.modifiers) {
                kind.open(calculator());
                return;
            }
        event.Skip();
    });
}

namespace {

std::function<Calculator_Windows()>& calculator_now()
{
    static std::function<Calculator_Windows()> now;
    return now;
}

}  // namespace

void Set_Calculator_Now(std::function<Calculator_Windows()> now)
{
    calculator_now() = std::move(now);
}

Calculator_Windows Calculator_Now()
{
    return calculator_now() ? calculator_now()() : Calculator_Windows{nullptr, nullptr, nullptr};
}

void Open_Side_Window_On(const char* item, const std::string& text)
{
    const Calculator_Windows calculator = Calculator_Now();
    for (const Side_Window_Kind& kind : kinds())
        if (std::string(kind.item) == item && kind.open_on && calculator.main != nullptr)
            kind.open_on(calculator, text);
}

std::string Side_Window_Text(const char* item)
{
    wxTopLevelWindow* window = Open_Side_Window(item);
    for (const Side_Window_Kind& kind : kinds())
        if (window != nullptr && std::string(kind.item) == item && kind.text)
            return kind.text(window);
    return std::string();
}

void Append_Side_Window_Items(wxMenu* menu, std::function<Calculator_Windows()> calculator)
{
    for (const Side_Window_Kind& kind : kinds()) {
        const int id = wxWindow::NewControlId();
        menu->Append(id, kind.item);
        menu->Bind(wxEVT_MENU, [open = kind.open, calculator](wxCommandEvent&) { open(calculator()); }, id);
    }
}

wxTopLevelWindow* Open_Side_Window(const char* item)
{
    for (const Open_Window& open : open_windows())
        if (std::strcmp(open.item, item) == 0 && !open.window->IsBeingDeleted())
            return open.window;
    return nullptr;
}

void Show_Side_Window(wxTopLevelWindow* window, const char* item, const Calculator_Windows& calculator,
                      const std::vector<Side>& sides)
{
    std::vector<wxRect> others;
    for (const Open_Window& open : open_windows())
        if (open.window != window && open.window->IsShown() && !open.window->IsBeingDeleted())
            others.push_back(open.window->GetRect());
    auto& all = open_windows();
    all.push_back({item, window});
    window->Bind(wxEVT_DESTROY, [window](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == window) {
            auto& list = open_windows();
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [window](const Open_Window& o) { return o.window == window; }),
                       list.end());
        }
        event.Skip();
    });
    Show_Beside(window, calculator.main, calculator.details, sides, others);
}

wxTopLevelWindow* Show_Once(const char* item, const Calculator_Windows& calculator, const std::vector<Side>& sides,
                            const std::function<wxTopLevelWindow*()>& make, bool* made, bool forward)
{
    wxTopLevelWindow* window = Open_Side_Window(item);
    if (made != nullptr)
        *made = window == nullptr;
    if (window == nullptr) {
        window = make();
        Show_Side_Window(window, item, calculator, sides);
    }
    // Asked for by a key or a menu of another window, it comes to the front
    // with the keyboard, which a window manager may otherwise keep where it
    // was.
    if (forward)
        Bring_Forward(window);
    return window;
}

void Map_Without_Keyboard(wxTopLevelWindow* window)
{
    gtk_window_set_focus_on_map(GTK_WINDOW(window->GetHandle()), FALSE);
}

void Bring_Forward(wxTopLevelWindow* window)
{
    if (Window_Manager_Activates())
        window->Raise();
}
