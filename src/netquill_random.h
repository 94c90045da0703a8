// Fresh networks drawn at random: a private IPv4 network (inside 10.0.0.0/8,
// 172.16.0.0/12 and 192.168.0.0/16) or an IPv6 unique local network (RFC
// 4193: fd00::/8, a random 40-bit Global ID), so that two sites that meet one
// day are unlikely to have picked the same one. The randomness is the
// system's own (getrandom), never the time or a fixed seed. No toolkit.
#ifndef NETQUILL_NETQUILL_RANDOM_H
#define NETQUILL_NETQUILL_RANDOM_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "netquill_address.h"

// Random_Bytes fills its buffer with random bytes. The program's one is
// System_Random; the tests give their own to replay a draw.
using Random_Bytes = std::function<void(void* buffer, std::size_t size)>;

// System_Random fills buffer from the kernel's secure source (getrandom),
// waiting for it to be seeded at boot; it aborts the program if the kernel
// cannot give random bytes at all, rather than hand out a guessable network.
void System_Random(void* buffer, std::size_t size);

// Random_Below is a value drawn uniformly from 0 to bound - 1 (bound > 0),
// by rejection, so that no value is likelier than another.
uint128 Random_Below(uint128 bound, const Random_Bytes& random);

// The prefix lengths each kind of fresh network may have: an IPv4 private
// network from /8 (10.0.0.0/8 itself) to /32; an IPv6 unique local one from
// /48 (a whole Global ID) to /64 (one subnet of it).
constexpr int PRIVATE_SHORTEST = 8;
constexpr int PRIVATE_LONGEST = 32;
constexpr int ULA_SHORTEST = 48;
constexpr int ULA_LONGEST = 64;

// The most networks one draw gives: each is kept until the draw is done.
constexpr std::uint64_t DRAW_AT_MOST = std::uint64_t{1} << 20;

// Private_Pool is where --random-private draws from: the three private IPv4
// blocks, in address order.
std::vector<Net_Block<Ipv4>> Private_Pool();

// Ula_Pool is where --random-ula draws from: fd00::/8, the unique local
// addresses whose L bit is set (fc00::/8 is left to a central registry).
std::vector<Net_Block<Ipv6>> Ula_Pool();

// Candidates_Left is how many networks of prefix lie inside the blocks of
// pool (none overlapping another) and overlap none of exclude. It is below
// 2^120 for every pool above.
template <class F>
uint128 Candidates_Left(const std::vector<Net_Block<F>>& pool, int prefix, const std::vector<Net_Range<F>>& exclude);

// Draw_Networks picks count different networks of prefix, each equally
// likely, among those that Candidates_Left counts, and gives them in address
// order. When fewer than count are left it gives none and returns false.
// count is at most DRAW_AT_MOST.
template <class F>
bool Draw_Networks(const std::vector<Net_Block<F>>& pool, int prefix, const std::vector<Net_Range<F>>& exclude,
                   std::uint64_t count, const Random_Bytes& random, std::vector<Net_Block<F>>* drawn);

extern template uint128 Candidates_Left<Ipv4>(const std::vector<Net_Block<Ipv4>>&, int,
                                              const std::vector<Net_Range<Ipv4>>&);
extern template uint128 Candidates_Left<Ipv6>(const std::vector<Net_Block<Ipv6>>&, int,
                                              const std::vector<Net_Range<Ipv6>>&);
extern template bool Draw_Networks<Ipv4>(const std::vector<Net_Block<Ipv4>>&, int,
                                         const std::vector<Net_Range<Ipv4>>&, std::uint64_t, const Random_Bytes&,
                                         std::vector<Net_Block<Ipv4>>*);
extern template bool Draw_Networks<Ipv6>(const std::vector<Net_Block<Ipv6>>&, int,
                                         const std::vector<Net_Range<Ipv6>>&, std::uint64_t, const Random_Bytes&,
                                         std::vector<Net_Block<Ipv6>>*);

#endif
