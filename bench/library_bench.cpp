// How many (address, mask) pairs per second the address library turns into
// the details window's report fields: network, broadcast, host range, counts,
// classification, the dotted texts and the multicast name.
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "lumolib.h"
#include "lumolib_ip.h"

namespace {

const char* const names[][2] = {
    {"224.0.0.5", "(OSPF All Routers)"},
    {"224.0.1.1", "(NTP)"},
};

struct Pair {
    std::uint32_t ip;
    std::uint32_t mask;
};

// The same pairs as tools/bench_ipaddress.py makes: xorshift32 from seed 1,
// address then prefix length (value mod 33).
std::vector<Pair> make_pairs(std::size_t count)
{
    std::vector<Pair> pairs(count);
    std::uint32_t state = 1;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    for (Pair& pair : pairs) {
        pair.ip = next();
        pair.mask = change_mask_bit_to_hex(static_cast<int>(next() % 33));
    }
    return pairs;
}

void BM_ReportFields(benchmark::State& state)
{
    const std::vector<Pair> pairs = make_pairs(4096);
    char text[6][LUMO_FIELD_SIZE + 8];
    char name[LUMO_TEXT_SIZE];
    for (auto _ : state) {
        for (const Pair& pair : pairs) {
            const std::uint32_t type = get_ip_address_type(pair.ip);
            change_ip_hex_to_string(pair.ip, text[0]);
            change_ip_hex_to_string(get_ip_address_detail(pair.ip, pair.mask, IP_DETAIL_NETWORK), text[1]);
            change_ip_hex_to_string(get_ip_address_detail(pair.ip, pair.mask, IP_DETAIL_BROADCAST), text[2]);
            change_ip_hex_to_string(get_ip_address_detail(pair.ip, pair.mask, IP_DETAIL_FIRST_HOST), text[3]);
            change_ip_hex_to_string(get_ip_address_detail(pair.ip, pair.mask, IP_DETAIL_LAST_HOST), text[4]);
            change_number_to_string(get_ip_address_detail(pair.ip, pair.mask, IP_DETAIL_ADDRESS_COUNT), text[5]);
            benchmark::DoNotOptimize(get_ip_network_type(pair.ip, pair.mask));
            benchmark::DoNotOptimize(change_mask_to_bit_from_hex(pair.mask));
            if ((type & IP_CLASS_MASK) == IP_CLASS_D)
                get_literal_array_string_value(&names[0][0], 2, 2, text[0], 0, name, 1);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pairs.size()));
}
BENCHMARK(BM_ReportFields);

}  // namespace

BENCHMARK_MAIN();
