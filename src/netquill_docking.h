// Where the windows stand and how big they are, on GTK: the details window
// docked beside the main window, the fixed-size windows held at their sizes,
// the help window at its outer size, and the display backend that lets a
// window place itself. It knows top-level windows only, not the dialogs.
#ifndef NETQUILL_NETQUILL_DOCKING_H
#define NETQUILL_NETQUILL_DOCKING_H

#include <wx/gdicmn.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

// Choose_Display_Backend picks X11 where a Wayland session also has an X
// server (XWayland), so that the windows can dock; a GDK_BACKEND set by the
// user stands. It must run before the toolkit starts.
void Choose_Display_Backend();

// Docked_Offset is where the details window stands from the main window when
// the two are docked: its left frame edge on the main window's right frame
// edge, the two bottom edges level. main_size and result_height are the
// windows' outer sizes as they are on the screen, grown or not. Both
// directions of the docking use it.
inline wxPoint Docked_Offset(const wxSize& main_size, int result_height)
{
    return wxPoint(main_size.x, main_size.y - result_height);
}

// Withdraw_Quietly destroys a top-level window (deferred, as Destroy does)
// that goes while the program runs on; see its definition for why.
void Withdraw_Quietly(wxTopLevelWindow* window);

// Layout_Extent is the client size that window's layout takes up: the far
// edges of its shown controls, and beyond them the layout's border.
wxSize Layout_Extent(wxWindow* window);

// On_Screen is true once window is mapped on the screen; until then its
// window manager's frame is wxGTK's guess.
bool On_Screen(wxWindow* window);

// Shortfall is how much of its layout window would leave out at the outer
// size outer: the window manager's frame (or GTK's own title bar on Wayland)
// comes out of the outer size, and a large font makes the layout bigger.
// Never negative.
wxSize Shortfall(wxWindow* window, const wxSize& outer);

// Keep_Outer_Size keeps a resizable window (the help window) at its outer
// size when the window manager's frame turns out other than wxGTK guessed;
// see its definition.
void Keep_Outer_Size(wxTopLevelWindow* window);

// Held_Window is what the docking asks of the details window, which holds
// its own size: the outer size it is held at, and to grow that size where
// its layout lacks room.
class Held_Window {
public:
    virtual wxSize Held_Size() const = 0;
    virtual void Grow_To_Fit() = 0;

protected:
    ~Held_Window() = default;
};

// Docking keeps a details window docked beside the main window that owns it,
// and both at the outer sizes they are held at. Ending a title-bar drag
// delivers no mouse-capture event on GTK, so every move or resize of either
// window (re)starts a short timer, and when it fires the window that moved
// since the last docking pulls the other one after it.
class Docking {
public:
    // main is the main window, designed its creation size; the timer's
    // events go to main.
    Docking(wxTopLevelWindow* main, const wxSize& designed);

    // Follow_Main starts following the main window's moves and resizes; the
    // main window's constructor calls it once its controls exist.
    void Follow_Main();

    // Watch starts docking details, right after it is made.
    void Watch(wxTopLevelWindow* details, Held_Window* held);

    // Placed records both windows' positions as docked once details has been
    // moved beside the main window; it is not yet on the screen there.
    void Placed();

    // Forget stops docking the details window, which is going.
    void Forget();

    // Stop ends the docking for good, as the main window closes.
    void Stop();

private:
    // Later (re)starts the timer, unless Stop was called.
    void Later();
    // Grow_Main grows the main window's held size by what its layout lacks
    // in it; a window not yet on the screen is left alone.
    void Grow_Main();
    void On_Timer(wxTimerEvent& event);
    void Restore_Window_Sizes();

    wxTopLevelWindow* main_;
    wxTopLevelWindow* details_ = nullptr;
    Held_Window* held_details_ = nullptr;
    wxTimer timer_;
    bool stopped_ = false;
    // The outer size the main window is held at: its creation size, grown
    // where the frame leaves the layout too little room.
    wxSize held_size_;
    wxPoint docked_main_pos_;
    wxPoint docked_details_pos_;
    // details_placed_ is false from the creation of a details window until
    // the timer has seen it on the screen in its docked place: until then a
    // position of it is the window manager's choice, not the user's drag.
    bool details_placed_ = false;
    int size_repairs_ = 0;
};

#endif
