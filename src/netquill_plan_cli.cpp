// The planning commands of the command line: reading their arguments and
// answering them with the row writer (netquill_rows.h).
#include "netquill_plan_cli.h"

#include <charconv>
#include <cstdio>
#include <string_view>
#include <type_traits>
#include <vector>

#include "netquill_ipv6.h"
#include "netquill_plan.h"
#include "netquill_report.h"
#include "netquill_text.h"

namespace {

// ---- Reading arguments ----

// address_count is the number of addresses in a block of prefix, in decimal.
template <class F>
std::string address_count(int prefix)
{
    // The IPv4 host mask is widened to 64 bits before 1 is added, so a /24 gives 255 + 1 = 256 and
    // a /0 gives 4294967296 instead of wrapping to 0 in 32 bits. IPv6 counts can pass 64 bits, so
    // they come as ready text.
    if constexpr (std::is_same_v<F, Ipv6>)
        return Ipv6_Count_Text(prefix);
    else
        return std::to_string(std::uint64_t{Host_Mask<Ipv4>(prefix)} + 1);
}

// read_network reads the NETWORK operand; host bits set are dropped, as the
// details window reads 10.0.0.1/24 as 10.0.0.0/24.
bool read_network(const std::string& text, Net_Block<Ipv4>* block, std::string* error)
{
    std::uint32_t ip = 0;
    std::uint32_t mask = 0;
    if (!Parse_Address_Mask(text, &ip, &mask, error))
        return false;
    const int prefix = __builtin_popcount(mask);
    *block = Net_Block<Ipv4>{ip & mask, prefix};
    return true;
}

// read_count reads a decimal count of 1 or more that fits in 64 bits.
bool read_count(std::string_view text, std::uint64_t* value)
{
    // Signs, blanks and empty text stop here. Zero does pass: callers that need at least 1 test
    // for it themselves, and Read_Prefix_Option relies on it to accept /0.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    // A number past 64 bits comes back as an error with *value left as it was, so callers must not
    // read *value after a false answer.
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), *value);
    return problem == std::errc() && end == text.data() + text.size();
}

// split_hosts_prefix reads --split-hosts' count into the prefix of its
// subnets in parent, or tells why there is none.
int split_hosts_prefix(const Plan_Command& command, const Net_Block<Ipv4>& parent, int* new_prefix)
{
    const std::string option = Option_Name(command.kind);
    std::uint64_t number = 0;
    if (!read_count(command.value, &number))
        return Bad_Argument(option + " " + Quoted(command.value) + ": not a decimal count of hosts");
    if (number == 0)
        return Bad_Argument(option + " 0: a subnet needs at least 1 host");
    const Reserve reserve = command.reserve;
    *new_prefix = Plan_Request_Prefix(number, reserve);
    // A negative prefix means that no subnet size serves this many hosts. With a provider's
    // reserve the limit is the provider's own, so it is told before the parent is looked at.
    if (*new_prefix < 0 && reserve != Reserve::STANDARD)
        return Bad_Argument(option + " " + command.value + ": " + Most_Hosts_Text(reserve));
    // A larger prefix number is a smaller block, so the subnets fit when theirs is at least the
    // parent's. A negative prefix can't pass this test, and everything below only picks the
    // message for the refusal.
    if (*new_prefix >= parent.prefix)
        return STATUS_DONE;
    const std::string network = Network_Text(parent);
    // A parent whose own size the provider does not allow is told as such, rather than by a host
    // count for it.
    if (!Size_Allowed<Ipv4>(reserve, parent.prefix))
        return Bad_Argument(option + " " + command.value + ": " + network + ": " + Allowed_Sizes<Ipv4>(reserve));
    const std::uint64_t most = Hosts_Of(reserve, parent).count;
    return Bad_Argument(option + " " + command.value + ": " + network +
                        (most == 0 ? " holds no hosts" : " holds at most " + std::to_string(most) + " hosts"));
}

// split is one template for both families, so its default case must compile for IPv6 too, and this
// overload lets it. Run_Plan_Command turns --split-hosts away for an IPv6 network before split is
// called.
int split_hosts_prefix(const Plan_Command&, const Net_Block<Ipv6>&, int*)
{
    return STATUS_BAD_ARGUMENT;  // refused before: IPv6 counts no hosts
}

// ---- The commands ----

