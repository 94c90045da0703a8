// The Address Plan window on a large plan: 10.0.0.0/8 in its 1,048,576 /28s,
// a name on every tenth (the file plan_file_bench makes). Prints, each as the
// median of 5 runs in milliseconds, with the window drawn before the clock
// stops: opening the file into the window (from the call to the tree
// showing it), then, with the /8's parts shown, dividing a /28 in two,
// joining the /8's million parts (the question answered yes) and undoing
// that join, each through the window's menu commands. Needs a display.
//
//   plan_window_bench FILE
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include <wx/init.h>
#include <wx/modalhook.h>

#include "bench_drawn.h"
#include "bench_timing.h"
#include "netquill.h"
#include "netquill_plan_window.h"

wxIMPLEMENT_APP_NO_MAIN(Netquill_App);

namespace {

// Answer_Yes answers every box yes: the join's question about the names.
class Answer_Yes : public wxModalDialogHook {
protected:
    int Enter(wxDialog*) override { return wxID_YES; }
    void Exit(wxDialog*) override {}
};

// Command sends the window's menu command id, as a menu or its key does,
// and waits for the window to be drawn.
void Command(Plan_Window* window, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
    Drawn(window);
}

// Open_Drawn opens path in a new plan window and waits for its tree to be drawn.
Plan_Window* Open_Drawn(const wxString& path)
{
    Plan_Window* window = Open_Plan_Window_On_File(path);
    while (!gtk_widget_get_mapped(window->tree->GetHandle()))
        wxYield();
    Drawn(window);
    return window;
}

void Close_Plan(Plan_Window* window)
{
    window->Destroy();
    while (Open_Plan_Window() != nullptr)
        wxYield();
    wxTheApp->ProcessIdle();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: plan_window_bench FILE\n");
        return 2;
    }
    const wxString path = wxString::FromUTF8(argv[1]);
    // Settings and set-aside copies go to a folder of the bench's own.
    char home[] = "/tmp/netquill-plan-bench-XXXXXX";
    if (mkdtemp(home) == nullptr)
        return 1;
    setenv("XDG_CONFIG_HOME", (std::string(home) + "/config").c_str(), 1);
    setenv("XDG_STATE_HOME", (std::string(home) + "/state").c_str(), 1);
    int app_argc = 1;
    if (!wxEntryStart(app_argc, argv)) {
        std::fprintf(stderr, "cannot start the toolkit (no display?)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    Drawn(wxTheApp->GetTopWindow());
    Answer_Yes yes;
    yes.Register();

    // The first plan window pays for its fonts and widget classes: one open
    // that is not counted comes first.
    Close_Plan(Open_Drawn(path));
    Plan_Window* window = nullptr;
    const double open = Median_Ms(
        [&] {
            if (window != nullptr)
                Close_Plan(window);
        },
        [&] { window = Open_Drawn(path); });
    const std::size_t blocks = window->Editor().Plan().networks.at(0).parts.size();

    window->tree->Select(0);
    Command(window, PLAN_EXPAND);
    const long rows = window->tree->GetItemCount();
    const double divide = Median_Ms(
        [&] {
            if (window->Editor().Can_Undo())
                Command(window, wxID_UNDO);
            window->tree->Select(12346);  // 10.0.192.144/28
        },
        [&] { Command(window, PLAN_DIVIDE_TWO); });
    Command(window, wxID_UNDO);
    const double join = Median_Ms(
        [&] {
            if (window->Editor().Can_Undo())
                Command(window, wxID_UNDO);
            window->tree->Select(0);
        },
        [&] { Command(window, PLAN_JOIN); });
    const bool joined = window->Editor().Plan().networks.at(0).parts.empty();
    const double undo = Median_Ms([&] { Command(window, wxID_REDO); }, [&] { Command(window, wxID_UNDO); });
    const long rows_after = window->tree->GetItemCount();

    std::printf("blocks: %zu; rows shown with the /8 open: %ld (after the undo: %ld)\n", blocks, rows, rows_after);
    std::printf("open into the window %.0f ms\n", open);
    std::printf("through the window: divide %.1f ms, join %.1f ms%s, undo of the join %.1f ms (goal: each at most 20)\n",
                divide, join, joined ? "" : " (not joined!)", undo);
    Close_Plan(window);
    yes.Unregister();
    wxTheApp->OnExit();
    wxEntryCleanup();
    std::system(("rm -rf '" + std::string(home) + "'").c_str());
    return 0;
}
