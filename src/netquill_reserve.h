// The addresses a cloud provider keeps in each subnet, and the subnet sizes it
// allows. A subnet planned without them fails on the day it is created: an
// AWS /28 holds 11 instances, not 14. "standard" is the rule of the details
// window, which netquill_hosts.h writes; the hosts of any block, a
// provider's or not, are read from Hosts_Of there. No toolkit.
#ifndef NETQUILL_NETQUILL_RESERVE_H
#define NETQUILL_NETQUILL_RESERVE_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "netquill_address.h"

enum class Reserve { STANDARD, AWS, AZURE, GCP };

// Reserve_Rules is one provider's rules for its subnets.
struct Reserve_Rules {
    Reserve reserve;
    const char* name;         // as --reserve takes it: "aws"
    int shortest;             // the IPv4 subnet sizes allowed, /shortest to /longest
    int longest;
    unsigned kept_first;      // IPv4 addresses kept at the start of each subnet
    unsigned kept_last;       // and at its end
    int ipv6_prefix;          // the one IPv6 subnet size allowed; -1 for any
    unsigned ipv6_kept_first;
    unsigned ipv6_kept_last;
};

// Rules_Of is the rules of reserve.
const Reserve_Rules& Rules_Of(Reserve reserve);

// Reserve_Names is "standard, aws, azure, gcp": the names --reserve takes,
// for its error message and its help.
std::string Reserve_Names();

// Parse_Reserve reads a provider's name as --reserve takes it; false for any
// other text.
bool Parse_Reserve(std::string_view name, Reserve* reserve);

// Allowed_Sizes is how an error names the sizes reserve allows, for family
// F: "aws subnets are /16 to /28", "gcp IPv6 subnets are /64".
template <class F>
std::string Allowed_Sizes(Reserve reserve);

// Size_Allowed is true when reserve allows a subnet of prefix in family F.
template <class F>
bool Size_Allowed(Reserve reserve, int prefix);

// The rest is a provider's (not standard, whose hosts Hosts_Of counts as
// the details window does), for a block of a size it allows.

// Kept_Addresses lists the addresses reserve keeps in block, in address order.
template <class F>
std::vector<typename F::Value> Kept_Addresses(Reserve reserve, const Net_Block<F>& block);

// Usable_Hosts is the first and last address a provider leaves to hosts in
// a block, and how many there are.
template <class F>
struct Usable_Hosts {
    typename F::Value first = 0;
    typename F::Value last = 0;
    uint128 count = 0;
};
template <class F>
Usable_Hosts<F> Usable_Of(Reserve reserve, const Net_Block<F>& block);

// Most_Hosts_Text tells how many hosts the largest IPv4 subnet reserve
// allows holds, for a count no allowed size holds: "aws subnets are /16 to
// /28, holding 65531 hosts at most".
std::string Most_Hosts_Text(Reserve reserve);

// Prefix_For_Hosts_In is the longest IPv4 prefix that reserve allows whose
// usable count holds hosts; -1 when none does.
int Prefix_For_Hosts_In(Reserve reserve, std::uint64_t hosts);

#endif
