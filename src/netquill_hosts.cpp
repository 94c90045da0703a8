// The hosts of a block; see netquill_hosts.h.
#include "netquill_hosts.h"

#include "lumolib_ip.h"

bool Ipv4_Hosts_Shown(std::uint32_t address, int prefix)
{
    if (prefix == 0 || prefix == 32)
        return false;
    const std::uint32_t code = get_ip_address_type(address);
    const std::uint32_t ip_class = code & IP_CLASS_MASK;
    const std::uint32_t kind = code & IP_KIND_MASK;
    return ip_class != IP_CLASS_D && ip_class != IP_CLASS_E && kind != IP_KIND_LOOPBACK &&
           kind != IP_KIND_LINK_LOCAL;
}

Block_Hosts Hosts_Of(Reserve reserve, const Net_Block<Ipv4>& block, bool subnet)
{
    Block_Hosts hosts;
    // The base address alone is classified here, so the type of a block's first address decides
    // for the whole block.
    hosts.shown = Ipv4_Hosts_Shown(block.base, block.prefix);
    hosts.provider = Counted_By_Provider<Ipv4>(reserve, block.prefix, subnet);
    if (hosts.provider) {
        // Every size a provider allows is /29 or wider, so what it keeps
        // leaves hosts to name.
        const Usable_Hosts<Ipv4> usable = Usable_Of<Ipv4>(reserve, block);
        hosts.named = true;
        hosts.first = usable.first;
        hosts.last = usable.last;
        hosts.count = static_cast<std::uint64_t>(usable.count);
        return hosts;
    }
    hosts.named = Ipv4_Hosts_Named(block.prefix);
    hosts.first = block.base + 1;
    hosts.last = block.last() - 1;
    hosts.count = Ipv4_Host_Count(block.prefix);
    return hosts;
}
