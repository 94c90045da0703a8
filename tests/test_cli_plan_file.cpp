// Tests of the command line's plan files, run on the built program with no
// display: the rows of --read-plan in each form, the files --save writes and
// their modes, saves that fail, and the plan file that opens the windows.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "netquill_cli.h"
#include "netquill_cli_common.h"
#include "netquill_plan_rows.h"
#include "run_program.h"

namespace {

// TempFolder is a folder in the temporary directory, removed with what it
// holds.
class TempFolder {
public:
    // An unset or empty TMPDIR falls back to /tmp. mkdtemp replaces the six X in place, so it
    // needs the string's own writable buffer, and path_ then holds the real name.
    TempFolder()
    {
        const char* dir = std::getenv("TMPDIR");
        path_ = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/netquill_plans_XXXXXX";
        EXPECT_NE(mkdtemp(path_.data()), nullptr) << std::strerror(errno);
    }
    // Removes the folder recursively, so tests need not delete the files they or the program made.
    // The quotes keep a space in the path from splitting it into two arguments for the shell.
    ~TempFolder() { std::system(("rm -rf '" + path_ + "'").c_str()); }
    // Each object owns its directory; a copy's destructor would remove the folder while the other
    // object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Put writes text to the file name in the folder and gives its path.
    std::string Put(const std::string& name, const std::string& text) const
    {
        // An existing file of that name is replaced. The check on fopen does not end the function,
        // so the null test below is what keeps fwrite and fclose from a null file. The path is
        // returned even when the write failed.
        const std::string path = Path(name);
        std::FILE* file = std::fopen(path.c_str(), "wb");
        EXPECT_NE(file, nullptr) << path;
        if (file != nullptr) {
            std::fwrite(text.data(), 1, text.size(), file);
            std::fclose(file);
        }
        return path;
    }
    // Only joins the names and creates nothing, so it also serves for files that must be missing
    // or that the program is to write. An empty name gives the folder itself with a trailing
    // slash.
    std::string Path(const std::string& name) const { return path_ + "/" + name; }

private:
    // The folder without a trailing slash, set once in the constructor.
    std::string path_;
};

// Keeps the permission bits together with setuid, setgid and sticky, and drops the file type that
// st_mode also carries. If stat fails, the zeroed info gives mode 0 beside the recorded failure.
unsigned mode_of(const std::string& path)
{
    struct stat info{};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// A network with a part, free space on either side of it, a named part and
// an IPv6 network with a note: written out of order, with a colour in upper
// case and a key this version does not know.
constexpr const char* SAMPLE = R"({"format": "netquill-plan", "version": 1, "networks": [
  {"network": "2001:db8::/62", "name": "Paris v6",
   "blocks": [{"network": "2001:db8:0:1::/64", "note": "lab"}]},
  {"network": "10.0.0.0/24", "name": "Paris", "note": "site", "color": "#A0C4FF", "owner": 7,
   "blocks": [{"network": "10.0.0.64/26", "name": "DMZ, \"east\""}, {"network": "10.0.0.0/31"}]}
]}
)";

// ---- Reading ----

