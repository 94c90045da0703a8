// The command line. glibc's getopt_long splits the arguments as every GNU
// program's are split; nothing here touches the toolkit, so the report works
// where no display exists, and a program that links this and not the toolkit
// answers in a millisecond.
#include "netquill_cli.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "lumolib_ip.h"
#include "netquill_cli_common.h"
#include "netquill_ipv6.h"
#include "netquill_plan_cli.h"
#include "netquill_report.h"
#include "netquill_reserve.h"
#include "netquill_text.h"
#include "netquill_version.h"

namespace {

// Json_Writer writes reports as JSON objects. Each shape of report (with or
// without a multicast name, with or without hosts) has one object, built once
// and kept, whose values are overwritten in place: a new object for every
// line, built and torn down, made "--report --json -" half again as slow
// (0.6 s against 0.4 s for 100,000 lines).
class Json_Writer {
public:
    explicit Json_Writer(Reserve reserve = Reserve::STANDARD) : reserve_(reserve) {}
    void Write(std::uint32_t ip, std::uint32_t mask, std::string* out);

private:
    Reserve reserve_;
    nlohmann::ordered_json shapes_[2][2];
};

void set(nlohmann::ordered_json& object, const char* key, const std::string& value)
{
    nlohmann::ordered_json& slot = object[key];
    if (slot.is_string())
        slot.get_ref<std::string&>() = value;
    else
        slot = value;
}

void set(nlohmann::ordered_json& object, const char* key, std::uint64_t value)
{
    object[key] = value;
}

void Json_Writer::Write(std::uint32_t ip, std::uint32_t mask, std::string* out)
{
    const Report r = Compute_Report(ip, mask, reserve_);
    const Notations n = Compute_Notations(ip, mask);
    const bool named = !r.multicast_name.empty();

    // ordered_json keeps the keys in the details window's order.
    nlohmann::ordered_json& j = shapes_[named ? 1 : 0][r.hosts_hidden ? 0 : 1];
    set(j, "class", r.title);
    for (const Report_Row& row : REPORT_ROWS) {
        if (!Row_Written(row, r))
            continue;
        if (row.json_number != nullptr)
            set(j, row.json_key, row.json_number(r));
        else
            set(j, row.json_key, r.*(row.json_text != nullptr ? row.json_text : row.text));
    }
    for (const Notation_Row& row : NOTATION_ROWS) {
        if (row.text != nullptr)
            set(j, row.json_key, n.*row.text);
        else
            set(j, row.json_key, static_cast<std::uint64_t>(n.*row.number));
    }
    if (!r.reserve.empty()) {
        set(j, "reserve", r.reserve);
        j["reserved"] = r.reserved;
    }
    out->append(j.dump());
}

}  // namespace

void Write_Json_Report(std::uint32_t ip, std::uint32_t mask, std::string* out, Reserve reserve)
{
    Json_Writer(reserve).Write(ip, mask, out);
}

