// The row writer of the planning options. The walk over TABLE_COLUMNS is
// made by the compiler for each format, so that writing a row is straight
// code, as fast as a row written out by hand: a split writes millions.
#include "netquill_rows.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "lumolib_ip.h"
#include "netquill_ipv6.h"
#include "netquill_plan_file.h"
#include "netquill_report.h"

// What a plan file's row adds: its notes, the name and the note as the
// format writes them.
struct File_Row_Data {
    const Plan_Row_Notes& notes;
    const std::string& name;
    const std::string& note;
};

namespace {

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

// csv_field quotes text when it holds a comma, a quote, a line break or a
// blank at an end.
std::string csv_field(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos &&
        (text.empty() || (text.front() != ' ' && text.back() != ' ')))
        return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// json_string is text as a JSON string, in UTF-8 as it is.
std::string json_string(std::string_view text)
{
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// format_text is a name or a note as format writes it: quoted for JSON and
// where CSV needs it; in the text form on one line, its line breaks and tabs
// made blanks.
std::string format_text(Row_Format format, std::string_view text)
{
    if (format == Row_Format::JSON)
        return json_string(text);
    if (format == Row_Format::CSV)
        return csv_field(text);
    std::string line(text);
    std::replace_if(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
    return line;
}

// The text form of a plan's row ends with what the block is for.
std::string plan_note(const Plan_Request* request)
{
    if (request == nullptr)
        return "  unused";
    return "  for " + std::to_string(request->hosts) + (request->name.empty() ? "" : " ") + request->name;
}

// ---- The columns of a row, walked at compile time ----

// What one row's columns are written from. line is where the row begins, for
// the text form's columns.
struct Ipv4_Row_Data {
    const Net_Block<Ipv4>& block;
    const Block_Hosts& hosts;
    const Plan_Request* request;    // a plan row's request; null for an unused block
    const std::string& plan_text;   // the name as the format writes it
    char* line;
    const File_Row_Data* file;      // a plan file's row; null for the others
};

struct Ipv6_Row_Data {
    const Net_Block<Ipv6>& block;
    const std::string& count;
    char* line;
    const File_Row_Data* file;
};

// JSON_LEAD<I> is what goes before column I's value in JSON, made by the
// compiler: {"network": for the first, ,"network_start": for the others.
template <std::size_t I>
struct Json_Lead {
    static constexpr std::size_t KEY = std::char_traits<char>::length(TABLE_COLUMNS[I].key);
    char text[KEY + 4] = {};

    constexpr Json_Lead()
    {
        text[0] = I == 0 ? '{' : ',';
        text[1] = '"';
        for (std::size_t i = 0; i < KEY; ++i)
            text[2 + i] = TABLE_COLUMNS[I].key[i];
        text[KEY + 2] = '"';
        text[KEY + 3] = ':';
    }
};
template <std::size_t I>
inline constexpr Json_Lead<I> JSON_LEAD;

// lead writes what goes before column I's value: JSON's key, CSV's comma.
template <Row_Format format, std::size_t I>
[[gnu::always_inline]] inline char* lead(char* out)
{
    if constexpr (format == Row_Format::JSON) {
        return put_text(out, std::string_view(JSON_LEAD<I>.text, sizeof JSON_LEAD<I>.text));
    } else if constexpr (format == Row_Format::CSV && I != 0) {
        *out++ = ',';
    }
    return out;
}

// put_plan_value writes a plan's column for the block of request (null when
// unused); JSON leaves out the name of a request without one, the hosts of
// an unused block, and "unused" but for an unused block.
template <Row_Format format, std::size_t I>
[[gnu::always_inline]] inline char* put_plan_value(char* out, const Ipv4_Row_Data& row)
{
    constexpr Block_Value V = TABLE_COLUMNS[I].value;
    const bool has = V == Block_Value::NAME ? !row.plan_text.empty()
                   : V == Block_Value::HOSTS_REQUESTED ? row.request != nullptr
                                                       : row.request == nullptr;
    if (format == Row_Format::JSON && !has)
        return out;
    out = lead<format, I>(out);
    if constexpr (V == Block_Value::NAME)
        return put_text(out, row.plan_text);
    else if constexpr (V == Block_Value::HOSTS_REQUESTED)
        return has ? std::to_chars(out, out + 20, row.request->hosts).ptr : out;
    else
        return put_text(out, has ? "true" : "false");
}

// put_file_value writes a plan file's column; JSON leaves out a name, a note
// and a colour the block has not, and "free" but on free space.
template <Row_Format format, std::size_t I>
[[gnu::always_inline]] inline char* put_file_value(char* out, const File_Row_Data& file)
{
    constexpr Block_Value V = TABLE_COLUMNS[I].value;
    if constexpr (V == Block_Value::DEPTH) {
        out = lead<format, I>(out);
        return std::to_chars(out, out + 11, file.notes.depth).ptr;
    } else if constexpr (V == Block_Value::NAME || V == Block_Value::NOTE) {
        const std::string& text = V == Block_Value::NAME ? file.name : file.note;
        if (format == Row_Format::JSON && text.empty())
            return out;
        return put_text(lead<format, I>(out), text);
    } else if constexpr (V == Block_Value::COLOR) {
        const std::int32_t color = file.notes.color;
        if (format == Row_Format::JSON && color < 0)
            return out;
        out = lead<format, I>(out);
        if (color < 0)
            return out;
        if constexpr (format == Row_Format::JSON)
            *out++ = '"';
        out = Put_Colour(color, out);
        if constexpr (format == Row_Format::JSON)
            *out++ = '"';
        return out;
    } else {
        if (format == Row_Format::JSON && !file.notes.free)
            return out;
        return put_text(lead<format, I>(out), file.notes.free ? "true" : "false");
    }
}

template <Row_Format format, Row_Table table, std::size_t I>
[[gnu::always_inline]] inline char* put_ipv4_column(char* out, const Ipv4_Row_Data& row)
{
    constexpr Block_Column column = TABLE_COLUMNS[I];
    constexpr bool host = (column.rows & HOST_ROWS) != 0;
    if constexpr (!Column_In(column, IPV4_ROWS, table) || (format == Row_Format::TEXT && column.ipv4_text.at < 0)) {
        return out;
    } else if constexpr (table == Row_Table::PLAN_FILE && (column.rows & FILE_ROWS) != 0) {
        return put_file_value<format, I>(out, *row.file);
    } else if constexpr ((column.rows & PLAN_ROWS) != 0) {
        return put_plan_value<format, I>(out, row);
    } else if constexpr (format == Row_Format::TEXT) {
        if (host && !row.hosts.shown)
            return out;
        constexpr Text_Place place = column.ipv4_text;
        if constexpr (place.right) {
            char text[24];
            const char* end = Put_Ipv4_Value<column.value>(text, row.block, row.hosts);
            out = pad(row.line, out, place.at - (end - text));
            return put_text(out, std::string_view(text, static_cast<std::size_t>(end - text)));
        }
        if constexpr (place.at > 0)
            out = pad(row.line, out, place.at);
        return Put_Ipv4_Value<column.value>(out, row.block, row.hosts);
    } else {
        // CSV leaves the field of a hidden host column empty; JSON leaves it out.
        if (host && !row.hosts.shown)
            return format == Row_Format::CSV ? lead<format, I>(out) : out;
        out = lead<format, I>(out);
        constexpr bool quoted = format == Row_Format::JSON && column.json == Json_Kind::STRING;
        if constexpr (quoted)
            *out++ = '"';
        out = Put_Ipv4_Value<column.value>(out, row.block, row.hosts);
        if constexpr (quoted)
            *out++ = '"';
        return out;
    }
}

template <Block_Value V>
[[gnu::always_inline]] inline char* put_ipv6_value(char* out, const Ipv6_Row_Data& row)
{
    if constexpr (V == Block_Value::NETWORK) {
        out = Put_Ipv6_Canonical(out, row.block.base);
        *out++ = '/';
        return Put_Octet(out, static_cast<unsigned>(row.block.prefix));
    } else if constexpr (V == Block_Value::NETWORK_START) {
        return Put_Ipv6_Canonical(out, row.block.base);
    } else if constexpr (V == Block_Value::NETWORK_END) {
        return Put_Ipv6_Canonical(out, row.block.last());
    } else if constexpr (V == Block_Value::ADDRESS_COUNT) {
        return put_text(out, row.count);
    } else {
        return out;
    }
}

// put_ipv6_column writes column I of an IPv6 row; under the IPv4 CSV header
// (host_header) the host fields are left empty.
template <Row_Format format, Row_Table table, bool host_header, std::size_t I>
[[gnu::always_inline]] inline char* put_ipv6_column(char* out, const Ipv6_Row_Data& row)
{
    constexpr Block_Column column = TABLE_COLUMNS[I];
    constexpr unsigned family = format == Row_Format::CSV && host_header ? IPV4_ROWS : IPV6_ROWS;
    if constexpr (!Column_In(column, family, table) || (format == Row_Format::TEXT && column.ipv6_text.at < 0)) {
        return out;
    } else if constexpr (table == Row_Table::PLAN_FILE && (column.rows & FILE_ROWS) != 0) {
        return put_file_value<format, I>(out, *row.file);
    } else if constexpr ((column.rows & IPV6_ROWS) == 0) {
        return lead<format, I>(out);
    } else if constexpr (format == Row_Format::TEXT) {
        if constexpr (column.ipv6_text.at > 0)
            out = pad(row.line, out, column.ipv6_text.at);
        return put_ipv6_value<column.value>(out, row);
    } else {
        out = lead<format, I>(out);
        // A count up to 2^53 (a /75) is a JSON number.
        const bool quoted = format == Row_Format::JSON &&
                            (column.json == Json_Kind::STRING ||
                             (column.json == Json_Kind::COUNT && row.block.prefix < Ipv6::BITS - 53));
        if (quoted)
            *out++ = '"';
        out = put_ipv6_value<column.value>(out, row);
        if (quoted)
            *out++ = '"';
        return out;
    }
}

template <Row_Format format, Row_Table table, std::size_t... I>
[[gnu::always_inline]] inline char* put_ipv4_columns(char* out, const Ipv4_Row_Data& row, std::index_sequence<I...>)
{
    ((out = put_ipv4_column<format, table, I>(out, row)), ...);
    return out;
}

template <Row_Format format, Row_Table table, bool host_header, std::size_t... I>
[[gnu::always_inline]] inline char* put_ipv6_columns(char* out, const Ipv6_Row_Data& row, std::index_sequence<I...>)
{
    ((out = put_ipv6_column<format, table, host_header, I>(out, row)), ...);
    return out;
}

// put_ipv4_row writes the columns of an IPv4 row of table in format.
template <Row_Format format>
[[gnu::always_inline]] inline char* put_ipv4_row(char* out, Row_Table table, const Ipv4_Row_Data& row)
{
    constexpr auto all = std::make_index_sequence<TABLE_COLUMN_COUNT>();
    switch (table) {
    case Row_Table::PLAN: return put_ipv4_columns<format, Row_Table::PLAN>(out, row, all);
    case Row_Table::PLAN_FILE: return put_ipv4_columns<format, Row_Table::PLAN_FILE>(out, row, all);
    default: return put_ipv4_columns<format, Row_Table::BLOCKS>(out, row, all);
    }
}

template <Row_Format format, Row_Table table>
[[gnu::always_inline]] inline char* put_ipv6_row(char* out, bool host_header, const Ipv6_Row_Data& row)
{
    constexpr auto all = std::make_index_sequence<TABLE_COLUMN_COUNT>();
    return host_header ? put_ipv6_columns<format, table, true>(out, row, all)
                       : put_ipv6_columns<format, table, false>(out, row, all);
}

template <Row_Format format>
[[gnu::always_inline]] inline char* put_ipv6_row(char* out, Row_Table table, bool host_header, const Ipv6_Row_Data& row)
{
    return table == Row_Table::PLAN_FILE ? put_ipv6_row<format, Row_Table::PLAN_FILE>(out, host_header, row)
                                         : put_ipv6_row<format, Row_Table::BLOCKS>(out, host_header, row);
}

}  // namespace

Row_Writer::Row_Writer(Row_Format format, bool plan, bool host_columns, Reserve reserve)
    : Row_Writer(format, plan ? Row_Table::PLAN : Row_Table::BLOCKS, host_columns, reserve)
{
}

Row_Writer::Row_Writer(Row_Format format, Row_Table table, bool host_columns, Reserve reserve)
    : format_(format), table_(table), host_columns_(host_columns), reserve_(reserve), buffer_(BLOCK + ROW_ROOM)
{
    if (reserve != Reserve::STANDARD)
        reserve_lead_ = std::string(",\"reserve\":\"") + Rules_Of(reserve).name + "\",\"reserved\":[";
}

// put_reserved writes JSON's "reserve" and "reserved" for a provider's
// subnet block.
template <class F>
char* Row_Writer::put_reserved(char* out, const Net_Block<F>& block)
{
    out = put_text(out, reserve_lead_);
    const char* comma = "";
    for (const typename F::Value address : Kept_Addresses<F>(reserve_, block)) {
        out = put_text(out, comma);
        *out++ = '"';
        if constexpr (F::BITS == 32)
            out = Put_Dotted(out, address);
        else
            out = Put_Ipv6_Canonical(out, address);
        *out++ = '"';
        comma = ",";
    }
    *out++ = ']';
    return out;
}

void Row_Writer::Take(std::string* out)
{
    out->append(buffer_.data(), used_);
    used_ = 0;
}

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

inline bool Row_Writer::end_row(char* start, char* out)
{
    if (format_ == Row_Format::JSON)
        *out++ = '}';
    *out++ = '\n';
    used_ += static_cast<std::size_t>(out - start);
    return used_ < BLOCK || Flush();
}

bool Row_Writer::Header()
{
    if (format_ != Row_Format::CSV)
        return true;
    std::string header;
    for (const Block_Column& column : TABLE_COLUMNS)
        if (Column_In(column, host_columns_ ? IPV4_ROWS : IPV6_ROWS, table_))
            header += (header.empty() ? "" : ",") + std::string(column.key);
    header += "\n";
    char* out = room(header.size());
    if (out == nullptr)
        return false;
    used_ += static_cast<std::size_t>(put_text(out, header) - out);
    return true;
}

bool Row_Writer::Row(const Net_Block<Ipv4>& block, const Plan_Request* request)
{
    // A plan's name is made apart: names are of any length.
    plan_text_.clear();
    note_text_.clear();
    const bool plan = table_ == Row_Table::PLAN;
    if (plan && format_ == Row_Format::TEXT)
        plan_text_ = plan_note(request);
    else if (plan && request != nullptr && !request->name.empty())
        plan_text_ = format_text(format_, request->name);
    return ipv4_row(block, request, nullptr);
}

// set_file_texts makes the name and the note of a plan file's row as the
// format writes them; the text form's whole ending is plan_text_.
void Row_Writer::set_file_texts(const Plan_Row_Notes& notes)
{
    plan_text_.clear();
    note_text_.clear();
    if (format_ == Row_Format::TEXT) {
        if (notes.free)
            plan_text_ = "  (free)";
        else if (!notes.name.empty())
            plan_text_ = "  " + format_text(format_, notes.name);
        return;
    }
    if (!notes.name.empty())
        plan_text_ = format_text(format_, notes.name);
    if (!notes.note.empty())
        note_text_ = format_text(format_, notes.note);
}

bool Row_Writer::Row(const Net_Block<Ipv4>& block, const Plan_Row_Notes& notes)
{
    set_file_texts(notes);
    const File_Row_Data file{notes, plan_text_, note_text_};
    return ipv4_row(block, nullptr, &file);
}

// subnet is true when its table counts a row as a subnet, which a provider
// counts its way where it allows the size: every block of a split; a plan's
// requested blocks, not its unused ones; and the blocks of a plan file that
// have no parts, not the networks they are cut from nor free space.
bool Row_Writer::subnet(const Plan_Request* request, const File_Row_Data* file) const
{
    switch (table_) {
    case Row_Table::PLAN: return request != nullptr;
    case Row_Table::PLAN_FILE: return file != nullptr && file->notes.subnet;
    default: return true;
    }
}

bool Row_Writer::ipv4_row(const Net_Block<Ipv4>& block, const Plan_Request* request, const File_Row_Data* file)
{
    char* const start = room(ROW_ROOM + plan_text_.size() + note_text_.size());
    if (start == nullptr)
        return false;
    const Block_Hosts hosts = Hosts_Of(reserve_, block, subnet(request, file));
    const Ipv4_Row_Data row{block, hosts, request, plan_text_, start, file};
    char* out = start;
    switch (format_) {
    case Row_Format::TEXT:
        out = put_ipv4_row<Row_Format::TEXT>(out, table_, row);
        if (!plan_text_.empty() || table_ == Row_Table::PLAN) {
            if (!hosts.shown)
                out = pad(start, out, TEXT_COUNT_END);
            out = put_text(out, plan_text_);
        }
        break;
    case Row_Format::JSON:
        out = put_ipv4_row<Row_Format::JSON>(out, table_, row);
        if (hosts.provider)
            out = put_reserved(out, block);
        break;
    case Row_Format::CSV: out = put_ipv4_row<Row_Format::CSV>(out, table_, row); break;
    }
    return end_row(start, out);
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
    plan_text_.clear();
    note_text_.clear();
    return ipv6_row(block, nullptr);
}

bool Row_Writer::Row(const Net_Block<Ipv6>& block, const Plan_Row_Notes& notes)
{
    set_file_texts(notes);
    const File_Row_Data file{notes, plan_text_, note_text_};
    return ipv6_row(block, &file);
}

bool Row_Writer::ipv6_row(const Net_Block<Ipv6>& block, const File_Row_Data* file)
{
    char* const start = room(ROW_ROOM + plan_text_.size() + note_text_.size());
    if (start == nullptr)
        return false;
    const Ipv6_Row_Data row{block, ipv6_count(block.prefix), start, file};
    char* out = start;
    switch (format_) {
    case Row_Format::TEXT:
        out = put_text(put_ipv6_row<Row_Format::TEXT>(out, table_, host_columns_, row), plan_text_);
        break;
    case Row_Format::JSON:
        out = put_ipv6_row<Row_Format::JSON>(out, table_, host_columns_, row);
        if (Counted_By_Provider<Ipv6>(reserve_, block.prefix, subnet(nullptr, file)))
            out = put_reserved(out, block);
        break;
    case Row_Format::CSV: out = put_ipv6_row<Row_Format::CSV>(out, table_, host_columns_, row); break;
    }
    return end_row(start, out);
}

void Append_Block_Rows(Row_Format format, bool plan, std::size_t count,
                       const std::function<void(std::size_t, Net_Block<Ipv4>*, const Plan_Request**)>& row,
                       bool header, std::string* out, Reserve reserve)
{
    Row_Writer writer(format, plan, true, reserve);
    if (header)
        writer.Header();
    for (std::size_t i = 0; i < count; ++i) {
        Net_Block<Ipv4> block{0, 32};
        const Plan_Request* request = nullptr;
        row(i, &block, &request);
        writer.Row(block, request);
        writer.Take(out);
    }
    writer.Take(out);
}

void Append_Ipv6_Block_Rows(Row_Format format, bool host_columns, std::size_t count,
                            const std::function<Net_Block<Ipv6>(std::size_t)>& row, bool header, std::string* out,
                            Reserve reserve)
{
    Row_Writer writer(format, false, host_columns, reserve);
    if (header)
        writer.Header();
    for (std::size_t i = 0; i < count; ++i) {
        writer.Row(row(i));
        writer.Take(out);
    }
    writer.Take(out);
}
