// The providers' rules, as each documents its subnets: AWS keeps the network
// address, the next three (router, DNS, future use) and the broadcast
// address, in subnets of /16 to /28 and IPv6 /64s; Azure keeps the same five
// in /2 to /29 and keeps no IPv6 address; Google Cloud keeps the network and
// gateway addresses and the last two, in /8 to /29.
#include "netquill_reserve.h"

namespace {

// The standard way keeps no fixed count of addresses in every block (a /31
// keeps none, a /32 shows no hosts): its hosts are the report's rule,
// Hosts_Of in netquill_hosts.h, which counts the providers' subnets by the
// rows below.
constexpr Reserve_Rules RULES[] = {
    {Reserve::STANDARD, "standard", 0, 32, 0, 0, -1, 0, 0},
    {Reserve::AWS, "aws", 16, 28, 4, 1, 64, 4, 1},
    {Reserve::AZURE, "azure", 2, 29, 4, 1, 64, 0, 0},
    {Reserve::GCP, "gcp", 8, 29, 2, 2, 64, 0, 0},
};

template <class F>
bool Is_Ipv6()
{
    return F::BITS == 128;
}

}  // namespace

const Reserve_Rules& Rules_Of(Reserve reserve)
{
    return RULES[static_cast<int>(reserve)];
}

std::string Reserve_Names()
{
    std::string names;
    for (const Reserve_Rules& rules : RULES)
        names += (names.empty() ? "" : ", ") + std::string(rules.name);
    return names;
}

bool Parse_Reserve(std::string_view name, Reserve* reserve)
{
    for (const Reserve_Rules& rules : RULES)
        if (name == rules.name) {
            *reserve = rules.reserve;
            return true;
        }
    return false;
}

template <class F>
std::string Allowed_Sizes(Reserve reserve)
{
    const Reserve_Rules& rules = Rules_Of(reserve);
    if (Is_Ipv6<F>())
        return std::string(rules.name) + " IPv6 subnets are /" + std::to_string(rules.ipv6_prefix);
    return std::string(rules.name) + " subnets are /" + std::to_string(rules.shortest) + " to /" +
           std::to_string(rules.longest);
}

template <class F>
bool Size_Allowed(Reserve reserve, int prefix)
{
    const Reserve_Rules& rules = Rules_Of(reserve);
    if (Is_Ipv6<F>())
        return rules.ipv6_prefix < 0 || prefix == rules.ipv6_prefix;
    return prefix >= rules.shortest && prefix <= rules.longest;
}

template <class F>
std::vector<typename F::Value> Kept_Addresses(Reserve reserve, const Net_Block<F>& block)
{
    const Reserve_Rules& rules = Rules_Of(reserve);
    const unsigned first = Is_Ipv6<F>() ? rules.ipv6_kept_first : rules.kept_first;
    const unsigned last = Is_Ipv6<F>() ? rules.ipv6_kept_last : rules.kept_last;
    std::vector<typename F::Value> kept;
    for (unsigned i = 0; i < first; ++i)
        kept.push_back(static_cast<typename F::Value>(block.base + i));
    for (unsigned i = last; i > 0; --i)
        kept.push_back(static_cast<typename F::Value>(block.last() - (i - 1)));
    return kept;
}

template <class F>
Usable_Hosts<F> Usable_Of(Reserve reserve, const Net_Block<F>& block)
{
    const Reserve_Rules& rules = Rules_Of(reserve);
    const unsigned first = Is_Ipv6<F>() ? rules.ipv6_kept_first : rules.kept_first;
    const unsigned last = Is_Ipv6<F>() ? rules.ipv6_kept_last : rules.kept_last;
    Usable_Hosts<F> usable;
    usable.first = static_cast<typename F::Value>(block.base + first);
    usable.last = static_cast<typename F::Value>(block.last() - last);
    // The block's size less what is kept: its host part plus one, which
    // for an IPv6 /64 is 2^64 and fits.
    usable.count = static_cast<uint128>(Host_Mask<F>(block.prefix)) + 1 - first - last;
    return usable;
}

int Prefix_For_Hosts_In(Reserve reserve, std::uint64_t hosts)
{
    const Reserve_Rules& rules = Rules_Of(reserve);
    for (int prefix = rules.longest; prefix >= rules.shortest; --prefix)
        if (Usable_Of<Ipv4>(reserve, Net_Block<Ipv4>{0, prefix}).count >= hosts)
            return prefix;
    return -1;
}

std::string Most_Hosts_Text(Reserve reserve)
{
    const Net_Block<Ipv4> largest{0, Rules_Of(reserve).shortest};
    return Allowed_Sizes<Ipv4>(reserve) + ", holding " +
           std::to_string(static_cast<std::uint64_t>(Usable_Of<Ipv4>(reserve, largest).count)) + " hosts at most";
}

template std::string Allowed_Sizes<Ipv4>(Reserve);
template std::string Allowed_Sizes<Ipv6>(Reserve);
template bool Size_Allowed<Ipv4>(Reserve, int);
template bool Size_Allowed<Ipv6>(Reserve, int);
template std::vector<Ipv4::Value> Kept_Addresses<Ipv4>(Reserve, const Net_Block<Ipv4>&);
template std::vector<Ipv6::Value> Kept_Addresses<Ipv6>(Reserve, const Net_Block<Ipv6>&);
template Usable_Hosts<Ipv4> Usable_Of<Ipv4>(Reserve, const Net_Block<Ipv4>&);
template Usable_Hosts<Ipv6> Usable_Of<Ipv6>(Reserve, const Net_Block<Ipv6>&);
