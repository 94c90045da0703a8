// Tests of --random-private and --random-ula on the built program: each
// refusal once, the failures when too few networks are left (nothing on
// standard output), and many draws in one run, each inside its pool,
// aligned and different from the others, in every format.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "netquill_ipv6.h"
#include "netquill_report.h"
#include "run_program.h"

namespace {

TEST(CommandLineRandom, RefusalsAndShortagesAreOneLine)
{
    // clang-format off
    const ArgumentCase cases[] = {
        {{"--random-private", "/7"}, 2, "", "netquill: --random-private \"/7\": not a prefix length (/8 to /32)\n"},
        {{"--random-private", "33"}, 2, "", "(/8 to /32)"},
        {{"--random-ula", "/47"}, 2, "", "netquill: --random-ula \"/47\": not a prefix length (/48 to /64)\n"},
        {{"--random-ula", "/064"}, 2, "", "(/48 to /64)"},
        {{"--random-private", "/24", "--count", "0"}, 2, "", "netquill: --count \"0\": not a decimal count of 1 or more\n"},
        {{"--random-private", "/24", "--count", "1048577"}, 2, "", "--count 1048577: at most 1048576 networks at once"},
        {{"--random-private", "/24", "--exclude", "2001:db8::/32"}, 2, "", "--exclude: --random-private draws no IPv6 network"},
        {{"--random-ula", "/48", "--exclude", "10.0.0.0/8"}, 2, "", "--exclude: --random-ula draws no IPv4 network"},
        {{"--random-private", "/24", "--exclude", "10.0.0.0/33"}, 2, "", "--exclude: "},
        {{"--random-private", "/24", "10.0.0.0/8"}, 2, "", "--random-private takes no NETWORK, but '10.0.0.0/8' was given"},
        {{"--random-private", "/24", "--split", "/26"}, 2, "", "cannot be given together"},
        {{"--count", "3", "--split", "/26", "10.0.0.0/8"}, 2, "", "--count works only with --random-private or --random-ula"},
        {{"--split", "/26", "--exclude", "10.0.0.0/8", "10.0.0.0/8"}, 2, "",
         "--exclude works only with --summarize, --random-private or --random-ula"},
        {{"--random-private", "/8", "--count", "2"}, 1, "", "netquill: --random-private /8 --count 2: only 1 private /8 is left\n"},
        {{"--random-private", "/16", "--exclude", "0.0.0.0/0"}, 1, "",
         "netquill: --random-private /16: no private /16 is left outside the excluded ones\n"},
        {{"--random-private", "/8"}, 0, "10.0.0.0/8         10.0.0.1        10.255.255.254  10.255.255.255    16777214\n", ""},
        {{"--random-private", "/12", "--exclude", "10.0.0.0/8", "--count", "1"}, 0, "172.16.0.0/12", ""},
    };
    // clang-format on
    for (const ArgumentCase& c : cases) {
        std::string at;
        for (const std::string& a : c.arguments)
            at += a + " ";
        // The joined arguments label each check, since a failure inside the loop would not
        // otherwise show which row it came from.
        const Outcome run = run_netquill(c.arguments);
        expect_answer(c, run, at);
        if (c.status != 0) {
            // Standard output is compared for equality here, so a failing run that printed even
            // one network before giving up is caught.
            EXPECT_EQ(run.out, "") << at;
        }
    }
}

// getline drops the newline, and a final newline adds no empty line at the end, so the size of the
// result is the number of rows printed.
std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The exclusions leave 32768 + 4096 + 255 = 37119 networks of size /24. Drawing 2000 of them
// without regard to repeats would give about 54 equal pairs, so a missing check for duplicates
// shows up at once.
TEST(CommandLineRandom, ManyPrivateDrawsAreDifferentAlignedAndPrivate)
{
    const Outcome run = run_netquill({"--random-private", "/24", "--count", "2000", "--json",
                                      "--exclude", "10.0.0.0/9,192.168.7.0/24"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::set<std::string> seen;
    // Zero lies below each pool, so the first row passes the order check. The comparison is
    // strict, so a repeated network fails it too.
    std::uint32_t last = 0;
    for (const std::string& line : lines_of(run.out)) {
        const nlohmann::json row = nlohmann::json::parse(line);
        const std::string network = row["network"];
        std::uint32_t ip = 0, mask = 0;
        std::string error;
        ASSERT_TRUE(Parse_Address_Mask(network, &ip, &mask, &error)) << network;
        EXPECT_EQ(mask, 0xFFFFFF00u) << network;
        // Cutting the three characters "/24" leaves the address as written, which equals the
        // network's start only when its host bits are zero.
        EXPECT_EQ(row["network_start"], network.substr(0, network.size() - 3)) << "aligned: " << network;
        const bool inside = (ip >> 24 == 10 && (ip & 0x00800000u) != 0) || ip >> 20 == 0xAC1u ||
                            (ip >> 16 == 0xC0A8u && ip != 0xC0A80700u);
        EXPECT_TRUE(inside) << network;
        EXPECT_GT(ip, last) << "address order: " << network;
        last = ip;
        seen.insert(network);
    }
    // This also fails when too few rows are printed, which the checks inside the loop cannot
    // notice.
    EXPECT_EQ(seen.size(), 2000u);
}

TEST(CommandLineRandom, UniqueLocalDrawsHaveDifferentGlobalIdsInEveryFormat)
{
    const Outcome text = run_netquill({"--random-ula", "/48", "--count", "2000"});
    ASSERT_EQ(text.status, 0) << text.err;
    std::set<std::string> ids;
    for (const std::string& line : lines_of(text.out)) {
        // The network is the first column of a text row, so it ends at the first space.
        const std::string network = line.substr(0, line.find(' '));
        Ipv6_Input input;
        std::string error;
        ASSERT_TRUE(Parse_Ipv6(network, &input, &error)) << network;
        EXPECT_EQ(input.prefix, 48);
        EXPECT_EQ(static_cast<unsigned>(input.address >> 120), 0xFDu) << network;
        // Shifting out the 48 network bits leaves the lower 80, which must be zero in an aligned
        // /48.
        EXPECT_TRUE((input.address << 48) == 0) << network;
        ids.insert(network);
    }
    EXPECT_EQ(ids.size(), 2000u);

    const Outcome csv = run_netquill({"--random-ula", "/64", "--csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    const std::vector<std::string> rows = lines_of(csv.out);
    // Without --count one network is drawn, so the output is the header and a single row.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], "network,network_start,network_end,address_count");
    // rfind with position 0 can match only at the start, which makes this a test of the prefix.
    EXPECT_EQ(rows[1].rfind("fd", 0), 0u) << rows[1];
}

}  // namespace
