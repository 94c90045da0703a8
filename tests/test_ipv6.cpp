// Tests of the IPv6 library: tables of text forms read and refused, the
// canonical form, special blocks, multicast groups, embedded IPv4 addresses,
// MAC addresses, reverse zones written out by hand, exact counts, the report's
// two forms, and a round trip of random addresses through both writers.
// tests/ipv6_model_check.py checks the same against Python's ipaddress.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "netquill_ipv6.h"

namespace {

// value reads text, which must be good.
uint128 value(const std::string& text)
{
    // EXPECT is used because a fatal ASSERT can only stand in a function returning void. After a
    // failure the helper goes on and returns what input holds, and the test is already marked as
    // failed.
    Ipv6_Input input;
    std::string error;
    EXPECT_TRUE(Parse_Ipv6(text, &input, &error)) << text << ": " << error;
    return input.address;
}

// Goes through the parser, so a prefix length or zone written in text reaches the report. Text
// without a prefix length is reported as a /128.
Ipv6_Report report_of(const std::string& text)
{
    Ipv6_Input input;
    std::string error;
    EXPECT_TRUE(Parse_Ipv6(text, &input, &error)) << text << ": " << error;
    Ipv6_Report report;
    Compute_Ipv6_Report(input, &report);
    return report;
}

// ---- Reading ----

struct GoodCase {
    const char* text;
    // The expected address as eight groups of four lowercase digits. It carries neither the prefix
    // length nor the zone, which have fields of their own.
    const char* full;
    // 128 where the text gives no prefix length.
    int prefix;
    // The zone without its "%", in the letter case of the text; empty when there is none.
    const char* zone;
};

TEST(Ipv6Reading, ReadsEveryTextForm)
{
    // clang-format off
    const GoodCase cases[] = {
        {"::", "0000:0000:0000:0000:0000:0000:0000:0000", 128, ""},
        {"::1", "0000:0000:0000:0000:0000:0000:0000:0001", 128, ""},
        {"1::", "0001:0000:0000:0000:0000:0000:0000:0000", 128, ""},
        {"2001:DB8::AbCd", "2001:0db8:0000:0000:0000:0000:0000:abcd", 128, ""},
        {"2001:0db8:0000:0000:0000:0000:0000:0001", "2001:0db8:0000:0000:0000:0000:0000:0001", 128, ""},
        {"0:0:0:0:0:0:0:0", "0000:0000:0000:0000:0000:0000:0000:0000", 128, ""},
        {"1:2:3:4:5:6:7::", "0001:0002:0003:0004:0005:0006:0007:0000", 128, ""},
        {"::2:3:4:5:6:7:8", "0000:0002:0003:0004:0005:0006:0007:0008", 128, ""},
        {"1:2:3::6:7:8", "0001:0002:0003:0000:0000:0006:0007:0008", 128, ""},
        {"::ffff:192.0.2.1", "0000:0000:0000:0000:0000:ffff:c000:0201", 128, ""},
        {"::1.2.3.4", "0000:0000:0000:0000:0000:0000:0102:0304", 128, ""},
        {"1:2:3:4:5:6:255.255.255.255", "0001:0002:0003:0004:0005:0006:ffff:ffff", 128, ""},
        {"1::0.0.0.0", "0001:0000:0000:0000:0000:0000:0000:0000", 128, ""},
        {"2001:db8::/32", "2001:0db8:0000:0000:0000:0000:0000:0000", 32, ""},
        {" \t2001:db8::1/0 \r\n", "2001:0db8:0000:0000:0000:0000:0000:0001", 0, ""},
        {"2001:db8::1/128", "2001:0db8:0000:0000:0000:0000:0000:0001", 128, ""},
        {"fe80::1%eth0", "fe80:0000:0000:0000:0000:0000:0000:0001", 128, "eth0"},
        {"FE80::1%Wi-Fi_2.1/64", "fe80:0000:0000:0000:0000:0000:0000:0001", 64, "Wi-Fi_2.1"},
        {"febf:ffff::1%7", "febf:ffff:0000:0000:0000:0000:0000:0001", 128, "7"},
        {"ff02::1%enp0s31f6", "ff02:0000:0000:0000:0000:0000:0000:0001", 128, "enp0s31f6"},
        {"ff01::2%abcdefghijklmno", "ff01:0000:0000:0000:0000:0000:0000:0002", 128, "abcdefghijklmno"},
        {"ff32::1%eth0", "ff32:0000:0000:0000:0000:0000:0000:0001", 128, "eth0"},  // link scope, with flags
    };
    // clang-format on
    for (const GoodCase& c : cases) {
        // A new input for each row keeps a zone or prefix length read earlier from hiding one that
        // the parser failed to set.
        Ipv6_Input input;
        std::string error;
        ASSERT_TRUE(Parse_Ipv6(c.text, &input, &error)) << c.text << ": " << error;
        // Comparing written text instead of the 128-bit number makes a failure readable.
        EXPECT_EQ(Ipv6_Full(input.address), c.full) << c.text;
        EXPECT_EQ(input.prefix, c.prefix) << c.text;
        EXPECT_EQ(input.zone, c.zone) << c.text;
    }
}

// Many rows lie one step past a form that the test above accepts: a ninth group, prefix length
// 129, octet 256, a zone of 16 characters. Others check which problem is named when a text could
// be faulted in more than one way: "1:2:3:4:5:6:7:8:" is reported for its last colon and not for
// its number of groups.
TEST(Ipv6Reading, RefusesEverythingElseNamingTheProblem)
{
    const std::pair<const char*, const char*> cases[] = {
        {"1::2::3", "\"1::2::3\": more than one \"::\""},
        {"12345::", "group \"12345\" has more than 4 hexadecimal digits"},
        {"00000::1", "group \"00000\" has more than 4 hexadecimal digits"},
        {"1:2:3:4:5:6:7:8:9", "9 groups, more than 8"},
        {"1:2:3:4:5:6:7:1.2.3.4", "9 groups, more than 8"},
        {"1:2:3:4:5:6:7:8:9:10:11:12:13:14:15:16:17", "17 groups, more than 8"},
        {"1:2:3:4:5:6:7", "7 groups and no \"::\" (8 are needed)"},
        {"1:2:3:4::5:6:7:8", "\"::\" stands for no group"},
        {"1:2:3:4:5:6:7:8::", "\"::\" stands for no group"},
        {"::/129", "\"::/129\": prefix length \"129\" is above 128"},
        {"::/1000", "prefix length \"1000\" is above 128"},
        {"::/064", "prefix length \"064\" has a leading zero"},
        {"::/", "no prefix length after \"/\""},
        {"::/x", "\"x\" is not a prefix length (0 to 128)"},
        {"::/64/64", "\"64/64\" is not a prefix length"},
        {"::/-1", "\"-1\" is not a prefix length"},
        {"::1.2.3.4:5", "the dotted IPv4 part \"1.2.3.4\" is not last"},
        {"1.2.3.4::", "the dotted IPv4 part \"1.2.3.4\" is not last"},
        {"::ffff:1.2.3.256", "octet \"256\" is above 255"},
        {"::ffff:1.2.3.04", "octet \"04\" has a leading zero"},
        {"::ffff:1.2.3", "the IPv4 part \"1.2.3\" is not four octets joined by dots"},
        {"::1.2.3.4.5", "is not four octets joined by dots"},
        {"::ffff:1..3.4", "empty octet"},
        {":1::2", "a single \":\" at the start"},
        {":", "a single \":\" at the start"},
        {"1::2:", "a single \":\" at the end"},
        {"1:2:3:4:5:6:7:8:", "a single \":\" at the end"},
        {"1:::2", "three \":\" in a row"},
        {":::", "three \":\" in a row"},
        {"2001:db8::g", "group \"g\" is not hexadecimal (\"g\" is not a digit 0-9, a-f)"},
        {"2001:db8::1 x", "group \"1 x\" is not hexadecimal"},
        {"2001:db8:+1::", "group \"+1\" is not hexadecimal"},
        {"0x20::", "group \"0x20\" is not hexadecimal"},
        {"2001:db8::1%eth0", "a zone index (\"%eth0\") belongs only on a link-local address"},
        {"fec0::1%eth0", "belongs only on a link-local address"},
        {"ff05::2%eth0", "belongs only on a link-local address"},
        {"fe80::1%", "empty zone index after \"%\""},
        {"fe80::1%eth 0", "zone index \"eth 0\" holds \" \""},
        {"fe80::1%eth\x01", "zone index \"eth?\" holds \"?\""},
        {"fe80::1%eth0%1", "holds \"%\""},
        {"fe80::1%abcdefghijklmnop", "is longer than 15 characters"},
        {"fe80::/64%eth0", "the zone index goes before the \"/\""},
        {"%eth0", "empty address"},
        {"/64", "empty address"},
        {" \t\n", "empty text where an address was expected"},
        {"", "empty text where an address was expected"},
    };
    for (const auto& [text, problem] : cases) {
        Ipv6_Input input;
        // A marker value that a refused text must leave untouched, so that a caller's earlier
        // address survives a failed read. It is checked at the end of the loop.
        input.address = 42;
        std::string error;
        EXPECT_FALSE(Parse_Ipv6(text, &input, &error)) << text;
        // Each row holds only the telling part of the message, so a search is enough.
        EXPECT_NE(error.find(problem), std::string::npos) << text << "\n  error: " << error;
        // Messages must stay on one line even when the text holds a line break, as " \t\n" does.
        EXPECT_EQ(error.find('\n'), std::string::npos) << text;
        EXPECT_EQ(input.address, 42u) << text;
    }
}

// ---- Writing ----

TEST(Ipv6Writing, CanonicalFormFollowsRfc5952)
{
    // The inputs spell out their eight groups, so each "::" in a result was chosen by the writer
    // and not carried over from the text. In 2001:0:0:1:0:0:0:1 the zero runs have lengths 2 and
    // 3, so the second is shortened and the first stays as 0:0.
    const std::pair<const char*, const char*> cases[] = {
        {"0:0:0:0:0:0:0:0", "::"},
        {"0:0:0:0:0:0:0:1", "::1"},
        {"1:0:0:0:0:0:0:0", "1::"},
        {"2001:0DB8:0:0:0:0:0:1", "2001:db8::1"},
        {"2001:db8:0:0:1:0:0:1", "2001:db8::1:0:0:1"},      // equal runs: the first
        {"2001:0:0:1:0:0:0:1", "2001:0:0:1::1"},            // the longest run
        {"0:1:0:0:1:0:0:0", "0:1:0:0:1::"},                 // the longest run at the end
        {"2001:db8:0:1:1:1:1:1", "2001:db8:0:1:1:1:1:1"},   // never for one group
        {"1:0:1:0:1:0:1:0", "1:0:1:0:1:0:1:0"},
        {"0:0:1:0:0:0:0:1", "0:0:1::1"},
        {"abcd:ef01:2345:6789:abcd:ef01:2345:6789", "abcd:ef01:2345:6789:abcd:ef01:2345:6789"},
        {"0:0:0:0:0:ffff:c000:201", "::ffff:192.0.2.1"},    // IPv4-mapped: dotted
        {"0:0:0:0:0:ffff:0:0", "::ffff:0.0.0.0"},
        {"0:0:0:0:1:ffff:c000:201", "::1:ffff:c000:201"},   // not mapped
        {"0:0:0:0:0:0:c000:201", "::c000:201"},
        {"64:ff9b:0:0:0:0:c000:221", "64:ff9b::c000:221"},
        {"ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"},
    };
    for (const auto& [text, canonical] : cases)
        EXPECT_EQ(Ipv6_Canonical(value(text)), canonical) << text;
}

// Reading what either writer wrote gives the address back, for a million
// random addresses whose groups are zero half the time (so that every shape
// of "::" comes up), and the canonical text is a fixed point.
TEST(Ipv6Writing, RoundTripsAMillionRandomAddresses)
{
    // The seed is fixed and the generator's sequence is set by the C++ standard, so a failure
    // comes back with the same addresses on the next run.
    std::mt19937_64 random(6);
    std::string text;
    Ipv6_Input input;
    std::string error;
    int failures = 0;
    // Stops once ten failures have been counted, so that a broken writer does not fill the log
    // with a message for each of a million addresses.
    for (int i = 0; i < 1000000 && failures < 10; ++i) {
        const std::uint64_t bits = random();
        const std::uint64_t zeros = random();
        uint128 address = 0;
        for (int g = 0; g < 8; ++g) {
            // One bit of zeros decides whether group g is zero. Otherwise the group is a 16-bit
            // window of bits that moves up 8 bits at a time, so neighbours share a byte: if bits
            // ends in ABCDEF, the first two windows are CDEF and ABCD. The last window has only 8
            // bits left, which gives groups with leading zeros.
            const unsigned group = (zeros >> g & 1u) != 0 ? 0u : static_cast<unsigned>(bits >> (8 * g)) & 0xFFFFu;
            // The first group made ends up at the top of the address, since each later one pushes
            // it 16 bits higher.
            address = address << 16 | group;
        }
        // The loop above would make such an address only about once in four million tries, so the
        // dotted form would hardly be tested. Every sixteenth address is therefore replaced, 62500
        // in all.
        if (i % 16 == 0)  // IPv4-mapped ones too
            address = (uint128{0xFFFF} << 32) | static_cast<std::uint32_t>(bits);
        for (bool canonical : {true, false}) {
            // The string is reused to save allocations over two million writes; clearing it makes
            // sure that the parser sees this address alone.
            text.clear();
            if (canonical)
                Write_Ipv6_Canonical(address, &text);
            else
                Write_Ipv6_Full(address, &text);
            const bool good = Parse_Ipv6(text, &input, &error);
            // Neither writer adds a prefix length, so reading the text must give the default of
            // 128.
            if (!good || input.address != address || input.prefix != 128) {
                ADD_FAILURE() << text << " read back as " << Ipv6_Full(input.address) << " " << error;
                ++failures;
            }
            // Checked for the canonical form alone: the full form is not what Ipv6_Canonical
            // writes.
            if (canonical && Ipv6_Canonical(input.address) != text) {
                ADD_FAILURE() << text << " written again as " << Ipv6_Canonical(input.address);
                ++failures;
            }
        }
    }
}

// The decimal counts of every prefix length, against a count kept as decimal
// digits and doubled 128 - prefix times.
TEST(Ipv6Writing, CountsAreExactForEveryPrefix)
{
    // Keeping the digits in reverse lets a carry grow the number with push_back. The sum is done
    // on characters because 2^128, the count for a /0, does not fit in a 128-bit integer.
    std::string expected = "1";  // least significant digit first
    for (int prefix = 128; prefix >= 0; --prefix) {
        // Compared before doubling, so the first round checks that a /128 holds 1 address.
        EXPECT_EQ(Ipv6_Count_Text(prefix), std::string(expected.rbegin(), expected.rend())) << "/" << prefix;
        int carry = 0;
        // Doubles from the lowest digit up. 16 is stored as "61": 6 gives 12, so 2 is written with
        // carry 1, then 1 gives 2 + 1 = 3, and "23" stands for 32.
        for (char& digit : expected) {
            const int d = (digit - '0') * 2 + carry;
            digit = static_cast<char>('0' + d % 10);
            carry = d / 10;
        }
        // The largest step is 9 * 2 + 1 = 19, so a carry left over is 1 and one new digit is
        // enough.
        if (carry != 0)
            expected.push_back('1');
    }
    // A literal for the largest count, so the end of the loop does not rest on the test's own
    // arithmetic alone.
    EXPECT_EQ(Ipv6_Count_Text(0), "340282366920938463463374607431768211456");
}

// ---- Types ----

TEST(Ipv6Types, NamesTheSpecialBlocksAtTheirEdges)
{
    // For many blocks the rows give the first and last address and the neighbours just outside:
    // 2001:db7:ffff:... is global, 2001:db8:: to 2001:db8:ffff:... is documentation, and
    // 2001:db9:: is global again. Where blocks nest, the narrower one must win: 2001:1::1 has its
    // own name although it lies inside the protocol assignments that end at 2001:1ff:ffff:...,
    // while 2001:1::4 falls back to the wider block.
    const std::pair<const char*, const char*> cases[] = {
        {"::", "Unspecified Address"},
        {"::1", "Loopback Address"},
        {"::2", "IPv4-Compatible (deprecated)"},
        {"::ffff:ffff", "IPv4-Compatible (deprecated)"},
        {"::ffff:0.0.0.0", "IPv4-Mapped Address"},
        {"::ffff:255.255.255.255", "IPv4-Mapped Address"},
        {"::fffe:0:0", "Reserved by IETF"},
        {"ff:ffff::", "Reserved by IETF"},
        {"64:ff9b::", "IPv4-IPv6 Translation (NAT64)"},
        {"64:ff9b::ffff:ffff", "IPv4-IPv6 Translation (NAT64)"},
        {"64:ff9b::1:0:0", "Reserved by IETF"},
        {"64:ff9b:1::", "IPv4-IPv6 Translation, Local Use"},
        {"64:ff9b:1:ffff:ffff:ffff:ffff:ffff", "IPv4-IPv6 Translation, Local Use"},
        {"64:ff9b:2::", "Reserved by IETF"},
        {"100::", "Discard-Only Address Block"},
        {"100::ffff:ffff:ffff:ffff", "Discard-Only Address Block"},
        {"100:0:0:1::1", "Dummy IPv6 Prefix"},
        {"100:0:0:2::", "Reserved by IETF"},
        {"1fff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "Reserved by IETF"},
        {"2000::", "Global Unicast"},
        {"2001::", "Teredo"},
        {"2001:0:ffff:ffff:ffff:ffff:ffff:ffff", "Teredo"},
        {"2001:1::1", "Port Control Protocol Anycast"},
        {"2001:1::2", "TURN Anycast"},
        {"2001:1::3", "DNS-SD Service Registration Anycast"},
        {"2001:1::4", "IETF Protocol Assignments"},
        {"2001:2::", "Benchmarking"},
        {"2001:2:0:ffff:ffff:ffff:ffff:ffff", "Benchmarking"},
        {"2001:2:1::", "IETF Protocol Assignments"},
        {"2001:3::1", "AMT"},
        {"2001:4:112::1", "AS112-v6"},
        {"2001:10::1", "ORCHID (deprecated)"},
        {"2001:20::", "ORCHIDv2"},
        {"2001:2f:ffff:ffff:ffff:ffff:ffff:ffff", "ORCHIDv2"},
        {"2001:30::1", "Drone Remote ID Entity Tags"},
        {"2001:40::", "IETF Protocol Assignments"},
        {"2001:1ff:ffff:ffff:ffff:ffff:ffff:ffff", "IETF Protocol Assignments"},
        {"2001:200::", "Global Unicast"},
        {"2001:db7:ffff:ffff:ffff:ffff:ffff:ffff", "Global Unicast"},
        {"2001:db8::", "Documentation"},
        {"2001:db8:ffff:ffff:ffff:ffff:ffff:ffff", "Documentation"},
        {"2001:db9::", "Global Unicast"},
        {"2002::", "6to4"},
        {"2002:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "6to4"},
        {"2003::", "Global Unicast"},
        {"2620:4f:8000::1", "AS112 Direct Delegation"},
        {"3fff::", "Documentation"},
        {"3fff:fff:ffff:ffff:ffff:ffff:ffff:ffff", "Documentation"},
        {"3fff:1000::", "Global Unicast"},
        {"3fff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "Global Unicast"},
        {"4000::", "Reserved by IETF"},
        {"5f00::1", "Segment Routing (SRv6) SIDs"},
        {"fbff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "Reserved by IETF"},
        {"fc00::", "Unique Local Address"},
        {"fdff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "Unique Local Address"},
        {"fe00::", "Reserved by IETF"},
        {"fe80::", "Link-Local Unicast"},
        {"febf:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "Link-Local Unicast"},
        {"fec0::1", "Site-Local (deprecated)"},
        {"feff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "Site-Local (deprecated)"},
        {"ff00::", "Multicast"},
        {"ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "Multicast"},
    };
    // The type is a C string, so its characters have to be compared and not its pointer.
    for (const auto& [text, type] : cases)
        EXPECT_STREQ(Ipv6_Address_Type(value(text)), type) << text;
}

struct MulticastCase {
    const char* text;
    // Expected name of the fourth hexadecimal digit of the address, such as 2 for Link-Local or e
    // for Global.
    const char* scope;
    // Expected names of the bits in the third digit, joined by commas.
    const char* flags;
    // Expected well-known group, or "" when the address has none.
    const char* name;
};

// In ff72 the digit 7 is 4 + 2 + 1, giving embedded RP, prefix-based and transient, and the 2 is
// the scope. Group names depend on both digits: ::2 means all routers in ff02 and ff05 but has no
// name in ff0e, and the transient ff12::1 has none although ff02::1 has. NTP, on the other hand,
// is named under ff08 as well as ff0e.
TEST(Ipv6Types, TellsMulticastScopeFlagsAndGroup)
{
    // clang-format off
    const MulticastCase cases[] = {
        {"ff02::1", "Link-Local", "Permanent", "All Nodes"},
        {"ff01::1", "Interface-Local", "Permanent", "All Nodes"},
        {"ff02::2", "Link-Local", "Permanent", "All Routers"},
        {"ff05::2", "Site-Local", "Permanent", "All Routers"},
        {"ff0e::2", "Global", "Permanent", ""},
        {"ff02::1:2", "Link-Local", "Permanent", "All DHCP Relay Agents and Servers"},
        {"ff05::1:3", "Site-Local", "Permanent", "All DHCP Servers"},
        {"ff02::1:3", "Link-Local", "Permanent", "LLMNR"},
        {"ff02::5", "Link-Local", "Permanent", "OSPF All Routers"},
        {"ff02::6", "Link-Local", "Permanent", "OSPF Designated Routers"},
        {"ff02::9", "Link-Local", "Permanent", "RIPng Routers"},
        {"ff02::a", "Link-Local", "Permanent", "EIGRP Routers"},
        {"ff02::d", "Link-Local", "Permanent", "All PIM Routers"},
        {"ff02::16", "Link-Local", "Permanent", "All MLDv2-Capable Routers"},
        {"ff02::fb", "Link-Local", "Permanent", "mDNS"},
        {"ff05::fb", "Site-Local", "Permanent", "mDNS"},
        {"ff0e::101", "Global", "Permanent", "NTP"},
        {"ff08::101", "Organization-Local", "Permanent", "NTP"},
        {"ff02::1:ff00:0", "Link-Local", "Permanent", "Solicited-Node Address"},
        {"ff02::1:ffab:cdef", "Link-Local", "Permanent", "Solicited-Node Address"},
        {"ff02::1:fe00:0", "Link-Local", "Permanent", ""},
        {"ff02::2:ff12:3456", "Link-Local", "Permanent", "Node Information Queries"},
        {"ff12::1", "Link-Local", "Transient", ""},
        {"ff32::1", "Link-Local", "Transient, Prefix-Based", ""},
        {"ff72::1", "Link-Local", "Transient, Prefix-Based, Embedded RP", ""},
        {"ff82::1", "Link-Local", "Permanent, Reserved Flag Set", ""},
        {"ff03::1", "Realm-Local", "Permanent", ""},
        {"ff04::1", "Admin-Local", "Permanent", ""},
        {"ff00::1", "Reserved", "Permanent", ""},
        {"ff0f::1", "Reserved", "Permanent", ""},
        {"ff06::1", "Unassigned", "Permanent", ""},
    };
    // clang-format on
    for (const MulticastCase& c : cases) {
        // Called on the bare address, without computing a report, so these rows test the multicast
        // lookup alone.
        const Ipv6_Multicast m = Ipv6_Multicast_Of(value(c.text));
        EXPECT_STREQ(m.scope, c.scope) << c.text;
        EXPECT_EQ(m.flags, c.flags) << c.text;
        EXPECT_STREQ(m.name, c.name) << c.text;
    }
}

struct EmbeddedCase {
    const char* text;
    const char* ipv4;    // "" for none
    const char* server;  // "" unless Teredo
    // 0 for addresses that are not Teredo, and also for the Teredo row whose obscured port is
    // ffff.
    int port;
};

// Obscured Teredo fields have their bits inverted: 63bf becomes 9c40, which is 40000, and
// 3fff:fdd2 becomes c000:022d, which is 192.0.2.45. The server stands in plain form as 4136:e378.
// For a /48 translation prefix the IPv4 bytes follow bit 48 but skip bits 64 to 71: c000:2:2100 is
// c0 00, the skipped 00, then 02 21, giving 192.0.2.33.
TEST(Ipv6Types, FindsEmbeddedIpv4Addresses)
{
    const EmbeddedCase cases[] = {
        {"::ffff:192.0.2.1", "192.0.2.1", "", 0},
        {"64:ff9b::192.0.2.33", "192.0.2.33", "", 0},
        {"64:ff9b::c000:221/96", "192.0.2.33", "", 0},
        {"2002:c000:204::1", "192.0.2.4", "", 0},
        {"2002:ffff:ffff::", "255.255.255.255", "", 0},
        // RFC 4380's example: server 65.54.227.120, client 192.0.2.45 port
        // 40000, both obscured.
        {"2001:0:4136:e378:8000:63bf:3fff:fdd2", "192.0.2.45", "65.54.227.120", 40000},
        {"2001::ffff:ffff:ffff", "0.0.0.0", "0.0.0.0", 0},
        // The local-use prefix: RFC 6052's examples for 192.0.2.33 at each
        // translation prefix length, moved into 64:ff9b:1::/48. An address
        // alone, or another length, says nothing of where the IPv4 sits.
        {"64:ff9b:1:c000:2:2100::/48", "192.0.2.33", "", 0},
        {"64:ff9b:1:3c0:0:221::/56", "192.0.2.33", "", 0},
        {"64:ff9b:1:344:c0:2:2100:0/64", "192.0.2.33", "", 0},
        {"64:ff9b:1:344::c000:221/96", "192.0.2.33", "", 0},
        {"64:ff9b:1::c000:221", "", "", 0},
        {"64:ff9b:1::c000:221/80", "", "", 0},
        {"::1.2.3.4", "", "", 0},
        {"2001:db8::c000:201", "", "", 0},
    };
    for (const EmbeddedCase& c : cases) {
        const Ipv6_Report r = report_of(c.text);
        EXPECT_EQ(r.embedded_ipv4, c.ipv4) << c.text;
        EXPECT_EQ(r.teredo_server, c.server) << c.text;
        // The port is read only when the report says the address is Teredo; 0 stands in otherwise,
        // to match the table.
        EXPECT_EQ(r.embedded.teredo ? r.embedded.teredo_port : 0, c.port) << c.text;
    }
}

TEST(Ipv6Types, GivesTheInterfaceIdAndTheMacAddressOfAModifiedEui64)
{
    // The MAC is found by removing ff:fe from the middle of the identifier and flipping bit 0x02
    // of its first byte: 02 11 22 ff fe 33 44 55 gives 00:11:22:33:44:55, and a first byte a8
    // gives aa. The rows with ff:fd and with fe:ff in the middle show that both marker bytes are
    // needed, in that order.
    const std::pair<const char*, const char*> cases[] = {
        {"fe80::211:22ff:fe33:4455", "00:11:22:33:44:55"},
        {"fe80::11:22ff:fe33:4455", "02:11:22:33:44:55"},  // a local MAC: U/L bit flipped back to 1
        {"2001:db8::a8bb:ccff:fedd:eeff/64", "aa:bb:cc:dd:ee:ff"},
        {"fe80::fdff:ffff:feff:ffff", "ff:ff:ff:ff:ff:ff"},
        {"fe80::211:22ff:fd33:4455", ""},
        {"fe80::211:22fe:ff33:4455", ""},
        {"fe80::1", ""},
        {"ff02::211:22ff:fe33:4455", ""},  // multicast has no interface identifier
        // Neither has an address beginning with the bits 000 (an IPv4 address
        // at 254.x.y.z is no MAC), and a Teredo identifier is flags, a port
        // and an address.
        {"::ffff:254.1.2.3", ""},
        {"::200:ff:fe00:1", ""},
        {"2001:0:4136:e378:8000:ffff:fe00:1", ""},
    };
    for (const auto& [text, mac] : cases)
        EXPECT_EQ(report_of(text).mac, mac) << text;
    // The identifier is the lower 64 bits, written with full groups. 1fff:ffff::1 and 2000::1 lie
    // on either side of the point where the first three bits stop being 000, so the first has none
    // and the second has one.
    const std::pair<const char*, const char*> ids[] = {
        {"fe80::211:22ff:fe33:4455", "0211:22ff:fe33:4455"},
        {"2001:0:4136:e378:8000:63bf:3fff:fdd2", "8000:63bf:3fff:fdd2"},
        {"2000::1", "0000:0000:0000:0001"},
        {"ff02::1", ""},
        {"::1", ""},
        {"::ffff:192.0.2.1", ""},
        {"64:ff9b::192.0.2.1", ""},
        {"1fff:ffff::1", ""},
    };
    for (const auto& [text, id] : ids)
        EXPECT_EQ(report_of(text).interface_id, id) << text;
}

// ---- Reverse zones, written out by hand ----

TEST(Ipv6ReverseZones, OneOnANibbleBoundaryElseEveryZoneOfTheNext)
{
    // Each label covers 4 bits, so a prefix between two boundaries is rounded up to the next
    // multiple of 4 and needs one zone for each value of the added bits: /51 gives 2, /50 gives 4,
    // /33 gives 8, which is the most possible. Host bits are cleared first, so 2001:db8::7/127
    // gives the zones ending in 6 and 7. A /128 has 32 labels before ip6.arpa.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"::/0", {"ip6.arpa."}},
        {"2001:db8::/32", {"8.b.d.0.1.0.0.2.ip6.arpa."}},
        {"2001:db8:1234::/48", {"4.3.2.1.8.b.d.0.1.0.0.2.ip6.arpa."}},
        {"2001:db8::/51", {"0.0.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa.", "1.0.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa."}},
        {"2001:db8::/50",
         {"0.0.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa.", "1.0.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa.",
          "2.0.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa.", "3.0.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa."}},
        {"2001:db8:0:c000::/50",
         {"c.0.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa.", "d.0.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa.",
          "e.0.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa.", "f.0.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa."}},
        {"2001:db8:8000::/33",
         {"8.8.b.d.0.1.0.0.2.ip6.arpa.", "9.8.b.d.0.1.0.0.2.ip6.arpa.", "a.8.b.d.0.1.0.0.2.ip6.arpa.",
          "b.8.b.d.0.1.0.0.2.ip6.arpa.", "c.8.b.d.0.1.0.0.2.ip6.arpa.", "d.8.b.d.0.1.0.0.2.ip6.arpa.",
          "e.8.b.d.0.1.0.0.2.ip6.arpa.", "f.8.b.d.0.1.0.0.2.ip6.arpa."}},
        {"fe80::1/10", {"8.e.f.ip6.arpa.", "9.e.f.ip6.arpa.", "a.e.f.ip6.arpa.", "b.e.f.ip6.arpa."}},
        {"8000::/1",
         {"8.ip6.arpa.", "9.ip6.arpa.", "a.ip6.arpa.", "b.ip6.arpa.", "c.ip6.arpa.", "d.ip6.arpa.", "e.ip6.arpa.",
          "f.ip6.arpa."}},
        {"::1", {"1.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.ip6.arpa."}},
        {"2001:db8::7/127",
         {"6.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa.",
          "7.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa."}},
    };
    for (const auto& [text, zones] : cases) {
        const Ipv6_Report r = report_of(text);
        // Only the first reverse_zone_count entries belong to the report, so the comparison stops
        // there. It checks their order as well as their number.
        EXPECT_EQ(std::vector<std::string>(r.reverse_zones, r.reverse_zones + r.reverse_zone_count), zones) << text;
    }
}

// ---- The report's two forms ----

TEST(Ipv6Report, TextFormLaysOutTheRowsInTheIpv4Columns)
{
    // A /63 shows several rules at once. The lowest bit of the fourth group is a host bit, so the
    // range ends at fe80::1:ffff:ffff:ffff:ffff; the count is 2^65; and rounding up to /64 gives
    // two reverse zones under a plural label. The zone index appears on the address lines but not
    // on the network lines.
    std::string out;
    Write_Ipv6_Text_Report(report_of("fe80::211:22ff:fe33:4455%eth0/63"), &out);
    EXPECT_EQ(out,
              "IPv6 Network\n"
              "IP Address Information:\n"
              "  IP Address           fe80::211:22ff:fe33:4455%eth0\n"
              "  Full Address         fe80:0000:0000:0000:0211:22ff:fe33:4455%eth0\n"
              "  IP Address Type      Link-Local Unicast\n"
              "  Interface ID         0211:22ff:fe33:4455\n"
              "  MAC Address          00:11:22:33:44:55\n"
              "Network Information:\n"
              "  Network Address      fe80::   /63\n"
              "  Network Start of IP  fe80::\n"
              "  Network End of IP    fe80::1:ffff:ffff:ffff:ffff\n"
              "  Number of IP         36893488147419103232\n"
              "  Reverse DNS Zones    0.0.0.0.0.0.0.0.0.0.0.0.0.8.e.f.ip6.arpa.\n"
              "                       1.0.0.0.0.0.0.0.0.0.0.0.0.8.e.f.ip6.arpa.\n"
              "Notations:\n"
              "  Prefix Length        63\n"
              "  Network Mask         ffff:ffff:ffff:fffe::\n");

    // Emptied so that the search below can match only the Teredo report.
    out.clear();
    Write_Ipv6_Text_Report(report_of("2001:0:4136:e378:8000:63bf:3fff:fdd2"), &out);
    EXPECT_NE(out.find("  Embedded IPv4        192.0.2.45\n"
                       "  Teredo Server        65.54.227.120\n"
                       "  Teredo Port          40000\n"),
              std::string::npos)
        << out;
    out.clear();
    Write_Ipv6_Text_Report(report_of("ff02::1%eth0"), &out);
    // The expected text runs on into the next heading, which shows that a multicast address gets
    // no interface or MAC row.
    EXPECT_NE(out.find("  IP Address Type      Multicast\n"
                       "  Multicast Scope      Link-Local\n"
                       "  Multicast Flags      Permanent\n"
                       "  Multicast Group      All Nodes\n"
                       "Network Information:\n"),
              std::string::npos)
        << out;
}

TEST(Ipv6Report, JsonHoldsEveryKeyAndCountsAboveTwoTo53AsStrings)
{
    // Parses into ordered_json because the plain json type sorts its keys, which would hide the
    // order written. The report must also be free of line breaks, as it takes one line for each
    // network.
    const auto json_of = [](const char* text) {
        std::string out;
        Write_Ipv6_Json_Report(report_of(text), &out);
        EXPECT_EQ(out.find('\n'), std::string::npos) << out;
        return nlohmann::ordered_json::parse(out);
    };
    // 128 - 75 = 53 host bits give exactly 2^53 addresses, the largest count written as a number;
    // one bit more, the /74 below, must come as a string. A Teredo address is used so that the
    // embedded keys appear too.
    const nlohmann::ordered_json teredo = json_of("2001:0:4136:e378:8000:63bf:3fff:fdd2/75");
    std::vector<std::string> keys;
    for (const auto& item : teredo.items())
        keys.push_back(item.key());
    // Comparing the whole list also shows that keys with nothing to say, such as zone, mac and the
    // multicast ones, are left out.
    EXPECT_EQ(keys, (std::vector<std::string>{"address", "address_full", "network", "network_start", "network_end",
                                              "address_count", "prefix_length", "address_type", "reverse_zones",
                                              "embedded_ipv4", "teredo_server", "teredo_port", "interface_id"}));
    // The prefix covers the fifth group down to its 11th bit, so 8000 stays while the three groups
    // after it are cleared.
    EXPECT_EQ(teredo["network"], "2001:0:4136:e378:8000::/75");
    EXPECT_EQ(teredo["address_count"], 9007199254740992u);  // 2^53, a number
    EXPECT_EQ(teredo["prefix_length"], 75);
    EXPECT_EQ(teredo["teredo_port"], 40000);
    // Rounding /75 up to /76 gives two zones, held in an array. A prefix on a boundary uses the
    // key reverse_zone with a plain string, as the /0 below does.
    EXPECT_EQ(teredo["reverse_zones"].size(), 2u);
    EXPECT_EQ(json_of("2001:db8::/74")["address_count"], "18014398509481984");  // 2^54, a string
    EXPECT_EQ(json_of("::/0")["address_count"], "340282366920938463463374607431768211456");
    EXPECT_EQ(json_of("::/0")["reverse_zone"], "ip6.arpa.");

    const nlohmann::ordered_json link = json_of("fe80::211:22ff:fe33:4455%eth0/64");
    EXPECT_EQ(link["address"], "fe80::211:22ff:fe33:4455%eth0");
    EXPECT_EQ(link["zone"], "eth0");
    EXPECT_EQ(link["mac"], "00:11:22:33:44:55");
    // A /64 lies on a boundary, so there is one zone of 16 digits, taken from the network and not
    // from the interface identifier.
    EXPECT_EQ(link["reverse_zone"], "0.0.0.0.0.0.0.0.0.0.0.0.0.8.e.f.ip6.arpa.");

    const nlohmann::ordered_json group = json_of("ff0e::101");
    EXPECT_EQ(group["multicast_scope"], "Global");
    EXPECT_EQ(group["multicast_flags"], "Permanent");
    EXPECT_EQ(group["multicast_name"], "NTP");
    EXPECT_FALSE(group.contains("interface_id"));
    // For a multicast address without a known group the key is still there, holding an empty
    // string. A missing key would read as null here and fail the comparison.
    EXPECT_EQ(json_of("ff15::1234")["multicast_name"], "");
}

// One scratch report reused for a long report and then a short one leaves
// nothing of the first behind.
TEST(Ipv6Report, ReusedScratchKeepsNothingOfTheLastReport)
{
    Ipv6_Report scratch;
    std::string error;
    std::string first, second, fresh;
    // The text is refused for its "%", and the output must stay empty: no part of a report may be
    // written before the address has been accepted.
    ASSERT_TRUE(Write_Ipv6_Report("2001:0:4136:e378:8000:63bf:3fff:fdd2%", true, &scratch, &first, &error) ==
                false);
    EXPECT_EQ(first, "");
    // The /49 is rounded up to /52, so this report fills eight reverse zones besides a zone index
    // and a MAC address. The next address has one reverse zone and neither of the others, so
    // anything left behind would show.
    ASSERT_TRUE(Write_Ipv6_Report("fe80::211:22ff:fe33:4455%eth0/49", true, &scratch, &first, &error)) << error;
    ASSERT_TRUE(Write_Ipv6_Report("2001:db8::1", true, &scratch, &second, &error)) << error;
    Ipv6_Report other;
    // The same address with a report object that has not been used before gives the text to
    // compare against.
    ASSERT_TRUE(Write_Ipv6_Report("2001:db8::1", true, &other, &fresh, &error)) << error;
    EXPECT_EQ(second, fresh);
}

}  // namespace
