// Shared pieces of the fuzz targets: the check that stops a run and the input
// taken apart into a text and call parameters. What the results are checked
// against is the tests' reference model, ../tests/reference_ip.h, written
// independently of the library so that a fault in it is not copied there.
#ifndef NETQUILL_FUZZ_SUPPORT_H
#define NETQUILL_FUZZ_SUPPORT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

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

#endif
