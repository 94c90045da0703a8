// Tests of the command line on IPv6, run on the built program with no
// display: single reports, a mixed list of IPv4 and IPv6 lines read with -,
// bad texts with their line numbers, and the exit statuses.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "netquill_ipv6.h"
#include "netquill_report.h"

extern char** environ;

namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// run_netquill runs the program with arguments, input on standard input, and
// standard output and error caught in files; without DISPLAY, so that a
// window that opened by mistake fails the test.
Outcome run_netquill(const std::vector<std::string>& arguments, const std::string& input = "")
{
    const char* dir = std::getenv("TMPDIR");
    std::string paths[3];
    for (std::string& path : paths) {
        path = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/netquill_ipv6_XXXXXX";
        const int fd = mkstemp(path.data());
        EXPECT_GE(fd, 0) << std::strerror(errno);
        if (&path == &paths[0]) {
            EXPECT_EQ(write(fd, input.data(), input.size()), static_cast<ssize_t>(input.size()));
        }
        close(fd);
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    for (int fd = 0; fd < 3; ++fd)
        posix_spawn_file_actions_addopen(&files, fd, paths[fd].c_str(), fd == 0 ? O_RDONLY : O_WRONLY | O_TRUNC, 0);
    std::vector<std::string> texts = {NETQUILL_BINARY};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** variable = environ; *variable != nullptr; ++variable)
        if (std::strncmp(*variable, "DISPLAY=", 8) != 0 && std::strncmp(*variable, "WAYLAND_DISPLAY=", 16) != 0)
            envp.push_back(*variable);
    envp.push_back(nullptr);

    Outcome run{-1, "", ""};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, NETQUILL_BINARY, &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    EXPECT_EQ(spawned, 0) << std::strerror(spawned);
    if (spawned == 0) {
        int status = 0;
        EXPECT_EQ(waitpid(pid, &status, 0), pid);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::ostringstream out, err;
        out << std::ifstream(paths[1]).rdbuf();
        err << std::ifstream(paths[2]).rdbuf();
        run.out = out.str();
        run.err = err.str();
    }
    for (const std::string& path : paths)
        unlink(path.c_str());
    return run;
}

std::string ipv6_text(const char* text)
{
    Ipv6_Report scratch;
    std::string out, error;
    EXPECT_TRUE(Write_Ipv6_Report(text, false, &scratch, &out, &error)) << text << ": " << error;
    return out;
}

struct ArgumentCase {
    std::vector<std::string> arguments;
    int status;
    const char* out;  // a fragment of standard output; "" for none
    const char* err;  // a fragment of standard error; "" when it must be empty
};

TEST(CommandLineIpv6, AnswersEachArgumentListAsDocumented)
{
    // clang-format off
    const ArgumentCase cases[] = {
        {{"--report", "2001:db8::1/64"}, 0, "  Network Address      2001:db8::   /64\n", ""},
        {{"--report", "2001:DB8::1"}, 0, "  Number of IP         1\n", ""},
        {{"--report", "fe80::1%eth0/64"}, 0, "  IP Address           fe80::1%eth0\n", ""},
        {{"--report", "--json", "::/0"}, 0, "\"address_count\":\"340282366920938463463374607431768211456\"", ""},
        {{"--report", "--json", "2001:db8::/50"}, 0, "\"reverse_zones\":[\"0.0.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa.\",", ""},
        {{"--report", "2001:db8::1%eth0"}, 2, "",
         "netquill: \"2001:db8::1%eth0\": a zone index (\"%eth0\") belongs only on a link-local address"},
        {{"--report", "1::2::3"}, 2, "", "netquill: \"1::2::3\": more than one \"::\"\n"},
        {{"--report", "--json", "::/129"}, 2, "", "prefix length \"129\" is above 128"},
        {{"--report", "1:2:3:4:5:6:7:8:9"}, 2, "", "9 groups, more than 8"},
        {{"2001:db8::1/129"}, 2, "", "prefix length \"129\" is above 128"},
        {{"--ipv6", "10.0.0.1"}, 2, "", "netquill: --ipv6 takes an IPv6 address, not '10.0.0.1'\n"},
        {{"--subnets", "2001:db8::/48"}, 2, "",
         "netquill: --subnets takes an IPv4 network; 'netquill 2001:db8::/48' opens the IPv6 window on it\n"},
        {{"--ipv6", "--subnets"}, 2, "", "--subnets and --ipv6 cannot be given together"},
        {{"--ipv6", "--report", "::1"}, 2, "", "--ipv6 and --report cannot be given together"},
        {{"--ipv6", "--split", "/64", "2001:db8::/48"}, 2, "", "--split and --ipv6 cannot be given together"},
        {{"--help"}, 0, "IPv6", ""},
    };
    // clang-format on
    for (const ArgumentCase& c : cases) {
        const std::string at = testing::PrintToString(c.arguments);
        const Outcome run = run_netquill(c.arguments);
        EXPECT_EQ(run.status, c.status) << at << "\nstderr: " << run.err;
        EXPECT_NE(run.out.find(c.out), std::string::npos) << at << "\nstdout: " << run.out;
        if (*c.err == '\0') {
            EXPECT_EQ(run.err, "") << at;
        } else {
            EXPECT_NE(run.err.find(c.err), std::string::npos) << at << "\nstderr: " << run.err;
        }
        if (c.status == 2) {
            EXPECT_EQ(run.out, "") << at;
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << at << "\nstderr: " << run.err;
        }
    }
}

