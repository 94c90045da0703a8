// What the two halves of the command line share.
#include "netquill_cli_common.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <sys/types.h>

namespace {

using K = Option_Kind;

}  // namespace

// Rows follow the order of --help, not of Option_Kind, so they are found by kind and never by
// index. A slot of uses left as {} has an empty set and a null text. Each kind but NONE has its
// row here; a kind without one would get an empty name and count as working by itself.
const Option OPTIONS[] = {
    {K::REPORT, '\0', "--report", nullptr, {},
     "write the details window's report to standard output\n"
     "and exit, without opening a window; with - for the\n"
     "address, read one address a line from standard input\n"
     "and write one report each"},
    {K::JSON, '\0', "--json", nullptr,
     {{Options_Of(K::REPORT).Join(PLANNING_OPTIONS), "write each\nreport or row as one JSON object on one line"}},
     nullptr},
    {K::SPLIT, '\0', "--split", "/PREFIX", {}, "write every subnet of NETWORK with this longer prefix\n(/26 or 26)"},
    {K::SPLIT_COUNT, '\0', "--split-count", "N", {},
     "split NETWORK into N equal subnets, N rounded up to a\npower of two"},
    {K::SPLIT_HOSTS, '\0', "--split-hosts", "H", {}, "split NETWORK into the smallest subnets of H hosts\nor more"},
    {K::PLAN, '\0', "--plan", "REQUESTS", {},
     "give each host count in REQUESTS, such as\n"
     "120=servers,60=lab,10, the smallest subnet of NETWORK\n"
     "that holds it; then the unused blocks"},
    {K::RESERVE, '\0', "--reserve", "PROVIDER",
     {{Options_Of(K::SPLIT, K::SPLIT_COUNT, K::SPLIT_HOSTS, K::PLAN, K::REPORT),
       "keep the addresses PROVIDER keeps in each\n"
       "subnet (standard, aws, azure or gcp), and its sizes"}},
     nullptr},
    {K::SUMMARIZE, '\0', "--summarize", nullptr, {},
     "write the fewest blocks covering the ITEMs exactly;\n"
     "with -, read one ITEM (or text row) a line from\n"
     "standard input"},
    {K::EXCLUDE, '\0', "--exclude", "ITEMS",
     {{Options_Of(K::SUMMARIZE), "take out these ITEMs, joined by\ncommas"},
      {Options_Of(K::RANDOM_PRIVATE, K::RANDOM_ULA), "draw\nno network that overlaps them"}},
     "may be given more\nthan once"},
    {K::COMPARE, '\0', "--compare", nullptr, {},
     "tell how ITEM A stands to ITEM B: inside, equal,\n"
     "contains, overlaps or apart"},
    {K::RANDOM_PRIVATE, '\0', "--random-private", "/PREFIX", {},
     "write a private IPv4 network of this prefix (/8 to\n"
     "/32), drawn at random from 10.0.0.0/8, 172.16.0.0/12\n"
     "and 192.168.0.0/16"},
    {K::RANDOM_ULA, '\0', "--random-ula", "/PREFIX", {},
     "write a unique local IPv6 network of this prefix\n"
     "(/48 to /64) in fd00::/8, its Global ID drawn at\n"
     "random (RFC 4193)"},
    {K::COUNT, '\0', "--count", "N",
     {{Options_Of(K::RANDOM_PRIVATE, K::RANDOM_ULA), "write N\ndifferent networks, in address order"}}, nullptr},
    {K::CSV, '\0', "--csv", nullptr, {{PLANNING_OPTIONS, "write a header line, then\none row a line, as CSV"}},
     nullptr},
    {K::READ_PLAN, '\0', "--read-plan", "FILE", {},
     "write every block of the plan FILE, one a line, each\n"
     "before its parts, free space included"},
    {K::SAVE, '\0', "--save", "FILE",
     {{Options_Of(K::SPLIT, K::SPLIT_COUNT, K::SPLIT_HOSTS, K::PLAN, K::SUMMARIZE, K::READ_PLAN),
       "save the blocks as a\nplan FILE too"}},
     nullptr},
    {K::QUIET, '\0', "--quiet", nullptr, {{Options_Of(K::SAVE), "write no rows to standard output"}}, nullptr},
    {K::SUBNETS, '\0', "--subnets", nullptr, {},
     "open the Subnets window beside the calculator, on\n"
     "ADDRESS when given"},
    {K::IPV6_WINDOW, '\0', "--ipv6", nullptr, {},
     "open the IPv6 window beside the calculator, on IPV6\n"
     "when given (an IPV6 alone opens it too)"},
    {K::HELP, 'h', "--help", nullptr, {}, "display this help and exit"},
    {K::VERSION, '\0', "--version", nullptr, {}, "output version information and exit"},
};
// The header declares the array without its size, so the count can only be taken here, where the
// initializer is in view.
const std::size_t OPTION_COUNT = sizeof OPTIONS / sizeof OPTIONS[0];

