// The copies of open plans. A copy is "plan-PID-N.nqplan", written through
// Write_File_Atomically so that a crash during an autosave leaves the
// previous copy; beside it "plan-PID-N.lock" holds the path of the plan's
// file and the flock(2) that the kernel drops when the program ends, however
// it ends.
#include "netquill_autosave.h"

#include <algorithm>
#include <atomic>
#include <utility>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "netquill_atomic_file.h"

namespace {

constexpr const char COPY_END[] = ".nqplan";
constexpr const char LOCK_END[] = ".lock";

bool Make_Folders(const std::string& path)
{
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

bool Ends_With(const std::string& text, const char* end)
{
    const std::size_t n = std::strlen(end);
    return text.size() > n && text.compare(text.size() - n, n, end) == 0;
}

// Try_Lock opens path (with the extra open flags: O_CREAT | O_EXCL to make
// it) and locks it; -1 when it cannot be opened or another program holds it.
int Try_Lock(const std::string& path, int flags)
{
    const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | flags, 0600);
    if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Next_Name is a name for a new copy in folder: "plan-PID-N", N counting the
// copies this program has made.
std::string Next_Name(const std::string& folder)
{
    static std::atomic<unsigned> made{0};
    return folder + "/plan-" + std::to_string(getpid()) + "-" + std::to_string(++made);
}

std::string Read_All(int fd)
{
    std::string text;
    char chunk[4096];
    ssize_t got;
    off_t at = 0;
    while ((got = pread(fd, chunk, sizeof chunk, at)) > 0) {
        text.append(chunk, static_cast<std::size_t>(got));
        at += got;
    }
    return text;
}

}  // namespace

std::string Autosave_Folder()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/')
        return std::string(state) + "/netquill";
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.local/state/netquill";
}

Autosave::Autosave(std::string folder) : folder_(std::move(folder)), name_(Next_Name(folder_)) {}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept
{
    if (this != &other) {
        Close();
        fd_ = other.Release();
    }
    return *this;
}

void Descriptor::Close()
{
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
}

int Descriptor::Release()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

Autosave::~Autosave() = default;

bool Autosave::Lock(std::string* error)
{
    if (lock_.Get() >= 0)
        return true;
    if (!Make_Folders(folder_)) {
        *error = folder_ + ": " + std::strerror(errno);
        return false;
    }
    // The name is new to this program, but a program before it may have
    // had the same process id and left its copy under it: that copy waits
    // to be offered, and the next name is taken instead.
    for (int tries = 0; tries < 100; ++tries) {
        lock_ = Descriptor(Try_Lock(name_ + LOCK_END, O_CREAT | O_EXCL));
        if (lock_.Get() >= 0)
            return true;
        // EWOULDBLOCK: another start, looking for copies, locked the new
        // file first, and takes it for one left before its first copy.
        if (errno != EEXIST && errno != EWOULDBLOCK)
            break;
        name_ = Next_Name(folder_);
    }
    *error = name_ + LOCK_END + ": " + std::strerror(errno);
    return false;
}

bool Autosave::Keep(const Address_Plan& plan, const std::string& file, std::string* error)
{
    if (!Lock(error))
        return false;
    const int fd = lock_.Get();
    if (Read_All(fd) != file &&
        (ftruncate(fd, 0) != 0 || pwrite(fd, file.data(), file.size(), 0) != static_cast<ssize_t>(file.size()))) {
        *error = name_ + LOCK_END + ": " + std::strerror(errno);
        return false;
    }
    return Save_Plan_File(name_ + COPY_END, plan, error);
}

void Autosave::Discard()
{
    if (lock_.Get() < 0)
        return;
    unlink((name_ + COPY_END).c_str());
    unlink((name_ + LOCK_END).c_str());
    lock_.Close();
}

std::vector<Orphan> Find_Orphans(const std::string& folder)
{
    std::vector<Orphan> orphans;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return orphans;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (!Ends_With(name, LOCK_END))
            continue;
        const std::string stem = folder + "/" + name.substr(0, name.size() - std::strlen(LOCK_END));
        Descriptor lock(Try_Lock(stem + LOCK_END, 0));
        if (lock.Get() < 0)
            continue;  // its program runs, or it has just gone
        struct stat info{};
        if (stat((stem + COPY_END).c_str(), &info) != 0) {
            unlink((stem + LOCK_END).c_str());  // ended before its first copy
            continue;
        }
        std::string file = Read_All(lock.Get());
        orphans.push_back(Orphan{stem + COPY_END, std::move(file), info.st_mtime, std::move(lock)});
    }
    closedir(dir);
    std::sort(orphans.begin(), orphans.end(), [](const Orphan& a, const Orphan& b) { return a.when > b.when; });
    return orphans;
}

bool Restore(const Orphan& orphan, Address_Plan* plan, std::string* error)
{
    return Read_Plan_File(orphan.copy, plan, error);
}

// The files go while the lock is held, so that no other start finds them
// half removed.
void Forget(Orphan orphan)
{
    unlink(orphan.copy.c_str());
    const std::string stem = orphan.copy.substr(0, orphan.copy.size() - std::strlen(COPY_END));
    unlink((stem + LOCK_END).c_str());
}
