// Tests of the report without a window: the thirteen texts against the cases
// the details window is known to show, the classification texts, the
// multicast names, the strict reader of "a.b.c.d[/n|/m.m.m.m]" and the text
// form. No toolkit and no display: this program links no wx library.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "lumolib_ip.h"
#include "netquill_report.h"
#include "reference_ip.h"
#include "report_cases.h"
#include "start_report.h"
#include "test_texts.h"

namespace {

using reference::dotted;
using reference::ip4;

// Labels the failure messages of the tests that loop over addresses. The mask is written out in
// dotted form from its bits, so the label needs no prefix length to be worked out first.
std::string where(std::uint32_t ip, std::uint32_t mask)
{
    return dotted(ip) + " mask " + dotted(mask);
}

// ---- Compute_Report ----

TEST(ComputeReport, GivesWhatTheDetailsWindowShows)
{
    // Each row of REPORT_CASES holds an address, a mask and the texts expected for them. The
    // checks are EXPECT, not ASSERT, so one wrong field does not hide the others in the same row
    // or stop the rows after it.
    for (const ReportCase& c : REPORT_CASES) {
        const Report r = Compute_Report(c.ip, c.mask);
        const std::string at = where(c.ip, c.mask);
        EXPECT_EQ(r.title, c.title) << at;
        EXPECT_EQ(r.ip_type, c.ip_type) << at;
        EXPECT_EQ(r.multicast_name, c.multicast_name) << at;
        EXPECT_EQ(r.net_type, c.net_type) << at;
        EXPECT_EQ(r.ip, c.ip_text) << at;
        EXPECT_EQ(r.net_address, c.net_address) << at;
        EXPECT_EQ(r.net_start, c.net_start) << at;
        EXPECT_EQ(r.net_end, c.net_end) << at;
        // The table has no broadcast column: the broadcast must be the same text as the last
        // address of the network, so it is held to net_end.
        EXPECT_EQ(r.broadcast, c.net_end) << at;
        // The three host texts are compared in every row, hidden section or not. Compute_Report
        // therefore has to fill them even when hosts_hidden is true; leaving them empty there
        // fails wherever the table expects a text.
        EXPECT_EQ(r.host_start, c.host_start) << at;
        EXPECT_EQ(r.host_end, c.host_end) << at;
        EXPECT_EQ(r.host_count, c.host_count) << at;
        EXPECT_EQ(r.ip_count, c.ip_count) << at;
        EXPECT_EQ(r.hosts_hidden, c.hosts_hidden) << at;
        // The numbers say what the texts say.
        EXPECT_EQ(std::to_string(r.addresses), r.ip_count) << at;
        // std::to_string writes bare digits, so this also fails if the text gains thousands
        // separators while the number stays right.
        EXPECT_EQ(std::to_string(r.hosts), r.host_count) << at;
        // The codes must be those the library functions give for the same input, so that a caller
        // who reads the code and one who reads the text are told the same thing.
        EXPECT_EQ(r.ip_type_code, get_ip_address_type(c.ip)) << at;
        EXPECT_EQ(r.net_type_code, get_ip_network_type(c.ip, c.mask)) << at;
    }
}

// The host section hides for a class, a kind or a mask, and for nothing else:
// a sweep of the boundary addresses of every class at every prefix.
TEST(ComputeReport, HidesTheHostSectionExactlyByItsRules)
{
    const std::uint32_t addresses[] = {
        ip4(0, 0, 0, 1),     ip4(9, 255, 255, 255), ip4(126, 255, 255, 255), ip4(127, 0, 0, 1),
        ip4(128, 0, 0, 1),   ip4(169, 254, 0, 1),   ip4(169, 255, 0, 1),     ip4(191, 255, 255, 254),
        ip4(192, 0, 0, 1),   ip4(223, 255, 255, 254), ip4(224, 0, 0, 1),     ip4(239, 255, 255, 255),
        ip4(240, 0, 0, 0),   ip4(255, 255, 255, 254),
    };
    for (std::uint32_t ip : addresses) {
        const std::uint32_t first = ip >> 24;
        const bool special_address = first >= 224 || first == 127 || (ip >> 16) == 0xA9FE;
        // 14 addresses by 33 prefixes make 462 reports.
        for (int prefix = 0; prefix <= 32; ++prefix) {
            const std::uint32_t mask = reference::mask_of_prefix(prefix);
            const bool hidden = special_address || prefix == 0 || prefix == 32;
            EXPECT_EQ(Compute_Report(ip, mask).hosts_hidden, hidden) << where(ip, mask);
        }
    }
}

// ---- Get_IP_Type_Texts ----

TEST(IPTypeTexts, EachTableServesOnlyItsOwnCode)
{
    // In these rows the third hex digit of a code picks the class and the low two digits pick the
    // kind: 0x108 is class B with kind 08, link local. The kind is read under its class, so 0x440
    // names source specific multicast while 0x240 has no address text and a host text for the
    // network.
    struct Case {
        std::uint32_t ip_type, net_type;
        const char* class_text;
        const char* ip_type_text;
        const char* net_type_text;
    };
    // clang-format off
    const Case cases[] = {
        {0x000, 0x000, "Class A Network", "Global Address", "Global Network"},
        {0x101, 0x101, "Class B Network", "Private Address", "Private Network"},
        {0x240, 0x240, "Class C Network", "", "Global Host Address"},
        {0x241, 0x241, "Class C Network", "", "Private Host Address"},
        {0x002, 0x002, "Class A Network", "Default Route address", "Default Route"},
        {0x304, 0x304, "Class E Reserved", "Local Broadcast Address", "Local Broadcast Address"},
        {0x320, 0x320, "Class E Reserved", "Class E Reserved Address", "Class E Reserved Address Space"},
        {0x006, 0x006, "Class A Network", "Local Loopback Address", "Local Loopback Address Space"},
        {0x108, 0x108, "Class B Network", "Link Local Address for MS DHCP", "Link Local Address Space"},
        {0x410, 0x410, "Class D Multicast", "Reserved Link Local Multicast", "Reserved Link Local Multicast"},
        {0x420, 0x420, "Class D Multicast", "Global Scoped Address", "Global Scope"},
        {0x430, 0x430, "Class D Multicast", "Administratively Scoped Address", "Administratively Scope"},
        {0x440, 0x440, "Class D Multicast", "Source Specific Multicast Address", "SSM Address Space"},
        {0x450, 0x450, "Class D Multicast", "GLOP Address", "GLOP Address Space"},
        // Unscoped multicast and a network that does not fit: no text.
        {0x400, 0x400, "Class D Multicast", "", ""},
        {0x420, 0x4FF, "Class D Multicast", "Global Scoped Address", ""},
        {0x001, 0x0FF, "Class A Network", "Private Address", ""},
        // A class D kind under class A means nothing, and the other way round.
        {0x010, 0x010, "Class A Network", "", ""},
        {0x401, 0x401, "Class D Multicast", "", ""},
        // No such class.
        {0x500, 0x500, "", "Global Address", "Global Network"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The codes go in directly, without an address, so pairs that do not belong together can
        // be tried. With 0x420 and 0x4FF the address keeps its text and only the network text is
        // empty: one unknown code must not blank the other.
        const IP_Type_Texts texts = Get_IP_Type_Texts(c.ip_type, c.net_type);
        const std::string at = "codes " + reference::hex(c.ip_type) + ", " + reference::hex(c.net_type);
        // EXPECT_STREQ compares characters, not pointers, and tells a null pointer from "". A code
        // without a text must therefore give an empty string, which callers can print without a
        // null check.
        EXPECT_STREQ(texts.class_text, c.class_text) << at;
        EXPECT_STREQ(texts.ip_type_text, c.ip_type_text) << at;
        EXPECT_STREQ(texts.net_type_text, c.net_type_text) << at;
    }
}

// ---- Multicast names ----

TEST(MulticastNames, EveryReservedAddressAndOnlyThoseHaveOne)
{
    // Holds the address of the row before, where the sweep of the gap starts. The sweep covers the
    // gaps only while the rows ascend: for a row below its predecessor the inner loop runs zero
    // times. The first row has no predecessor and is skipped by row > 0.
    std::uint32_t previous = 0;
    for (int row = 0; row < MULTICAST_ROWS; ++row) {
        std::uint32_t ip = 0;
        std::uint32_t mask = 0;
        std::string error;
        // The table's own spelling is read by the parser under test. A failure ends the test at
        // once, since ip would still be 0 and the checks below would ask about the wrong address.
        // The mask that comes back is the default one and is not used.
        ASSERT_TRUE(Parse_Address_Mask(multicast_data[row][0], &ip, &mask, &error)) << error;
        // The name is asked for under a /24 and a /32 mask, because it belongs to the address
        // alone and must not change with the network around it.
        EXPECT_EQ(Compute_Report(ip, 0xFFFFFF00).multicast_name, multicast_data[row][1]) << multicast_data[row][0];
        EXPECT_EQ(Compute_Report(ip, 0xFFFFFFFF).multicast_name, multicast_data[row][1]) << multicast_data[row][0];
        // The addresses between two named ones have no name.
        for (std::uint32_t between = previous + 1; row > 0 && between < ip; ++between)
            EXPECT_EQ(Compute_Report(between, 0xFFFFFF00).multicast_name, "") << dotted(between);
        previous = ip;
    }
    // These rows carry no address, so MULTICAST_ROWS has to end the loop above before it reaches
    // them; otherwise the parser would be handed a null pointer.
    EXPECT_EQ(multicast_data[18][0], nullptr);
    EXPECT_EQ(multicast_data[19][0], nullptr);
    // The same last octets outside class D name nothing.
    EXPECT_EQ(Compute_Report(ip4(223, 0, 0, 5), 0xFFFFFF00).multicast_name, "");
    EXPECT_EQ(Compute_Report(ip4(225, 0, 0, 5), 0xFFFFFF00).multicast_name, "");
}

// ---- Parse_Address_Mask ----

TEST(ParseAddressMask, AcceptsTheThreeFormsAndBlanksAround)
{
    struct Case {
        const char* text;
        std::uint32_t ip, mask;
    };
    const Case cases[] = {
        {"192.168.10.1", ip4(192, 168, 10, 1), 0xFFFFFF00},
        {"192.168.10.1/24", ip4(192, 168, 10, 1), 0xFFFFFF00},
        {"10.1.2.3/255.0.0.0", ip4(10, 1, 2, 3), 0xFF000000},
        {"0.0.0.0/0", 0, 0},
        {"0.0.0.0/0.0.0.0", 0, 0},
        {"255.255.255.255/32", 0xFFFFFFFF, 0xFFFFFFFF},
        {"255.255.255.255/255.255.255.255", 0xFFFFFFFF, 0xFFFFFFFF},
        {"10.0.0.0/31", ip4(10, 0, 0, 0), 0xFFFFFFFE},
        {"1.2.3.4/1", ip4(1, 2, 3, 4), 0x80000000},
        {"1.2.3.4/128.0.0.0", ip4(1, 2, 3, 4), 0x80000000},
        {"  1.2.3.4/9 \t", ip4(1, 2, 3, 4), 0xFF800000},
        {"1.2.3.4/24\r\n", ip4(1, 2, 3, 4), 0xFFFFFF00},
        {"100.20.3.0", ip4(100, 20, 3, 0), 0xFFFFFF00},
    };
    for (const Case& c : cases) {
        std::uint32_t ip = 1;
        std::uint32_t mask = 1;
        std::string error;
        EXPECT_TRUE(Parse_Address_Mask(c.text, &ip, &mask, &error)) << printed(c.text) << ": " << error;
        EXPECT_EQ(ip, c.ip) << printed(c.text);
        EXPECT_EQ(mask, c.mask) << printed(c.text);
    }
}

// A refusal has three parts, checked together for each text: false is returned, the error names
// the piece at fault, and the caller's address and mask stay as they were.
TEST(ParseAddressMask, RefusesAnythingElseAndSaysWhy)
{
    // The text is a std::string because one case contains a zero byte, which would end a C string
    // early. That case gives its length, 8, so the byte is part of the input.
    struct Case {
        std::string text;
        const char* message;  // the whole error text
    };
    const Case cases[] = {
        {"", "empty text where an address was expected"},
        {" \t ", "empty text where an address was expected"},
        {"300.1.1.1", "\"300.1.1.1\": octet \"300\" is above 255"},
        {"1.2.3.256", "\"1.2.3.256\": octet \"256\" is above 255"},
        {"1.2.3.1000", "\"1.2.3.1000\": octet \"1000\" is above 255"},
        {"010.1.1.1", "\"010.1.1.1\": octet \"010\" has a leading zero"},
        {"1.2.3.00", "\"1.2.3.00\": octet \"00\" has a leading zero"},
        {"1.2.3", "\"1.2.3\": the address \"1.2.3\" is not four octets joined by dots"},
        {"1.2.3.4.5", "\"1.2.3.4.5\": the address \"1.2.3.4.5\" is not four octets joined by dots"},
        {"abc", "\"abc\": the address \"abc\" is not four octets joined by dots"},
        {"1..3.4", "\"1..3.4\": empty octet"},
        {"1.2.3.", "\"1.2.3.\": empty octet"},
        {"1.2.a.4", "\"1.2.a.4\": octet \"a\" is not a decimal number"},
        {"1.2.+3.4", "\"1.2.+3.4\": octet \"+3\" is not a decimal number"},
        {"1.2. 3.4", "\"1.2. 3.4\": octet \" 3\" is not a decimal number"},
        {"/24", "\"/24\": the address \"\" is not four octets joined by dots"},
        {"1.2.3.4/", "\"1.2.3.4/\": no prefix length or mask after \"/\""},
        {"1.2.3.4/33", "\"1.2.3.4/33\": prefix length \"33\" is above 32"},
        {"1.2.3.4/100", "\"1.2.3.4/100\": prefix length \"100\" is above 32"},
        {"1.2.3.4/08", "\"1.2.3.4/08\": prefix length \"08\" has a leading zero"},
        {"1.2.3.4/-1", "\"1.2.3.4/-1\": \"-1\" is neither a prefix length (0 to 32) nor a dotted mask"},
        {"1.2.3.4/24/8", "\"1.2.3.4/24/8\": \"24/8\" is neither a prefix length (0 to 32) nor a dotted mask"},
        {"1.2.3.4 /24", "\"1.2.3.4 /24\": octet \"4 \" is not a decimal number"},
        {"1.2.3.4/255.0.255.0",
         "\"1.2.3.4/255.0.255.0\": the mask \"255.0.255.0\" is not contiguous (its ones must come first)"},
        {"1.2.3.4/0.0.0.255",
         "\"1.2.3.4/0.0.0.255\": the mask \"0.0.0.255\" is not contiguous (its ones must come first)"},
        {"1.2.3.4/255.255.256.0", "\"1.2.3.4/255.255.256.0\": mask octet \"256\" is above 255"},
        {"1.2.3.4/255.255", "\"1.2.3.4/255.255\": the mask \"255.255\" is not four octets joined by dots"},
        // Bytes that would upset a terminal are shown as '?', a long text is cut.
        {std::string("1.2.3.\x1b[2J", 10), "\"1.2.3.?[2J\": octet \"?[2J\" is not a decimal number"},
        {std::string("1.2.3.4\0", 8), "\"1.2.3.4?\": octet \"4?\" is not a decimal number"},
        {"1.2.3." + std::string(100, '9'),
         "\"1.2.3.9999999999999999999999999999999999...\": octet "
         "\"9999999999999999999999999999999999999999...\" is above 255"},
    };
    for (const Case& c : cases) {
        std::uint32_t ip = 7;
        std::uint32_t mask = 7;
        std::string error;
        EXPECT_FALSE(Parse_Address_Mask(c.text, &ip, &mask, &error)) << printed(c.text);
        EXPECT_EQ(error, c.message) << printed(c.text);
        EXPECT_EQ(ip, 7u) << printed(c.text);
        EXPECT_EQ(mask, 7u) << printed(c.text);
    }
}

// Every octet value and its neighbours in every place: 0 to 255 pass, 256
// and any leading zero fail.
TEST(ParseAddressMask, ReadsEveryOctetInEveryPlace)
{
    for (int place = 0; place < 4; ++place) {
        for (int value = 0; value <= 256; ++value) {
            // Filled anew for each value, since the leading zero added further down would
            // otherwise stay in the field.
            std::string fields[4] = {"1", "2", "3", "4"};
            fields[place] = std::to_string(value);
            const std::string text = fields[0] + "." + fields[1] + "." + fields[2] + "." + fields[3];
            std::uint32_t ip = 0;
            std::uint32_t mask = 0;
            std::string error;
            EXPECT_EQ(Parse_Address_Mask(text, &ip, &mask, &error), value <= 255) << text;
            // For 256 the text was refused and ip holds no reading of it, so there is nothing to
            // compare.
            if (value <= 255) {
                EXPECT_EQ(dotted(ip), text);
            }
            // Every value fails with a zero in front, 0 itself included: "0" is accepted and "00"
            // is not. This keeps out texts such as "010", which some readers take as octal 8.
            fields[place] = "0" + fields[place];
            const std::string zero = fields[0] + "." + fields[1] + "." + fields[2] + "." + fields[3];
            EXPECT_FALSE(Parse_Address_Mask(zero, &ip, &mask, &error)) << zero;
        }
    }
}

// Writing then reading is the identity: all 33 prefixes, as a length and as a
// dotted mask, with random addresses.
TEST(ParseAddressMask, ReadsBackWhatTheReportWrites)
{
    // A fixed seed: the standard defines the output of std::mt19937, so a failing address comes up
    // again on the next run and on other platforms.
    std::mt19937 generator(5);
    for (int prefix = 0; prefix <= 32; ++prefix) {
        const std::uint32_t mask = reference::mask_of_prefix(prefix);
        for (int i = 0; i < 50; ++i) {
            const auto ip = static_cast<std::uint32_t>(generator());
            const std::string texts[] = {dotted(ip) + "/" + std::to_string(prefix), dotted(ip) + "/" + dotted(mask)};
            for (const std::string& text : texts) {
                std::uint32_t read_ip = 0;
                std::uint32_t read_mask = 0;
                std::string error;
                ASSERT_TRUE(Parse_Address_Mask(text, &read_ip, &read_mask, &error)) << text << ": " << error;
                // The whole address is compared, so the parser must keep the host bits and not
                // reduce the address to its network.
                EXPECT_EQ(read_ip, ip) << text;
                EXPECT_EQ(read_mask, mask) << text;
            }
        }
    }
}

// ---- Text form ----

TEST(TextReport, LaysOutTheDetailsWindowThenTheNotations)
{
    // One comparison of the full text fixes the headings, the order of the rows and the spacing at
    // once. Any change to the layout has to be made in START_REPORT too.
    EXPECT_EQ(Text_Report(ip4(192, 168, 10, 1), 0xFFFFFF00), START_REPORT);
}

// The multicast name stands under the address type, in the value column; the
// hidden host section is left out whole.
TEST(TextReport, PutsTheMulticastNameUnderTheTypeAndLeavesHiddenRowsOut)
{
    EXPECT_EQ(Text_Report(ip4(224, 0, 0, 5), 0xFFFFFF00),
              "Class D Multicast\n"
              "IP Address Information:\n"
              "  IP Address           224.0.0.5\n"
              "  IP Address Type      Reserved Link Local Multicast\n"
              "                       (OSPF All Routers)\n"
              "Network Information:\n"
              "  Network Address      224.0.0.0   /24\n"
              "  Network Type         Reserved Link Local Multicast\n"
              "  Network Start of IP  224.0.0.0\n"
              "  Network End of IP    224.0.0.255\n"
              "  Number of IP         256\n"
              "Notations:\n"
              "  Subnet Mask          255.255.255.0\n"
              "  Prefix Length        24\n"
              "  Wildcard Mask        0.0.0.255\n"
              "  Hex Subnet Mask      FFFFFF00\n"
              "  Hex Wildcard Mask    000000FF\n"
              "  Binary Subnet Mask   1111 1111 . 1111 1111 . 1111 1111 . 0000 0000\n"
              "  Hex IP Address       E0000005\n"
              "  Binary IP Address    1110 0000 . 0000 0000 . 0000 0000 . 0000 0101\n");
}

// Whatever the report: every line is a heading or a row whose value starts
// in the one column, no line ends in a blank, there is no empty line, and an
// empty value (no network type) leaves the label alone on its line.
TEST(TextReport, KeepsTwoColumnsWithoutTrailingBlanks)
{
    for (const ReportCase& c : REPORT_CASES) {
        const std::string text = Text_Report(c.ip, c.mask);
        // back() on an empty string is undefined, so an empty report has to end the test here.
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        // std::getline drops the line break and yields no extra line after the last one, so an
        // empty line in the loop is a real blank line in the report.
        std::istringstream lines(text);
        std::string line;
        // The check on the network type row runs only if the row is found. This flag makes a
        // report without that row fail instead of passing unchecked.
        bool network_type_seen = false;
        while (std::getline(lines, line)) {
            const std::string at = where(c.ip, c.mask) + ", line " + printed(line);
            // An ASSERT, because back() and the first character are read next and need a line with
            // something in it.
            ASSERT_FALSE(line.empty()) << at;
            EXPECT_NE(line.back(), ' ') << at;
            if (line[0] != ' ')
                continue;  // a heading
            EXPECT_EQ(line.compare(0, 2, "  "), 0) << at;
            // Values start at index 23: two blanks of indent, 19 characters for the longest label,
            // "Network Start of IP", and two blanks between. A shorter line has no value, and the
            // size test keeps the indexes inside the string.
            if (line.size() > 23) {
                EXPECT_EQ(line[21], ' ') << at;
                EXPECT_EQ(line[22], ' ') << at;
                EXPECT_NE(line[23], ' ') << at;
            }
            if (line.compare(0, 14, "  Network Type") == 0) {
                network_type_seen = true;
                // "  Network Type" is 14 characters long, so a line of exactly that length has no
                // value. That must happen when the expected network type is empty, and only then.
                EXPECT_EQ(line.size() == 14, *c.net_type == '\0') << at;
            }
        }
        EXPECT_TRUE(network_type_seen) << where(c.ip, c.mask);
        EXPECT_EQ(text.find("Host Information:") == std::string::npos, c.hosts_hidden) << where(c.ip, c.mask);
        // 0xFFFFFFFE is the /31 mask, whose two addresses are the ends of the network with no host
        // between them. The dashes must appear for that mask and for no other in the table.
        EXPECT_EQ(text.find("----") != std::string::npos, c.mask == 0xFFFFFFFE) << where(c.ip, c.mask);
    }
}

}  // namespace
