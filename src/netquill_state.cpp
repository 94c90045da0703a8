// The calculator's state and its observers.
#include "netquill_state.h"

#include <algorithm>
#include <utility>

void Calculator_State::Observe(const void* observer, std::function<void()> changed)
{
    watchers_.push_back({observer, std::move(changed)});
}

void Calculator_State::Forget(const void* observer)
{
    watchers_.erase(std::remove_if(watchers_.begin(), watchers_.end(),
                                   [observer](const Watcher& w) { return w.observer == observer; }),
                    watchers_.end());
}

// An observer may open or close a window as it is told, which adds or removes
// watchers: the list is copied first, and one forgotten meanwhile is skipped.
void Calculator_State::Changed(const void* from)
{
    const std::vector<Watcher> now = watchers_;
    for (const Watcher& w : now) {
        const bool still = std::any_of(watchers_.begin(), watchers_.end(),
                                       [&w](const Watcher& o) { return o.observer == w.observer; });
        if (w.observer != from && still)
            w.changed();
    }
}

void Calculator_State::Set(std::uint32_t ip, std::uint32_t mask, const void* from)
{
    master_ip = ip;
    master_mask = mask;
    Changed(from);
}

Calculator_State& The_Calculator()
{
    static Calculator_State state;
    return state;
}
