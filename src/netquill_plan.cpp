// Subnet planning: the text of a network, the counts and prefixes of a
// split, the texts of one IPv4 block, planning by host counts, reading list
// items, summarising and comparing.
#include "netquill_plan.h"

#include <algorithm>
#include <limits>
#include <type_traits>

#include "lumolib_ip.h"
#include "netquill_columns.h"
#include "netquill_ipv6.h"
#include "netquill_report.h"
#include "netquill_text.h"

// ---- Writing a network ----

template <class F>
std::string Network_Text(const Net_Block<F>& block)
{
    // The longest address, the '/' and the 4 bytes Put_Octet copies.
    char text[IPV6_TEXT_MAX + 5];
    char* end = text;
    if constexpr (std::is_same_v<F, Ipv6>)
        end = Put_Ipv6_Canonical(end, block.base);
    else
        end = Put_Dotted(end, block.base);
    *end++ = '/';
    end = Put_Octet(end, static_cast<unsigned>(block.prefix));
    return std::string(text, end);
}

template std::string Network_Text<Ipv4>(const Net_Block<Ipv4>&);
template std::string Network_Text<Ipv6>(const Net_Block<Ipv6>&);

// ---- Splitting ----

int Split_Prefix_For_Count(int parent_prefix, int bits, std::uint64_t count, std::uint64_t* rounded)
{
    // Above 2^63 the rounded count would be 2^64, which no 64-bit count holds.
    if (count == 0 || count > (std::uint64_t{1} << 63))
        return -1;
    int steps = 0;
    while ((std::uint64_t{1} << steps) < count)
        ++steps;
    if (parent_prefix + steps > bits)
        return -1;
    *rounded = std::uint64_t{1} << steps;
    return parent_prefix + steps;
}

int Prefix_For_Hosts(std::uint64_t hosts)
{
    if (hosts > Ipv4_Host_Count(0))
        return -1;
    if (hosts == 0)
        return 32;
    int prefix = 30;
    while (Ipv4_Host_Count(prefix) < hosts)
        --prefix;
    return prefix;
}

// ---- One row of a table of IPv4 blocks ----

void Describe_Ipv4_Block(const Net_Block<Ipv4>& block, Ipv4_Row* row, Reserve reserve)
{
    const Block_Hosts hosts = Hosts_Of(reserve, block);
    const auto text = [&block, &hosts](Block_Value value, std::string* out) {
        char written[24];
        out->assign(written, Put_Ipv4_Column(written, value, block, hosts));
    };
    row->block = block;
    text(Block_Value::NETWORK, &row->network);
    text(Block_Value::NETWORK_START, &row->network_start);
    text(Block_Value::NETWORK_END, &row->network_end);
    row->address_count = std::uint64_t{Host_Mask<Ipv4>(block.prefix)} + 1;
    row->hosts_shown = hosts.shown;
    row->host_start.clear();
    row->host_end.clear();
    row->broadcast.clear();
    row->host_count = 0;
    if (!row->hosts_shown)
        return;
    text(Block_Value::HOST_START, &row->host_start);
    text(Block_Value::HOST_END, &row->host_end);
    text(Block_Value::BROADCAST, &row->broadcast);
    row->host_count = hosts.count;
}

// ---- Planning by host counts ----

int Plan_Request_Prefix(std::uint64_t hosts, Reserve reserve)
{
    return reserve == Reserve::STANDARD ? Prefix_For_Hosts(hosts) : Prefix_For_Hosts_In(reserve, hosts);
}

std::string Refused_Request(const std::vector<Plan_Request>& requests, Reserve reserve)
{
    for (std::size_t i = 0; i < requests.size(); ++i)
        if (Plan_Request_Prefix(requests[i].hosts, reserve) < 0) {
            const Plan_Request& request = requests[i];
            const std::string text = std::to_string(request.hosts) + (request.name.empty() ? "" : "=") + request.name;
            return "request " + std::to_string(i + 1) + " " + Quoted(text) + ": " + Most_Hosts_Text(reserve);
        }
    return "";
}

