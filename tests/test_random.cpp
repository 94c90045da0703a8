// Tests of the fresh networks drawn at random: how many candidates are left,
// draws replayed from a fixed byte stream against a list of every candidate
// made the slow way, and the real draws from the system's source: inside
// their pool and aligned, each private block hit in proportion to its
// networks, and no two IPv6 Global IDs alike.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "netquill_random.h"
#include "reference_ip.h"

namespace {

using Block4 = Net_Block<Ipv4>;
using Range4 = Net_Range<Ipv4>;

std::uint32_t address(const char* text)
{
    unsigned a = 0, b = 0, c = 0, d = 0;
    EXPECT_EQ(std::sscanf(text, "%u.%u.%u.%u", &a, &b, &c, &d), 4) << text;
    return reference::ip4(a, b, c, d);
}

Range4 range_of(const char* first, const char* last)
{
    return Range4{address(first), address(last)};
}

// A byte stream that replays the same draws: a counter through a mixer.
Random_Bytes replayed(std::uint64_t seed)
{
    return [state = seed](void* buffer, std::size_t size) mutable {
        auto* bytes = static_cast<unsigned char*>(buffer);
        for (std::size_t i = 0; i < size; ++i) {
            std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
            bytes[i] = static_cast<unsigned char>(z >> 56);
        }
    };
}

// every_candidate lists, one address at a time, the networks of prefix in
// the private blocks that overlap no range of exclude: the slow model.
std::vector<Block4> every_candidate(int prefix, const std::vector<Range4>& exclude)
{
    std::vector<Block4> all;
    for (const Block4& pool : Private_Pool()) {
        if (pool.prefix > prefix)
            continue;
        const std::uint64_t size = std::uint64_t{1} << (32 - prefix);
        for (std::uint64_t base = pool.base; base <= pool.last(); base += size) {
            bool free = true;
            for (const Range4& r : exclude)
                free = free && (r.last < base || r.first > base + size - 1);
            if (free)
                all.push_back(Block4{static_cast<std::uint32_t>(base), prefix});
        }
    }
    return all;
}

std::string text_of(const Block4& block)
{
    return reference::dotted(block.base) + "/" + std::to_string(block.prefix);
}

TEST(RandomPrivate, CandidatesLeftCountEveryPrivateNetworkOfTheSize)
{
    struct Case {
        int prefix;
        std::vector<Range4> exclude;
        std::uint64_t left;
    };
    const Case cases[] = {
        {8, {}, 1},
        {12, {}, 16 + 1},
        {16, {}, 256 + 16 + 1},
        {24, {}, 69888},
        {32, {}, (1u << 24) + (1u << 20) + (1u << 16)},
        {24, {range_of("10.0.0.0", "10.255.255.255")}, 4096 + 256},
        {24, {range_of("192.168.1.77", "192.168.1.77")}, 69887},
        // One range across two pools, touching a network at each end.
        {24, {range_of("10.255.255.255", "172.16.0.0")}, 69886},
        // Overlapping and repeated ranges count once.
        {24, {range_of("10.0.0.0", "10.0.1.255"), range_of("10.0.1.0", "10.0.2.0"), range_of("10.0.0.5", "10.0.0.5")},
         69888 - 3},
        {8, {range_of("10.1.2.3", "10.1.2.3")}, 0},
        {16, {range_of("0.0.0.0", "255.255.255.255")}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Candidates_Left(Private_Pool(), c.prefix, c.exclude), uint128{c.left}) << "/" << c.prefix;
        if (c.left < 5000) {
            EXPECT_EQ(every_candidate(c.prefix, c.exclude).size(), c.left) << "/" << c.prefix;
        }
    }
    EXPECT_EQ(Candidates_Left(Ula_Pool(), 48, std::vector<Net_Range<Ipv6>>{}), uint128{1} << 40);
    EXPECT_EQ(Candidates_Left(Ula_Pool(), 64, std::vector<Net_Range<Ipv6>>{}), uint128{1} << 56);
}

TEST(RandomPrivate, ReplayedDrawsAreDifferentCandidatesInOrderAndAllWhenAskedForAll)
{
    struct Case {
        int prefix;
        std::vector<Range4> exclude;
    };
    const Case cases[] = {
        {12, {}},
        {13, {range_of("10.0.0.0", "10.63.255.255")}},
        {16, {range_of("10.5.0.0", "10.200.3.3"), range_of("172.16.0.1", "172.17.0.0")}},
        {18, {range_of("192.168.0.0", "192.168.255.255"), range_of("10.0.0.0", "10.0.0.0")}},
    };
    for (const Case& c : cases) {
        const std::vector<Block4> model = every_candidate(c.prefix, c.exclude);
        const std::set<std::string> allowed = [&] {
            std::set<std::string> texts;
            for (const Block4& b : model)
                texts.insert(text_of(b));
            return texts;
        }();
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            const std::uint64_t count = seed == 20 ? model.size() : seed % model.size() + 1;
            std::vector<Block4> drawn;
            ASSERT_TRUE(Draw_Networks(Private_Pool(), c.prefix, c.exclude, count, replayed(seed), &drawn));
            ASSERT_EQ(drawn.size(), count);
            for (std::size_t i = 0; i < drawn.size(); ++i) {
                EXPECT_TRUE(allowed.count(text_of(drawn[i]))) << "/" << c.prefix << " drew " << text_of(drawn[i]);
                if (i > 0) {
                    EXPECT_LT(drawn[i - 1].base, drawn[i].base) << "/" << c.prefix << " seed " << seed;
                }
            }
            if (count == model.size()) {
                EXPECT_TRUE(drawn == model) << "/" << c.prefix << ": a draw of all is every candidate";
            }
        }
        std::vector<Block4> drawn{Block4{1, 32}};
        EXPECT_FALSE(Draw_Networks(Private_Pool(), c.prefix, c.exclude, model.size() + 1, replayed(7), &drawn));
        EXPECT_TRUE(drawn.empty());
    }
}

