// Tests of subnet planning without a window: splitting, the host rules, the
// texts of one block against the report, planning by host counts, reading
// list items, summarising and comparing. The random checks hold the answers
// against models of their own: a bitmap of the addresses for summaries, and
// plain interval tests for plans.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "lumolib_ip.h"
#include "netquill_ipv6.h"
#include "netquill_columns.h"
#include "netquill_plan.h"
#include "netquill_report.h"
#include "reference_ip.h"

namespace {

using reference::dotted;
using reference::ip4;
using Block4 = Net_Block<Ipv4>;
using Range4 = Net_Range<Ipv4>;

// Writes the base as it stands, without masking it, so a block whose base has stray host bits
// shows up in the comparison.
std::string text_of(const Block4& block)
{
    return dotted(block.base) + "/" + std::to_string(block.prefix);
}

// One space between blocks and none at the ends. An empty list gives "", which is how the tables
// below write "no blocks".
std::string text_of(const std::vector<Block4>& blocks)
{
    std::string text;
    for (const Block4& block : blocks)
        text += (text.empty() ? "" : " ") + text_of(block);
    return text;
}

Block4 block_of(const std::string& text)
{
    std::uint32_t ip = 0, mask = 0;
    std::string error;
    EXPECT_TRUE(Parse_Address_Mask(text, &ip, &mask, &error)) << text << ": " << error;
    return Block4{ip & mask, reference::prefix_of_mask(mask)};
}

// Reads an address, network or range into its first and last address. As in block_of, an
// unreadable text fails the test without stopping it.
Range4 item_of(const std::string& text)
{
    Range4 range{0, 0};
    std::string error;
    EXPECT_TRUE(Parse_Ipv4_Item(text, &range, &error)) << text << ": " << error;
    return range;
}

// ---- Splitting ----

TEST(PlanSplit, EverySubnetInOrderToTheLastAddress)
{
    struct Case {
        const char* parent;
        int new_prefix;
        const char* subnets;
    };
    // A split from /p to /n gives 2^(n-p) subnets: /22 into /24 gives 4. Equal prefixes give the
    // parent itself. The rows at 255.255.255.x end at the highest 32-bit address, where stepping
    // on to a next base would wrap to 0.
    const Case cases[] = {
        {"0.0.0.0/0", 1, "0.0.0.0/1 128.0.0.0/1"},
        {"10.0.0.0/31", 32, "10.0.0.0/32 10.0.0.1/32"},
        {"10.0.0.7/32", 32, "10.0.0.7/32"},
        {"255.255.255.0/24", 25, "255.255.255.0/25 255.255.255.128/25"},
        {"255.255.255.252/30", 32, "255.255.255.252/32 255.255.255.253/32 255.255.255.254/32 255.255.255.255/32"},
        {"10.0.0.0/22", 24, "10.0.0.0/24 10.0.1.0/24 10.0.2.0/24 10.0.3.0/24"},
        {"10.0.0.0/22", 22, "10.0.0.0/22"},
    };
    for (const Case& c : cases) {
        std::vector<Block4> subnets;
        const Block4 parent = block_of(c.parent);
        // The visitor returns true to go on, and Each_Subnet returns true once it has run to the
        // end without being stopped.
        EXPECT_TRUE(Each_Subnet(parent, c.new_prefix, [&](const Block4& b) {
            subnets.push_back(b);
            return true;
        }));
        EXPECT_EQ(text_of(subnets), c.subnets) << c.parent << " into /" << c.new_prefix;
        for (std::size_t i = 0; i < subnets.size(); ++i) {
            EXPECT_EQ(Subnet_At(parent, c.new_prefix, static_cast<std::uint32_t>(i)), subnets[i]) << c.parent;
            EXPECT_EQ(Subnet_Index(parent, c.new_prefix, subnets[i].last()), i) << c.parent;
        }
    }
}

TEST(PlanSplit, StopsWhenTheVisitorSaysSoEvenOverAllOfIpv4)
{
    std::uint64_t seen = 0;
    // The thousandth call makes seen 1000 and returns false. Each_Subnet must pass that on as its
    // own result and make no further call, which the count below confirms.
    EXPECT_FALSE(Each_Subnet(Block4{0, 0}, 32, [&](const Block4& b) {
        EXPECT_EQ(b.base, seen);
        return ++seen < 1000;
    }));
    EXPECT_EQ(seen, 1000u);
    // The last of 2^32 subnets, which the loop reaches without stepping past.
    EXPECT_EQ(Subnet_At(Block4{0, 0}, 32, 0xFFFFFFFFu), (Block4{0xFFFFFFFFu, 32}));
    // Here index and address are the same number, so this is the largest index that 32 bits hold.
    EXPECT_EQ(Subnet_Index(Block4{0, 0}, 32, 0xFFFFFFFFu), 0xFFFFFFFFu);
}

TEST(PlanSplit, PrefixForCountRoundsUpToAPowerOfTwo)
{
    // The bits are the address width, 32 or 128. A prefix of -1 means the count can't be met.
    struct Case {
        int parent_prefix, bits;
        std::uint64_t count;
        int prefix;
        std::uint64_t rounded;
    };
    // Ten subnets of a /22 need 4 more bits, as 2^4 = 16 is the first power of two to reach 10, so
    // /26 and 16. Five of a /30 would need /33 and fail. A count of 2^63 + 1 fails even in 128
    // bits, because it would round to 2^64, which the 64-bit result can't hold.
    const Case cases[] = {
        {22, 32, 10, 26, 16},  {22, 32, 16, 26, 16}, {22, 32, 1, 22, 1},       {22, 32, 17, 27, 32},
        {0, 32, std::uint64_t{1} << 32, 32, std::uint64_t{1} << 32},           {30, 32, 4, 32, 4},
        {30, 32, 5, -1, 0},    {24, 32, 0, -1, 0},   {31, 32, 3, -1, 0},
        {0, 128, std::uint64_t{1} << 63, 63, std::uint64_t{1} << 63},          {0, 128, (std::uint64_t{1} << 63) + 1, -1, 0},
        {64, 128, 3, 66, 4},
    };
    for (const Case& c : cases) {
        std::uint64_t rounded = 0;
        EXPECT_EQ(Split_Prefix_For_Count(c.parent_prefix, c.bits, c.count, &rounded), c.prefix)
            << "/" << c.parent_prefix << " of " << c.bits << " bits, count " << c.count;
        // The 0 in rows that fail is filler: what the function leaves in rounded after a failure
        // is not checked.
        if (c.prefix >= 0) {
            EXPECT_EQ(rounded, c.rounded) << "count " << c.count;
        }
    }
}

TEST(PlanSplit, HostCountsAndPrefixForHostsFollowTheDetailsWindow)
{
    // The count is the block's size less network and broadcast address: /24 gives 256 - 2 = 254,
    // and /0 gives 2^32 - 2. By the rule tested here /31 and /32 count 0.
    const std::pair<int, std::uint64_t> counts[] = {
        {0, 4294967294u}, {1, 2147483646u}, {24, 254}, {26, 62}, {29, 6}, {30, 2}, {31, 0}, {32, 0}};
    for (const auto& [prefix, hosts] : counts)
        EXPECT_EQ(Ipv4_Host_Count(prefix), hosts) << "/" << prefix;

    // The other direction: the smallest block with at least hosts + 2 addresses. 62 hosts fill a
    // /26, while 63 need 65 addresses and so a /25. A single host gets a /30. The last row, 2^40,
    // has 32 zero low bits, so a count cut to 32 bits would turn it into 0.
    const std::pair<std::uint64_t, int> prefixes[] = {
        {1, 30},  {2, 30},  {3, 29},          {6, 29},          {7, 28},          {10, 28},
        {14, 28}, {15, 27}, {50, 26},         {62, 26},         {63, 25},         {254, 24},
        {255, 23}, {4294967294u, 0}, {4294967295u, -1}, {std::uint64_t{1} << 40, -1},
    };
    for (const auto& [hosts, prefix] : prefixes)
        EXPECT_EQ(Prefix_For_Hosts(hosts), prefix) << hosts << " hosts";
}

// ---- One row ----

// Describe_Ipv4_Block shows exactly what --report shows for the block's
// network address and mask.
TEST(PlanRow, MatchesTheReportOfTheNetwork)
{
    const char* blocks[] = {
        "10.0.0.0/26",    "10.0.0.0/31",     "10.0.0.1/32",   "0.0.0.0/0",        "0.0.0.0/1",
        "128.0.0.0/1",    "126.0.0.0/7",     "127.0.0.0/8",   "127.1.0.0/16",     "169.254.0.0/16",
        "169.254.7.0/24", "169.0.0.0/8",     "192.168.1.0/24", "223.255.255.0/24", "224.0.0.0/4",
        "224.0.0.0/24",   "239.255.255.0/31", "240.0.0.0/4",   "255.255.255.254/31", "255.255.255.255/32",
        "192.0.0.0/2",    "172.16.0.0/12",   "8.8.8.8/30",
    };
    for (const char* text : blocks) {
        const Block4 block = block_of(text);
        Ipv4_Row row;
        Describe_Ipv4_Block(block, &row);
        const Report report = Compute_Report(block.base, change_mask_bit_to_hex(block.prefix));
        EXPECT_EQ(row.block, block) << text;
        // Holds because each text above already starts at its network address. An entry with host
        // bits would fail here, as block_of masks them off.
        EXPECT_EQ(row.network, text) << text;
        EXPECT_EQ(row.network_start, report.net_start) << text;
        EXPECT_EQ(row.network_end, report.net_end) << text;
        EXPECT_EQ(row.address_count, report.addresses) << text;
        // Whether hosts are shown is taken from the report and not from a table here. The row and
        // Ipv4_Hosts_Shown, which answers without building a row, must both agree with it.
        EXPECT_EQ(row.hosts_shown, !report.hosts_hidden) << text;
        EXPECT_EQ(Ipv4_Hosts_Shown(block.base, block.prefix), !report.hosts_hidden) << text;
        if (row.hosts_shown) {
            EXPECT_EQ(row.host_start, report.host_start) << text;
            EXPECT_EQ(row.host_end, report.host_end) << text;
            EXPECT_EQ(row.broadcast, report.broadcast) << text;
            EXPECT_EQ(row.host_count, report.hosts) << text;
        } else {
            // The joined text is empty only when all three parts are, so one comparison covers
            // them.
            EXPECT_EQ(row.host_start + row.host_end + row.broadcast, "") << text;
            EXPECT_EQ(row.host_count, 0u) << text;
        }
    }
}

// ---- Planning ----

TEST(PlanByHosts, SmallestBlocksLargestFirstInRequestOrder)
{
    // The blocks are listed in the order of the requests, whatever their place in the parent, and
    // the unused blocks by address. An empty blocks text marks a plan that does not fit.
    struct Case {
        const char* parent;
        const char* requests;
        const char* blocks;
        const char* unused;
    };
    // In the third row 120 hosts need 122 addresses and take a /25, 60 need 62 and take a /26 at
    // .128, and 10 need 12 and take a /28 at .192. The rest from .208 to .255 is no single aligned
    // block, so it comes back as a /28 and a /27.
    const Case cases[] = {
        {"10.0.0.0/24", "50", "10.0.0.0/26", "10.0.0.64/26 10.0.0.128/25"},
        {"10.0.0.0/24", "10", "10.0.0.0/28", "10.0.0.16/28 10.0.0.32/27 10.0.0.64/26 10.0.0.128/25"},
        {"10.0.0.0/24", "120=servers,60=lab,10", "10.0.0.0/25 10.0.0.128/26 10.0.0.192/28",
         "10.0.0.208/28 10.0.0.224/27"},
        // Smaller first in the request, placed after the larger; equal sizes keep their order.
        {"10.0.0.0/24", "10=a,100=b,12=c", "10.0.0.128/28 10.0.0.0/25 10.0.0.144/28", "10.0.0.160/27 10.0.0.192/26"},
        {"10.0.0.0/30", "1,2", "", ""},
        {"10.0.0.0/30", "2", "10.0.0.0/30", ""},
        {"0.0.0.0/0", "4294967294", "0.0.0.0/0", ""},
        {"255.255.255.0/24", "100,100", "255.255.255.0/25 255.255.255.128/25", ""},
    };
    for (const Case& c : cases) {
        std::vector<Plan_Request> requests;
        std::string error;
        ASSERT_TRUE(Parse_Plan_Requests(c.requests, &requests, &error)) << c.requests << ": " << error;
        const Plan_Result plan = Plan_Subnets(block_of(c.parent), requests);
        EXPECT_EQ(text_of(plan.blocks), c.blocks) << c.parent << " " << c.requests;
        EXPECT_EQ(text_of(plan.unused), c.unused) << c.parent << " " << c.requests;
        // An empty blocks text stands for a plan that does not fit, which works because no row
        // asks for zero subnets.
        EXPECT_EQ(plan.fits(), *c.blocks != '\0') << c.parent << " " << c.requests;
    }
}

TEST(PlanByHosts, ThatDoesNotFitSaysHowManyAddressesAreMissing)
{
    // The shortage is counted in whole blocks, not hosts: 254 hosts fill the /24 exactly, and one
    // host more costs a /30, so 4 addresses are missing and not 1. The parent is not part of a
    // row, so the calls below have to pair each with the right one.
    const std::pair<const char*, std::uint64_t> cases[] = {
        {"200,100", 128},  // 256 + 128 in 256
        {"1,2", 4},        // 4 + 4 in 4, on 10.0.0.0/30 below
        {"254,1", 4},
    };
    std::vector<Plan_Request> requests;
    std::string error;
    ASSERT_TRUE(Parse_Plan_Requests(cases[0].first, &requests, &error));
    Plan_Result plan = Plan_Subnets(block_of("10.0.0.0/24"), requests);
    EXPECT_EQ(plan.missing, cases[0].second);
    // A plan that does not fit hands out nothing, neither the blocks that would have fitted nor a
    // list of unused ones.
    EXPECT_TRUE(plan.blocks.empty() && plan.unused.empty());

    ASSERT_TRUE(Parse_Plan_Requests(cases[1].first, &requests, &error));
    EXPECT_EQ(Plan_Subnets(block_of("10.0.0.0/30"), requests).missing, cases[1].second);
    ASSERT_TRUE(Parse_Plan_Requests(cases[2].first, &requests, &error));
    EXPECT_EQ(Plan_Subnets(block_of("10.0.0.0/24"), requests).missing, cases[2].second);

    // A request above what IPv4 holds, made without the reader, never fits.
    plan = Plan_Subnets(Block4{0, 0}, {Plan_Request{std::uint64_t{1} << 33, "huge"}});
    EXPECT_FALSE(plan.fits());
    EXPECT_TRUE(plan.blocks.empty());
}

TEST(PlanByHosts, AProvidersPlanAndRowsCountItsUsableHosts)
{
    std::vector<Plan_Request> requests;
    std::string error;
    ASSERT_TRUE(Parse_Plan_Requests("12=app,11=db,4=edge", &requests, &error));
    // aws: 12 hosts need a /27 (27 usable), 11 and 4 a /28, its smallest.
    Plan_Result plan = Plan_Subnets(block_of("10.0.0.0/24"), requests, Reserve::AWS);
    // The /27 covers .0 to .31, so the two /28s follow at .32 and .48 and end at .63. What is left
    // splits into .64/26 and .128/25.
    EXPECT_EQ(text_of(plan.blocks), "10.0.0.0/27 10.0.0.32/28 10.0.0.48/28");
    EXPECT_EQ(text_of(plan.unused), "10.0.0.64/26 10.0.0.128/25");
    // gcp: 4 hosts fit a /29.
    plan = Plan_Subnets(block_of("10.0.0.0/24"), requests, Reserve::GCP);
    // With 4 addresses reserved, 12 hosts fill a /28 exactly (12 + 4 = 16), 11 fit another and 4
    // fill a /29 (4 + 4 = 8).
    EXPECT_EQ(text_of(plan.blocks), "10.0.0.0/28 10.0.0.16/28 10.0.0.32/29");
    // More hosts than an aws /16 holds fit nowhere, however large the parent.
    EXPECT_EQ(Plan_Request_Prefix(65531, Reserve::AWS), 16);
    // 65531 is 65536 - 5, the usable part of a /16. One host more is refused outright instead of
    // moving on to a /15.
    EXPECT_EQ(Plan_Request_Prefix(65532, Reserve::AWS), -1);
    EXPECT_FALSE(Plan_Subnets(Block4{0, 0}, {Plan_Request{65532, ""}}, Reserve::AWS).fits());

    Ipv4_Row row;
    // Of the 16 addresses .16 to .31, the first four and the last are reserved, which leaves 16 -
    // 5 = 11 hosts from .20 to .30.
    Describe_Ipv4_Block(block_of("10.0.0.16/28"), &row, Reserve::AZURE);
    EXPECT_EQ(row.host_start, "10.0.0.20");
    EXPECT_EQ(row.host_end, "10.0.0.30");
    EXPECT_EQ(row.broadcast, "10.0.0.31");
    EXPECT_EQ(row.host_count, 11u);
    // Fills the same row again without a provider: the plain rule must apply by default and
    // overwrite the values of the call before.
    Describe_Ipv4_Block(block_of("10.0.0.16/28"), &row);
    EXPECT_EQ(row.host_start, "10.0.0.17");
    EXPECT_EQ(row.host_count, 14u);
}

TEST(PlanByHosts, ReaderTakesCountsWithNamesAndRefusesTheRest)
{
    std::vector<Plan_Request> requests;
    std::string error;
    // Spaces around the count, the "=" and the name are dropped. A count without "=" is valid and
    // gets an empty name.
    ASSERT_TRUE(Parse_Plan_Requests(" 120 = servers , 60=lab,10", &requests, &error)) << error;
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].hosts, 120u);
    EXPECT_EQ(requests[0].name, "servers");
    EXPECT_EQ(requests[1].name, "lab");
    EXPECT_EQ(requests[2].hosts, 10u);
    EXPECT_EQ(requests[2].name, "");

    // Requests are numbered from 1, and a trailing comma opens an empty second one. The 23-digit
    // count does not fit 64 bits, so it must be caught while it is read: it gets the same message
    // as 4294967295 and must not wrap to a small number. In a message the tab is shown as "?", so
    // the text stays on one line.
    const std::pair<const char*, const char*> bad[] = {
        {"", "the plan is empty: give host counts such as 120=servers,60=lab,10"},
        {"10,", "request 2 \"\": the host count is not a decimal number"},
        {"ten", "request 1 \"ten\": the host count is not a decimal number"},
        {"-5", "request 1 \"-5\": the host count is not a decimal number"},
        {"0=none", "request 1 \"0=none\": a subnet needs at least 1 host"},
        {"10=", "request 1 \"10=\": no name after \"=\""},
        {"4294967295", "request 1 \"4294967295\": more hosts than IPv4 holds (4294967294 at most)"},
        {"99999999999999999999999", "request 1 \"99999999999999999999999\": more hosts than IPv4 holds (4294967294 at most)"},
        {"5=a\tb", "request 1 \"5=a?b\": the name holds a control character"},
    };
    for (const auto& [text, message] : bad) {
        // A list with one entry goes in, and a refused text must leave one entry there, even when
        // the requests before the bad one were readable.
        requests = {Plan_Request{7, "kept"}};
        EXPECT_FALSE(Parse_Plan_Requests(text, &requests, &error)) << text;
        EXPECT_EQ(error, message) << text;
        EXPECT_EQ(requests.size(), 1u) << text;
    }
}