template <class F>
int split(const Plan_Command& command, const Net_Block<F>& parent)
{
    // Works in three steps: the switch turns the option's argument into new_prefix or returns with
    // a refusal, then the split is saved, then the rows are written. Each case must leave
    // new_prefix between the parent's prefix and F::BITS before it breaks out.
    const std::string option = Option_Name(command.kind);
    const std::string network = Network_Text(parent);
    int new_prefix = -1;
    std::uint64_t number = 0;
    switch (command.kind) {
    case Option_Kind::SPLIT: {
        if (!Read_Prefix_Option(command.value, 0, F::BITS, &new_prefix))
            return Bad_Argument(option + " " + Quoted(command.value) + ": not a prefix length (/0 to /" +
                                std::to_string(F::BITS) + ")");
        // A prefix equal to the parent's is let through and gives one subnet, the parent itself.
        if (new_prefix < parent.prefix)
            return Bad_Argument(option + " /" + std::to_string(new_prefix) + ": shorter than the prefix of " +
                                network);
        if (!Size_Allowed<F>(command.reserve, new_prefix))
            return Bad_Argument(option + " /" + std::to_string(new_prefix) + ": " + Allowed_Sizes<F>(command.reserve));
        break;
    }
    case Option_Kind::SPLIT_COUNT: {
        if (!read_count(command.value, &number)) {
            // An IPv6 network may hold 2^64 addresses and more: a count of
            // too many digits for 64 bits is refused below as too large.
            const bool digits = !command.value.empty() &&
                                command.value.find_first_not_of("0123456789") == std::string::npos;
            // For IPv6, text of digits alone can only have failed by overflowing, so it goes on as
            // the largest 64-bit number. For IPv4 each failure ends here.
            if (!std::is_same_v<F, Ipv6> || !digits)
                return Bad_Argument(option + " " + Quoted(command.value) + ": not a decimal count");
            number = ~std::uint64_t{0};
        }
        if (number == 0)
            return Bad_Argument(option + " 0: the count must be 1 or more");
        std::uint64_t rounded = 0;
        // The count becomes a prefix by taking the next power of two: 5 subnets of a /24 need 3
        // more bits, which gives /27 and rounded = 8.
        new_prefix = Split_Prefix_For_Count(parent.prefix, F::BITS, number, &rounded);
        if (new_prefix < 0) {
            const int width = F::BITS - parent.prefix;  // the parent holds 2^width addresses
            // The width is tested first because shifting a 64-bit value by 64 or more is
            // undefined. An IPv4 /24 has width 8, so a count of 300 is above 256 and is told the
            // address count; an IPv6 /48 has width 80 and goes on to the 2^63 message.
            if (width < 64 && number > std::uint64_t{1} << width)
                return Bad_Argument(option + " " + command.value + ": " + network + " holds only " +
                                    address_count<F>(parent.prefix) + " addresses");
            return Bad_Argument(option + " " + Quoted(command.value) +
                                ": at most 9223372036854775808 (2^63) subnets by count; --split /PREFIX cuts into "
                                "more");
        }
        if (!Size_Allowed<F>(command.reserve, new_prefix))
            return Bad_Argument(option + " " + command.value + " (/" + std::to_string(new_prefix) +
                                "): " + Allowed_Sizes<F>(command.reserve));
        // The rounding is told on standard error, which keeps standard output to rows alone.
        if (rounded != number)
            std::fprintf(stderr, "%s: %llu rounded up to %llu\n", PROGRAM, static_cast<unsigned long long>(number),
                         static_cast<unsigned long long>(rounded));
        break;
    }
    // The prefix comes from a host count here. STATUS_DONE means that new_prefix was set; any
    // other status has its message told already and is passed on as it is.
    default: {
        const int status = split_hosts_prefix(command, parent, &new_prefix);
        if (status != STATUS_DONE)
            return status;
        break;
    }
    }

    // Saving comes before the first row, so a failed save ends the command with nothing on
    // standard output. The call is made without --save too, as Save_Split looks at command.save
    // itself.
    if (const int saved = Save_Split(command, parent, new_prefix); saved != STATUS_DONE)
        return saved;
    if (command.quiet)
        return Finish(STATUS_DONE);
    Row_Writer writer(command.format, false, !std::is_same_v<F, Ipv6>, command.reserve);
    // The result of Row goes back to Each_Subnet from the callback, so a failed write can end the
    // walk instead of running through up to millions of subnets. Flush is called only when the
    // header and the rows all went well.
    if (writer.Header())
        if (Each_Subnet(parent, new_prefix, [&writer](const Net_Block<F>& block) { return writer.Row(block); }))
            writer.Flush();
    return Finish(STATUS_DONE);
}

