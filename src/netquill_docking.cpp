// Keeping the details window docked on GTK, and the windows at their sizes.
// wxGTK never reports the end of a title-bar drag (no mouse-capture event, no
// move-end), and a window that moved the other from its own move event
// looped endlessly under openbox, which reports stale positions later. So every move or resize of either window restarts a short
// timer, and when it fires the window that moved pulls the other one after
// it. wxGTK also loses track of window-manager frames in two ways that the
// code below repairs.
#include "netquill_docking.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <tuple>
#include <utility>

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include <wx/display.h>

void Choose_Display_Backend()
{
    // A Wayland client cannot place its own windows, and the details window
    // docks by placing itself. XWayland sets DISPLAY: with an X server there,
    // X11 is tried first and Wayland stays the fallback. A GDK_BACKEND that
    // the user set goes before this list, as "*" is in it.
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0')
        gdk_set_allowed_backends("x11,*");
}

// Withdraw_Quietly destroys a details or help window without letting wxGTK
// hear that the window manager took its frame away. When openbox lets go of
// a window it sets the window's frame extents to zero; wxGTK takes that for
// the frame size of every window of the same decoration (all three of ours)
// and from then on reports the main window's position 1 px right and 20 px
// lower than its frame really is, which put a details window built after it
// 20 px out of line. The window stops listening for property changes first.
void Withdraw_Quietly(wxTopLevelWindow* window)
{
    if (GdkWindow* gdk_window = gtk_widget_get_window(window->GetHandle()))
        gdk_window_set_events(gdk_window, static_cast<GdkEventMask>(gdk_window_get_events(gdk_window) &
                                                                    ~GDK_PROPERTY_CHANGE_MASK));
    window->Destroy();
}

namespace {

long area_covered(const wxRect& window, const wxRect& other)
{
    const wxRect both = window.Intersect(other);
    return both.IsEmpty() ? 0L : static_cast<long>(both.width) * both.height;
}

// A place tried by Free_Place, and what it covers.
struct Trial {
    wxPoint at;
    bool hides_top;
    long on_others;
    long on_main;
    long on_details;
};

Trial try_place(wxPoint at, const wxRect& screen, const wxRect& main, const wxRect& details, const wxSize& size,
                const std::vector<wxRect>& others)
{
    at.x = std::clamp(at.x, screen.x, std::max(screen.x, screen.GetRight() + 1 - size.x));
    at.y = std::clamp(at.y, screen.y, std::max(screen.y, screen.GetBottom() + 1 - size.y));
    const wxRect window(at, size);
    // The main window's title bar and address field are along its top edge.
    const wxRect top_edge(main.x, main.y, main.width, 1);
    long on_others = 0;
    for (const wxRect& other : others)
        on_others += area_covered(window, other);
    return {at, area_covered(window, top_edge) > 0, on_others, area_covered(window, main),
            area_covered(window, details)};
}

// edge_place is the place along the edges of the screen, the calculator and
// others that hides no top edge and covers least of others, then least of the
// calculator, then is nearest to it; its coverage of others in *on_others.
wxPoint edge_place(const wxRect& screen, const wxRect& main, const wxRect& details, const wxSize& size,
                   const std::vector<wxRect>& others, long* on_others)
{
    const wxRect calculator = details.IsEmpty() ? main : main.Union(details);
    std::vector<int> xs{screen.x, screen.GetRight() + 1 - size.x, calculator.x, calculator.GetRight() + 1,
                        calculator.x - size.x};
    std::vector<int> ys{screen.y, screen.GetBottom() + 1 - size.y, calculator.y, calculator.GetBottom() + 1,
                        calculator.y - size.y};
    for (const wxRect& other : others) {
        xs.insert(xs.end(), {other.x, other.GetRight() + 1, other.x - size.x});
        ys.insert(ys.end(), {other.y, other.GetBottom() + 1, other.y - size.y});
    }
    const wxPoint centre(calculator.x + calculator.width / 2, calculator.y + calculator.height / 2);
    wxPoint best = main.GetPosition();
    std::tuple<long, long, long> least{LONG_MAX, LONG_MAX, LONG_MAX};
    for (int x : xs)
        for (int y : ys) {
            const Trial t = try_place({x, y}, screen, main, details, size, others);
            if (t.hides_top)
                continue;
            const wxPoint middle(t.at.x + size.x / 2, t.at.y + size.y / 2);
            const std::tuple<long, long, long> cost{t.on_others, t.on_main + t.on_details,
                                                    std::labs(middle.x - centre.x) + std::labs(middle.y - centre.y)};
            if (cost < least) {
                least = cost;
                best = t.at;
            }
        }
    *on_others = std::get<0>(least);
    return best;
}

}  // namespace

