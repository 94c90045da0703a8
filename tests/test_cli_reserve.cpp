// Tests of --reserve on the built program: each refusal once, every
// provider at the edges of its sizes, --split-hosts from 1 to 300 hosts
// against the providers' rules written out again here, the JSON keys, and
// "--reserve standard" giving exactly what no --reserve gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "run_program.h"

namespace {

// Each argument is followed by a space, the last one too, so an error text streamed after the
// label stays apart from it.
std::string joined(const std::vector<std::string>& arguments)
{
    std::string at;
    for (const std::string& a : arguments)
        at += a + " ";
    return at;
}

TEST(CommandLineReserve, RefusalsAreOneLine)
{
    // clang-format off
    const ArgumentCase cases[] = {
        {{"--reserve", "aws", "--split", "/30", "10.0.0.0/24"}, 2, "", "netquill: --split /30: aws subnets are /16 to /28\n"},
        {{"--reserve", "aws", "--split", "/15", "10.0.0.0/8"}, 2, "", "netquill: --split /15: aws subnets are /16 to /28\n"},
        {{"--reserve", "gcp", "--split-count", "64", "10.0.0.0/24"}, 2, "", "netquill: --split-count 64 (/30): gcp subnets are /8 to /29\n"},
        {{"--reserve", "aws", "--split-hosts", "65532", "10.0.0.0/8"}, 2, "",
         "netquill: --split-hosts 65532: aws subnets are /16 to /28, holding 65531 hosts at most\n"},
        {{"--reserve", "aws", "--split-hosts", "3", "10.0.0.0/30"}, 2, "", "netquill: --split-hosts 3: 10.0.0.0/30: aws subnets are /16 to /28\n"},
        {{"--reserve", "aws", "--split-hosts", "12", "10.0.0.0/28"}, 2, "", "netquill: --split-hosts 12: 10.0.0.0/28 holds at most 11 hosts\n"},
        {{"--reserve", "aws", "--plan", "10=a,65532=big", "10.0.0.0/8"}, 2, "",
         "netquill: --plan: request 2 \"65532=big\": aws subnets are /16 to /28, holding 65531 hosts at most\n"},
        {{"--reserve", "aws", "--report", "10.0.0.5/29"}, 2, "", "netquill: --report 10.0.0.0/29: aws subnets are /16 to /28\n"},
        {{"--reserve", "gcp", "--report", "2001:db8::1/48"}, 2, "", "netquill: --report 2001:db8::/48: gcp IPv6 subnets are /64\n"},
        {{"--reserve", "azure", "--split", "/65", "2001:db8::/64"}, 2, "", "netquill: --split /65: azure IPv6 subnets are /64\n"},
        {{"--reserve", "aws", "--summarize", "10.0.0.0/24"}, 2, "",
         "netquill: --summarize takes no --reserve but standard: a summary's blocks are not subnets\n"},
        {{"--reserve", "aws", "--compare", "10.0.0.0/24", "10.0.0.0/25"}, 2, "",
         "netquill: --reserve works only with --split, --split-count, --split-hosts, --plan or --report\n"},
        {{"--reserve", "aws", "--random-private", "/24"}, 2, "", "--reserve works only with"},
        {{"--reserve", "aws", "10.0.0.0/24"}, 2, "", "--reserve works only with"},
        {{"--reserve", "oracle", "--split", "/28", "10.0.0.0/24"}, 2, "",
         "netquill: --reserve \"oracle\": not a provider; give one of standard, aws, azure, gcp\n"},
        // A network larger than the provider allows is cut into allowed subnets.
        {{"--reserve", "aws", "--split", "/16", "10.0.0.0/8"}, 0, "10.255.0.0/16      10.255.0.4      10.255.255.254  10.255.255.255       65531\n", ""},
        {{"--reserve", "standard", "--summarize", "10.0.0.0/25", "10.0.0.128/25"}, 0, "10.0.0.0/24", ""},
    };
    // clang-format on
    for (const ArgumentCase& c : cases)
        expect_answer(c, run_netquill(c.arguments), joined(c.arguments));
}

// The providers' rules, written out again from their documentation rather
// than read from the program: addresses kept at each end, sizes allowed.
struct Provider {
    // Serves both as the argument of --reserve and as the expected value of the JSON key
    // "reserve".
    const char* name;
    // The counts include the network address at the low end and the broadcast address at the high
    // end; aws thus keeps 4 + 1 = 5 addresses of a subnet.
    unsigned first_kept, last_kept;
    // Prefix lengths, both allowed themselves. The shortest prefix is the largest subnet, so
    // growing a subnet means counting down from longest.
    int shortest, longest;
};
// These are the IPv4 rules. The plan test takes PROVIDERS[0] as aws, so the order of the first
// entry matters.
const Provider PROVIDERS[] = {
    {"aws", 4, 1, 16, 28},
    {"azure", 4, 1, 2, 29},
    {"gcp", 2, 2, 8, 29},
};

std::string dotted(std::uint32_t a)
{
    return std::to_string(a >> 24) + "." + std::to_string(a >> 16 & 255) + "." + std::to_string(a >> 8 & 255) + "." +
           std::to_string(a & 255);
}

// expect_provider_row checks a JSON row of a subnet of size prefix at base
// against provider's rule.
void expect_provider_row(const nlohmann::json& row, const Provider& p, std::uint32_t base, int prefix,
                         const std::string& at)
{
    const std::uint64_t size = std::uint64_t{1} << (32 - prefix);
    const std::uint32_t last = static_cast<std::uint32_t>(base + size - 1);
    EXPECT_EQ(row["network"], dotted(base) + "/" + std::to_string(prefix)) << at;
    EXPECT_EQ(row["host_start"], dotted(base + p.first_kept)) << at;
    EXPECT_EQ(row["host_end"], dotted(last - p.last_kept)) << at;
    EXPECT_EQ(row["host_count"], size - p.first_kept - p.last_kept) << at;
    EXPECT_EQ(row["broadcast"], dotted(last)) << at;
    EXPECT_EQ(row["reserve"], p.name) << at;
    std::vector<std::string> kept;
    for (unsigned i = 0; i < p.first_kept; ++i)
        kept.push_back(dotted(base + i));
    for (unsigned i = p.last_kept; i > 0; --i)
        kept.push_back(dotted(last - (i - 1)));
    EXPECT_EQ(row["reserved"], kept) << at;
}

TEST(CommandLineReserve, EachProviderAtTheEdgesOfItsSizes)
{
    const std::uint32_t base = 0x0A000000;  // 10.0.0.0
    for (const Provider& p : PROVIDERS) {
        for (int prefix : {7, 8, 15, 16, 28, 29, 30}) {
            // The network split into itself: one row.
            const std::string size = "/" + std::to_string(prefix);
            const std::vector<std::string> arguments = {"--reserve", p.name, "--json", "--split", size,
                                                        "10.0.0.0" + size};
            const std::string at = joined(arguments);
            const Outcome run = run_netquill(arguments);
            // A size out of range must give the exact refusal. There is then no row to read, so
            // the loop goes on to the next size.
            if (prefix < p.shortest || prefix > p.longest) {
                EXPECT_EQ(run.status, 2) << at;
                EXPECT_EQ(run.err, "netquill: --split /" + std::to_string(prefix) + ": " + p.name + " subnets are /" +
                                       std::to_string(p.shortest) + " to /" + std::to_string(p.longest) + "\n")
                    << at;
                continue;
            }
            ASSERT_EQ(run.status, 0) << at << run.err;
            expect_provider_row(nlohmann::json::parse(run.out.substr(0, run.out.find('\n'))), p, base, prefix, at);
        }
    }
}

// The range up to 300 crosses several changes of size, and the providers change at different
// points: 252 hosts fit a gcp /24 (256 - 4) but need an aws /23, since an aws /24 holds 251.
TEST(CommandLineReserve, SplitHostsTakesTheSmallestAllowedSubnetThatHoldsThem)
{
    for (const Provider& p : PROVIDERS) {
        for (std::uint64_t hosts = 1; hosts <= 300; ++hosts) {
            // Starts at the smallest allowed subnet and doubles it until the hosts fit. For aws
            // and 12 hosts, a /28 holds 11, too few, and a /27 holds 27, so 27 is expected. Even
            // the smallest subnets are larger than what is kept, so the unsigned subtraction does
            // not wrap.
            int expected = p.longest;
            while ((std::uint64_t{1} << (32 - expected)) - p.first_kept - p.last_kept < hosts)
                --expected;
            // 300 hosts need a /23 for each provider, so a /22 has room for every count tried.
            const std::vector<std::string> arguments = {"--reserve", p.name, "--json", "--split-hosts",
                                                        std::to_string(hosts), "10.0.0.0/22"};
            const Outcome run = run_netquill(arguments);
            ASSERT_EQ(run.status, 0) << joined(arguments) << run.err;
            // Only the first row is read; it starts at the network's own base address, whatever
            // size was chosen.
            expect_provider_row(nlohmann::json::parse(run.out.substr(0, run.out.find('\n'))), p, 0x0A000000, expected,
                                joined(arguments));
        }
    }
    // The documented examples.
    const ArgumentCase cases[] = {
        {{"--reserve", "aws", "--split-hosts", "11", "10.0.0.0/24"}, 0, "10.0.0.240/28", ""},
        {{"--reserve", "aws", "--split-hosts", "12", "10.0.0.0/24"}, 0, "10.0.0.224/27", ""},
        {{"--reserve", "gcp", "--split-hosts", "4", "10.0.0.0/24"}, 0, "10.0.0.248/29", ""},
    };
    // 11 hosts just fill an aws /28, 12 tip over into a /27, and 4 just fill a gcp /29. The
    // expected texts name the last subnet of the /24, at 256 - 16, 256 - 32 and 256 - 8.
    for (const ArgumentCase& c : cases)
        expect_answer(c, run_netquill(c.arguments), joined(c.arguments));
}

// Reads one JSON document per line. Empty text gives no rows, and a malformed line makes parse
// throw, which fails the test that called it.
std::vector<nlohmann::json> json_lines(const std::string& text)
{
    std::vector<nlohmann::json> rows;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        rows.push_back(nlohmann::json::parse(text.substr(start, end - start)));
        start = end + 1;
    }
    return rows;
}

