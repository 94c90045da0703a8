// Tests of the command line on IPv6, run on the built program with no
// display: single reports, a mixed list of IPv4 and IPv6 lines read with -,
// bad texts with their line numbers, and the exit statuses.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "netquill_ipv6.h"
#include "netquill_report.h"
#include "run_program.h"

namespace {

// Calls the report library in this process with its second argument false, so a test can set the
// program's output beside the library's text. A failed call is recorded with the address and its
// error, and the caller still gets whatever out holds.
std::string ipv6_text(const char* text)
{
    Ipv6_Report scratch;
    std::string out, error;
    EXPECT_TRUE(Write_Ipv6_Report(text, false, &scratch, &out, &error)) << text << ": " << error;
    return out;
}

// Rows give the arguments, the exit status, and expected text for standard output and standard
// error. For ::/0 the count is 2^128, written as a JSON string. A /50 ends inside a hex digit, so
// its reverse zones are cut at 52 bits: 13 digits in each name, and four zones, of which the first
// is checked.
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
        expect_answer(c, run_netquill(c.arguments), at);
    }
}

// An IPv6 address without --report, and --ipv6, go on to netquill-windows
// for the IPv6 window; here it has no display to open.
TEST(CommandLineIpv6, HandsTheIpv6WindowOverToTheWindowsProgram)
{
    // The second list has a leading space, upper-case digits and a trailing newline, and must be
    // handed over just like the tidy ones.
    const std::vector<std::string> arguments[] = {
        {"2001:db8::1/64"}, {" FE80::1%eth0\n"}, {"--ipv6"}, {"--ipv6", "fe80::1%eth0/64"}};
    for (const std::vector<std::string>& a : arguments) {
        const std::string at = testing::PrintToString(a);
        const Outcome run = run_netquill(a);
        // The run has to fail, but the message must mention GTK and not a failure to start the
        // windows, which tells a display error apart from a failed handover.
        EXPECT_NE(run.status, 0) << at;
        EXPECT_EQ(run.err.find("cannot start the windows"), std::string::npos) << at << run.err;
        EXPECT_NE(run.err.find("GTK"), std::string::npos) << at << run.err;
    }
}

TEST(CommandLineIpv6, ReportIsTheLibrarysTextForm)
{
    // A Teredo address (2001::/32) with a prefix that is not on a hex digit boundary. Only the
    // equality of program and library is pinned here, not the wording.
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
    "(fe80::/10, or multicast of interface- or link-local scope: ffx1::/16, ffx2::/16)\n"
    "netquill: line 8: \"300.1.1.1\": octet \"300\" is above 255\n";

TEST(CommandLineIpv6, MixedListGivesEachLineItsFamilysReport)
{
    const Outcome run = run_netquill({"--report", "-"}, kMixed);
    // Bad lines give status 1 and do not stop the good ones after them; a bad address given as an
    // argument gives 2.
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
    // The good lines of kMixed in their order, without line endings.
    const char* const queries[] = {"192.168.10.1/24", "2001:db8::1/64", "10.0.0.0/31", "fe80::1%eth0/10"};
    for (const char* query : queries) {
        ASSERT_TRUE(std::getline(lines, line)) << query;
        // getline drops the newline, so it is put back before comparing with the single query's
        // whole output.
        EXPECT_EQ(run_netquill({"--report", "--json", query}).out, line + "\n") << query;
        networks.push_back(nlohmann::json::parse(line)["network"].get<std::string>());
    }
    EXPECT_FALSE(std::getline(lines, line)) << line;
    // Host bits and the zone index are gone from the network: fe80::1%eth0/10 becomes fe80::/10.
    EXPECT_EQ(networks, (std::vector<std::string>{"192.168.10.0/24", "2001:db8::/64", "10.0.0.0/31", "fe80::/10"}));

    const Outcome good = run_netquill({"--report", "--json", "-"}, "::1\n1.2.3.4\n");
    EXPECT_EQ(good.status, 0);
    EXPECT_EQ(good.err, "");
}

}  // namespace
