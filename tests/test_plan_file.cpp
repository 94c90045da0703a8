// Tests of plan files: canonical files read and written back byte for byte,
// other layouts written in the canonical one, each rule of the file broken
// once with the message that names the place, free space, and saving that
// keeps the old file whole when it fails.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "netquill_atomic_file.h"
#include "netquill_plan_file.h"
#include "plan_texts.h"

namespace {

// The text goes through Parse_Plan and back out of Write_Plan, so a test sees both halves at once.
// EXPECT_TRUE is used because the ASSERT macros need a void function; after a failed parse the
// helper still writes whatever the plan holds, and the caller's comparison then fails as well.
std::string rewritten(const std::string& text)
{
    Address_Plan plan;
    std::string error;
    EXPECT_TRUE(Parse_Plan(text, &plan, &error)) << text << "\n" << error;
    std::string out;
    Write_Plan(plan, &out);
    return out;
}

// Gives the message of a parse that must fail. The plan is discarded, so nothing here says what a
// failed Parse_Plan leaves in it.
std::string error_of(const std::string& text)
{
    Address_Plan plan;
    std::string error;
    EXPECT_FALSE(Parse_Plan(text, &plan, &error)) << text;
    return error;
}

// The raw string starts with the brace itself and ends with the newline after the last one, as
// both count in a byte for byte comparison. It also fixes the order of a block's keys: network,
// name, note, color, blocks. The save test compares a file on disk with it too, so a change of
// layout shows up there as well.
const char CANONICAL[] = R"({
  "format": "netquill-plan",
  "version": 1,
  "networks": [
    {
      "network": "10.0.0.0/16",
      "name": "Paris",
      "note": "site",
      "color": "#a0c4ff",
      "blocks": [
        {
          "network": "10.0.0.0/24",
          "name": "DMZ"
        },
        {
          "network": "10.0.1.0/24",
          "name": "Prod",
          "blocks": [
            {
              "network": "10.0.1.0/26",
              "name": "db"
            }
          ]
        }
      ]
    },
    {
      "network": "2001:db8::/48",
      "name": "Paris v6"
    }
  ]
}
)";

TEST(PlanFile, CanonicalFilesReadAndWriteBackTheSameBytes)
{
    const std::string cases[] = {
        CANONICAL,
        "{\n  \"format\": \"netquill-plan\",\n  \"version\": 1,\n  \"networks\": []\n}\n",
        "{\n  \"format\": \"netquill-plan\",\n  \"version\": 1,\n  \"reserve\": \"gcp\",\n  \"networks\": []\n}\n",
        // Unknown keys at every level, kept in their order with their
        // values as read: a 20-digit integer, nested containers, escapes.
        R"({
  "format": "netquill-plan",
  "version": 1,
  "networks": [
    {
      "network": "0.0.0.0/0",
      "blocks": [
        {
          "network": "255.255.255.255/32",
          "name": "tab\there \"quoted\" \\ é 🌐",
          "owner": {
            "id": 12345678901234567890,
            "tags": [
              "a",
              true,
              null,
              -1.5e-3
            ],
            "empty": {},
            "none": []
          },
          "z": "\u00e9\ud83c\udf10"
        }
      ],
      "x-key": false
    },
    {
      "network": "::/0"
    }
  ],
  "comment": "kept"
}
)",
    };
    // One pass suffices, because the expected output is the input itself.
    for (const std::string& text : cases)
        EXPECT_EQ(rewritten(text), text);
}

