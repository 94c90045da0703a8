// Subnet planning over whole blocks of addresses: cutting a network into
// equal subnets, placing subnets by host counts, summarising lists of
// networks, ranges and addresses into the fewest blocks, and comparing two
// of them. The code is written once for both families (netquill_address.h):
// the templates are built for Ipv4 and Ipv6 in netquill_plan.cpp. A split is
// produced one row at a time and never held as a list, so 0.0.0.0/0 cut into
// /32s runs in constant memory. No toolkit.
#ifndef NETQUILL_NETQUILL_PLAN_H
#define NETQUILL_NETQUILL_PLAN_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "netquill_address.h"
#include "netquill_hosts.h"
#include "netquill_reserve.h"

// ---- Writing a network ----

// Network_Text writes block as "10.0.0.0/24", or an IPv6 one in RFC 5952's
// form, "2001:db8::/48": as the command line, plan files and the windows
// write a network. Built for Ipv4 and Ipv6.
template <class F>
std::string Network_Text(const Net_Block<F>& block);

// ---- Splitting ----

// Subnet_At is the subnet number index (from 0, in address order) of parent
// cut into subnets of new_prefix (parent.prefix <= new_prefix <= F::BITS).
// index is below 2^(new_prefix - parent.prefix).
template <class F>
constexpr Net_Block<F> Subnet_At(const Net_Block<F>& parent, int new_prefix, typename F::Value index)
{
    using V = typename F::Value;
    const V offset = new_prefix >= F::BITS ? index : new_prefix <= 0 ? V{0} : static_cast<V>(index << (F::BITS - new_prefix));
    return Net_Block<F>{static_cast<V>(parent.base | offset), new_prefix};
}

// Subnet_Index is the number of the subnet of new_prefix inside parent that
// holds address (an address of parent).
template <class F>
constexpr typename F::Value Subnet_Index(const Net_Block<F>& parent, int new_prefix, typename F::Value address)
{
    using V = typename F::Value;
    const V offset = static_cast<V>(address - parent.base);
    return new_prefix >= F::BITS ? offset : new_prefix <= 0 ? V{0} : static_cast<V>(offset >> (F::BITS - new_prefix));
}

// Each_Subnet calls visit(Net_Block<F>) for every subnet of new_prefix in
// parent, in address order, until visit returns false. It returns false when
// visit stopped it. The last subnet may end at the family's last address, so
// the loop counts subnets and never steps one block past the end.
template <class F, class Visit>
bool Each_Subnet(const Net_Block<F>& parent, int new_prefix, Visit&& visit)
{
    using V = typename F::Value;
    const int steps = new_prefix - parent.prefix;  // 2^steps subnets
    const V last_index = steps <= 0 ? V{0} : steps >= F::BITS ? ~V{0} : static_cast<V>((V{1} << steps) - 1);
    for (V index = 0;; ++index) {
        if (!visit(Subnet_At(parent, new_prefix, index)))
            return false;
        if (index == last_index)
            return true;
    }
}

// Split_Prefix_For_Count is the prefix that cuts a block of parent_prefix
// (in a family bits wide) into count equal subnets, count rounded up to the
// next power of two, which *rounded receives. It is -1 when count is 0,
// when the block holds fewer than count addresses, or when count is above
// 2^63 (its power of two, 2^64, fits in no 64-bit count).
int Split_Prefix_For_Count(int parent_prefix, int bits, std::uint64_t count, std::uint64_t* rounded);

// Prefix_For_Hosts is the longest IPv4 prefix whose Ipv4_Host_Count is at
// least hosts (1 or 2 hosts need a /30); -1 when hosts is above 2^32 - 2.
int Prefix_For_Hosts(std::uint64_t hosts);

// ---- One row of a table of IPv4 blocks ----