Plan_Result Plan_Subnets(const Net_Block<Ipv4>& parent, const std::vector<Plan_Request>& requests, Reserve reserve)
{
    // Each request's block size as a power of two. Blocks placed largest
    // first, back to back from the parent's base, each start at a multiple of
    // their own size: every earlier block is at least as large and a power of
    // two. So the lowest free aligned address is the end of the last block,
    // and the plan fits exactly when the sizes add up to no more than the
    // parent holds. 128 bits hold any sum of up to 2^64 sizes of 2^33.
    Plan_Result result;
    std::vector<int> prefixes(requests.size());
    uint128 needed = 0;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        // More hosts than IPv4 (or any size the provider allows) holds (-1)
        // count as a block of 2^33: it cannot fit, whatever the parent.
        const int prefix = Plan_Request_Prefix(requests[i].hosts, reserve);
        prefixes[i] = prefix;
        needed += static_cast<uint128>(1) << (32 - prefix);
    }
    const uint128 size = static_cast<uint128>(Host_Mask<Ipv4>(parent.prefix)) + 1;
    if (needed > size) {
        const uint128 missing = needed - size;
        const std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
        result.missing = missing > most ? most : static_cast<std::uint64_t>(missing);
        return result;
    }

    std::vector<std::size_t> order(requests.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return prefixes[a] < prefixes[b]; });
    result.blocks.resize(requests.size());
    std::uint64_t offset = 0;
    for (std::size_t i : order) {
        result.blocks[i] = Net_Block<Ipv4>{static_cast<std::uint32_t>(parent.base + offset), prefixes[i]};
        offset += std::uint64_t{Host_Mask<Ipv4>(prefixes[i])} + 1;
    }
    if (offset < static_cast<std::uint64_t>(size)) {
        const Net_Range<Ipv4> rest{static_cast<std::uint32_t>(parent.base + offset), parent.last()};
        Each_Block_In_Range(rest, [&](const Net_Block<Ipv4>& block) { result.unused.push_back(block); });
    }
    return result;
}

namespace {

constexpr std::string_view BLANKS = " \t\r\n\v\f";

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(BLANKS);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

}  // namespace