TEST(PlanFile, OtherLayoutsAreWrittenInTheCanonicalOne)
{
    struct Case {
        const char* text;
        const char* canonical;
    };
    const Case cases[] = {
        // Parts and roots in address order, IPv4 first; upper-case colour;
        // empty parts and notes not written; keys in the writer's order.
        {R"({"networks":[{"network":"2001:db8::/32"},{"blocks":[{"network":"10.0.0.128/25"},{"network":"10.0.0.0/25","color":"#ABCDEF"}],"network":"10.0.0.0/24"},{"network":"1.0.0.0/8","blocks":[],"name":""}],"version":1,"format":"netquill-plan"})",
         R"({
  "format": "netquill-plan",
  "version": 1,
  "networks": [
    {
      "network": "1.0.0.0/8"
    },
    {
      "network": "10.0.0.0/24",
      "blocks": [
        {
          "network": "10.0.0.0/25",
          "color": "#abcdef"
        },
        {
          "network": "10.0.0.128/25"
        }
      ]
    },
    {
      "network": "2001:db8::/32"
    }
  ]
}
)"},
        {"{\"format\":\"netquill-plan\",\"version\":1,\"x\":[ 1 ,{ \"a\" : [ ] } ],\"networks\":[]}",
         "{\n  \"format\": \"netquill-plan\",\n  \"version\": 1,\n  \"networks\": [],\n  \"x\": [\n    1,\n    {\n"
         "      \"a\": []\n    }\n  ]\n}\n"},
        {"{\"format\":\"netquill-plan\",\"version\":1}",
         "{\n  \"format\": \"netquill-plan\",\n  \"version\": 1,\n  \"networks\": []\n}\n"},
        // The provider goes right after the version; standard, the default,
        // is not written.
        {"{\"networks\":[],\"reserve\":\"aws\",\"format\":\"netquill-plan\",\"version\":1}",
         "{\n  \"format\": \"netquill-plan\",\n  \"version\": 1,\n  \"reserve\": \"aws\",\n  \"networks\": []\n}\n"},
        {"{\"format\":\"netquill-plan\",\"version\":1,\"reserve\":\"standard\"}",
         "{\n  \"format\": \"netquill-plan\",\n  \"version\": 1,\n  \"networks\": []\n}\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rewritten(c.text), c.canonical) << c.text;
        // The canonical text must be a fixed point, or a file would change again each time it is
        // opened and saved.
        EXPECT_EQ(rewritten(c.canonical), c.canonical);
    }
}

