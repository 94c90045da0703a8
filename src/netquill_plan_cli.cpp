// The planning commands of the command line. Rows are formatted by hand into
// a block of 64 KiB that goes out whole: a split of 10.0.0.0/8 into /30s is
// 4,194,304 rows, and one of 2001:db8::/32 into /64s 4,294,967,296, written
// as they are made, so memory stays flat whatever the split's size.
#include "netquill_plan_cli.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "netquill_ipv6.h"
#include "netquill_plan.h"
#include "netquill_report.h"
#include "netquill_text.h"

namespace {

constexpr const char* PROGRAM = "netquill";

int bad_argument(const std::string& problem)
{
    std::fprintf(stderr, "%s: %s\n", PROGRAM, problem.c_str());
    return 2;
}

// finish flushes standard output: the exit status is status, or 1 when the
// text did not all get written.
int finish(int status)
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "%s: cannot write to standard output: %s\n", PROGRAM, std::strerror(errno));
        return 1;
    }
    return status;
}

// ---- Rows ----

// The dotted text of each octet, for put_dotted. Built by the compiler, so
// that no run pays for it: 256 snprintf calls at start-up would be half the
// instructions of a whole "netquill --report" run (170,000 of 350,000).
struct Octet_Texts {
    char text[256][4];
    unsigned char length[256];

    constexpr Octet_Texts() : text{}, length{}
    {
        for (unsigned i = 0; i < 256; ++i) {
            unsigned char n = 0;
            if (i >= 100)
                text[i][n++] = static_cast<char>('0' + i / 100);
            if (i >= 10)
                text[i][n++] = static_cast<char>('0' + i / 10 % 10);
            text[i][n++] = static_cast<char>('0' + i % 10);
            length[i] = n;
        }
    }
};
constexpr Octet_Texts octets;

char* put_dotted(char* out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        const unsigned octet = (value >> shift) & 0xFFu;
        std::memcpy(out, octets.text[octet], 4);
        out += octets.length[octet];
        *out++ = '.';
    }
    return out - 1;
}

char* put_number(char* out, std::uint64_t value)
{
    return std::to_chars(out, out + 20, value).ptr;
}