// Random plans: every block holds its hosts in the smallest size, lies
// inside the parent, is aligned and meets no other; the unused blocks fill
// the rest; a plan that does not fit is short by exactly its missing count.
TEST(PlanByHosts, RandomPlansPackEveryBlockInside)
{
    // The seed is fixed and the standard defines what std::mt19937 yields, so a failing round
    // returns on the next run.
    std::mt19937 random(16);
    for (int round = 0; round < 2000; ++round) {
        const int parent_prefix = static_cast<int>(random() % 33);
        // Prefix lengths run from 0 to 32. Clearing the host bits makes the random address a valid
        // network address.
        const Block4 parent{static_cast<std::uint32_t>(random()) & ~Host_Mask<Ipv4>(parent_prefix), parent_prefix};
        // Computed in 64 bits because a /0 has 2^32 addresses, which would wrap to 0 in 32.
        const std::uint64_t size = std::uint64_t{Host_Mask<Ipv4>(parent_prefix)} + 1;
        std::vector<Plan_Request> requests(1 + random() % 6);
        std::uint64_t needed = 0;
        for (Plan_Request& r : requests) {
            // Up to a third of the parent per request, with one to six requests, brings out both
            // plans that fit and plans that don't. The lower bound of 2 keeps the modulus from
            // being 0 for a /31 or /32, where size / 3 is 0.
            r.hosts = 1 + random() % std::max<std::uint64_t>(size / 3, 2);
            // The model's own block size: start at a /30 and double until the block less 2 holds
            // the hosts. For 7 hosts, 4 and 8 are too small (2 and 6 hosts), so 16.
            std::uint64_t block = 4;
            while (block - 2 < r.hosts)
                block *= 2;
            needed += block;
        }
        const Plan_Result plan = Plan_Subnets(parent, requests);
        const std::string where = text_of(parent) + " round " + std::to_string(round);
        // Comparing sums is enough. Power-of-two blocks placed largest first from an aligned base
        // leave no gaps between them, so a plan fits exactly when its total does not exceed the
        // parent's size.
        if (needed > size) {
            EXPECT_EQ(plan.missing, needed - size) << where;
            continue;
        }
        // ASSERT, because a plan that does not fit has no blocks and the loop below indexes one
        // per request.
        ASSERT_TRUE(plan.fits()) << where;
        std::vector<Range4> used;
        std::uint64_t covered = 0;
        for (std::size_t i = 0; i < requests.size(); ++i) {
            const Block4& b = plan.blocks[i];
            EXPECT_GE(Ipv4_Host_Count(b.prefix), requests[i].hosts) << where;
            // The block is the smallest possible if the next smaller size would hold too few
            // hosts. A /30 is exempt, as plans here go no smaller.
            EXPECT_TRUE(b.prefix == 30 || Ipv4_Host_Count(b.prefix + 1) < requests[i].hosts) << where;
            used.push_back(Range_Of(b));
        }
        for (const Block4& b : plan.unused)
            used.push_back(Range_Of(b));
        // Once sorted by first address, overlaps can be found by comparing neighbours alone.
        std::sort(used.begin(), used.end(), [](const Range4& a, const Range4& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < used.size(); ++i) {
            EXPECT_TRUE(used[i].first >= parent.base && used[i].last <= parent.last()) << where;
            if (i > 0) {
                EXPECT_GT(used[i].first, used[i - 1].last) << where;
            }
            // Widened before 1 is added, since a block covering the whole of IPv4 has last - first
            // = 2^32 - 1.
            covered += std::uint64_t{used[i].last - used[i].first} + 1;
        }
        // The ranges lie inside the parent and don't meet, so a total equal to the parent's size
        // proves that there is no gap either.
        EXPECT_EQ(covered, size) << where;
    }
}

// ---- Items, summaries, comparisons ----

TEST(PlanItems, ReadAddressesNetworksAndRanges)
{
    const std::pair<const char*, Range4> good[] = {
        {"192.168.1.7", {ip4(192, 168, 1, 7), ip4(192, 168, 1, 7)}},
        {" 10.0.0.1/24 ", {ip4(10, 0, 0, 0), ip4(10, 0, 0, 255)}},
        {"10.0.0.0/255.255.0.0", {ip4(10, 0, 0, 0), ip4(10, 0, 255, 255)}},
        {"0.0.0.0/0", {0, 0xFFFFFFFFu}},
        {"10.1.0.0-10.1.0.255", {ip4(10, 1, 0, 0), ip4(10, 1, 0, 255)}},
        {"10.1.0.5 - 10.1.0.5", {ip4(10, 1, 0, 5), ip4(10, 1, 0, 5)}},
        {"0.0.0.0-255.255.255.255", {0, 0xFFFFFFFFu}},
    };
    for (const auto& [text, range] : good)
        EXPECT_EQ(item_of(text), range) << text;

    const std::pair<const char*, const char*> bad[] = {
        {"", "empty text where an address, network or range was expected"},
        {"10.0.0.9-10.0.0.1", "\"10.0.0.9-10.0.0.1\": the range ends before it starts"},
        {"10.0.0.300", "\"10.0.0.300\": octet \"300\" is above 255"},
        {"10.0.0.0/33", "\"10.0.0.0/33\": prefix length \"33\" is above 32"},
        {"10.0.0.0/24-10.0.1.0", "\"10.0.0.0/24\": a range's ends are addresses, without a prefix length or mask"},
        {"10.0.0.1-", "empty text where an address was expected"},
        {"10.0.0.1-10.0.0.2-10.0.0.3", "\"10.0.0.2-10.0.0.3\": the address \"10.0.0.2-10.0.0.3\" is not four octets joined by dots"},
    };
    for (const auto& [text, message] : bad) {
        // No text here yields this range, so finding it unchanged shows that a refused item writes
        // nothing to the result.
        Range4 range{1, 2};
        std::string error;
        EXPECT_FALSE(Parse_Ipv4_Item(text, &range, &error)) << text;
        EXPECT_EQ(error, message) << text;
        EXPECT_EQ(range, (Range4{1, 2})) << text;
    }
}

// Reads both lists through item_of, so the tables can mix addresses, networks and ranges, and
// returns what is included less what is excluded.
std::vector<Block4> summary_of(const std::vector<std::string>& include, const std::vector<std::string>& exclude = {})
{
    std::vector<Range4> in, out;
    for (const std::string& text : include)
        in.push_back(item_of(text));
    for (const std::string& text : exclude)
        out.push_back(item_of(text));
    return Summarize<Ipv4>(in, out);
}

TEST(PlanSummarize, FewestBlocksAtEveryEdge)
{
    struct Case {
        std::vector<std::string> include, exclude;
        const char* blocks;
    };
    const Case cases[] = {
        {{"0.0.0.0-255.255.255.255"}, {}, "0.0.0.0/0"},
        {{"128.0.0.0-255.255.255.255"}, {}, "128.0.0.0/1"},
        {{"192.168.1.7"}, {}, "192.168.1.7/32"},
        {{"255.255.255.255"}, {}, "255.255.255.255/32"},
        {{"0.0.0.1-255.255.255.254"}, {}, ""},  // filled in below: 62 blocks
        {{"10.0.0.0/25", "10.0.0.128/25", "192.168.1.7", "10.1.0.0-10.1.0.255"}, {},
         "10.0.0.0/24 10.1.0.0/24 192.168.1.7/32"},
        {{"10.0.0.1/24", "10.0.0.0/24"}, {}, "10.0.0.0/24"},
        {{"10.0.0.0/24"}, {"10.0.0.64/26"}, "10.0.0.0/26 10.0.0.128/25"},
        {{"10.0.0.0/24"}, {"10.0.0.0/24"}, ""},
        {{"10.0.0.0/24"}, {"0.0.0.0/0"}, ""},
        {{"0.0.0.0/0"}, {"0.0.0.0", "255.255.255.255"}, ""},  // 62 blocks too
        {{"10.0.0.0/24", "10.0.2.0/24"}, {"10.0.0.128-10.0.2.127"}, "10.0.0.0/25 10.0.2.128/25"},
        {{"10.0.0.0-10.0.0.4"}, {"10.0.0.2"}, "10.0.0.0/31 10.0.0.3/32 10.0.0.4/32"},
        {{"10.0.0.3-10.0.0.12"}, {}, "10.0.0.3/32 10.0.0.4/30 10.0.0.8/30 10.0.0.12/32"},
    };
    for (const Case& c : cases) {
        const std::vector<Block4> blocks = summary_of(c.include, c.exclude);
        if (c.include[0] == "0.0.0.1-255.255.255.254" || c.exclude.size() == 2) {
            // ASSERT, because front() and back() need a list that is not empty.
            ASSERT_EQ(blocks.size(), 62u);
            EXPECT_EQ(text_of(blocks.front()), "0.0.0.1/32");
            EXPECT_EQ(text_of(blocks.back()), "255.255.255.254/32");
            continue;
        }
        EXPECT_EQ(text_of(blocks), c.blocks) << testing::PrintToString(c.include) << " less "
                                             << testing::PrintToString(c.exclude);
    }
    EXPECT_TRUE(Summarize<Ipv4>({}, {}).empty());
}

// The model: a bitmap of a 2^16 window at the top of the address space, so
// that ranges reaching 255.255.255.255 are tried too.
constexpr std::uint32_t WINDOW = 0xFFFF0000u;

// Yields networks and plain ranges about half and half, all inside the window. bitmap_of depends
// on that, as it indexes without a bounds check.
std::vector<Range4> random_items(std::mt19937& random, std::size_t count)
{
    std::vector<Range4> items;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t a = WINDOW | (random() & 0xFFFFu);
        if (random() % 2 == 0) {
            // Lengths from 16 to 32: a /16 is the window itself, and an aligned block no larger
            // than that can't reach out of it.
            const int prefix = 16 + static_cast<int>(random() % 17);
            items.push_back(Range_Of(Block4{a & ~Host_Mask<Ipv4>(prefix), prefix}));
        } else {
            // The sum is made in 64 bits and then cut to the highest address. In 32 bits a start
            // near the top would wrap to a small number and give a range that ends before it
            // starts.
            const std::uint64_t b = std::min<std::uint64_t>(std::uint64_t{a} + random() % 3000, 0xFFFFFFFFu);
            items.push_back(Range4{a, static_cast<std::uint32_t>(b)});
        }
    }
    return items;
}