TEST(PlanFile, EachRuleBrokenNamesItsPlace)
{
    struct Case {
        std::string text;
        // A null pointer accepts any message that is not empty, for the two cases that do not pin
        // the wording.
        const char* error;
    };
    const Case cases[] = {
        {"", "line 1, column 1: the file ends; expected '{'"},
        {"[]", "line 1, column 1: a plan file is a JSON object"},
        {"{\"format\": \"netquill-plan\",\n  \"version\": 1,\n  \"networks\": [}", "line 3, column 16: expected a value"},
        {"{\"format\": \"netquill-plan\", \"version\": 1} x", "line 1, column 43: text after the plan"},
        {"{\"version\": 1}", "not a plan file: no \"format\": \"netquill-plan\""},
        {"{\"format\": \"other\", \"version\": 1}", "format is not \"netquill-plan\""},
        {"{\"format\": \"netquill-plan\"}", "no version"},
        {"{\"format\": \"netquill-plan\", \"version\": 2}", "version 2: made by a newer version of Netquill"},
        {"{\"format\": \"netquill-plan\", \"version\": 1.0}", "version must be the number 1"},
        {"{\"format\": \"netquill-plan\", \"version\": \"1\"}", "version must be the number 1"},
        {"{\"format\": \"netquill-plan\", \"version\": 1, \"reserve\": \"AWS\"}",
         "reserve \"AWS\" is not one of standard, aws, azure, gcp"},
        {"{\"format\": \"netquill-plan\", \"version\": 1, \"reserve\": null}", "reserve must be a string"},
        {"{\"format\": \"netquill-plan\", \"version\": 1, \"version\": 1}",
         "line 1, column 43: the key \"version\" appears twice"},
        {plan_text("{\"network\": \"10.0.0.0/8\", \"x\": {\"a\": 1, \"\\u0061\": 2}}"),
         "line 1, column 96: the key \"a\" appears twice"},
        {plan_text("{\"network\": null}"), "networks[0]: network is null"},
        {plan_text("{\"network\": \"10.0.0.0/8\", \"name\": null}"), "networks[0]: name is null"},
        {plan_text("{\"name\": \"x\"}"), "networks[0]: the block has no network"},
        {plan_text("{\"network\": \"10.0.0.0\"}"), "networks[0]: \"10.0.0.0\" has no prefix length"},
        {plan_text("{\"network\": \"10.0.0.1/8\"}"), "networks[0]: \"10.0.0.1/8\" has host bits set"},
        {plan_text("{\"network\": \"10.0.0.0/33\"}"), nullptr},
        {plan_text("{\"network\": \"010.0.0.0/8\"}"), nullptr},
        {plan_text("{\"network\": \"2001:DB8::/32\"}"),
         "networks[0]: \"2001:DB8::/32\" is not written as 2001:db8::/32"},
        {plan_text("{\"network\": \"10.0.0.0/8\", \"color\": \"#12345\"}"),
         "networks[0]: color \"#12345\" is not #rrggbb"},
        {plan_text("{\"network\": \"10.0.0.0/24\", \"blocks\": [{\"network\": \"10.0.0.0/24\"}, {\"network\": \"10.0.0.128/25\"}]}"),
         "networks[0].blocks[0]: 10.0.0.0/24 is not a part of 10.0.0.0/24"},
        {plan_text("{\"network\": \"10.0.0.0/16\", \"blocks\": [{\"network\": \"10.0.0.0/24\"}, {\"network\": \"10.0.0.128/25\"}]}"),
         "networks[0].blocks[1]: 10.0.0.128/25 overlaps 10.0.0.0/24"},
        {plan_text("{\"network\": \"10.0.0.0/16\", \"blocks\": [{\"network\": \"10.1.0.0/24\"}]}"),
         "networks[0].blocks[0]: 10.1.0.0/24 is not a part of 10.0.0.0/16"},
        {plan_text("{\"network\": \"10.0.0.0/16\", \"blocks\": [{\"network\": \"::/120\"}]}"),
         "networks[0].blocks[0]: ::/120 is not of the family of 10.0.0.0/16"},
        {plan_text("{\"network\": \"10.0.0.0/16\"}, {\"network\": \"2001:db8::/32\"}, {\"network\": \"10.0.0.0/8\"}"),
         "networks[2]: 10.0.0.0/8 overlaps 10.0.0.0/16"},
        {plan_text("{\"network\": \"10.0.0.0/8\", \"name\": \"\xC3\x28\"}"), "line 1, column 91: invalid UTF-8"},
        {plan_text("{\"network\": \"10.0.0.0/8\", \"name\": \"\xED\xA0\x80\"}"), "line 1, column 91: invalid UTF-8"},
        {plan_text("{\"network\": \"10.0.0.0/8\", \"name\": \"\\ud800\"}"),
         "networks[0]: a \\u escape of half a surrogate pair"},
        {plan_text("{\"network\": \"10.0.0.0/8\", \"name\": \"a\nb\"}"), "line 1, column 92: a control character in a string"},
        {std::string(2000, '[') , "line 1, column 1: a plan file is a JSON object"},
        {"{\"format\": \"netquill-plan\", \"version\": 1, \"x\": " + std::string(600, '[') + std::string(600, ']') + "}",
         "line 1, column 559: nested too deeply"},
    };
    for (const Case& c : cases) {
        // The helper has already checked that the parse fails; only the wording is left to
        // compare.
        const std::string error = error_of(c.text);
        if (c.error != nullptr) {
            EXPECT_EQ(error, c.error) << c.text;
        }
        // Checked for the cases with a fixed message too, which costs nothing and keeps the rule
        // that a refusal says why.
        EXPECT_FALSE(error.empty()) << c.text;
    }
}

// One reading of a colour for the file and the notes dialog: exactly "#"
// and six hexadecimal digits, either case; written back in lower case.
TEST(PlanFile, AColourIsHashAndSixHexDigits)
{
    // Most refused texts are seven characters long, so a length check alone would let them in. A
    // sign, a leading blank or 0x is what a general number reader such as strtol accepts, hence
    // "#+12345", "#-12345" and "#0x1234". "#000000" gives 0, which must remain a colour and not be
    // taken for none.
    const struct {
        const char* text;
        std::int32_t color;  // NO_COLOR: refused
    } cases[] = {
        {"#a0c4ff", 0xa0c4ff}, {"#ABCDEF", 0xabcdef}, {"#000000", 0}, {"#ffffff", 0xffffff},
        {"", NO_COLOR},        {"#12345", NO_COLOR},  {"#1234567", NO_COLOR}, {"a0c4ff0", NO_COLOR},
        {"#g0c4ff", NO_COLOR}, {"#-12345", NO_COLOR}, {"#+12345", NO_COLOR},  {" #a0c4f", NO_COLOR},
        {"#0x1234", NO_COLOR},
    };
    for (const auto& c : cases) {
        // Starting from NO_COLOR lets the comparison after the call cover refused texts as well:
        // they must not leave a half-read number behind.
        std::int32_t color = NO_COLOR;
        EXPECT_EQ(Parse_Colour(c.text, &color), c.color != NO_COLOR) << c.text;
        EXPECT_EQ(color, c.color) << c.text;
        std::string lower = c.text;
        // The cast to unsigned char is needed because tolower is undefined for negative values
        // other than EOF, and a plain char may be negative.
        for (char& ch : lower)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // A refused text has no colour to write, so only accepted ones make the way back.
        // "#ABCDEF" is read as 0xabcdef and must return as "#abcdef".
        if (c.color != NO_COLOR) {
            EXPECT_EQ(Colour_Text(color), lower) << c.text;
        }
    }
}