// The texts of one IPv4 block, as a split, a plan and a summary list it, for
// 10.0.0.0/26 in the comments. The host fields are the block's Hosts_Of:
// when hosts_shown is false they are empty; a /31 has NO_HOST for both hosts
// and 0 hosts, as in the report.
struct Ipv4_Row {
    Net_Block<Ipv4> block;
    std::string network;        // "10.0.0.0/26"
    std::string network_start;  // "10.0.0.0"
    std::string network_end;    // "10.0.0.63"
    std::uint64_t address_count = 0;  // 64
    bool hosts_shown = false;
    std::string host_start;     // "10.0.0.1"
    std::string host_end;       // "10.0.0.62"
    std::string broadcast;      // "10.0.0.63"
    std::uint64_t host_count = 0;     // 62
};

// Describe_Ipv4_Block fills *row for block, with the texts of its columns
// (netquill_columns.h). With a provider other than STANDARD that allows the
// block's size, first host, last host and host count are the addresses the
// provider leaves to hosts: 10.0.0.4, 10.0.0.14 and 11 for an aws /28. A
// block its table counts as no subnet is described with STANDARD.
void Describe_Ipv4_Block(const Net_Block<Ipv4>& block, Ipv4_Row* row, Reserve reserve = Reserve::STANDARD);

// ---- Planning by host counts ----

// One request of a plan: a number of hosts and an optional name ("" for none).
struct Plan_Request {
    std::uint64_t hosts = 0;
    std::string name;
};

// The answer of Plan_Subnets. When the plan fits, blocks[i] is the block of
// request i and unused covers the rest of the parent in the fewest blocks,
// in address order, and missing is 0. When it does not, blocks and unused
// are empty and missing is the number of addresses the parent lacks.
struct Plan_Result {
    std::vector<Net_Block<Ipv4>> blocks;
    std::vector<Net_Block<Ipv4>> unused;
    std::uint64_t missing = 0;

    bool fits() const { return missing == 0; }
};

// Plan_Subnets gives each request the smallest block whose Ipv4_Host_Count
// holds its hosts, placing the largest first, each at the lowest free
// aligned address of parent; equal sizes keep the order of the requests.
// Every block it gives lies inside parent. With a provider, a block is the
// smallest size the provider allows whose usable count holds the hosts
// (Prefix_For_Hosts_In); a request no allowed size holds cannot fit, as a
// request of more hosts than IPv4 holds (Plan_Request_Prefix tells which).
Plan_Result Plan_Subnets(const Net_Block<Ipv4>& parent, const std::vector<Plan_Request>& requests,
                         Reserve reserve = Reserve::STANDARD);

// Plan_Request_Prefix is the prefix of the block Plan_Subnets gives a
// request of hosts under reserve; -1 when no size the provider allows holds
// them.
int Plan_Request_Prefix(std::uint64_t hosts, Reserve reserve);

// Refused_Request tells which request of requests no size that reserve
// allows holds, the first such, as '--plan' names it: 'request 2
// "70000=big": aws subnets are /16 to /28, holding 65531 hosts at most';
// "" when every request fits a size.
std::string Refused_Request(const std::vector<Plan_Request>& requests, Reserve reserve);

// Parse_Plan_Requests reads "120=servers,60=lab,10": hosts, each with an
// optional "=name", joined by commas. On error it sets *error to one line
// that names the bad part and returns false.
bool Parse_Plan_Requests(std::string_view text, std::vector<Plan_Request>* requests, std::string* error);

// ---- Summarising and comparing ----

// Parse_Ipv4_Item reads one item of a list: "a.b.c.d" (that address),
// "a.b.c.d/n" or "a.b.c.d/m.m.m.m" (the network; host bits set are dropped,
// as the details window reads 10.0.0.1/24 as 10.0.0.0/24) or
// "a.b.c.d-e.f.g.h" (a range, both ends included; blanks around the '-'
// allowed). Blanks around the whole are ignored; octets are read as
// Parse_Address_Mask reads them. A reversed range is an error. On error it
// sets *error to one line that names the bad part and returns false.
bool Parse_Ipv4_Item(std::string_view text, Net_Range<Ipv4>* range, std::string* error);

