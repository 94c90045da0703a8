// Keeping the details window docked on GTK, and the two fixed-size windows at
// their sizes. wxGTK never reports the end of a title-bar drag (no
// mouse-capture event, no move-end), and a window that moved the other from
// its own move event looped endlessly under openbox, which reports stale
// positions later. So every move or resize of either window restarts a short
// timer, and when it fires the window that moved pulls the other one after
// it. wxGTK also loses track of window-manager frames in two ways that the
// code below repairs.
#include "netquill.h"

#include <algorithm>

#include <gtk/gtk.h>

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

void MainDialog_Netquill::Dock_Windows_Later()
{
    if (!closing)
        dock_timer.StartOnce(200);
}

void MainDialog_Netquill::OnMove(wxMoveEvent& event)
{
    Dock_Windows_Later();
    event.Skip();
}

void MainDialog_Netquill::OnSize(wxSizeEvent& event)
{
    Dock_Windows_Later();
    event.Skip();
}

void MyDialog_Result::OnMove(wxMoveEvent& event)
{
    if (auto* main = dynamic_cast<MainDialog_Netquill*>(GetParent()))
        main->Dock_Windows_Later();
    event.Skip();
}

void MyDialog_Result::OnSize(wxSizeEvent& event)
{
    if (auto* main = dynamic_cast<MainDialog_Netquill*>(GetParent()))
        main->Dock_Windows_Later();
    event.Skip();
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

namespace {

// shortfall is how much of its layout window would leave out at the outer
// size outer: the window manager's frame (or GTK's own title bar on
// Wayland) comes out of the outer size, and a large font makes the layout
// bigger. Never negative.
wxSize shortfall(wxWindow* window, const wxSize& outer)
{
    const wxSize frame = window->GetSize() - window->GetClientSize();
    const wxSize lack = Layout_Extent(window) + frame - outer;
    return wxSize(std::max(lack.x, 0), std::max(lack.y, 0));
}

}  // namespace

wxSize MyDialog_Result::growth(0, 0);

wxSize MyDialog_Result::Held_Size() const
{
    return wxSize(RESULT_WIDTH, compact_size ? RESULT_COMPACT_HEIGHT : RESULT_FULL_HEIGHT) + growth;
}

// Until a window is on the screen its frame is wxGTK's guess: the windows
// grow only once they are shown.
void MyDialog_Result::Grow_To_Fit()
{
    if (!gtk_widget_get_mapped(GetHandle()))
        return;
    const wxSize lack = shortfall(this, Held_Size());
    if (lack == wxSize(0, 0))
        return;
    growth += lack;
    // Grown upwards, as the bottom edge is where the window is docked.
    const wxRect now = GetRect();
    SetSize(now.x, now.GetBottom() + 1 - Held_Size().y, Held_Size().x, Held_Size().y, wxSIZE_AUTO);
}

void MainDialog_Netquill::Grow_To_Fit()
{
    if (gtk_widget_get_mapped(GetHandle()))
        held_size += shortfall(this, held_size);
}

// Restore_Window_Sizes puts the main and the details window back to the outer
// sizes they are held at: their designed sizes, grown where the frame leaves
// the layout too little room (see shortfall). wxGTK guesses the window
// manager's frame before it first shows a window and, when the manager
// reports the real frame, keeps the client area and changes the outer size
// instead: under openbox the first start gave a 415 x 316 main window and a
// 320 x 311 details window, whose bottom edges then missed each other by
// 4 px. Neither window can be resized by the user, so any other size is
// wxGTK's doing. A manager that refuses the size is given up on after a few
// tries rather than fought forever.
void MainDialog_Netquill::Restore_Window_Sizes()
{
    bool repaired = false;
    Grow_To_Fit();
    if (GetSize() != held_size && size_repairs < 3) {
        SetSize(held_size);
        repaired = true;
    }
    if (result_dialog != nullptr) {
        result_dialog->Grow_To_Fit();
        if (result_dialog->GetSize() != result_dialog->Held_Size() && size_repairs < 3) {
            result_dialog->SetSize(result_dialog->Held_Size());
            repaired = true;
        }
    }
    size_repairs = repaired ? size_repairs + 1 : 0;
}

void MainDialog_Netquill::OnDockTimer(wxTimerEvent&)
{
    if (closing)
        return;
    Restore_Window_Sizes();
    if (result_dialog == nullptr)
        return;
    const wxPoint main_pos = GetPosition();
    const wxPoint result_pos = result_dialog->GetPosition();
    const wxPoint offset = Docked_Offset(GetSize(), result_dialog->GetSize().y);
    const wxPoint docked = main_pos + offset;

    if (result_pos == docked) {
        if (gtk_widget_get_mapped(result_dialog->GetHandle()))
            result_placed = true;
    } else if (!result_placed || main_pos != docked_main_pos) {
        // The main window was dragged, or a new details window stands where
        // the window manager put it when it was mapped: it goes beside the
        // main window.
        result_dialog->Move(docked);
    } else if (result_pos != docked_result_pos) {
        // The details window was dragged: the main window follows it and
        // takes the keyboard again.
        Move(result_pos - offset);
        Raise();
        SetFocus();
    } else {
        // Neither moved, but the details window changed its height (see
        // Restore_Window_Sizes): it goes back into line.
        result_dialog->Move(docked);
    }
    // Positions are recorded only here, after the move, so the window that
    // was moved for docking is not taken for a dragged one.
    docked_main_pos = GetPosition();
    docked_result_pos = result_dialog->GetPosition();
}
