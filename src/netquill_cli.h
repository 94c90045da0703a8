// The command line: an address for the windows to start on, or the report
// written to standard output without a display (--report, --json, and - for
// one address a line from standard input), --help and --version.
#ifndef NETQUILL_NETQUILL_CLI_H
#define NETQUILL_NETQUILL_CLI_H

#include <cstdint>
#include <string>

// The address and mask the windows start on: 192.168.10.1/24 unless the
// command line names others (main passes them to Run_Command_Line).
extern std::uint32_t start_ip;
extern std::uint32_t start_mask;
// start_subnets is true when the command line asks for the Subnets window
// beside the calculator (--subnets).
extern bool start_subnets;
// start_ipv6 is true when the command line asks for the IPv6 window beside
// the calculator (--ipv6, or an IPv6 address), on start_ipv6_text when that
// is not empty ("2001:db8::1/64", read and written again in canonical form).
extern bool start_ipv6;
extern std::string start_ipv6_text;

// Run_Command_Line reads the program's arguments. It returns -1 when the
// windows should start: with ADDRESS[/PREFIX|/MASK] given, *ip and *mask hold
// it (with an IPv6 address, start_ipv6_text does); with no argument they keep
// what they held. Otherwise it has answered without touching the toolkit's
// windows and returns the exit status: 0 after a report, --help or
// --version; 1 when a line read by "--report -" was bad or standard output
// could not be written; 2 for a bad argument, told in one line on standard
// error.
int Run_Command_Line(int argc, char** argv, std::uint32_t* ip, std::uint32_t* mask);

// Write_Json_Report appends to *out the report for ip and mask (contiguous)
// as one JSON object on one line, without a newline. The keys, in this order:
//   class, address, address_type, multicast_name (only for a named reserved
//   multicast address), network ("192.168.10.0/24"), network_type,
//   network_start, network_end, address_count (a number, 4294967296 for /0);
//   host_start, host_end, broadcast, host_count (a number) only when the
//   details window shows its host section, "----", "----" and 0 for /31;
//   mask, prefix_length (a number), wildcard, mask_hex, wildcard_hex,
//   mask_binary, address_hex, address_binary.
// The texts are the details window's and the main window's.
void Write_Json_Report(std::uint32_t ip, std::uint32_t mask, std::string* out);

#endif
