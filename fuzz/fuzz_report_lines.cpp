// Report_Lines, the reader of "--report -", in text and in JSON, on any
// standard input: CRLF line ends, NUL bytes, very long lines, no final
// newline. The input is cut into lines at each newline as the reference
// reads it: every line counts for the numbering, blank lines and '#' lines are
// skipped, and each other line gives either its report, for the address and
// mask the reference reader finds in it, or one "netquill: line N: " error
// with its own number, in input order. A line with a ':' is an IPv6 line:
// the IPv6 reader and report have a target of their own (fuzz_ipv6), so here
// only its place in the output is checked. The exit status is 1 exactly when
// a line was refused.
#include "../tests/reference_ip.h"
#include "fuzz_support.h"
#include "netquill_cli.h"
#include "netquill_ipv6.h"
#include "netquill_report.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Captured is a stream in memory, its text read after closing it.
class Captured {
public:
    Captured() : stream_(open_memstream(&buffer_, &size_)) { FUZZ_CHECK(stream_ != nullptr); }
    ~Captured() { std::free(buffer_); }
    std::FILE* stream() const { return stream_; }
    std::string text()
    {
        std::fclose(stream_);
        return std::string(buffer_, size_);
    }

private:
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* stream_;
};

// Expected is what the reader must write for an input.
struct Expected {
    std::string out;
    std::vector<unsigned long> bad_lines;
};

Expected expect(const std::string& input, bool json)
{
    Expected expected;
    Ipv6_Report scratch;
    std::vector<std::string> lines = reference::split(input, '\n');
    if (lines.back().empty())
        lines.pop_back();  // the input ends with a newline, or is empty
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::size_t start = line.find_first_not_of(" \t\r\v\f");
        if (start == std::string::npos || line[start] == '#')
            continue;
        if (line.find(':') != std::string::npos) {
            std::string report;
            std::string error;
            if (!Write_Ipv6_Report(line, json, &scratch, &report, &error)) {
                expected.bad_lines.push_back(i + 1);
                continue;
            }
            if (!json && !expected.out.empty())
                expected.out += '\n';
            expected.out += report;
            if (json)
                expected.out += '\n';
            continue;
        }
        std::uint32_t ip = 0;
        std::uint32_t mask = 0;
        if (!reference::strict_address_mask(line, &ip, &mask)) {
            expected.bad_lines.push_back(i + 1);
            continue;
        }
        if (json) {
            Write_Json_Report(ip, mask, &expected.out);
            expected.out += '\n';
        } else {
            if (!expected.out.empty())
                expected.out += '\n';
            Write_Text_Report(ip, mask, &expected.out);
        }
    }
    return expected;
}

void check(const std::uint8_t* data, std::size_t size, bool json, const Expected& expected)
{
    // fmemopen refuses an empty buffer; one byte read away before the
    // reader starts is the same empty input.
    std::string copy(reinterpret_cast<const char*>(data), size);
    copy.push_back('\n');
    std::FILE* in = fmemopen(copy.data(), size == 0 ? 1 : size, "r");
    FUZZ_CHECK(in != nullptr);
    if (size == 0)
        std::fgetc(in);
    Captured out;
    Captured err;
    const int status = Report_Lines(in, out.stream(), err.stream(), json);
    std::fclose(in);

    FUZZ_CHECK(out.text() == expected.out);
    FUZZ_CHECK(status == (expected.bad_lines.empty() ? 0 : 1));
    const std::vector<std::string> errors = reference::split(err.text(), '\n');
    FUZZ_CHECK(errors.size() == expected.bad_lines.size() + 1 && errors.back().empty());
    for (std::size_t i = 0; i < expected.bad_lines.size(); ++i) {
        const std::string start = "netquill: line " + std::to_string(expected.bad_lines[i]) + ": ";
        FUZZ_CHECK(errors[i].compare(0, start.size(), start) == 0 && errors[i].size() > start.size());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // An input of odd size is read for JSON, one of even size for text: one
    // reading of each input keeps the long ones quick, and a finding
    // replays alone.
    const bool json = size % 2 == 1;
    check(data, size, json, expect(std::string(reinterpret_cast<const char*>(data), size), json));
    return 0;
}