std::vector<bool> bitmap_of(const std::vector<Range4>& ranges)
{
    std::vector<bool> bits(0x10000, false);
    // The counter has 64 bits because a range may end at 0xFFFFFFFF. A 32-bit one would wrap to 0
    // there and a <= r.last would hold for good.
    for (const Range4& r : ranges)
        for (std::uint64_t a = r.first; a <= r.last; ++a)
            bits[a - WINDOW] = true;
    return bits;
}

TEST(PlanSummarize, RandomListsGiveTheSameAddressesInMaximalBlocksAndAreIdempotent)
{
    std::mt19937 random(1616);
    for (int round = 0; round < 300; ++round) {
        // At least one included item but possibly no excluded one, so plain merging is tried too.
        const std::vector<Range4> include = random_items(random, 1 + random() % 40);
        const std::vector<Range4> exclude = random_items(random, random() % 8);
        std::vector<bool> expected = bitmap_of(include);
        const std::vector<bool> taken = bitmap_of(exclude);
        // The set that the summary has to describe, worked out address by address with no use of
        // blocks.
        for (std::size_t i = 0; i < expected.size(); ++i)
            expected[i] = expected[i] && !taken[i];

        const std::vector<Block4> blocks = Summarize<Ipv4>(include, exclude);
        std::vector<Range4> ranges;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            ranges.push_back(Range_Of(blocks[i]));
            // A base with no bits under the host mask is aligned to its block's size. With the
            // order check below, this makes the list valid: aligned, ascending and without
            // overlaps.
            EXPECT_EQ(blocks[i].base & Host_Mask<Ipv4>(blocks[i].prefix), 0u) << "round " << round;
            if (i > 0) {
                EXPECT_GT(blocks[i].base, blocks[i - 1].last()) << "round " << round;
            }
        }
        ASSERT_EQ(bitmap_of(ranges), expected) << "round " << round;
        // Fewest blocks: the one cover whose every block is maximal, its
        // parent block not wholly in the set.
        for (const Block4& b : blocks) {
            // The parent is the block one bit shorter, twice the size. If all of it were in the
            // set, the block and its other half should have been merged. Blocks here are /16 or
            // smaller, so the prefix does not fall below 15.
            const Block4 parent{b.base & ~Host_Mask<Ipv4>(b.prefix - 1), b.prefix - 1};
            // For the whole window, a /16, the parent begins at 0xFFFE0000, below the window and
            // outside the set. Starting with false there also keeps the index below from running
            // under 0.
            bool whole = parent.base >= WINDOW;
            for (std::uint64_t a = parent.base; whole && a <= parent.last(); ++a)
                whole = expected[a - WINDOW];
            EXPECT_FALSE(whole) << text_of(b) << " could be " << text_of(parent) << ", round " << round;
        }
        // Feeding the blocks back in must return the same blocks, since nothing in them can be
        // merged any further.
        EXPECT_EQ(Summarize<Ipv4>(ranges, {}), blocks) << "round " << round;
    }
}

