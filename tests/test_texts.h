// What the unit tests share about texts: the length of the texts far longer
// than any buffer, and how a failure message shows a text.
#ifndef NETQUILL_TESTS_TEST_TEXTS_H
#define NETQUILL_TESTS_TEST_TEXTS_H

#include <cstddef>
#include <string>

#include <gtest/gtest.h>

// kLongLength is several times the 1024-byte work areas (LUMO_TEXT_SIZE), so
// that a routine that copies through a fixed area without a bound overruns
// it, and far beyond the 16-byte field areas.
constexpr std::size_t kLongLength = 5000;

// printed is text as gtest prints it: quoted, with its control bytes escaped.
inline std::string printed(const std::string& text)
{
    return testing::PrintToString(text);
}

#endif
