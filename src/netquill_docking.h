// Where the windows stand and how big they are, on GTK: the details window
// docked beside the main window, the fixed-size windows held at their sizes,
// the help window at its outer size, and the display backend that lets a
// window place itself. It knows top-level windows only, not the dialogs.
#ifndef NETQUILL_NETQUILL_DOCKING_H
#define NETQUILL_NETQUILL_DOCKING_H

#include <functional>
#include <vector>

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

// The sides of the calculator (the main window and its details window
// together) where another of the program's windows may stand.
enum class Side { below, above, right, left };

// Free_Place is where a window of outer size size stands on screen beside
// the main and the details window (their frames; details empty when there is
// none), clear of others (the frames of the program's other side windows that
// are open). Below and above start at the main window's left edge, right and
// left at the calculator's top edge; each is moved in where it would cross an
// edge of the screen, so that the whole window is on it. Of those, the first
// in sides that leaves the main window's top edge (its title bar and address
// field) in view, then covers least of others, then least of the main window
// and of the details window: the first side that has room for it beside the
// calculator, where one has. When each of them covers one of others, the
// places along the edges of the screen, the calculator and others are tried
// too, and of those that leave the top edge in view, the one that covers
// least of others, then least of the calculator, then the nearest to it,
// wins if it covers less of others: a place clear of them wherever the
// screen has room, and a window never opened right over another.
wxPoint Free_Place(const wxRect& screen, const wxRect& main, const wxRect& details, const wxSize& size,
                   const std::vector<Side>& sides, const std::vector<wxRect>& others = {});

// Show_Beside shows window at its Free_Place beside main and details (null
// when closed), clear of others, on main's screen. A main window not yet on
// the screen has no place of its own yet: the window manager places both.
// Window managers place a window as they map it and may ignore a Move made
// before, so the window is moved again once shown.
void Show_Beside(wxTopLevelWindow* window, wxTopLevelWindow* main, wxTopLevelWindow* details,
                 const std::vector<Side>& sides, const std::vector<wxRect>& others = {});

// Keep_Outer_Size keeps a resizable window (the help window) at its outer
// size when the window manager's frame turns out other than wxGTK guessed;
// see its definition.
void Keep_Outer_Size(wxTopLevelWindow* window);

// Held_Window is what the docking asks of the details window, which holds
// its own size: held_size, the outer size it is held at, and grow_to_fit,
// which grows that size where its layout lacks room.
struct Held_Window {
    std::function<wxSize()> held_size;
    std::function<void()> grow_to_fit;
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
    void Watch(wxTopLevelWindow* details, Held_Window held);

    // Placed records both windows' positions as docked once details has been
    // moved beside the main window; it is not yet on the screen there.
    void Placed();

    // Forget stops docking the details window, which is going.
    void Forget();

    // Stop ends the docking for good, as the main window closes.
    void Stop();

    // When_Settled calls then once the main window stands where it stays:
    // on the screen, placed by the window manager, with the details window
    // docked beside it. A window the program opens beside the calculator as
    // it starts waits for this, or it is placed by where the window manager
    // had not yet put the calculator. On Wayland, where the program places no
    // window, the main window on the screen is enough; where the windows
    // never settle, then is called after 3 s.
    void When_Settled(std::function<void()> then);

private:
    // Later (re)starts the timer, unless Stop was called.
    void Later();
    // Grow_Main grows the main window's held size by what its layout lacks
    // in it; a window not yet on the screen is left alone.
    void Grow_Main();
    void On_Timer(wxTimerEvent& event);
    void Restore_Window_Sizes();
    bool Settled() const;
    void On_Settle_Poll(wxTimerEvent& event);

    wxTopLevelWindow* main_;
    wxTopLevelWindow* details_ = nullptr;
    Held_Window held_details_;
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
    // When_Settled polls every 20 ms and calls waiting_ after 5 settled
    // polls in a row, or 150 polls in all.
    wxTimer settle_timer_;
    std::vector<std::function<void()>> waiting_;
    int settled_polls_ = 0;
    int settle_polls_ = 0;
};

#endif
