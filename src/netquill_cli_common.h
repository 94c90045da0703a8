// What the two halves of the command line share: the program's name in its
// messages, the exit statuses, the table of options, and the writing of
// answers and problems. No toolkit.
#ifndef NETQUILL_NETQUILL_CLI_COMMON_H
#define NETQUILL_NETQUILL_CLI_COMMON_H

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

// The name the program's messages begin with: "netquill: ...".
constexpr const char* PROGRAM = "netquill";

// The exit statuses: all went well; a line read with - was bad, a plan does
// not fit, --compare answers apart, a plan file could not be read or saved
// or the output could not be written; a bad argument. START_WINDOWS is no exit status: the command line asks for the
// windows.
enum Exit_Status : int { STATUS_DONE = 0, STATUS_FAILED = 1, STATUS_BAD_ARGUMENT = 2, START_WINDOWS = -1 };

// The options. The planning commands, which write rows of blocks, come
// first, SPLIT to RANDOM_ULA. The order is also the order in which options
// given without what they work with are told, and the order of the options a
// message names.
enum class Option_Kind {
    NONE, SPLIT, SPLIT_COUNT, SPLIT_HOSTS, PLAN, SUMMARIZE, COMPARE,
    READ_PLAN,
    RANDOM_PRIVATE, RANDOM_ULA,
    REPORT, JSON, CSV, EXCLUDE, COUNT, SUBNETS, IPV6_WINDOW,
    SAVE, QUIET,
    HELP, VERSION,
    RESERVE
};

constexpr bool Is_Plan_Option(Option_Kind kind)
{
    return kind >= Option_Kind::SPLIT && kind <= Option_Kind::RANDOM_ULA;
}

// Option_Set is a set of options, one bit for each Option_Kind.
struct Option_Set {
    std::uint32_t bits = 0;

    static constexpr std::uint32_t Bit(Option_Kind kind) { return std::uint32_t{1} << static_cast<unsigned>(kind); }
    constexpr bool Has(Option_Kind kind) const { return (bits & Bit(kind)) != 0; }
    constexpr bool Empty() const { return bits == 0; }
    constexpr Option_Set With(Option_Kind kind) const { return {bits | Bit(kind)}; }
    constexpr Option_Set Without(Option_Kind kind) const { return {bits & ~Bit(kind)}; }
    constexpr Option_Set Meet(Option_Set other) const { return {bits & other.bits}; }
    constexpr Option_Set Join(Option_Set other) const { return {bits | other.bits}; }
    constexpr Option_Set Minus(Option_Set other) const { return {bits & ~other.bits}; }
    constexpr bool operator==(Option_Set other) const { return bits == other.bits; }
};
static_assert(static_cast<unsigned>(Option_Kind::RESERVE) < 32, "an Option_Set holds 32 kinds");

// Options_Of is the set of kinds.
template <typename... Kinds>
constexpr Option_Set Options_Of(Kinds... kinds)
{
    return {(Option_Set::Bit(kinds) | ... | 0u)};
}

// PLANNING_OPTIONS are SPLIT to RANDOM_ULA, which --help calls "a planning
// option".
constexpr Option_Set PLANNING_OPTIONS =
    Options_Of(Option_Kind::SPLIT, Option_Kind::SPLIT_COUNT, Option_Kind::SPLIT_HOSTS, Option_Kind::PLAN,
               Option_Kind::SUMMARIZE, Option_Kind::COMPARE, Option_Kind::READ_PLAN, Option_Kind::RANDOM_PRIVATE,
               Option_Kind::RANDOM_ULA);

// Option_Use is one thing an option does beside others: given with any
// option of with, it does what, whose lines are joined by '\n'. --help
// writes it "with --summarize: take out these ITEMs, ...".
struct Option_Use {
    Option_Set with;
    const char* what;
};

// One option, for the parser, the checks of what it is given with, and
// --help alike.
struct Option {
    Option_Kind kind;
    char short_name;           // its letter, or '\0' for none
    const char* long_name;     // "--split"
    const char* argument;      // its name in --help, or null for none
    // uses are what the option does beside other options, when it works
    // only beside them (--count beside --random-private or --random-ula);
    // none for an option that works by itself.
    Option_Use uses[2];
    // description is the rest of its text in --help, after the uses, its
    // lines joined by '\n'; null for none.
    const char* description;
};

// OPTIONS are the options in the order of --help.
extern const Option OPTIONS[];
extern const std::size_t OPTION_COUNT;

// Option_Name is the option that asks for kind, "--split" and so on.
const char* Option_Name(Option_Kind kind);

// Works_With is the set of options that kind works only beside: the union
// of its uses. It is empty for an option that works by itself.
Option_Set Works_With(Option_Kind kind);

// Lone_Option is the first option of given, in the order of Option_Kind,
// that is given without any option it works with; NONE when there is none.
Option_Kind Lone_Option(Option_Set given);

// Option_List words the options of set, in the order of Option_Kind:
// "--summarize, --random-private or --random-ula". With group_planning, the
// planning options, when set holds them all, are "a planning option" after
// the others: "--report or a planning option".
std::string Option_List(Option_Set set, bool group_planning);

// Works_Only_Message tells that kind was given without any option it works
// with: "--count works only with --random-private or --random-ula". The
// planning options are named one by one when they are all that kind works
// with (--csv), and are "a planning option" after the other options named
// (--json).
std::string Works_Only_Message(Option_Kind kind);

// Bad_Argument tells problem on standard error in one line and returns
// STATUS_BAD_ARGUMENT.
int Bad_Argument(const std::string& problem);

// Write_Out writes text to out whole; false when it could not.
bool Write_Out(std::string_view text, std::FILE* out = stdout);

// Finish flushes out (standard output): the exit status is status, or
// STATUS_FAILED when the text did not all get written, told on err.
int Finish(int status, std::FILE* out = stdout, std::FILE* err = stderr);

// Read_Lines calls each(line, number) for each line of in that is not blank
// and does not begin (after blanks) with '#', number counting every line from
// 1, until each returns false. It returns false when in could not be read,
// told on err.
bool Read_Lines(std::FILE* in, std::FILE* err,
                const std::function<bool(std::string_view line, unsigned long number)>& each);

// Tell_Line_Problem tells on err that line number was bad: "netquill: line
// N: problem".
void Tell_Line_Problem(std::FILE* err, unsigned long number, const std::string& problem);

#endif
