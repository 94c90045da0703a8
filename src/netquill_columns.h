// The columns of a table of blocks, written once for every form that shows
// them: the text rows, the JSON keys, the CSV header and rows of the planning
// options, and the titles of the windows' tables. A new column is one more
// row of TABLE_COLUMNS (and its value in Put_Ipv4_Value and the row writer's
// IPv6 values). No toolkit.
#ifndef NETQUILL_NETQUILL_COLUMNS_H
#define NETQUILL_NETQUILL_COLUMNS_H

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "lumolib_ip.h"
#include "netquill_address.h"
#include "netquill_hosts.h"
#include "netquill_plan.h"
#include "netquill_report.h"

// What a column holds, for 10.0.0.0/26 in the comments.
enum class Block_Value {
    NETWORK,          // "10.0.0.0/26"
    NETWORK_START,    // "10.0.0.0"
    NETWORK_END,      // "10.0.0.63"
    ADDRESS_COUNT,    // 64
    HOST_START,       // "10.0.0.1"
    HOST_END,         // "10.0.0.62"
    BROADCAST,        // "10.0.0.63"
    HOST_COUNT,       // 62
    NAME,             // a plan's request's name, "servers"
    HOSTS_REQUESTED,  // a plan's request's hosts, 60
    UNUSED,           // true for a block a plan leaves unused
    DEPTH,            // a plan file's block: 0 for a network, 1 for its parts, and so on
    NOTE,             // a plan file's block: what the user wrote of it
    COLOR,            // a plan file's block: its colour, "#a0c4ff"
    FREE,             // a plan file's block: true for free space
};

// How JSON writes a column: a string, a number, an address count (a number up
// to 2^53, a decimal string above, so that a reader with IEEE doubles loses no
// digit), or a flag written only when true (CSV writes true or false).
enum class Json_Kind { STRING, NUMBER, COUNT, FLAG };

// Which rows have a column.
enum Column_Rows : unsigned {
    IPV4_ROWS = 1,  // IPv4 blocks
    IPV6_ROWS = 2,  // IPv6 blocks
    HOST_ROWS = 4,  // only where the block's hosts are shown (Block_Hosts::shown)
    PLAN_ROWS = 8,  // only in a plan's table
    FILE_ROWS = 16, // only in the table of a plan file's blocks (--read-plan)
};

// The tables of blocks the rows are written for: a split or a summary, a
// plan of --plan, the blocks of a plan file.
enum class Row_Table : unsigned { BLOCKS = 0, PLAN = PLAN_ROWS, PLAN_FILE = FILE_ROWS };

// Where the text form writes a column: from a column of the line (counted
// from 0), or ending there when right-aligned; NOT_IN_TEXT for none.
struct Text_Place {
    int at;
    bool right;
};
constexpr Text_Place NOT_IN_TEXT{-1, false};

// Block_Column is one column of a table of blocks.
struct Block_Column {
    Block_Value value;
    const char* key;     // its JSON key and CSV header name
    Json_Kind json;
    unsigned rows;       // Column_Rows
    const char* title;   // its title in the windows; null where they leave it out
    unsigned windows;    // the families of the windows' tables that show it (IPV4_ROWS, IPV6_ROWS)
    Text_Place ipv4_text;
    Text_Place ipv6_text;
};

// The text form keeps a line within 80 characters: the network, then first
// host, last host and broadcast address 16 characters apart ("255.255.255.255
// "), the host count ending in column 77. An IPv6 line has its last address
// after 26 characters and its address count after 66, room for the longest
// address (39 characters) and a blank; "2001:db8:ffff:ffff::/64" is 23
// characters, and a longer network pushes the rest of its line to the right.
constexpr int TEXT_HOST_START = 19;  // after "255.255.255.255/32 "
constexpr int TEXT_ADDRESS_WIDTH = 16;
constexpr int TEXT_COUNT_END = TEXT_HOST_START + 3 * TEXT_ADDRESS_WIDTH + 10;
constexpr int TEXT_IPV6_END = 26;
constexpr int TEXT_IPV6_COUNT = TEXT_IPV6_END + 40;