TEST(PlanCompare, EveryRelationAndItsMirror)
{
    // The mirror is the answer with a and b exchanged: INSIDE and CONTAINS change places, the
    // other three stay as they are.
    struct Case {
        const char *a, *b;
        Relation relation, mirror;
    };
    const Case cases[] = {
        {"10.0.5.0/24", "10.0.0.0/16", Relation::INSIDE, Relation::CONTAINS},
        {"10.0.0.0/16", "10.0.0.0-10.0.255.255", Relation::EQUAL, Relation::EQUAL},
        {"10.0.0.0-10.0.0.200", "10.0.0.128/25", Relation::OVERLAPS, Relation::OVERLAPS},
        {"10.0.0.0/24", "10.0.1.0/24", Relation::APART, Relation::APART},
        {"10.0.0.255", "10.0.1.0", Relation::APART, Relation::APART},
        {"10.0.0.255", "10.0.0.0/24", Relation::INSIDE, Relation::CONTAINS},
        {"0.0.0.0/0", "255.255.255.255", Relation::CONTAINS, Relation::INSIDE},
        {"10.0.0.0/24", "10.0.0.0-10.0.0.1", Relation::CONTAINS, Relation::INSIDE},
    };
    for (const Case& c : cases) {
        // Compared by name, so that a failure prints words and not numbers.
        EXPECT_STREQ(Relation_Name(Compare_Ranges(item_of(c.a), item_of(c.b))), Relation_Name(c.relation))
            << c.a << " to " << c.b;
        EXPECT_STREQ(Relation_Name(Compare_Ranges(item_of(c.b), item_of(c.a))), Relation_Name(c.mirror))
            << c.b << " to " << c.a;
    }
}

