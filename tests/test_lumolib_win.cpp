// Tests of the conversions between wxString and the library's 8-bit texts:
// every byte maps to the code point of the same value and back, characters
// without an 8-bit form are dropped, and the size of the 8-bit buffer holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>

#include <wx/string.h>

#include "guarded_buffer.h"
#include "lumolib_win.h"
#include "test_texts.h"

namespace {

// code_points lists the characters of text as numbers, for readable failures.
std::string code_points(const wxString& text)
{
    std::string out;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        // Room for a space, "U+", the six hex digits of the highest code point and the terminator,
        // ten bytes in all. The separator depends on out being empty, so 'a' followed by 0x1F600
        // reads "U+0061 U+1F600".
        char code[16];
        std::snprintf(code, sizeof code, "%sU+%04lX", out.empty() ? "" : " ",
                      static_cast<unsigned long>((*it).GetValue()));
        out += code;
    }
    return out.empty() ? "(empty)" : out;
}

// Characters are given by number, so neither the encoding of the source text nor the locale has a
// part in what the tests feed in.
wxString from_code_points(std::initializer_list<unsigned> codes)
{
    wxString text;
    for (unsigned code : codes)
        text += wxUniChar(code);
    return text;
}

// Runs the conversion and checks the guard and the terminator before handing back the text, so
// each caller gets both checks along with its own comparison. The checks are EXPECT because
// gtest's ASSERT works only in functions returning void. The size is passed apart from the buffer
// and has to match its capacity.
std::string to_c(const wxString& source, std::size_t size, GuardedBuffer& destination)
{
    wx_change_str_wx_to_c(destination.data(), &source, size);
    EXPECT_TRUE(destination.guard_intact()) << code_points(source) << " size " << size;
    EXPECT_TRUE(destination.terminated()) << code_points(source) << " size " << size;
    return destination.text();
}

// ---- wx_change_str_c_to_wx ----

TEST(CToWx, EveryByteBecomesTheSameCodePoint)
{
    std::string all_bytes;
    // Starts at 1 because a zero byte would end the C string. Where char is signed, bytes from
    // 0x80 up are negative here, so 0xE9 is -23 and has to be widened as an unsigned value to give
    // U+00E9.
    for (int byte = 1; byte <= 0xFF; ++byte)
        all_bytes += static_cast<char>(byte);

    wxString text("previous content");
    wx_change_str_c_to_wx(&text, all_bytes.c_str());
    // ASSERT, since the loop below indexes text by the length of all_bytes.
    ASSERT_EQ(text.length(), all_bytes.size()) << code_points(text);
    int wrong = 0;
    std::string first_wrong;
    for (std::size_t i = 0; i < all_bytes.size(); ++i) {
        const unsigned long code = static_cast<unsigned long>(text[i].GetValue());
        // Index i holds byte i + 1, so index 232 must read 0xE9. The increment inside the
        // condition counts each mismatch but records the text of the first alone.
        if (code != i + 1 && wrong++ == 0)
            first_wrong = "byte " + std::to_string(i + 1) + " gave U+" + std::to_string(code) + " (decimal)";
    }
    EXPECT_EQ(wrong, 0) << "bytes widened to another code point; the first: " << first_wrong;
}

TEST(CToWx, ReplacesTheWholeContent)
{
    struct Case {
        const char* text;
        wxString expected;
    };
    const Case cases[] = {
        {"", wxString()},
        {"192.168.10.1", wxString("192.168.10.1")},
        {"caf\xe9", from_code_points({'c', 'a', 'f', 0xE9})},
        {"\x80\xff", from_code_points({0x80, 0xFF})},
    };
    for (const Case& c : cases) {
        // Longer than each text in the table, so a conversion that overwrote without shortening
        // would leave a visible tail.
        wxString destination("stale text that is longer than any case");
        wx_change_str_c_to_wx(&destination, c.text);
        EXPECT_EQ(destination, c.expected) << testing::PrintToString(std::string(c.text)) << " gave "
                                           << code_points(destination);
    }

    const std::string long_text(kLongLength, 'q');
    wxString destination;
    wx_change_str_c_to_wx(&destination, long_text.c_str());
    EXPECT_EQ(destination.length(), kLongLength);
}

// ---- wx_change_str_wx_to_c ----

