// Unsaved edits kept aside while a plan is open, so that a crash, a kill or
// a power cut loses at most the last few seconds of work: each open plan
// keeps a copy of itself in $XDG_STATE_HOME/netquill (~/.local/state/netquill)
// and holds a lock on it while the program runs. A copy whose lock is free
// belongs to a program that ended without saving: the next start offers it
// back. No toolkit.
#ifndef NETQUILL_NETQUILL_AUTOSAVE_H
#define NETQUILL_NETQUILL_AUTOSAVE_H

#include <ctime>
#include <string>
#include <vector>

#include "netquill_plan_file.h"

// Autosave_Folder is where the copies are kept: $XDG_STATE_HOME/netquill,
// or ~/.local/state/netquill when XDG_STATE_HOME is unset or not absolute.
std::string Autosave_Folder();

// Descriptor owns an open file descriptor, -1 for none, and closes it when
// it goes; it moves and is never copied, so that one owner closes it once.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(Descriptor&& other) noexcept : fd_(other.Release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd_; }
    // Close closes the descriptor now, if there is one.
    void Close();
    // Release gives the descriptor up to the caller, who closes it.
    int Release();

private:
    int fd_ = -1;
};

// Autosave is the copy of one open plan. It makes its folder (mode 0700:
// a plan may say much about a network) and takes its lock when first kept.
class Autosave {
public:
    explicit Autosave(std::string folder = Autosave_Folder());
    ~Autosave();
    Autosave(const Autosave&) = delete;
    Autosave& operator=(const Autosave&) = delete;

    // Keep writes plan aside atomically, with the file it was opened from or
    // saved to ("" for a new plan). On failure *error says why.
    bool Keep(const Address_Plan& plan, const std::string& file, std::string* error);

    // Discard removes the copy: the plan was saved, or closed on purpose.
    void Discard();

private:
    bool Lock(std::string* error);

    std::string folder_;
    std::string name_;  // "plan-<pid>-<n>": the copy is name_.nqplan, the lock name_.lock
    Descriptor lock_;
};

// Orphan is a copy left by a program that ended without saving.
struct Orphan {
    std::string copy;  // the copy's own path
    std::string file;  // the file the plan was opened from, "" for a new plan
    std::time_t when = 0;
    Descriptor lock;   // the finder's hold on it, so that no other start offers it too
};

// Find_Orphans lists the copies in folder whose program has ended, the
// newest first. Each is then the finder's while its Orphan lives: let go, a
// copy is offered again at the next start; Forget removes it.
std::vector<Orphan> Find_Orphans(const std::string& folder = Autosave_Folder());

// Restore reads an orphan's plan. The copy is a plan file like any other;
// the file it was opened from is kept in its lock (Orphan::file).
bool Restore(const Orphan& orphan, Address_Plan* plan, std::string* error);

// Forget removes an orphan's copy and its lock: restored and kept by the
// user as a new autosave, or discarded.
void Forget(Orphan orphan);

#endif