// ---- IPv6 ----

constexpr uint128 v6(std::uint64_t high, std::uint64_t low)
{
    // Joins two halves, as C++ has no 128-bit literals. The cast must come before the shift:
    // shifting a 64-bit value by 64 is undefined.
    return (static_cast<uint128>(high) << 64) | low;
}

TEST(PlanIpv6, SummarizeCompareAndSplitAtTheWidthsEnds)
{
    using Block6 = Net_Block<Ipv6>;
    using Range6 = Net_Range<Ipv6>;
    // The highest IPv6 address. The range from 0 to it has 2^128 addresses, one more than uint128
    // can count, so the summary can't rely on a range's length.
    const uint128 all = ~uint128{0};
    EXPECT_EQ(Summarize<Ipv6>({Range6{0, all}}, {}), (std::vector<Block6>{{0, 0}}));
    EXPECT_EQ(Summarize<Ipv6>({Range6{v6(1ull << 63, 0), all}}, {}), (std::vector<Block6>{{v6(1ull << 63, 0), 1}}));
    // 2001:db8::/32 less 2001:db8::/33 and the last address.
    const uint128 base = v6(0x20010DB800000000ull, 0);
    // Taking away the lower /33 leaves the upper one, 2001:db8:8000::/33. Without its last address
    // that splits into one block of each length from /34 to /128, which is 128 - 34 + 1 = 95.
    const std::vector<Block6> rest =
        Summarize<Ipv6>({Range_Of(Block6{base, 32})}, {Range_Of(Block6{base, 33}), Range6{Block6{base, 32}.last(), Block6{base, 32}.last()}});
    ASSERT_EQ(rest.size(), 95u);  // /34 to /128
    EXPECT_EQ(rest.front(), (Block6{v6(0x20010DB880000000ull, 0), 34}));
    EXPECT_EQ(rest.back().prefix, 128);

    EXPECT_EQ(Compare_Ranges<Ipv6>(Range_Of(Block6{base, 48}), Range_Of(Block6{base, 32})), Relation::INSIDE);
    // 5 and 6 adjoin but share nothing. In the next line the ranges have 6 and 7 in common and
    // each reaches beyond the other.
    EXPECT_EQ(Compare_Ranges<Ipv6>(Range6{0, 5}, Range6{6, all}), Relation::APART);
    EXPECT_EQ(Compare_Ranges<Ipv6>(Range6{0, 7}, Range6{6, all}), Relation::OVERLAPS);

    std::vector<Block6> halves;
    EXPECT_TRUE(Each_Subnet(Block6{0, 0}, 1, [&](const Block6& b) {
        halves.push_back(b);
        return true;
    }));
    EXPECT_EQ(halves, (std::vector<Block6>{{0, 1}, {v6(1ull << 63, 0), 1}}));
    // A /32 has 2^96 subnets of one address, so the last index is 2^96 - 1, which is all shifted
    // right by 32.
    EXPECT_EQ(Subnet_At(Block6{base, 32}, 128, all >> 32), (Block6{Block6{base, 32}.last(), 128}));
    std::uint64_t rounded = 0;
    EXPECT_EQ(Split_Prefix_For_Count(127, 128, 2, &rounded), 128);
}