wxPoint Free_Place(const wxRect& screen, const wxRect& main, const wxRect& details, const wxSize& size,
                   const std::vector<Side>& sides, const std::vector<wxRect>& others)
{
    const wxRect calculator = details.IsEmpty() ? main : main.Union(details);
    Trial best{main.GetPosition(), true, LONG_MAX, LONG_MAX, LONG_MAX};
    for (Side side : sides) {
        wxPoint at;
        switch (side) {
        case Side::below: at = {main.x, calculator.GetBottom() + 1}; break;
        case Side::above: at = {main.x, calculator.y - size.y}; break;
        case Side::right: at = {calculator.GetRight() + 1, calculator.y}; break;
        case Side::left: at = {calculator.x - size.x, calculator.y}; break;
        }
        const Trial t = try_place(at, screen, main, details, size, others);
        if (std::make_tuple(t.hides_top, t.on_others, t.on_main, t.on_details) <
            std::make_tuple(best.hides_top, best.on_others, best.on_main, best.on_details))
            best = t;
    }
    long on_others = LONG_MAX;
    if (best.on_others > 0) {
        const wxPoint edge = edge_place(screen, main, details, size, others, &on_others);
        if (on_others < best.on_others)
            return edge;
    }
    return best.at;
}

void Show_Beside(wxTopLevelWindow* window, wxTopLevelWindow* main, wxTopLevelWindow* details,
                 const std::vector<Side>& sides, const std::vector<wxRect>& others)
{
    const bool placed = On_Screen(main);
    const wxPoint at = Free_Place(wxDisplay(main).GetClientArea(), main->GetRect(),
                                  details != nullptr ? details->GetRect() : wxRect(), window->GetSize(), sides,
                                  others);
    if (placed)
        window->Move(at);
    window->Show();
    if (placed)
        window->Move(at);
}

// Keep_Outer_Size keeps the help window at its outer size when the window
// manager's frame turns out thicker or thinner than wxGTK guessed. Before the
// first window of a kind is shown, wxGTK does not know the frame and guesses;
// when the manager reports the real frame, wxGTK keeps the client area and
// changes the outer size (under openbox the first help window came out
// 500 x 404). So a change of outer size without a change of client area is
// taken back; a resize by the user changes the client area and is left alone.
// The two fixed-size windows are held at their sizes by the dock timer.
void Keep_Outer_Size(wxTopLevelWindow* window)
{
    window->Bind(wxEVT_SIZE, [window, outer = window->GetSize(),
                              client = window->GetClientSize()](wxSizeEvent& event) mutable {
        const wxSize new_outer = window->GetSize();
        const wxSize new_client = window->GetClientSize();
        if (new_client == client && new_outer != outer) {
            const wxSize wanted = outer;
            window->CallAfter([window, wanted] { window->SetSize(wanted); });
        } else {
            outer = new_outer;
        }
        client = new_client;
        event.Skip();
    });
}

// Layout_Extent is the client size that window's layout takes: the far
// edges of its shown controls, and beyond them the layout's border, the
// margin it leaves above and left of its controls. GetBestSize overstates
// it: a control spanning several grid columns adds its width to the last of
// them.
wxSize Layout_Extent(wxWindow* window)
{
    wxRect controls;
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel() && child->IsShown())
            controls = controls.IsEmpty() ? child->GetRect() : controls.Union(child->GetRect());
    return wxSize(controls.GetRight() + 1 + controls.x, controls.GetBottom() + 1 + controls.y);
}

bool On_Screen(wxWindow* window)
{
    return gtk_widget_get_mapped(window->GetHandle());
}

wxSize Shortfall(wxWindow* window, const wxSize& outer)
{
    const wxSize frame = window->GetSize() - window->GetClientSize();
    const wxSize lack = Layout_Extent(window) + frame - outer;
    return wxSize(std::max(lack.x, 0), std::max(lack.y, 0));
}

// ---- Docking ----

Docking::Docking(wxTopLevelWindow* main, const wxSize& designed) : main_(main), timer_(main), held_size_(designed)
{
    settle_timer_.Bind(wxEVT_TIMER, &Docking::On_Settle_Poll, this);
}

// A change of height moves the bottom edge, so a resize re-docks like a move.
void Docking::Follow_Main()
{
    main_->Bind(wxEVT_MOVE, [this](wxMoveEvent& event) { Later(); event.Skip(); });
    main_->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) { Later(); event.Skip(); });
    main_->Bind(wxEVT_TIMER, &Docking::On_Timer, this, timer_.GetId());
}