TEST(WxToC, LatinOneKeptOthersDropped)
{
    struct Case {
        const char* name;
        wxString source;
        std::string expected;
    };
    // The limit lies between 0xFF, which is kept, and 0x100, which is dropped. Where wchar_t has
    // 16 bits, 0x1F600 does not fit one unit, and still nothing of it may remain between 'a' and
    // 'b'. A hex escape runs on over following hex digits, so in these literals it stands last or
    // before a character that is not one.
    const Case cases[] = {
        {"ascii", wxString("1.2.3"), "1.2.3"},
        {"empty", wxString(), ""},
        {"e acute", from_code_points({'c', 'a', 'f', 0xE9}), "caf\xe9"},
        {"top of Latin-1", from_code_points({0x80, 0xA0, 0xFF}), "\x80\xa0\xff"},
        {"euro sign", from_code_points({'1', 0x20AC, '2'}), "12"},
        {"CJK", from_code_points({0x4E2D, '1', '9', '2', 0x4E2D}), "192"},
        {"only foreign", from_code_points({0x20AC, 0x4E2D, 0x0100}), ""},
        {"just past Latin-1", from_code_points({0x100, 'a', 0x17F}), "a"},
        {"outside the BMP", from_code_points({'a', 0x1F600, 'b'}), "ab"},
        {"mixed dotted", from_code_points({'1', '0', 0x20AC, '.', 0xE9, '.', 0x4E2D, '1'}), "10.\xe9.1"},
    };
    for (const Case& c : cases) {
        GuardedBuffer destination(LUMO_TEXT_SIZE);
        EXPECT_EQ(to_c(c.source, destination.size(), destination), c.expected) << c.name << ": "
                                                                                 << code_points(c.source);
    }
}

TEST(WxToC, WritesAtMostSizeMinusOne)
{
    struct Case {
        wxString source;
        std::size_t size;
        std::string expected;
    };
    // The size includes the terminator: 4 leaves room for "abc", 1 for the terminator alone.
    const Case cases[] = {
        {wxString("abcdef"), 4, "abc"},
        {wxString("abcdef"), 1, ""},
        {wxString("abc"), 4, "abc"},
        {wxString("abc"), 3, "ab"},
        // Dropped characters take no room: the cut counts written bytes.
        {from_code_points({0x20AC, 0x20AC, 'a', 'b', 'c'}), 3, "ab"},
        {from_code_points({'a', 0x4E2D, 'b', 'c', 'd'}), 3, "ab"},
        {from_code_points({0xE9, 0xE9, 0xE9}), 3, "\xe9\xe9"},
    };
    for (const Case& c : cases) {
        // The buffer is exactly as large as the size passed, so a single byte too many lands in
        // the guard that to_c checks.
        GuardedBuffer destination(c.size);
        EXPECT_EQ(to_c(c.source, c.size, destination), c.expected) << code_points(c.source) << " size "
                                                                   << c.size;
    }
}

TEST(WxToC, LongSourceIsCutToTheBuffer)
{
    const wxString source(wxUniChar('7'), kLongLength);

    GuardedBuffer usual(LUMO_TEXT_SIZE);
    // Called without a size, so the result also shows that the default is LUMO_TEXT_SIZE. This
    // bypasses to_c, hence the separate guard check.
    wx_change_str_wx_to_c(usual.data(), &source);
    EXPECT_EQ(usual.text(), std::string(LUMO_TEXT_SIZE - 1, '7'));
    EXPECT_TRUE(usual.guard_intact());

    // One byte more than the text, just enough for the terminator, so nothing may be cut.
    GuardedBuffer whole(kLongLength + 1);
    EXPECT_EQ(to_c(source, whole.size(), whole), std::string(kLongLength, '7'));

    wxString foreign;
    // Even positions hold 'x' and odd ones a dropped character. The expected text needs at least
    // LUMO_TEXT_SIZE - 1 kept characters, so kLongLength has to be about twice that.
    for (std::size_t i = 0; i < kLongLength; ++i)
        foreign += wxUniChar(i % 2 ? 0x4E2D : 'x');
    GuardedBuffer mixed(LUMO_TEXT_SIZE);
    EXPECT_EQ(to_c(foreign, mixed.size(), mixed), std::string(LUMO_TEXT_SIZE - 1, 'x'));
}

// Writing 8-bit text into a control and reading it back is the identity.
TEST(WxRoundTrip, EveryByteThroughWxString)
{
    std::string all_bytes;
    for (int byte = 1; byte <= 0xFF; ++byte)
        all_bytes += static_cast<char>(byte);
    wxString text;
    wx_change_str_c_to_wx(&text, all_bytes.c_str());
    // The 255 bytes and their terminator need 256, so the test also relies on LUMO_TEXT_SIZE being
    // no smaller.
    GuardedBuffer back(LUMO_TEXT_SIZE);
    EXPECT_EQ(to_c(text, back.size(), back), all_bytes);
}

}  // namespace