TEST(ReadPlan, WritesEveryBlockInEachForm)
{
    const TempFolder folder;
    const std::string plan = folder.Put("sample.nqplan", SAMPLE);
    // The same text is parsed in this process too, so that the loop below can write its rows
    // without the program. Without a parsed plan those comparisons mean nothing, hence the ASSERT.
    Address_Plan parsed;
    std::string error;
    ASSERT_TRUE(Parse_Plan(SAMPLE, &parsed, &error)) << error;
    const struct {
        const char* form;
        Row_Format format;
        const char* out;
    } cases[] = {
        {nullptr, Row_Format::TEXT,
         "10.0.0.0/24        10.0.0.1        10.0.0.254      10.0.0.255             254  Paris\n"
         "10.0.0.0/31        ----            ----            10.0.0.1                 0\n"
         "10.0.0.2/31        ----            ----            10.0.0.3                 0  (free)\n"
         "10.0.0.4/30        10.0.0.5        10.0.0.6        10.0.0.7                 2  (free)\n"
         "10.0.0.8/29        10.0.0.9        10.0.0.14       10.0.0.15                6  (free)\n"
         "10.0.0.16/28       10.0.0.17       10.0.0.30       10.0.0.31               14  (free)\n"
         "10.0.0.32/27       10.0.0.33       10.0.0.62       10.0.0.63               30  (free)\n"
         "10.0.0.64/26       10.0.0.65       10.0.0.126      10.0.0.127              62  DMZ, \"east\"\n"
         "10.0.0.128/25      10.0.0.129      10.0.0.254      10.0.0.255             126  (free)\n"
         "2001:db8::/62             2001:db8:0:3:ffff:ffff:ffff:ffff        73786976294838206464  Paris v6\n"
         "2001:db8::/64             2001:db8::ffff:ffff:ffff:ffff           18446744073709551616  (free)\n"
         "2001:db8:0:1::/64         2001:db8:0:1:ffff:ffff:ffff:ffff        18446744073709551616\n"
         "2001:db8:0:2::/63         2001:db8:0:3:ffff:ffff:ffff:ffff        36893488147419103232  (free)\n"},
        {"--json", Row_Format::JSON,
         R"({"network":"10.0.0.0/24","network_start":"10.0.0.0","network_end":"10.0.0.255","address_count":256,)"
         R"("host_start":"10.0.0.1","host_end":"10.0.0.254","broadcast":"10.0.0.255","host_count":254,"depth":0,)"
         R"("name":"Paris","note":"site","color":"#a0c4ff"})" "\n"
         R"({"network":"10.0.0.0/31","network_start":"10.0.0.0","network_end":"10.0.0.1","address_count":2,)"
         R"("host_start":"----","host_end":"----","broadcast":"10.0.0.1","host_count":0,"depth":1})" "\n"
         R"({"network":"10.0.0.2/31","network_start":"10.0.0.2","network_end":"10.0.0.3","address_count":2,)"
         R"("host_start":"----","host_end":"----","broadcast":"10.0.0.3","host_count":0,"depth":1,"free":true})" "\n"},
        {"--csv", Row_Format::CSV,
         "network,network_start,network_end,address_count,host_start,host_end,broadcast,host_count,depth,name,note,"
         "color,free\n"
         "10.0.0.0/24,10.0.0.0,10.0.0.255,256,10.0.0.1,10.0.0.254,10.0.0.255,254,0,Paris,site,#a0c4ff,false\n"
         "10.0.0.0/31,10.0.0.0,10.0.0.1,2,----,----,10.0.0.1,0,1,,,,false\n"
         "10.0.0.2/31,10.0.0.2,10.0.0.3,2,----,----,10.0.0.3,0,1,,,,true\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"--read-plan", plan};
        if (c.form != nullptr)
            arguments.push_back(c.form);
        const Outcome run = run_netquill(arguments);
        const std::string at = c.form != nullptr ? c.form : "text";
        EXPECT_EQ(run.status, 0) << at << "\n" << run.err;
        EXPECT_EQ(run.err, "") << at;
        // Compares only as much output as the case spells out; substr stops at the end of a
        // shorter output, which then fails the comparison instead of throwing.
        EXPECT_EQ(run.out.substr(0, std::string(c.out).size()), c.out) << at;
        // Nine IPv4 and four IPv6 rows make 13 in every form, and CSV has its header line on top.
        // This catches rows missing or added after the part compared above.
        EXPECT_EQ(line_count(run.out), 13 + (c.format == Row_Format::CSV ? 1 : 0)) << at;
        // The plan window exports the same rows.
        std::string rows;
        Write_Plan_Rows(parsed, c.format, &rows);
        EXPECT_EQ(rows, run.out) << at;
    }
    // The IPv6 rows in JSON and CSV: the same columns, no host fields.
    const Outcome json = run_netquill({"--read-plan", plan, "--json"});
    // The count 2^64 is one more than an unsigned 64-bit integer holds, and IPv6 counts are
    // written as strings, while the IPv4 rows above have plain numbers.
    EXPECT_NE(json.out.find(R"({"network":"2001:db8:0:1::/64","network_start":"2001:db8:0:1::",)"
                            R"("network_end":"2001:db8:0:1:ffff:ffff:ffff:ffff","address_count":"18446744073709551616",)"
                            R"("depth":1,"note":"lab"})" "\n"),
              std::string::npos)
        << json.out;
    const Outcome csv = run_netquill({"--read-plan", plan, "--csv"});
    // The name holds a comma and quotes, so the field is quoted and each inner quote doubled. The
    // leading newline ties the match to the start of a row, and the start of the next row shows
    // that nothing follows false.
    EXPECT_NE(csv.out.find("\n10.0.0.64/26,10.0.0.64,10.0.0.127,64,10.0.0.65,10.0.0.126,10.0.0.127,62,1,"
                           "\"DMZ, \"\"east\"\"\",,,false\n"
                           "10.0.0.128/25,"),
              std::string::npos)
        << csv.out;
    // The four host columns stay empty between the address count and the depth, so that IPv6 rows
    // keep the header's column positions.
    EXPECT_NE(csv.out.find("\n2001:db8:0:1::/64,2001:db8:0:1::,2001:db8:0:1:ffff:ffff:ffff:ffff,"
                           "18446744073709551616,,,,,1,,lab,,false\n"),
              std::string::npos)
        << csv.out;
}

// Every way to get no rows: a file that cannot be read or is not a plan
// (status 1, the file and the place named), and arguments that do not go
// together (status 2). Nothing is written to standard output.
TEST(ReadPlan, RefusesWhatIsNoPlanInOneLine)
{
    const TempFolder folder;
    const std::string good = folder.Put("good.nqplan", SAMPLE);
    const std::string overlap = folder.Put(
        "lab.nqplan", R"({"format": "netquill-plan", "version": 1, "networks": [{"network": "10.0.0.0/16", "blocks": [
            {"network": "10.0.0.0/24"}, {"network": "10.0.0.128/25"}]}]})");
    const std::string syntax = folder.Put("syntax.nqplan", "{\"format\": \"netquill-plan\",\n  \"version\": 1,,\n}");
    const std::string newer = folder.Put("newer.nqplan", R"({"format": "netquill-plan", "version": 2, "networks": []})");
    // Only the path is made; the file is never created.
    const std::string missing = folder.Path("missing.nqplan");
    // The err texts are compared as beginnings, so a text without a final newline leaves the rest
    // of the message open. Splitting a /8 into /31 gives 2^(31-8) = 2^23 blocks, twice the limit
    // for a saved plan, and is refused as a bad argument. The overlap case with --save shows that
    // a plan which cannot be read also writes no file.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string err;
    } cases[] = {
        {{"--read-plan", missing}, 1, "netquill: " + missing + ": No such file or directory\n"},
        {{"--read-plan", folder.Path("")}, 1, "netquill: " + folder.Path("") + ": Is a directory\n"},
        {{"--read-plan", overlap, "--json"}, 1,
         "netquill: " + overlap + ": networks[0].blocks[1]: 10.0.0.128/25 overlaps 10.0.0.0/24\n"},
        {{"--read-plan", syntax}, 1, "netquill: " + syntax + ": line 2, column 16: "},
        {{"--read-plan", newer}, 1, "netquill: " + newer + ": "},
        {{"--read-plan", overlap, "--save", folder.Path("out.nqplan")}, 1, "netquill: " + overlap + ": networks[0]"},
        {{"--read-plan", good, "10.0.0.0/8"}, 2,
         "netquill: --read-plan takes one FILE, but '10.0.0.0/8' follows '" + good + "'\n"},
        {{"--read-plan", good, "--split", "/26"}, 2, "netquill: --read-plan and --split cannot be given together\n"},
        {{"--read-plan", good, "--quiet"}, 2, "netquill: --quiet works only with --save\n"},
        {{"--compare", "10.0.0.0/8", "10.0.0.0/9", "--save", folder.Path("x.nqplan")}, 2,
         "netquill: --save works only with --split, --split-count, --split-hosts, --plan, --summarize or "
         "--read-plan\n"},
        {{"--random-ula", "/48", "--save", folder.Path("x.nqplan")}, 2, "netquill: --save works only with "},
        {{"--save", folder.Path("x.nqplan"), "10.0.0.1"}, 2, "netquill: --save works only with "},
        {{"--split", "/31", "--save", folder.Path("x.nqplan"), "10.0.0.0/8"}, 2,
         "netquill: --save: a split into /31 gives 2^23 blocks, more than the 2^22 (4194304) a saved plan holds\n"},
    };
    for (const auto& c : cases) {
        const Outcome run = run_netquill(c.arguments);
        const std::string at = testing::PrintToString(c.arguments);
        EXPECT_EQ(run.status, c.status) << at << "\n" << run.err;
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << at;
        // Together with the comparison of the beginning, this holds the program to a single line
        // of error, without usage text after it.
        EXPECT_EQ(line_count(run.err), 1) << at << "\n" << run.err;
        EXPECT_EQ(run.out, "") << at;
    }
    // Every case with --save above was refused, so neither of the two target files may exist.
    EXPECT_NE(access(folder.Path("x.nqplan").c_str(), F_OK), 0);
    EXPECT_NE(access(folder.Path("out.nqplan").c_str(), F_OK), 0);
}