// An IPv6 address without --report, and --ipv6, go on to netquill-windows
// for the IPv6 window; here it has no display to open.
TEST(CommandLineIpv6, HandsTheIpv6WindowOverToTheWindowsProgram)
{
    const std::vector<std::string> arguments[] = {
        {"2001:db8::1/64"}, {" FE80::1%eth0\n"}, {"--ipv6"}, {"--ipv6", "fe80::1%eth0/64"}};
    for (const std::vector<std::string>& a : arguments) {
        const std::string at = testing::PrintToString(a);
        const Outcome run = run_netquill(a);
        EXPECT_NE(run.status, 0) << at;
        EXPECT_EQ(run.err.find("cannot start the windows"), std::string::npos) << at << run.err;
        EXPECT_NE(run.err.find("GTK"), std::string::npos) << at << run.err;
    }
}

TEST(CommandLineIpv6, ReportIsTheLibrarysTextForm)
{
    const Outcome run = run_netquill({"--report", "2001:0:4136:e378:8000:63bf:3fff:fdd2/33"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, ipv6_text("2001:0:4136:e378:8000:63bf:3fff:fdd2/33"));
}

// IPv4 and IPv6 lines mixed, with comments, CRLF, bad lines of both kinds and
// a last line without its newline.
const char* const kMixed =
    "# a mixed list\n"
    "192.168.10.1/24\r\n"
    "2001:db8::1/64\n"
    "1::2::3\n"
    "\n"
    "10.0.0.0/31\n"
    "2001:db8::1%eth0\n"
    "300.1.1.1\n"
    "fe80::1%eth0/10";

const char* const kMixedErrors =
    "netquill: line 4: \"1::2::3\": more than one \"::\"\n"
    "netquill: line 7: \"2001:db8::1%eth0\": a zone index (\"%eth0\") belongs only on a link-local address "
    "(fe80::/10, ff01::/16, ff02::/16)\n"
    "netquill: line 8: \"300.1.1.1\": octet \"300\" is above 255\n";

TEST(CommandLineIpv6, MixedListGivesEachLineItsFamilysReport)
{
    const Outcome run = run_netquill({"--report", "-"}, kMixed);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, kMixedErrors);
    EXPECT_EQ(run.out, Text_Report(0xC0A80A01, 0xFFFFFF00) + "\n" + ipv6_text("2001:db8::1/64") + "\n" +
                           Text_Report(0x0A000000, 0xFFFFFFFE) + "\n" + ipv6_text("fe80::1%eth0/10"));
}

TEST(CommandLineIpv6, MixedListInJsonLinesIsEachSingleQuery)
{
    const Outcome run = run_netquill({"--report", "--json", "-"}, kMixed);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, kMixedErrors);
    std::istringstream lines(run.out);
    std::string line;
    std::vector<std::string> networks;
    const char* const queries[] = {"192.168.10.1/24", "2001:db8::1/64", "10.0.0.0/31", "fe80::1%eth0/10"};
    for (const char* query : queries) {
        ASSERT_TRUE(std::getline(lines, line)) << query;
        EXPECT_EQ(run_netquill({"--report", "--json", query}).out, line + "\n") << query;
        networks.push_back(nlohmann::json::parse(line)["network"].get<std::string>());
    }
    EXPECT_FALSE(std::getline(lines, line)) << line;
    EXPECT_EQ(networks, (std::vector<std::string>{"192.168.10.0/24", "2001:db8::/64", "10.0.0.0/31", "fe80::/10"}));

    const Outcome good = run_netquill({"--report", "--json", "-"}, "::1\n1.2.3.4\n");
    EXPECT_EQ(good.status, 0);
    EXPECT_EQ(good.err, "");
}

}  // namespace