namespace {

constexpr const char* ADDRESS_ARGUMENT = "ADDRESS[/PREFIX|/MASK]";
// The texts of --help around the option table.
constexpr const char* HELP_HEAD =
    "Usage: netquill [ADDRESS[/PREFIX|/MASK]]\n"
    "  or:  netquill --report [--json] ADDRESS[/PREFIX|/MASK]\n"
    "  or:  netquill --report [--json] IPV6[%ZONE][/PREFIX]\n"
    "  or:  netquill --report [--json] -\n"
    "  or:  netquill --split /PREFIX|--split-count N|--split-hosts H\n"
    "                [--reserve PROVIDER] [--json|--csv] NETWORK\n"
    "  or:  netquill --plan REQUESTS [--reserve PROVIDER] [--json|--csv] NETWORK\n"
    "  or:  netquill --summarize [--exclude ITEMS]... [--json|--csv] ITEM...|-\n"
    "  or:  netquill --compare [--json|--csv] ITEM ITEM\n"
    "  or:  netquill --read-plan FILE [--save FILE [--quiet]] [--json|--csv]\n"
    "  or:  netquill --random-private /PREFIX|--random-ula /PREFIX [--count N]\n"
    "                [--exclude ITEMS]... [--json|--csv]\n"
    "  or:  netquill --subnets [ADDRESS[/PREFIX|/MASK]]\n"
    "  or:  netquill [--ipv6] [IPV6[%ZONE][/PREFIX]]\n"
    "  or:  netquill FILE.nqplan\n"
    "Calculate IPv4 and IPv6 subnets: open the calculator windows on ADDRESS,\n"
    "or write their report on it to standard output.\n"
    "\n"
    "ADDRESS is four decimal numbers 0 to 255 joined by dots, without leading\n"
    "zeros (192.168.10.1). PREFIX is a prefix length 0 to 32, MASK a dotted\n"
    "subnet mask whose ones come first (255.255.255.0). An address alone gets\n"
    "/24; with no ADDRESS the windows open on 192.168.10.1/24.\n"
    "\n"
    "NETWORK is ADDRESS/PREFIX or ADDRESS/MASK; host bits set are dropped\n"
    "(10.0.0.1/24 is 10.0.0.0/24). An ITEM is an address, a NETWORK or a range\n"
    "of addresses FIRST-LAST (10.1.0.0-10.1.0.255).\n"
    "\n"
    "IPV6 is an IPv6 address in any form of RFC 4291, in either case\n"
    "(2001:db8::1, 2001:0DB8:0:0:0:0:0:1, ::ffff:192.0.2.1), and PREFIX 0 to\n"
    "128; an address alone gets /128, the one address. ZONE, on a link-local\n"
    "address only (fe80::1%eth0), is 1 to 15 letters, digits, '.', '_' or '-'.\n"
    "An IPV6 opens the IPv6 window on it. In JSON, an IPv6 count above 2^53\n"
    "is a decimal string, so that no reader loses digits.\n"
    "\n"
    "--split, --split-count, --summarize and --compare take IPv6 too: a NETWORK\n"
    "IPV6[/PREFIX] (an address alone is its /128), ITEMs of IPv6 addresses, no\n"
    "ZONE. A list may mix IPv4 and IPv6, and gives the IPv4 blocks first; the\n"
    "two ITEMs compared are of one family. --split-hosts and --plan are IPv4\n"
    "only: IPv6 counts no hosts.\n"
    "\n";
constexpr const char* HELP_TAIL =
    "\n"
    "With -, lines may mix IPv4 and IPv6 (a line holding ':' is IPv6); blank\n"
    "lines and lines beginning with # are skipped; text reports are separated\n"
    "by a blank line, JSON reports are one a line. A bad line is told on\n"
    "standard error as \"line N: problem\" and the rest is read on.\n"
    "\n"
    "The planning options write one block a line, in address order (a plan in\n"
    "the order of its requests, then the unused blocks). Each line begins with\n"
    "the network, so that cut -d' ' -f1 lists them; first host, last host,\n"
    "broadcast address and host count follow where --report shows them. An\n"
    "IPv6 line goes on with its last address and its number of addresses.\n"
    "\n"
    "A plan file (.nqplan) holds networks divided into named blocks. --read-plan\n"
    "writes each block before its parts, the free space between them included;\n"
    "each row ends with the block's name, or (free). In JSON and CSV the\n"
    "columns depth, name, note, color and free follow. --save writes the\n"
    "blocks of a split, a plan (its unused blocks left free) or a summary as a\n"
    "plan file, replacing FILE in one step; with --read-plan, the plan read,\n"
    "tidied. 'netquill FILE.nqplan' opens the plan window on FILE.\n"
    "\n"
    "Exit status: 0 if all went well; 1 if a line read with - was bad, a plan\n"
    "does not fit, --compare answers apart, a plan file could not be read or\n"
    "saved or the output could not be written; 2 for a bad argument (no window\n"
    "opens).\n";

constexpr const char* VERSION_TEXT =
    "netquill " NETQUILL_VERSION "\n"
    "Copyright 2026 The Netquill developers.\n"
    "License MIT: <https://opensource.org/licenses/MIT>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// help_description is option's text in --help: "with" and the options of
// each of its uses, then its description, joined by "; ", each line folded
// at 54 columns, so that with the column of names before it the help keeps
// within 79.
std::string help_description(const Option& option)
{
    std::string joined;
    for (const Option_Use& use : option.uses) {
        if (use.with.Empty())
            continue;
        joined += (joined.empty() ? "with " : "; with ") + Option_List(use.with, true) + ": " + use.what;
    }
    if (option.description != nullptr)
        joined += (joined.empty() ? "" : "; ") + std::string(option.description);

    constexpr std::size_t width = 54;
    std::string folded;
    std::size_t line_start = 0;
    for (std::size_t i = 0; i <= joined.size(); ++i) {
        if (i < joined.size() && joined[i] != '\n')
            continue;
        std::string_view line(joined.data() + line_start, i - line_start);
        while (line.size() > width && line.rfind(' ', width) != std::string_view::npos) {
            const std::size_t space = line.rfind(' ', width);
            folded.append(line.substr(0, space)).push_back('\n');
            line.remove_prefix(space + 1);
        }
        folded.append(line);
        if (i < joined.size())
            folded.push_back('\n');
        line_start = i + 1;
    }
    return folded;
}

std::string help_text()
{
    std::string text = HELP_HEAD;
    constexpr std::size_t column = 25;
    for (std::size_t i = 0; i < OPTION_COUNT; ++i) {
        const Option& option = OPTIONS[i];
        std::string names = option.short_name != '\0' ? std::string("  -") + option.short_name + ", "
                                                        : std::string("      ");
        names += option.long_name;
        if (option.argument != nullptr)
            names += std::string("=") + option.argument;
        text += names;
        // A name too long for its column has its description below it.
        if (names.size() + 2 > column)
            text += "\n" + std::string(column, ' ');
        else
            text.append(column - names.size(), ' ');
        for (char c : help_description(option)) {
            text.push_back(c);
            if (c == '\n')
                text.append(column, ' ');
        }
        text.push_back('\n');
    }
    return text + HELP_TAIL;
}

// option_problem words what getopt_long refused in text, the argument where
// it stood, as GNU programs word it.
std::string option_problem(const std::string& text)
{
    if (text.rfind("--", 0) != 0)
        return std::string("invalid option -- '") + static_cast<char>(optopt) + "'";
    const std::string name = text.substr(0, text.find('='));
    if (optopt != 0)
        return "option '" + name + "' doesn't allow an argument";
    return "unrecognized option '" + name + "'";
}

// read_report_network reads an IPv4 address and mask for --report, a
// network of a size reserve does not allow being refused.
bool read_report_network(std::string_view text, Reserve reserve, std::uint32_t* ip, std::uint32_t* mask,
                         std::string* error)
{
    if (!Parse_Address_Mask(text, ip, mask, error))
        return false;
    const int prefix = __builtin_popcount(*mask);
    if (Size_Allowed<Ipv4>(reserve, prefix))
        return true;
    char network[16];
    *error = "--report " + std::string(network, Put_Dotted(network, *ip & *mask)) + "/" + std::to_string(prefix) +
             ": " + Allowed_Sizes<Ipv4>(reserve);
    return false;
}

int report_one(const std::string& argument, bool json, Reserve reserve)
{
    std::uint32_t ip = 0;
    std::uint32_t mask = 0;
    std::string error;
    std::string out;
    if (Is_Ipv6_Text(argument)) {
        Ipv6_Report report;
        if (!Write_Ipv6_Report(argument, json, &report, &out, &error, reserve))
            return Bad_Argument(error);
        if (json)
            out.push_back('\n');
    } else if (!read_report_network(argument, reserve, &ip, &mask, &error)) {
        return Bad_Argument(error);
    } else if (json) {
        Write_Json_Report(ip, mask, &out, reserve);
        out.push_back('\n');
    } else {
        Write_Text_Report(ip, mask, &out, reserve);
    }
    Write_Out(out);
    return Finish(STATUS_DONE);
}

}  // namespace