char* put_text(char* out, std::string_view text)
{
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// pad writes blanks from out up to column (counted from line), at least one.
char* pad(char* line, char* out, std::ptrdiff_t column)
{
    do
        *out++ = ' ';
    while (out - line < column);
    return out;
}

// The columns of the text form: the network, then first host, last host and
// broadcast address, then the host count right-aligned to end in column 77,
// so that lines stay within 80 characters.
constexpr std::ptrdiff_t HOST_START_COLUMN = 19;  // after "255.255.255.255/32 "
constexpr std::ptrdiff_t ADDRESS_WIDTH = 16;      // "255.255.255.255 "
constexpr std::ptrdiff_t COUNT_END_COLUMN = HOST_START_COLUMN + 3 * ADDRESS_WIDTH + 10;

// An IPv6 row has no hosts: the network, then its last address after 26
// characters and its address count after 66, room for the longest address
// (39 characters) and a blank. "2001:db8:ffff:ffff::/64" is 23 characters; a
// network longer than 25 pushes the rest of its line to the right.
constexpr std::ptrdiff_t IPV6_END_COLUMN = 26;
constexpr std::ptrdiff_t IPV6_COUNT_COLUMN = IPV6_END_COLUMN + 40;

// What a plan row adds to a block's row: the request it serves, or none for
// a block left unused.
struct Plan_Extra {
    const Plan_Request* request;
};

// Row_Writer writes rows of IPv4 and IPv6 blocks to standard output in one
// format. CSV has one header for all its rows: with host_columns, the IPv4
// one, under which an IPv6 row leaves the host fields empty; without, the
// IPv6 one, which has no host fields.
class Row_Writer {
public:
    Row_Writer(Row_Format format, bool plan, bool host_columns = true)
        : format_(format), plan_(plan), host_columns_(host_columns), buffer_(BLOCK + ROW_ROOM)
    {
    }

    // Header writes the CSV header line; nothing in the other formats.
    bool Header();
    // Row writes the row of block; extra is for the rows of a plan.
    bool Row(const Net_Block<Ipv4>& block, const Plan_Extra* extra = nullptr);
    bool Row(const Net_Block<Ipv6>& block);
    // Flush writes what is held; false when standard output refused it.
    bool Flush();
    // Take moves what is held to the end of *out, for rows that go elsewhere
    // than standard output (at most 64 KiB are held).
    void Take(std::string* out)
    {
        out->append(buffer_.data(), used_);
        used_ = 0;
    }

private:
    static constexpr std::size_t BLOCK = 64 * 1024;
    // The longest row without a name is under 300 bytes; a plan row's name
    // is sized on its own.
    static constexpr std::size_t ROW_ROOM = 512;

    char* room(std::size_t bytes);
    char* text_row(char* out, const Net_Block<Ipv4>& block, bool shown);
    char* json_row(char* out, const Net_Block<Ipv4>& block, bool shown);
    char* csv_row(char* out, const Net_Block<Ipv4>& block, bool shown);
    const std::string& ipv6_count(int prefix);

    Row_Format format_;
    bool plan_;
    bool host_columns_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    std::string extra_text_;
    std::string count_texts_[Ipv6::BITS + 1];  // made when first wanted
};

bool Row_Writer::Flush()
{
    const bool written = used_ == 0 || std::fwrite(buffer_.data(), 1, used_, stdout) == used_;
    used_ = 0;
    return written;
}

// room gives a place for at most bytes more, writing out what is held first
// when they would not fit; on a failed write it gives null.
char* Row_Writer::room(std::size_t bytes)
{
    if (used_ + bytes > buffer_.size()) {
        if (!Flush())
            return nullptr;
        if (bytes > buffer_.size())
            buffer_.resize(bytes);
    }
    return buffer_.data() + used_;
}

bool Row_Writer::Header()
{
    if (format_ != Row_Format::CSV)
        return true;
    std::string header = "network,network_start,network_end,address_count";
    if (host_columns_)
        header += ",host_start,host_end,broadcast,host_count";
    if (plan_)
        header += ",name,hosts_requested,unused";
    header += "\n";
    char* out = room(header.size());
    if (out == nullptr)
        return false;
    used_ += static_cast<std::size_t>(put_text(out, header) - out);
    return true;
}

char* Row_Writer::text_row(char* out, const Net_Block<Ipv4>& block, bool shown)
{
    char* const line = out;
    out = put_dotted(out, block.base);
    *out++ = '/';
    out = put_number(out, static_cast<std::uint64_t>(block.prefix));
    if (shown) {
        out = pad(line, out, HOST_START_COLUMN);
        if (block.prefix == 31) {
            out = put_text(out, "----");
            out = pad(line, out, HOST_START_COLUMN + ADDRESS_WIDTH);
            out = put_text(out, "----");
        } else {
            out = put_dotted(out, block.base + 1);
            out = pad(line, out, HOST_START_COLUMN + ADDRESS_WIDTH);
            out = put_dotted(out, block.last() - 1);
        }
        out = pad(line, out, HOST_START_COLUMN + 2 * ADDRESS_WIDTH);
        out = put_dotted(out, block.last());
        char count[20];
        const char* end = put_number(count, Ipv4_Host_Count(block.prefix));
        out = pad(line, out, COUNT_END_COLUMN - (end - count));
        out = put_text(out, std::string_view(count, static_cast<std::size_t>(end - count)));
    }
    return out;
}

char* Row_Writer::json_row(char* out, const Net_Block<Ipv4>& block, bool shown)
{
    out = put_text(out, "{\"network\":\"");
    out = put_dotted(out, block.base);
    *out++ = '/';
    out = put_number(out, static_cast<std::uint64_t>(block.prefix));
    out = put_text(out, "\",\"network_start\":\"");
    out = put_dotted(out, block.base);
    out = put_text(out, "\",\"network_end\":\"");
    out = put_dotted(out, block.last());
    out = put_text(out, "\",\"address_count\":");
    out = put_number(out, std::uint64_t{Host_Mask<Ipv4>(block.prefix)} + 1);
    if (shown) {
        out = put_text(out, ",\"host_start\":\"");
        if (block.prefix == 31) {
            out = put_text(out, "----\",\"host_end\":\"----");
        } else {
            out = put_dotted(out, block.base + 1);
            out = put_text(out, "\",\"host_end\":\"");
            out = put_dotted(out, block.last() - 1);
        }
        out = put_text(out, "\",\"broadcast\":\"");
        out = put_dotted(out, block.last());
        out = put_text(out, "\",\"host_count\":");
        out = put_number(out, Ipv4_Host_Count(block.prefix));
    }
    return out;
}

char* Row_Writer::csv_row(char* out, const Net_Block<Ipv4>& block, bool shown)
{
    out = put_dotted(out, block.base);
    *out++ = '/';
    out = put_number(out, static_cast<std::uint64_t>(block.prefix));
    *out++ = ',';
    out = put_dotted(out, block.base);
    *out++ = ',';
    out = put_dotted(out, block.last());
    *out++ = ',';
    out = put_number(out, std::uint64_t{Host_Mask<Ipv4>(block.prefix)} + 1);
    *out++ = ',';
    if (shown) {
        if (block.prefix == 31) {
            out = put_text(out, "----,----");
        } else {
            out = put_dotted(out, block.base + 1);
            *out++ = ',';
            out = put_dotted(out, block.last() - 1);
        }
        *out++ = ',';
        out = put_dotted(out, block.last());
        *out++ = ',';
        out = put_number(out, Ipv4_Host_Count(block.prefix));
    } else {
        out = put_text(out, ",,,");
    }
    return out;
}

// csv_field quotes text when it holds a comma, a quote or a blank at an end.
std::string csv_field(const std::string& text)
{
    if (text.find_first_of(",\"") == std::string::npos && (text.empty() || (text.front() != ' ' && text.back() != ' ')))
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

bool Row_Writer::Row(const Net_Block<Ipv4>& block, const Plan_Extra* extra)
{
    const bool shown = Ipv4_Hosts_Shown(block);
    // A plan's extra texts are made apart: names are of any length.
    extra_text_.clear();
    if (extra != nullptr) {
        const Plan_Request* request = extra->request;
        switch (format_) {
        case Row_Format::TEXT:
            if (request == nullptr)
                extra_text_ = "  unused";
            else
                extra_text_ = "  for " + std::to_string(request->hosts) + (request->name.empty() ? "" : " ") +
                              request->name;
            break;
        case Row_Format::JSON:
            if (request == nullptr) {
                extra_text_ = ",\"unused\":true";
            } else {
                if (!request->name.empty())
                    extra_text_ = ",\"name\":" + nlohmann::json(request->name)
                                                     .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
                extra_text_ += ",\"hosts_requested\":" + std::to_string(request->hosts);
            }
            break;
        case Row_Format::CSV:
            extra_text_ = request == nullptr
                              ? ",,,true"
                              : "," + csv_field(request->name) + "," + std::to_string(request->hosts) + ",false";
            break;
        }
    }
    char* const start = room(ROW_ROOM + extra_text_.size());
    if (start == nullptr)
        return false;
    char* out = start;
    switch (format_) {
    case Row_Format::TEXT:
        out = text_row(out, block, shown);
        if (extra != nullptr) {
            if (!shown)
                out = pad(start, out, COUNT_END_COLUMN);
            out = put_text(out, extra_text_);
        }
        break;
    case Row_Format::JSON:
        out = json_row(out, block, shown);
        out = put_text(out, extra_text_);
        *out++ = '}';
        break;
    case Row_Format::CSV:
        out = csv_row(out, block, shown);
        out = put_text(out, extra_text_);
        break;
    }
    *out++ = '\n';
    used_ += static_cast<std::size_t>(out - start);
    return used_ < BLOCK || Flush();
}

const std::string& Row_Writer::ipv6_count(int prefix)
{
    std::string& text = count_texts_[prefix];
    if (text.empty())
        text = Ipv6_Count_Text(prefix);
    return text;
}

bool Row_Writer::Row(const Net_Block<Ipv6>& block)
{
    char* const start = room(ROW_ROOM);
    if (start == nullptr)
        return false;
    char* out = start;
    const std::string& count = ipv6_count(block.prefix);
    switch (format_) {
    case Row_Format::TEXT:
        out = Put_Ipv6_Canonical(out, block.base);
        *out++ = '/';
        out = put_number(out, static_cast<std::uint64_t>(block.prefix));
        out = pad(start, out, IPV6_END_COLUMN);
        out = Put_Ipv6_Canonical(out, block.last());
        out = pad(start, out, IPV6_COUNT_COLUMN);
        out = put_text(out, count);
        break;
    case Row_Format::JSON: {
        out = put_text(out, "{\"network\":\"");
        out = Put_Ipv6_Canonical(out, block.base);
        *out++ = '/';
        out = put_number(out, static_cast<std::uint64_t>(block.prefix));
        out = put_text(out, "\",\"network_start\":\"");
        out = Put_Ipv6_Canonical(out, block.base);
        out = put_text(out, "\",\"network_end\":\"");
        out = Put_Ipv6_Canonical(out, block.last());
        // A number up to 2^53 (a /75), above it a string, so that a reader
        // with IEEE doubles loses no digit, as in the IPv6 report.
        const bool number = block.prefix >= Ipv6::BITS - 53;
        out = put_text(out, number ? "\",\"address_count\":" : "\",\"address_count\":\"");
        out = put_text(out, count);
        out = put_text(out, number ? "}" : "\"}");
        break;
    }
    case Row_Format::CSV:
        out = Put_Ipv6_Canonical(out, block.base);
        *out++ = '/';
        out = put_number(out, static_cast<std::uint64_t>(block.prefix));
        *out++ = ',';
        out = Put_Ipv6_Canonical(out, block.base);
        *out++ = ',';
        out = Put_Ipv6_Canonical(out, block.last());
        *out++ = ',';
        out = put_text(out, count);
        if (host_columns_)
            out = put_text(out, ",,,,");
        break;
    }
    *out++ = '\n';
    used_ += static_cast<std::size_t>(out - start);
    return used_ < BLOCK || Flush();
}

// ---- Reading arguments ----

std::string block_text(const Net_Block<Ipv4>& block)
{
    Ipv4_Row row;
    Describe_Ipv4_Block(block, &row);
    return row.network;
}

std::string block_text(const Net_Block<Ipv6>& block)
{
    return Ipv6_Canonical(block.base) + "/" + std::to_string(block.prefix);
}

// address_count is the number of addresses in a block of prefix, in decimal.
template <class F>
std::string address_count(int prefix)
{
    if constexpr (std::is_same_v<F, Ipv6>)
        return Ipv6_Count_Text(prefix);
    else
        return std::to_string(std::uint64_t{Host_Mask<Ipv4>(prefix)} + 1);
}

// read_network reads the NETWORK operand; host bits set are dropped, as the
// details window reads 10.0.0.1/24 as 10.0.0.0/24.
bool read_network(const std::string& text, Net_Block<Ipv4>* block, std::string* error)
{
    std::uint32_t ip = 0;
    std::uint32_t mask = 0;
    if (!Parse_Address_Mask(text, &ip, &mask, error))
        return false;
    const int prefix = __builtin_popcount(mask);
    *block = Net_Block<Ipv4>{ip & mask, prefix};
    return true;
}

// read_count reads a decimal count of 1 or more that fits in 64 bits.
bool read_count(std::string_view text, std::uint64_t* value)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), *value);
    return problem == std::errc() && end == text.data() + text.size();
}

