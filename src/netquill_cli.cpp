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
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "netquill_ipv6.h"
#include "netquill_plan_cli.h"
#include "netquill_report.h"
#include "netquill_version.h"

std::uint32_t start_ip = DEFAULT_IP;
std::uint32_t start_mask = DEFAULT_MASK;
bool start_subnets = false;
bool start_ipv6 = false;
std::string start_ipv6_text;

namespace {

// Json_Writer writes reports as JSON objects. Each shape of report (with or
// without a multicast name, with or without hosts) has one object, built once
// and kept, whose values are overwritten in place: a new object for every
// line, built and torn down, made "--report --json -" half again as slow
// (0.6 s against 0.4 s for 100,000 lines).
class Json_Writer {
public:
    void Write(std::uint32_t ip, std::uint32_t mask, std::string* out);

private:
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
    const Report r = Compute_Report(ip, mask);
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
    out->append(j.dump());
}

}  // namespace

void Write_Json_Report(std::uint32_t ip, std::uint32_t mask, std::string* out)
{
    Json_Writer().Write(ip, mask, out);
}

namespace {

constexpr const char* PROGRAM = "netquill";
constexpr const char* ADDRESS_ARGUMENT = "ADDRESS[/PREFIX|/MASK]";

// The options, for the parser and for --help alike. The description's lines
// are joined by '\n'. An id is what getopt_long returns for the option: a
// short option's own letter, and for a long option alone a small number that
// no letter and no '?' (a refused option) can be.
enum Option_Id {
    REPORT = 1, JSON, VERSION, SPLIT, SPLIT_COUNT, SPLIT_HOSTS, PLAN, SUMMARIZE, EXCLUDE, COMPARE, CSV, SUBNETS, IPV6_WINDOW,
    HELP = 'h'
};

struct Option {
    Option_Id id;
    const char* short_name;
    const char* long_name;
    const char* argument;  // its name in --help, or null for none
    const char* description;
};
constexpr Option OPTIONS[] = {
    {REPORT, "", "report", nullptr,
     "write the details window's report to standard output\n"
     "and exit, without opening a window; with - for the\n"
     "address, read one address a line from standard input\n"
     "and write one report each"},
    {JSON, "", "json", nullptr,
     "with --report or a planning option: write each\n"
     "report or row as one JSON object on one line"},
    {SPLIT, "", "split", "/PREFIX", "write every subnet of NETWORK with this longer prefix\n(/26 or 26)"},
    {SPLIT_COUNT, "", "split-count", "N",
     "split NETWORK into N equal subnets, N rounded up to a\npower of two"},
    {SPLIT_HOSTS, "", "split-hosts", "H", "split NETWORK into the smallest subnets of H hosts\nor more"},
    {PLAN, "", "plan", "REQUESTS",
     "give each host count in REQUESTS, such as\n"
     "120=servers,60=lab,10, the smallest subnet of NETWORK\n"
     "that holds it; then the unused blocks"},
    {SUMMARIZE, "", "summarize", nullptr,
     "write the fewest blocks covering the ITEMs exactly;\n"
     "with -, read one ITEM (or text row) a line from\n"
     "standard input"},
    {EXCLUDE, "", "exclude", "ITEMS",
     "with --summarize: take out these ITEMs, joined by\n"
     "commas; may be given more than once"},
    {COMPARE, "", "compare", nullptr,
     "tell how ITEM A stands to ITEM B: inside, equal,\n"
     "contains, overlaps or apart"},
    {CSV, "", "csv", nullptr, "with a planning option: write a header line, then\none row a line, as CSV"},
    {SUBNETS, "", "subnets", nullptr,
     "open the Subnets window beside the calculator, on\n"
     "ADDRESS when given"},
    {IPV6_WINDOW, "", "ipv6", nullptr,
     "open the IPv6 window beside the calculator, on IPV6\n"
     "when given (an IPV6 alone opens it too)"},
    {HELP, "h", "help", nullptr, "display this help and exit"},
    {VERSION, "", "version", nullptr, "output version information and exit"},
};

// The texts of --help around the option table.
constexpr const char* HELP_HEAD =
    "Usage: netquill [ADDRESS[/PREFIX|/MASK]]\n"
    "  or:  netquill --report [--json] ADDRESS[/PREFIX|/MASK]\n"
    "  or:  netquill --report [--json] IPV6[%ZONE][/PREFIX]\n"
    "  or:  netquill --report [--json] -\n"
    "  or:  netquill --split /PREFIX|--split-count N|--split-hosts H\n"
    "                [--json|--csv] NETWORK\n"
    "  or:  netquill --plan REQUESTS [--json|--csv] NETWORK\n"
    "  or:  netquill --summarize [--exclude ITEMS]... [--json|--csv] ITEM...|-\n"
    "  or:  netquill --compare [--json|--csv] ITEM ITEM\n"
    "  or:  netquill --subnets [ADDRESS[/PREFIX|/MASK]]\n"
    "  or:  netquill [--ipv6] [IPV6[%ZONE][/PREFIX]]\n"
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
    "Exit status: 0 if all went well; 1 if a line read with - was bad, a plan\n"
    "does not fit, --compare answers apart or the output could not be\n"
    "written; 2 for a bad argument (no window opens).\n";

constexpr const char* VERSION_TEXT =
    "netquill " NETQUILL_VERSION "\n"
    "Copyright 2026 The Netquill developers.\n"
    "License MIT: <https://opensource.org/licenses/MIT>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

std::string help_text()
{
    std::string text = HELP_HEAD;
    constexpr std::size_t column = 25;
    for (const Option& option : OPTIONS) {
        std::string names = *option.short_name != '\0' ? std::string("  -") + option.short_name + ", "
                                                         : std::string("      ");
        names += std::string("--") + option.long_name;
        if (option.argument != nullptr)
            names += std::string("=") + option.argument;
        names += "  ";
        text += names;
        text.append(names.size() < column ? column - names.size() : 0, ' ');
        for (const char* c = option.description; *c != '\0'; ++c) {
            text.push_back(*c);
            if (*c == '\n')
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

int bad_argument(const std::string& problem)
{
    std::fprintf(stderr, "%s: %s\n", PROGRAM, problem.c_str());
    return 2;
}

bool write_out(const std::string& text, std::FILE* out = stdout)
{
    return text.empty() || std::fwrite(text.data(), 1, text.size(), out) == text.size();
}

// finish flushes out, standard output: the exit status is status, or 1 when
// the text did not all get written, told on err.
int finish(int status, std::FILE* out = stdout, std::FILE* err = stderr)
{
    if (std::fflush(out) != 0 || std::ferror(out)) {
        std::fprintf(err, "%s: cannot write to standard output: %s\n", PROGRAM, std::strerror(errno));
        return 1;
    }
    return status;
}

int report_one(const std::string& argument, bool json)
{
    std::uint32_t ip = 0;
    std::uint32_t mask = 0;
    std::string error;
    std::string out;
    if (Is_Ipv6_Text(argument)) {
        Ipv6_Report report;
        if (!Write_Ipv6_Report(argument, json, &report, &out, &error))
            return bad_argument(error);
        if (json)
            out.push_back('\n');
    } else if (!Parse_Address_Mask(argument, &ip, &mask, &error)) {
        return bad_argument(error);
    } else if (json) {
        Write_Json_Report(ip, mask, &out);
        out.push_back('\n');
    } else {
        Write_Text_Report(ip, mask, &out);
    }
    write_out(out);
    return finish(0);
}

}  // namespace

int Report_Lines(std::FILE* in, std::FILE* out_stream, std::FILE* err, bool json)
{
    const bool interactive = isatty(fileno(in)) != 0 || isatty(fileno(out_stream)) != 0;
    constexpr std::size_t block = 64 * 1024;
    std::string out;
    out.reserve(block + 4096);
    std::string error;
    Json_Writer json_writer;
    Ipv6_Report ipv6_report;
    char* line = nullptr;
    std::size_t capacity = 0;
    unsigned long number = 0;
    bool any_bad = false;
    bool first = true;
    ssize_t length;
    while ((length = getline(&line, &capacity, in)) >= 0) {
        ++number;
        const std::string_view text(line, static_cast<std::size_t>(length));
        const std::size_t start = text.find_first_not_of(" \t\r\n\v\f");
        if (start == std::string_view::npos || text[start] == '#')
            continue;
        std::uint32_t ip = 0;
        std::uint32_t mask = 0;
        const bool ipv6 = Is_Ipv6_Text(text);
        const std::size_t before = out.size();
        if (!first && !json)
            out.push_back('\n');
        if (ipv6 ? !Write_Ipv6_Report(text, json, &ipv6_report, &out, &error)
                 : !Parse_Address_Mask(text, &ip, &mask, &error)) {
            out.resize(before);
            std::fprintf(err, "%s: line %lu: %s\n", PROGRAM, number, error.c_str());
            any_bad = true;
            continue;
        }
        if (ipv6) {
            if (json)
                out.push_back('\n');
        } else if (json) {
            json_writer.Write(ip, mask, &out);
            out.push_back('\n');
        } else {
            Write_Text_Report(ip, mask, &out);
        }
        first = false;
        if (interactive || out.size() >= block) {
            if (!write_out(out, out_stream))
                break;
            out.clear();
            if (interactive)
                std::fflush(out_stream);
        }
    }
    const int read_errno = errno;
    const bool read_failed = std::ferror(in) != 0;
    std::free(line);
    write_out(out, out_stream);
    if (read_failed) {
        std::fprintf(err, "%s: cannot read standard input: %s\n", PROGRAM, std::strerror(read_errno));
        any_bad = true;
    }
    return finish(any_bad ? 1 : 0, out_stream, err);
}

int Run_Command_Line(int argc, char** argv, std::uint32_t* ip, std::uint32_t* mask)
{
    if (argc <= 1)
        return -1;
    start_subnets = false;
    start_ipv6 = false;
    start_ipv6_text.clear();

    std::vector<option> long_options;
    for (const Option& o : OPTIONS)
        long_options.push_back({o.long_name, o.argument != nullptr ? required_argument : no_argument, nullptr, o.id});
    long_options.push_back({nullptr, 0, nullptr, 0});

    bool report = false, json = false, help = false, version = false, csv = false;
    Plan_Command plan;
    const char* second_plan = nullptr;  // a planning option after the first
    // The problems are told in our own words, in one line.
    opterr = 0;
    optind = 0;  // start afresh, as the tests call this more than once
    for (;;) {
        // The leading ':' makes a missing argument ':' rather than '?'.
        const int found = getopt_long(argc, argv, ":h", long_options.data(), nullptr);
        if (found == -1)
            break;
        switch (found) {
        case REPORT: report = true; break;
        case JSON: json = true; break;
        case HELP: help = true; break;
        case VERSION: version = true; break;
        case SUBNETS: start_subnets = true; break;
        case IPV6_WINDOW: start_ipv6 = true; break;
        case CSV: csv = true; break;
        case EXCLUDE: plan.exclude.push_back(optarg); break;
        case SPLIT: case SPLIT_COUNT: case SPLIT_HOSTS: case PLAN: case SUMMARIZE: case COMPARE: {
            const Plan_Command::Kind kind = found == SPLIT ? Plan_Command::SPLIT
                                            : found == SPLIT_COUNT ? Plan_Command::SPLIT_COUNT
                                            : found == SPLIT_HOSTS ? Plan_Command::SPLIT_HOSTS
                                            : found == PLAN ? Plan_Command::PLAN
                                            : found == SUMMARIZE ? Plan_Command::SUMMARIZE
                                            : Plan_Command::COMPARE;
            if (plan.kind == Plan_Command::NONE) {
                plan.kind = kind;
                if (optarg != nullptr)
                    plan.value = optarg;
            } else if (second_plan == nullptr) {
                second_plan = Plan_Option_Name(kind);
            }
            break;
        }
        case ':':
            return bad_argument(std::string("option '") + argv[optind - 1] + "' requires an argument" +
                                " (see 'netquill --help')");
        default:
            // getopt_long has moved past the argument it refused.
            return bad_argument(option_problem(argv[optind > 1 ? optind - 1 : 1]) + " (see 'netquill --help')");
        }
    }
    if (help) {
        write_out(help_text());
        return finish(0);
    }
    if (version) {
        write_out(VERSION_TEXT);
        return finish(0);
    }
    if (plan.kind != Plan_Command::NONE) {
        const std::string first = Plan_Option_Name(plan.kind);
        if (second_plan != nullptr)
            return bad_argument(first + " and " + second_plan + " cannot be given together");
        if (report)
            return bad_argument(first + " and --report cannot be given together");
        if (start_subnets || start_ipv6)
            return bad_argument(first + (start_subnets ? " and --subnets" : " and --ipv6") +
                                " cannot be given together");
        if (json && csv)
            return bad_argument("--json and --csv cannot be given together");
        if (!plan.exclude.empty() && plan.kind != Plan_Command::SUMMARIZE)
            return bad_argument("--exclude works only with --summarize");
        plan.format = json ? Row_Format::JSON : csv ? Row_Format::CSV : Row_Format::TEXT;
        return Run_Plan_Command(plan, std::vector<std::string>(argv + optind, argv + argc));
    }
    if (csv)
        return bad_argument("--csv works only with --split, --split-count, --split-hosts, --plan, --summarize "
                            "or --compare");
    if (!plan.exclude.empty())
        return bad_argument("--exclude works only with --summarize");
    if (argc - optind > 1)
        return bad_argument(std::string("one ") + ADDRESS_ARGUMENT + " at most, but '" + argv[optind + 1] +
                            "' follows '" + argv[optind] + "' (see 'netquill --help')");

    const bool given = optind < argc;
    const std::string argument = given ? argv[optind] : std::string();
    if ((start_subnets || start_ipv6) && report)
        return bad_argument(std::string(start_subnets ? "--subnets" : "--ipv6") + " and --report cannot be given together");
    if (start_subnets && start_ipv6)
        return bad_argument("--subnets and --ipv6 cannot be given together");
    if (json && !report)
        return bad_argument("--json works only with --report or a planning option");
    if (report && !given)
        return bad_argument(std::string("--report needs ") + ADDRESS_ARGUMENT +
                            ", or - to read addresses from standard input");
    if (argument == "-") {
        if (!report)
            return bad_argument("- (standard input) works only with --report");
        return Report_Lines(stdin, stdout, stderr, json);
    }
    if (report)
        return report_one(argument, json);
    if (given && Is_Ipv6_Text(argument)) {
        Ipv6_Input input;
        std::string error;
        if (!Parse_Ipv6(argument, &input, &error))
            return bad_argument(error);
        if (start_subnets)
            return bad_argument("--subnets takes an IPv4 network; 'netquill " + argument +
                                "' opens the IPv6 window on it");
        // The address as read, for the IPv6 window to start on.
        start_ipv6 = true;
        start_ipv6_text = Ipv6_Canonical(input.address) + (input.zone.empty() ? "" : "%") + input.zone + "/" +
                          std::to_string(input.prefix);
        return -1;
    }
    if (given && start_ipv6)
        return bad_argument("--ipv6 takes an IPv6 address, not '" + argument + "'");
    if (given) {
        std::string error;
        if (!Parse_Address_Mask(argument, ip, mask, &error))
            return bad_argument(error);
    }
    return -1;
}