// Checks the requests, places them, and only then saves and writes. A plan that does not fit
// leaves before both, so neither a file nor a row comes from it.
int plan(const Plan_Command& command, const Net_Block<Ipv4>& parent)
{
    std::vector<Plan_Request> requests;
    std::string error;
    if (!Parse_Plan_Requests(command.value, &requests, &error))
        return Bad_Argument("--plan: " + error);
    // Refused_Request answers with the reason as text, and an empty text means that the requests
    // can be placed under this reserve.
    if (const std::string refused = Refused_Request(requests, command.reserve); !refused.empty())
        return Bad_Argument("--plan: " + refused);
    const Plan_Result result = Plan_Subnets(parent, requests, command.reserve);
    if (!result.fits()) {
        std::fprintf(stderr, "%s: the plan does not fit in %s: %llu addresses missing\n", PROGRAM,
                     Network_Text(parent).c_str(), static_cast<unsigned long long>(result.missing));
        return STATUS_FAILED;
    }
    if (const int saved = Save_Planned(command, parent, requests, result); saved != STATUS_DONE)
        return saved;
    if (command.quiet)
        return Finish(STATUS_DONE);
    Row_Writer writer(command.format, true, true, command.reserve);
    bool written = writer.Header();
    // result.blocks runs parallel to requests: block i answers request i. The rows therefore keep
    // the order in which the requests were given, whatever the blocks' addresses are.
    for (std::size_t i = 0; written && i < requests.size(); ++i)
        written = writer.Row(result.blocks[i], &requests[i]);
    // Unused blocks follow the planned ones and have no request, which the null pointer tells the
    // writer.
    for (std::size_t i = 0; written && i < result.unused.size(); ++i)
        written = writer.Row(result.unused[i], nullptr);
    if (written)
        writer.Flush();
    return Finish(STATUS_DONE);
}

// words are the blank-separated words of text.
std::vector<std::string_view> words(std::string_view text)
{
    std::vector<std::string_view> found;
    const char* const blanks = " \t\r\n\v\f";
    for (std::size_t start = text.find_first_not_of(blanks); start != std::string_view::npos;) {
        // The last word has no blank after it, so the search gives npos; the minimum turns that
        // into the end of the text. In "ab c" the words end at 2 and 4, and the search for the
        // next start then finds nothing and ends the loop.
        const std::size_t end = std::min(text.find_first_of(blanks, start), text.size());
        found.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(blanks, end);
    }
    return found;
}

// written_row reads text as a network of family F with read, writes its
// text row and sets *range to it; false when text is no such network.
template <class F, class Read>
bool written_row(const std::string& text, Read read, Row_Writer* writer, Net_Range<F>* range)
{
    Net_Block<F> block{0, 0};
    std::string error;
    if (!read(text, &block, &error))
        return false;
    // The row stays in the writer, where own_row collects it with Take for comparison.
    writer->Row(block);
    *range = Range_Of(block);
    return true;
}

// own_row is true when line is the text row the planning options write for
// the network it begins with, and sets *item to that network.
bool own_row(std::string_view line, Net_Item* item)
{
    const std::vector<std::string_view> given = words(line);
    // A row has at least one column after its network, and the network is written with its prefix,
    // so other lines are dropped before anything is parsed.
    if (given.size() < 2 || given[0].find('/') == std::string_view::npos)
        return false;
    const std::string first(given[0]);
    std::string row;
    Row_Writer writer(Row_Format::TEXT, false);
    item->ipv6 = Is_Ipv6_Text(first);
    if (!(item->ipv6 ? written_row<Ipv6>(first, Parse_Ipv6_Network, &writer, &item->v6)
                     : written_row<Ipv4>(first, read_network, &writer, &item->v4)))
        return false;
    writer.Take(&row);
    return words(row) == given;
}

}  // namespace

bool Parse_Line_Item(std::string_view line, Net_Item* item, std::string* error)
{
    // The plain reading goes first, and its message stays in *error when the row reading fails
    // too, since own_row keeps its errors to itself.
    if (Parse_Item(line, item, error))
        return true;
    // own_row may fill its item and still answer false, so it works on a separate one that is
    // copied only on success.
    Net_Item row_item;
    if (!own_row(line, &row_item))
        return false;
    *item = row_item;
    return true;
}