TEST(PlanFile, FreeSpaceIsTheFewestBlocksThePartsLeave)
{
    Address_Plan plan;
    std::string error;
    // The IPv6 network stands third in the text but is fourth in the plan, since roots are sorted
    // with IPv4 first. The indices below follow the sorted order.
    ASSERT_TRUE(Parse_Plan(plan_text(R"({"network": "10.0.0.0/24", "blocks": [{"network": "10.0.0.64/26"},
        {"network": "10.0.0.192/27"}]}, {"network": "10.1.0.0/24"}, {"network": "::/0", "blocks": [{"network": "::/1"}]},
        {"network": "128.0.0.0/1", "blocks": [{"network": "255.255.255.255/32"}]})"),
                           &plan, &error))
        << error;
    // Joins the free blocks with single blanks in the order Free_Blocks gives them, so one string
    // comparison checks their number, sizes and order.
    auto texts = [](const Plan_Block& block) {
        std::string text;
        for (const Plan_Block& free : Free_Blocks(block))
            text += (text.empty() ? "" : " ") + Block_Text(free);
        return text;
    };
    // Must be an ASSERT, as the lines below index four networks.
    ASSERT_EQ(plan.networks.size(), 4u);
    // The parts cover .64 to .127 and .192 to .223. That leaves .0 to .63 and .128 to .191, each
    // one /26, and .224 to .255, one /27.
    EXPECT_EQ(texts(plan.networks[0]), "10.0.0.0/26 10.0.0.128/26 10.0.0.224/27");
    // A block without parts reports no free space at all, rather than itself as one free block.
    EXPECT_EQ(texts(plan.networks[1]), "");
    // Python's ipaddress: ip_network("128.0.0.0/1").address_exclude(...).
    EXPECT_EQ(texts(plan.networks[2]), "128.0.0.0/2 192.0.0.0/3 224.0.0.0/4 240.0.0.0/5 248.0.0.0/6 252.0.0.0/7 254.0.0.0/8 "
                                       "255.0.0.0/9 255.128.0.0/10 255.192.0.0/11 255.224.0.0/12 255.240.0.0/13 "
                                       "255.248.0.0/14 255.252.0.0/15 255.254.0.0/16 255.255.0.0/17 255.255.128.0/18 "
                                       "255.255.192.0/19 255.255.224.0/20 255.255.240.0/21 255.255.248.0/22 "
                                       "255.255.252.0/23 255.255.254.0/24 255.255.255.0/25 255.255.255.128/26 "
                                       "255.255.255.192/27 255.255.255.224/28 255.255.255.240/29 255.255.255.248/30 "
                                       "255.255.255.252/31 255.255.255.254/32");
    // The root is the whole IPv6 space, whose 2^128 addresses are one more than an unsigned
    // 128-bit integer can hold. Sizes and end addresses therefore need care at this edge; half of
    // it taken leaves exactly the other half.
    EXPECT_EQ(texts(plan.networks[3]), "8000::/1");
}