// ---- The commands ----

template <class F>
int split(const Plan_Command& command, const Net_Block<F>& parent)
{
    const std::string option = Plan_Option_Name(command.kind);
    const std::string network = block_text(parent);
    int new_prefix = -1;
    std::uint64_t number = 0;
    switch (command.kind) {
    case Plan_Command::SPLIT: {
        std::string_view text = command.value;
        if (!text.empty() && text[0] == '/')
            text.remove_prefix(1);
        if (!read_count(text, &number) || number > F::BITS || (text.size() > 1 && text[0] == '0'))
            return bad_argument(option + " " + Quoted(command.value) + ": not a prefix length (/0 to /" +
                                std::to_string(F::BITS) + ")");
        new_prefix = static_cast<int>(number);
        if (new_prefix < parent.prefix)
            return bad_argument(option + " /" + std::to_string(new_prefix) + ": shorter than the prefix of " +
                                network);
        break;
    }
    case Plan_Command::SPLIT_COUNT: {
        if (!read_count(command.value, &number)) {
            // An IPv6 network may hold 2^64 addresses and more: a count of
            // too many digits for 64 bits is refused below as too large.
            const bool digits = !command.value.empty() &&
                                command.value.find_first_not_of("0123456789") == std::string::npos;
            if (!std::is_same_v<F, Ipv6> || !digits)
                return bad_argument(option + " " + Quoted(command.value) + ": not a decimal count");
            number = ~std::uint64_t{0};
        }
        if (number == 0)
            return bad_argument(option + " 0: the count must be 1 or more");
        std::uint64_t rounded = 0;
        new_prefix = Split_Prefix_For_Count(parent.prefix, F::BITS, number, &rounded);
        if (new_prefix < 0) {
            const int width = F::BITS - parent.prefix;  // the parent holds 2^width addresses
            if (width < 64 && number > std::uint64_t{1} << width)
                return bad_argument(option + " " + command.value + ": " + network + " holds only " +
                                    address_count<F>(parent.prefix) + " addresses");
            return bad_argument(option + " " + Quoted(command.value) +
                                ": at most 9223372036854775808 (2^63) subnets by count; --split /PREFIX cuts into "
                                "more");
        }
        if (rounded != number)
            std::fprintf(stderr, "%s: %llu rounded up to %llu\n", PROGRAM, static_cast<unsigned long long>(number),
                         static_cast<unsigned long long>(rounded));
        break;
    }
    default: {
        if (!read_count(command.value, &number))
            return bad_argument(option + " " + Quoted(command.value) + ": not a decimal count of hosts");
        if (number == 0)
            return bad_argument(option + " 0: a subnet needs at least 1 host");
        new_prefix = Prefix_For_Hosts(number);
        if (new_prefix < parent.prefix) {
            const std::uint64_t most = Ipv4_Host_Count(parent.prefix);
            return bad_argument(option + " " + command.value + ": " + network +
                                (most == 0 ? " holds no hosts" : " holds at most " + std::to_string(most) + " hosts"));
        }
        break;
    }
    }

    Row_Writer writer(command.format, false, !std::is_same_v<F, Ipv6>);
    if (writer.Header())
        if (Each_Subnet(parent, new_prefix, [&writer](const Net_Block<F>& block) { return writer.Row(block); }))
            writer.Flush();
    return finish(0);
}

