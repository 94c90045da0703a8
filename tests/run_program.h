// Running the built program from a test: its arguments, its standard input
// and what it writes, with the display variables removed from its
// environment so that a window opened by mistake fails the test. The includer
// defines NETQUILL_BINARY, the program's path.
#ifndef NETQUILL_TESTS_RUN_PROGRAM_H
#define NETQUILL_TESTS_RUN_PROGRAM_H

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

inline std::string read_file(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// TempFile is a file in the temporary directory, removed with the object.
class TempFile {
public:
    explicit TempFile(const std::string& contents = "")
    {
        const char* dir = std::getenv("TMPDIR");
        path_ = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/netquill_cli_XXXXXX";
        const int fd = mkstemp(path_.data());
        EXPECT_GE(fd, 0) << std::strerror(errno);
        if (fd >= 0) {
            EXPECT_EQ(write(fd, contents.data(), contents.size()), static_cast<ssize_t>(contents.size()));
            close(fd);
        }
    }
    ~TempFile() { unlink(path_.c_str()); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// run_netquill runs the program with arguments and input on standard input,
// in the test's environment less the display variables. Standard output goes
// to output when one is named (and then reads as empty).
inline Outcome run_netquill(const std::vector<std::string>& arguments, const std::string& input = "",
                            const std::string& output = "")
{
    TempFile in(input), out, err;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, in.path().c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, output.empty() ? out.path().c_str() : output.c_str(),
                                     O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&files, 2, err.path().c_str(), O_WRONLY | O_TRUNC, 0);

    std::vector<std::string> argv_texts = {NETQUILL_BINARY};
    argv_texts.insert(argv_texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : argv_texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    std::vector<char*> envp;
    for (char** variable = environ; *variable != nullptr; ++variable)
        if (std::strncmp(*variable, "DISPLAY=", 8) != 0 && std::strncmp(*variable, "WAYLAND_DISPLAY=", 16) != 0)
            envp.push_back(*variable);
    envp.push_back(nullptr);

    pid_t pid = 0;
    Outcome run{-1, "", ""};
    const int spawned = posix_spawn(&pid, NETQUILL_BINARY, &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    EXPECT_EQ(spawned, 0) << std::strerror(spawned);
    if (spawned != 0)
        return run;
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = read_file(out.path());
    run.err = read_file(err.path());
    return run;
}

inline int line_count(const std::string& text)
{
    int lines = 0;
    for (char c : text)
        lines += c == '\n' ? 1 : 0;
    return lines;
}

// An argument list and what the program answers to it.
struct ArgumentCase {
    std::vector<std::string> arguments;
    int status;
    const char* out;  // a fragment of standard output; "" for none
    const char* err;  // a fragment of standard error; "" when it must be empty
};

// expect_answer checks what run, the program's answer to c, holds; at names
// the case in a failure. A refusal (status 2) writes one line to standard
// error and nothing to standard output.
inline void expect_answer(const ArgumentCase& c, const Outcome& run, const std::string& at)
{
    EXPECT_EQ(run.status, c.status) << at << "\nstderr: " << run.err;
    EXPECT_NE(run.out.find(c.out), std::string::npos) << at << "\nstdout: " << run.out;
    if (*c.err == '\0') {
        EXPECT_EQ(run.err, "") << at;
    } else {
        EXPECT_NE(run.err.find(c.err), std::string::npos) << at << "\nstderr: " << run.err;
    }
    if (c.status == 2) {
        EXPECT_EQ(run.out, "") << at;
        EXPECT_EQ(line_count(run.err), 1) << at << "\nstderr: " << run.err;
    }
}

#endif  // NETQUILL_TESTS_RUN_PROGRAM_H
