// How many hosts a block of addresses has, and which: the one rule that the
// details window's report, every table of blocks (--split, --plan,
// --read-plan, the Subnets window, the plan window's tree) and every count of
// hosts (a split's note, a refused --split-hosts) read. No toolkit.
//
// The standard way is the report's: the network and broadcast addresses are
// kept; a /31 has two addresses and no host to name ("----", 0 hosts); a /32
// and /0, and a block of loopback, link-local, multicast or class E
// addresses show no host columns at all. A cloud provider's subnet (a block
// of a size the provider allows, where the table counts it as a subnet)
// leaves to hosts what the provider does not keep (netquill_reserve.h).
#ifndef NETQUILL_NETQUILL_HOSTS_H
#define NETQUILL_NETQUILL_HOSTS_H

#include <cstdint>

#include "netquill_address.h"
#include "netquill_reserve.h"

// Ipv4_Hosts_Shown tells whether the host columns are shown for a block of
// prefix holding address (the report's host section, for the address it
// reports): not for /0 and /32, nor for an address of class D or E,
// loopback or link-local.
bool Ipv4_Hosts_Shown(std::uint32_t address, int prefix);

// Ipv4_Hosts_Named is false for a /31, whose first and last host are written
// NO_HOST.
constexpr bool Ipv4_Hosts_Named(int prefix) { return prefix != 31; }
constexpr const char* NO_HOST = "----";

// Ipv4_Host_Count is the standard number of hosts in an IPv4 block of prefix
// (0 to 32): the addresses less the network and the broadcast address, and 0
// for /31 and /32.
constexpr std::uint64_t Ipv4_Host_Count(int prefix)
{
    return prefix >= 31 ? 0 : (std::uint64_t{1} << (32 - prefix)) - 2;
}

// Counted_By_Provider is true when a block of prefix in family F, which its
// table counts as a subnet (subnet), is counted the way of reserve: reserve
// is a provider and allows the size. A plan's unused block, a plan file's
// block with parts and free space are no subnets.
template <class F>
bool Counted_By_Provider(Reserve reserve, int prefix, bool subnet)
{
    return subnet && reserve != Reserve::STANDARD && Size_Allowed<F>(reserve, prefix);
}

// Block_Hosts is what is shown of an IPv4 block's hosts, for 10.0.0.0/28 in
// the comments.
struct Block_Hosts {
    bool shown = false;     // the host columns are shown at all (Ipv4_Hosts_Shown)
    bool named = false;     // first and last are addresses; false for a standard /31 (NO_HOST)
    bool provider = false;  // counted the provider's way (Counted_By_Provider)
    std::uint32_t first = 0;  // 10.0.0.1; aws 10.0.0.4
    std::uint32_t last = 0;   // 10.0.0.14
    std::uint64_t count = 0;  // 14; aws 11
};

// Hosts_Of is the hosts of block under reserve, block being one its table
// counts as a subnet when subnet is true. The values are filled even where
// shown is false, for the sizes a count of hosts is asked of (a /8 of
// loopback holds 16777214 hosts when planned); a table leaves them out.
Block_Hosts Hosts_Of(Reserve reserve, const Net_Block<Ipv4>& block, bool subnet = true);

#endif
