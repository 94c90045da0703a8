// The reader of plan files: a strict JSON reader (RFC 8259, no duplicate
// keys, UTF-8 only) that builds the blocks as it goes instead of a tree of
// JSON values, so that a plan of a million blocks costs a few dozen bytes a
// block. Every error names where it is: the line and column for the JSON,
// the path of the block ("networks[0].blocks[1]") for what it says.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <numeric>

#include "netquill_atomic_file.h"
#include "netquill_ipv6.h"
#include "netquill_plan_file.h"
#include "netquill_text.h"

namespace {

// A file that nests deeper than this is refused before the stack is at risk:
// a plan nests two levels a block, and a part is smaller than its block, so
// a real plan of IPv6 blocks reaches 2 * 129 + 2 levels at most.
constexpr int DEPTH_AT_MOST = 512;

// Failure unwinds the reader to Parse_Plan on the first error.
struct Failure {
};

// Reads in one pass from p_ to end_, with no list of tokens between: the JSON methods check the
// syntax and move p_, and the plan methods call them and fill the blocks. Members and Elements
// call back for each member or element, and the callback must consume exactly one value. The text
// is viewed, not copied, so it must outlive the reader.
class Plan_Reader {
public:
    explicit Plan_Reader(std::string_view text) : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {}

    void Read(Address_Plan* plan);
    // Set by Syntax or Wrong just before they throw; it means something only after a Failure.
    std::string error;

private:
    // ---- The JSON itself ----
    [[noreturn]] void Syntax(const char* at, const std::string& problem);
    [[noreturn]] void Wrong(const std::string& problem);
    void Blanks();
    bool Take(char c);
    void Expect(char c, const char* what);
    std::string_view String_Token();
    void Utf8_Sequence();
    void Escape();
    void Number_Token();
    void Literal(const char* word);
    void Skip_Value(int depth);
    std::string Decoded(std::string_view token);
    // Text_Of is the text of a string token: the token's inside where it
    // has no escape (most keys and networks), else decoded into *storage.
    std::string_view Text_Of(std::string_view token, std::string* storage);

    // Members calls member(key) for each member of the object at the
    // reader, the key decoded; a key seen twice is an error.
    template <class Member>
    void Members(int depth, Member&& member);
    // Elements calls element(index) for each element of the array at the
    // reader.
    template <class Element>
    void Elements(int depth, Element&& element);

    // ---- What the plan says ----
    void Read_Block(int depth, Plan_Block* block);
    void Read_Parts(int depth, Plan_Block* block);
    std::string_view Read_Text(const char* key, std::string* storage);
    void Read_Network(Plan_Block* block);
    void Read_Color(Block_Notes* notes);
    Unknown_Member Keep_Unknown(std::string_view key_token, int depth);
    void Check_Parts(const Plan_Block& block, std::vector<std::size_t>* order);
    void Check_Roots(std::vector<Plan_Block>* roots);
    std::string Path() const;

    // Kept for Syntax, which counts lines from the start of the text; reading itself moves only
    // p_.
    const char* begin_;
    const char* p_;
    const char* end_;
    // The path to the value being read: "networks[0].blocks[1]".
    struct Step {
        // Not copied: the callers pass string literals, which outlive the step.
        const char* key;
        std::size_t index;
    };
    // Holds a step for each block now being read. The steps are added and removed by hand, and a
    // throw leaves them there, which does no harm since Wrong has made its message by then.
    std::vector<Step> path_;
};

// ---- The JSON itself ----

void Plan_Reader::Syntax(const char* at, const std::string& problem)
{
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(begin_, at, '\n'));
    const char* line_start = at;
    while (line_start > begin_ && line_start[-1] != '\n')
        --line_start;
    error = "line " + std::to_string(line) + ", column " + std::to_string(at - line_start + 1) + ": " + problem;
    throw Failure{};
}

void Plan_Reader::Wrong(const std::string& problem)
{
    const std::string path = Path();
    error = path.empty() ? problem : path + ": " + problem;
    throw Failure{};
}

std::string Plan_Reader::Path() const
{
    std::string path;
    for (const Step& step : path_)
        path += (path.empty() ? "" : ".") + std::string(step.key) + "[" + std::to_string(step.index) + "]";
    return path;
}

void Plan_Reader::Blanks()
{
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t'))
        ++p_;
}

bool Plan_Reader::Take(char c)
{
    Blanks();
    if (p_ < end_ && *p_ == c) {
        ++p_;
        return true;
    }
    return false;
}