// The IPv6 operations through their texts, as the command line reads and
// writes them.
using Block6 = Net_Block<Ipv6>;
using Range6 = Net_Range<Ipv6>;

std::string text_of(const Block6& block)
{
    return Ipv6_Canonical(block.base) + "/" + std::to_string(block.prefix);
}

std::string text_of(const std::vector<Block6>& blocks)
{
    std::string text;
    for (const Block6& block : blocks)
        text += (text.empty() ? "" : " ") + text_of(block);
    return text;
}

// The counterpart of item_of: an unreadable text fails the test but does not end it.
Range6 item6_of(const std::string& text)
{
    Range6 range{0, 0};
    std::string error;
    EXPECT_TRUE(Parse_Ipv6_Item(text, &range, &error)) << text << ": " << error;
    return range;
}

TEST(PlanIpv6, SplitEverySubnetToTheLastAddress)
{
    struct Case {
        const char* parent;
        int new_prefix;
        const char* subnets;
    };
    // An address without a prefix length is a /128 and splits into itself. In the ffff row the
    // host bits 1234 are dropped first, and the subnets are then 2^(128-114) = 0x4000 apart, up to
    // the end of the address space.
    const Case cases[] = {
        {"::/0", 1, "::/1 8000::/1"},
        {"2001:db8::6/127", 128, "2001:db8::6/128 2001:db8::7/128"},
        {"2001:db8::7", 128, "2001:db8::7/128"},
        {"ffff:ffff:ffff:ffff:ffff:ffff:ffff:1234/112", 114,
         "ffff:ffff:ffff:ffff:ffff:ffff:ffff:0/114 ffff:ffff:ffff:ffff:ffff:ffff:ffff:4000/114 "
         "ffff:ffff:ffff:ffff:ffff:ffff:ffff:8000/114 ffff:ffff:ffff:ffff:ffff:ffff:ffff:c000/114"},
        {"2001:db8::/32", 34, "2001:db8::/34 2001:db8:4000::/34 2001:db8:8000::/34 2001:db8:c000::/34"},
        {"::ffff:0:0/96", 97, "::ffff:0.0.0.0/97 ::ffff:128.0.0.0/97"},
    };
    for (const Case& c : cases) {
        Block6 parent{0, 0};
        std::string error;
        ASSERT_TRUE(Parse_Ipv6_Network(c.parent, &parent, &error)) << c.parent << ": " << error;
        std::vector<Block6> subnets;
        EXPECT_TRUE(Each_Subnet(parent, c.new_prefix, [&](const Block6& b) {
            subnets.push_back(b);
            return true;
        }));
        EXPECT_EQ(text_of(subnets), c.subnets) << c.parent << " into /" << c.new_prefix;
        for (std::size_t i = 0; i < subnets.size(); ++i)
            EXPECT_EQ(Subnet_Index(parent, c.new_prefix, subnets[i].last()), i) << c.parent;
    }

    // 2^64 subnets of ::/0 into /64s: the first thousand, then the last one.
    std::uint64_t seen = 0;
    // Subnet n of ::/0 cut into /64s has base n times 2^64, so seen gives the expected base. It is
    // widened before the shift, which would otherwise be undefined.
    EXPECT_FALSE(Each_Subnet(Block6{0, 0}, 64, [&](const Block6& b) {
        EXPECT_EQ(b.base, static_cast<uint128>(seen) << 64);
        return ++seen < 1000;
    }));
    // The largest 64-bit index fills the upper four groups with ones and leaves the lower 64 bits
    // zero.
    EXPECT_EQ(text_of(Subnet_At(Block6{0, 0}, 64, ~std::uint64_t{0})), "ffff:ffff:ffff:ffff::/64");
}

