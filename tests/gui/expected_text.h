// The text forms of an address and a mask, written here independently of the
// program, so that the window tests compare its fields with texts it did not make.
#ifndef NETQUILL_TESTS_GUI_EXPECTED_TEXT_H
#define NETQUILL_TESTS_GUI_EXPECTED_TEXT_H

#include <cstdint>
#include <cstdio>
#include <string>

inline std::string dotted(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", value >> 24, (value >> 16) & 0xFFu, (value >> 8) & 0xFFu,
                  value & 0xFFu);
    return text;
}

inline std::string hex8(std::uint32_t value)
{
    char text[9];
    std::snprintf(text, sizeof text, "%08X", value);
    return text;
}

// "1100 0000 . 1010 1000 . 0000 1010 . 0000 0001"
inline std::string grouped_binary(std::uint32_t value)
{
    std::string text;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 16 || i == 24)
            text += " . ";
        else if (i % 8 == 4)
            text += ' ';
        text += (value >> (31 - i)) & 1u ? '1' : '0';
    }
    return text;
}

// The prefix length of a contiguous mask.
inline int prefix_of(std::uint32_t mask)
{
    int ones = 0;
    while (ones < 32 && (mask >> (31 - ones)) & 1u)
        ++ones;
    return ones;
}

#endif
