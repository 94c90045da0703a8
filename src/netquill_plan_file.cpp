// The blocks of a plan and the canonical writer of plan files. The reader is
// netquill_plan_reader.cpp.
#include "netquill_plan_file.h"

#include "lumolib.h"
#include "lumolib_ip.h"
#include "netquill_atomic_file.h"
#include "netquill_ipv6.h"
#include "netquill_plan.h"

// Copies blocks, finds the free space between parts, and turns a plan into canonical JSON.
// Save_Plan_File has Write_Plan build the text, which Write_Blocks and Write_Block fill by calling
// each other down the tree, one indentation level per depth. Members places the commas and keys of
// each object, and Json_Layout lays out again the unknown values kept from reading. They all
// append to one string, so output order is simply call order. A copied block owns its own notes
// and parts, sharing nothing with the source.
Plan_Block::Plan_Block(const Plan_Block& other)
    : base(other.base),
      parts(other.parts),
      notes(other.notes ? std::make_unique<Block_Notes>(*other.notes) : nullptr),
      prefix(other.prefix),
      ipv6(other.ipv6)
{
}

Plan_Block& Plan_Block::operator=(const Plan_Block& other)
{
    // The temporary is a full copy made before this block changes, so other may even be one of
    // this block's own parts. Assigning from a temporary picks the move assignment, so this does
    // not call itself.
    if (this != &other)
        *this = Plan_Block(other);
    return *this;
}

bool Plan_Block::Holds(const Plan_Block& other) const
{
    return other.ipv6 == ipv6 && other.prefix >= prefix && other.base >= base && other.Last() <= Last();
}

std::string Block_Text(const Plan_Block& block)
{
    if (block.ipv6)
        return Network_Text(Net_Block<Ipv6>{block.base, block.prefix});
    return Network_Text(Net_Block<Ipv4>{static_cast<std::uint32_t>(block.base), block.prefix});
}

namespace {

template <class F>
void Add_Free(bool ipv6, uint128 first, uint128 last, std::vector<Plan_Block>* free)
{
    using V = typename F::Value;
    Each_Block_In_Range(Net_Range<F>{static_cast<V>(first), static_cast<V>(last)},
                        [&](const Net_Block<F>& b) { free->emplace_back(ipv6, b.base, b.prefix); });
}

}  // namespace

void Add_Free_Range(bool ipv6, uint128 first, uint128 last, std::vector<Plan_Block>* free)
{
    if (ipv6)
        Add_Free<Ipv6>(true, first, last, free);
    else
        Add_Free<Ipv4>(false, first, last, free);
}

std::vector<Plan_Block> Free_Blocks(const Plan_Block& block)
{
    std::vector<Plan_Block> free;
    Each_Part_And_Gap(
        block, [](const Plan_Block&) {},
        [&](uint128 first, uint128 last) { Add_Free_Range(block.ipv6, first, last, &free); });
    return free;
}

// ---- Writing ----

char* Put_Colour(std::int32_t color, char* out)
{
    static const char HEX[] = "0123456789abcdef";
    *out++ = '#';
    // Highest digit first: 0x1a2b3c shifted by 20 gives 1, by 16 gives a. No terminating null is
    // written. NO_COLOR would come out as "#ffffff", so Write_Block tests for it beforehand.
    for (int shift = 20; shift >= 0; shift -= 4)
        *out++ = HEX[(color >> shift) & 0xF];
    return out;
}

std::string Colour_Text(std::int32_t color)
{
    char text[7];
    return std::string(text, Put_Colour(color, text));
}

bool Parse_Colour(std::string_view text, std::int32_t* color)
{
    // Exactly six digits keep the value within 24 bits, so a parsed colour can never equal
    // NO_COLOR, which is negative. *color is written only once every digit has passed.
    if (text.size() != 7 || text[0] != '#')
        return false;
    std::int32_t value = 0;
    for (const char c : text.substr(1)) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                         : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0)
            return false;
        value = value * 16 + digit;
    }
    *color = value;
    return true;
}

namespace {

void Indent(int level, std::string* out)
{
    out->append(static_cast<std::size_t>(level) * 2, ' ');
}

// Write_String appends text as a JSON string: '"', '\' and the control
// characters escaped, everything else (UTF-8 included) as it is.
void Write_String(std::string_view text, std::string* out)
{
    static const char HEX[] = "0123456789abcdef";
    out->push_back('"');
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes are negative and would pass the test for control
        // characters below; as unsigned, 0xC3 is 195 and is copied as it is.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"': *out += "\\\""; break;
        case '\\': *out += "\\\\"; break;
        case '\b': *out += "\\b"; break;
        case '\f': *out += "\\f"; break;
        case '\n': *out += "\\n"; break;
        case '\r': *out += "\\r"; break;
        case '\t': *out += "\\t"; break;
        default:
            if (byte < 0x20) {
                *out += "\\u00";
                out->push_back(HEX[byte >> 4]);
                out->push_back(HEX[byte & 0xF]);
            } else {
                out->push_back(c);
            }
        }
    }
    out->push_back('"');
}

// Json_Layout rewrites a JSON value, checked when it was read, in the
// writer's layout at an indentation level: the tokens (strings, numbers,
// literals) exactly as read, the blanks between them the writer's own.
class Json_Layout {
public:
    // Keeps pointers into value, which must outlive this object.
    Json_Layout(std::string_view value, std::string* out) : p_(value.data()), end_(value.data() + value.size()), out_(out) {}