TEST(PlanIpv6, ItemsAndNetworksReadAsTheReportReadsThemWithoutZones)
{
    const uint128 all = ~uint128{0};
    // The address 2001:db8::, whose first 32 bits are the number and whose other 96 are zero.
    const uint128 doc = static_cast<uint128>(0x20010DB8u) << 96;
    const std::pair<const char*, Range6> good[] = {
        {"2001:db8::1", {doc | 1, doc | 1}},
        {" 2001:DB8::1/64 ", {doc, doc | 0xFFFFFFFFFFFFFFFFu}},
        {"::/0", {0, all}},
        {"::-ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", {0, all}},
        {"2001:db8::10 - 2001:0db8:0:0:0:0:0:ff", {doc | 0x10, doc | 0xFF}},
        {"::ffff:192.0.2.0-::ffff:192.0.2.255", {0xFFFFC0000200u, 0xFFFFC00002FFu}},
        {"2001:db8::5-2001:db8::5", {doc | 5, doc | 5}},
    };
    for (const auto& [text, range] : good) {
        EXPECT_EQ(item6_of(text), range) << text;
        // The reader for either family must recognise the same text as IPv6 and arrive at the same
        // range.
        Net_Item item;
        std::string error;
        ASSERT_TRUE(Parse_Item(text, &item, &error)) << text;
        EXPECT_TRUE(item.ipv6 && item.v6 == range) << text;
    }

    // The hyphen in "eth-0" belongs to the zone and must not be taken for a range: the message
    // quotes the whole text and speaks of the zone. A range of mixed families is refused with one
    // message, whichever family comes first.
    const std::pair<const char*, const char*> bad[] = {
        {"", "empty text where an address, network or range was expected"},
        {"2001:db8::9-2001:db8::1", "\"2001:db8::9-2001:db8::1\": the range ends before it starts"},
        {"fe80::1%eth0", "\"fe80::1%eth0\": a zone index (\"%\") names a link, not addresses; give the address "
                         "without it"},
        {"fe80::1%eth-0", "\"fe80::1%eth-0\": a zone index (\"%\") names a link, not addresses; give the address "
                          "without it"},
        {"10.0.0.1-2001:db8::1", "\"10.0.0.1-2001:db8::1\": a range's ends are both IPv4 or both IPv6 addresses"},
        {"2001:db8::1-10.0.0.1", "\"2001:db8::1-10.0.0.1\": a range's ends are both IPv4 or both IPv6 addresses"},
        {"2001:db8::/64-2001:db8::1", "\"2001:db8::/64\": a range's ends are addresses, without a prefix length"},
        {"2001:db8::/129", "\"2001:db8::/129\": prefix length \"129\" is above 128"},
        {"1::2::3", "\"1::2::3\": more than one \"::\""},
        {"2001:db8::1-", "empty text where an address was expected"},
    };
    for (const auto& [text, message] : bad) {
        // As in the IPv4 test, a range that no text here gives, to show that a refusal leaves the
        // result alone.
        Range6 range{1, 2};
        std::string error;
        EXPECT_FALSE(Parse_Ipv6_Item(text, &range, &error)) << text;
        EXPECT_EQ(error, message) << text;
        EXPECT_EQ(range, (Range6{1, 2})) << text;
    }

    // The network of a split: host bits dropped, an address alone its /128.
    const std::pair<const char*, const char*> networks[] = {
        {"2001:db8::1/32", "2001:db8::/32"},
        {"2001:db8::1", "2001:db8::1/128"},
        {"ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff/1", "8000::/1"},
        {"fe80::1/0", "::/0"},
    };
    for (const auto& [text, network] : networks) {
        // A start value that none of the expected networks equals, so a reader that succeeded
        // without writing the block would be noticed.
        Block6 block{1, 1};
        std::string error;
        ASSERT_TRUE(Parse_Ipv6_Network(text, &block, &error)) << text << ": " << error;
        EXPECT_EQ(text_of(block), network) << text;
    }
    // Here the zone stands before the prefix length, and the text is refused all the same. The
    // block must keep its start value.
    Block6 block{1, 1};
    std::string error;
    EXPECT_FALSE(Parse_Ipv6_Network("fe80::%eth0/64", &block, &error));
    EXPECT_EQ(error, "\"fe80::%eth0/64\": a zone index (\"%\") names a link, not addresses; give the address "
                     "without it");
    EXPECT_EQ(block, (Block6{1, 1}));
}

