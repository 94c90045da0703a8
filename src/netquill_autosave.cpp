// The copies of open plans. A copy is "plan-PID-N.nqplan", written through
// Write_File_Atomically so that a crash during an autosave leaves the
// previous copy; beside it "plan-PID-N.lock" holds the path of the plan's
// file and the flock(2) that the kernel drops when the program ends, however
// it ends.
#include "netquill_autosave.h"

#include <algorithm>
#include <atomic>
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

// Try_Lock opens and locks path; -1 when another program holds it.
int Try_Lock(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return -1;
    }
    return fd;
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

Autosave::Autosave(std::string folder) : folder_(std::move(folder))
{
    static std::atomic<unsigned> made{0};
    name_ = folder_ + "/plan-" + std::to_string(getpid()) + "-" + std::to_string(++made);
}

Autosave::~Autosave()
{
    if (lock_fd_ >= 0)
        close(lock_fd_);
}

bool Autosave::Lock(std::string* error)
{
    if (lock_fd_ >= 0)
        return true;
    if (!Make_Folders(folder_) || (lock_fd_ = Try_Lock(name_ + LOCK_END)) < 0) {
        *error = folder_ + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool Autosave::Keep(const Address_Plan& plan, const std::string& file, std::string* error)
{
    if (!Lock(error))
        return false;
    if (Read_All(lock_fd_) != file &&
        (ftruncate(lock_fd_, 0) != 0 || pwrite(lock_fd_, file.data(), file.size(), 0) != static_cast<ssize_t>(file.size()))) {
        *error = name_ + LOCK_END + ": " + std::strerror(errno);
        return false;
    }
    return Save_Plan_File(name_ + COPY_END, plan, error);
}

void Autosave::Discard()
{
    if (lock_fd_ < 0)
        return;
    unlink((name_ + COPY_END).c_str());
    unlink((name_ + LOCK_END).c_str());
    close(lock_fd_);
    lock_fd_ = -1;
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
        const int fd = Try_Lock(stem + LOCK_END);
        if (fd < 0)
            continue;  // its program runs
        struct stat info{};
        if (stat((stem + COPY_END).c_str(), &info) != 0) {
            unlink((stem + LOCK_END).c_str());  // ended before its first copy
            close(fd);
            continue;
        }
        orphans.push_back(Orphan{stem + COPY_END, Read_All(fd), info.st_mtime, fd});
    }
    closedir(dir);
    std::sort(orphans.begin(), orphans.end(), [](const Orphan& a, const Orphan& b) { return a.when > b.when; });
    return orphans;
}

bool Restore(const Orphan& orphan, Address_Plan* plan, std::string* error)
{
    return Read_Plan_File(orphan.copy, plan, error);
}

void Forget(const Orphan& orphan)
{
    unlink(orphan.copy.c_str());
    const std::string stem = orphan.copy.substr(0, orphan.copy.size() - std::strlen(COPY_END));
    unlink((stem + LOCK_END).c_str());
    if (orphan.lock_fd >= 0)
        close(orphan.lock_fd);
}