// TABLE_COLUMNS in the order of the CSV header and of the JSON keys.
inline constexpr Block_Column TABLE_COLUMNS[] = {
    // value, key, json, rows, title, windows, ipv4_text, ipv6_text
    {Block_Value::NETWORK, "network", Json_Kind::STRING, IPV4_ROWS | IPV6_ROWS, "Network", IPV4_ROWS | IPV6_ROWS,
     {0, false}, {0, false}},
    {Block_Value::NETWORK_START, "network_start", Json_Kind::STRING, IPV4_ROWS | IPV6_ROWS, "First address",
     IPV6_ROWS, NOT_IN_TEXT, NOT_IN_TEXT},
    {Block_Value::NETWORK_END, "network_end", Json_Kind::STRING, IPV4_ROWS | IPV6_ROWS, "Last address", IPV6_ROWS,
     NOT_IN_TEXT, {TEXT_IPV6_END, false}},
    {Block_Value::ADDRESS_COUNT, "address_count", Json_Kind::COUNT, IPV4_ROWS | IPV6_ROWS, "Addresses", IPV6_ROWS,
     NOT_IN_TEXT, {TEXT_IPV6_COUNT, false}},
    {Block_Value::HOST_START, "host_start", Json_Kind::STRING, IPV4_ROWS | HOST_ROWS, "First host", IPV4_ROWS,
     {TEXT_HOST_START, false}, NOT_IN_TEXT},
    {Block_Value::HOST_END, "host_end", Json_Kind::STRING, IPV4_ROWS | HOST_ROWS, "Last host", IPV4_ROWS,
     {TEXT_HOST_START + TEXT_ADDRESS_WIDTH, false}, NOT_IN_TEXT},
    {Block_Value::BROADCAST, "broadcast", Json_Kind::STRING, IPV4_ROWS | HOST_ROWS, "Broadcast", IPV4_ROWS,
     {TEXT_HOST_START + 2 * TEXT_ADDRESS_WIDTH, false}, NOT_IN_TEXT},
    {Block_Value::HOST_COUNT, "host_count", Json_Kind::NUMBER, IPV4_ROWS | HOST_ROWS, "Hosts", IPV4_ROWS,
     {TEXT_COUNT_END, true}, NOT_IN_TEXT},
    {Block_Value::DEPTH, "depth", Json_Kind::NUMBER, IPV4_ROWS | IPV6_ROWS | FILE_ROWS, nullptr, 0, NOT_IN_TEXT,
     NOT_IN_TEXT},
    {Block_Value::NAME, "name", Json_Kind::STRING, IPV4_ROWS | IPV6_ROWS | PLAN_ROWS | FILE_ROWS, "Name", IPV4_ROWS,
     NOT_IN_TEXT, NOT_IN_TEXT},
    {Block_Value::NOTE, "note", Json_Kind::STRING, IPV4_ROWS | IPV6_ROWS | FILE_ROWS, "Note", 0, NOT_IN_TEXT,
     NOT_IN_TEXT},
    {Block_Value::COLOR, "color", Json_Kind::STRING, IPV4_ROWS | IPV6_ROWS | FILE_ROWS, "Colour", 0, NOT_IN_TEXT,
     NOT_IN_TEXT},
    {Block_Value::HOSTS_REQUESTED, "hosts_requested", Json_Kind::NUMBER, IPV4_ROWS | PLAN_ROWS, "Hosts wanted",
     IPV4_ROWS, NOT_IN_TEXT, NOT_IN_TEXT},
    {Block_Value::UNUSED, "unused", Json_Kind::FLAG, IPV4_ROWS | PLAN_ROWS, nullptr, 0, NOT_IN_TEXT, NOT_IN_TEXT},
    {Block_Value::FREE, "free", Json_Kind::FLAG, IPV4_ROWS | IPV6_ROWS | FILE_ROWS, nullptr, 0, NOT_IN_TEXT,
     NOT_IN_TEXT},
};
constexpr std::size_t TABLE_COLUMN_COUNT = sizeof TABLE_COLUMNS / sizeof TABLE_COLUMNS[0];

// Column_In tells whether table has column for the family rows (IPV4_ROWS or
// IPV6_ROWS): the block's own columns are in every table, a plan's or a plan
// file's only in theirs. HOST_ROWS columns count as in the IPv4 table: their
// rows leave them empty where hosts are hidden.
constexpr bool Column_In(const Block_Column& column, unsigned family, Row_Table table)
{
    const unsigned own = column.rows & (PLAN_ROWS | FILE_ROWS);
    return (column.rows & family) != 0 && (own == 0 || (own & static_cast<unsigned>(table)) != 0);
}

// The windows' tables of blocks.
enum class Block_Table {
    IPV4_BLOCKS,  // a split or a summary of IPv4 networks
    IPV4_PLAN,    // a plan: its request's name and hosts first, then the blocks' columns
    IPV6_BLOCKS,  // a split of an IPv6 network
};

// Block_Column_Titles gives the titles of table's columns, left to right, as
// the windows show them: "Network", "First host", "Last host", "Broadcast",
// "Hosts" for IPV4_BLOCKS.
std::vector<const char*> Block_Column_Titles(Block_Table table);

// Put_Ipv4_Value writes the text of column V for block, whose hosts are
// hosts (Hosts_Of), at out, which has room for 24 bytes, and returns its end
// (no '\0'): dotted addresses, the network with its prefix, counts in
// decimal, NO_HOST for hosts that are not named. V is one of the block's own
// columns (NETWORK to HOST_COUNT). A template, so that a row writer built
// from the table is straight code, and always inlined (GCC left it a call, a
// third slower): rows are written by the million.
template <Block_Value V>
[[gnu::always_inline]] inline char* Put_Ipv4_Value(char* out, const Net_Block<Ipv4>& block, const Block_Hosts& hosts)
{
    if constexpr (V == Block_Value::NETWORK) {
        out = Put_Dotted(out, block.base);
        *out++ = '/';
        return Put_Octet(out, static_cast<unsigned>(block.prefix));
    } else if constexpr (V == Block_Value::NETWORK_START) {
        return Put_Dotted(out, block.base);
    } else if constexpr (V == Block_Value::NETWORK_END || V == Block_Value::BROADCAST) {
        return Put_Dotted(out, block.last());
    } else if constexpr (V == Block_Value::ADDRESS_COUNT) {
        return std::to_chars(out, out + 20, std::uint64_t{Host_Mask<Ipv4>(block.prefix)} + 1).ptr;
    } else if constexpr (V == Block_Value::HOST_START || V == Block_Value::HOST_END) {
        if (!hosts.named) {
            std::memcpy(out, NO_HOST, 4);
            return out + 4;
        }
        return Put_Dotted(out, V == Block_Value::HOST_START ? hosts.first : hosts.last);
    } else if constexpr (V == Block_Value::HOST_COUNT) {
        return std::to_chars(out, out + 20, hosts.count).ptr;
    } else {
        return out;
    }
}

// Put_Ipv4_Column is Put_Ipv4_Value for a column chosen at run time.
char* Put_Ipv4_Column(char* out, Block_Value value, const Net_Block<Ipv4>& block, const Block_Hosts& hosts);

#endif
