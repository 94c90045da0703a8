// Opening the Subnets window and scrolling its split end to end: 0.0.0.0/0
// cut into /32s (4,294,967,296 subnets, as many rows as the list holds)
// against 192.168.10.0/24 cut into /26s (4 rows, which never scroll) and into
// /30s (64 rows, which do). Each figure is the median
// of 9 runs, in milliseconds, with every step drawn before the clock stops.
// Needs a display.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <gtk/gtk.h>

#include <wx/init.h>

#include "bench_drawn.h"
#include "bench_timing.h"
#include "netquill.h"
#include "netquill_subnets.h"

wxIMPLEMENT_APP_NO_MAIN(Netquill_App);

namespace {

MainDialog_Netquill* main_dialog = nullptr;

struct Figures {
    double open_ms;
    double scroll_ms;
    long rows;
};

// Measure opens the window on ip/prefix split into new_prefix, then scrolls
// the list from its first row to its last in 16 steps, each drawn.
Figures Measure(std::uint32_t ip, int prefix, int new_prefix)
{
    The_Calculator().master_ip = ip;
    The_Calculator().master_mask = prefix == 0 ? 0 : ~std::uint32_t{0} << (32 - prefix);
    main_dialog->Refresh_IP_Field(ALL_FIELDS);
    main_dialog->Refresh_Mask_Field(ALL_FIELDS);
    main_dialog->Refresh_Report();
    Drawn(main_dialog);

    std::vector<double> open, scroll;
    long rows = 0;
    for (int run = 0; run < 9; ++run) {
        auto start = std::chrono::steady_clock::now();
        Subnets_Window* window = Show_Subnets_Window(main_dialog->Calculator());
        window->Set_Split_Prefix(new_prefix, wxString());
        while (!gtk_widget_get_mapped(window->split->view->list->GetHandle()))
            wxYield();
        Drawn(window);
        open.push_back(Ms_Since(start));

        Block_List* list = window->split->view->list;
        rows = list->GetItemCount();
        start = std::chrono::steady_clock::now();
        for (int step = 0; step <= 16; ++step) {
            list->EnsureVisible(static_cast<long>(static_cast<std::int64_t>(rows - 1) * step / 16));
            Drawn(list);
        }
        scroll.push_back(Ms_Since(start));

        window->Destroy();
        wxTheApp->ProcessIdle();
        Drawn(main_dialog);
    }
    return Figures{Median(open), Median(scroll), rows};
}

}  // namespace

int main(int argc, char** argv)
{
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "cannot start the toolkit (no display?)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    main_dialog = dynamic_cast<MainDialog_Netquill*>(wxTheApp->GetTopWindow());
    Drawn(main_dialog);

    // The first window of a kind pays for loading its fonts, theme parts and
    // widget classes: one round that is not counted comes first.
    Measure(0xC0A80A01, 24, 26);
    const Figures small = Measure(0xC0A80A01, 24, 26);
    // 64 rows: more than a page, so that the list really scrolls.
    const Figures page = Measure(0xC0A80A01, 24, 30);
    const Figures whole = Measure(0, 0, 32);
    std::printf("192.168.10.0/24 into /26s (%ld rows):  open %.1f ms, scroll end to end %.1f ms\n", small.rows,
                small.open_ms, small.scroll_ms);
    std::printf("192.168.10.0/24 into /30s (%ld rows): open %.1f ms, scroll end to end %.1f ms\n", page.rows,
                page.open_ms, page.scroll_ms);
    std::printf("0.0.0.0/0 into /32s (%ld rows shown):  open %.1f ms, scroll end to end %.1f ms\n", whole.rows,
                whole.open_ms, whole.scroll_ms);
    std::printf("ratio /0 to /24 into /26s: open %.2f, scroll %.2f (goal: at most 1)\n",
                whole.open_ms / small.open_ms, whole.scroll_ms / small.scroll_ms);
    std::printf("ratio /0 to /24 into /30s: open %.2f, scroll %.2f\n", whole.open_ms / page.open_ms,
                whole.scroll_ms / page.scroll_ms);

    main_dialog->Close();
    Drawn(main_dialog);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
