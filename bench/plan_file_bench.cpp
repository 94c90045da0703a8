// The cost of a large address plan: 10.0.0.0/8 divided into its 1,048,576
// /28s, a name on every tenth, as a user's file. Prints, each as the median
// of 5 runs: writing it, saving it (written, flushed and renamed), reading
// it back, and a divide, a join and an undo on it; then the peak memory of a
// process that only reads it. tools/bench.sh sets these beside Python.
//
//   plan_file_bench FILE          make FILE, then measure
//   plan_file_bench --read FILE   read FILE and exit (for the peak memory)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "netquill_plan_edit.h"
#include "netquill_plan_file.h"

namespace {

Address_Plan Big_Plan()
{
    Address_Plan plan;
    plan.networks.emplace_back(false, 0x0A000000u, 8);
    std::vector<Plan_Block>& parts = plan.networks[0].parts;
    parts.reserve(std::size_t{1} << 20);
    for (std::uint32_t i = 0; i < (1u << 20); ++i) {
        parts.emplace_back(false, 0x0A000000u | (i << 4), 28);
        if (i % 10 == 0) {
            parts.back().notes = std::make_unique<Block_Notes>();
            parts.back().notes->name = "block " + std::to_string(i);
        }
    }
    return plan;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string error;
    if (argc == 3 && std::strcmp(argv[1], "--read") == 0) {
        Address_Plan plan;
        return Read_Plan_File(argv[2], &plan, &error) ? 0 : 1;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: plan_file_bench FILE | --read FILE\n");
        return 2;
    }
    const std::string path = argv[1];
    Address_Plan plan = Big_Plan();
    std::string text;
    const double write = Median_Ms([&] { text.clear(); }, [&] { Write_Plan(plan, &text); });
    const double save = Median_Ms([] {}, [&] { Save_Plan_File(path, plan, &error); });
    Address_Plan read;
    const double open = Median_Ms([&] { read = Address_Plan(); }, [&] { Read_Plan_File(path, &read, &error); });

    Plan_Editor editor(std::move(read));
    const double divide = Median_Ms([&] { editor.Undo(); }, [&] { editor.Divide({0, 12345}, 29, &error); });
    const double join = Median_Ms([&] { editor.Undo(); }, [&] { editor.Join({0}, &error); });
    const double undo = Median_Ms([&] { editor.Redo(); }, [&] { editor.Undo(); });
    std::printf("blocks: %zu, file: %zu bytes\n", editor.Plan().networks[0].parts.size(), text.size());
    std::printf("write %.0f ms, save %.0f ms, read %.0f ms\n", write, save, open);
    std::printf("divide %.4f ms, join %.4f ms, undo of the join %.4f ms (goal: each at most 20)%s%s\n", divide, join, undo,
                error.empty() ? "" : "; error: ", error.c_str());
    return 0;
}
