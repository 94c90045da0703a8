// What the window tests share: the real start-up and shutdown of the program,
// waiting for the toolkit and the window manager, simulated input, checks of
// error boxes and of the docking of the details window.
#ifndef NETQUILL_TESTS_GUI_HARNESS_H
#define NETQUILL_TESTS_GUI_HARNESS_H

#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/wx.h>
#include <wx/clipbrd.h>
#include <wx/modalhook.h>
#include <wx/uiaction.h>

// Boxes under wxTEST_DIALOG go through NetquillTestHook (below), which never
// lets one block the run.
#define wxTEST_DIALOG_HOOK_CLASS NetquillTestHook
#include <wx/testing.h>

#include "main_window.h"
#include "netquill.h"

// Failure messages show a wxString as text, and rectangles, sizes and points
// as numbers.
inline void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.ToStdString(wxConvUTF8) << '"';
}
inline void PrintTo(const wxRect& r, std::ostream* out)
{
    *out << "(" << r.x << "," << r.y << " " << r.width << "x" << r.height << ")";
}
inline void PrintTo(const wxSize& s, std::ostream* out)
{
    *out << s.x << "x" << s.y;
}
inline void PrintTo(const wxPoint& p, std::ostream* out)
{
    *out << "(" << p.x << "," << p.y << ")";
}

// text is a wxString as UTF-8.
inline std::string text(const wxString& s)
{
    return s.ToStdString(wxConvUTF8);
}

// clipboard_text is the text on the clipboard as UTF-8, "" when there is
// none or the clipboard cannot be opened.
inline std::string clipboard_text()
{
    std::string copied;
    if (wxTheClipboard->Open()) {
        wxTextDataObject data;
        if (wxTheClipboard->GetData(data))
            copied = data.GetText().utf8_string();
        wxTheClipboard->Close();
    }
    return copied;
}

// str is value as a failure message shows it.
template <typename T>
std::string str(const T& value)
{
    std::ostringstream out;
    PrintTo(value, &out);
    return out.str();
}

// An unexpected box, or a missing one, fails the test; the box is then
// dismissed with OK instead of waiting for a user who is not there.
class NetquillTestHook : public wxTestingModalHook {
public:
    using wxTestingModalHook::wxTestingModalHook;

protected:
    int Enter(wxDialog* dialog) override;
    void ReportFailure(const wxString& message) override;
};

// One error box as the user sees it.
struct SeenBox {
    std::string title;
    std::string message;
    long style;
};

// The boxes that reached the catch-all hook since the last call, outside any
// wxTEST_DIALOG. Each test fails on any it did not take out.
std::vector<SeenBox> Take_Unexpected_Boxes();

// ExpectErrorBox expects one error box with this title and text, an OK button
// and the error icon, and answers it with OK.
class ExpectErrorBox : public wxExpectModalBase<wxMessageDialog, ExpectErrorBox> {
public:
    explicit ExpectErrorBox(const ErrorBoxText& box) : title_(box.title), message_(box.message) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override;
    wxString GetDefaultDescription() const override;

private:
    wxString title_;
    wxString message_;
};

// Real_Boxes, while it lives, lets message boxes open for real, as the user
// sees them, and answers each with OK after answer_ms. A real box takes the
// focus from the main window, which an intercepted one does not, and that
// focus change is what can set off a second box. Every box is recorded, with
// the deepest nesting of open boxes reached.
class Real_Boxes : public wxModalDialogHook {
public:
    explicit Real_Boxes(int answer_ms = 300);
    ~Real_Boxes() override;

    // any_open is true while a box is on the screen.
    bool any_open() const { return !answers_.empty(); }

    std::vector<SeenBox> seen;
    int deepest = 0;

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    class Answer;
    std::vector<std::unique_ptr<Answer>> answers_;  // one for each open box
    int answer_ms_;
};

// Boxes_Shown counts the modal boxes that have come up so far, whichever hook
// met them.
long Boxes_Shown();

// ---- Waiting ----

// Wait_For lets the toolkit run until done() holds or timeout_ms pass, and
// returns done().
bool Wait_For(const std::function<bool()>& done, int timeout_ms = 3000);

// Test_Root is the folder a test program keeps its files in, with the
// program's settings and kept plan copies under it ($XDG_CONFIG_HOME and
// $XDG_STATE_HOME): made on the first call, which comes before the program
// first reads its settings, so that no test touches the user's own.
const std::string& Test_Root();

// Catch_Up returns once the X server has handled every request this program
// made (simulated input included) and the toolkit has dispatched every event
// and pending call that followed. What a window manager does in answer comes
// on its own schedule and may still be on its way.
void Catch_Up();

// Wait_Laid_Out waits until the toolkit has drawn a frame of window's
// top-level window that resized nothing in it: whatever changed before the
// call is laid out then.
bool Wait_Laid_Out(wxWindow* window);

// Window_Changes counts the moves and resizes of the main and the details
// window that the program has been told of so far.
long Window_Changes();

