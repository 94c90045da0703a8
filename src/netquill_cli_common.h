// What the two halves of the command line share: the program's name in its
// messages, the exit statuses, the table of options, and the writing of
// answers and problems. No toolkit.
#ifndef NETQUILL_NETQUILL_CLI_COMMON_H
#define NETQUILL_NETQUILL_CLI_COMMON_H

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
// first, SPLIT to RANDOM_ULA.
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

// One option, for the parser and for --help alike. The description's lines
// are joined by '\n'.
struct Option {
    Option_Kind kind;
    char short_name;           // its letter, or '\0' for none
    const char* long_name;     // "--split"
    const char* argument;      // its name in --help, or null for none
    const char* description;
};

// OPTIONS are the options in the order of --help.
extern const Option OPTIONS[];
extern const std::size_t OPTION_COUNT;

// Option_Name is the option that asks for kind, "--split" and so on.
const char* Option_Name(Option_Kind kind);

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
