// The window tests' program: the toolkit is started as the program starts it,
// but the tests run in place of the main loop.
#include "gui_harness.h"

#include <algorithm>

#include <gtk/gtk.h>

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/init.h>

wxIMPLEMENT_APP_NO_MAIN(Netquill_App);

namespace {

std::vector<SeenBox> unexpected_boxes;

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

// is_mapped is true once GTK has really put window on the screen. Under a
// window manager wxGTK defers the showing of a top-level window until the
// manager has told it the frame size, while IsShownOnScreen already says yes;
// until then the controls have no screen position to click at.
bool is_mapped(const wxWindow* window)
{
    return window != nullptr && gtk_widget_get_mapped(window->GetHandle());
}

}  // namespace

std::vector<SeenBox> Take_Unexpected_Boxes()
{
    std::vector<SeenBox> boxes;
    boxes.swap(unexpected_boxes);
    return boxes;
}

int NetquillTestHook::Enter(wxDialog* dialog)
{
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

void Settle(int ms)
{
    Wait_For([] { return false; }, ms);
}

void NetquillTest::SetUp()
{
    Take_Unexpected_Boxes();
    ASSERT_TRUE(wxTheApp->CallOnInit());
    main_dialog = dynamic_cast<MainDialog_Netquill*>(wxTheApp->GetTopWindow());
    ASSERT_NE(main_dialog, nullptr);
    ASSERT_TRUE(Wait_For([this] {
        return main_dialog->IsShownOnScreen() && main_dialog->result_dialog != nullptr &&
               main_dialog->result_dialog->IsShownOnScreen() && wxWindow::FindFocus() == main_dialog->ip_text;
    })) << "the windows did not come up with the focus in the address field";
    ASSERT_TRUE(Wait_For([this] { return is_mapped(main_dialog) && is_mapped(main_dialog->result_dialog); }))
        << "the windows were not mapped";
    // The window manager places the windows just after mapping them, and the
    // details window follows the main one 200 ms after its last move.
    Settle(300);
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

void NetquillTest::Type_Into(wxTextCtrl* field, const std::string& text)
{
    Focus(field);
    sim.Text(text.c_str());
    Settle(30);
}

void NetquillTest::Replace_Text(wxTextCtrl* field, const std::string& text)
{
    Focus(field);
    field->SelectAll();
    if (text.empty())
        sim.Char(WXK_BACK);
    else
        sim.Text(text.c_str());
    Settle(30);
}

void NetquillTest::Press(int key, int modifiers)
{
    sim.Char(key, modifiers);
    Settle(30);
}

void NetquillTest::Click(wxWindow* window)
{
    const wxRect rect = window->GetScreenRect();
    sim.MouseMove(rect.GetLeft() + rect.GetWidth() / 2, rect.GetTop() + rect.GetHeight() / 2);
    Settle(10);
    sim.MouseClick();
    Settle(30);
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
        result = RUN_ALL_TESTS();
        catch_all.Unregister();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
