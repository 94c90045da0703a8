// What the two halves of the command line share.
#include "netquill_cli_common.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <sys/types.h>

const Option OPTIONS[] = {
    {Option_Kind::REPORT, '\0', "--report", nullptr,
     "write the details window's report to standard output\n"
     "and exit, without opening a window; with - for the\n"
     "address, read one address a line from standard input\n"
     "and write one report each"},
    {Option_Kind::JSON, '\0', "--json", nullptr,
     "with --report or a planning option: write each\n"
     "report or row as one JSON object on one line"},
    {Option_Kind::SPLIT, '\0', "--split", "/PREFIX", "write every subnet of NETWORK with this longer prefix\n(/26 or 26)"},
    {Option_Kind::SPLIT_COUNT, '\0', "--split-count", "N",
     "split NETWORK into N equal subnets, N rounded up to a\npower of two"},
    {Option_Kind::SPLIT_HOSTS, '\0', "--split-hosts", "H", "split NETWORK into the smallest subnets of H hosts\nor more"},
    {Option_Kind::PLAN, '\0', "--plan", "REQUESTS",
     "give each host count in REQUESTS, such as\n"
     "120=servers,60=lab,10, the smallest subnet of NETWORK\n"
     "that holds it; then the unused blocks"},
    {Option_Kind::RESERVE, '\0', "--reserve", "PROVIDER",
     "with --split, --split-count, --split-hosts, --plan or\n"
     "--report: keep the addresses PROVIDER keeps in each\n"
     "subnet (standard, aws, azure or gcp), and its sizes"},
    {Option_Kind::SUMMARIZE, '\0', "--summarize", nullptr,
     "write the fewest blocks covering the ITEMs exactly;\n"
     "with -, read one ITEM (or text row) a line from\n"
     "standard input"},
    {Option_Kind::EXCLUDE, '\0', "--exclude", "ITEMS",
     "with --summarize: take out these ITEMs, joined by\n"
     "commas; with --random-private or --random-ula: draw\n"
     "no network that overlaps them; may be given more\n"
     "than once"},
    {Option_Kind::COMPARE, '\0', "--compare", nullptr,
     "tell how ITEM A stands to ITEM B: inside, equal,\n"
     "contains, overlaps or apart"},
    {Option_Kind::RANDOM_PRIVATE, '\0', "--random-private", "/PREFIX",
     "write a private IPv4 network of this prefix (/8 to\n"
     "/32), drawn at random from 10.0.0.0/8, 172.16.0.0/12\n"
     "and 192.168.0.0/16"},
    {Option_Kind::RANDOM_ULA, '\0', "--random-ula", "/PREFIX",
     "write a unique local IPv6 network of this prefix\n"
     "(/48 to /64) in fd00::/8, its Global ID drawn at\n"
     "random (RFC 4193)"},
    {Option_Kind::COUNT, '\0', "--count", "N",
     "with --random-private or --random-ula: write N\n"
     "different networks, in address order"},
    {Option_Kind::CSV, '\0', "--csv", nullptr, "with a planning option: write a header line, then\none row a line, as CSV"},
    {Option_Kind::READ_PLAN, '\0', "--read-plan", "FILE",
     "write every block of the plan FILE, one a line, each\n"
     "before its parts, free space included"},
    {Option_Kind::SAVE, '\0', "--save", "FILE",
     "with --split, --split-count, --split-hosts, --plan,\n"
     "--summarize or --read-plan: save the blocks as a\n"
     "plan FILE too"},
    {Option_Kind::QUIET, '\0', "--quiet", nullptr, "with --save: write no rows to standard output"},
    {Option_Kind::SUBNETS, '\0', "--subnets", nullptr,
     "open the Subnets window beside the calculator, on\n"
     "ADDRESS when given"},
    {Option_Kind::IPV6_WINDOW, '\0', "--ipv6", nullptr,
     "open the IPv6 window beside the calculator, on IPV6\n"
     "when given (an IPV6 alone opens it too)"},
    {Option_Kind::HELP, 'h', "--help", nullptr, "display this help and exit"},
    {Option_Kind::VERSION, '\0', "--version", nullptr, "output version information and exit"},
};
const std::size_t OPTION_COUNT = sizeof OPTIONS / sizeof OPTIONS[0];

const char* Option_Name(Option_Kind kind)
{
    for (std::size_t i = 0; i < OPTION_COUNT; ++i)
        if (OPTIONS[i].kind == kind)
            return OPTIONS[i].long_name;
    return "";
}

int Bad_Argument(const std::string& problem)
{
    std::fprintf(stderr, "%s: %s\n", PROGRAM, problem.c_str());
    return STATUS_BAD_ARGUMENT;
}

bool Write_Out(std::string_view text, std::FILE* out)
{
    return text.empty() || std::fwrite(text.data(), 1, text.size(), out) == text.size();
}

int Finish(int status, std::FILE* out, std::FILE* err)
{
    if (std::fflush(out) != 0 || std::ferror(out)) {
        std::fprintf(err, "%s: cannot write to standard output: %s\n", PROGRAM, std::strerror(errno));
        return STATUS_FAILED;
    }
    return status;
}

bool Read_Lines(std::FILE* in, std::FILE* err,
                const std::function<bool(std::string_view line, unsigned long number)>& each)
{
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
        if (!each(text, number))
            break;
    }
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