void Docking::Watch(wxTopLevelWindow* details, Held_Window held)
{
    details_ = details;
    held_details_ = std::move(held);
    details->Bind(wxEVT_MOVE, [this](wxMoveEvent& event) { Later(); event.Skip(); });
    details->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) { Later(); event.Skip(); });
}

void Docking::Placed()
{
    docked_main_pos_ = main_->GetPosition();
    docked_details_pos_ = details_->GetPosition();
    details_placed_ = false;
}

void Docking::Forget()
{
    details_ = nullptr;
    held_details_ = Held_Window();
}

void Docking::Later()
{
    if (!stopped_)
        timer_.StartOnce(200);
}

void Docking::Stop()
{
    stopped_ = true;
    timer_.Stop();
    settle_timer_.Stop();
    waiting_.clear();
}

void Docking::When_Settled(std::function<void()> then)
{
    if (stopped_)
        return;
    waiting_.push_back(std::move(then));
    if (!settle_timer_.IsRunning()) {
        settled_polls_ = 0;
        settle_polls_ = 0;
        settle_timer_.Start(20);
    }
}

// Settled is true while the main window is on the screen, no move or resize
// awaits the dock timer and the details window, if open, has been seen docked
// on the screen; on Wayland, once the main window is on the screen.
bool Docking::Settled() const
{
    if (!On_Screen(main_))
        return false;
#ifdef GDK_WINDOWING_X11
    if (GDK_IS_X11_DISPLAY(gdk_display_get_default()))
        return !timer_.IsRunning() && (details_ == nullptr || details_placed_);
#endif
    return true;
}

void Docking::On_Settle_Poll(wxTimerEvent&)
{
    settled_polls_ = Settled() ? settled_polls_ + 1 : 0;
    if (settled_polls_ < 5 && ++settle_polls_ < 150)
        return;
    settle_timer_.Stop();
    const std::vector<std::function<void()>> waiting = std::move(waiting_);
    waiting_.clear();
    for (const std::function<void()>& then : waiting)
        then();
}

void Docking::Grow_Main()
{
    if (On_Screen(main_))
        held_size_ += Shortfall(main_, held_size_);
}

// Restore_Window_Sizes puts the main and the details window back to the outer
// sizes they are held at: their designed sizes, grown where the frame leaves
// the layout too little room (see Shortfall). wxGTK guesses the window
// manager's frame before it first shows a window and, when the manager
// reports the real frame, keeps the client area and changes the outer size
// instead: under openbox the first start gave a 415 x 316 main window and a
// 320 x 311 details window, whose bottom edges then missed each other by
// 4 px. Neither window can be resized by the user, so any other size is
// wxGTK's doing. A manager that refuses the size is given up on after a few
// tries rather than fought forever.
void Docking::Restore_Window_Sizes()
{
    bool repaired = false;
    Grow_Main();
    if (main_->GetSize() != held_size_ && size_repairs_ < 3) {
        main_->SetSize(held_size_);
        repaired = true;
    }
    if (details_ != nullptr) {
        held_details_.grow_to_fit();
        if (details_->GetSize() != held_details_.held_size() && size_repairs_ < 3) {
            details_->SetSize(held_details_.held_size());
            repaired = true;
        }
    }
    size_repairs_ = repaired ? size_repairs_ + 1 : 0;
}

void Docking::On_Timer(wxTimerEvent&)
{
    if (stopped_)
        return;
    Restore_Window_Sizes();
    if (details_ == nullptr)
        return;
    const wxPoint main_pos = main_->GetPosition();
    const wxPoint result_pos = details_->GetPosition();
    const wxPoint offset = Docked_Offset(main_->GetSize(), details_->GetSize().y);
    const wxPoint docked = main_pos + offset;

    if (result_pos == docked) {
        if (On_Screen(details_))
            details_placed_ = true;
    } else if (!details_placed_ || main_pos != docked_main_pos_) {
        // The main window was dragged, or a new details window stands where
        // the window manager put it when it was mapped: it goes beside the
        // main window.
        details_->Move(docked);
    } else if (result_pos != docked_details_pos_) {
        // The details window was dragged: the main window follows it and
        // takes the keyboard again.
        main_->Move(result_pos - offset);
        main_->Raise();
        main_->SetFocus();
    } else {
        // Neither moved, but the details window changed its height (see
        // Restore_Window_Sizes): it goes back into line.
        details_->Move(docked);
    }
    // Positions are recorded only here, after the move, so the window that
    // was moved for docking is not taken for a dragged one.
    docked_main_pos_ = main_->GetPosition();
    docked_details_pos_ = details_->GetPosition();
}