// ---- Saving ----

TEST(SavePlan, WritesTheBlocksAsAPlanAndTheRowsAsBefore)
{
    const TempFolder folder;
    // The frame around every saved file below. The cases hold only the list of networks, and files
    // are compared whole, so indentation, key order and the final newline count.
    const std::string head = "{\n  \"format\": \"netquill-plan\",\n  \"version\": 1,\n  \"networks\": [\n";
    const std::string tail = "  ]\n}\n";
    const struct {
        std::vector<std::string> arguments;
        std::string file;  // between head and tail
    } cases[] = {
        {{"--split", "/26", "10.0.0.1/24"},
         "    {\n      \"network\": \"10.0.0.0/24\",\n      \"blocks\": [\n"
         "        {\n          \"network\": \"10.0.0.0/26\"\n        },\n"
         "        {\n          \"network\": \"10.0.0.64/26\"\n        },\n"
         "        {\n          \"network\": \"10.0.0.128/26\"\n        },\n"
         "        {\n          \"network\": \"10.0.0.192/26\"\n        }\n      ]\n    }\n"},
        // The network split into itself is the network alone.
        {{"--split-count", "1", "2001:db8::/48"}, "    {\n      \"network\": \"2001:db8::/48\"\n    }\n"},
        {{"--split-hosts", "100", "--json", "10.0.0.0/24"},
         "    {\n      \"network\": \"10.0.0.0/24\",\n      \"blocks\": [\n"
         "        {\n          \"network\": \"10.0.0.0/25\"\n        },\n"
         "        {\n          \"network\": \"10.0.0.128/25\"\n        }\n      ]\n    }\n"},
        // The parts in address order with their requests' names; the unused
        // blocks are free space, not written.
        {{"--plan", "20=db,100=web,10", "--csv", "10.0.0.0/24"},
         "    {\n      \"network\": \"10.0.0.0/24\",\n      \"blocks\": [\n"
         "        {\n          \"network\": \"10.0.0.0/25\",\n          \"name\": \"web\"\n        },\n"
         "        {\n          \"network\": \"10.0.0.128/27\",\n          \"name\": \"db\"\n        },\n"
         "        {\n          \"network\": \"10.0.0.160/28\"\n        }\n      ]\n    }\n"},
        // A request that takes the whole network names it.
        {{"--plan", "200=all", "10.0.0.0/24"},
         "    {\n      \"network\": \"10.0.0.0/24\",\n      \"name\": \"all\"\n    }\n"},
        {{"--summarize", "2001:db8::/33", "10.0.0.0/25", "10.0.0.128/25", "10.1.0.0-10.1.0.2"},
         "    {\n      \"network\": \"10.0.0.0/24\"\n    },\n    {\n      \"network\": \"10.1.0.0/31\"\n    },\n"
         "    {\n      \"network\": \"10.1.0.2/32\"\n    },\n    {\n      \"network\": \"2001:db8::/33\"\n    }\n"},
    };
    for (const auto& c : cases) {
        const std::string at = testing::PrintToString(c.arguments);
        // The same path serves every case, so from the second case on the first save replaces an
        // existing file.
        const std::string path = folder.Path("saved.nqplan");
        std::vector<std::string> arguments = c.arguments;
        // The option goes after the addresses, so this also checks that --save is accepted behind
        // them.
        arguments.insert(arguments.end(), {"--save", path});
        // The run without --save is the reference: saving must change neither the rows nor the
        // messages.
        const Outcome rows = run_netquill(c.arguments);
        const Outcome saved = run_netquill(arguments);
        EXPECT_EQ(saved.status, 0) << at << "\n" << saved.err;
        EXPECT_EQ(saved.out, rows.out) << at;
        EXPECT_EQ(saved.err, rows.err) << at;
        EXPECT_EQ(read_file(path), head + c.file + tail) << at;
        // Read back, it is a plan of those blocks.
        EXPECT_EQ(run_netquill({"--read-plan", path}).status, 0) << at;

        arguments.push_back("--quiet");
        // The file from the run before must go first; otherwise the comparison below would pass
        // even if the quiet run wrote nothing.
        unlink(path.c_str());
        const Outcome quiet = run_netquill(arguments);
        EXPECT_EQ(quiet.status, 0) << at;
        EXPECT_EQ(quiet.out, "") << at;
        EXPECT_EQ(read_file(path), head + c.file + tail) << at;
    }
}