    void Value(int level)
    {
        Blanks();
        if (*p_ == '{' || *p_ == '[')
            return Container(level);
        const char* start = p_;
        if (*p_ == '"') {
            // A backslash skips the character after it, so an escaped quote does not end the
            // string. There is no test against end_: the closing quote must be there.
            for (++p_; *p_ != '"'; ++p_)
                if (*p_ == '\\')
                    ++p_;
            ++p_;
        } else {
            // A number or literal has no closing mark, so it ends at a blank, a comma, a bracket
            // or the end of the text.
            while (p_ < end_ && std::string_view(" \t\r\n,]}").find(*p_) == std::string_view::npos)
                ++p_;
        }
        out_->append(start, p_);
    }

private:
    void Blanks()
    {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\r' || *p_ == '\n'))
            ++p_;
    }

    void Container(int level)
    {
        const char close = *p_ == '{' ? '}' : ']';
        out_->push_back(*p_++);
        Blanks();
        // An empty object or array stays on one line, as {} or [], whatever blanks it held.
        if (*p_ == close) {
            out_->push_back(*p_++);
            return;
        }
        for (bool first = true;; first = false) {
            if (!first)
                out_->push_back(',');
            out_->push_back('\n');
            Indent(level + 1, out_);
            if (close == '}') {
                // A key is a string, so Value copies it with its quotes and escapes untouched.
                Value(level + 1);  // the key
                Blanks();
                ++p_;  // ':'
                *out_ += ": ";
            }
            Value(level + 1);
            Blanks();
            // What follows a value is a comma or the closing bracket, and either is consumed here.
            // The comma written out comes from the top of the next turn.
            if (*p_++ == close)
                break;
        }
        out_->push_back('\n');
        Indent(level, out_);
        out_->push_back(close);
    }

    const char* p_;
    const char* end_;
    std::string* out_;
};

// Members writes an object's members one a line at level, each after a
// comma but the first; *first tells whether one was written yet.
class Members {
public:
    Members(int level, std::string* out) : level_(level), out_(out) {}

    // Returns the output string so that a call can nest: in Write_String(text,
    // members.Key("name")) the argument is evaluated first, which puts the key ahead of its value.
    std::string* Key(std::string_view key)
    {
        *out_ += first_ ? "\n" : ",\n";
        first_ = false;
        Indent(level_, out_);
        Write_String(key, out_);
        *out_ += ": ";
        return out_;
    }

    void Unknown(const std::vector<Unknown_Member>& unknown)
    {
        // Keys go out raw because they were kept with their quotes; Write_String would escape them
        // a second time.
        for (const Unknown_Member& member : unknown) {
            *out_ += first_ ? "\n" : ",\n";
            first_ = false;
            Indent(level_, out_);
            *out_ += member.key;
            *out_ += ": ";
            Json_Layout(member.value, out_).Value(level_);
        }
    }

private:
    int level_;
    std::string* out_;
    bool first_ = true;
};

// Declared ahead because Write_Block and Write_Blocks call each other.
void Write_Blocks(const std::vector<Plan_Block>& blocks, int level, std::string* out);

void Write_Block(const Plan_Block& block, int level, std::string* out)
{
    *out += "{";
    Members members(level + 1, out);
    Write_String(Block_Text(block), members.Key("network"));
    if (const Block_Notes* notes = block.notes.get()) {
        if (!notes->name.empty())
            Write_String(notes->name, members.Key("name"));
        if (!notes->note.empty())
            Write_String(notes->note, members.Key("note"));
        if (notes->color != NO_COLOR)
            Write_String(Colour_Text(notes->color), members.Key("color"));
    }
    if (!block.parts.empty())
        Write_Blocks(block.parts, level + 1, members.Key("blocks"));
    // Notes are tested again here, since the unknown keys must come after "blocks" to keep the
    // fixed order.
    if (block.notes)
        members.Unknown(block.notes->unknown);
    *out += "\n";
    Indent(level, out);
    *out += "}";
}

void Write_Blocks(const std::vector<Plan_Block>& blocks, int level, std::string* out)
{
    // Reached only for a plan without networks, as Write_Block leaves out "blocks" when there are
    // no parts.
    if (blocks.empty()) {
        *out += "[]";
        return;
    }
    *out += "[";
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        *out += i == 0 ? "\n" : ",\n";
        Indent(level + 1, out);
        Write_Block(blocks[i], level + 1, out);
    }
    *out += "\n";
    Indent(level, out);
    *out += "]";
}

}  // namespace

void Write_Plan(const Address_Plan& plan, std::string* out)
{
    *out += "{";
    Members members(1, out);
    Write_String("netquill-plan", members.Key("format"));
    *members.Key("version") += std::to_string(PLAN_VERSION);
    // Absent means standard, so that the files written before it stay as they are.
    if (plan.reserve != Reserve::STANDARD)
        Write_String(Rules_Of(plan.reserve).name, members.Key("reserve"));
    Write_Blocks(plan.networks, 1, members.Key("networks"));
    members.Unknown(plan.unknown);
    *out += "\n}\n";
}

bool Save_Plan_File(const std::string& path, const Address_Plan& plan, std::string* error)
{
    std::string text;
    // The whole text is in memory before the file is touched.
    Write_Plan(plan, &text);
    std::string problem;
    if (!Write_File_Atomically(path, text, &problem)) {
        *error = path + ": " + problem;
        return false;
    }
    return true;
}