// binomial_bounds gives the least lo and the greatest hi such that a
// binomial(n, p) count falls below lo, and above hi, each with probability
// at most tail.
std::pair<int, int> binomial_bounds(int n, double p, double tail)
{
    std::vector<long double> pmf(static_cast<std::size_t>(n) + 1);
    for (int k = 0; k <= n; ++k)
        pmf[static_cast<std::size_t>(k)] =
            std::exp(std::lgamma(n + 1.0L) - std::lgamma(k + 1.0L) - std::lgamma(n - k + 1.0L) +
                     k * std::log(static_cast<long double>(p)) + (n - k) * std::log1p(-static_cast<long double>(p)));
    int lo = 0;
    for (long double below = 0; lo < n && below + pmf[static_cast<std::size_t>(lo)] <= tail; ++lo)
        below += pmf[static_cast<std::size_t>(lo)];
    int hi = n;
    for (long double above = 0; hi > 0 && above + pmf[static_cast<std::size_t>(hi)] <= tail; --hi)
        above += pmf[static_cast<std::size_t>(hi)];
    return {lo, hi};
}

TEST(RandomPrivate, SystemDrawsHitEachPrivateBlockInProportionToItsNetworks)
{
    constexpr int DRAWS = 2000;
    int hits[3] = {0, 0, 0};
    const std::vector<Block4> pool = Private_Pool();
    for (int i = 0; i < DRAWS; ++i) {
        std::vector<Block4> drawn;
        ASSERT_TRUE(Draw_Networks(pool, 24, {}, 1, System_Random, &drawn));
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].base & 0xFFu, 0u) << text_of(drawn[0]);
        int in = 0;
        for (std::size_t b = 0; b < pool.size(); ++b) {
            if (drawn[0].base >= pool[b].base && drawn[0].base <= pool[b].last()) {
                ++hits[b];
                ++in;
            }
        }
        EXPECT_EQ(in, 1) << text_of(drawn[0]);
    }
    // The 192.168 share is 256 in 69,888: about 7 of 2,000 draws, too few for
    // a chi-square test. Each block's count is held to the bounds of its own
    // binomial law, which a fair draw crosses less than once in 10^6 runs.
    const double shares[3] = {65536.0 / 69888, 4096.0 / 69888, 256.0 / 69888};
    for (int b = 0; b < 3; ++b) {
        const auto [lo, hi] = binomial_bounds(DRAWS, shares[b], 1e-6 / 6);
        EXPECT_GE(hits[b], lo) << "block " << b;
        EXPECT_LE(hits[b], hi) << "block " << b;
    }
}

TEST(RandomUla, SystemDrawsAreUniqueLocalAlignedAndTheirGlobalIdsDiffer)
{
    std::set<std::uint64_t> global_ids;
    for (int prefix : {48, 56, 64})
        for (int i = 0; i < 2000; ++i) {
            std::vector<Net_Block<Ipv6>> drawn;
            ASSERT_TRUE(Draw_Networks(Ula_Pool(), prefix, {}, 1, System_Random, &drawn));
            const uint128 base = drawn.at(0).base;
            EXPECT_EQ(static_cast<unsigned>(base >> 120), 0xFDu);
            EXPECT_EQ(drawn[0].prefix, prefix);
            EXPECT_EQ(base & Host_Mask<Ipv6>(prefix), uint128{0});
            if (prefix == 48)
                global_ids.insert(static_cast<std::uint64_t>(base >> 80) & 0xFFFFFFFFFFu);
        }
    EXPECT_EQ(global_ids.size(), 2000u);
}

TEST(RandomUla, ExcludedGlobalIdsAreNeverDrawn)
{
    // All of fd00::/8 but one /48 excluded: that /48 is the only answer.
    const uint128 kept = uint128{0xFD123456789Au} << 80;
    const std::vector<Net_Range<Ipv6>> exclude = {{uint128{0xFDu} << 120, kept - 1},
                                                  {kept + (uint128{1} << 80), (uint128{0xFEu} << 120) - 1}};
    EXPECT_EQ(Candidates_Left(Ula_Pool(), 48, exclude), uint128{1});
    std::vector<Net_Block<Ipv6>> drawn;
    ASSERT_TRUE(Draw_Networks(Ula_Pool(), 48, exclude, 1, System_Random, &drawn));
    EXPECT_TRUE(drawn.at(0).base == kept);
    EXPECT_FALSE(Draw_Networks(Ula_Pool(), 48, exclude, 2, System_Random, &drawn));
}

}  // namespace
