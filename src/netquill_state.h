// The calculator's state: the one IPv4 address and subnet mask that the main
// window, the details window and the side windows show, the report derived
// from them, and whether the help window is open. Windows observe it: one
// that changes it tells the others through it, and none of them needs to know
// the others. It knows no window.
#ifndef NETQUILL_NETQUILL_STATE_H
#define NETQUILL_NETQUILL_STATE_H

#include <cstdint>
#include <functional>
#include <vector>

#include "netquill_report.h"

class Calculator_State {
public:
    // The address and the mask; master_mask is always contiguous. The
    // program's start-up sets them, from the command line or to
    // DEFAULT_IP/DEFAULT_MASK.
    std::uint32_t master_ip = 0;
    std::uint32_t master_mask = 0;
    // The report of master_ip and master_mask, as the details window last
    // showed it (it is computed only while the details window is open).
    Report report{};
    bool help_open = false;

    // Observe calls changed whenever a window other than observer announces
    // a change; observer is the window's own token (its address), also given
    // to Changed and Forget.
    void Observe(const void* observer, std::function<void()> changed);

    // Forget stops calling observer's function; a window calls it as it goes.
    void Forget(const void* observer);

    // Changed tells every observer but from that the address or the mask
    // changed.
    void Changed(const void* from);

    // Set makes ip and mask the state and tells every observer but from.
    void Set(std::uint32_t ip, std::uint32_t mask, const void* from);

private:
    struct Watcher {
        const void* observer;
        std::function<void()> changed;
    };
    std::vector<Watcher> watchers_;
};

// The_Calculator is the program's one calculator state.
Calculator_State& The_Calculator();

#endif
