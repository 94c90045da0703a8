// Tests of the string helpers: field splitting, in-place rewriting, digit
// reading and the table lookup, each against a table of cases, and every
// routine that writes into a caller's buffer against guard bytes.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "guarded_buffer.h"
#include "lumolib.h"
#include "test_texts.h"

namespace {

// ---- integer_check, check_string_char ----

TEST(IntegerCheck, AcceptsOnlyDecimalDigits)
{
    // An empty text counts as all digits, so a caller that needs at least one digit has to test
    // the length as well. Signs, spaces and tabs are refused wherever they stand, and "\xb9", the
    // superscript one in Latin-1, is a negative value where char is signed and still must not pass
    // as a digit.
    struct Case {
        const char* text;
        int expected;
    };
    // '/' and ':' sit right below '0' and right above '9'.
    const Case cases[] = {
        {"", 1},     {"0", 1},    {"0123456789", 1}, {"007", 1},   {"-1", 0},  {"+1", 0},
        {"1 2", 0},  {" 1", 0},   {"1 ", 0},         {"12a", 0},   {"/", 0},   {":", 0},
        {"1.2", 0},  {"\t", 0},   {"\xb9", 0},       {"0x1F", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(integer_check(c.text), c.expected) << "text " << printed(c.text);
}

TEST(CheckStringChar, CountsEveryOccurrence)
{
    // The comparison is by exact byte: "aAa" holds two 'a', not three, and 0xE9 is matched like a
    // plain letter even though it is negative where char is signed.
    struct Case {
        const char* text;
        char ch;
        int expected;
    };
    const Case cases[] = {
        {"", '.', 0},       {"1.2.3", '.', 2}, {"...", '.', 3},  {"192", '.', 0},
        {"aAa", 'a', 2},    {"a b c ", ' ', 3}, {"\xe9\xe9", '\xe9', 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(check_string_char(c.text, c.ch), c.expected)
            << "text " << printed(c.text) << " ch " << printed(std::string(1, c.ch));
}

TEST(IntegerCheckAndCount, ReadWholeLongTexts)
{
    // The terminator is not part of the count, so these texts hold exactly kLongLength characters.
    std::string digits(kLongLength, '7');
    EXPECT_EQ(integer_check(digits.c_str()), 1);
    // Only the last character changes, so a check that stopped early would still answer 1.
    digits.back() = 'x';
    EXPECT_EQ(integer_check(digits.c_str()), 0) << "a non-digit at the very end counts";

    std::string dots(kLongLength, '.');
    EXPECT_EQ(check_string_char(dots.c_str(), '.'), static_cast<int>(kLongLength));
}

// ---- change_str_to_upper, trim_string ----

TEST(ChangeStrToUpper, CapitalisesOnlyAsciiLetters)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // '`', '{', '@' and '[' border the letter ranges; 0xE9 and 0xFF are Latin-1
    // letters that must stay as they are whatever the locale.
    const Case cases[] = {
        {"", ""},
        {"c0a80a01", "C0A80A01"},
        {"azAZ09", "AZAZ09"},
        {"`{@[", "`{@["},
        {"\xe9\xff", "\xe9\xff"},
        {"ffffff00", "FFFFFF00"},
    };
    for (const Case& c : cases) {
        // The routine rewrites its argument, and a literal may not be written to, so each case
        // works on a copy. For an empty string &buffer[0] points at the terminator, which is still
        // readable.
        std::string buffer = c.text;
        change_str_to_upper(&buffer[0]);
        EXPECT_STREQ(buffer.c_str(), c.expected) << "text " << printed(c.text);
    }
}

TEST(TrimString, RemovesEveryOccurrenceAnywhere)
{
    struct Case {
        const char* text;
        char ch;
        const char* expected;
    };
    // Characters inside the text go as well as those at the ends: "1 . 2" closes up to "1.2". Only
    // the given character is removed, so the tabs in the last row survive a trim of spaces, and a
    // capital 'A' survives a trim of 'a'.
    const Case cases[] = {
        {" 19 2 ", ' ', "192"}, {"", ' ', ""},          {"    ", ' ', ""},
        {"a.b.c", '.', "abc"},  {"abc", 'x', "abc"},    {"aAa", 'a', "A"},
        {"1 . 2", ' ', "1.2"},  {"\t1 2\t", ' ', "\t12\t"},
    };
    for (const Case& c : cases) {
        std::string buffer = c.text;
        trim_string(&buffer[0], c.ch);
        // The std::string does not learn that its text became shorter: after " 19 2 " turns into
        // "192", size() is still 6. The comparison therefore goes through c_str() and stops at the
        // new terminator.
        EXPECT_STREQ(buffer.c_str(), c.expected)
            << "text " << printed(c.text) << " ch " << printed(std::string(1, c.ch));
    }
}

// Both rewrite in place without a work area of their own, so a text longer
// than the 1024-byte areas is handled whole, not cut.
TEST(InPlaceRewriting, HandlesLongTextsWhole)
{
    std::string spaced;
    for (std::size_t i = 0; i < kLongLength / 2; ++i)
        spaced += "a ";
    // The buffer holds the text and its terminator with nothing to spare, so a write one byte too
    // far lands in the guard.
    GuardedBuffer trimmed(spaced.size() + 1, spaced);
    trim_string(trimmed.data(), ' ');
    EXPECT_EQ(trimmed.text(), std::string(kLongLength / 2, 'a'));
    EXPECT_TRUE(trimmed.guard_intact());

    GuardedBuffer upper(kLongLength + 1, std::string(kLongLength, 'f'));
    change_str_to_upper(upper.data());
    EXPECT_EQ(upper.text(), std::string(kLongLength, 'F'));
    EXPECT_TRUE(upper.guard_intact());
}

// ---- insert_head_char_string ----

TEST(InsertHeadCharString, PadsOnTheLeft)
{
    struct Case {
        const char* text;
        int count;
        char ch;
        const char* expected;
    };
    // A zero or negative count adds nothing. INT_MIN is there because negating it overflows int,
    // so code that took an absolute value would go astray. In the last row 29 zeros and the 3
    // digits of "101" make a full 32-digit group.
    const Case cases[] = {
        {"5", 3, '0', "0005"},      {"5", 0, '0', "5"},        {"5", -2, '0', "5"},
        {"5", INT_MIN, '0', "5"},   {"", 4, 'x', "xxxx"},      {"c0a8", 4, '0', "0000c0a8"},
        {"101", 29, '0', "00000000000000000000000000000101"},
    };
    for (const Case& c : cases) {
        // 64 bytes is more than the longest result, 32 characters and a terminator, so no row is
        // cut here.
        GuardedBuffer buffer(64, c.text);
        insert_head_char_string(buffer.data(), c.count, c.ch, buffer.size());
        EXPECT_EQ(buffer.text(), c.expected) << "text " << printed(c.text) << " count " << c.count;
        EXPECT_TRUE(buffer.guard_intact()) << "text " << printed(c.text) << " count " << c.count;
    }
}

// The padded text is cut at its end to size - 1 characters, so a huge count
// or a small buffer never reaches past the declared size. Each buffer is
// exactly the declared size, with the canaries right behind it.
TEST(InsertHeadCharString, CutsToTheCallersSize)
{
    struct Case {
        const char* text;
        int count;
        std::size_t size;
        const char* expected;
    };
    // With size 8 there is room for 7 characters: 4 zeros and "abc" just fit, 5 zeros push out the
    // 'c', and 10 leave only padding. Adding the text length to INT_MAX would overflow int, so the
    // count has to be limited by the room before any sum is made. Size 1 has room for the
    // terminator alone.
    const Case cases[] = {
        {"abc", 4, 8, "0000abc"},
        {"abc", 5, 8, "00000ab"},
        {"abc", 10, 8, "0000000"},
        {"abc", INT_MAX, 16, "000000000000000"},
        {"abc", INT_MAX, 4, "000"},
        {"a", 1, 2, "0"},
        {"", INT_MAX, 1, ""},
        {"", 1, 1, ""},
    };
    for (const Case& c : cases) {
        GuardedBuffer buffer(c.size, c.text);
        insert_head_char_string(buffer.data(), c.count, '0', c.size);
        const std::string trace = "text " + printed(c.text) + " count " + std::to_string(c.count) +
                                  " size " + std::to_string(c.size);
        EXPECT_EQ(buffer.text(), c.expected) << trace;
        EXPECT_TRUE(buffer.guard_intact()) << trace;
    }
}

TEST(InsertHeadCharString, HugeCountStopsAtTheWorkArea)
{
    GuardedBuffer buffer(LUMO_TEXT_SIZE, "5");
    // No size is passed, so the declared default applies, and a caller relying on it must own
    // LUMO_TEXT_SIZE bytes.
    insert_head_char_string(buffer.data(), INT_MAX, '0');
    EXPECT_EQ(buffer.text(), std::string(LUMO_TEXT_SIZE - 1, '0'));
    EXPECT_TRUE(buffer.guard_intact());
}

// A caller's size above the 1024-byte work area does not lift the limit.
TEST(InsertHeadCharString, LongTextIsCutToTheWorkArea)
{
    std::string text;
    // Neighbouring letters differ, so a character lost, doubled or shifted shows up in the
    // comparison, which a run of one letter would hide.
    for (std::size_t i = 0; i < kLongLength; ++i)
        text += static_cast<char>('a' + i % 26);

    // The destination has about a hundred bytes to spare, so the cut seen below cannot come from
    // the caller's size.
    GuardedBuffer padded(kLongLength + 100, text);
    insert_head_char_string(padded.data(), 1, '0', padded.size());
    EXPECT_EQ(padded.text(), ("0" + text).substr(0, LUMO_TEXT_SIZE - 1));
    EXPECT_TRUE(padded.guard_intact());

    // With nothing to insert, the text must not pass through the work area at all, or it would
    // come back shortened.
    GuardedBuffer untouched(kLongLength + 1, text);
    insert_head_char_string(untouched.data(), 0, '0', untouched.size());
    EXPECT_EQ(untouched.text(), text) << "a count of 0 leaves even a long text alone";
}

// ---- get_string ----

struct GetStringCase {
    const char* source;
    char delimiter;
    // Fields are numbered from 1; zero and negative numbers name no field and give an empty
    // result.
    int n;
    // The two bits are independent: 1 keeps empty fields, 2 merges delimiters and adds the tail, 3
    // keeps empty fields and adds the tail, and 0 does neither.
    int flags;
    const char* expected;
};

// Lets a whole case be streamed into a failure message. The expected text is left out because
// EXPECT_EQ prints it already.
std::ostream& operator<<(std::ostream& out, const GetStringCase& c)
{
    return out << "source " << printed(c.source) << " delimiter " << printed(std::string(1, c.delimiter))
               << " n " << c.n << " flags " << c.flags;
}

TEST(GetString, SplitsFieldsByFlags)
{
    // With bit 0 set "1..3" has the fields "1", "" and "3"; with it clear, field 2 is already "3".
    // The tail is added only when a delimiter ends a non-empty field n: "a\nb.c" gives just "a"
    // since the newline ends it, and field 2 of "a..b" with flags 3 stays empty instead of
    // becoming ".b".
    const GetStringCase cases[] = {
        // Flag bit 0 set: every delimiter separates two fields.
        {"192.168.10.1", '.', 1, 1, "192"},
        {"192.168.10.1", '.', 2, 1, "168"},
        {"192.168.10.1", '.', 3, 1, "10"},
        {"192.168.10.1", '.', 4, 1, "1"},
        {"192.168.10.1", '.', 5, 1, ""},
        {"192.168.10.1", '.', 0, 1, ""},
        {"192.168.10.1", '.', -1, 1, ""},
        {"192.168.10.1", '.', INT_MIN, 1, ""},
        {"1..3", '.', 1, 1, "1"},
        {"1..3", '.', 2, 1, ""},
        {"1..3", '.', 3, 1, "3"},
        {"1..3", '.', 4, 1, ""},
        {"...", '.', 1, 1, ""},
        {"...", '.', 4, 1, ""},
        {"...", '.', 5, 1, ""},
        {".5", '.', 1, 1, ""},
        {".5", '.', 2, 1, "5"},
        {"5.", '.', 1, 1, "5"},
        {"5.", '.', 2, 1, ""},
        {"", '.', 1, 1, ""},
        {"1.2.3.4.5", '.', 4, 1, "4"},
        {"1.2.3.4.5", '.', 5, 1, "5"},
        {"a b  c", ' ', 3, 1, ""},
        {"a b  c", ' ', 4, 1, "c"},
        // Flag bit 0 clear: a run of delimiters is one separator, leading ones skipped.
        {".5", '.', 1, 0, "5"},
        {"..a..b.", '.', 1, 0, "a"},
        {"..a..b.", '.', 2, 0, "b"},
        {"..a..b.", '.', 3, 0, ""},
        {"1..3", '.', 2, 0, "3"},
        {"...", '.', 1, 0, ""},
        {"a b  c", ' ', 3, 0, "c"},
        {"192.168.10.1", '.', 0, 0, ""},
        // A newline ends the source wherever it stands, outside the tail.
        {"12\n34.5", '.', 1, 1, "12"},
        {"12\n34.5", '.', 2, 1, ""},
        {"1.2\n.3", '.', 2, 1, "2"},
        {"1.2\n.3", '.', 3, 1, ""},
        {"\n1", '.', 1, 1, ""},
        {"\n1", '.', 1, 0, ""},
        {"1.\n2", '.', 2, 1, ""},
        {"1\n.2", '.', 2, 1, ""},
        {"1.2\n", '.', 2, 1, "2"},
        // Flag bit 1: after field n, the delimiter and the whole rest, newlines included.
        {"a.b.c\nd", '.', 2, 3, "b.c\nd"},
        {"a.b.c\nd", '.', 1, 3, "a.b.c\nd"},
        {"a.b.c\nd", '.', 3, 3, "c"},
        {"a..b", '.', 1, 3, "a..b"},
        {"a..b", '.', 2, 3, ""},
        {"a..b", '.', 3, 3, "b"},
        {"..a..b", '.', 1, 2, "a..b"},
        {"..a..b", '.', 2, 2, "b"},
        {"a", '.', 1, 2, "a"},
        {"a.", '.', 1, 2, "a."},
        {"1.2.3.4.5", '.', 4, 3, "4.5"},
        {"a.b\n", '.', 1, 2, "a.b\n"},
        {"a\nb.c", '.', 1, 3, "a"},
        {"a.b", '.', 0, 3, ""},
    };
    for (const GetStringCase& c : cases) {
        // The destination starts dirty: a missing field must still empty it.
        GuardedBuffer destination(32, "dirty");
        get_string(c.source, destination.data(), c.delimiter, c.n, c.flags, destination.size());
        EXPECT_EQ(destination.text(), c.expected) << c;
        EXPECT_TRUE(destination.guard_intact()) << c;
    }
}

TEST(GetString, WritesAtMostSizeMinusOne)
{
    struct Case {
        const char* source;
        int n;
        int flags;
        std::size_t size;
        const char* expected;
    };
    // The limit covers field and tail together: "a.bcdefgh" with size 5 keeps "a.bc", four
    // characters and the terminator. "abc.def" with size 4 is the exact fit, where nothing may be
    // lost.
    const Case cases[] = {
        {"abcdefgh", 1, 1, 4, "abc"},   {"abcdefgh", 1, 1, 1, ""},      {"x.abcdefgh", 2, 1, 4, "abc"},
        {"a.bcdefgh", 1, 3, 5, "a.bc"}, {"abc.def", 1, 1, 4, "abc"},    {"x.abc", 3, 1, 1, ""},
        {"a.b\nc", 1, 2, 5, "a.b\n"},
    };
    for (const Case& c : cases) {
        GuardedBuffer destination(c.size);
        get_string(c.source, destination.data(), '.', c.n, c.flags, c.size);
        const std::string trace =
            "source " + printed(c.source) + " n " + std::to_string(c.n) + " size " + std::to_string(c.size);
        EXPECT_EQ(destination.text(), c.expected) << trace;
        EXPECT_TRUE(destination.terminated()) << trace;
        EXPECT_TRUE(destination.guard_intact()) << trace;
    }
}

TEST(GetString, LongFieldsAreCutButTheRestIsStillRead)
{
    const std::string field(kLongLength, 'y');
    const std::string source = "x." + field + ".z";

    // This destination is larger than LUMO_TEXT_SIZE, so getting the field back complete shows
    // that only the size passed in limits get_string.
    GuardedBuffer whole(kLongLength + 1);
    get_string(source.c_str(), whole.data(), '.', 2, 1, whole.size());
    EXPECT_EQ(whole.text(), field);

    // Here the size is left to its default, and the same field stops at LUMO_TEXT_SIZE - 1
    // characters.
    GuardedBuffer cut(LUMO_TEXT_SIZE);
    get_string(source.c_str(), cut.data(), '.', 2, 1);
    EXPECT_EQ(cut.text(), std::string(LUMO_TEXT_SIZE - 1, 'y'));
    EXPECT_TRUE(cut.guard_intact());

    // Field 3 can be found only if the scan goes on through the long field 2, whether or not its
    // characters would fit in the destination.
    GuardedBuffer after(LUMO_FIELD_SIZE);
    get_string(source.c_str(), after.data(), '.', 3, 1, after.size());
    EXPECT_EQ(after.text(), "z") << "the field after a long one";

    GuardedBuffer tail(LUMO_FIELD_SIZE);
    get_string(source.c_str(), tail.data(), '.', 1, 3, tail.size());
    EXPECT_EQ(tail.text(), source.substr(0, LUMO_FIELD_SIZE - 1));
    EXPECT_TRUE(tail.guard_intact());

    // A text of nothing but delimiters covers both modes: with bit 0 set field 4 exists and is
    // empty, with it clear the whole run is skipped and no field is left.
    const std::string dots(kLongLength, '.');
    GuardedBuffer empty(LUMO_FIELD_SIZE);
    get_string(dots.c_str(), empty.data(), '.', 4, 1, empty.size());
    EXPECT_EQ(empty.text(), "");
    get_string(dots.c_str(), empty.data(), '.', 1, 0, empty.size());
    EXPECT_EQ(empty.text(), "");
    EXPECT_TRUE(empty.guard_intact());
}

// ---- change_binary_string_to_hex ----

TEST(ChangeBinaryStringToHex, ReadsDigitsRightAligned)
{
    struct Case {
        // Several rows are built by joining strings, so the case owns its text; a pointer into
        // such a temporary would dangle.
        std::string text;
        std::uint64_t expected;
    };
    const std::string ones_64(64, '1');
    // Characters other than 0 and 1 are skipped, not treated as the end: "2101x1" leaves 1011,
    // which is 11. The 33-digit rows fail if the value is gathered in 32 bits. A wrap would turn
    // "1" with 64 zeros into 0, and "10", 63 zeros and "1" into 1, whereas 65 ones would wrap to
    // UINT64_MAX anyway, so those two rows are what tells saturation from wrapping.
    const Case cases[] = {
        {"", 0},
        {". .  .", 0},
        {"abc", 0},
        {"101", 5},
        {"1 0 1", 5},
        {"2101x1", 11},
        {"1100 0000 . 1010 1000 . 0000 1010 . 0000 0000", 0xC0A80A00},
        {"1111 1111 . 1111 1111 . 1111 1111 . 1111 1111", 0xFFFFFFFF},
        {std::string(33, '1'), 0x1FFFFFFFFu},
        {"1" + std::string(32, '0'), 0x100000000u},
        {"1" + std::string(63, '0'), 0x8000000000000000u},
        {ones_64, UINT64_MAX},
        // Past 64 significant digits the value saturates instead of wrapping.
        {std::string(65, '1'), UINT64_MAX},
        {"1" + std::string(64, '0'), UINT64_MAX},
        {"10" + std::string(63, '0') + "1", UINT64_MAX},
        {std::string(kLongLength, '1'), UINT64_MAX},
        // Leading zeros are not significant, however many, even past the work area.
        {std::string(kLongLength, '0') + "101", 5},
        {std::string(kLongLength, '0') + ones_64, UINT64_MAX},
        {std::string(kLongLength, '0') + "1" + std::string(63, '0'), 0x8000000000000000u},
        {std::string(kLongLength, ' ') + "11", 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(change_binary_string_to_hex(c.text.c_str()), c.expected)
            << "text " << (c.text.size() > 80 ? std::to_string(c.text.size()) + " characters" : printed(c.text));
}

// ---- get_literal_array_string_value ----

class LiteralArrayLookup : public testing::Test {
protected:
    // The table is one flat array, and this is the step from row to row: column c of row r is
    // table_[r * kColumns + c].
    static constexpr int kColumns = 3;
    // Counts only the rows with real strings, so the null row stays outside what the lookups are
    // told about.
    static constexpr int kRows = 4;
    // The fifth row is never visited with kRows; null pointers there make a
    // routine that reads past the rows it was given crash here.
    const char* const table_[(kRows + 1) * kColumns] = {
        "224.0.0.1", "All Systems",            "x",
        "224.0.0.2", "All Routers",            "y",
        "224.0.0.1", "All Hosts (later row)",  "z",
        "",          "empty key",              "w",
        nullptr,     nullptr,                  nullptr,
    };

    // Runs one lookup in a fresh buffer and checks the guard and the terminator on the way. These
    // checks do not stop the test, so the text is still returned for the caller to compare.
    std::string lookup(int rows, const char* key, int key_column, int value_column,
                       std::size_t size = 64)
    {
        // "stale" needs six bytes with its terminator, so smaller buffers start without it. Where
        // it fits, a lookup that finds nothing has to clear it to pass.
        GuardedBuffer output(size, std::string(size > 5 ? "stale" : ""));
        get_literal_array_string_value(table_, rows, kColumns, key, key_column, output.data(),
                                       value_column, size);
        EXPECT_TRUE(output.guard_intact()) << "key " << printed(key) << " size " << size;
        EXPECT_TRUE(output.terminated()) << "key " << printed(key) << " size " << size;
        return output.text();
    }
};

TEST_F(LiteralArrayLookup, LastMatchingRowWins)
{
    struct Case {
        int rows;
        const char* key;
        int key_column;
        int value_column;
        const char* expected;
    };
    const Case cases[] = {
        {kRows, "224.0.0.1", 0, 1, "All Hosts (later row)"},
        {2, "224.0.0.1", 0, 1, "All Systems"},
        {kRows, "224.0.0.2", 0, 1, "All Routers"},
        {kRows, "", 0, 1, "empty key"},
        {kRows, "y", 2, 0, "224.0.0.2"},
        {kRows, "All Routers", 1, 2, "y"},
        // Exact, case-sensitive, whole-string comparison.
        {kRows, "224.0.0.3", 0, 1, ""},
        {kRows, "224.0.0", 0, 1, ""},
        {kRows, "224.0.0.10", 0, 1, ""},
        {kRows, "Y", 2, 0, ""},
        {0, "224.0.0.1", 0, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lookup(c.rows, c.key, c.key_column, c.value_column), c.expected)
            << "key " << printed(c.key) << " rows " << c.rows << " columns " << c.key_column << "->"
            << c.value_column;
}

TEST_F(LiteralArrayLookup, CutsTheValueToTheOutputSize)
{
    // Size 5 keeps four characters, so the space after "All" is part of the result.
    EXPECT_EQ(lookup(kRows, "224.0.0.2", 0, 1, 5), "All ");
    EXPECT_EQ(lookup(kRows, "224.0.0.2", 0, 1, 1), "");
    EXPECT_EQ(lookup(kRows, "no such key", 0, 1, 3), "");
}

TEST(LiteralArrayLookupLong, LongKeysAndValues)
{
    const std::string long_key(kLongLength, 'k');
    const std::string long_value(kLongLength, 'v');
    // Two rows of two columns. The table borrows the characters of the two strings above, so they
    // must outlive it and stay unchanged.
    const char* const table[] = {long_key.c_str(), long_value.c_str(), "short", "value"};

    GuardedBuffer small(8);
    get_literal_array_string_value(table, 2, 2, long_key.c_str(), 0, small.data(), 1, small.size());
    EXPECT_EQ(small.text(), "vvvvvvv");
    EXPECT_TRUE(small.guard_intact());

    GuardedBuffer large(kLongLength + 1);
    get_literal_array_string_value(table, 2, 2, long_key.c_str(), 0, large.data(), 1, large.size());
    EXPECT_EQ(large.text(), long_value);
    EXPECT_TRUE(large.guard_intact());

    // One 'k' fewer than the stored key, so the two differ only at the very end; comparing
    // shortened copies would wrongly find a match. The buffer still holds "vvvvvvv" from the first
    // lookup, which the failed one must clear.
    const std::string almost = long_key.substr(1);
    get_literal_array_string_value(table, 2, 2, almost.c_str(), 0, small.data(), 1, small.size());
    EXPECT_EQ(small.text(), "");
}

// ---- read_decimal ----

TEST(ReadDecimal, SignSpacesAndSaturation)
{
    struct Case {
        std::string text;
        int expected;
    };
    // One sign is allowed and a digit must follow it directly, so "- 5" and "--5" read as 0.
    // Reading stops at the first non-digit, which makes "0x1F" 0. The negative range goes one
    // further than the positive: -2147483648 is still exact. 4294967297 is 2^32 + 1 and would wrap
    // to 1 in 32 bits, so it shows that the value is held at the limit. Leading zeros do not count
    // towards overflow.
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"+42", 42},
        {"-42", -42},
        {"007", 7},
        {"  \t\n\v\f\r 7", 7},
        {"12abc", 12},
        {"1 2", 1},
        {"0x1F", 0},
        {"abc", 0},
        {"", 0},
        {"+", 0},
        {"-", 0},
        {"- 5", 0},
        {"--5", 0},
        {"+-5", 0},
        {"2147483647", INT_MAX},
        {"-2147483647", -INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"4294967297", INT_MAX},
        {"99999999999999999999", INT_MAX},
        {"-99999999999999999999", INT_MIN},
        {std::string(kLongLength, '9'), INT_MAX},
        {"-" + std::string(kLongLength, '9'), INT_MIN},
        {std::string(kLongLength, '0') + "7", 7},
        {std::string(kLongLength, ' ') + "-7", -7},
    };
    // Texts over 80 characters are described by their length, which keeps a failure message
    // readable.
    for (const Case& c : cases)
        EXPECT_EQ(read_decimal(c.text.c_str()), c.expected)
            << "text " << (c.text.size() > 80 ? std::to_string(c.text.size()) + " characters" : printed(c.text));
}

}  // namespace

TEST(ChangeNumberToString, WritesDecimalWithoutLeadingZeros)
{
    // Zero must still give one digit, although a loop that divides until nothing is left would
    // write none. 4294967296 is the first value that needs more than 32 bits.
    const struct {
        std::uint64_t value;
        const char* text;
    } cases[] = {
        {0, "0"}, {7, "7"}, {10, "10"}, {256, "256"}, {4294967295u, "4294967295"},
        {4294967296u, "4294967296"}, {UINT64_MAX, "18446744073709551615"},
    };
    for (const auto& c : cases) {
        // The routine is given no size, so the caller must provide for the longest result:
        // UINT64_MAX has 20 digits, and the terminator makes 21. The array starts uninitialised,
        // so the terminator has to come from the routine.
        char text[21];
        change_number_to_string(c.value, text);
        EXPECT_STREQ(text, c.text) << "value " << c.value;
    }
}