void Plan_Reader::Expect(char c, const char* what)
{
    if (!Take(c))
        Syntax(p_, p_ < end_ ? std::string("expected ") + what : std::string("the file ends; expected ") + what);
}

void Plan_Reader::Utf8_Sequence()
{
    const auto lead = static_cast<unsigned char>(*p_);
    // more is the number of bytes that must follow the lead: 1, 2 or 3. It is -1 for a byte below
    // 0xC0, which the next test refuses before more is used as a shift or an index.
    const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    // 0xC0 and 0xC1 could begin only overlong forms, and leads above 0xF4 only code points past
    // U+10FFFF. The last condition refuses a sequence cut off by the end of the text, so the loop
    // below stays inside it.
    if (lead < 0xC2 || lead > 0xF4 || end_ - p_ <= more)
        Syntax(p_, "invalid UTF-8");
    // The mask keeps the lead's payload bits. For E2 82 AC more is 2 and the mask 0x0F: the code
    // goes from 0x2 to 0x82 to 0x20AC.
    unsigned code = lead & (0x3Fu >> more);
    for (int i = 1; i <= more; ++i) {
        const auto next = static_cast<unsigned char>(p_[i]);
        if ((next & 0xC0) != 0x80)
            Syntax(p_, "invalid UTF-8");
        code = code << 6 | (next & 0x3Fu);
    }
    // Overlong forms, UTF-16 surrogates and code points past U+10FFFF.
    const unsigned least[] = {0, 0x80, 0x800, 0x10000};
    // least[more] is the smallest code that needs this many bytes: E0 80 80 decodes to 0, below
    // 0x800, and is refused.
    if (code < least[more] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        Syntax(p_, "invalid UTF-8");
    p_ += more + 1;
}

void Plan_Reader::Escape()
{
    const char* at = p_;
    ++p_;  // the backslash
    if (p_ == end_)
        Syntax(at, "the file ends in a string");
    // strchr also finds the terminating null of its list, so a null byte after the backslash has
    // to be ruled out by itself.
    if (std::strchr("\"\\/bfnrt", *p_) != nullptr && *p_ != '\0') {
        ++p_;
        return;
    }
    // Only the shape is checked here, the u and four hex digits, five bytes in all. Whether
    // surrogates pair up is left to Decoded, so a string that is skipped and never decoded is not
    // refused for it.
    if (*p_ != 'u' || end_ - p_ < 5 || !std::all_of(p_ + 1, p_ + 5, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }))
        Syntax(at, "invalid escape in a string");
    p_ += 5;
}

// Gives the token with both quotes, as a view into the text. Decoded and Text_Of count on the
// quotes being there when they cut one byte off each end, and Keep_Unknown keeps them.
std::string_view Plan_Reader::String_Token()
{
    Blanks();
    const char* start = p_;
    if (p_ == end_ || *p_ != '"')
        Syntax(p_, p_ == end_ ? "the file ends; expected a string" : "expected a string");
    ++p_;
    for (;;) {
        if (p_ == end_)
            Syntax(start, "a string is not closed");
        const auto c = static_cast<unsigned char>(*p_);
        if (c == '"')
            break;
        if (c < 0x20)
            Syntax(p_, "a control character in a string");
        if (c == '\\')
            Escape();
        else if (c >= 0x80)
            Utf8_Sequence();
        else
            ++p_;
    }
    ++p_;
    return std::string_view(start, static_cast<std::size_t>(p_ - start));
}

void Plan_Reader::Number_Token()
{
    const char* start = p_;
    auto digits = [&] {
        const char* first = p_;
        while (p_ < end_ && *p_ >= '0' && *p_ <= '9')
            ++p_;
        if (p_ == first)
            Syntax(start, "invalid number");
    };
    // Read without a test for the end: the callers come here only after seeing a minus or a digit
    // at p_.
    if (*p_ == '-')
        ++p_;
    // A leading zero stands alone. In "01" the number ends after the 0, and the 1 is then refused
    // by whoever expects a comma or a closing bracket.
    if (p_ < end_ && *p_ == '0')
        ++p_;
    else
        digits();
    if (p_ < end_ && *p_ == '.') {
        ++p_;
        digits();
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
        ++p_;
        if (p_ < end_ && (*p_ == '+' || *p_ == '-'))
            ++p_;
        digits();
    }
}