int plan(const Plan_Command& command, const Net_Block<Ipv4>& parent)
{
    std::vector<Plan_Request> requests;
    std::string error;
    if (!Parse_Plan_Requests(command.value, &requests, &error))
        return bad_argument("--plan: " + error);
    const Plan_Result result = Plan_Subnets(parent, requests);
    if (!result.fits()) {
        std::fprintf(stderr, "%s: the plan does not fit in %s: %llu addresses missing\n", PROGRAM,
                     block_text(parent).c_str(), static_cast<unsigned long long>(result.missing));
        return 1;
    }
    Row_Writer writer(command.format, true);
    bool written = writer.Header();
    for (std::size_t i = 0; written && i < requests.size(); ++i) {
        const Plan_Extra extra{&requests[i]};
        written = writer.Row(result.blocks[i], &extra);
    }
    const Plan_Extra unused{nullptr};
    for (std::size_t i = 0; written && i < result.unused.size(); ++i)
        written = writer.Row(result.unused[i], &unused);
    if (written)
        writer.Flush();
    return finish(0);
}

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

// words are the blank-separated words of text.
std::vector<std::string_view> words(std::string_view text)
{
    std::vector<std::string_view> found;
    const char* const blanks = " \t\r\n\v\f";
    for (std::size_t start = text.find_first_not_of(blanks); start != std::string_view::npos;) {
        const std::size_t end = std::min(text.find_first_of(blanks, start), text.size());
        found.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(blanks, end);
    }
    return found;
}