// A folder of its own for each test that writes files.
class PlanFileSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X in place, so the name has to be a writable array and not a
        // pointer to a literal.
        char name[] = "/tmp/netquill-plan-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder_ = name;
    }
    // Removes the whole folder with whatever a test left in it. The folder must be writable again
    // by then, which is why a test that takes the permission away gives it back.
    void TearDown() override { std::system(("rm -rf '" + folder_ + "'").c_str()); }

    // Answers 1 when the folder holds exactly one entry and 0 for any other number, so the result
    // is only good for comparing with 1. ls -A also lists names that begin with a dot, which is
    // how temporary files are named; without -A a leftover would go unseen. Subfolders and links
    // count as entries too.
    int Files_In_Folder() const
    {
        return std::system(("test $(ls -A '" + folder_ + "' | wc -l) -eq 1").c_str()) == 0 ? 1 : 0;
    }

    std::string folder_;
};

TEST_F(PlanFileSave, ReplacedFileKeepsItsModeAndANewOneFollowsTheUmask)
{
    Address_Plan plan;
    std::string error;
    ASSERT_TRUE(Parse_Plan(CANONICAL, &plan, &error));
    const std::string path = folder_ + "/lab.nqplan";

    // A new file asks for 0666, and the mask 027 takes away group write and everything for others:
    // 0666 & ~027 = 0640. The mask belongs to the whole process, so it is put back right after the
    // save.
    const mode_t old_mask = umask(027);
    ASSERT_TRUE(Save_Plan_File(path, plan, &error)) << error;
    umask(old_mask);
    struct stat info{};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mask 0777 drops the file type bits that st_mode also carries.
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    // 0604 differs from the 0640 a new file got above, so finding it after the next save shows
    // that the mode was carried over from the file replaced.
    ASSERT_EQ(chmod(path.c_str(), 0604), 0);
    ASSERT_TRUE(Save_Plan_File(path, plan, &error)) << error;
    // The path is looked up again, because a replaced file is a different one and the earlier
    // result describes the old.
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0604u);
    std::string text;
    ASSERT_TRUE(Read_Whole_File(path, &text, &error));
    EXPECT_EQ(text, CANONICAL);
    EXPECT_EQ(Files_In_Folder(), 1) << "a temporary file was left";
}

// A plan kept elsewhere (in a repository, say) and saved through a link to
// it: the file it points to gets the new text, and the link stays a link.
TEST_F(PlanFileSave, SavingThroughALinkReplacesTheFileItPointsTo)
{
    // The target sits in a subfolder so that the folder of the link and the folder of the file
    // differ, and a temporary file made in either can be told apart.
    ASSERT_EQ(mkdir((folder_ + "/repo").c_str(), 0755), 0);
    const std::string target = folder_ + "/repo/lab.nqplan";
    const std::string link = folder_ + "/lab.nqplan";
    std::string error;
    ASSERT_TRUE(Write_File_Atomically(target, "old", &error)) << error;
    // The link text is relative and is resolved from the folder the link is in, not from the
    // working directory. A save that followed it wrongly would look for repo under the directory
    // the tests run in.
    ASSERT_EQ(symlink("repo/lab.nqplan", link.c_str()), 0);

    ASSERT_TRUE(Write_File_Atomically(link, "new", &error)) << error;
    struct stat info{};
    // lstat describes the link itself; stat would follow it and report a regular file in either
    // case.
    ASSERT_EQ(lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link was replaced by a file";
    std::string text;
    // Read by the target's own path: reading through the link would also give the new text if the
    // link had been replaced by a file.
    ASSERT_TRUE(Read_Whole_File(target, &text, &error)) << error;
    EXPECT_EQ(text, "new");
    // Counted here with its own command because Files_In_Folder looks at the outer folder, which
    // holds both repo and the link.
    EXPECT_EQ(std::system(("test $(ls -A '" + folder_ + "/repo' | wc -l) -eq 1").c_str()), 0)
        << "a temporary file was left beside the file";
}

TEST_F(PlanFileSave, AFailedSaveLeavesTheOldFileAndNoTemporaryOne)
{
    // The permission bits do not stop root, so the save would succeed and the test would fail for
    // no reason of the code's.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder";
    const std::string path = folder_ + "/lab.nqplan";
    std::string error;
    ASSERT_TRUE(Write_File_Atomically(path, "old", &error));
    // Only the folder loses write permission; the file can still be written. A save that overwrote
    // the file in place would succeed, while one that makes a new file beside it and renames it
    // must fail.
    ASSERT_EQ(chmod(folder_.c_str(), 0555), 0);
    EXPECT_FALSE(Write_File_Atomically(path, "new", &error));
    // The message is the system's text alone, without the path, which Save_Plan_File puts in front
    // for its callers.
    EXPECT_EQ(error, "Permission denied");
    // Needed before the folder can be emptied in TearDown.
    ASSERT_EQ(chmod(folder_.c_str(), 0755), 0);
    std::string text;
    ASSERT_TRUE(Read_Whole_File(path, &text, &error));
    EXPECT_EQ(text, "old");
    EXPECT_EQ(Files_In_Folder(), 1);
}

TEST_F(PlanFileSave, AWriteCutShortLeavesTheOldFileAndNoTemporaryOne)
{
    // A file size limit fails the write part way through as a full disk
    // does, and works for root too.
    const std::string path = folder_ + "/lab.nqplan";
    std::string error;
    ASSERT_TRUE(Write_File_Atomically(path, "old", &error));
    struct rlimit old_limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with EFBIG, so the error path of the save runs.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old_limit;
    // Only the soft limit is lowered. The hard one stays as it was, since a process without
    // privileges could not raise it again.
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // Of the 1000 bytes at most 100 fit, so the failure comes after part of the text has reached
    // the disk. The result is kept in a variable and checked once the limit is lifted, because a
    // test report sent to a file would run into the same limit.
    const bool written = Write_File_Atomically(path, std::string(1000, 'x'), &error);
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, "File too large");
    std::string text;
    ASSERT_TRUE(Read_Whole_File(path, &text, &error));
    EXPECT_EQ(text, "old");
    EXPECT_EQ(Files_In_Folder(), 1);
}