// Wait_Dock_Timer waits until the main or the details window has moved or
// been resized since Window_Changes() gave changes_before, and the dock timer,
// which each move or resize restarts, has fired after the last of them.
bool Wait_Dock_Timer(long changes_before);

// Wait_Still waits until neither the main nor the details window has moved or
// changed size for 500 ms, longer than the dock timer's 200 ms, by wxGTK and
// on the screen (Frame_On_Screen).
bool Wait_Still(MainDialog_Netquill* main);

// Settle lets the toolkit run for ms milliseconds, for the waits that have no
// event to wait for: a pause between inputs that another program (a window
// manager) reads, and time for something that must not happen.
void Settle(int ms);

// ---- The windows on the screen ----

// Is_Mapped is true once GTK has really put window on the screen. Under a
// window manager wxGTK defers the showing of a top-level window until the
// manager has told it the frame size, while IsShownOnScreen already says yes;
// until then the controls have no screen position to click at.
bool Is_Mapped(const wxWindow* window);

// Under_Window_Manager is true when the tests run under a window manager
// (NETQUILL_WM names it). Without one X gives the keyboard to the window under
// the pointer, and a click on another window need not take it from the main one.
bool Under_Window_Manager();

// Under_Mutter is true when that window manager is GNOME's mutter, as an X11
// window manager or as a Wayland compositor.
bool Under_Mutter();

// Frame_On_Screen is where the X server has window's frame: the window
// itself with no window manager, else the manager's frame around it. It is
// what the user sees, whatever wxGTK believes.
wxRect Frame_On_Screen(wxWindow* window);

// Text_Area is where field draws its text: the field less its border and
// padding, as GTK itself lays it out.
wxRect Text_Area(wxTextCtrl* field);

// Expect_Shown_Text_Fits checks the text that field really draws, with the
// font GTK really uses: not wider than the text area and not scrolled.
void Expect_Shown_Text_Fits(wxTextCtrl* field, const std::string& where);

// Ink is how dark label's text comes out, drawn as the label draws it on the
// screen (in its font, at the screen's text resolution and scale) but in the
// bold or the regular weight: the sum of the drawn pixels' opacity.
long Ink(wxStaticText* label, bool bold);

// Docked holds when the details window stands by the docking rule: left edge
// on the main window's right edge, bottom edges level, both windows at the
// sizes the rule is built on, and the X server agreeing with wxGTK on where
// both are.
::testing::AssertionResult Docked(MainDialog_Netquill* main);

// Wait_Docked waits until Docked holds, and returns whether it did.
bool Wait_Docked(MainDialog_Netquill* main);

// The program as the user starts it: OnInit, both windows on the screen, the
// focus in the address field. TearDown closes it as the user does and lets
// the toolkit delete every window.
class NetquillTest : public ::testing::Test {
protected:
    // SetUp starts the program and waits until its windows are on the
    // screen, docked, with the keyboard in the address field.
    void SetUp() override;
    void TearDown() override;
    // Start_Program runs the program's start-up and sets main_dialog, without
    // waiting for the windows.
    void Start_Program();

    // Type keys where the focus is, and let them take effect.
    void Type_Keys(const std::string& keys);
    // Type text into field as keystrokes, after putting the focus there.
    void Type_Into(wxTextCtrl* field, const std::string& text);
    // Select the whole text of field, then type text over it.
    void Replace_Text(wxTextCtrl* field, const std::string& text);
    // Press one key (with modifiers) where the focus is, and let it take effect.
    void Press(int key, int modifiers = wxMOD_NONE);
    // Put the pointer over the middle of window, without clicking: with no
    // window manager that is where X sends the keys.
    void Point_At(wxWindow* window);
    // Click the middle of window with the left button, and wait until the
    // click has reached the program, or a box that it brought up has.
    void Click(wxWindow* window);
    // Move the keyboard focus into window as a click would, and wait for it.
    void Focus(wxWindow* window);
    // Put text on the clipboard, select the whole text of field and paste
    // over it with Ctrl+V, as a user pastes.
    void Paste_Into(wxTextCtrl* field, const std::string& text);
    // Right-click window and choose the item'th item of the menu that comes
    // up (1 for the first) with the keyboard. The menu runs a loop of its
    // own: the keys are sent from a timer that fires inside it.
    void Choose_From_Context_Menu(wxWindow* window, int item);

    // Wait_Shown waits for the side window that open_window gives (null
    // while there is none) on the screen, where the window manager put it
    // and at rest, and returns it. With keyboard, it also waits for the
    // window to have the keyboard under a window manager, and with none puts
    // the pointer over it, where X then sends the keys.
    template <class W>
    W* Wait_Shown(W* (*open_window)(), bool keyboard)
    {
        return dynamic_cast<W*>(Wait_Side_Window_Shown([open_window] { return open_window(); }, keyboard));
    }
    wxTopLevelWindow* Wait_Side_Window_Shown(const std::function<wxTopLevelWindow*()>& open_window, bool keyboard);

    MainDialog_Netquill* main_dialog = nullptr;
    wxUIActionSimulator sim;
};

#endif