namespace {

// read_lines adds the items of standard input to *lists, one a line; blank
// lines and lines beginning with # are skipped. Bad lines are told on
// standard error; the answer is false when there was one.
bool read_lines(Item_Lists* lists)
{
    bool good = true;
    std::string error;
    const bool read = Read_Lines(stdin, stderr, [&](std::string_view text, unsigned long number) {
        Net_Item item;
        if (Parse_Line_Item(text, &item, &error)) {
            lists->Add(item);
        } else {
            Tell_Line_Problem(stderr, number, error);
            good = false;
        }
        // Answering true after a bad line as well keeps the reading going, so one run tells all
        // the bad lines.
        return true;
    });
    return good && read;
}

int summarize(const Plan_Command& command, const std::vector<std::string>& operands)
{
    if (operands.empty())
        return Bad_Argument("--summarize needs ITEMs (addresses, networks, ranges), or - to read them from "
                            "standard input");
    Item_Lists include, exclude;
    std::string error;
    bool from_input = false;
    for (const std::string& operand : operands) {
        Net_Item item;
        if (operand == "-") {
            // The first - reads standard input to its end, so a second one would have nothing left
            // to read.
            if (from_input)
                return Bad_Argument("--summarize reads standard input once: - is given twice");
            from_input = true;
        } else if (Parse_Item(operand, &item, &error)) {
            include.Add(item);
        } else {
            return Bad_Argument(error);
        }
    }
    // Operands and exclusions are all checked before standard input is touched, so a bad argument
    // is refused without waiting for input.
    if (!Read_Exclusions(command.exclude, &exclude, &error))
        return Bad_Argument(error);
    // Bad input lines do not stop the summary: the good ones are still saved and written, and good
    // only turns the final status into STATUS_FAILED.
    const bool good = !from_input || read_lines(&include);
    // Each family is summarised apart, an exclusion taking addresses out of
    // its own family only; the IPv4 blocks come first. CSV has the IPv6
    // header when every item to summarise is IPv6.
    const bool host_columns = !include.v4.empty() || include.v6.empty();
    // The lists are moved from here on, so host_columns has to be worked out above, while their
    // emptiness can still be trusted.
    const std::vector<Net_Block<Ipv4>> blocks = Summarize<Ipv4>(std::move(include.v4), std::move(exclude.v4));
    const std::vector<Net_Block<Ipv6>> blocks6 = Summarize<Ipv6>(std::move(include.v6), std::move(exclude.v6));
    if (const int saved = Save_Summary(command, blocks, blocks6); saved != STATUS_DONE)
        return saved;
    if (command.quiet)
        return Finish(good ? STATUS_DONE : STATUS_FAILED);
    Row_Writer writer(command.format, false, host_columns);
    bool written = writer.Header();
    for (std::size_t i = 0; written && i < blocks.size(); ++i)
        written = writer.Row(blocks[i]);
    for (std::size_t i = 0; written && i < blocks6.size(); ++i)
        written = writer.Row(blocks6[i]);
    if (written)
        writer.Flush();
    return Finish(good ? STATUS_DONE : STATUS_FAILED);
}

int compare(const Plan_Command& command, const std::vector<std::string>& operands)
{
    if (operands.size() != 2)
        return Bad_Argument("--compare needs two ITEMs (addresses, networks or ranges), but " +
                            std::to_string(operands.size()) + (operands.size() == 1 ? " was" : " were") + " given");
    Net_Item a, b;
    std::string error;
    // The second item is parsed only when the first is good, so error holds the message of the
    // first bad one.
    if (!Parse_Item(operands[0], &a, &error) || !Parse_Item(operands[1], &b, &error))
        return Bad_Argument(error);
    // "apart" would be true, but a user who sets an IPv4 item against an
    // IPv6 one has most likely mistyped one, or means the IPv4-mapped
    // addresses (::ffff:10.0.0.0/104), which are not the IPv4 ones.
    if (a.ipv6 != b.ipv6) {
        // A full IPv6 address takes 39 characters, so two with a dash between them come to 79 and
        // are shown whole.
        constexpr std::size_t shown = 80;  // a range of two full IPv6 addresses
        return Bad_Argument("--compare: cannot compare IPv" + std::string(a.ipv6 ? "6 " : "4 ") +
                            Quoted(operands[0], shown) + " with IPv" + (b.ipv6 ? "6 " : "4 ") +
                            Quoted(operands[1], shown));
    }
    // Both items are of one family by now, so the range picked by a.ipv6 is the one that is filled
    // in b too.
    const Relation relation = a.ipv6 ? Compare_Ranges(a.v6, b.v6) : Compare_Ranges(a.v4, b.v4);
    const std::string name = Relation_Name(relation);
    std::string out;
    switch (command.format) {
    case Row_Format::TEXT: out = name + "\n"; break;
    case Row_Format::JSON: out = "{\"relation\":\"" + name + "\"}\n"; break;
    case Row_Format::CSV: out = "relation\n" + name + "\n"; break;
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    // APART is a valid answer and is printed like the others, but it ends with STATUS_FAILED, so a
    // script can tell it by the exit status.
    return Finish(relation == Relation::APART ? STATUS_FAILED : STATUS_DONE);
}

}  // namespace

bool Read_Exclusions(const std::vector<std::string>& exclude, Item_Lists* lists, std::string* error)
{
    for (const std::string& list : exclude) {
        for (std::size_t start = 0;;) {
            const std::size_t comma = list.find(',', start);
            Net_Item item;
            // With no comma left, npos as the length takes the rest of the list. An empty entry,
            // as after a trailing comma, is handed to Parse_Item like any other.
            if (!Parse_Item(std::string_view(list).substr(start, comma == std::string::npos ? comma : comma - start),
                            &item, error)) {
                *error = "--exclude: " + *error;
                // Items read before the bad one stay in *lists, so a caller should drop the lists
                // after a false answer, as summarize does by returning.
                return false;
            }
            lists->Add(item);
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
    }
    return true;
}

bool Read_Prefix_Option(std::string_view text, int shortest, int longest, int* prefix)
{
    if (!text.empty() && text[0] == '/')
        text.remove_prefix(1);
    std::uint64_t number = 0;
    // A lone 0 is allowed, but 024 is not. The casts to unsigned need shortest and longest to be
    // zero or more, as a negative bound would turn into a huge one.
    if (!read_count(text, &number) || (text.size() > 1 && text[0] == '0') || number < static_cast<unsigned>(shortest) ||
        number > static_cast<unsigned>(longest))
        return false;
    *prefix = static_cast<int>(number);
    return true;
}

int Run_Plan_Command(const Plan_Command& command, const std::vector<std::string>& operands)
{
    // These four kinds get the operands untouched because they have their own rules for them; the
    // kinds left over all take exactly one NETWORK, which is checked once below.
    if (command.kind == Option_Kind::RANDOM_PRIVATE || command.kind == Option_Kind::RANDOM_ULA)
        return Run_Random_Command(command, operands);
    if (command.kind == Option_Kind::SUMMARIZE)
        return summarize(command, operands);
    if (command.kind == Option_Kind::COMPARE)
        return compare(command, operands);
    if (command.kind == Option_Kind::READ_PLAN)
        return Run_Read_Plan(command, operands);

    const std::string option = Option_Name(command.kind);
    if (operands.empty())
        return Bad_Argument(option + " needs a NETWORK, such as 10.0.0.0/22");
    if (operands.size() > 1)
        return Bad_Argument(option + " takes one NETWORK, but '" + operands[1] + "' follows '" + operands[0] + "'");
    std::string error;
    // The family is judged from the text before parsing, so a host-counting option is refused for
    // IPv6 even when the address itself is malformed.
    if (Is_Ipv6_Text(operands[0])) {
        if (command.kind == Option_Kind::PLAN)
            return Bad_Argument(option + " takes an IPv4 NETWORK only, as IPv6 counts no hosts (it has no "
                                         "broadcast address)");
        if (command.kind == Option_Kind::SPLIT_HOSTS)
            return Bad_Argument(option + " takes an IPv4 NETWORK only, as IPv6 counts no hosts (it has no "
                                         "broadcast address); --split or --split-count cut IPv6 networks");
        Net_Block<Ipv6> parent{0, 0};
        if (!Parse_Ipv6_Network(operands[0], &parent, &error))
            return Bad_Argument(error);
        return split(command, parent);
    }
    Net_Block<Ipv4> parent{0, 0};
    if (!read_network(operands[0], &parent, &error))
        return Bad_Argument(error);
    if (command.kind == Option_Kind::PLAN)
        return plan(command, parent);
    return split(command, parent);
}
