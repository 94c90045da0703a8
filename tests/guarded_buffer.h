// GuardedBuffer is a caller's text buffer of a declared size followed by
// canary bytes, for the routines that take a size: one that honours the size
// leaves every canary as it was and a NUL inside the declared area.
#ifndef NETQUILL_TESTS_GUARDED_BUFFER_H
#define NETQUILL_TESTS_GUARDED_BUFFER_H

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

class GuardedBuffer {
public:
    // The declared area starts as non-NUL filler so that a routine that forgets
    // to terminate its result is seen, not hidden by a lucky zero.
    explicit GuardedBuffer(std::size_t size, char filler = 'X')
        : size_(size), bytes_(size + kGuardLength + 1, kCanary)
    {
        std::fill_n(bytes_.begin(), size, filler);
        // A runaway strlen of an unterminated result still stops inside the vector.
        bytes_.back() = '\0';
    }

    // GuardedBuffer holding text, which must fit in size bytes with its NUL.
    GuardedBuffer(std::size_t size, const std::string& text) : GuardedBuffer(size)
    {
        std::memcpy(bytes_.data(), text.c_str(), text.size() + 1);
    }

    char* data() { return bytes_.data(); }
    std::size_t size() const { return size_; }

    // guard_intact is true when no byte after the declared size was written.
    bool guard_intact() const
    {
        return std::all_of(bytes_.begin() + static_cast<std::ptrdiff_t>(size_), bytes_.end() - 1,
                           [](char c) { return c == kCanary; });
    }

    // terminated is true when a NUL stands inside the declared size.
    bool terminated() const { return std::memchr(bytes_.data(), 0, size_) != nullptr; }

    // text is the content up to the first NUL, never read past the declared size.
    std::string text() const
    {
        const char* begin = bytes_.data();
        const void* nul = std::memchr(begin, 0, size_);
        const char* end = nul ? static_cast<const char*>(nul) : begin + size_;
        return std::string(begin, end);
    }

private:
    static constexpr std::size_t kGuardLength = 64;
    // 0xA5 is a byte that no routine under test ever produces.
    static constexpr char kCanary = static_cast<char>(0xA5);

    std::size_t size_;
    std::vector<char> bytes_;
};

#endif
