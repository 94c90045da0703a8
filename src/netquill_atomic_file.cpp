// Atomic replacement of a file, as GLib's g_file_set_contents and git's lock
// files do it: mkstemp beside the target (a rename is atomic only within one
// file system), write, fsync, fchmod, rename, then fsync the folder so that
// the rename itself survives a power cut.
#include "netquill_atomic_file.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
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

// Mode_For is the mode the file at path has, or what a new file gets.
mode_t Mode_For(const std::string& path)
{
    struct stat old;
    if (stat(path.c_str(), &old) == 0)
        return old.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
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

void Sync_Folder(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

}  // namespace

bool Write_File_Atomically(const std::string& path, std::string_view text, std::string* error)
{
    const std::string folder = Folder_Of(path);
    const std::size_t slash = path.rfind('/');
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temp_name = folder + "/." + base + ".XXXXXX";
    std::vector<char> temp(temp_name.begin(), temp_name.end());
    temp.push_back('\0');

    const mode_t mode = Mode_For(path);
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        *error = std::strerror(errno);
        return false;
    }
    const bool written = Write_All(fd, text) && fsync(fd) == 0 && fchmod(fd, mode) == 0;
    const int write_errno = errno;
    if (close(fd) != 0 || !written) {
        *error = std::strerror(written ? errno : write_errno);
        unlink(temp.data());
        return false;
    }
    if (rename(temp.data(), path.c_str()) != 0) {
        *error = std::strerror(errno);
        unlink(temp.data());
        return false;
    }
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