// own_row is true when line is the text row the planning options write for
// the network it begins with, and sets *item to that network.
bool own_row(std::string_view line, Net_Item* item)
{
    const std::vector<std::string_view> given = words(line);
    if (given.size() < 2 || given[0].find('/') == std::string_view::npos)
        return false;
    const std::string first(given[0]);
    std::string error;
    std::string row;
    Row_Writer writer(Row_Format::TEXT, false);
    if (Is_Ipv6_Text(first)) {
        Net_Block<Ipv6> block{0, 0};
        if (!Parse_Ipv6_Network(first, &block, &error))
            return false;
        writer.Row(block);
        item->ipv6 = true;
        item->v6 = Range_Of(block);
    } else {
        Net_Block<Ipv4> block{0, 0};
        if (!read_network(first, &block, &error))
            return false;
        writer.Row(block);
        item->ipv6 = false;
        item->v4 = Range_Of(block);
    }
    writer.Take(&row);
    return words(row) == given;
}

}  // namespace

bool Parse_Line_Item(std::string_view line, Net_Item* item, std::string* error)
{
    if (Parse_Item(line, item, error))
        return true;
    Net_Item row_item;
    if (!own_row(line, &row_item))
        return false;
    *item = row_item;
    return true;
}

namespace {

// read_lines adds the items of standard input to *lists, one a line; blank
// lines and lines beginning with # are skipped. Bad lines are told on
// standard error; the answer is false when there was one.
bool read_lines(Item_Lists* lists)
{
    bool good = true;
    std::string error;
    char* line = nullptr;
    std::size_t capacity = 0;
    unsigned long number = 0;
    ssize_t length;
    while ((length = getline(&line, &capacity, stdin)) >= 0) {
        ++number;
        const std::string_view text(line, static_cast<std::size_t>(length));
        const std::size_t start = text.find_first_not_of(" \t\r\n\v\f");
        if (start == std::string_view::npos || text[start] == '#')
            continue;
        Net_Item item;
        if (Parse_Line_Item(text, &item, &error)) {
            lists->Add(item);
        } else {
            std::fprintf(stderr, "%s: line %lu: %s\n", PROGRAM, number, error.c_str());
            good = false;
        }
    }
    const int read_errno = errno;
    if (std::ferror(stdin) != 0) {
        std::fprintf(stderr, "%s: cannot read standard input: %s\n", PROGRAM, std::strerror(read_errno));
        good = false;
    }
    std::free(line);
    return good;
}

int summarize(const Plan_Command& command, const std::vector<std::string>& operands)
{
    if (operands.empty())
        return bad_argument("--summarize needs ITEMs (addresses, networks, ranges), or - to read them from "
                            "standard input");
    Item_Lists include, exclude;
    std::string error;
    bool from_input = false;
    for (const std::string& operand : operands) {
        Net_Item item;
        if (operand == "-") {
            if (from_input)
                return bad_argument("--summarize reads standard input once: - is given twice");
            from_input = true;
        } else if (Parse_Item(operand, &item, &error)) {
            include.Add(item);
        } else {
            return bad_argument(error);
        }
    }
    for (const std::string& list : command.exclude) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t comma = list.find(',', start);
            Net_Item item;
            if (!Parse_Item(std::string_view(list).substr(start, comma == std::string::npos ? comma : comma - start),
                            &item, &error))
                return bad_argument("--exclude: " + error);
            exclude.Add(item);
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
    }
    const bool good = !from_input || read_lines(&include);
    // Each family is summarised apart, an exclusion taking addresses out of
    // its own family only; the IPv4 blocks come first. CSV has the IPv6
    // header when every item to summarise is IPv6.
    const bool host_columns = !include.v4.empty() || include.v6.empty();
    const std::vector<Net_Block<Ipv4>> blocks = Summarize<Ipv4>(std::move(include.v4), std::move(exclude.v4));
    const std::vector<Net_Block<Ipv6>> blocks6 = Summarize<Ipv6>(std::move(include.v6), std::move(exclude.v6));
    Row_Writer writer(command.format, false, host_columns);
    bool written = writer.Header();
    for (std::size_t i = 0; written && i < blocks.size(); ++i)
        written = writer.Row(blocks[i]);
    for (std::size_t i = 0; written && i < blocks6.size(); ++i)
        written = writer.Row(blocks6[i]);
    if (written)
        writer.Flush();
    return finish(good ? 0 : 1);
}

