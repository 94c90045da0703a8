// The planning commands of the command line: --split, --split-count,
// --split-hosts, --plan, --summarize (with --exclude) and --compare, each
// written as text, JSON Lines or CSV to standard output. No toolkit.
#ifndef NETQUILL_NETQUILL_PLAN_CLI_H
#define NETQUILL_NETQUILL_PLAN_CLI_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "netquill_cli_common.h"
#include "netquill_plan.h"
#include "netquill_rows.h"

// One planning command as the options gave it.
struct Plan_Command {
    Option_Kind kind = Option_Kind::NONE;  // SPLIT to RANDOM_ULA
    std::string value;                 // the option's argument: "/26", "10", "120=servers,10"
    std::vector<std::string> exclude;  // each --exclude's argument, a comma list of items
    const char* count = nullptr;       // --count's argument, when given
    Reserve reserve = Reserve::STANDARD;  // --reserve's provider
    Row_Format format = Row_Format::TEXT;
    const char* save = nullptr;        // --save's file, when given
    bool quiet = false;                // --quiet: no rows
};

// The items of a list, each family apart.
struct Item_Lists {
    std::vector<Net_Range<Ipv4>> v4;
    std::vector<Net_Range<Ipv6>> v6;

    void Add(const Net_Item& item)
    {
        if (item.ipv6)
            v6.push_back(item.v6);
        else
            v4.push_back(item.v4);
    }
};

// Read_Exclusions adds the items of each --exclude's comma list to *lists;
// on a bad item it sets *error to one line and returns false.
bool Read_Exclusions(const std::vector<std::string>& exclude, Item_Lists* lists, std::string* error);

// Read_Prefix_Option reads an option's "/P" or "P" argument, P from shortest
// to longest without a leading zero; false otherwise.
bool Read_Prefix_Option(std::string_view text, int shortest, int longest, int* prefix);

// Run_Random_Command answers --random-private and --random-ula
// (netquill_random_cli.cpp); its exit statuses are Run_Plan_Command's, 1
// when fewer networks are left than asked for.
int Run_Random_Command(const Plan_Command& command, const std::vector<std::string>& operands);

// ---- Plan files (netquill_plan_file_cli.cpp) ----

// Run_Read_Plan answers --read-plan: the rows of the plan file named by
// command.value (Print_Plan_Rows), after saving it to command.save in the
// canonical form when asked. A file that cannot be read or is not a plan is
// told in one line that names the file and the place, with status 1.
int Run_Read_Plan(const Plan_Command& command, const std::vector<std::string>& operands);

// Save_Split saves to command.save (when given) the split of parent into
// blocks of new_prefix, as a plan of one network holding them. Save_Planned
// saves a plan's blocks under parent, each named as its request, the unused
// blocks left as free space. Save_Summary saves each block as a network.
// Each returns STATUS_DONE, or the status of a failure told on standard
// error: STATUS_FAILED when the file could not be written (the old one
// stands), STATUS_BAD_ARGUMENT for a split of more blocks than a plan file
// is made for.
int Save_Split(const Plan_Command& command, const Net_Block<Ipv4>& parent, int new_prefix);
int Save_Split(const Plan_Command& command, const Net_Block<Ipv6>& parent, int new_prefix);
int Save_Planned(const Plan_Command& command, const Net_Block<Ipv4>& parent,
                 const std::vector<Plan_Request>& requests, const Plan_Result& result);
int Save_Summary(const Plan_Command& command, const std::vector<Net_Block<Ipv4>>& blocks,
                 const std::vector<Net_Block<Ipv6>>& blocks6);

// Run_Plan_Command answers command on operands (the arguments that are not
// options) and returns the exit status: 0 when all went well; 1 when a plan
// does not fit (the missing addresses told on standard error), when a compare
// answers "apart", when a line of a "-" list was bad (told as "line N:
// problem", the rest read on) or when standard output could not be written;
// 2 for a bad argument, told in one line on standard error with nothing on
// standard output.
int Run_Plan_Command(const Plan_Command& command, const std::vector<std::string>& operands);

// Parse_Line_Item reads one line of a list: an item as Parse_Item reads it,
// or a text row as the planning options write it (a network, then the
// columns written for that network, blanks apart), which gives its network:
// rows copied or piped from a split or a summary read back as they were
// written. Any other line is an error, told as Parse_Item tells it for the
// whole line.
bool Parse_Line_Item(std::string_view line, Net_Item* item, std::string* error);

#endif
