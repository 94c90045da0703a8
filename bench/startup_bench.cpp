// startup_bench PROGRAM TITLE [TITLE...] -- RUNS
// Starts PROGRAM RUNS times on the current X display and measures, for each
// run, the time from fork to the moment every window with one of the TITLEs is
// mapped, and the process's peak resident set size. Prints the median time and
// the largest peak RSS, as "name median_ms peak_rss_kib".
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::string window_title(Display* display, Window window)
{
    char* name = nullptr;
    std::string title;
    if (XFetchName(display, window, &name) && name != nullptr) {
        title = name;
        XFree(name);
    }
    return title;
}

// One run: returns milliseconds to all windows mapped (or -1 on timeout) and
// stores the peak RSS in KiB.
double run_once(Display* display, char* program, const std::set<std::string>& titles, long* peak_kib)
{
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True);

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        char* args[] = {program, nullptr};
        execv(program, args);
        _exit(127);
    }

    std::set<std::string> missing = titles;
    double elapsed = -1;
    while (!missing.empty()) {
        if (Clock::now() - start > std::chrono::seconds(20))
            break;
        if (XPending(display) == 0) {
            usleep(200);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify)
            missing.erase(window_title(display, event.xmap.window));
    }
    if (missing.empty())
        elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    *peak_kib = usage.ru_maxrss;
    XSelectInput(display, root, NoEventMask);
    return elapsed;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 5 || std::strcmp(argv[argc - 2], "--") != 0) {
        std::fprintf(stderr, "usage: startup_bench PROGRAM TITLE [TITLE...] -- RUNS\n");
        return 2;
    }
    const int runs = std::atoi(argv[argc - 1]);
    std::set<std::string> titles(argv + 2, argv + argc - 2);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "startup_bench: no display\n");
        return 1;
    }

    std::vector<double> times;
    long peak = 0;
    for (int i = 0; i < runs; ++i) {
        long run_peak = 0;
        const double ms = run_once(display, argv[1], titles, &run_peak);
        if (ms < 0) {
            std::fprintf(stderr, "startup_bench: %s did not map its windows\n", argv[1]);
            return 1;
        }
        times.push_back(ms);
        peak = std::max(peak, run_peak);
    }
    std::sort(times.begin(), times.end());
    std::printf("%s %.1f %ld\n", argv[1], times[times.size() / 2], peak);
    XCloseDisplay(display);
    return 0;
}
