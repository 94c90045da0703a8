// Tests of the providers' subnet rules at their edges: the sizes each allows,
// the addresses each keeps, and the smallest subnet that holds a number of
// hosts, with the figures each provider documents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "netquill_hosts.h"
#include "netquill_reserve.h"

namespace {

// Goes from name to value and back to name, so Parse_Reserve and the names in Rules_Of cannot
// drift apart.
TEST(Reserve, NamesReadBackAndOthersAreRefused)
{
    for (const char* name : {"standard", "aws", "azure", "gcp"}) {
        Reserve reserve = Reserve::STANDARD;
        ASSERT_TRUE(Parse_Reserve(name, &reserve)) << name;
        EXPECT_STREQ(Rules_Of(reserve).name, name);
    }
    Reserve reserve = Reserve::GCP;
    // Names match exactly: upper case, a trailing blank and empty text are each refused.
    for (const char* bad : {"", "AWS", "aws ", "oracle"})
        EXPECT_FALSE(Parse_Reserve(bad, &reserve)) << bad;
    EXPECT_EQ(Reserve_Names(), "standard, aws, azure, gcp");
}

TEST(Reserve, SizesAllowedAtTheEdges)
{
    struct Case {
        Reserve reserve;
        int prefix;
        bool allowed;
    };
    // Each limit is tried from both sides. A longer prefix is a smaller subnet, so for AWS /16 is
    // the largest allowed and /28 the smallest, while /15 and /29 fall just outside. The standard
    // way takes the whole range from /0 to /32.
    const Case cases[] = {
        {Reserve::AWS, 15, false},  {Reserve::AWS, 16, true},   {Reserve::AWS, 28, true},
        {Reserve::AWS, 29, false},  {Reserve::AZURE, 1, false}, {Reserve::AZURE, 2, true},
        {Reserve::AZURE, 29, true}, {Reserve::AZURE, 30, false}, {Reserve::GCP, 7, false},
        {Reserve::GCP, 8, true},    {Reserve::GCP, 29, true},   {Reserve::GCP, 30, false},
        {Reserve::STANDARD, 0, true}, {Reserve::STANDARD, 32, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Size_Allowed<Ipv4>(c.reserve, c.prefix), c.allowed) << Rules_Of(c.reserve).name << " /" << c.prefix;
    // For IPv6 the three providers take a /64 and neither neighbouring size.
    for (Reserve r : {Reserve::AWS, Reserve::AZURE, Reserve::GCP}) {
        EXPECT_TRUE(Size_Allowed<Ipv6>(r, 64));
        EXPECT_FALSE(Size_Allowed<Ipv6>(r, 63));
        EXPECT_FALSE(Size_Allowed<Ipv6>(r, 65));
    }
    EXPECT_TRUE(Size_Allowed<Ipv6>(Reserve::STANDARD, 127));
    // The wording depends on the range: two different limits are joined by "to", and a single size
    // stands alone.
    EXPECT_EQ(Allowed_Sizes<Ipv4>(Reserve::AWS), "aws subnets are /16 to /28");
    EXPECT_EQ(Allowed_Sizes<Ipv6>(Reserve::GCP), "gcp IPv6 subnets are /64");
}

TEST(Reserve, KeptAndUsableAddressesOfASubnet)
{
    const Net_Block<Ipv4> block{0x0A000000u, 28};  // 10.0.0.0/28
    struct Case {
        Reserve reserve;
        std::vector<std::uint32_t> kept;
        std::uint32_t first, last;
        std::uint64_t count;
    };
    // The block has 16 addresses. AWS and Azure keep the first four and the last, leaving .4 to
    // .14, which is 11; GCP keeps two at each end, leaving .2 to .13, which is 12. The kept
    // addresses are compared in order, so they must come out ascending.
    const Case cases[] = {
        {Reserve::AWS, {0x0A000000u, 0x0A000001u, 0x0A000002u, 0x0A000003u, 0x0A00000Fu}, 0x0A000004u, 0x0A00000Eu, 11},
        {Reserve::AZURE, {0x0A000000u, 0x0A000001u, 0x0A000002u, 0x0A000003u, 0x0A00000Fu}, 0x0A000004u, 0x0A00000Eu, 11},
        {Reserve::GCP, {0x0A000000u, 0x0A000001u, 0x0A00000Eu, 0x0A00000Fu}, 0x0A000002u, 0x0A00000Du, 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Kept_Addresses(c.reserve, block), c.kept) << Rules_Of(c.reserve).name;
        const Usable_Hosts<Ipv4> usable = Usable_Of(c.reserve, block);
        EXPECT_EQ(usable.first, c.first) << Rules_Of(c.reserve).name;
        EXPECT_EQ(usable.last, c.last) << Rules_Of(c.reserve).name;
        EXPECT_TRUE(usable.count == c.count) << Rules_Of(c.reserve).name;
    }
    // An AWS IPv6 /64 keeps its first four addresses and its last.
    const Net_Block<Ipv6> v6{static_cast<uint128>(0x20010DB8u) << 96, 64};
    const std::vector<uint128> kept = Kept_Addresses(Reserve::AWS, v6);
    // The size is asserted first because elements 3 and 4 are read next.
    ASSERT_EQ(kept.size(), 5u);
    EXPECT_TRUE(kept[3] == v6.base + 3 && kept[4] == v6.last());
    // 2^64 does not fit in 64 bits, so the count needs uint128.
    EXPECT_TRUE(Usable_Of(Reserve::AWS, v6).count == (uint128{1} << 64) - 5);
    // GCP keeps four addresses in the IPv4 block above but none here, so the rule depends on the
    // family as well as the provider.
    EXPECT_TRUE(Kept_Addresses(Reserve::GCP, v6).empty());
}

TEST(Reserve, SmallestAllowedSubnetForHosts)
{
    struct Case {
        Reserve reserve;
        std::uint64_t hosts;
        int prefix;
    };
    // Most cases sit on either side of a step. An AWS /28 holds 16 - 5 = 11 hosts, so 12 need a
    // /27, which holds 27, and 28 need a /26. One host still takes a /28, as AWS allows nothing
    // smaller. A /16 holds 65,531; one more would need a /15, which is not allowed, and the answer
    // is -1. For GCP, 300 hosts pass the 252 of a /24 and take a /23.
    const Case cases[] = {
        {Reserve::AWS, 1, 28},       {Reserve::AWS, 11, 28},      {Reserve::AWS, 12, 27},
        {Reserve::AWS, 27, 27},      {Reserve::AWS, 28, 26},      {Reserve::AWS, 65531, 16},
        {Reserve::AWS, 65532, -1},   {Reserve::AZURE, 3, 29},     {Reserve::AZURE, 4, 28},
        {Reserve::GCP, 4, 29},       {Reserve::GCP, 5, 28},       {Reserve::GCP, 300, 23},
        {Reserve::GCP, 16777212, 8}, {Reserve::GCP, 16777213, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Prefix_For_Hosts_In(c.reserve, c.hosts), c.prefix) << Rules_Of(c.reserve).name << " " << c.hosts;
}

}  // namespace

namespace {

// The one rule of a block's hosts, for every table and the report: the
// standard way's edges, and a provider's subnets only where the table counts
// a block as one and the provider allows its size.
TEST(BlockHosts, StandardEdgesAndProvidersSubnets)
{
    // The subnet field is an input, saying whether the table counts the block as one subnet; the
    // fields after it are the expected result.
    struct Case {
        Reserve reserve;
        std::uint32_t base;
        int prefix;
        bool subnet;
        bool shown, named, provider;
        std::uint32_t first, last;
        std::uint64_t count;
    };
    const Case cases[] = {
        {Reserve::STANDARD, 0x0A000000u, 30, true, true, true, false, 0x0A000001u, 0x0A000002u, 2},
        {Reserve::STANDARD, 0x0A000000u, 31, true, true, false, false, 0x0A000001u, 0x0A000000u, 0},
        {Reserve::STANDARD, 0x0A000004u, 32, true, false, true, false, 0x0A000005u, 0x0A000003u, 0},
        {Reserve::STANDARD, 0, 0, true, false, true, false, 1, 0xFFFFFFFEu, 4294967294u},
        {Reserve::STANDARD, 0x7F000000u, 8, true, false, true, false, 0x7F000001u, 0x7FFFFFFEu, 16777214},
        {Reserve::STANDARD, 0xA9FE0000u, 16, true, false, true, false, 0xA9FE0001u, 0xA9FEFFFEu, 65534},
        {Reserve::STANDARD, 0xE0000000u, 24, true, false, true, false, 0xE0000001u, 0xE00000FEu, 254},
        {Reserve::STANDARD, 0xF0000000u, 4, true, false, true, false, 0xF0000001u, 0xFFFFFFFEu, 268435454},
        {Reserve::AWS, 0x0A000000u, 28, true, true, true, true, 0x0A000004u, 0x0A00000Eu, 11},
        {Reserve::AWS, 0x0A000000u, 28, false, true, true, false, 0x0A000001u, 0x0A00000Eu, 14},
        {Reserve::AWS, 0x0A000000u, 30, true, true, true, false, 0x0A000001u, 0x0A000002u, 2},
        {Reserve::GCP, 0x0A000000u, 8, true, true, true, true, 0x0A000002u, 0x0AFFFFFDu, 16777212},
        {Reserve::AZURE, 0xE0000000u, 24, true, false, true, true, 0xE0000004u, 0xE00000FEu, 251},
    };
    for (const Case& c : cases) {
        const Block_Hosts hosts = Hosts_Of(c.reserve, Net_Block<Ipv4>{c.base, c.prefix}, c.subnet);
        const std::string where = std::string(Rules_Of(c.reserve).name) + " " + std::to_string(c.base) + "/" +
                                  std::to_string(c.prefix) + (c.subnet ? " subnet" : "");
        EXPECT_EQ(hosts.shown, c.shown) << where;
        EXPECT_EQ(hosts.named, c.named) << where;
        EXPECT_EQ(hosts.provider, c.provider) << where;
        EXPECT_EQ(hosts.first, c.first) << where;
        EXPECT_EQ(hosts.last, c.last) << where;
        EXPECT_EQ(hosts.count, c.count) << where;
    }
}

}  // namespace
