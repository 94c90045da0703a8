// The command line: an address for the windows to start on, or the report
// written to standard output without a display (--report, --json, and - for
// one address a line from standard input), --help and --version.
#ifndef NETQUILL_NETQUILL_CLI_H
#define NETQUILL_NETQUILL_CLI_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "netquill_report.h"

// Start_Request is what the windows start on: 192.168.10.1/24 unless the
// command line names another address.
struct Start_Request {
    std::uint32_t ip = DEFAULT_IP;
    std::uint32_t mask = DEFAULT_MASK;
    // subnets is true when the command line asks for the Subnets window
    // beside the calculator (--subnets).
    bool subnets = false;
    // ipv6 is true when the command line asks for the IPv6 window beside the
    // calculator (--ipv6, or an IPv6 address), on ipv6_text when that is not
    // empty ("2001:db8::1/64", read and written again in canonical form).
    bool ipv6 = false;
    std::string ipv6_text;
    // plan_file is the plan file the plan window opens on (netquill
    // FILE.nqplan): an existing file, its path made absolute; empty for none.
    std::string plan_file;
};

// Run_Command_Line reads the program's arguments. It returns START_WINDOWS
// (netquill_cli_common.h) when the windows should start, and fills *start
// with what they start on: ADDRESS[/PREFIX|/MASK] or an IPv6 address when
// given, the windows asked for, or a plan file (a name ending in .nqplan);
// with no argument *start is left as it was.
// Otherwise it has answered without touching the toolkit's windows and
// returns the exit status: 0 after a report, --help or --version; 1 when a
// line read by "--report -" was bad, a plan file named is missing or standard
// output could not be written;
// 2 for a bad argument, told in one line on standard error.
int Run_Command_Line(int argc, char** argv, Start_Request* start);

// Is_Plan_File_Name is true for a name that ends in ".nqplan" (and is more
// than that): the command line opens such a file in the plan window.
bool Is_Plan_File_Name(std::string_view argument);

// Report_Lines answers "--report -" (with --json when json is true): one
// report for each line read from in, written to out in blocks of 64 KiB, or
// line by line when in or out is a terminal, where a person is typing or
// watching. Blank lines and lines whose first non-blank character is '#' are
// skipped; a bad line is told on err as "netquill: line N: problem", N
// counting every line from 1, and the rest is read on. It returns the exit
// status: 0, or 1 after a bad line or when in could not be read or out
// written.
// With a provider (reserve), the host rows are counted its way, and a line
// of a network of a size it does not allow is a bad line.
int Report_Lines(std::FILE* in, std::FILE* out, std::FILE* err, bool json, Reserve reserve = Reserve::STANDARD);

// Write_Json_Report appends to *out the report for ip and mask (contiguous)
// as one JSON object on one line, without a newline: "class", then the
// json_key of each of REPORT_ROWS that the text form writes and of each of
// NOTATION_ROWS (netquill_report.h), in that order. The counts and the
// prefix length are numbers (address_count is 4294967296 for /0); /31 has
// "----", "----" and 0 hosts. The texts are the details window's and the
// main window's. With a provider, the host keys count its usable addresses,
// and "reserve" (its name) and "reserved" (the kept addresses) end the
// object.
void Write_Json_Report(std::uint32_t ip, std::uint32_t mask, std::string* out, Reserve reserve = Reserve::STANDARD);

#endif
