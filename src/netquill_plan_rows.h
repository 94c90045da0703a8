// The rows of a plan file's blocks as the command line writes them
// (--read-plan) and the plan window exports them: every block, each parent
// before its parts, with the free space between them, in text, JSON Lines or
// CSV. No toolkit.
#ifndef NETQUILL_NETQUILL_PLAN_ROWS_H
#define NETQUILL_NETQUILL_PLAN_ROWS_H

#include <string>

#include "netquill_plan_file.h"
#include "netquill_rows.h"

// Write_Plan_Rows appends to *out one row for every block of plan, in
// address order, each block before its parts and the free space among its
// parts in the fewest blocks (Free_Blocks), after the CSV header line. A row
// has the columns of --split (netquill_columns.h), then the depth (0 for a
// network), the name, the note, the colour and whether it is free space. CSV
// has the IPv4 header unless the plan holds only IPv6 networks.
void Write_Plan_Rows(const Address_Plan& plan, Row_Format format, std::string* out);

// Print_Plan_Rows writes the same rows to standard output as they are made,
// in blocks of 64 KiB; false when standard output refused them.
bool Print_Plan_Rows(const Address_Plan& plan, Row_Format format);

#endif
