// Atomic replacement of a file, as GLib's g_file_set_contents and git's lock
// files do it: mkstemp beside the target (a rename is atomic only within one
// file system), write, fsync, fchmod, rename, then fsync the folder so that
// the rename itself survives a power cut. The temporary file is locked
// (flock) while it is written: a save killed half way leaves it unlocked, and
// the next save of the same file removes it.
#include "netquill_atomic_file.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Folder_Of(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Current_Umask is the process's file mode creation mask. umask(2) can only
// read it by setting it, and a file another thread creates meanwhile would
// get mode 0666: Linux (since 4.7) shows it as "Umask:\t0022" in
// /proc/self/status, and the mask is set and put back only where that line
// cannot be read.
mode_t Current_Umask()
{
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status) != nullptr)
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found)
            return static_cast<mode_t>(mask & 0777);
    }
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// Mode_For is the mode the file at path has, or what a new file gets.
mode_t Mode_For(const std::string& path)
{
    struct stat old;
    if (stat(path.c_str(), &old) == 0)
        return old.st_mode & 07777;
    return 0666 & ~Current_Umask();
}

bool Write_All(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Temporary_Prefix is what the names of the temporary files of base begin
// with, ".lab.nqplan." for lab.nqplan; mkstemp's six characters follow.
std::string Temporary_Prefix(const std::string& base)
{
    return "." + base + ".";
}

// Is_Temporary_Name is true for the name of a temporary file of prefix:
// prefix and mkstemp's six letters and digits.
bool Is_Temporary_Name(std::string_view name, const std::string& prefix)
{
    constexpr std::size_t RANDOM = 6;
    if (name.size() != prefix.size() + RANDOM || name.substr(0, prefix.size()) != prefix)
        return false;
    for (const char c : name.substr(prefix.size()))
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// Remove_Stale_Temporaries removes the temporary files of base in folder
// that no save holds any more: their writers were killed or crashed, as a
// live writer holds its lock until its file is renamed. A file is removed
// while it is locked and only when its name is still that file, so that a
// save that has just made it (and not yet locked it) finds it gone and makes
// another.
void Remove_Stale_Temporaries(const std::string& folder, const std::string& base)
{
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return;
    const std::string prefix = Temporary_Prefix(base);
    while (const dirent* entry = readdir(dir)) {
        if (!Is_Temporary_Name(entry->d_name, prefix))
            continue;
        const std::string path = folder + "/" + entry->d_name;
        const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held{}, named{};
        if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            lstat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
            unlink(path.c_str());
        close(fd);
    }
    closedir(dir);
}

// Make_Temporary makes and locks a new temporary file for base in folder,
// its name in *name; on failure *error is the cause.
int Make_Temporary(const std::string& folder, const std::string& base, std::vector<char>* name, std::string* error)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::string pattern = folder + "/" + Temporary_Prefix(base) + "XXXXXX";
        name->assign(pattern.begin(), pattern.end());
        name->push_back('\0');
        const int fd = mkostemp(name->data(), O_CLOEXEC);
        if (fd < 0) {
            *error = std::strerror(errno);
            return -1;
        }
        // A file system without locks has no stale files removed either.
        struct stat info{};
        if (flock(fd, LOCK_EX) != 0 || (fstat(fd, &info) == 0 && info.st_nlink > 0))
            return fd;
        close(fd);  // taken for a stale one before it was locked
    }
    *error = "cannot make a temporary file";
    return -1;
}

void Sync_Folder(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// Followed is the file that path names: the file a symbolic link points
// to (which a save must replace, keeping the link), or path itself.
std::string Followed(const std::string& path)
{
    struct stat named{};
    if (lstat(path.c_str(), &named) != 0 || !S_ISLNK(named.st_mode))
        return path;
    char* target = realpath(path.c_str(), nullptr);
    if (target == nullptr)
        return path;  // a link to nothing: the new file takes its place
    std::string followed(target);
    std::free(target);
    return followed;
}

}  // namespace

bool Write_File_Atomically(const std::string& named, std::string_view text, std::string* error)
{
    const std::string path = Followed(named);
    const std::string folder = Folder_Of(path);
    const std::size_t slash = path.rfind('/');
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);

    const mode_t mode = Mode_For(path);
    Remove_Stale_Temporaries(folder, base);
    std::vector<char> temp;
    const int fd = Make_Temporary(folder, base, &temp, error);
    if (fd < 0)
        return false;
    // The file stays open, and locked, until it has its new name.
    if (!Write_All(fd, text) || fsync(fd) != 0 || fchmod(fd, mode) != 0 || rename(temp.data(), path.c_str()) != 0) {
        *error = std::strerror(errno);
        unlink(temp.data());
        close(fd);
        return false;
    }
    close(fd);  // its data are on the disk since fsync
    Sync_Folder(folder);
    return true;
}

bool Read_Whole_File(const std::string& path, std::string* text, std::string* error)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = std::strerror(errno);
        return false;
    }
    struct stat info{};
    if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        close(fd);
        *error = std::strerror(EISDIR);
        return false;
    }
    text->clear();
    if (S_ISREG(info.st_mode))
        text->reserve(static_cast<std::size_t>(info.st_size));
    char chunk[1 << 16];
    for (;;) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            *error = std::strerror(errno);
            close(fd);
            return false;
        }
        if (got == 0)
            break;
        text->append(chunk, static_cast<std::size_t>(got));
    }
    close(fd);
    return true;
}
