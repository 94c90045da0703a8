// Waiting until a window is drawn, for the benchmarks that time windows.
#ifndef NETQUILL_BENCH_DRAWN_H
#define NETQUILL_BENCH_DRAWN_H

#include <gtk/gtk.h>

#include <wx/app.h>
#include <wx/window.h>

// Drawn has the toolkit draw and handle everything that is pending.
inline void Drawn(wxWindow* window)
{
    window->Update();
    gdk_display_sync(gdk_display_get_default());
    while (wxTheApp->Pending() || wxTheApp->HasPendingEvents())
        wxYield();
    gdk_display_sync(gdk_display_get_default());
}

#endif
