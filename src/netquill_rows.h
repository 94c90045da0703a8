// The rows of a table of blocks as the planning options write them: text for
// people, JSON Lines and CSV, with the columns of netquill_columns.h. Rows are
// formatted by hand into a block of 64 KiB that goes out whole: a split of
// 10.0.0.0/8 into /30s is 4,194,304 rows, and one of 2001:db8::/32 into /64s
// 4,294,967,296, written as they are made, so memory stays flat whatever the
// split's size. No toolkit.
#ifndef NETQUILL_NETQUILL_ROWS_H
#define NETQUILL_NETQUILL_ROWS_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "netquill_columns.h"
#include "netquill_plan.h"
#include "netquill_reserve.h"

enum class Row_Format { TEXT, JSON, CSV };

// Plan_Row_Notes is what the row of a plan file's block adds to the block's
// own columns (Row_Table::PLAN_FILE).
struct Plan_Row_Notes {
    int depth = 0;               // 0 for a network, 1 for its parts, and so on
    std::string_view name;       // empty for none
    std::string_view note;       // empty for none
    std::int32_t color = -1;     // 0xrrggbb, or -1 for none
    bool free = false;           // free space: what a block's parts leave of it
    bool subnet = false;         // a block without parts, which a provider counts as its subnet
};

struct File_Row_Data;  // netquill_rows.cpp

// Row_Writer writes rows of IPv4 and IPv6 blocks to standard output in one
// format. CSV has one header for all its rows: with host_columns, the IPv4
// one, under which an IPv6 row leaves the host fields empty; without, the
// IPv6 one, which has no host fields. A plan's writer (plan true) adds the
// plan's columns to every IPv4 row; a plan file's writer (Row_Table::
// PLAN_FILE) adds the notes of each block, and its text rows end with the
// name, or "(free)" on free space. With a provider other than STANDARD
// (reserve), the host columns of a subnet of a size it allows are the
// addresses the provider leaves to hosts (Hosts_Of), and JSON ends that
// subnet's object with "reserve" (the provider's name) and "reserved" (the
// addresses it keeps); a plan's unused blocks, a plan file's blocks with
// parts and free space are no subnets and are written as without a provider.
class Row_Writer {
public:
    Row_Writer(Row_Format format, bool plan, bool host_columns = true, Reserve reserve = Reserve::STANDARD);
    Row_Writer(Row_Format format, Row_Table table, bool host_columns = true, Reserve reserve = Reserve::STANDARD);

    // Header writes the CSV header line; nothing in the other formats.
    bool Header();
    // Row writes the row of block; request is for a plan's rows: the request
    // the block serves, or null for a block left unused.
    bool Row(const Net_Block<Ipv4>& block, const Plan_Request* request = nullptr);
    bool Row(const Net_Block<Ipv6>& block);
    // Row writes the row of a plan file's block.
    bool Row(const Net_Block<Ipv4>& block, const Plan_Row_Notes& notes);
    bool Row(const Net_Block<Ipv6>& block, const Plan_Row_Notes& notes);
    // Flush writes what is held; false when standard output refused it.
    bool Flush();
    // Take moves what is held to the end of *out, for rows that go elsewhere
    // than standard output (at most 64 KiB are held).
    void Take(std::string* out);

private:
    static constexpr std::size_t BLOCK = 64 * 1024;
    // The longest row without a name is under 300 bytes, and a provider's
    // five kept IPv6 addresses add 220 in JSON; a plan row's name is sized
    // on its own.
    static constexpr std::size_t ROW_ROOM = 768;

    char* room(std::size_t bytes);
    bool end_row(char* start, char* out);
    const std::string& ipv6_count(int prefix);
    void set_file_texts(const Plan_Row_Notes& notes);
    bool ipv4_row(const Net_Block<Ipv4>& block, const Plan_Request* request, const File_Row_Data* file);
    bool ipv6_row(const Net_Block<Ipv6>& block, const File_Row_Data* file);
    bool subnet(const Plan_Request* request, const File_Row_Data* file) const;
    template <class F>
    char* put_reserved(char* out, const Net_Block<F>& block);

    Row_Format format_;
    Row_Table table_;
    bool host_columns_;
    Reserve reserve_;
    std::string reserve_lead_;  // JSON's ,"reserve":"aws","reserved":[ ; empty for STANDARD
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    std::string plan_text_;  // a plan row's name as its format writes it; the text form's whole note
    std::string note_text_;  // a plan file's note as its format writes it
    std::string count_texts_[Ipv6::BITS + 1];  // made when first wanted
};

// Append_Block_Rows appends to *out count rows in format, as the planning
// options write them, each with its newline, after the CSV header line when
// header is true (nothing in the other formats). row(i, &block, &request)
// gives row i; request is for a plan's rows (plan true): the request the
// block serves, or null for an unused block; reserve is Row_Writer's. The
// windows copy and save their tables with it.
void Append_Block_Rows(Row_Format format, bool plan, std::size_t count,
                       const std::function<void(std::size_t, Net_Block<Ipv4>*, const Plan_Request**)>& row,
                       bool header, std::string* out, Reserve reserve = Reserve::STANDARD);

// Append_Ipv6_Block_Rows appends IPv6 rows as Append_Block_Rows appends IPv4
// ones, row(i) giving block i. With host_columns, the CSV header and rows
// have the IPv4 host fields, left empty, as in a summary that holds IPv4
// blocks too.
void Append_Ipv6_Block_Rows(Row_Format format, bool host_columns, std::size_t count,
                            const std::function<Net_Block<Ipv6>(std::size_t)>& row, bool header, std::string* out,
                            Reserve reserve = Reserve::STANDARD);

#endif