bool Parse_Plan_Requests(std::string_view text, std::vector<Plan_Request>* requests, std::string* error)
{
    std::vector<Plan_Request> read;
    if (trimmed(text).empty()) {
        *error = "the plan is empty: give host counts such as 120=servers,60=lab,10";
        return false;
    }
    std::size_t start = 0;
    for (int number = 1;; ++number) {
        const std::size_t comma = text.find(',', start);
        const std::string_view part = trimmed(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
        const std::size_t equals = part.find('=');
        const std::string_view hosts = trimmed(part.substr(0, equals));
        const std::string_view name = equals == std::string_view::npos ? std::string_view() : trimmed(part.substr(equals + 1));
        const std::string where = "request " + std::to_string(number) + " " + Quoted(part);
        if (hosts.empty() || hosts.find_first_not_of("0123456789") != std::string_view::npos) {
            *error = where + ": the host count is not a decimal number";
            return false;
        }
        // 2^32 - 2 is the most an IPv4 block holds; ten digits are enough to
        // tell any count above it.
        if (hosts.size() > 10 || std::stoull(std::string(hosts)) > Ipv4_Host_Count(0)) {
            *error = where + ": more hosts than IPv4 holds (4294967294 at most)";
            return false;
        }
        Plan_Request request;
        request.hosts = std::stoull(std::string(hosts));
        if (request.hosts == 0) {
            *error = where + ": a subnet needs at least 1 host";
            return false;
        }
        if (equals != std::string_view::npos && name.empty()) {
            *error = where + ": no name after \"=\"";
            return false;
        }
        for (char c : name)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                *error = where + ": the name holds a control character";
                return false;
            }
        request.name = std::string(name);
        read.push_back(std::move(request));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    *requests = std::move(read);
    return true;
}

// ---- Summarising and comparing ----

namespace {

// read_lone_address reads "a.b.c.d" alone, for an item or one end of a range.
bool read_lone_address(std::string_view text, std::uint32_t* address, std::string* error)
{
    if (text.find('/') != std::string_view::npos) {
        *error = Quoted(text) + ": a range's ends are addresses, without a prefix length or mask";
        return false;
    }
    std::uint32_t mask = 0;
    return Parse_Address_Mask(text, address, &mask, error);
}

}  // namespace

bool Parse_Ipv4_Item(std::string_view text, Net_Range<Ipv4>* range, std::string* error)
{
    const std::string_view item = trimmed(text);
    if (item.empty()) {
        *error = "empty text where an address, network or range was expected";
        return false;
    }
    const std::size_t dash = item.find('-');
    if (dash != std::string_view::npos) {
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        if (!read_lone_address(item.substr(0, dash), &first, error) ||
            !read_lone_address(item.substr(dash + 1), &last, error))
            return false;
        if (last < first) {
            *error = Quoted(item) + ": the range ends before it starts";
            return false;
        }
        *range = Net_Range<Ipv4>{first, last};
        return true;
    }
    std::uint32_t ip = 0;
    std::uint32_t mask = 0;
    if (!Parse_Address_Mask(item, &ip, &mask, error))
        return false;
    if (item.find('/') == std::string_view::npos)
        mask = 0xFFFFFFFF;
    *range = Net_Range<Ipv4>{ip & mask, ip | ~mask};
    return true;
}

namespace {

constexpr std::size_t IPV6_SHOWN = 80;

// no_zone refuses item when it holds a zone index; checked before anything
// else, as a zone may hold a '-', which would read as a range.
bool no_zone(std::string_view item, std::string* error)
{
    if (item.find('%') == std::string_view::npos)
        return true;
    *error = Quoted(item, IPV6_SHOWN) + ": a zone index (\"%\") names a link, not addresses; give the address "
                                        "without it";
    return false;
}

// read_ipv6_end reads one end of an IPv6 range: an address without a prefix.
bool read_ipv6_end(std::string_view range, std::string_view text, uint128* address, std::string* error)
{
    if (!Is_Ipv6_Text(text) && !trimmed(text).empty()) {
        *error = Quoted(range, IPV6_SHOWN) + ": a range's ends are both IPv4 or both IPv6 addresses";
        return false;
    }
    if (text.find('/') != std::string_view::npos) {
        *error = Quoted(trimmed(text), IPV6_SHOWN) + ": a range's ends are addresses, without a prefix length";
        return false;
    }
    Ipv6_Input input;
    if (!Parse_Ipv6(text, &input, error))
        return false;
    *address = input.address;
    return true;
}

}  // namespace

bool Parse_Ipv6_Item(std::string_view text, Net_Range<Ipv6>* range, std::string* error)
{
    const std::string_view item = trimmed(text);
    if (item.empty()) {
        *error = "empty text where an address, network or range was expected";
        return false;
    }
    if (!no_zone(item, error))
        return false;
    const std::size_t dash = item.find('-');
    if (dash != std::string_view::npos) {
        uint128 first = 0;
        uint128 last = 0;
        if (!read_ipv6_end(item, item.substr(0, dash), &first, error) ||
            !read_ipv6_end(item, item.substr(dash + 1), &last, error))
            return false;
        if (last < first) {
            *error = Quoted(item, IPV6_SHOWN) + ": the range ends before it starts";
            return false;
        }
        *range = Net_Range<Ipv6>{first, last};
        return true;
    }
    Ipv6_Input input;
    if (!Parse_Ipv6(item, &input, error))
        return false;
    const uint128 host = Host_Mask<Ipv6>(input.prefix);
    *range = Net_Range<Ipv6>{input.address & ~host, input.address | host};
    return true;
}

bool Parse_Ipv6_Network(std::string_view text, Net_Block<Ipv6>* block, std::string* error)
{
    Ipv6_Input input;
    if (!no_zone(trimmed(text), error) || !Parse_Ipv6(text, &input, error))
        return false;
    *block = Net_Block<Ipv6>{input.address & ~Host_Mask<Ipv6>(input.prefix), input.prefix};
    return true;
}

bool Parse_Item(std::string_view text, Net_Item* item, std::string* error)
{
    Net_Item read;
    read.ipv6 = Is_Ipv6_Text(text);
    if (read.ipv6 ? !Parse_Ipv6_Item(text, &read.v6, error) : !Parse_Ipv4_Item(text, &read.v4, error))
        return false;
    *item = read;
    return true;
}

namespace {

// merged sorts ranges and joins those that overlap or touch, in place: the
// answer is sorted, with a gap of at least one address between neighbours.
template <class F>
void merge(std::vector<Net_Range<F>>* ranges)
{
    std::sort(ranges->begin(), ranges->end(),
              [](const Net_Range<F>& a, const Net_Range<F>& b) { return a.first < b.first; });
    std::size_t kept = 0;
    for (const Net_Range<F>& range : *ranges) {
        if (kept > 0) {
            Net_Range<F>& last = (*ranges)[kept - 1];
            // Touching: range.first is one past last.last (range.first is
            // above 0 there, so the subtraction cannot wrap).
            if (range.first <= last.last || range.first - 1 == last.last) {
                if (range.last > last.last)
                    last.last = range.last;
                continue;
            }
        }
        (*ranges)[kept++] = range;
    }
    ranges->resize(kept);
}

}  // namespace

template <class F>
std::vector<Net_Block<F>> Summarize(std::vector<Net_Range<F>> include, std::vector<Net_Range<F>> exclude)
{
    using V = typename F::Value;
    merge(&include);
    merge(&exclude);
    std::vector<Net_Block<F>> blocks;
    const auto add = [&blocks](const Net_Block<F>& block) { blocks.push_back(block); };
    // Both lists are sorted and disjoint: one walk takes the excluded ranges
    // out of each included one.
    std::size_t next_out = 0;
    for (const Net_Range<F>& range : include) {
        V first = range.first;
        bool left = true;  // addresses first..range.last remain
        while (next_out < exclude.size() && exclude[next_out].last < first)
            ++next_out;
        for (std::size_t out = next_out; out < exclude.size() && exclude[out].first <= range.last; ++out) {
            const Net_Range<F>& gap = exclude[out];
            if (gap.first > first)
                Each_Block_In_Range(Net_Range<F>{first, static_cast<V>(gap.first - 1)}, add);
            if (gap.last >= range.last) {
                left = false;
                break;
            }
            first = static_cast<V>(gap.last + 1);
        }
        if (left)
            Each_Block_In_Range(Net_Range<F>{first, range.last}, add);
    }
    return blocks;
}

const char* Relation_Name(Relation relation)
{
    switch (relation) {
    case Relation::INSIDE: return "inside";
    case Relation::EQUAL: return "equal";
    case Relation::CONTAINS: return "contains";
    case Relation::OVERLAPS: return "overlaps";
    case Relation::APART: return "apart";
    }
    return "apart";
}

template <class F>
Relation Compare_Ranges(const Net_Range<F>& a, const Net_Range<F>& b)
{
    if (a == b)
        return Relation::EQUAL;
    if (a.last < b.first || b.last < a.first)
        return Relation::APART;
    if (b.first <= a.first && a.last <= b.last)
        return Relation::INSIDE;
    if (a.first <= b.first && b.last <= a.last)
        return Relation::CONTAINS;
    return Relation::OVERLAPS;
}

template std::vector<Net_Block<Ipv4>> Summarize<Ipv4>(std::vector<Net_Range<Ipv4>>, std::vector<Net_Range<Ipv4>>);
template std::vector<Net_Block<Ipv6>> Summarize<Ipv6>(std::vector<Net_Range<Ipv6>>, std::vector<Net_Range<Ipv6>>);
template Relation Compare_Ranges<Ipv4>(const Net_Range<Ipv4>&, const Net_Range<Ipv4>&);
template Relation Compare_Ranges<Ipv6>(const Net_Range<Ipv6>&, const Net_Range<Ipv6>&);
