// Shared pieces of the fuzz targets: the check that stops a run, the input
// taken apart into a text and call parameters, and small models of the
// dotted-decimal rules written independently of the library, so that a fault
// in the library is not copied into what it is checked against.
#ifndef NETQUILL_FUZZ_SUPPORT_H
#define NETQUILL_FUZZ_SUPPORT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

// FUZZ_CHECK stops the run with a crash report when a property does not hold.
#define FUZZ_CHECK(condition)                                                             \
    do {                                                                                  \
        if (!(condition)) {                                                               \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__,     \
                         #condition);                                                     \
            __builtin_trap();                                                             \
        }                                                                                 \
    } while (0)

// FuzzInput is one input seen as a text followed by parameters. The text is a
// NUL-terminated copy of the whole input in a heap block of exactly that size,
// so a read past its terminator is an AddressSanitizer report; the library
// sees it up to the first NUL byte. The bytes after that NUL, if any, are the
// parameters, taken in order by next(); used up, they read as zero. A plain
// text seed is therefore a valid input with all parameters zero.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : text_(new char[size + 1])
    {
        if (size != 0)
            std::memcpy(text_.get(), data, size);
        text_[size] = '\0';
        const std::size_t length = std::strlen(text_.get());
        if (length < size) {
            params_ = data + length + 1;
            params_left_ = size - length - 1;
        }
    }

    const char* text() const { return text_.get(); }

    template <typename T>
    T next()
    {
        T value{};
        const std::size_t count = sizeof value < params_left_ ? sizeof value : params_left_;
        if (count != 0)
            std::memcpy(&value, params_, count);
        params_ += count;
        params_left_ -= count;
        return value;
    }

private:
    std::unique_ptr<char[]> text_;
    const std::uint8_t* params_ = nullptr;
    std::size_t params_left_ = 0;
};

// read_u32 takes four input bytes from offset on, most significant first, as
// an unsigned value (missing bytes are zero), for the targets whose input is
// a number, not a text.
inline std::uint32_t read_u32(const std::uint8_t* data, std::size_t size, std::size_t offset)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::uint32_t byte = offset + i < size ? data[offset + i] : 0u;
        value = (value << 8) | byte;
    }
    return value;
}

namespace model {

// Fields of a dotted text as the library defines them: the text ends at its
// first newline; every dot separates two fields; fields 1 to 4 are kept
// (missing ones are empty), each cut to 15 characters as a 16-byte field
// area holds, then stripped of spaces.
struct DottedFields {
    std::string field[4];

    explicit DottedFields(const char* text)
    {
        std::string line(text);
        line = line.substr(0, line.find('\n'));
        std::size_t start = 0;
        for (std::string& f : field) {
            if (start > line.size())
                break;
            std::size_t dot = line.find('.', start);
            if (dot == std::string::npos)
                dot = line.size();
            std::string raw = line.substr(start, dot - start).substr(0, 15);
            for (char c : raw)
                if (c != ' ')
                    f += c;
            start = dot + 1;
        }
    }
};

inline bool all_digits(const std::string& text)
{
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// decimal is the decimal reading: white space skipped, an optional sign, then
// the digits; no digits give 0. Magnitudes are held at 100000, which is all a
// comparison with octets needs.
inline long decimal(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > 100000)
            value = 100000;
    }
    return negative ? -value : value;
}

// prefix_of walks the 32 bits from the top: the count of leading ones when
// only zeros follow them, else -1.
inline int prefix_of(std::uint32_t mask)
{
    int ones = 0;
    while (ones < 32 && ((mask >> (31 - ones)) & 1u) != 0)
        ++ones;
    for (int bit = ones; bit < 32; ++bit)
        if (((mask >> (31 - bit)) & 1u) != 0)
            return -1;
    return ones;
}

// mask_of is the mask of n leading ones, n held to 0..32.
inline std::uint32_t mask_of(long n)
{
    std::uint32_t mask = 0;
    for (long bit = 0; bit < 32 && bit < n; ++bit)
        mask |= 0x80000000u >> bit;
    return mask;
}

}  // namespace model

#endif