namespace {

// Null for a kind without a row, which is the case for NONE; both callers test for it.
const Option* find_option(Option_Kind kind)
{
    for (std::size_t i = 0; i < OPTION_COUNT; ++i)
        if (OPTIONS[i].kind == kind)
            return &OPTIONS[i];
    return nullptr;
}

// each_kind is each kind of set, in the order of Option_Kind.
std::vector<Option_Kind> each_kind(Option_Set set)
{
    std::vector<Option_Kind> kinds;
    // RESERVE is the bound because it is the last enumerator: a kind added after it would be left
    // out of the messages and the checks until this bound moves.
    for (unsigned k = 0; k <= static_cast<unsigned>(Option_Kind::RESERVE); ++k)
        if (set.Has(static_cast<Option_Kind>(k)))
            kinds.push_back(static_cast<Option_Kind>(k));
    return kinds;
}

}  // namespace

const char* Option_Name(Option_Kind kind)
{
    const Option* option = find_option(kind);
    // Empty rather than null, since Option_List and Works_Only_Message build a std::string from
    // it.
    return option != nullptr ? option->long_name : "";
}

// An unused slot of uses adds nothing to the union. For EXCLUDE the two slots give SUMMARIZE,
// RANDOM_PRIVATE and RANDOM_ULA.
Option_Set Works_With(Option_Kind kind)
{
    Option_Set with;
    if (const Option* option = find_option(kind))
        for (const Option_Use& use : option->uses)
            with = with.Join(use.with);
    return with;
}

// One partner is enough, and each kind is checked by itself. With only --save and --quiet given,
// QUIET has its partner SAVE, but SAVE has none of its own, so SAVE is returned.
Option_Kind Lone_Option(Option_Set given)
{
    for (Option_Kind kind : each_kind(given)) {
        const Option_Set with = Works_With(kind);
        if (!with.Empty() && given.Meet(with).Empty())
            return kind;
    }
    return Option_Kind::NONE;
}

std::string Option_List(Option_Set set, bool group_planning)
{
    std::vector<std::string> names;
    // Grouping needs all nine planning options in set; with one missing, those present are named
    // one by one.
    const bool grouped = group_planning && set.Meet(PLANNING_OPTIONS) == PLANNING_OPTIONS;
    for (Option_Kind kind : each_kind(grouped ? set.Minus(PLANNING_OPTIONS) : set))
        names.push_back(Option_Name(kind));
    if (grouped)
        names.push_back("a planning option");
    std::string text;
    // For three names the separators are ", " and " or ", for two only " or "; one name stands
    // alone and an empty set gives an empty text.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? " or " : ", ";
        text += names[i];
    }
    return text;
}

std::string Works_Only_Message(Option_Kind kind)
{
    const Option_Set with = Works_With(kind);
    // Grouping is turned off only when with is exactly PLANNING_OPTIONS, as for --csv. For
    // --reserve it is on but changes nothing, because its set lacks some planning options.
    return std::string(Option_Name(kind)) + " works only with " + Option_List(with, !(with == PLANNING_OPTIONS));
}

int Bad_Argument(const std::string& problem)
{
    std::fprintf(stderr, "%s: %s\n", PROGRAM, problem.c_str());
    return STATUS_BAD_ARGUMENT;
}

// True means that the stream took all the bytes, which may still be in its buffer; a failure to
// write them out later shows up in Finish.
bool Write_Out(std::string_view text, std::FILE* out)
{
    return text.empty() || std::fwrite(text.data(), 1, text.size(), out) == text.size();
}

int Finish(int status, std::FILE* out, std::FILE* err)
{
    // The flush brings out errors of text still buffered, and ferror those of earlier writes,
    // whose mark stays on the stream even when this flush succeeds. Either one replaces the status
    // passed in.
    if (std::fflush(out) != 0 || std::ferror(out)) {
        std::fprintf(err, "%s: cannot write to standard output: %s\n", PROGRAM, std::strerror(errno));
        return STATUS_FAILED;
    }
    return status;
}

// The line given to each still has its leading blanks and its newline, and points into a buffer
// that the next getline overwrites, so each must copy what it wants to keep.
bool Read_Lines(std::FILE* in, std::FILE* err,
                const std::function<bool(std::string_view line, unsigned long number)>& each)
{
    // Starting from null and 0, getline allocates the buffer and enlarges it as needed; it is
    // reused for every line and freed once after the loop.
    char* line = nullptr;
    std::size_t capacity = 0;
    unsigned long number = 0;
    ssize_t length;
    while ((length = getline(&line, &capacity, in)) >= 0) {
        ++number;
        const std::string_view text(line, static_cast<std::size_t>(length));
        const std::size_t start = text.find_first_not_of(" \t\r\n\v\f");
        if (start == std::string_view::npos || text[start] == '#')
            continue;
        // Stopping here is no read error, so the result is still true unless the stream has its
        // error mark.
        if (!each(text, number))
            break;
    }
    // Saved at once, because later library calls may change errno. getline returns -1 at the end
    // of input as well as on an error, and ferror tells the two apart.
    const int read_errno = errno;
    const bool read_failed = std::ferror(in) != 0;
    std::free(line);
    if (read_failed)
        std::fprintf(err, "%s: cannot read standard input: %s\n", PROGRAM, std::strerror(read_errno));
    return !read_failed;
}

void Tell_Line_Problem(std::FILE* err, unsigned long number, const std::string& problem)
{
    std::fprintf(err, "%s: line %lu: %s\n", PROGRAM, number, problem.c_str());
}
