// The command line's plan files: --read-plan, and --save of the blocks that
// --split, --plan and --summarize write.
#include <algorithm>
#include <cstdio>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "netquill_plan_cli.h"
#include "netquill_plan_file.h"
#include "netquill_plan_rows.h"

namespace {

// A split saved holds at most 2^22 blocks (10.0.0.0/8 into /30s): a plan
// file costs some 60 bytes a block to write and as many to read, and a split
// of 2001:db8::/32 into /64s would be 2^32 of them.
constexpr int SAVED_SPLIT_STEPS_AT_MOST = 22;

Plan_Block plan_block(const Net_Block<Ipv4>& block)
{
    return Plan_Block(false, block.base, block.prefix);
}

Plan_Block plan_block(const Net_Block<Ipv6>& block)
{
    return Plan_Block(true, block.base, block.prefix);
}

int save(const char* path, const Address_Plan& plan)
{
    std::string error;
    if (Save_Plan_File(path, plan, &error))
        return STATUS_DONE;
    std::fprintf(stderr, "%s: %s\n", PROGRAM, error.c_str());
    return STATUS_FAILED;
}

template <class F>
int save_split(const Plan_Command& command, const Net_Block<F>& parent, int new_prefix)
{
    if (command.save == nullptr)
        return STATUS_DONE;
    const int steps = new_prefix - parent.prefix;
    if (steps > SAVED_SPLIT_STEPS_AT_MOST)
        return Bad_Argument("--save: a split into /" + std::to_string(new_prefix) + " gives 2^" +
                            std::to_string(steps) + " blocks, more than the 2^" +
                            std::to_string(SAVED_SPLIT_STEPS_AT_MOST) + " (4194304) a saved plan holds");
    Address_Plan plan;
    plan.reserve = command.reserve;
    Plan_Block root = plan_block(parent);
    // A split into the network's own prefix is the network alone: a part
    // is smaller than its block.
    if (steps > 0) {
        root.parts.reserve(std::size_t{1} << steps);
        Each_Subnet(parent, new_prefix, [&root](const Net_Block<F>& block) {
            root.parts.push_back(plan_block(block));
            return true;
        });
    }
    plan.networks.push_back(std::move(root));
    return save(command.save, plan);
}

}  // namespace

int Save_Split(const Plan_Command& command, const Net_Block<Ipv4>& parent, int new_prefix)
{
    return save_split(command, parent, new_prefix);
}

int Save_Split(const Plan_Command& command, const Net_Block<Ipv6>& parent, int new_prefix)
{
    return save_split(command, parent, new_prefix);
}

int Save_Planned(const Plan_Command& command, const Net_Block<Ipv4>& parent,
                 const std::vector<Plan_Request>& requests, const Plan_Result& result)
{
    if (command.save == nullptr)
        return STATUS_DONE;
    Address_Plan plan;
    plan.reserve = command.reserve;
    Plan_Block root = plan_block(parent);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        // One request may take the whole network: its name is the network's.
        const bool whole = result.blocks[i] == parent;
        Plan_Block* block = whole ? &root : &root.parts.emplace_back(plan_block(result.blocks[i]));
        if (!requests[i].name.empty()) {
            block->notes = std::make_unique<Block_Notes>();
            block->notes->name = requests[i].name;
        }
    }
    std::sort(root.parts.begin(), root.parts.end(),
              [](const Plan_Block& a, const Plan_Block& b) { return a.base < b.base; });
    plan.networks.push_back(std::move(root));
    return save(command.save, plan);
}

int Save_Summary(const Plan_Command& command, const std::vector<Net_Block<Ipv4>>& blocks,
                 const std::vector<Net_Block<Ipv6>>& blocks6)
{
    if (command.save == nullptr)
        return STATUS_DONE;
    Address_Plan plan;
    plan.networks.reserve(blocks.size() + blocks6.size());
    for (const Net_Block<Ipv4>& block : blocks)
        plan.networks.push_back(plan_block(block));
    for (const Net_Block<Ipv6>& block : blocks6)
        plan.networks.push_back(plan_block(block));
    return save(command.save, plan);
}

int Run_Read_Plan(const Plan_Command& command, const std::vector<std::string>& operands)
{
    if (!operands.empty())
        return Bad_Argument("--read-plan takes one FILE, but '" + operands[0] + "' follows '" + command.value + "'");
    Address_Plan plan;
    std::string error;
    if (!Read_Plan_File(command.value, &plan, &error)) {
        std::fprintf(stderr, "%s: %s\n", PROGRAM, error.c_str());
        return STATUS_FAILED;
    }
    if (command.save != nullptr && save(command.save, plan) != STATUS_DONE)
        return STATUS_FAILED;
    if (!command.quiet)
        Print_Plan_Rows(plan, command.format);
    return Finish(STATUS_DONE);
}
