// The planning commands of the command line: --split, --split-count,
// --split-hosts, --plan, --summarize (with --exclude) and --compare, each
// written as text, JSON Lines or CSV to standard output. No toolkit.
#ifndef NETQUILL_NETQUILL_PLAN_CLI_H
#define NETQUILL_NETQUILL_PLAN_CLI_H

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "netquill_plan.h"

enum class Row_Format { TEXT, JSON, CSV };

// One planning command as the options gave it.
struct Plan_Command {
    enum Kind { NONE, SPLIT, SPLIT_COUNT, SPLIT_HOSTS, PLAN, SUMMARIZE, COMPARE };
    Kind kind = NONE;
    std::string value;                 // the option's argument: "/26", "10", "120=servers,10"
    std::vector<std::string> exclude;  // each --exclude's argument, a comma list of items
    Row_Format format = Row_Format::TEXT;
};

// Plan_Option_Name is the option that asks for kind, "--split" and so on.
const char* Plan_Option_Name(Plan_Command::Kind kind);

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

// Append_Block_Rows appends to *out count rows in format, as the planning
// options write them, each with its newline, after the CSV header line when
// header is true (nothing in the other formats). row(i, &block, &request)
// gives row i; request is for a plan's rows (plan true): the request the
// block serves, or null for an unused block. The windows copy and save
// their tables with it.
void Append_Block_Rows(Row_Format format, bool plan, std::size_t count,
                       const std::function<void(std::size_t, Net_Block<Ipv4>*, const Plan_Request**)>& row,
                       bool header, std::string* out);

// Append_Ipv6_Block_Rows appends IPv6 rows as Append_Block_Rows appends IPv4
// ones, row(i) giving block i. With host_columns, the CSV header and rows
// have the IPv4 host fields, left empty, as in a summary that holds IPv4
// blocks too.
void Append_Ipv6_Block_Rows(Row_Format format, bool host_columns, std::size_t count,
                            const std::function<Net_Block<Ipv6>(std::size_t)>& row, bool header, std::string* out);

#endif