void Plan_Reader::Literal(const char* word)
{
    const std::size_t n = std::strlen(word);
    // Compares only the word's own length; in "truex" the x is left over and fails at the next
    // Expect.
    if (static_cast<std::size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0)
        Syntax(p_, "expected a value");
    p_ += n;
}

// Checks a value in full and moves past it without building anything. Each level of nesting is one
// more call of this method, so the test of depth bounds the stack.
void Plan_Reader::Skip_Value(int depth)
{
    Blanks();
    if (p_ == end_)
        Syntax(p_, "the file ends; expected a value");
    if (depth > DEPTH_AT_MOST)
        Syntax(p_, "nested too deeply");
    switch (*p_) {
    case '{':
        Members(depth + 1, [&](std::string_view, std::string_view) { Skip_Value(depth + 1); });
        return;
    case '[':
        Elements(depth + 1, [&](std::size_t) { Skip_Value(depth + 1); });
        return;
    case '"':
        String_Token();
        return;
    case 't':
        return Literal("true");
    case 'f':
        return Literal("false");
    case 'n':
        return Literal("null");
    default:
        if (*p_ == '-' || (*p_ >= '0' && *p_ <= '9'))
            return Number_Token();
        Syntax(p_, "expected a value");
    }
}

unsigned Hex_Value(std::string_view four)
{
    unsigned value = 0;
    std::from_chars(four.data(), four.data() + 4, value, 16);
    return value;
}