// A plan of 2^16 /32s in 10.0.0.0/16, each named after tag: about 5 MB.
Address_Plan numbered_plan(const std::string& tag)
{
    Address_Plan plan;
    plan.networks.emplace_back(false, 0x0A000000u, 16);
    for (std::uint32_t i = 0; i < (1u << 16); ++i) {
        plan.networks[0].parts.emplace_back(false, 0x0A000000u | i, 32);
        // The notes are held through a pointer, which needs an object before a name can be stored.
        plan.networks[0].parts.back().notes = std::make_unique<Block_Notes>();
        plan.networks[0].parts.back().notes->name = tag + std::to_string(i);
    }
    return plan;
}

TEST_F(PlanFileSave, AKillAtAnyMomentLeavesTheOldFileOrTheNewOneWhole)
{
    const std::string path = folder_ + "/lab.nqplan";
    std::string old_text, new_text, error;
    // Both tags are four characters long, so the two texts have the same size and only their
    // contents tell them apart. The large size makes each save last long enough for a kill to land
    // inside it.
    Write_Plan(numbered_plan("old "), &old_text);
    Write_Plan(numbered_plan("new "), &new_text);
    // A fixed seed repeats the same delays from run to run, though where in a save each kill falls
    // still depends on the machine.
    std::srand(20261216);
    int saw_old = 0, saw_new = 0, left = 0;
    for (int round = 0; round < 20; ++round) {
        // Each round starts from a complete old file, whatever the round before left.
        ASSERT_TRUE(Write_File_Atomically(path, old_text, &error)) << error;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child must never leave this branch, or it would go on running the tests as a second
        // copy of the process. It alternates the two texts so that a kill can find either one in
        // place.
        if (child == 0) {
            for (;;) {  // saves the new plan over and over until killed
                Write_File_Atomically(path, new_text, &error);
                Write_File_Atomically(path, old_text, &error);
            }
        }
        // A delay from 0 to just under 0.2 seconds.
        usleep(static_cast<useconds_t>(std::rand() % 200000));
        // SIGKILL cannot be caught, so the child has no chance to tidy up, as after a crash.
        kill(child, SIGKILL);
        // kill may return before the child is gone. Waiting for it makes sure that nothing is
        // still writing or holding a lock when the file is read, and leaves no zombie behind.
        waitpid(child, nullptr, 0);
        std::string text;
        ASSERT_TRUE(Read_Whole_File(path, &text, &error)) << error;
        ASSERT_TRUE(text == old_text || text == new_text) << "round " << round << ": a torn file of " << text.size()
                                                          << " bytes";
        (text == old_text ? saw_old : saw_new)++;
        Address_Plan plan;
        EXPECT_TRUE(Parse_Plan(text, &plan, &error)) << error;
        // Leftovers are counted but do not fail the test: a killed process cannot remove its own
        // temporary file. What counts is that the next save does.
        left += Files_In_Folder() == 1 ? 0 : 1;
    }
    std::printf("after 20 kills: the old file %d times, the new one %d times; %d kills left a temporary file\n",
                saw_old, saw_new, left);
    // The next save removes what the killed ones left.
    ASSERT_TRUE(Write_File_Atomically(path, old_text, &error)) << error;
    EXPECT_EQ(Files_In_Folder(), 1) << "a killed save's temporary file is left";
}