int compare(const Plan_Command& command, const std::vector<std::string>& operands)
{
    if (operands.size() != 2)
        return bad_argument("--compare needs two ITEMs (addresses, networks or ranges), but " +
                            std::to_string(operands.size()) + (operands.size() == 1 ? " was" : " were") + " given");
    Net_Item a, b;
    std::string error;
    if (!Parse_Item(operands[0], &a, &error) || !Parse_Item(operands[1], &b, &error))
        return bad_argument(error);
    // "apart" would be true, but a user who sets an IPv4 item against an
    // IPv6 one has most likely mistyped one, or means the IPv4-mapped
    // addresses (::ffff:10.0.0.0/104), which are not the IPv4 ones.
    if (a.ipv6 != b.ipv6) {
        constexpr std::size_t shown = 80;  // a range of two full IPv6 addresses
        return bad_argument("--compare: cannot compare IPv" + std::string(a.ipv6 ? "6 " : "4 ") +
                            Quoted(operands[0], shown) + " with IPv" + (b.ipv6 ? "6 " : "4 ") +
                            Quoted(operands[1], shown));
    }
    const Relation relation = a.ipv6 ? Compare_Ranges(a.v6, b.v6) : Compare_Ranges(a.v4, b.v4);
    const std::string name = Relation_Name(relation);
    std::string out;
    switch (command.format) {
    case Row_Format::TEXT: out = name + "\n"; break;
    case Row_Format::JSON: out = "{\"relation\":\"" + name + "\"}\n"; break;
    case Row_Format::CSV: out = "relation\n" + name + "\n"; break;
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return finish(relation == Relation::APART ? 1 : 0);
}

}  // namespace