void Append_Utf8(unsigned code, std::string* out)
{
    // Splits the code into groups of six bits, the lead taking what remains: U+00E9 becomes 0xC3
    // (0xC0 with 3) and 0xA9 (0x80 with 0x29). The caller must keep lone surrogates out.
    if (code < 0x80) {
        out->push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out->push_back(static_cast<char>(0xC0 | code >> 6));
        out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out->push_back(static_cast<char>(0xE0 | code >> 12));
        out->push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xF0 | code >> 18));
        out->push_back(static_cast<char>(0x80 | (code >> 12 & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// Decoded is the text of a string token (already checked), its escapes
// undone. A \u escape of half a surrogate pair alone is refused: it is no
// character, and could not be written as UTF-8.
std::string Plan_Reader::Decoded(std::string_view token)
{
    std::string text;
    const std::string_view inner = token.substr(1, token.size() - 2);
    for (std::size_t i = 0; i < inner.size(); ++i) {
        if (inner[i] != '\\') {
            text.push_back(inner[i]);
            continue;
        }
        const char e = inner[++i];
        // The list is made of pairs, an escape's letter and then the character it stands for, so
        // simple[1] is the answer: for n it is the line feed. For u, which is not in the list,
        // simple is null and is not used.
        const char* simple = std::strchr("\"\"\\\\//b\bf\fn\nr\rt\t", e);
        if (e != 'u') {
            text.push_back(simple[1]);
            continue;
        }
        unsigned code = Hex_Value(inner.substr(i + 1, 4));
        // Leaves i on the last hex digit, as the loop's own step moves past it.
        i += 4;
        if (code >= 0xD800 && code <= 0xDBFF && inner.substr(i + 1, 2) == "\\u") {
            const unsigned low = Hex_Value(inner.substr(i + 3, 4));
            if (low >= 0xDC00 && low <= 0xDFFF) {
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                i += 6;
            }
        }
        // A joined pair is 0x10000 or more by now, so only a half without its partner is still in
        // this range.
        if (code >= 0xD800 && code <= 0xDFFF)
            Wrong("a \\u escape of half a surrogate pair");
        Append_Utf8(code, &text);
    }
    return text;
}

template <class Member>
void Plan_Reader::Members(int depth, Member&& member)
{
    Expect('{', "'{'");
    if (Take('}'))
        return;
    std::vector<std::string_view> keys;
    // The keys are views, so each decoded key needs an address that stays put. Strings held
    // directly in the vector would move when it grows, and short ones take their characters with
    // them.
    std::vector<std::unique_ptr<std::string>> decoded;  // the keys that had escapes
    // A comma sends the loop back for another key, so a comma before the closing brace fails in
    // String_Token.
    do {
        // Remembered so that a duplicate is reported where its second key starts and not behind
        // it.
        const char* at = (Blanks(), p_);
        const std::string_view token = String_Token();
        std::string_view key = token.substr(1, token.size() - 2);
        if (key.find('\\') != std::string_view::npos) {
            decoded.push_back(std::make_unique<std::string>(Decoded(token)));
            key = *decoded.back();
        }
        if (std::find(keys.begin(), keys.end(), key) != keys.end())
            Syntax(at, "the key " + Quoted(key) + " appears twice");
        keys.push_back(key);
        Expect(':', "':'");
        member(key, token);
        (void)depth;
    } while (Take(','));
    Expect('}', "',' or '}'");
}

template <class Element>
void Plan_Reader::Elements(int depth, Element&& element)
{
    Expect('[', "'['");
    if (Take(']'))
        return;
    std::size_t index = 0;
    do {
        // After a comma the callback must find a value, so "[1,]" fails there, at the closing
        // bracket.
        element(index++);
        (void)depth;
    } while (Take(','));
    Expect(']', "',' or ']'");
}

// ---- What the plan says ----

Unknown_Member Plan_Reader::Keep_Unknown(std::string_view key_token, int depth)
{
    Blanks();
    // Taken after the blanks, so the kept text runs from the value's first byte to its last, with
    // blanks and escapes inside it as they were written.
    const char* start = p_;
    Skip_Value(depth);
    return Unknown_Member{std::string(key_token), std::string(start, static_cast<std::size_t>(p_ - start))};
}

// The view points into the file's text or into *storage, so the caller has to copy it, or be done
// with it, before using storage again.
std::string_view Plan_Reader::Text_Of(std::string_view token, std::string* storage)
{
    if (token.find('\\') == std::string_view::npos)
        return token.substr(1, token.size() - 2);
    *storage = Decoded(token);
    return *storage;
}

std::string_view Plan_Reader::Read_Text(const char* key, std::string* storage)
{
    Blanks();
    // The end of the file is let through here, so that String_Token reports it with a line and
    // column.
    if (p_ < end_ && *p_ != '"')
        Wrong(std::string(key) + " must be a string");
    return Text_Of(String_Token(), storage);
}

void Plan_Reader::Read_Network(Plan_Block* block)
{
    std::string storage;
    const std::string_view text = Read_Text("network", &storage);
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos)
        Wrong(Quoted(text) + " has no prefix length");
    std::string problem;
    unsigned prefix = 0;
    // A colon settles the family, and with it the longest prefix allowed: /33 is refused after an
    // IPv4 address and allowed after an IPv6 one.
    const bool ipv6 = text.find(':') != std::string::npos;
    if (!Read_Decimal(text.substr(slash + 1), ipv6 ? 128 : 32, "prefix length", &prefix, &problem))
        Wrong(Quoted(text) + ": " + problem);
    uint128 base = 0;
    if (ipv6) {
        Ipv6_Input input;
        if (!Parse_Ipv6(text, &input, &problem))
            Wrong(problem);
        // One address has one accepted spelling: the text before the slash must match the
        // canonical form byte for byte, and a zone is refused. The message shows the form to
        // write.
        if (!input.zone.empty() || Ipv6_Canonical(input.address) != text.substr(0, slash))
            Wrong(Quoted(text) + " is not written as " + Ipv6_Canonical(input.address) + "/" + std::to_string(prefix));
        base = input.address;
    } else {
        std::uint32_t address = 0;
        if (!Read_Dotted(text.substr(0, slash), "address", "octet", &address, &problem))
            Wrong(Quoted(text) + ": " + problem);
        base = address;
    }
    *block = Plan_Block(ipv6, base, static_cast<int>(prefix));
    if ((base & block->Host_Part()) != 0)
        Wrong(Quoted(text) + " has host bits set");
}

void Plan_Reader::Read_Color(Block_Notes* notes)
{
    std::string storage;
    const std::string_view text = Read_Text("color", &storage);
    if (!Parse_Colour(text, &notes->color))
        Wrong("color " + Quoted(text) + " is not #rrggbb");
}

void Plan_Reader::Read_Block(int depth, Plan_Block* block)
{
    Blanks();
    if (depth > DEPTH_AT_MOST)
        Syntax(p_, "nested too deeply");
    if (p_ < end_ && *p_ != '{') {
        // A character that could begin a JSON value gets the message with the block's path.
        // Anything else, such as the bracket after a trailing comma, is an error of the JSON and
        // gets a line and column.
        if (std::strchr("\"[-0123456789tfn", *p_) == nullptr)
            Syntax(p_, "expected a value");
        Wrong("a block must be an object");
    }
    // Members may come in any order, with "blocks" before "network", so whatever needs both waits
    // until the whole object is read.
    bool has_network = false;
    std::vector<Plan_Block> parts;
    std::unique_ptr<Block_Notes> notes;
    // Makes the notes on first use, so a block with only a network and parts allocates none.
    auto notes_of = [&] {
        if (!notes)
            notes = std::make_unique<Block_Notes>();
        return notes.get();
    };
    std::string storage;
    Members(depth, [&](std::string_view key, std::string_view token) {
        Blanks();
        // Only looks ahead without moving p_, to say that a known key is null where the type
        // checks below would give a vaguer message. Null under an unknown key is kept like any
        // other value.
        const bool is_null = end_ - p_ >= 4 && std::memcmp(p_, "null", 4) == 0;
        if (is_null && (key == "network" || key == "name" || key == "note" || key == "color" || key == "blocks"))
            Wrong(std::string(key) + " is null");
        if (key == "network") {
            Plan_Block read;
            Read_Network(&read);
            block->base = read.base;
            block->prefix = read.prefix;
            block->ipv6 = read.ipv6;
            has_network = true;
        } else if (key == "name") {
            notes_of()->name = Read_Text("name", &storage);
        } else if (key == "note") {
            notes_of()->note = Read_Text("note", &storage);
        } else if (key == "color") {
            Read_Color(notes_of());
        } else if (key == "blocks") {
            if (p_ < end_ && *p_ != '[')
                Wrong("blocks must be an array");
            Elements(depth + 1, [&](std::size_t index) {
                path_.push_back({"blocks", index});
                parts.emplace_back();
                // Two levels deeper, one for the array and one for the object: a root is read at
                // 3, its parts at 5 and theirs at 7. The reference to parts.back() stays good
                // during the call, since a nested block adds to its own list and not to this one.
                Read_Block(depth + 2, &parts.back());
                path_.pop_back();
            });
        } else {
            notes_of()->unknown.push_back(Keep_Unknown(token, depth + 1));
        }
    });
    if (!has_network)
        Wrong("the block has no network");
    block->parts = std::move(parts);
    if (notes && !notes->Empty())
        block->notes = std::move(notes);
    std::vector<std::size_t> order;
    // Has to run before the parts are sorted, because its errors name a part by its index in the
    // file.
    Check_Parts(*block, &order);
    if (std::is_sorted(order.begin(), order.end()))
        return;  // as a file this program wrote has them
    std::vector<Plan_Block> sorted;
    sorted.reserve(order.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(block->parts[i]));
    block->parts = std::move(sorted);
}

// Check_Parts checks the parts of block, as read, and gives in *order their
// indexes in address order.
void Plan_Reader::Check_Parts(const Plan_Block& block, std::vector<std::size_t>* order)
{
    const std::vector<Plan_Block>& parts = block.parts;
    auto wrong_part = [&](std::size_t index, const std::string& problem) {
        // path_ is still that of the block itself, so the pushed step names the part. It is not
        // popped, because Wrong throws.
        path_.push_back({"blocks", index});
        Wrong(problem);
    };
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Checked before the prefixes, which compare sensibly only within one family.
        if (parts[i].ipv6 != block.ipv6)
            wrong_part(i, Block_Text(parts[i]) + " is not of the family of " + Block_Text(block));
        // An equal prefix is refused too, so a block cannot be listed as its own part.
        if (parts[i].prefix <= block.prefix || !block.Holds(parts[i]))
            wrong_part(i, Block_Text(parts[i]) + " is not a part of " + Block_Text(block));
    }
    order->resize(parts.size());
    std::iota(order->begin(), order->end(), std::size_t{0});
    const auto by_address = [&](std::size_t a, std::size_t b) { return parts[a].base < parts[b].base; };
    // A file this program wrote has them in order: sorting a million parts
    // that are took a tenth of --read-plan's time.
    if (!std::is_sorted(order->begin(), order->end(), by_address))
        std::sort(order->begin(), order->end(), by_address);
    for (std::size_t k = 1; k < order->size(); ++k) {
        const std::size_t a = (*order)[k - 1], b = (*order)[k];
        if (parts[a].Last() >= parts[b].base) {
            // The part that comes later in the file is blamed, whichever has the lower address.
            // For two parts with the same base the message then does not depend on how the sort
            // left them.
            const std::size_t later = std::max(a, b), earlier = std::min(a, b);
            wrong_part(later, Block_Text(parts[later]) + " overlaps " + Block_Text(parts[earlier]));
        }
    }
}

void Plan_Reader::Check_Roots(std::vector<Plan_Block>* roots)
{
    Plan_Block everything;
    // Moved aside so that the indexes in order still mean places in the file while errors can be
    // raised; the roots go back sorted at the end.
    everything.parts = std::move(*roots);
    std::vector<std::size_t> order(everything.parts.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const std::vector<Plan_Block>& parts = everything.parts;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        // IPv4 roots come before IPv6 ones, each family by address.
        return parts[a].ipv6 != parts[b].ipv6 ? !parts[a].ipv6 : parts[a].base < parts[b].base;
    });
    for (std::size_t k = 1; k < order.size(); ++k) {
        const std::size_t a = order[k - 1], b = order[k];
        if (parts[a].ipv6 == parts[b].ipv6 && parts[a].Last() >= parts[b].base) {
            const std::size_t later = std::max(a, b), earlier = std::min(a, b);
            path_ = {{"networks", later}};
            Wrong(Block_Text(parts[later]) + " overlaps " + Block_Text(parts[earlier]));
        }
    }
    for (std::size_t i : order)
        roots->push_back(std::move(everything.parts[i]));
}

