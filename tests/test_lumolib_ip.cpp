// Tests of the address codec, validation and classification. Fixed tables
// pin the documented cases; round trips and the slow models of
// reference_ip.h sweep all 33 prefixes and many random addresses.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "guarded_buffer.h"
#include "lumolib.h"
#include "lumolib_ip.h"
#include "reference_ip.h"
#include "test_texts.h"

namespace {

using reference::dotted;
using reference::hex;
using reference::ip4;

// Most sweeps draw this many values. The sweeps that cost more per value take a share of it:
// typed_masks splits it into two halves of 10000, and the network table test takes a quarter,
// because 5000 addresses under 33 prefix lengths already make 165000 calls.
constexpr int kRandomSamples = 20000;
// A sweep that goes wrong goes wrong thousands of times; the first few
// mismatches say all there is to say.
constexpr int kMismatchesShown = 20;

// Mismatches collects the failures of a sweep and reports the first few.
class Mismatches {
public:
    // Must stay non-fatal: ADD_FAILURE records the failure and lets the loop run on, so a sweep
    // goes through all its values even after a mismatch.
    void add(const std::string& what)
    {
        // The count is raised whether or not the text is shown, so the total in the destructor
        // also covers the mismatches past the twentieth.
        if (count_++ < kMismatchesShown)
            ADD_FAILURE() << what;
    }
    // Reports the total when the object goes out of scope, so each test declares its own
    // Mismatches as a local before its loop. With no mismatch the expectation holds and nothing is
    // printed. It has to be an EXPECT, since googletest's fatal ASSERT macros cannot be used in a
    // destructor.
    ~Mismatches() { EXPECT_EQ(count_, 0) << "mismatches in all"; }

private:
    int count_ = 0;
};

// The seed is fixed, so a failing value turns up again on the next run; the C++ standard defines
// the output of mt19937 exactly, which makes the sequence the same on every platform. Callers pass
// different seeds so that the sweeps do not all test the same values.
std::vector<std::uint32_t> random_values(std::uint32_t seed, int count)
{
    std::mt19937 generator(seed);
    std::vector<std::uint32_t> values;
    for (int i = 0; i < count; ++i)
        values.push_back(static_cast<std::uint32_t>(generator()));
    return values;
}

// table_boundaries are the first and last address of every row of both
// classification tables, their neighbours inside and outside, and a middle
// address, so that every row is sampled where it is most likely wrong.
std::vector<std::uint32_t> table_boundaries()
{
    // A set, because where two rows adjoin, the outer neighbour of one is the first or last
    // address of the next. Duplicates would only repeat work in the sweeps that multiply each
    // address by 33 prefixes.
    std::set<std::uint32_t> values;
    auto add_range = [&values](reference::Range range) {
        values.insert(range.first);
        values.insert(range.last);
        values.insert(range.first + (range.last - range.first) / 2);
        // A row of a single address has no inner neighbours: first + 1 would lie outside it, and
        // is added further down as an outer neighbour if it exists.
        if (range.first < range.last) {
            values.insert(range.first + 1);
            values.insert(range.last - 1);
        }
        if (range.first > 0)
            values.insert(range.first - 1);
        if (range.last < 0xFFFFFFFFu)
            values.insert(range.last + 1);
    };
    for (const auto& row : reference::address_type_rows())
        add_range(row.range);
    for (const auto& row : reference::network_type_rows())
        add_range(row.range);
    return {values.begin(), values.end()};
}

// written_dotted and written_binary write value with the library into a
// buffer of exactly the documented size, canaries behind it.
std::string written_dotted(std::uint32_t value)
{
    GuardedBuffer text(LUMO_FIELD_SIZE);
    change_ip_hex_to_string(value, text.data());
    // The guard is checked after the write, and a broken one does not stop the test: the text is
    // still returned and compared by the caller. The message uses the reference formatter, so it
    // does not depend on the function under test.
    EXPECT_TRUE(text.guard_intact()) << dotted(value);
    return text.text();
}

std::string written_binary(std::uint32_t value)
{
    // The length constant leaves out the terminator, hence the extra byte. Note the argument
    // order: this writer and the hexadecimal one take the buffer first, change_ip_hex_to_string
    // takes it last.
    GuardedBuffer text(BINARY_IP_TEXT_LENGTH + 1);
    Change_Binary_IP_Format(text.data(), value);
    EXPECT_TRUE(text.guard_intact()) << hex(value);
    return text.text();
}

std::string written_hex(std::uint32_t value)
{
    // The buffer holds the digits and the terminator and nothing more, so a writer that added a
    // prefix such as 0x would run into the guard.
    GuardedBuffer text(HEX_IP_TEXT_LENGTH + 1);
    Change_Hex_IP_Format(text.data(), value);
    EXPECT_TRUE(text.guard_intact()) << hex(value);
    return text.text();
}

// ---- change_string_to_ip_hex, change_ip_hex_to_string ----

TEST(ChangeStringToIpHex, ReadsFieldsAsOctets)
{
    struct Case {
        const char* text;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"192.168.10.1", 0xC0A80A01},
        {"0.0.0.0", 0},
        {"255.255.255.255", 0xFFFFFFFF},
        {"", 0},
        {"1.2", ip4(1, 2, 0, 0)},
        {"192.168.", 0xC0A80000},
        {"1..3", ip4(1, 0, 3, 0)},
        {"...", 0},
        {".9", ip4(0, 9, 0, 0)},
        {"1.2.3.4.5", ip4(1, 2, 3, 4)},
        {"1.2.3.4.999", ip4(1, 2, 3, 4)},
        {" 1 9 2 . 1 6 8 . 1 0 . 1 ", 0xC0A80A01},
        {"010.001.000.009", ip4(10, 1, 0, 9)},
        {"+1.2.3.4", ip4(1, 2, 3, 4)},
        {"1.2.3.4\n5.6", ip4(1, 2, 3, 4)},
        {"1.2\n.3.4", ip4(1, 2, 0, 0)},
        {"12x.3", ip4(12, 3, 0, 0)},
        // A field is read from a 16-byte area: 15 characters are kept.
        {"000000000000001.2.3.4", ip4(1, 2, 3, 4)},
        {"0000000000000001.2.3.4", ip4(0, 2, 3, 4)},
        {"1              9.0.0.0", ip4(1, 0, 0, 0)},
    };
    // The second call to the reader sits in the streamed message, which googletest evaluates only
    // when the comparison fails.
    for (const Case& c : cases)
        EXPECT_EQ(change_string_to_ip_hex(c.text), c.expected)
            << "text " << printed(c.text) << " gave " << hex(change_string_to_ip_hex(c.text));
}