int Report_Lines(std::FILE* in, std::FILE* out_stream, std::FILE* err, bool json, Reserve reserve)
{
    const bool interactive = isatty(fileno(in)) != 0 || isatty(fileno(out_stream)) != 0;
    constexpr std::size_t block = 64 * 1024;
    std::string out;
    out.reserve(block + 4096);
    std::string error;
    Json_Writer json_writer(reserve);
    Ipv6_Report ipv6_report;
    bool any_bad = false;
    bool first = true;
    const bool read = Read_Lines(in, err, [&](std::string_view text, unsigned long number) {
        std::uint32_t ip = 0;
        std::uint32_t mask = 0;
        const bool ipv6 = Is_Ipv6_Text(text);
        const std::size_t before = out.size();
        if (!first && !json)
            out.push_back('\n');
        if (ipv6 ? !Write_Ipv6_Report(text, json, &ipv6_report, &out, &error, reserve)
                 : !read_report_network(text, reserve, &ip, &mask, &error)) {
            out.resize(before);
            Tell_Line_Problem(err, number, error);
            any_bad = true;
            return true;
        }
        if (!ipv6 && json)
            json_writer.Write(ip, mask, &out);
        else if (!ipv6)
            Write_Text_Report(ip, mask, &out, reserve);
        if (json)
            out.push_back('\n');
        first = false;
        if (interactive || out.size() >= block) {
            if (!Write_Out(out, out_stream))
                return false;
            out.clear();
            if (interactive)
                std::fflush(out_stream);
        }
        return true;
    });
    Write_Out(out, out_stream);
    return Finish(any_bad || !read ? STATUS_FAILED : STATUS_DONE, out_stream, err);
}