TEST(CommandLineReserve, PlanSubnetsAreTheProvidersAndUnusedBlocksStandard)
{
    const Outcome run = run_netquill({"--reserve", "aws", "--json", "--plan", "12=app,11=db", "10.0.0.0/26"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<nlohmann::json> rows = json_lines(run.out);
    ASSERT_EQ(rows.size(), 3u) << run.out;
    expect_provider_row(rows[0], PROVIDERS[0], 0x0A000000, 27, "12=app");
    expect_provider_row(rows[1], PROVIDERS[0], 0x0A000020, 28, "11=db");
    EXPECT_EQ(rows[2]["network"], "10.0.0.48/28");
    EXPECT_EQ(rows[2]["host_start"], "10.0.0.49");
    // The unused block loses only its network and broadcast addresses, 16 - 2 = 14; counted the
    // aws way it would be 11.
    EXPECT_EQ(rows[2]["host_count"], 14);
    EXPECT_FALSE(rows[2].contains("reserve"));
    EXPECT_FALSE(rows[2].contains("reserved"));
}

// The commands mix table, JSON, CSV and report output with both address families, and the two
// outputs are compared as whole texts.
TEST(CommandLineReserve, StandardIsWhatNoReserveGives)
{
    const std::vector<std::vector<std::string>> commands = {
        {"--split", "/30", "10.0.0.0/26"},
        {"--json", "--split-hosts", "5", "10.0.0.0/26"},
        {"--csv", "--plan", "12=app,3", "10.0.0.0/25"},
        {"--json", "--split-count", "4", "2001:db8::/62"},
        {"--report", "10.0.0.5/30"},
        {"--report", "--json", "2001:db8::1/64"},
    };
    for (const std::vector<std::string>& command : commands) {
        std::vector<std::string> with = command;
        // The option goes in front of a copy, so the command itself runs unchanged for the
        // comparison.
        with.insert(with.begin(), {"--reserve", "standard"});
        const Outcome plain = run_netquill(command);
        const Outcome standard = run_netquill(with);
        // Without this check, two runs that failed in the same way would count as equal.
        EXPECT_EQ(plain.status, 0) << joined(command) << plain.err;
        EXPECT_EQ(standard.out, plain.out) << joined(with);
        EXPECT_EQ(standard.err, plain.err) << joined(with);
        // Finding no "reserve" in the text rules out the key "reserved" as well.
        EXPECT_EQ(plain.out.find("reserve"), std::string::npos) << joined(command);
    }
}

TEST(CommandLineReserve, ReportsCountHostsTheProvidersWayAndListWhatItKeeps)
{
    const Outcome text = run_netquill({"--reserve", "gcp", "--report", "10.0.0.5/29"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Host Information:\n"
                            "  Host Start of Range  10.0.0.2\n"
                            "  Host End of Range    10.0.0.5\n"
                            "  Broadcast Address    10.0.0.7\n"
                            "  Number of Host       4\n"
                            "  Reserved by gcp      10.0.0.0\n"
                            "                       10.0.0.1\n"
                            "                       10.0.0.6\n"
                            "                       10.0.0.7\n"
                            "Notations:\n"),
              std::string::npos)
        << text.out;

    // With "-" the networks come from standard input. The bad second line is reported with its
    // number and turns the status to 1, while the row for the first line is still printed.
    const Outcome json = run_netquill({"--reserve", "aws", "--report", "--json", "-"}, "10.1.2.3/28\n10.1.2.3/30\n");
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(json.err, "netquill: line 2: --report 10.1.2.0/30: aws subnets are /16 to /28\n");
    const std::vector<nlohmann::json> rows = json_lines(json.out);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["host_count"], 11);
    EXPECT_EQ(rows[0]["reserve"], "aws");
    EXPECT_EQ(rows[0]["reserved"], (std::vector<std::string>{"10.1.2.0", "10.1.2.1", "10.1.2.2", "10.1.2.3", "10.1.2.15"}));

    // The count stays the full 2^64 although five addresses are listed as reserved: for IPv6 they
    // are named, not subtracted.
    const Outcome v6 = run_netquill({"--reserve", "aws", "--report", "2001:db8::1/64"});
    EXPECT_NE(v6.out.find("  Number of IP         18446744073709551616\n"
                          "  Reserved by aws      2001:db8::\n"
                          "                       2001:db8::1\n"
                          "                       2001:db8::2\n"
                          "                       2001:db8::3\n"
                          "                       2001:db8::ffff:ffff:ffff:ffff\n"
                          "  Reverse DNS Zone"),
              std::string::npos)
        << v6.out;
    const Outcome v6_json = run_netquill({"--reserve", "azure", "--report", "--json", "2001:db8::1/64"});
    const nlohmann::json azure = nlohmann::json::parse(v6_json.out);
    EXPECT_EQ(azure["reserve"], "azure");
    // For azure the key is present with an empty list, which differs from leaving it out as a
    // standard report does.
    EXPECT_TRUE(azure["reserved"].is_array() && azure["reserved"].empty());
}

TEST(CommandLineReserve, Ipv6SplitRowsListTheKeptAddresses)
{
    const Outcome run = run_netquill({"--reserve", "aws", "--json", "--split", "/64", "2001:db8::/63"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<nlohmann::json> rows = json_lines(run.out);
    ASSERT_EQ(rows.size(), 2u);
    // The second /64 is checked because its addresses show that the list follows each subnet's own
    // base and not the network that was split.
    EXPECT_EQ(rows[1]["reserved"], (std::vector<std::string>{"2001:db8:0:1::", "2001:db8:0:1::1", "2001:db8:0:1::2",
                                                             "2001:db8:0:1::3", "2001:db8:0:1:ffff:ffff:ffff:ffff"}));
    const Outcome text = run_netquill({"--reserve", "aws", "--split", "/64", "2001:db8::/63"});
    // The text table has no column for reserved addresses, so for IPv6 the option must not change
    // it.
    EXPECT_EQ(text.out, run_netquill({"--split", "/64", "2001:db8::/63"}).out);
}

}  // namespace
