// The window tests' program: the toolkit is started as the program starts it,
// but the tests run in place of the main loop.
#include "gui_harness.h"

#include <wx/app.h>
#include <wx/init.h>

wxIMPLEMENT_APP_NO_MAIN(Netquill_App);

namespace {

std::vector<SeenBox> unexpected_boxes;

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