TEST(ChangeIpHexToString, WritesDottedDecimalWithoutLeadingZeros)
{
    struct Case {
        std::uint32_t value;
        const char* expected;
    };
    const Case cases[] = {
        {0, "0.0.0.0"},
        {0xFFFFFFFF, "255.255.255.255"},
        {0xC0A80A01, "192.168.10.1"},
        {ip4(10, 0, 0, 1), "10.0.0.1"},
        {ip4(1, 0, 10, 100), "1.0.10.100"},
        {ip4(127, 128, 191, 192), "127.128.191.192"},
        {ip4(223, 224, 239, 240), "223.224.239.240"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(written_dotted(c.value), c.expected) << "value " << hex(c.value);
}

// Comparing the text with the reference and reading it back are both needed. A writer and a reader
// that swapped the same two octets would still complete the round trip, and only the reference
// text would show it.
TEST(RoundTrip, DottedDecimal)
{
    Mismatches mismatches;
    std::vector<std::uint32_t> values = random_values(1, kRandomSamples);
    for (int n = 0; n <= 32; ++n)
        values.push_back(reference::mask_of_prefix(n));
    for (std::uint32_t value : values) {
        const std::string text = written_dotted(value);
        const std::uint32_t back = change_string_to_ip_hex(text.c_str());
        if (text != dotted(value) || back != value)
            mismatches.add(hex(value) + " wrote " + printed(text) + " read back " + hex(back));
        // Ties the writer to the validator: a text the library writes itself must pass its own
        // syntax check.
        if (ip_address_corrupt_check(text.c_str(), IP_CHECK_ADDRESS, 0) != 1)
            mismatches.add("written address " + printed(text) + " refused");
    }
}

TEST(RoundTrip, Hexadecimal)
{
    Mismatches mismatches;
    std::vector<std::uint32_t> values = random_values(2, kRandomSamples);
    // The complements are the wildcard masks, which the hexadecimal writer also has to handle;
    // they bring in the values with many leading zeros, such as 0x000000FF.
    for (int n = 0; n <= 32; ++n) {
        values.push_back(reference::mask_of_prefix(n));
        values.push_back(~reference::mask_of_prefix(n));
    }
    for (std::uint32_t value : values) {
        const std::string text = written_hex(value);
        char* end = nullptr;
        // strtoul returns an unsigned long, which has at least 32 bits, so eight hexadecimal
        // digits always fit. The check that end points at the terminator rejects a text with
        // anything after the digits, which strtoul itself would silently ignore.
        const unsigned long back = std::strtoul(text.c_str(), &end, 16);
        if (text != reference::hex8(value) || *end != '\0' || back != value)
            mismatches.add(hex(value) + " wrote " + printed(text) + " read back " + hex(back));
    }
    // These pin the padding to eight digits and the capital letters in plain sight. Reading back
    // alone could not, since strtoul takes "c0a8" and "0000C0A8" for the same number.
    EXPECT_EQ(written_hex(0), "00000000");
    EXPECT_EQ(written_hex(0xC0A8), "0000C0A8");
    EXPECT_EQ(written_hex(0xC0A80A01), "C0A80A01");
    EXPECT_EQ(written_hex(0xFFFFFFFF), "FFFFFFFF");
}

// ---- Change_Binary_IP_Format, read back with change_binary_string_to_hex ----

TEST(ChangeBinaryIpFormat, WritesFourGroupsOfEightDigits)
{
    struct Case {
        std::uint32_t value;
        const char* expected;
    };
    // The two rows with a single bit set pin the order: the highest bit is the first digit and the
    // lowest is the last. A reversed writer would still get 0 and 0xFFFFFFFF right.
    const Case cases[] = {
        {0, "0000 0000 . 0000 0000 . 0000 0000 . 0000 0000"},
        {0xC0A80A00, "1100 0000 . 1010 1000 . 0000 1010 . 0000 0000"},
        {0xFFFFFF00, "1111 1111 . 1111 1111 . 1111 1111 . 0000 0000"},
        {0xFFFFFFFF, "1111 1111 . 1111 1111 . 1111 1111 . 1111 1111"},
        {1, "0000 0000 . 0000 0000 . 0000 0000 . 0000 0001"},
        {0x80000000, "1000 0000 . 0000 0000 . 0000 0000 . 0000 0000"},
    };
    for (const Case& c : cases) {
        const std::string text = written_binary(c.value);
        EXPECT_EQ(text, c.expected) << "value " << hex(c.value);
        // Checks the constant from which written_binary sizes its buffer. Four groups of nine
        // characters, the inner space included, and three separators of three characters make 45.
        EXPECT_EQ(text.size(), BINARY_IP_TEXT_LENGTH) << "value " << hex(c.value);
    }
}

TEST(RoundTrip, GroupedBinary)
{
    Mismatches mismatches;
    std::vector<std::uint32_t> values = random_values(3, kRandomSamples);
    for (int n = 0; n <= 32; ++n)
        values.push_back(reference::mask_of_prefix(n));
    for (std::uint32_t value : values) {
        const std::string text = written_binary(value);
        // The result is kept in 64 bits, so a reader that left any bit set above the lower 32
        // would fail the comparison instead of being cut to a matching value.
        const std::uint64_t back = change_binary_string_to_hex(text.c_str());
        if (text != reference::binary_text(value) || back != value)
            mismatches.add(hex(value) + " wrote " + printed(text) + " read back " + hex(back));
    }
}

// ---- Masks and prefix lengths ----

TEST(ChangeMaskToBitFromHex, PrefixOrMinusOne)
{
    struct Case {
        std::uint32_t mask;
        int expected;
    };
    // Mask 0 is a valid mask with prefix 0, which is why failure is -1 and not 0. The refused
    // masks have a gap at the top (0x7FFFFFFF, 0xBFFFFFFF), in the middle (0xFF00FF00), or near
    // the bottom (0xFFFFFFFD, where bit 1 is clear but bit 0 is set).
    const Case cases[] = {
        {0, 0},           {0x80000000, 1},  {0xFFFFFF00, 24}, {0xFFFFFFFE, 31}, {0xFFFFFFFF, 32},
        {0x7FFFFFFF, -1}, {0xFF00FF00, -1}, {0x00000001, -1}, {0xFFFFFFFD, -1}, {0xBFFFFFFF, -1},
        {0x40000000, -1}, {0xFFFFFF01, -1}, {0x80000001, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(change_mask_to_bit_from_hex(c.mask), c.expected) << "mask " << hex(c.mask);
}

TEST(ChangeMaskToBit, ReadsDottedMasks)
{
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"255.255.255.0", 24}, {"0.0.0.0", 0},     {"", 0},           {"255.255.255.255", 32},
        {"255.255.255.254", 31}, {"128.0.0.0", 1}, {"128", 1},        {"255.255.", 16},
        {"255.0.255.0", -1},   {"0.0.0.1", -1},    {"127.255.255.255", -1}, {"0.0.0.255", -1},
        {" 255 . 255 . 240 . 0", 20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(change_mask_to_bit(c.text), c.expected) << "text " << printed(c.text);
}

TEST(ChangeMaskBitToHex, ClampsTheLength)
{
    struct Case {
        int bits;
        std::uint32_t expected;
    };
    // Lengths below 0 give the mask of 0 and lengths above 32 the mask of 32. In C++ a 32-bit
    // shift by 32 or more, or by a negative count, is undefined, so 0, 32 and everything beyond
    // them are where a plain shift would go wrong. INT_MIN and INT_MAX also catch arithmetic on
    // the length that overflows before it is clamped.
    const Case cases[] = {
        {INT_MIN, 0},  {-5, 0},   {-1, 0},        {0, 0},         {1, 0x80000000}, {8, 0xFF000000},
        {24, 0xFFFFFF00}, {31, 0xFFFFFFFE}, {32, 0xFFFFFFFF}, {33, 0xFFFFFFFF}, {99, 0xFFFFFFFF},
        {INT_MAX, 0xFFFFFFFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(change_mask_bit_to_hex(c.bits), c.expected) << "bits " << c.bits;
}

TEST(ChangeWildcardMask, Complements)
{
    // The function is a plain bitwise complement and does not ask for a contiguous mask, as the
    // last value shows. It is therefore its own inverse, which the prefix round trip relies on.
    EXPECT_EQ(change_wildcard_mask(0xFFFFFF00), 0x000000FFu);
    EXPECT_EQ(change_wildcard_mask(0), 0xFFFFFFFFu);
    EXPECT_EQ(change_wildcard_mask(0xFFFFFFFF), 0u);
    EXPECT_EQ(change_wildcard_mask(0xF0F0A5A5), 0x0F0F5A5Au);
}

// Every contiguous mask, through every notation the window shows it in.
TEST(RoundTrip, AllPrefixLengths)
{
    for (int n = 0; n <= 32; ++n) {
        // The trace adds the prefix length to every failure reported in this pass of the loop, and
        // ends with the pass.
        SCOPED_TRACE("prefix /" + std::to_string(n));
        const std::uint32_t mask = reference::mask_of_prefix(n);
        const std::uint32_t wildcard = ~mask;
        const std::string mask_text = written_dotted(mask);
        const std::string wildcard_text = written_dotted(wildcard);

        // The mask is first compared with the reference. The line after it checks only that the
        // two conversions undo each other, which two matching errors could also do.
        EXPECT_EQ(change_mask_bit_to_hex(n), mask);
        EXPECT_EQ(change_mask_to_bit_from_hex(change_mask_bit_to_hex(n)), n);
        EXPECT_EQ(change_mask_to_bit(mask_text.c_str()), n) << mask_text;
        EXPECT_EQ(change_wildcard_mask(change_wildcard_mask(mask)), mask);

        EXPECT_EQ(ip_address_corrupt_check(mask_text.c_str(), IP_CHECK_SUBNET_MASK, 0), 1) << mask_text;
        EXPECT_EQ(ip_address_corrupt_check(wildcard_text.c_str(), IP_CHECK_WILDCARD_MASK, 0), 1) << wildcard_text;
        EXPECT_TRUE(CheckOctetMaskDec(mask_text.c_str())) << mask_text;
        EXPECT_TRUE(CheckOctetWildMaskDec(wildcard_text.c_str())) << wildcard_text;

        // The hexadecimal key filters must let every digit of a valid mask through.
        for (char digit : written_hex(mask))
            EXPECT_TRUE(isHexSubnetMaskKey(digit)) << written_hex(mask) << " digit " << digit;
        // For /22 the wildcard is written 000003FF and the mask FFFFFC00, so this loop needs the
        // digit 3 and the one before it the digit C. Over all 33 lengths each digit a contiguous
        // mask can contain comes up.
        for (char digit : written_hex(wildcard))
            EXPECT_TRUE(isHexSubnetWildMaskKey(digit)) << written_hex(wildcard) << " digit " << digit;
    }
}

// Every contiguous mask with one bit flipped, and random values: the
// prefix reading and the subnet-mask check agree with the bit-string model.
TEST(ChangeMaskToBitFromHex, AgreesWithTheBitModel)
{
    std::vector<std::uint32_t> masks = random_values(4, kRandomSamples);
    for (int n = 0; n <= 32; ++n)
        for (std::uint32_t bit = 0; bit < 32; ++bit)
            masks.push_back(reference::mask_of_prefix(n) ^ (1u << bit));

    Mismatches mismatches;
    for (std::uint32_t mask : masks) {
        const int expected = reference::prefix_of_mask(mask);
        const int actual = change_mask_to_bit_from_hex(mask);
        const int from_text = change_mask_to_bit(dotted(mask).c_str());
        const int accepted = ip_address_corrupt_check(dotted(mask).c_str(), IP_CHECK_SUBNET_MASK, 0);
        // The wildcard check must accept exactly the complements of the masks that the subnet mask
        // check accepts, so one expected value serves both.
        const int wildcard_accepted = ip_address_corrupt_check(dotted(~mask).c_str(), IP_CHECK_WILDCARD_MASK, 0);
        // The checks return int and are compared with a bool, that is with 0 or 1. A return value
        // such as 2 would count as a mismatch even if the caller meant it as true.
        if (actual != expected || from_text != expected || accepted != (expected != -1) ||
            wildcard_accepted != (expected != -1))
            mismatches.add("mask " + dotted(mask) + " expected " + std::to_string(expected) + " got " +
                           std::to_string(actual) + " from text " + std::to_string(from_text) +
                           " mode 3 " + std::to_string(accepted) + " mode 4 of complement " +
                           std::to_string(wildcard_accepted));
    }
}

// ---- TrimSubnetMask ----

TEST(TrimSubnetMask, DocumentedRepairs)
{
    struct Case {
        std::uint32_t previous;
        std::uint32_t typed;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {ip4(255, 255, 255, 0), ip4(255, 0, 255, 0), ip4(255, 0, 0, 0)},
        {ip4(255, 0, 0, 0), ip4(255, 0, 255, 0), ip4(255, 255, 255, 0)},
        {ip4(255, 255, 255, 0), ip4(255, 254, 255, 0), ip4(255, 254, 0, 0)},
        {0, ip4(0, 255, 0, 0), ip4(255, 255, 0, 0)},
        {ip4(255, 255, 255, 0), ip4(127, 255, 255, 0), 0},
        // Equal arguments come back as typed, even when not contiguous.
        {ip4(255, 0, 255, 0), ip4(255, 0, 255, 0), ip4(255, 0, 255, 0)},
        {ip4(255, 255, 255, 0), ip4(255, 255, 255, 0), ip4(255, 255, 255, 0)},
        {ip4(255, 255, 255, 0), 0, 0},
        {0xFFFFFFFF, 0, 0},
        {0, 0xFFFFFFFF, 0xFFFFFFFF},
        {ip4(255, 255, 255, 0), 0xFFFFFFFF, 0xFFFFFFFF},
        {0, 1, 0xFFFFFFFF},
        {0xFFFFFFFF, 0x7FFFFFFF, 0},
        {0x80000000, 1, 0},
        {0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFE},
        {0, 0x80000000, 0x80000000},
        {ip4(255, 255, 0, 0), ip4(255, 255, 128, 1), 0xFFFFFFFF},
        {0xFFFFFFFF, 0xFFFFFFFD, 0xFFFFFFFC},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrimSubnetMask(c.previous, c.typed), c.expected)
            << "previous " << dotted(c.previous) << " typed " << dotted(c.typed) << " gave "
            << dotted(TrimSubnetMask(c.previous, c.typed));
}

// typed_masks mixes values a user might really type, a contiguous mask with
// one to three bits changed, with uniformly random ones, which are almost
// never contiguous.
std::vector<std::uint32_t> typed_masks(std::uint32_t seed)
{
    // This generator drives the changed masks, while the uniform half uses seed + 100, so the two
    // halves do not draw on the same random stream.
    std::mt19937 generator(seed);
    std::vector<std::uint32_t> masks = random_values(seed + 100, kRandomSamples / 2);
    for (int i = 0; i < kRandomSamples / 2; ++i) {
        std::uint32_t mask = reference::mask_of_prefix(std::uniform_int_distribution<int>(0, 32)(generator));
        const int flips = std::uniform_int_distribution<int>(1, 3)(generator);
        // The same bit can be drawn twice, which undoes the first flip, so a few of these masks
        // come out contiguous again. That is harmless, as the model gives the expected result for
        // any pair.
        for (int f = 0; f < flips; ++f)
            mask ^= 1u << std::uniform_int_distribution<std::uint32_t>(0, 31)(generator);
        masks.push_back(mask);
    }
    return masks;
}

TEST(TrimSubnetMask, AgreesWithTheDigitModelAndIsContiguous)
{
    // Both lists have the same length and layout, so equal indices pair uniform values with
    // uniform values and changed masks with changed masks. The different seeds keep the pairs from
    // being equal throughout.
    const std::vector<std::uint32_t> previous = typed_masks(5);
    const std::vector<std::uint32_t> typed = typed_masks(6);
    Mismatches mismatches;
    for (std::size_t i = 0; i < previous.size(); ++i) {
        const std::uint32_t result = TrimSubnetMask(previous[i], typed[i]);
        const std::uint32_t expected = reference::trim_mask(previous[i], typed[i]);
        // Contiguity is judged by the library's own prefix function, which has its own comparison
        // with the bit model. The result may have a gap only if the typed mask equals the previous
        // one, because then it is handed back untouched.
        const bool contiguous = change_mask_to_bit_from_hex(result) != -1;
        if (result != expected || (typed[i] != previous[i] && !contiguous))
            mismatches.add("previous " + dotted(previous[i]) + " typed " + dotted(typed[i]) + " expected " +
                           dotted(expected) + " got " + dotted(result));
    }
}

TEST(TrimSubnetMask, ContiguousTypedMaskComesBackUnchanged)
{
    // The earlier masks include random ones with gaps: whatever stood there before, a complete
    // mask must not be altered. That gives 233 earlier values for each of the 33 typed masks.
    std::vector<std::uint32_t> previous = random_values(7, 200);
    for (int n = 0; n <= 32; ++n)
        previous.push_back(reference::mask_of_prefix(n));
    Mismatches mismatches;
    for (int n = 0; n <= 32; ++n) {
        const std::uint32_t typed = reference::mask_of_prefix(n);
        for (std::uint32_t before : previous)
            if (TrimSubnetMask(before, typed) != typed)
                mismatches.add("previous " + dotted(before) + " typed /" + std::to_string(n) + " gave " +
                               dotted(TrimSubnetMask(before, typed)));
    }
    // Equal arguments mean nothing was changed, so nothing may be repaired, even though these
    // random values are almost all full of gaps.
    for (std::uint32_t value : random_values(8, 2000))
        if (TrimSubnetMask(value, value) != value)
            mismatches.add("equal arguments " + dotted(value) + " gave " + dotted(TrimSubnetMask(value, value)));
}

// ---- ip_address_corrupt_check ----

struct CorruptCheckCase {
    const char* text;
    // Unsigned char, so that the table can also try mode numbers far above the defined ones, such
    // as 128 and 255.
    unsigned char mode;
    // The prefix length matters in modes 1 and 2 and is clamped there: 40 counts as 32 and -3 as
    // 0. The rows with 99 in modes 3 and 4 show that those modes ignore it.
    int bits;
    int expected;
};

TEST(IpAddressCorruptCheck, EveryMode)
{
    const CorruptCheckCase cases[] = {
        // Mode 0: the syntax is the whole test.
        {"192.168.10.1", 0, 0, 1},
        {"0.0.0.0", 0, 0, 1},
        {"255.255.255.255", 0, 0, 1},
        {"256.0.0.0", 0, 0, 0},
        {"0.256.0.0", 0, 0, 0},
        {"0.0.256.0", 0, 0, 0},
        {"0.0.0.256", 0, 0, 0},
        {"1.2", 0, 0, 1},
        {"", 0, 0, 1},
        {"1..3", 0, 0, 1},
        {"....", 0, 0, 1},
        {"1.2.3.4.x", 0, 0, 1},
        {"1.2.3.4.999", 0, 0, 1},
        {"1a.0.0.0", 0, 0, 0},
        {"1.2.3.a", 0, 0, 0},
        {"-1.0.0.0", 0, 0, 0},
        {"-0.0.0.0", 0, 0, 0},
        {"+1.0.0.0", 0, 0, 0},
        {"1,2.3.4", 0, 0, 0},
        {"\t1.0.0.0", 0, 0, 0},
        {" 1 2 . 3 . 4 . 5 ", 0, 0, 1},
        {"0000000255.0.0.0", 0, 0, 1},
        {"0000000256.0.0.0", 0, 0, 0},
        // Values that overflow an int, or wrap to a small one in 32 bits.
        {"4294967297.0.0.0", 0, 0, 0},
        {"4294967296.0.0.0", 0, 0, 0},
        {"99999999999999.0.0.0", 0, 0, 0},
        {"1.2.3.4\n999", 0, 0, 1},
        // Mode 1: no bit set below the prefix. Mode 2: some bit set.
        {"192.168.10.0", 1, 24, 1},
        {"192.168.10.1", 1, 24, 0},
        {"192.168.10.0", 2, 24, 0},
        {"192.168.10.1", 2, 24, 1},
        {"0.0.0.0", 1, 0, 1},
        {"0.0.0.1", 1, 0, 0},
        {"0.0.0.1", 2, 0, 1},
        {"255.255.255.255", 1, 32, 1},
        {"255.255.255.255", 2, 32, 0},
        {"255.255.255.255", 1, 40, 1},
        {"1.0.0.0", 1, -3, 0},
        {"1.0.0.0", 2, -3, 1},
        {"128.0.0.0", 1, 1, 1},
        {"64.0.0.0", 1, 1, 0},
        {"64.0.0.0", 2, 1, 1},
        {"11.0.0.0", 1, 7, 0},
        {"11.0.0.0", 1, 8, 1},
        {"256.0.0.0", 1, 32, 0},
        {"1.0.0.x", 2, 0, 0},
        // Mode 3: a contiguous subnet mask.
        {"255.255.255.0", 3, 0, 1},
        {"255.0.255.0", 3, 0, 0},
        {"0.0.0.0", 3, 0, 1},
        {"", 3, 0, 1},
        {"255.255.255.254", 3, 0, 1},
        {"255.255.255.255", 3, 0, 1},
        {"0.0.0.255", 3, 0, 0},
        {"128", 3, 0, 1},
        {"255.255.255.256", 3, 0, 0},
        {"255.255.255.0", 3, 99, 1},
        // Mode 4: a wildcard mask, whose complement is contiguous.
        {"0.0.0.255", 4, 0, 1},
        {"0.0.255.0", 4, 0, 0},
        {"255.255.255.255", 4, 0, 1},
        {"0.0.0.0", 4, 0, 1},
        {"0.255.255.255", 4, 0, 1},
        {"1.255.255.255", 4, 0, 1},
        {"255.0.0.0", 4, 0, 0},
        {"0.0.0.254", 4, 0, 0},
        {"0.0.0.256", 4, 0, 0},
        {"0.0.0.255", 4, 99, 1},
        // Any other mode fails, even for a perfect address.
        {"192.168.10.1", 5, 0, 0},
        {"192.168.10.0", 5, 24, 0},
        {"192.168.10.1", 6, 0, 0},
        {"0.0.0.0", 6, 0, 0},
        {"192.168.10.1", 128, 0, 0},
        {"192.168.10.1", 255, 0, 0},
        {"", 255, 0, 0},
    };
    // The mode is cast to int for the message because a stream prints an unsigned char as a
    // character.
    for (const CorruptCheckCase& c : cases)
        EXPECT_EQ(ip_address_corrupt_check(c.text, c.mode, c.bits), c.expected)
            << "text " << printed(c.text) << " mode " << static_cast<int>(c.mode) << " bits " << c.bits;
}

// Mode 1 and mode 2 split every address: exactly one of them passes.
TEST(IpAddressCorruptCheck, InsideAndOutsideThePrefixAreComplementary)
{
    Mismatches mismatches;
    const std::vector<std::uint32_t> addresses = random_values(9, 3000);
    for (std::uint32_t ip : addresses) {
        const std::string text = dotted(ip);
        for (int n = 0; n <= 32; ++n) {
            const int inside = ip_address_corrupt_check(text.c_str(), IP_CHECK_INSIDE_PREFIX, n);
            const int outside = ip_address_corrupt_check(text.c_str(), IP_CHECK_OUTSIDE_PREFIX, n);
            const int expected_inside = (ip & ~reference::mask_of_prefix(n)) == 0 ? 1 : 0;
            if (inside != expected_inside || outside != 1 - expected_inside)
                mismatches.add(text + " /" + std::to_string(n) + " inside " + std::to_string(inside) +
                               " outside " + std::to_string(outside));
            // Random addresses seldom have all low bits clear, so mode 1 would rarely be seen to
            // pass at short prefixes. Clearing the bits below the prefix forces a passing case for
            // every address and length.
            const std::string network = dotted(ip & reference::mask_of_prefix(n));
            if (ip_address_corrupt_check(network.c_str(), IP_CHECK_INSIDE_PREFIX, n) != 1)
                mismatches.add("network " + network + " /" + std::to_string(n) + " not inside its prefix");
        }
    }
}

// ---- CheckOctetMaskDec, CheckOctetWildMaskDec ----

// Each octet from -1 to 300, and numbers that wrap to a good octet when cut
// to a byte, at each of the four positions, the others 0.
TEST(CheckOctetDec, EveryOctetAtEveryPosition)
{
    // These are the nine octets whose ones all stand at the left. The wildcard octets in the next
    // set are their complements, 255 minus each, so only 0 and 255 belong to both.
    const std::set<long long> mask_octets = {0, 128, 192, 224, 240, 248, 252, 254, 255};
    const std::set<long long> wildcard_octets = {0, 1, 3, 7, 15, 31, 63, 127, 255};
    std::vector<long long> numbers;
    for (long long v = -1; v <= 300; ++v)
        numbers.push_back(v);
    // Cut to a byte, these become good octets: 511, 65535 and 4294967295 become 255, 383 becomes
    // 127, 65408 becomes 128, and -256 and 4294967296 become 0. All must be refused, so the value
    // has to be tested before it is narrowed. They are long long because the last two do not fit a
    // 32-bit int.
    for (long long v : {-256LL, -1LL, 511LL, 383LL, 65535LL, 65408LL, 4294967295LL, 4294967296LL})
        numbers.push_back(v);

    Mismatches mismatches;
    for (long long number : numbers) {
        for (int position = 0; position < 4; ++position) {
            std::string text;
            // Builds texts such as 0.0.300.0. The zeros pass both checks, so the answer depends on
            // the one number and its position.
            for (int i = 0; i < 4; ++i)
                text += (i ? "." : "") + (i == position ? std::to_string(number) : std::string("0"));
            const bool mask = CheckOctetMaskDec(text.c_str());
            const bool wildcard = CheckOctetWildMaskDec(text.c_str());
            if (mask != (mask_octets.count(number) == 1) || wildcard != (wildcard_octets.count(number) == 1))
                mismatches.add("text " + printed(text) + " mask " + std::to_string(mask) + " wildcard " +
                               std::to_string(wildcard));
        }
    }
}

TEST(CheckOctetDec, LooseReadingOfTheText)
{
    struct Case {
        const char* text;
        bool mask;
        bool wildcard;
    };
    const Case cases[] = {
        {"255.255.255.0", true, true},
        {"255.0.255.0", true, true},
        {"255.255.255.1", false, true},
        {"255.255.254.0", true, false},
        {"0.0.0.255", true, true},
        {"0.255.0.255", true, true},
        {"0.0.3.255", false, true},
        {"255.255.", true, true},
        {"", true, true},
        {"255.255.255.255.7", true, true},
        {" 2 5 5 .254.0.0", true, false},
        {"255x.0.0.0", true, true},
        {"+255.0.0.0", true, true},
        {"abc.def", true, true},
        {"255.255.255.0\n254", true, true},
        {"127.0.0.0", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckOctetMaskDec(c.text), c.mask) << "text " << printed(c.text);
        EXPECT_EQ(CheckOctetWildMaskDec(c.text), c.wildcard) << "text " << printed(c.text);
    }
}

// ---- Key classifiers ----

TEST(KeyClassifiers, ExactKeySets)
{
    const std::set<int> control = {3, 8, 22, 24, 26, 127, 312, 313, 314, 315, 316, 317};
    // As bits, 8, C, E and F are 1000, 1100, 1110 and 1111, with the ones at the left; together
    // with 0 they are the digits a contiguous mask can contain. The wildcard digits are the mirror
    // case, 0001, 0011, 0111 and 1111. Letters count in both cases.
    const std::set<int> mask_digits = {'0', '8', 'C', 'E', 'F', 'c', 'e', 'f'};
    const std::set<int> wildcard_digits = {'0', '1', '3', '7', 'F', 'f'};
    // Past 0..400, codes whose low byte is a valid key catch a classifier
    // that cuts the code to a char.
    std::vector<int> keys;
    // The range includes negative codes and holds every member of the three sets, so a missing key
    // is found as surely as an extra one. The control key 312 is 0x138, whose low byte is the
    // digit 8, so it must not pass as a mask digit.
    for (int key = -300; key <= 1000; ++key)
        keys.push_back(key);
    // The low bytes of 0x130 and 0x10030 are the digit 0, that of 0x146 is the letter F, and that
    // of 0x10108 is the control key 8. All of these codes must be refused.
    for (int key : {0x130, 0x146, 0x10030, 0x10108, INT_MIN, INT_MAX})
        keys.push_back(key);

    Mismatches mismatches;
    for (int key : keys) {
        if (isControlKey(key) != (control.count(key) == 1))
            mismatches.add("isControlKey(" + std::to_string(key) + ")");
        if (isHexSubnetMaskKey(key) != (mask_digits.count(key) == 1))
            mismatches.add("isHexSubnetMaskKey(" + std::to_string(key) + ")");
        if (isHexSubnetWildMaskKey(key) != (wildcard_digits.count(key) == 1))
            mismatches.add("isHexSubnetWildMaskKey(" + std::to_string(key) + ")");
    }
}

// ---- check_ip_range ----

TEST(CheckIpRange, InclusiveUnsignedBounds)
{
    struct Case {
        std::uint32_t value, low, high;
        int expected;
    };
    // Both bounds belong to the range, so a range of one address holds that address. Bounds in the
    // wrong order are not swapped, nor is the range taken to wrap around the end of the address
    // space: with 0xFFFFFFFF as the lower and 0 as the upper bound, not even 0 is inside.
    const Case cases[] = {
        {5, 5, 9, 1},
        {9, 5, 9, 1},
        {7, 5, 9, 1},
        {4, 5, 9, 0},
        {10, 5, 9, 0},
        {0, 0, 0, 1},
        {1, 0, 0, 0},
        {0, 0, 0xFFFFFFFF, 1},
        {0xFFFFFFFF, 0, 0xFFFFFFFF, 1},
        {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 1},
        // Signed comparison would put these on the wrong side.
        {0x80000000, 0x7FFFFFFF, 0xFFFFFFFF, 1},
        {0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0},
        {0xFFFFFFFF, 0, 0x7FFFFFFF, 0},
        // A lower bound above the upper bound holds nothing.
        {7, 9, 5, 0},
        {9, 9, 5, 0},
        {5, 9, 5, 0},
        {0, 0xFFFFFFFF, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(check_ip_range(c.value, c.low, c.high), c.expected)
            << "value " << hex(c.value) << " in [" << hex(c.low) << ", " << hex(c.high) << "]";

    Mismatches mismatches;
    const std::vector<std::uint32_t> values = random_values(10, 3 * 3000);
    // Three consecutive random values make one case, so the 9000 values give 3000. The condition i
    // + 2 keeps the last group within the vector.
    for (std::size_t i = 0; i + 2 < values.size(); i += 3) {
        const std::uint32_t value = values[i];
        const std::uint32_t low = values[i + 1] < values[i + 2] ? values[i + 1] : values[i + 2];
        const std::uint32_t high = values[i + 1] < values[i + 2] ? values[i + 2] : values[i + 1];
        const int expected = low <= value && value <= high ? 1 : 0;
        // With the bounds exchanged the range must be empty whatever the value. Equal bounds are
        // left out, because exchanging them changes nothing and the range may still hold the
        // value.
        if (check_ip_range(value, low, high) != expected || (low != high && check_ip_range(value, high, low) != 0))
            mismatches.add("value " + hex(value) + " bounds " + hex(low) + " " + hex(high));
    }
}

// ---- get_ip_address_detail ----

TEST(GetIpAddressDetail, EverySelector)
{
    struct Case {
        std::uint32_t ip;
        std::uint32_t mask;
        std::uint32_t network, broadcast, first_host, last_host, count;
    };
    const Case cases[] = {
        {ip4(192, 168, 10, 1), ip4(255, 255, 255, 0), ip4(192, 168, 10, 0), ip4(192, 168, 10, 255),
         ip4(192, 168, 10, 1), ip4(192, 168, 10, 254), 256},
        // Two addresses: no room for hosts between, so the ends stand in.
        {ip4(10, 0, 0, 0), 0xFFFFFFFE, ip4(10, 0, 0, 0), ip4(10, 0, 0, 1), ip4(10, 0, 0, 0), ip4(10, 0, 0, 1), 2},
        {ip4(10, 0, 0, 1), 0xFFFFFFFE, ip4(10, 0, 0, 0), ip4(10, 0, 0, 1), ip4(10, 0, 0, 0), ip4(10, 0, 0, 1), 2},
        {ip4(172, 16, 5, 6), 0xFFFFFFFC, ip4(172, 16, 5, 4), ip4(172, 16, 5, 7), ip4(172, 16, 5, 5),
         ip4(172, 16, 5, 6), 4},
        // One address: the host range wraps around it.
        {ip4(10, 0, 0, 5), 0xFFFFFFFF, ip4(10, 0, 0, 5), ip4(10, 0, 0, 5), ip4(10, 0, 0, 6), ip4(10, 0, 0, 4), 1},
        {0, 0xFFFFFFFF, 0, 0, 1, 0xFFFFFFFF, 1},
        {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0, 0xFFFFFFFE, 1},
        // The whole space: 2^32 addresses do not fit and are given as 2^32 - 1.
        {ip4(192, 168, 10, 1), 0, 0, 0xFFFFFFFF, 1, 0xFFFFFFFE, 4294967295u},
        {0, 0, 0, 0xFFFFFFFF, 1, 0xFFFFFFFE, 4294967295u},
        {ip4(128, 0, 0, 1), 0x80000000, ip4(128, 0, 0, 0), 0xFFFFFFFF, ip4(128, 0, 0, 1), 0xFFFFFFFE, 0x80000000},
        {ip4(127, 255, 255, 255), 0x80000000, 0, ip4(127, 255, 255, 255), 1, ip4(127, 255, 255, 254), 0x80000000},
        // A mask that is not contiguous still follows the AND/OR arithmetic.
        {ip4(192, 168, 10, 1), ip4(255, 0, 255, 0), ip4(192, 0, 10, 0), ip4(192, 255, 10, 255), ip4(192, 0, 10, 1),
         ip4(192, 255, 10, 254), 0x00FF0100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("ip " + dotted(c.ip) + " mask " + dotted(c.mask));
        EXPECT_EQ(get_ip_address_detail(c.ip, c.mask, IP_DETAIL_NETWORK), c.network);
        EXPECT_EQ(get_ip_address_detail(c.ip, c.mask, IP_DETAIL_BROADCAST), c.broadcast);
        EXPECT_EQ(get_ip_address_detail(c.ip, c.mask, IP_DETAIL_FIRST_HOST), c.first_host);
        EXPECT_EQ(get_ip_address_detail(c.ip, c.mask, IP_DETAIL_LAST_HOST), c.last_host);
        EXPECT_EQ(get_ip_address_detail(c.ip, c.mask, IP_DETAIL_ADDRESS_COUNT), c.count);
        for (int selector : {5, 6, 64, 127, -1, -2, -124, -128})
            EXPECT_EQ(get_ip_address_detail(c.ip, c.mask, static_cast<char>(selector)), 0u)
                << "selector " << selector;
    }
}

// ---- get_ip_address_type ----

TEST(GetIpAddressType, DocumentedAddresses)
{
    struct Case {
        std::uint32_t ip;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {0, 0x002},
        {ip4(0, 1, 2, 3), 0x000},
        {ip4(10, 255, 255, 255), 0x001},
        {ip4(127, 0, 0, 1), 0x006},
        {ip4(128, 0, 0, 0), 0x100},
        {ip4(169, 254, 1, 1), 0x108},
        {ip4(172, 31, 255, 255), 0x101},
        {ip4(172, 32, 0, 0), 0x100},
        {ip4(191, 255, 255, 255), 0x100},
        {ip4(192, 0, 0, 0), 0x200},
        {ip4(192, 168, 0, 0), 0x201},
        {ip4(223, 255, 255, 255), 0x200},
        {ip4(224, 0, 0, 0), 0x410},
        {ip4(224, 0, 0, 255), 0x410},
        {ip4(224, 0, 1, 0), 0x420},
        {ip4(232, 1, 2, 3), 0x440},
        {ip4(233, 1, 2, 3), 0x450},
        {ip4(238, 255, 255, 255), 0x420},
        {ip4(239, 0, 0, 0), 0x430},
        {ip4(239, 255, 255, 255), 0x430},
        {ip4(240, 0, 0, 0), 0x320},
        {ip4(255, 0, 0, 0), 0x320},
        {ip4(255, 255, 255, 254), 0x320},
        {0xFFFFFFFF, 0x304},
    };
    for (const Case& c : cases)
        EXPECT_EQ(get_ip_address_type(c.ip), c.expected)
            << "ip " << dotted(c.ip) << " gave " << hex(get_ip_address_type(c.ip));
}

TEST(GetIpAddressType, AgreesWithTheAddressTable)
{
    std::vector<std::uint32_t> addresses = table_boundaries();
    const std::vector<std::uint32_t> random = random_values(11, kRandomSamples);
    addresses.insert(addresses.end(), random.begin(), random.end());
    // The pairs 127/128, 191/192, 223/224 and 239/240 are the first octets on either side of each
    // class change, and 0 and 255 are the ends. Taking each octet with all zeros and all ones
    // after it covers the exact border addresses, whatever rows the table has.
    for (std::uint32_t first_octet : {0u, 127u, 128u, 191u, 192u, 223u, 224u, 239u, 240u, 255u}) {
        addresses.push_back(ip4(first_octet, 0, 0, 0));
        addresses.push_back(ip4(first_octet, 255, 255, 255));
    }

    Mismatches mismatches;
    for (std::uint32_t ip : addresses) {
        const std::uint32_t expected = reference::address_type(ip);
        const std::uint32_t actual = get_ip_address_type(ip);
        // The class part is compared with a second model. While the result agrees with the table,
        // this can fail only if a table row carries the wrong class, so it also guards the
        // reference itself.
        if (actual != expected || (actual & IP_CLASS_MASK) != reference::class_part(ip))
            mismatches.add("ip " + dotted(ip) + " expected " + hex(expected) + " got " + hex(actual));
    }
}

// ---- get_ip_network_type ----

TEST(GetIpNetworkType, DocumentedNetworks)
{
    struct Case {
        std::uint32_t ip;
        std::uint32_t mask;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {0xFFFFFFFF, ip4(255, 255, 255, 0), 0x320},
        {0xFFFFFFFF, 0xFFFFFFFF, 0x304},
        {0, 0, 0x002},
        {0, 0xFFFFFFFF, 0x0FF},
        {0, ip4(255, 0, 0, 0), 0x000},
        {ip4(10, 1, 2, 3), ip4(254, 0, 0, 0), 0x0FF},
        {ip4(10, 1, 2, 3), ip4(255, 0, 0, 0), 0x001},
        {ip4(10, 1, 2, 3), 0xFFFFFFFF, 0x041},
        {ip4(127, 0, 0, 1), ip4(254, 0, 0, 0), 0x000},
        {ip4(169, 254, 1, 1), ip4(255, 254, 0, 0), 0x100},
        {ip4(225, 1, 1, 1), ip4(224, 0, 0, 0), 0x400},
        {ip4(225, 1, 1, 1), ip4(240, 0, 0, 0), 0x4FF},
        {ip4(225, 1, 1, 1), ip4(255, 0, 0, 0), 0x420},
        {ip4(224, 0, 1, 5), ip4(255, 255, 0, 0), 0x4FF},
        {ip4(224, 0, 1, 5), ip4(255, 255, 255, 0), 0x420},
        {ip4(224, 0, 0, 1), 0, 0x4FF},
        {ip4(232, 0, 0, 1), 0, 0x4FF},
        {ip4(239, 255, 255, 255), 0, 0x4FF},
        {ip4(238, 255, 255, 255), 0, 0x4FF},
        {ip4(192, 168, 10, 1), ip4(255, 255, 255, 0), 0x201},
        {ip4(192, 168, 10, 1), ip4(255, 254, 0, 0), 0x2FF},
        // Masks that are not contiguous: only the unsigned comparisons count.
        {ip4(10, 1, 2, 3), ip4(255, 0, 255, 0), 0x001},
        {ip4(10, 1, 2, 3), 0x80000001, 0x0FF},
        {ip4(192, 168, 1, 1), 0xFFFF00FF, 0x201},
        {ip4(192, 168, 1, 1), 0xFF00FFFF, 0x2FF},
        {ip4(127, 0, 0, 1), 0xFE0000FF, 0x000},
        {ip4(169, 254, 1, 1), 0xFFFF0001, 0x108},
        {0, 0x00FF0000, 0x000},
        {ip4(8, 8, 8, 8), 0x0000FFFF, 0x000},
        {0xFFFFFFFF, 0xFF00FFFF, 0x320},
        {ip4(225, 1, 1, 1), 0x0000FFFF, 0x400},
        {ip4(225, 1, 1, 1), 0xF0000001, 0x4FF},
        {ip4(225, 1, 1, 1), 0xFF0000FF, 0x420},
        {ip4(224, 0, 0, 5), 0xFFFFFF01, 0x410},
        {ip4(224, 0, 0, 5), 0xFFFF00FF, 0x4FF},
        {ip4(239, 1, 1, 1), 0xFF000001, 0x430},
        {ip4(232, 1, 1, 1), 0xF00000FF, 0x4FF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(get_ip_network_type(c.ip, c.mask), c.expected)
            << "ip " << dotted(c.ip) << " mask " << dotted(c.mask) << " gave "
            << hex(get_ip_network_type(c.ip, c.mask));
}

// Every row of the table for contiguous masks, at its boundaries and at
// random addresses, under all 33 prefix lengths.
TEST(GetIpNetworkType, AgreesWithTheNetworkTableAtEveryPrefix)
{
    std::vector<std::uint32_t> addresses = table_boundaries();
    const std::vector<std::uint32_t> random = random_values(12, kRandomSamples / 4);
    addresses.insert(addresses.end(), random.begin(), random.end());

    Mismatches mismatches;
    for (std::uint32_t ip : addresses) {
        for (int n = 0; n <= 32; ++n) {
            // The reference works from the prefix length and the library from the mask, so the
            // same case reaches the two sides in different forms.
            const std::uint32_t expected = reference::network_type(ip, n);
            const std::uint32_t actual = get_ip_network_type(ip, reference::mask_of_prefix(n));
            if (actual != expected)
                mismatches.add("ip " + dotted(ip) + "/" + std::to_string(n) + " (" + reference::network_row(ip)->name +
                               ") expected " + hex(expected) + " got " + hex(actual));
        }
    }
}

// Whatever the mask, contiguous or not, the class part is the address's.
TEST(GetIpNetworkType, ClassPartFollowsTheAddressForAnyMask)
{
    const std::vector<std::uint32_t> ips = random_values(13, kRandomSamples);
    const std::vector<std::uint32_t> masks = random_values(14, kRandomSamples);
    Mismatches mismatches;
    for (std::size_t i = 0; i < ips.size(); ++i) {
        const std::uint32_t code = get_ip_network_type(ips[i], masks[i]);
        // The class must survive even where the lower part becomes 0xFF, as in 0x4FF. The second
        // condition keeps the code within 16 bits, so stray higher bits are caught even if the
        // class part is right.
        if ((code & IP_CLASS_MASK) != reference::class_part(ips[i]) || code > 0xFFFF)
            mismatches.add("ip " + dotted(ips[i]) + " mask " + dotted(masks[i]) + " gave " + hex(code));
    }
}

// ---- Long and hostile texts ----

// cut_fields is text with each of its dot-separated fields cut to the 15
// characters that a 16-byte field area keeps.
std::string cut_fields(const std::string& text)
{
    std::string cut;
    std::size_t length = 0;
    // A dot starts a new field and is always kept, while a character is dropped once its field
    // already holds 15. So "0000000000000001.2" becomes "000000000000000.2" and the 1 is lost,
    // just as the readers lose it. Spaces count like any other character.
    for (const char c : text) {
        if (c == '.')
            length = 0;
        else if (length++ >= LUMO_FIELD_SIZE - 1)
            continue;
        cut += c;
    }
    return cut;
}

// Texts far longer than any field, into every reader: the 16-byte field
// areas keep 15 characters of a field and drop the rest. Under
// AddressSanitizer (tools/sanitize.sh) the same texts also show that no
// reader reads or writes outside an area.
TEST(LongTexts, ReadersKeepFifteenCharactersOfEachField)
{
    struct Case {
        const char* name;
        std::string text;
        std::uint32_t value;  // change_string_to_ip_hex
        int address_ok;       // mode 0
        bool mask_octets;     // CheckOctetMaskDec
    };
    // In the second row the spaces fill the first field area, so the 255 after them is dropped and
    // the field reads as 0; the next 255 then lands in the second octet, which gives 0.255.0.0.
    // The letters in the third row reach the fourth field and fail the syntax check, while the
    // nines in the row after it stand in a fifth field that is ignored. Its mask check is false
    // because of the octet 10.
    const Case cases[] = {
        {"dots", std::string(kLongLength, '.'), 0, 1, true},
        {"spaces then a mask", std::string(kLongLength, ' ') + "255.255.0.0", ip4(0, 255, 0, 0), 1, true},
        {"address then letters", "10.0.0." + std::string(kLongLength, 'x'), ip4(10, 0, 0, 0), 0, false},
        {"mask then a long fifth field", "255.0.0.0." + std::string(kLongLength, '9'), ip4(255, 0, 0, 0), 1, true},
        {"zeros then digits", std::string(kLongLength, '0') + "255.0.0.0", 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(change_string_to_ip_hex(c.text.c_str()), c.value);
        EXPECT_EQ(ip_address_corrupt_check(c.text.c_str(), IP_CHECK_ADDRESS, 0), c.address_ok);
        EXPECT_EQ(CheckOctetMaskDec(c.text.c_str()), c.mask_octets);
    }

    // Fifteen nines survive the cut, and that is still far too large for a 32-bit int, so every
    // check must refuse the text. The address reader is only compared with itself on the cut text
    // below; no fixed value is expected of it.
    const std::string nines(kLongLength, '9');
    EXPECT_EQ(ip_address_corrupt_check(nines.c_str(), IP_CHECK_ADDRESS, 0), 0);
    EXPECT_FALSE(CheckOctetMaskDec(nines.c_str()));
    EXPECT_FALSE(CheckOctetWildMaskDec(nines.c_str()));

    // Every reader gives for a long text what it gives for the text with each
    // field cut to its area; the zeros hide the digits after them only if the
    // field is cut.
    const std::string texts[] = {
        nines,
        std::string(kLongLength, '1') + "." + nines,
        std::string(kLongLength, 'a'),
        "10." + std::string(kLongLength, '0') + "255.0.0",
    };
    for (const std::string& text : texts) {
        const std::string cut = cut_fields(text);
        SCOPED_TRACE("cut to " + cut);
        EXPECT_EQ(change_string_to_ip_hex(text.c_str()), change_string_to_ip_hex(cut.c_str()));
        EXPECT_EQ(change_mask_to_bit(text.c_str()), change_mask_to_bit(cut.c_str()));
        EXPECT_EQ(CheckOctetMaskDec(text.c_str()), CheckOctetMaskDec(cut.c_str()));
        EXPECT_EQ(CheckOctetWildMaskDec(text.c_str()), CheckOctetWildMaskDec(cut.c_str()));
        // Mode 5 is included as an undefined mode, which must fail for both texts. The prefix
        // length of 24 has an effect only in modes 1 and 2.
        for (unsigned char mode = 0; mode <= 5; ++mode)
            EXPECT_EQ(ip_address_corrupt_check(text.c_str(), mode, 24), ip_address_corrupt_check(cut.c_str(), mode, 24))
                << "mode " << int{mode};
    }
    // The loop above compares the reader with itself, so two equal errors would pass. This fixes
    // the value: the second field keeps 15 zeros and loses its 255, where reading it whole would
    // give 10.255.0.0.
    EXPECT_EQ(change_string_to_ip_hex(texts[3].c_str()), ip4(10, 0, 0, 0));
}

}  // namespace
