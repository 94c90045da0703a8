// What the window tests share: the real start-up and shutdown of the program,
// waiting for the toolkit, simulated input, and checks of error boxes.
#ifndef NETQUILL_TESTS_GUI_HARNESS_H
#define NETQUILL_TESTS_GUI_HARNESS_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/wx.h>
#include <wx/modalhook.h>
#include <wx/uiaction.h>

// Boxes under wxTEST_DIALOG go through NetquillTestHook (below), which never
// lets one block the run.
#define wxTEST_DIALOG_HOOK_CLASS NetquillTestHook
#include <wx/testing.h>

#include "netquill.h"

// Failure messages show a wxString as text.
inline void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.ToStdString(wxConvUTF8) << '"';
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
    ExpectErrorBox(const char* title, const char* message) : title_(title), message_(message) {}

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

// Wait_For lets the toolkit run until done() holds or timeout_ms pass, and
// returns done().
bool Wait_For(const std::function<bool()>& done, int timeout_ms = 3000);

// Settle lets the toolkit run for ms milliseconds.
void Settle(int ms);

// The program as the user starts it: OnInit, both windows on the screen, the
// focus in the address field. TearDown closes it as the user does and lets
// the toolkit delete every window.
class NetquillTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Type text into field as keystrokes, after putting the focus there.
    void Type_Into(wxTextCtrl* field, const std::string& text);
    // Select the whole text of field, then type text over it.
    void Replace_Text(wxTextCtrl* field, const std::string& text);
    // Press one key (with modifiers) where the focus is, and let it take effect.
    void Press(int key, int modifiers = wxMOD_NONE);
    // Click the middle of window with the left button.
    void Click(wxWindow* window);
    // Move the keyboard focus into window as a click would, and wait for it.
    void Focus(wxWindow* window);
    // Put text on the clipboard, select the whole text of field and paste
    // over it with Ctrl+V, as a user pastes.
    void Paste_Into(wxTextCtrl* field, const std::string& text);

    MainDialog_Netquill* main_dialog = nullptr;
    wxUIActionSimulator sim;
};

#endif