// A hand-written plan saved again is tidied: keys in order, parts in address
// order, what this version does not know kept; saving that again changes no
// byte.
TEST(SavePlan, TidiesAPlanRead)
{
    const TempFolder folder;
    const std::string messy = folder.Put("messy.nqplan", SAMPLE);
    const std::string tidy = folder.Path("tidy.nqplan");
    // Saves without --quiet, so the rows are printed as well and can be compared with a plain
    // reading of the same file.
    const Outcome listed = run_netquill({"--read-plan", messy, "--save", tidy});
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out, run_netquill({"--read-plan", messy}).out);
    EXPECT_EQ(read_file(tidy), R"({
  "format": "netquill-plan",
  "version": 1,
  "networks": [
    {
      "network": "10.0.0.0/24",
      "name": "Paris",
      "note": "site",
      "color": "#a0c4ff",
      "blocks": [
        {
          "network": "10.0.0.0/31"
        },
        {
          "network": "10.0.0.64/26",
          "name": "DMZ, \"east\""
        }
      ],
      "owner": 7
    },
    {
      "network": "2001:db8::/62",
      "name": "Paris v6",
      "blocks": [
        {
          "network": "2001:db8:0:1::/64",
          "note": "lab"
        }
      ]
    }
  ]
}
)");
    // The tidy file is already in its final form, so reading and saving it must give the same
    // bytes. A key lost or moved on the second pass would show here.
    const std::string again = folder.Path("again.nqplan");
    const Outcome quiet = run_netquill({"--read-plan", tidy, "--save", again, "--quiet"});
    EXPECT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.out, "");
    EXPECT_EQ(read_file(again), read_file(tidy));
}