void Plan_Reader::Read(Address_Plan* plan)
{
    // Missing members can be reported only after the object has ended, since they may stand
    // anywhere in it.
    bool has_format = false, has_version = false;
    Blanks();
    if (p_ < end_ && *p_ != '{')
        Syntax(p_, "a plan file is a JSON object");
    std::string storage;
    Members(1, [&](std::string_view key, std::string_view token) {
        Blanks();
        if (key == "format") {
            if (Read_Text("format", &storage) != "netquill-plan")
                Wrong("format is not \"netquill-plan\"");
            has_format = true;
        } else if (key == "version") {
            const char* start = p_;
            if (p_ == end_ || (*p_ != '-' && (*p_ < '0' || *p_ > '9')))
                Wrong("version must be the number 1");
            Number_Token();
            const std::string_view number(start, static_cast<std::size_t>(p_ - start));
            // The number is compared as text, so 1.0 and 1e0 are refused as well. Of the others, 2
            // is reported as a newer version, while 0 and -1 get the plain message.
            if (number != "1") {
                if (All_Digits(number) && number[0] != '0')
                    Wrong("version " + std::string(number) + ": made by a newer version of Netquill");
                Wrong("version must be the number 1");
            }
            has_version = true;
        } else if (key == "reserve") {
            const std::string_view name = Read_Text("reserve", &storage);
            if (!Parse_Reserve(name, &plan->reserve))
                Wrong("reserve " + Quoted(name) + " is not one of " + Reserve_Names());
        } else if (key == "networks") {
            if (p_ < end_ && *p_ != '[')
                Wrong("networks must be an array");
            Elements(2, [&](std::size_t index) {
                // Set for each root and cleared after it, so errors about the plan's own members
                // carry no path.
                path_ = {{"networks", index}};
                plan->networks.emplace_back();
                Read_Block(3, &plan->networks.back());
                path_.clear();
            });
        } else {
            plan->unknown.push_back(Keep_Unknown(token, 2));
        }
    });
    Blanks();
    if (p_ != end_)
        Syntax(p_, "text after the plan");
    if (!has_format)
        Wrong("not a plan file: no \"format\": \"netquill-plan\"");
    if (!has_version)
        Wrong("no version");
    // Comes last, when every root has its network and path_ is empty.
    Check_Roots(&plan->networks);
}

}  // namespace

bool Parse_Plan(std::string_view text, Address_Plan* plan, std::string* error)
{
    Plan_Reader reader(text);
    // The plan is read into a local and moved out only on success, so on an error *plan keeps what
    // it had.
    Address_Plan read;
    try {
        reader.Read(&read);
    } catch (const Failure&) {
        *error = reader.error;
        return false;
    }
    *plan = std::move(read);
    return true;
}

bool Read_Plan_File(const std::string& path, Address_Plan* plan, std::string* error)
{
    std::string text, problem;
    // Both steps write to the same problem, and the second runs only if the first succeeded, so
    // the message is that of the step that failed, with the file's path in front.
    if (!Read_Whole_File(path, &text, &problem) || !Parse_Plan(text, plan, &problem)) {
        *error = path + ": " + problem;
        return false;
    }
    return true;
}
