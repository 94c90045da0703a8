// Tests of the command line, run on the built program with no display
// (DISPLAY and WAYLAND_DISPLAY removed from its environment): what each
// argument list writes to standard output and standard error and with which
// exit status, the JSON form read back, and lines read from standard input.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "netquill_report.h"
#include "run_program.h"

namespace {

std::string joined(const std::vector<std::string>& arguments)
{
    std::string text;
    for (const std::string& argument : arguments)
        text += testing::PrintToString(argument) + " ";
    return text;
}

// ---- Arguments ----

TEST(CommandLine, AnswersEachArgumentListAsDocumented)
{
    // clang-format off
    const ArgumentCase cases[] = {
        {{"--report", "192.168.10.1/24"}, 0, "  Network Address      192.168.10.0   /24\n", ""},
        {{"--report", "192.168.10.1"}, 0, "  Host End of Range    192.168.10.254\n", ""},
        {{"--report", "10.1.2.3/255.0.0.0"}, 0, "  Network Address      10.0.0.0   /8\n", ""},
        {{"192.168.10.1/24", "--report"}, 0, "Class C Network\n", ""},
        {{"--report", " \t10.1.2.3/32 "}, 0, "  Network Type         Private Host Address\n", ""},
        {{"--report", "10.1.2.3/0"}, 0, "  Number of IP         4294967296\n", ""},
        {{"--report", "10.0.0.0/31"}, 0, "  Host Start of Range  ----\n  Host End of Range    ----\n", ""},
        {{"--report", "255.255.255.255/32"}, 0, "Class E Reserved\n", ""},
        {{"--report", "0.0.0.0/0.0.0.0"}, 0, "  IP Address Type      Default Route address\n", ""},
        {{"--report", "224.0.0.5"}, 0, "Multicast\n                       (OSPF All Routers)\n", ""},
        {{"--report", "--", "1.2.3.4/8"}, 0, "  Subnet Mask          255.0.0.0\n", ""},
        {{"--help"}, 0, "Usage: netquill [ADDRESS[/PREFIX|/MASK]]\n", ""},
        {{"-h"}, 0, "  -h, --help ", ""},
        {{"--version"}, 0, "netquill " NETQUILL_VERSION "\n", ""},
        {{"--report", "1.2.3.4/255.0.255.0"}, 2, "",
         "netquill: \"1.2.3.4/255.0.255.0\": the mask \"255.0.255.0\" is not contiguous"},
        {{"1.2.3.4/255.255.0.255"}, 2, "", "the mask \"255.255.0.255\" is not contiguous"},
        {{"--report", "1.2.3.4/33"}, 2, "", "netquill: \"1.2.3.4/33\": prefix length \"33\" is above 32\n"},
        {{"1.2.3.4/33"}, 2, "", "prefix length \"33\" is above 32"},
        {{"--report", "1.2.3.256"}, 2, "", "octet \"256\" is above 255"},
        {{"--report", "01.2.3.4"}, 2, "", "octet \"01\" has a leading zero"},
        {{"--report", "one.two.three.four"}, 2, "", "octet \"one\" is not a decimal number"},
        {{"--report", "localhost"}, 2, "", "the address \"localhost\" is not four octets joined by dots"},
        {{"--report", ""}, 2, "", "netquill: empty text where an address was expected\n"},
        {{""}, 2, "", "netquill: empty text where an address was expected\n"},
        {{"1.2.3.4", "5.6.7.8"}, 2, "", "'5.6.7.8'"},
        {{"--report", "1.2.3.4", "5.6.7.8"}, 2, "", "'5.6.7.8'"},
        {{"--frobnicate"}, 2, "", "unrecognized option '--frobnicate'"},
        {{"-x", "1.2.3.4"}, 2, "", "invalid option -- 'x'"},
        {{"--report=1.2.3.4"}, 2, "", "option '--report' doesn't allow an argument"},
        {{"--json", "1.2.3.4"}, 2, "", "netquill: --json works only with --report or a planning option\n"},
        {{"--json"}, 2, "", "--json works only with --report"},
        {{"--report"}, 2, "", "netquill: --report needs ADDRESS[/PREFIX|/MASK]"},
        {{"--report", "--json"}, 2, "", "--report needs"},
        {{"-"}, 2, "", "- (standard input) works only with --report"},
    };
    // clang-format on
    for (const ArgumentCase& c : cases) {
        const std::string at = joined(c.arguments);
        const Outcome run = run_netquill(c.arguments);
        expect_answer(c, run, at);
        // The one line of a refusal is the program's own: no sign of the
        // toolkit having started.
        if (c.status == 2) {
            EXPECT_EQ(run.err.rfind("netquill: ", 0), 0u) << at << "\nstderr: " << run.err;
        }
    }
}

// Options that work only beside others, written out here rather than read
// from the program's table: each is given with every command in turn, and
// is taken beside the commands it works with and refused beside any other,
// in a message that names exactly those commands.
TEST(CommandLine, OptionsThatWorkOnlyBesideOthersNameThemWhenRefused)
{
    const std::vector<std::string> planning = {"--split",     "--split-count",    "--split-hosts",
                                               "--plan",      "--summarize",      "--compare",
                                               "--read-plan", "--random-private", "--random-ula"};
    const TempFile plan(R"({"format": "netquill-plan", "version": 1, "networks": [{"network": "10.0.0.0/24"}]})");
    const TempFile saved;
    const std::vector<std::pair<std::string, std::vector<std::string>>> commands = {
        {"--split", {"--split", "/26", "10.0.0.0/24"}},
        {"--split-count", {"--split-count", "4", "10.0.0.0/24"}},
        {"--split-hosts", {"--split-hosts", "10", "10.0.0.0/24"}},
        {"--plan", {"--plan", "10=a", "10.0.0.0/24"}},
        {"--summarize", {"--summarize", "10.0.0.0/25", "10.0.0.128/25"}},
        {"--compare", {"--compare", "10.0.0.0/24", "10.0.0.0/25"}},
        {"--read-plan", {"--read-plan", plan.path()}},
        {"--random-private", {"--random-private", "/24"}},
        {"--random-ula", {"--random-ula", "/48"}},
        {"--report", {"--report", "10.0.0.1"}},
        {"", {"10.0.0.1"}},
    };
    struct Case {
        std::vector<std::string> option;  // the option and its argument
        std::vector<std::string> with;    // the commands it works with
        const char* refusal;
    };
    std::vector<std::string> json_with = planning;
    json_with.push_back("--report");
    // clang-format off
    const Case cases[] = {
        {{"--json"}, json_with, "netquill: --json works only with --report or a planning option\n"},
        {{"--csv"}, planning,
         "netquill: --csv works only with --split, --split-count, --split-hosts, --plan, --summarize, --compare, "
         "--read-plan, --random-private or --random-ula\n"},
        {{"--exclude", "10.9.0.0/16"}, {"--summarize", "--random-private", "--random-ula"},
         "netquill: --exclude works only with --summarize, --random-private or --random-ula\n"},
        {{"--count", "2"}, {"--random-private", "--random-ula"},
         "netquill: --count works only with --random-private or --random-ula\n"},
        {{"--save", saved.path()}, {"--split", "--split-count", "--split-hosts", "--plan", "--summarize", "--read-plan"},
         "netquill: --save works only with --split, --split-count, --split-hosts, --plan, --summarize or --read-plan\n"},
        // A plan file keeps its own provider, which --read-plan counts with.
        {{"--reserve", "azure"}, {"--split", "--split-count", "--split-hosts", "--plan", "--report"},
         "netquill: --reserve works only with --split, --split-count, --split-hosts, --plan or --report\n"},
        // --quiet works with --save, no command: refused beside each.
        {{"--quiet"}, {}, "netquill: --quiet works only with --save\n"},
    };
    // clang-format on
    for (const Case& c : cases) {
        if (!c.with.empty()) {
            // The refusal names the commands of the case, "a planning
            // option" standing for them all.
            std::vector<std::string> named;
            const std::string list = std::string(c.refusal).substr(std::string(c.refusal).find(" with "));
            for (std::size_t at = list.find("--"); at != std::string::npos; at = list.find("--", at + 2))
                named.push_back(list.substr(at, list.find_first_of(" ,\n", at) - at));
            if (list.find("a planning option") != std::string::npos)
                named.insert(named.end(), planning.begin(), planning.end());
            std::vector<std::string> with = c.with;
            std::sort(named.begin(), named.end());
            std::sort(with.begin(), with.end());
            EXPECT_EQ(named, with) << c.refusal;
        }
        for (const auto& [command, arguments] : commands) {
            // --summarize takes --reserve standard only, and tells another
            // provider apart (test_cli_reserve.cpp).
            if (c.option[0] == "--reserve" && command == "--summarize")
                continue;
            std::vector<std::string> line = c.option;
            // --random-ula draws no IPv4 network, so leaves out IPv6 ones.
            if (c.option[0] == "--exclude" && command == "--random-ula")
                line[1] = "fd00::/16";
            line.insert(line.end(), arguments.begin(), arguments.end());
            const std::string at = joined(line);
            const Outcome run = run_netquill(line);
            if (std::find(c.with.begin(), c.with.end(), command) != c.with.end()) {
                EXPECT_EQ(run.status, 0) << at << "\nstderr: " << run.err;
                EXPECT_EQ(run.err, "") << at;
            } else {
                EXPECT_EQ(run.status, 2) << at;
                EXPECT_EQ(run.err, c.refusal) << at;
                EXPECT_EQ(run.out, "") << at;
            }
        }
    }
}

// A single report is the text form of the library, byte for byte.
TEST(CommandLine, ReportIsTheTextForm)
{
    const Outcome run = run_netquill({"--report", "172.16.0.1/12"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, Text_Report(0xAC100001, 0xFFF00000));
}

TEST(CommandLine, HelpDescribesEveryOption)
{
    const Outcome run = run_netquill({"--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* option : {"--report", "--json", "-h, --help", "--version", "Exit status"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    std::istringstream lines(run.out);
    std::string line;
    while (std::getline(lines, line))
        EXPECT_LT(line.size(), 80u) << testing::PrintToString(line);
}

// An address for the windows goes on to netquill-windows, which netquill
// finds beside itself in the build tree; here it has no display to open.
TEST(CommandLine, HandsTheWindowsOverToTheWindowsProgram)
{
    const Outcome run = run_netquill({"10.1.2.3/8"});
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.err.find("cannot start the windows"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("GTK"), std::string::npos) << run.err;
}

// ---- JSON ----

TEST(CommandLineJson, ReadsBackFieldByField)
{
    const Outcome run = run_netquill({"--report", "--json", "192.168.10.1/24"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(line_count(run.out), 1) << run.out;
    const auto report = nlohmann::ordered_json::parse(run.out);

    // clang-format off
    const nlohmann::ordered_json expected = {
        {"class", "Class C Network"},
        {"address", "192.168.10.1"},
        {"address_type", "Private Address"},
        {"network", "192.168.10.0/24"},
        {"network_type", "Private Network"},
        {"network_start", "192.168.10.0"},
        {"network_end", "192.168.10.255"},
        {"address_count", 256},
        {"host_start", "192.168.10.1"},
        {"host_end", "192.168.10.254"},
        {"broadcast", "192.168.10.255"},
        {"host_count", 254},
        {"mask", "255.255.255.0"},
        {"prefix_length", 24},
        {"wildcard", "0.0.0.255"},
        {"mask_hex", "FFFFFF00"},
        {"wildcard_hex", "000000FF"},
        {"mask_binary", "1111 1111 . 1111 1111 . 1111 1111 . 0000 0000"},
        {"address_hex", "C0A80A01"},
        {"address_binary", "1100 0000 . 1010 1000 . 0000 1010 . 0000 0001"},
    };
    // clang-format on
    std::vector<std::string> keys;
    for (const auto& item : report.items())
        keys.push_back(item.key());
    std::vector<std::string> expected_keys;
    for (const auto& item : expected.items()) {
        expected_keys.push_back(item.key());
        ASSERT_TRUE(report.contains(item.key())) << item.key();
        EXPECT_EQ(report[item.key()], item.value()) << item.key();
        EXPECT_EQ(report[item.key()].is_number(), item.value().is_number()) << item.key();
    }
    EXPECT_EQ(keys, expected_keys);
}

// The counts are numbers as the window shows them; hidden rows are absent,
// and the multicast name is there only for a named address.
TEST(CommandLineJson, KeepsTheWindowsCountsAndLeavesHiddenRowsOut)
{
    struct Case {
        const char* argument;
        std::uint64_t addresses;
        bool hosts;
        const char* host_start;
        std::uint64_t host_count;
        const char* multicast_name;
    };
    const Case cases[] = {
        {"10.0.0.0/31", 2, true, "----", 0, nullptr},
        {"10.0.0.0/30", 4, true, "10.0.0.1", 2, nullptr},
        {"10.1.2.3/0", 4294967296u, false, nullptr, 0, nullptr},
        {"0.0.0.0/0", 4294967296u, false, nullptr, 0, nullptr},
        {"10.1.2.3/32", 1, false, nullptr, 0, nullptr},
        {"255.255.255.255/32", 1, false, nullptr, 0, nullptr},
        {"224.0.0.5/24", 256, false, nullptr, 0, "(OSPF All Routers)"},
        {"224.0.0.3/24", 256, false, nullptr, 0, nullptr},
    };
    for (const Case& c : cases) {
        const Outcome run = run_netquill({"--report", "--json", c.argument});
        ASSERT_EQ(run.status, 0) << c.argument << ": " << run.err;
        const auto report = nlohmann::json::parse(run.out);
        ASSERT_TRUE(report["address_count"].is_number_unsigned()) << c.argument;
        EXPECT_EQ(report["address_count"].get<std::uint64_t>(), c.addresses) << c.argument;
        for (const char* key : {"host_start", "host_end", "broadcast", "host_count"})
            EXPECT_EQ(report.contains(key), c.hosts) << c.argument << ": " << key;
        if (c.hosts) {
            EXPECT_EQ(report["host_start"], c.host_start) << c.argument;
            EXPECT_EQ(report["host_end"].get<std::string>() == "----", c.host_start == std::string("----"));
            ASSERT_TRUE(report["host_count"].is_number_unsigned()) << c.argument;
            EXPECT_EQ(report["host_count"].get<std::uint64_t>(), c.host_count) << c.argument;
        }
        EXPECT_EQ(report.contains("multicast_name"), c.multicast_name != nullptr) << c.argument;
        if (c.multicast_name != nullptr) {
            EXPECT_EQ(report["multicast_name"], c.multicast_name) << c.argument;
        }
    }
}

// ---- Standard input ----

// Comments, blank lines, CRLF, a bad line and a last line without its
// newline: the good ones are reported in order, the bad one is told with its
// line number and the run goes on, ending with status 1.
const char* const kInput =
    "# addresses to check\n"
    "192.168.10.1/24\r\n"
    "\n"
    "   \t\n"
    "300.1.1.1\n"
    "  # an indented comment\n"
    "10.0.0.0/255.255.255.254\r\n"
    "224.0.0.5";

TEST(CommandLineInput, WritesOneTextReportPerLineAndTellsBadLines)
{
    const Outcome run = run_netquill({"--report", "-"}, kInput);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "netquill: line 5: \"300.1.1.1\": octet \"300\" is above 255\n");
    EXPECT_EQ(run.out, Text_Report(0xC0A80A01, 0xFFFFFF00) + "\n" + Text_Report(0x0A000000, 0xFFFFFFFE) + "\n" +
                           Text_Report(0xE0000005, 0xFFFFFF00));
}

TEST(CommandLineInput, WritesJsonLines)
{
    const Outcome run = run_netquill({"--json", "-", "--report"}, kInput);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "netquill: line 5: \"300.1.1.1\": octet \"300\" is above 255\n");
    std::istringstream lines(run.out);
    std::string line;
    std::vector<std::string> addresses;
    while (std::getline(lines, line)) {
        const auto report = nlohmann::json::parse(line);
        addresses.push_back(report["network"].get<std::string>());
        // Each line is the report of the single query, byte for byte.
        const std::string query = report["address"].get<std::string>() + "/" + report["mask"].get<std::string>();
        EXPECT_EQ(run_netquill({"--report", "--json", query}).out, line + "\n") << query;
    }
    EXPECT_EQ(addresses, (std::vector<std::string>{"192.168.10.0/24", "10.0.0.0/31", "224.0.0.0/24"}));
}

TEST(CommandLineInput, GoodOrEmptyInputEndsWithStatusZero)
{
    const Outcome good = run_netquill({"--report", "--json", "-"}, "1.2.3.4/8\n5.6.7.8\n");
    EXPECT_EQ(good.status, 0);
    EXPECT_EQ(good.err, "");
    EXPECT_EQ(line_count(good.out), 2);

    for (const char* input : {"", "\n\n", "# nothing\n"}) {
        const Outcome empty = run_netquill({"--report", "-"}, input);
        EXPECT_EQ(empty.status, 0) << testing::PrintToString(input);
        EXPECT_EQ(empty.out, "") << testing::PrintToString(input);
        EXPECT_EQ(empty.err, "") << testing::PrintToString(input);
    }
}

// ---- Output ----

// A full disk: standard output on /dev/full, where every write fails with
// ENOSPC. A single report and a short list fail only when the buffer is
// flushed at the end; a list of more than 64 KiB fails on its first block
// write. Each is told once and ends with status 1.
TEST(CommandLineOutput, FullDiskIsAFailure)
{
    std::string long_list;
    for (int i = 0; i < 2000; ++i)
        long_list += "10.0." + std::to_string(i / 256) + "." + std::to_string(i % 256) + "/24\n";
    const struct {
        std::vector<std::string> arguments;
        std::string input;
    } cases[] = {
        {{"--report", "192.168.10.1/24"}, ""},
        {{"--report", "--json", "192.168.10.1/24"}, ""},
        {{"--report", "-"}, "192.168.10.1/24\n10.0.0.1/8\n"},
        {{"--report", "--json", "-"}, "192.168.10.1/24\n10.0.0.1/8\n"},
        {{"--report", "-"}, long_list},
        {{"--report", "--json", "-"}, long_list},
        {{"--help"}, ""},
        {{"--version"}, ""},
    };
    for (const auto& c : cases) {
        const Outcome run = run_netquill(c.arguments, c.input, "/dev/full");
        const std::string what = joined(c.arguments) + "with " + std::to_string(line_count(c.input)) + " lines";
        EXPECT_EQ(run.status, 1) << what;
        EXPECT_EQ(run.err, "netquill: cannot write to standard output: No space left on device\n") << what;
    }
}

}  // namespace