// Beside the file saved: the temporary file of a save that was killed (no
// lock), one that a save holds now (locked here), and names that are not
// the file's temporary ones. The save removes the first only.
TEST_F(PlanFileSave, ASaveRemovesOnlyTheTemporaryFilesNoSaveHolds)
{
    const std::string path = folder_ + "/lab.nqplan";
    // The leftovers are made with the save function itself, under names that imitate temporary
    // files of lab.nqplan.
    const auto make = [&](const std::string& name) {
        const std::string file = folder_ + "/" + name;
        std::string error;
        EXPECT_TRUE(Write_File_Atomically(file, "half a plan", &error)) << error;
        return file;
    };
    // A temporary name is a dot, the file's name, another dot and six letters or digits.
    const std::string stale = make(".lab.nqplan.Ab12Cd");
    const std::string held = make(".lab.nqplan.Zz99Yy");
    // Each name misses the pattern in one way: another file's name, five characters at the end, a
    // hyphen among the six, no leading dot.
    const std::string kept[] = {make(".other.nqplan.Ab12Cd"), make(".lab.nqplan.Ab12C"), make(".lab.nqplan.Ab-2Cd"),
                                make("lab.nqplan.Ab12Cd")};
    // A flock lock belongs to the open file and not to the process, so the lock taken here stands
    // in the way of the save below even though both run in one process. Read access is enough to
    // take it.
    const int lock = open(held.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);

    std::string error;
    ASSERT_TRUE(Write_File_Atomically(path, "new", &error)) << error;
    EXPECT_NE(access(stale.c_str(), F_OK), 0) << "the stale temporary file is left";
    EXPECT_EQ(access(held.c_str(), F_OK), 0) << "a live save's temporary file was removed";
    for (const std::string& file : kept)
        EXPECT_EQ(access(file.c_str(), F_OK), 0) << file;
    // Closing the only descriptor releases the lock, as the end of a process would.
    close(lock);
    // The same file that was spared before is now unlocked, so this save has to remove it.
    ASSERT_TRUE(Write_File_Atomically(path, "newer", &error)) << error;
    EXPECT_NE(access(held.c_str(), F_OK), 0) << "once its save is gone, it is stale";
    std::string text;
    ASSERT_TRUE(Read_Whole_File(path, &text, &error));
    EXPECT_EQ(text, "newer");
}

TEST_F(PlanFileSave, ErrorsBeginWithThePath)
{
    Address_Plan plan;
    std::string error;
    // The folder is missing, so the save fails before any file exists. The empty plan is no
    // obstacle, as a plan without networks is valid.
    EXPECT_FALSE(Save_Plan_File(folder_ + "/missing/lab.nqplan", plan, &error));
    EXPECT_EQ(error, folder_ + "/missing/lab.nqplan: No such file or directory");
    EXPECT_FALSE(Read_Plan_File(folder_ + "/none.nqplan", &plan, &error));
    EXPECT_EQ(error, folder_ + "/none.nqplan: No such file or directory");
    // This text is sound JSON but breaks a rule of the format, so the error comes from the parser
    // and not from the system. It must get the path in front in the same way.
    ASSERT_TRUE(Write_File_Atomically(folder_ + "/bad.nqplan", "{\"format\": \"netquill-plan\"}", &error));
    EXPECT_FALSE(Read_Plan_File(folder_ + "/bad.nqplan", &plan, &error));
    EXPECT_EQ(error, folder_ + "/bad.nqplan: no version");
}

}  // namespace