// A split saved for a provider keeps the provider in the file; reading it
// back counts the provider's way only the subnets, the blocks without parts of
// a size it allows, not the network they are cut from nor free space.
TEST(SavePlan, KeepsTheProviderAndReadsItsSubnetsItsWay)
{
    const TempFolder folder;
    const std::string saved = folder.Path("vpc.nqplan");
    // Cuts the /27 into two /28, the parts whose host counts are checked in JSON at the end of the
    // test.
    const Outcome split =
        run_netquill({"--split", "/28", "--reserve", "aws", "--save", saved, "--quiet", "10.0.0.0/27"});
    // The file is read below, so the test stops here if it was not written.
    ASSERT_EQ(split.status, 0) << split.err;
    // The provider is a key of the whole plan and stands between version and networks.
    EXPECT_NE(read_file(saved).find("  \"version\": 1,\n  \"reserve\": \"aws\",\n"), std::string::npos);
    // A plan with one small part leaves a long run of free blocks, so that network, subnet and
    // free space can be told apart in one listing.
    const std::string edited = folder.Put("edited.nqplan", R"({"format": "netquill-plan", "version": 1,
        "reserve": "aws", "networks": [{"network": "10.0.0.0/16", "blocks": [{"network": "10.0.0.0/28"}]}]})");
    EXPECT_EQ(run_netquill({"--read-plan", edited}).out,
              "10.0.0.0/16        10.0.0.1        10.0.255.254    10.0.255.255         65534\n"
              "10.0.0.0/28        10.0.0.4        10.0.0.14       10.0.0.15               11\n"
              "10.0.0.16/28       10.0.0.17       10.0.0.30       10.0.0.31               14  (free)\n"
              "10.0.0.32/27       10.0.0.33       10.0.0.62       10.0.0.63               30  (free)\n"
              "10.0.0.64/26       10.0.0.65       10.0.0.126      10.0.0.127              62  (free)\n"
              "10.0.0.128/25      10.0.0.129      10.0.0.254      10.0.0.255             126  (free)\n"
              "10.0.1.0/24        10.0.1.1        10.0.1.254      10.0.1.255             254  (free)\n"
              "10.0.2.0/23        10.0.2.1        10.0.3.254      10.0.3.255             510  (free)\n"
              "10.0.4.0/22        10.0.4.1        10.0.7.254      10.0.7.255            1022  (free)\n"
              "10.0.8.0/21        10.0.8.1        10.0.15.254     10.0.15.255           2046  (free)\n"
              "10.0.16.0/20       10.0.16.1       10.0.31.254     10.0.31.255           4094  (free)\n"
              "10.0.32.0/19       10.0.32.1       10.0.63.254     10.0.63.255           8190  (free)\n"
              "10.0.64.0/18       10.0.64.1       10.0.127.254    10.0.127.255         16382  (free)\n"
              "10.0.128.0/17      10.0.128.1      10.0.255.254    10.0.255.255         32766  (free)\n");
    const std::string json = run_netquill({"--read-plan", saved, "--json"}).out;
    // The offset just past the first newline, so that substr(0, second) is the row of the /27
    // alone.
    const std::size_t second = json.find('\n') + 1;
    // The network that was split must carry no provider fields; only its parts do.
    EXPECT_EQ(json.substr(0, second).find("reserve"), std::string::npos) << json;
    // Five reserved addresses, .0 to .3 and .15, leave 11 of the 16 in the first /28.
    EXPECT_NE(json.find(R"("host_count":11,"depth":1,"reserve":"aws","reserved":["10.0.0.0","10.0.0.1","10.0.0.2",)"
                        R"("10.0.0.3","10.0.0.15"]})"),
              std::string::npos)
        << json;
}

