/*
 * Scans and rewrites NUL-terminated texts one byte at a time, and converts between digits and
 * integers. The functions share no state and do not call each other; each works only on its
 * arguments and local variables. Routines that take a size keep one byte of it for the terminator
 * and cut what does not fit, while the others rely on the caller's buffer being large enough.
 */
#include "lumolib.h"

#include <climits>
#include <cstring>

int integer_check(const char* text)
{
    for (const char* p = text; *p; ++p)
        if (*p < '0' || *p > '9')
            return 0;
    return 1;
}

int check_string_char(const char* text, char ch)
{
    int count = 0;
    for (const char* p = text; *p; ++p)
        if (*p == ch)
            ++count;
    return count;
}

void change_str_to_upper(char* text)
{
    for (char* p = text; *p; ++p)
        if (*p >= 'a' && *p <= 'z')
            *p = static_cast<char>(*p - 'a' + 'A');
}

void trim_string(char* text, char ch)
{
    // Compacting in place: the write position never passes the read position,
    // so no text is too long for this.
    char* out = text;
    for (const char* p = text; *p; ++p)
        if (*p != ch)
            *out++ = *p;
    *out = '\0';
}

void insert_head_char_string(char* text, int count, char ch, std::size_t size)
{
    if (count <= 0 || size == 0)
        return;
    // One byte is set aside for the terminator, so len never exceeds the last index of work or of
    // the caller's buffer.
    const std::size_t room = (size < LUMO_TEXT_SIZE ? size : LUMO_TEXT_SIZE) - 1;
    char work[LUMO_TEXT_SIZE];
    std::size_t len = 0;
    for (int i = 0; i < count && len < room; ++i)
        work[len++] = ch;
    // The result is built in work because text is still being read. With size 4, two '0' in front
    // of "57" give "005".
    for (const char* p = text; *p && len < room; ++p)
        work[len++] = *p;
    work[len] = '\0';
    std::memcpy(text, work, len + 1);
}

void get_string(const char* source, char* destination, char delimiter, int n,
                int flags, std::size_t size)
{
    if (size == 0)
        return;
    destination[0] = '\0';
    if (n < 1)
        return;

    const bool empty_fields = (flags & 1) != 0;
    const bool with_tail = (flags & 2) != 0;
    // A one-pass state machine: between stands at the start of a field, out_field skips an
    // unwanted one. For field 2 of "a,,b", flags 0 skips the second comma and gives "b"; flags 1
    // takes it as an empty field 2 and returns the empty text.
    enum { between, in_field, out_field, tail } state = between;
    int field = 1;
    std::size_t len = 0;

    for (const char* p = source; *p; ++p) {
        const char c = *p;
        if (c == '\n' && state != tail)
            return;
        switch (state) {
        case between:
            if (c != delimiter) {
                state = field == n ? in_field : out_field;
                // break leads to the copy below the switch, so the first character of the field is
                // kept; continue would lose it.
                if (state == in_field)
                    break;
                continue;
            }
            if (empty_fields) {
                if (field == n)
                    return;
                ++field;
            }
            continue;
        case out_field:
            if (c == delimiter) {
                ++field;
                state = between;
            }
            continue;
        case in_field:
            if (c == delimiter) {
                if (!with_tail)
                    return;
                // The state changes before the copy below, so the delimiter itself becomes the
                // first character of the tail.
                state = tail;
            }
            break;
        case tail:
            break;
        }
        // Only in_field and tail reach this point: copy the character, keeping
        // the destination a valid text after every one.
        if (len + 1 < size) {
            destination[len++] = c;
            destination[len] = '\0';
        }
    }
}

std::uint64_t change_binary_string_to_hex(const char* text)
{
    std::uint64_t value = 0;
    for (const char* p = text; *p; ++p) {
        if (*p != '0' && *p != '1')
            continue;
        // Tested before the shift, which would push the top one out. Leading zeros never set bit
        // 63, so they do not count as digits.
        if (value >> 63)
            return UINT64_MAX;
        value = (value << 1) | static_cast<std::uint64_t>(*p - '0');
    }
    return value;
}

void get_literal_array_string_value(const char* const* table, int rows, int columns,
                                    const char* key, int key_column, char* output,
                                    int value_column, std::size_t size)
{
    if (size == 0)
        return;
    output[0] = '\0';
    if (key_column < 0 || key_column >= columns || value_column < 0 || value_column >= columns)
        return;
    for (int row = 0; row < rows; ++row) {
        const char* const* cells = table + static_cast<std::size_t>(row) * static_cast<std::size_t>(columns);
        if (cells[key_column] == nullptr || std::strcmp(cells[key_column], key) != 0)
            continue;
        // A matching row with a null value cell still counts, and empties what an earlier match
        // wrote.
        const char* value = cells[value_column] != nullptr ? cells[value_column] : "";
        std::size_t len = 0;
        while (value[len] != '\0' && len + 1 < size) {
            output[len] = value[len];
            ++len;
        }
        output[len] = '\0';
    }
}

void change_number_to_string(std::uint64_t value, char* destination)
{
    // The largest 64-bit value has 20 digits. They are produced lowest first, then written out
    // backwards.
    char digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0)
        *destination++ = digits[--count];
    *destination = '\0';
}

int read_decimal(const char* text)
{
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        // The cap is the magnitude of INT_MIN, so one more digit still fits in a long long.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;  // stays put: enough to saturate
    }
    if (negative)
        return value > static_cast<long long>(INT_MAX) ? INT_MIN : static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}
