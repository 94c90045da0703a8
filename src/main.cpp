// The program's entry point. The command line is answered here, by a program
// that links no toolkit; only when it asks for the windows does
// netquill-windows take over, in the same process, with the same arguments.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "netquill_cli.h"
#include "netquill_cli_common.h"

namespace {

// windows_program is where netquill-windows is: in the program's private
// directory when netquill is installed (bin/netquill beside
// libexec/netquill/netquill-windows), beside netquill in a build tree. It is
// found from this program's own file, never through the PATH.
std::string windows_program()
{
    char* self = realpath("/proc/self/exe", nullptr);
    if (self == nullptr)
        return std::string();
    std::string dir(self);
    std::free(self);
    dir.erase(dir.rfind('/'));

    const std::string bin = std::string("/") + NETQUILL_BIN_DIR;
    if (dir.size() > bin.size() && dir.compare(dir.size() - bin.size(), bin.size(), bin) == 0) {
        const std::string installed = dir.substr(0, dir.size() - bin.size()) + "/" + NETQUILL_LIBEXEC_DIR +
                                      "/netquill-windows";
        if (access(installed.c_str(), X_OK) == 0)
            return installed;
    }
    return dir + "/netquill-windows";
}

}  // namespace

int main(int argc, char** argv)
{
    // The windows read the command line again for what to start on.
    Start_Request start;
    const int status = Run_Command_Line(argc, argv, &start);
    if (status != START_WINDOWS)
        return status;

    // argv[0] stays the user's "netquill": GTK names the windows' class after
    // it, which is how a desktop ties them to netquill.desktop.
    const std::string program = windows_program();
    execv(program.c_str(), argv);
    std::fprintf(stderr, "%s: cannot start the windows (%s): %s\n", PROGRAM, program.c_str(), std::strerror(errno));
    return STATUS_FAILED;
}