// A new file gets 0666 less the umask; a file replaced keeps its mode.
TEST(SavePlan, NewFilesFollowTheUmaskAndReplacedOnesKeepTheirMode)
{
    const TempFolder folder;
    // umask sets the new mask and returns the old one, which is kept to be put back at the end.
    const mode_t before = umask(027);  // the program inherits it
    const std::string fresh = folder.Path("fresh.nqplan");
    EXPECT_EQ(run_netquill({"--split", "/25", "10.0.0.0/24", "--save", fresh, "--quiet"}).status, 0);
    // 0666 less 027 is 0640: the group loses write, and others lose everything.
    EXPECT_EQ(mode_of(fresh), 0640u);

    const std::string kept = folder.Put("kept.nqplan", "old");
    // 0604 is set by chmod, which the umask does not touch. It differs from the 0640 a new file
    // would get, so a save that forgot the old mode would be noticed.
    ASSERT_EQ(chmod(kept.c_str(), 0604), 0);
    EXPECT_EQ(run_netquill({"--split", "/25", "10.0.0.0/24", "--save", kept, "--quiet"}).status, 0);
    EXPECT_EQ(mode_of(kept), 0604u);
    // Nothing of the text "old" may remain: the replaced file has the same bytes as the new one.
    EXPECT_EQ(read_file(kept), read_file(fresh));
    // The mask belongs to the whole test process, so tests that run later would otherwise create
    // files under it.
    umask(before);
}