const char* Plan_Option_Name(Plan_Command::Kind kind)
{
    switch (kind) {
    case Plan_Command::SPLIT: return "--split";
    case Plan_Command::SPLIT_COUNT: return "--split-count";
    case Plan_Command::SPLIT_HOSTS: return "--split-hosts";
    case Plan_Command::PLAN: return "--plan";
    case Plan_Command::SUMMARIZE: return "--summarize";
    case Plan_Command::COMPARE: return "--compare";
    case Plan_Command::NONE: break;
    }
    return "";
}

int Run_Plan_Command(const Plan_Command& command, const std::vector<std::string>& operands)
{
    if (command.kind == Plan_Command::SUMMARIZE)
        return summarize(command, operands);
    if (command.kind == Plan_Command::COMPARE)
        return compare(command, operands);

    const std::string option = Plan_Option_Name(command.kind);
    if (operands.empty())
        return bad_argument(option + " needs a NETWORK, such as 10.0.0.0/22");
    if (operands.size() > 1)
        return bad_argument(option + " takes one NETWORK, but '" + operands[1] + "' follows '" + operands[0] + "'");
    std::string error;
    if (Is_Ipv6_Text(operands[0])) {
        if (command.kind == Plan_Command::PLAN)
            return bad_argument(option + " takes an IPv4 NETWORK only, as IPv6 counts no hosts (it has no "
                                         "broadcast address)");
        if (command.kind == Plan_Command::SPLIT_HOSTS)
            return bad_argument(option + " takes an IPv4 NETWORK only, as IPv6 counts no hosts (it has no "
                                         "broadcast address); --split or --split-count cut IPv6 networks");
        Net_Block<Ipv6> parent{0, 0};
        if (!Parse_Ipv6_Network(operands[0], &parent, &error))
            return bad_argument(error);
        return split(command, parent);
    }
    Net_Block<Ipv4> parent{0, 0};
    if (!read_network(operands[0], &parent, &error))
        return bad_argument(error);
    if (command.kind == Plan_Command::PLAN)
        return plan(command, parent);
    return split(command, parent);
}

void Append_Block_Rows(Row_Format format, bool plan, std::size_t count,
                       const std::function<void(std::size_t, Net_Block<Ipv4>*, const Plan_Request**)>& row,
                       bool header, std::string* out)
{
    Row_Writer writer(format, plan);
    if (header)
        writer.Header();
    for (std::size_t i = 0; i < count; ++i) {
        Net_Block<Ipv4> block{0, 32};
        const Plan_Request* request = nullptr;
        row(i, &block, &request);
        const Plan_Extra extra{request};
        writer.Row(block, plan ? &extra : nullptr);
        writer.Take(out);
    }
    writer.Take(out);
}

void Append_Ipv6_Block_Rows(Row_Format format, bool host_columns, std::size_t count,
                            const std::function<Net_Block<Ipv6>(std::size_t)>& row, bool header, std::string* out)
{
    Row_Writer writer(format, false, host_columns);
    if (header)
        writer.Header();
    for (std::size_t i = 0; i < count; ++i) {
        writer.Row(row(i));
        writer.Take(out);
    }
    writer.Take(out);
}