// Parse_Ipv6_Item reads one IPv6 item as Parse_Ipv4_Item reads an IPv4 one,
// each address in any form Parse_Ipv6 reads: an address alone (2001:db8::1,
// that one address), a network (2001:db8::1/64 is 2001:db8::/64) or a range
// of two addresses joined by '-' (2001:db8::10-2001:db8::ff). A zone index is
// refused: fe80::1%eth0 and fe80::1%eth1 are two hosts on two links, which a
// block written without its zone could not tell apart. On error it sets
// *error to one line that names the bad part and returns false.
bool Parse_Ipv6_Item(std::string_view text, Net_Range<Ipv6>* range, std::string* error);

// Parse_Ipv6_Network reads the network to split: an IPv6 address with an
// optional prefix length, host bits dropped (2001:db8::1/32 is
// 2001:db8::/32), an address alone being its /128. A zone index is refused as
// Parse_Ipv6_Item refuses it. On error it sets *error to one line and returns
// false.
bool Parse_Ipv6_Network(std::string_view text, Net_Block<Ipv6>* block, std::string* error);

// Net_Item is one item of a list that may mix the families: v4 holds it when
// ipv6 is false, v6 when it is true.
struct Net_Item {
    bool ipv6 = false;
    Net_Range<Ipv4> v4{0, 0};
    Net_Range<Ipv6> v6{0, 0};
};

// Parse_Item reads text with Parse_Ipv6_Item when it holds a ':' (which no
// IPv4 text does), otherwise with Parse_Ipv4_Item.
bool Parse_Item(std::string_view text, Net_Item* item, std::string* error);

// Each_Block_In_Range calls visit(Net_Block<F>) for the fewest blocks that
// cover range exactly, in address order.
template <class F, class Visit>
void Each_Block_In_Range(const Net_Range<F>& range, Visit&& visit)
{
    using V = typename F::Value;
    V first = range.first;
    for (;;) {
        // The largest block that starts at first and ends no later than last.
        int prefix = 0;
        while (prefix < F::BITS && ((first & Host_Mask<F>(prefix)) != 0 || (first | Host_Mask<F>(prefix)) > range.last))
            ++prefix;
        const Net_Block<F> block{first, prefix};
        visit(block);
        if (block.last() == range.last)
            return;
        first = static_cast<V>(block.last() + 1);
    }
}

// Summarize gives the fewest blocks that cover exactly the addresses of
// include less those of exclude, sorted; ranges may overlap and come in any
// order. It takes O(n log n) for n ranges. Summarising its answer again
// gives the same answer.
template <class F>
std::vector<Net_Block<F>> Summarize(std::vector<Net_Range<F>> include, std::vector<Net_Range<F>> exclude);

// How the first of two sets of addresses stands to the second.
enum class Relation { INSIDE, EQUAL, CONTAINS, OVERLAPS, APART };

// Relation_Name is "inside", "equal", "contains", "overlaps" or "apart".
const char* Relation_Name(Relation relation);

// Compare_Ranges tells how a stands to b: INSIDE when b holds all of a and
// more, CONTAINS the other way round, OVERLAPS when they share addresses and
// neither holds the other, APART when they share none.
template <class F>
Relation Compare_Ranges(const Net_Range<F>& a, const Net_Range<F>& b);

extern template std::vector<Net_Block<Ipv4>> Summarize<Ipv4>(std::vector<Net_Range<Ipv4>>, std::vector<Net_Range<Ipv4>>);
extern template std::vector<Net_Block<Ipv6>> Summarize<Ipv6>(std::vector<Net_Range<Ipv6>>, std::vector<Net_Range<Ipv6>>);
extern template Relation Compare_Ranges<Ipv4>(const Net_Range<Ipv4>&, const Net_Range<Ipv4>&);
extern template Relation Compare_Ranges<Ipv6>(const Net_Range<Ipv6>&, const Net_Range<Ipv6>&);

#endif