// A save that cannot be made is told in one line with status 1, before any
// row is written, and what stood at the path stands.
TEST(SavePlan, FailureLeavesWhatWasThere)
{
    const TempFolder folder;
    // The folder none is never made, and a save is expected not to create it.
    const std::string no_folder = folder.Path("none/x.nqplan");
    // A directory stands where the file should go, so the save can neither open nor replace it.
    const std::string a_folder = folder.Path("taken.nqplan");
    ASSERT_EQ(mkdir(a_folder.c_str(), 0755), 0);
    const std::string plan = folder.Put("plan.nqplan", SAMPLE);
    // These errors are compared whole. A bad target gives status 1 like an unreadable plan, not
    // the 2 of arguments that do not fit together.
    const struct {
        std::vector<std::string> arguments;
        std::string err;
    } cases[] = {
        {{"--split", "/26", "10.0.0.0/24", "--save", no_folder}, "netquill: " + no_folder + ": No such file or directory\n"},
        {{"--summarize", "10.0.0.0/24", "--save", a_folder}, "netquill: " + a_folder + ": Is a directory\n"},
        {{"--read-plan", plan, "--save", a_folder}, "netquill: " + a_folder + ": Is a directory\n"},
    };
    for (const auto& c : cases) {
        const Outcome run = run_netquill(c.arguments);
        const std::string at = testing::PrintToString(c.arguments);
        EXPECT_EQ(run.status, 1) << at;
        EXPECT_EQ(run.err, c.err) << at;
        // Empty output shows that the save is tried before the rows are printed: a reader of the
        // output never gets rows from a run that failed to save.
        EXPECT_EQ(run.out, "") << at;
    }
    struct stat info{};
    EXPECT_EQ(stat(a_folder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // No temporary file is left beside the target.
    EXPECT_EQ(run_netquill({"--read-plan", plan}).status, 0);
    // ls -A also lists names that begin with a dot. The two entries expected are taken.nqplan and
    // plan.nqplan; a leftover of any name makes three, the shell's test fails and system gives a
    // nonzero result.
    EXPECT_EQ(std::system(("test $(ls -A '" + folder.Path("") + "' | wc -l) -eq 2").c_str()), 0);
}

// ---- Opening the plan window ----

// Run_Command_Line is asked in this process, as the windows' program asks
// it: an existing .nqplan file is the plan window's, by its absolute path.
TEST(PlanWindowStart, AnExistingPlanFileOpensThePlanWindow)
{
    const TempFolder folder;
    folder.Put("lab.nqplan", SAMPLE);
    // With a null buffer getcwd allocates the string itself, so it is freed after the way back.
    char* here = getcwd(nullptr, 0);
    // The bare name lab.nqplan can be found only from inside the folder. The working directory
    // belongs to the whole process and is set back after the loop.
    ASSERT_EQ(chdir(folder.Path("").c_str()), 0);
    // Both the relative and the absolute name must give the absolute path. A missing plan file is
    // a failure, while a plan file given with --subnets or --ipv6 is a bad argument. The last case
    // also starts the windows but leaves plan_file empty, so the status alone does not say that a
    // plan is to be opened.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string plan_file;
    } cases[] = {
        {{"lab.nqplan"}, START_WINDOWS, folder.Path("lab.nqplan")},
        {{folder.Path("lab.nqplan")}, START_WINDOWS, folder.Path("lab.nqplan")},
        {{"missing.nqplan"}, STATUS_FAILED, ""},
        {{"--subnets", "lab.nqplan"}, STATUS_BAD_ARGUMENT, ""},
        {{"--ipv6", "lab.nqplan"}, STATUS_BAD_ARGUMENT, ""},
        {{".nqplan"}, STATUS_BAD_ARGUMENT, ""},  // no name before the ending: an address, and a bad one
        {{"10.0.0.1/8"}, START_WINDOWS, ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> texts = {"netquill"};
        texts.insert(texts.end(), c.arguments.begin(), c.arguments.end());
        // The pointers lead into the strings of texts, so they are taken only once texts is
        // complete; adding to it later could move the strings and leave them dangling.
        std::vector<char*> argv;
        for (std::string& text : texts)
            argv.push_back(text.data());
        // argv ends with a null pointer, as it does for main, and the count passed below leaves it
        // out.
        argv.push_back(nullptr);
        // A new request for each case, so that a plan_file set by an earlier one cannot be taken
        // for this one's.
        Start_Request start;
        const std::string at = testing::PrintToString(c.arguments);
        EXPECT_EQ(Run_Command_Line(static_cast<int>(texts.size()), argv.data(), &start), c.status) << at;
        EXPECT_EQ(start.plan_file, c.plan_file) << at;
    }
    // Goes back before the folder is removed at the end of the test, since later tests would
    // otherwise run in a directory that is gone.
    EXPECT_EQ(chdir(here), 0);
    std::free(here);
    // Without the file, the program says so in one line and opens nothing.
    const Outcome missing = run_netquill({folder.Path("missing.nqplan")});
    // The built program must turn the same failure into exit status 1, with the full path in its
    // message.
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "netquill: " + folder.Path("missing.nqplan") + ": No such file or directory\n");
}

}  // namespace
