// The two address families the planning code works on, as small traits
// types: the unsigned value that holds one address and its width in bits.
// Code written against a family (blocks, ranges, splitting, summarising)
// serves IPv4's 32-bit and IPv6's 128-bit addresses alike. No toolkit.
#ifndef NETQUILL_NETQUILL_ADDRESS_H
#define NETQUILL_NETQUILL_ADDRESS_H

#include <cstdint>

// uint128 holds one IPv6 address, the first group in the most significant
// bits. GCC and Clang have the type on every 64-bit target; __extension__
// keeps -Wpedantic quiet about it.
__extension__ typedef unsigned __int128 uint128;

struct Ipv4 {
    using Value = std::uint32_t;
    static constexpr int BITS = 32;
};

struct Ipv6 {
    using Value = uint128;
    static constexpr int BITS = 128;
};

// Host_Mask is the host part of a block of family F with prefix length
// prefix (0 to F::BITS): all ones below the prefix, 0 for a full-length
// prefix. The shift by the whole width is undefined, so /0 is its own case.
template <class F>
constexpr typename F::Value Host_Mask(int prefix)
{
    using V = typename F::Value;
    return prefix <= 0 ? ~V{0} : prefix >= F::BITS ? V{0} : static_cast<V>((V{1} << (F::BITS - prefix)) - 1);
}

// Net_Block is one CIDR block: base has no bits set below the prefix.
template <class F>
struct Net_Block {
    typename F::Value base;
    int prefix;

    constexpr typename F::Value last() const { return base | Host_Mask<F>(prefix); }
    constexpr bool operator==(const Net_Block& other) const { return base == other.base && prefix == other.prefix; }
};

// Net_Range is every address from first to last, both included, so that a
// range may end at the family's last address without a value one past it.
// first <= last.
template <class F>
struct Net_Range {
    typename F::Value first;
    typename F::Value last;

    constexpr bool operator==(const Net_Range& other) const { return first == other.first && last == other.last; }
};

template <class F>
constexpr Net_Range<F> Range_Of(const Net_Block<F>& block)
{
    return Net_Range<F>{block.base, block.last()};
}

#endif