namespace {

// What the options asked for.
struct Options_Given {
    bool report = false, json = false, help = false, version = false, csv = false, subnets = false, ipv6 = false;
    Plan_Command plan;
    const char* second_plan = nullptr;  // a planning option after the first
    const char* reserve = nullptr;      // --reserve's argument, when given
    Option_Set named;                   // every option given
};

// read_options reads the options of argv into *given; a problem is told, and
// its exit status put in *status, with the answer false. On success optind
// is the first operand.
bool read_options(int argc, char** argv, Options_Given* given, int* status)
{
    std::vector<option> long_options;
    for (std::size_t i = 0; i < OPTION_COUNT; ++i)
        long_options.push_back({OPTIONS[i].long_name + 2, OPTIONS[i].argument != nullptr ? required_argument
                                                                                         : no_argument,
                                nullptr, static_cast<int>(OPTIONS[i].kind)});
    long_options.push_back({nullptr, 0, nullptr, 0});
    // The problems are told in our own words, in one line.
    opterr = 0;
    optind = 0;  // start afresh, as the tests call this more than once
    for (;;) {
        // The leading ':' makes a missing argument ':' rather than '?'.
        const int found = getopt_long(argc, argv, ":h", long_options.data(), nullptr);
        if (found == -1)
            return true;
        if (found == ':') {
            *status = Bad_Argument(std::string("option '") + argv[optind - 1] + "' requires an argument" +
                                   " (see 'netquill --help')");
            return false;
        }
        if (found == '?') {
            // getopt_long has moved past the argument it refused.
            *status = Bad_Argument(option_problem(argv[optind > 1 ? optind - 1 : 1]) + " (see 'netquill --help')");
            return false;
        }
        const Option_Kind kind = found == 'h' ? Option_Kind::HELP : static_cast<Option_Kind>(found);
        given->named = given->named.With(kind);
        switch (kind) {
        case Option_Kind::REPORT: given->report = true; break;
        case Option_Kind::JSON: given->json = true; break;
        case Option_Kind::HELP: given->help = true; break;
        case Option_Kind::VERSION: given->version = true; break;
        case Option_Kind::SUBNETS: given->subnets = true; break;
        case Option_Kind::IPV6_WINDOW: given->ipv6 = true; break;
        case Option_Kind::CSV: given->csv = true; break;
        case Option_Kind::EXCLUDE: given->plan.exclude.push_back(optarg); break;
        case Option_Kind::COUNT: given->plan.count = optarg; break;
        case Option_Kind::SAVE: given->plan.save = optarg; break;
        case Option_Kind::QUIET: given->plan.quiet = true; break;
        case Option_Kind::RESERVE: given->reserve = optarg; break;
        default:
            if (given->plan.kind == Option_Kind::NONE) {
                given->plan.kind = kind;
                if (optarg != nullptr)
                    given->plan.value = optarg;
            } else if (given->second_plan == nullptr) {
                given->second_plan = Option_Name(kind);
            }
            break;
        }
    }
}

// run_plan runs the planning option given, after the checks of what may go
// with it.
int run_plan(Options_Given given, int argc, char** argv)
{
    const std::string first = Option_Name(given.plan.kind);
    if (given.second_plan != nullptr)
        return Bad_Argument(first + " and " + given.second_plan + " cannot be given together");
    if (given.report)
        return Bad_Argument(first + " and --report cannot be given together");
    if (given.subnets || given.ipv6)
        return Bad_Argument(first + (given.subnets ? " and --subnets" : " and --ipv6") + " cannot be given together");
    if (given.json && given.csv)
        return Bad_Argument("--json and --csv cannot be given together");
    // --summarize takes --reserve standard, which keeps no address, as no
    // --reserve at all. Another provider is told apart: a summary's blocks
    // are not subnets, so nothing of theirs is kept.
    Option_Set named = given.named;
    if (given.plan.kind == Option_Kind::SUMMARIZE && given.plan.reserve == Reserve::STANDARD)
        named = named.Without(Option_Kind::RESERVE);
    const Option_Kind lone = Lone_Option(named);
    if (lone == Option_Kind::RESERVE && given.plan.kind == Option_Kind::SUMMARIZE)
        return Bad_Argument(std::string("--summarize takes no --reserve but standard: a summary's blocks are not "
                                        "subnets"));
    if (lone != Option_Kind::NONE)
        return Bad_Argument(Works_Only_Message(lone));
    given.plan.format = given.json ? Row_Format::JSON : given.csv ? Row_Format::CSV : Row_Format::TEXT;
    return Run_Plan_Command(given.plan, std::vector<std::string>(argv + optind, argv + argc));
}

// start_windows reads the address the windows start on into *start, or tells
// why it cannot.
int start_windows(const std::string& argument, Start_Request* start)
{
    std::string error;
    if (Is_Ipv6_Text(argument)) {
        Ipv6_Input input;
        if (!Parse_Ipv6(argument, &input, &error))
            return Bad_Argument(error);
        if (start->subnets)
            return Bad_Argument("--subnets takes an IPv4 network; 'netquill " + argument +
                                "' opens the IPv6 window on it");
        // The address as read, for the IPv6 window to start on.
        start->ipv6 = true;
        start->ipv6_text = Ipv6_Canonical(input.address) + (input.zone.empty() ? "" : "%") + input.zone + "/" +
                           std::to_string(input.prefix);
        return START_WINDOWS;
    }
    if (start->ipv6)
        return Bad_Argument("--ipv6 takes an IPv6 address, not '" + argument + "'");
    if (!Parse_Address_Mask(argument, &start->ip, &start->mask, &error))
        return Bad_Argument(error);
    return START_WINDOWS;
}

// start_plan_window sets the plan file the windows start on, or tells why
// it cannot be: the plan itself is read once, by the window.
int start_plan_window(const std::string& path, Start_Request* start)
{
    if (start->subnets || start->ipv6)
        return Bad_Argument(std::string(start->subnets ? "--subnets" : "--ipv6") + " takes an address, not the plan "
                            "file '" + path + "' ('netquill " + path + "' opens the plan window on it)");
    struct stat info{};
    if (stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) {
        std::fprintf(stderr, "%s: %s: %s\n", PROGRAM, path.c_str(),
                     std::strerror(S_ISDIR(info.st_mode) ? EISDIR : errno));
        return STATUS_FAILED;
    }
    start->plan_file = path;
    // The window keeps the file among its recent ones, found again from any
    // folder.
    if (path[0] != '/') {
        char* here = getcwd(nullptr, 0);
        if (here != nullptr)
            start->plan_file = std::string(here) + "/" + path;
        std::free(here);
    }
    return START_WINDOWS;
}

}  // namespace

