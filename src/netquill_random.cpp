// Fresh networks drawn at random. Every candidate network of the asked size
// gets a number, pool block after pool block in address order; the numbers
// of the networks an excluded range touches are taken out as whole
// intervals, and the draw picks ranks among the numbers left. So a draw
// costs the same whether 10 or 2^56 networks are left, and no candidate is
// ever listed.
#include "netquill_random.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include <sys/random.h>

void System_Random(void* buffer, std::size_t size)
{
    auto* bytes = static_cast<unsigned char*>(buffer);
    while (size > 0) {
        const ssize_t got = getrandom(bytes, size, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            std::fprintf(stderr, "netquill: the system gives no random bytes: %s\n", std::strerror(errno));
            std::abort();
        }
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
}

uint128 Random_Below(uint128 bound, const Random_Bytes& random)
{
    // The values below threshold are the 2^128 mod bound that would make the
    // low remainders likelier than the others: draw again on them.
    const uint128 threshold = static_cast<uint128>(-bound) % bound;
    for (;;) {
        uint128 value = 0;
        random(&value, sizeof value);
        if (value >= threshold)
            return value % bound;
    }
}

std::vector<Net_Block<Ipv4>> Private_Pool()
{
    return {{0x0A000000u, 8}, {0xAC100000u, 12}, {0xC0A80000u, 16}};
}

std::vector<Net_Block<Ipv6>> Ula_Pool()
{
    return {{static_cast<uint128>(0xFDu) << 120, 8}};
}

namespace {

// An interval of candidate numbers, both ends included.
struct Span {
    uint128 first;
    uint128 last;
};

// Candidate_Space numbers the networks of prefix in pool.
template <class F>
class Candidate_Space {
public:
    // A pool block smaller than prefix holds no network of it: 192.168.0.0/16
    // holds no /12.
    Candidate_Space(const std::vector<Net_Block<F>>& pool, int prefix) : shift_(F::BITS - prefix)
    {
        for (const Net_Block<F>& block : pool) {
            if (block.prefix > prefix)
                continue;
            pool_.push_back(block);
            offsets_.push_back(total_);
            total_ += uint128{1} << (prefix - block.prefix);
        }
    }

    uint128 Total() const { return total_; }

    // Excluded is the sorted, merged intervals of the numbers of the
    // networks that overlap a range of exclude.
    std::vector<Span> Excluded(const std::vector<Net_Range<F>>& exclude) const
    {
        std::vector<Span> spans;
        for (const Net_Range<F>& range : exclude)
            for (std::size_t i = 0; i < pool_.size(); ++i) {
                const auto first = std::max(range.first, pool_[i].base);
                const auto last = std::min(range.last, pool_[i].last());
                if (first <= last)
                    spans.push_back({Number(i, first), Number(i, last)});
            }
        std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.first < b.first; });
        std::vector<Span> merged;
        for (const Span& span : spans) {
            if (!merged.empty() && span.first <= merged.back().last + 1)
                merged.back().last = std::max(merged.back().last, span.last);
            else
                merged.push_back(span);
        }
        return merged;
    }

    // Network is the network numbered number.
    Net_Block<F> Network(uint128 number) const
    {
        std::size_t i = pool_.size() - 1;
        while (offsets_[i] > number)
            --i;
        const auto offset = static_cast<typename F::Value>((number - offsets_[i]) << shift_);
        return Net_Block<F>{static_cast<typename F::Value>(pool_[i].base | offset), F::BITS - shift_};
    }

private:
    // Number is the number of the network of pool block i that holds address.
    uint128 Number(std::size_t i, typename F::Value address) const
    {
        return offsets_[i] + (static_cast<uint128>(address - pool_[i].base) >> shift_);
    }

    std::vector<Net_Block<F>> pool_;
    int shift_;
    std::vector<uint128> offsets_;
    uint128 total_ = 0;
};

uint128 Left_Of(uint128 total, const std::vector<Span>& excluded)
{
    for (const Span& span : excluded)
        total -= span.last - span.first + 1;
    return total;
}

// Distinct_Ranks is count different values below left, each set of them
// equally likely (Floyd's algorithm: count draws, whatever left is).
std::set<uint128> Distinct_Ranks(uint128 left, std::uint64_t count, const Random_Bytes& random)
{
    std::set<uint128> ranks;
    for (uint128 j = left - count; j < left; ++j) {
        const uint128 rank = Random_Below(j + 1, random);
        if (!ranks.insert(rank).second)
            ranks.insert(j);
    }
    return ranks;
}

}  // namespace

template <class F>
uint128 Candidates_Left(const std::vector<Net_Block<F>>& pool, int prefix, const std::vector<Net_Range<F>>& exclude)
{
    const Candidate_Space<F> space(pool, prefix);
    return Left_Of(space.Total(), space.Excluded(exclude));
}

template <class F>
bool Draw_Networks(const std::vector<Net_Block<F>>& pool, int prefix, const std::vector<Net_Range<F>>& exclude,
                   std::uint64_t count, const Random_Bytes& random, std::vector<Net_Block<F>>* drawn)
{
    drawn->clear();
    const Candidate_Space<F> space(pool, prefix);
    const std::vector<Span> excluded = space.Excluded(exclude);
    const uint128 left = Left_Of(space.Total(), excluded);
    if (count > left)
        return false;

    // The rank-th number left, counted in order, skips every excluded
    // interval that starts at or before it.
    std::size_t next = 0;
    uint128 skipped = 0;
    for (const uint128 rank : Distinct_Ranks(left, count, random)) {
        while (next < excluded.size() && excluded[next].first <= rank + skipped) {
            skipped += excluded[next].last - excluded[next].first + 1;
            ++next;
        }
        drawn->push_back(space.Network(rank + skipped));
    }
    return true;
}

template uint128 Candidates_Left<Ipv4>(const std::vector<Net_Block<Ipv4>>&, int, const std::vector<Net_Range<Ipv4>>&);
template uint128 Candidates_Left<Ipv6>(const std::vector<Net_Block<Ipv6>>&, int, const std::vector<Net_Range<Ipv6>>&);
template bool Draw_Networks<Ipv4>(const std::vector<Net_Block<Ipv4>>&, int, const std::vector<Net_Range<Ipv4>>&,
                                  std::uint64_t, const Random_Bytes&, std::vector<Net_Block<Ipv4>>*);
template bool Draw_Networks<Ipv6>(const std::vector<Net_Block<Ipv6>>&, int, const std::vector<Net_Range<Ipv6>>&,
                                  std::uint64_t, const Random_Bytes&, std::vector<Net_Block<Ipv6>>*);