TEST(PlanIpv6, SummarizeAndCompareThroughTheirTexts)
{
    struct Case {
        std::vector<std::string> include, exclude;
        const char* blocks;
    };
    // From ::3 to ::c the aligned pieces are 3, 4 to 7, 8 to b, and c. Two /33 halves merge to the
    // /32, and an address already inside adds nothing. A /48 less its lower /49 leaves the upper
    // one, which starts at 2001:db8:0:8000::.
    const Case cases[] = {
        {{"::-ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"}, {}, "::/0"},
        {{"8000::-ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"}, {}, "8000::/1"},
        {{"ffff:ffff:ffff:ffff:ffff:ffff:ffff:fffd-ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"}, {},
         "ffff:ffff:ffff:ffff:ffff:ffff:ffff:fffd/128 ffff:ffff:ffff:ffff:ffff:ffff:ffff:fffe/127"},
        {{"2001:db8::1"}, {}, "2001:db8::1/128"},
        {{"2001:db8::/33", "2001:db8:8000::/33", "2001:db8::5"}, {}, "2001:db8::/32"},
        {{"2001:db8::1/64", "2001:db8::/64"}, {}, "2001:db8::/64"},
        {{"2001:db8::/48"}, {"2001:db8::/49"}, "2001:db8:0:8000::/49"},
        {{"2001:db8::/48"}, {"::/0"}, ""},
        {{"2001:db8::3-2001:db8::c"}, {}, "2001:db8::3/128 2001:db8::4/126 2001:db8::8/126 2001:db8::c/128"},
    };
    for (const Case& c : cases) {
        std::vector<Range6> in, out;
        for (const std::string& text : c.include)
            in.push_back(item6_of(text));
        for (const std::string& text : c.exclude)
            out.push_back(item6_of(text));
        EXPECT_EQ(text_of(Summarize<Ipv6>(in, out)), c.blocks)
            << testing::PrintToString(c.include) << " less " << testing::PrintToString(c.exclude);
    }

    struct Relation_Case {
        const char *a, *b;
        Relation relation, mirror;
    };
    // In the OVERLAPS row the /121 runs from ::80 to ::ff and the range from :: to ::c8. They
    // share ::80 to ::c8, and each has addresses of its own.
    const Relation_Case relations[] = {
        {"2001:db8:5::/48", "2001:db8::/32", Relation::INSIDE, Relation::CONTAINS},
        {"2001:db8::/127", "2001:db8::-2001:db8::1", Relation::EQUAL, Relation::EQUAL},
        {"2001:db8::-2001:db8::c8", "2001:db8::80/121", Relation::OVERLAPS, Relation::OVERLAPS},
        {"2001:db8::/64", "2001:db8:0:1::/64", Relation::APART, Relation::APART},
        {"::/0", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", Relation::CONTAINS, Relation::INSIDE},
        {"::", "::1", Relation::APART, Relation::APART},
    };
    for (const Relation_Case& c : relations) {
        EXPECT_STREQ(Relation_Name(Compare_Ranges(item6_of(c.a), item6_of(c.b))), Relation_Name(c.relation))
            << c.a << " to " << c.b;
        EXPECT_STREQ(Relation_Name(Compare_Ranges(item6_of(c.b), item6_of(c.a))), Relation_Name(c.mirror))
            << c.b << " to " << c.a;
    }
}

// Random lists in a window of 2^16 addresses at the top of the IPv6 space,
// where the 128-bit arithmetic meets its end, against a bitmap of the
// window.
TEST(PlanIpv6, RandomSummariesAtTheTopGiveTheSameAddressesInMaximalBlocks)
{
    // All ones but for the low 16 bits. The number is made 128 bits wide before it is inverted,
    // since otherwise the upper bits would be missing.
    const uint128 window = ~uint128{0xFFFF};
    std::mt19937 random(1717);
    const auto random_ranges = [&](std::size_t count) {
        std::vector<Range6> ranges;
        for (std::size_t i = 0; i < count; ++i) {
            const uint128 a = window | (random() & 0xFFFFu);
            if (random() % 2 == 0) {
                // Lengths from 112 to 128, which keeps the aligned block inside the window of 2^16
                // addresses.
                const int prefix = 112 + static_cast<int>(random() % 17);
                ranges.push_back(Range_Of(Block6{a & ~Host_Mask<Ipv6>(prefix), prefix}));
            } else {
                const uint128 span = random() % 3000;
                // Compares the room left above a with the span before adding. There is no wider
                // type to add in, as the IPv4 test has, and a + span could wrap past the top.
                ranges.push_back(Range6{a, ~uint128{0} - a < span ? ~uint128{0} : a + span});
            }
        }
        return ranges;
    };
    const auto bitmap = [&](const std::vector<Range6>& ranges) {
        std::vector<bool> bits(0x10000, false);
        for (const Range6& r : ranges)
            for (uint128 a = r.first;; ++a) {
                bits[static_cast<std::size_t>(a - window)] = true;
                // The end is tested after the address is marked and before the step. A condition a
                // <= r.last would hold for good when r.last is the highest address, because the
                // counter wraps to 0.
                if (a == r.last)
                    break;
            }
        return bits;
    };
    for (int round = 0; round < 200; ++round) {
        const std::vector<Range6> include = random_ranges(1 + random() % 30);
        const std::vector<Range6> exclude = random_ranges(random() % 6);
        std::vector<bool> expected = bitmap(include);
        const std::vector<bool> taken = bitmap(exclude);
        for (std::size_t i = 0; i < expected.size(); ++i)
            expected[i] = expected[i] && !taken[i];

        const std::vector<Block6> blocks = Summarize<Ipv6>(include, exclude);
        std::vector<Range6> ranges;
        for (const Block6& b : blocks) {
            ranges.push_back(Range_Of(b));
            // Maximal: the block's parent is not wholly in the set.
            const Block6 parent{b.base & ~Host_Mask<Ipv6>(b.prefix - 1), b.prefix - 1};
            // For the window's own /112 the parent starts below the window, so it can't be wholly
            // in the set, and the loop, which would index outside the bitmap, is skipped.
            bool whole = parent.base >= window;
            for (uint128 a = parent.base; whole; ++a) {
                whole = expected[static_cast<std::size_t>(a - window)];
                // Leaves before the increment, which would wrap to 0 when the parent ends at the
                // top of the address space.
                if (a == parent.last())
                    break;
            }
            EXPECT_FALSE(whole) << text_of(b) << " could be " << text_of(parent) << ", round " << round;
        }
        ASSERT_EQ(bitmap(ranges), expected) << "round " << round;
        // The summary of its own result must be that result, block for block.
        EXPECT_EQ(Summarize<Ipv6>(ranges, {}), blocks) << "round " << round;
    }
}

}  // namespace

// ---- The windows' column titles ----

// Block_Column_Titles gives each table's titles in the order the Subnets and
// IPv6 windows show them, a plan's own columns first.
TEST(BlockColumns, TitlesOfEachTable)
{
    // The titles stand in display order, so a change of order fails as well as a change of
    // wording. The plan's row is the IPv4 one with "Name" and "Hosts wanted" in front.
    const struct {
        Block_Table table;
        std::vector<std::string> titles;
    } cases[] = {
        {Block_Table::IPV4_BLOCKS, {"Network", "First host", "Last host", "Broadcast", "Hosts"}},
        {Block_Table::IPV4_PLAN, {"Name", "Hosts wanted", "Network", "First host", "Last host", "Broadcast", "Hosts"}},
        {Block_Table::IPV6_BLOCKS, {"Network", "First address", "Last address", "Addresses"}},
    };
    for (const auto& c : cases) {
        const std::vector<const char*> titles = Block_Column_Titles(c.table);
        // The titles come as C strings. Turning them into std::string compares their text, where
        // comparing the pointers would compare addresses.
        EXPECT_EQ(std::vector<std::string>(titles.begin(), titles.end()), c.titles) << static_cast<int>(c.table);
    }
}