bool Is_Plan_File_Name(std::string_view argument)
{
    constexpr std::string_view suffix = ".nqplan";
    return argument.size() > suffix.size() &&
           argument.compare(argument.size() - suffix.size(), suffix.size(), suffix) == 0;
}

int Run_Command_Line(int argc, char** argv, Start_Request* start)
{
    *start = Start_Request();
    if (argc <= 1)
        return START_WINDOWS;
    Options_Given given;
    int status = STATUS_DONE;
    if (!read_options(argc, argv, &given, &status))
        return status;
    if (given.help || given.version) {
        Write_Out(given.help ? help_text() : std::string(VERSION_TEXT));
        return Finish(STATUS_DONE);
    }
    if (given.reserve != nullptr && !Parse_Reserve(given.reserve, &given.plan.reserve))
        return Bad_Argument(std::string("--reserve ") + Quoted(given.reserve) + ": not a provider; give one of " +
                            Reserve_Names());
    if (given.plan.kind != Option_Kind::NONE)
        return run_plan(given, argc, argv);
    // --json alone is told after the operands: 'netquill --json A B' hears
    // that one ADDRESS is taken at most.
    if (const Option_Kind lone = Lone_Option(given.named.Without(Option_Kind::JSON)); lone != Option_Kind::NONE)
        return Bad_Argument(Works_Only_Message(lone));
    if (argc - optind > 1)
        return Bad_Argument(std::string("one ") + ADDRESS_ARGUMENT + " at most, but '" + argv[optind + 1] +
                            "' follows '" + argv[optind] + "' (see 'netquill --help')");

    const bool address_given = optind < argc;
    const std::string argument = address_given ? argv[optind] : std::string();
    if ((given.subnets || given.ipv6) && given.report)
        return Bad_Argument(std::string(given.subnets ? "--subnets" : "--ipv6") +
                            " and --report cannot be given together");
    if (given.subnets && given.ipv6)
        return Bad_Argument("--subnets and --ipv6 cannot be given together");
    if (Lone_Option(given.named) == Option_Kind::JSON)
        return Bad_Argument(Works_Only_Message(Option_Kind::JSON));
    if (given.report && !address_given)
        return Bad_Argument(std::string("--report needs ") + ADDRESS_ARGUMENT +
                            ", or - to read addresses from standard input");
    if (argument == "-") {
        if (!given.report)
            return Bad_Argument("- (standard input) works only with --report");
        return Report_Lines(stdin, stdout, stderr, given.json, given.plan.reserve);
    }
    if (given.report)
        return report_one(argument, given.json, given.plan.reserve);
    start->subnets = given.subnets;
    start->ipv6 = given.ipv6;
    if (address_given && Is_Plan_File_Name(argument))
        return start_plan_window(argument, start);
    return address_given ? start_windows(argument, start) : START_WINDOWS;
}
