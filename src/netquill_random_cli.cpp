// --random-private and --random-ula: fresh networks drawn at random
// (netquill_random.h), written as the rows of a split.
#include <charconv>
#include <cstdio>
#include <type_traits>

#include "netquill_plan_cli.h"
#include "netquill_random.h"
#include "netquill_text.h"

namespace {

// The two kinds of draw: the networks' family, pool and sizes, and the word
// for them in messages.
template <class F>
struct Draw_Kind;

// draw<F> takes from this trait all that differs between the two families, so its steps are
// written once. Excluded picks the exclusion list of the family being drawn, and Other names the
// family whose exclusions draw refuses.
template <>
struct Draw_Kind<Ipv4> {
    static constexpr int SHORTEST = PRIVATE_SHORTEST;
    static constexpr int LONGEST = PRIVATE_LONGEST;
    static constexpr const char* WHAT = "private";
    static std::vector<Net_Block<Ipv4>> Pool() { return Private_Pool(); }
    static std::vector<Net_Range<Ipv4>>& Excluded(Item_Lists& lists) { return lists.v4; }
    static const char* Other() { return "IPv6"; }
};

template <>
struct Draw_Kind<Ipv6> {
    static constexpr int SHORTEST = ULA_SHORTEST;
    static constexpr int LONGEST = ULA_LONGEST;
    static constexpr const char* WHAT = "unique local";
    static std::vector<Net_Block<Ipv6>> Pool() { return Ula_Pool(); }
    static std::vector<Net_Range<Ipv6>>& Excluded(Item_Lists& lists) { return lists.v6; }
    static const char* Other() { return "IPv4"; }
};

// read_count_option reads --count: 1 to DRAW_AT_MOST, 1 when not given.
bool read_count_option(const char* text, std::uint64_t* count, std::string* error)
{
    // Without the option *count keeps what the caller put there, which is 1 in draw.
    if (text == nullptr)
        return true;
    const std::string_view digits(text);
    const auto [end, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), *count);
    // The test for empty text comes first because digits[0] may be read only when there is a
    // digit. Comparing end with the end of the text refuses "12x", where from_chars stops after
    // 12, and the leading zero test refuses "010".
    if (digits.empty() || problem != std::errc() || end != digits.data() + digits.size() || *count == 0 ||
        digits[0] == '0') {
        *error = "--count " + Quoted(digits) + ": not a decimal count of 1 or more";
        return false;
    }
    if (*count > DRAW_AT_MOST) {
        *error = "--count " + std::string(digits) + ": at most " + std::to_string(DRAW_AT_MOST) + " networks at once";
        return false;
    }
    return true;
}

// Every argument is checked before the draw, and rows are written only once the whole draw has
// succeeded, so a refusal never follows part of a list.
template <class F>
int draw(const Plan_Command& command)
{
    using Kind = Draw_Kind<F>;
    const std::string option = Option_Name(command.kind);
    int prefix = 0;
    if (!Read_Prefix_Option(command.value, Kind::SHORTEST, Kind::LONGEST, &prefix))
        return Bad_Argument(option + " " + Quoted(command.value) + ": not a prefix length (/" +
                            std::to_string(Kind::SHORTEST) + " to /" + std::to_string(Kind::LONGEST) + ")");
    std::uint64_t count = 1;
    std::string error;
    if (!read_count_option(command.count, &count, &error))
        return Bad_Argument(error);
    Item_Lists exclude;
    if (!Read_Exclusions(command.exclude, &exclude, &error))
        return Bad_Argument(error);
    // An exclusion of the other family could never touch a drawn network, so it is refused rather
    // than silently ignored.
    if (!(std::is_same_v<F, Ipv4> ? exclude.v6.empty() : exclude.v4.empty()))
        return Bad_Argument("--exclude: " + option + " draws no " + Kind::Other() + " network");

    std::vector<Net_Block<F>> drawn;
    const std::string asked = option + " /" + std::to_string(prefix) +
                              (command.count != nullptr ? " --count " + std::to_string(count) : "");
    if (!Draw_Networks(Kind::Pool(), prefix, Kind::Excluded(exclude), count, System_Random, &drawn)) {
        const uint128 left = Candidates_Left(Kind::Pool(), prefix, Kind::Excluded(exclude));
        // The cast of left loses nothing: the draw failed because left is below count, which is at
        // most DRAW_AT_MOST. The temporary strings live until fprintf returns, so their c_str()
        // pointers stay valid.
        std::fprintf(stderr, "%s: %s: %s\n", PROGRAM, asked.c_str(),
                     left == 0 ? (std::string("no ") + Kind::WHAT + " /" + std::to_string(prefix) +
                                  " is left outside the excluded ones").c_str()
                               : ("only " + std::to_string(static_cast<std::uint64_t>(left)) + " " + Kind::WHAT +
                                  " /" + std::to_string(prefix) + (left == 1 ? " is" : " are") + " left").c_str());
        return STATUS_FAILED;
    }
    Row_Writer writer(command.format, false, std::is_same_v<F, Ipv4>);
    bool written = writer.Header();
    // A false from Header or Row ends the loop and skips Flush.
    for (std::size_t i = 0; written && i < drawn.size(); ++i)
        written = writer.Row(drawn[i]);
    if (written)
        writer.Flush();
    return Finish(STATUS_DONE);
}

}  // namespace

int Run_Random_Command(const Plan_Command& command, const std::vector<std::string>& operands)
{
    if (!operands.empty())
        return Bad_Argument(std::string(Option_Name(command.kind)) + " takes no NETWORK, but '" + operands[0] +
                            "' was given");
    // Any kind but RANDOM_PRIVATE draws IPv6, so the caller must pass only the two random kinds.
    return command.kind == Option_Kind::RANDOM_PRIVATE ? draw<Ipv4>(command) : draw<Ipv6>(command);
}
