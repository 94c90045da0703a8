// String helpers of the address library: plain 8-bit, NUL-terminated texts in
// buffers that the caller owns. Nothing here allocates, keeps state or reports.
#ifndef NETQUILL_LUMOLIB_H
#define NETQUILL_LUMOLIB_H

#include <cstddef>
#include <cstdint>

// The size of the buffers that hold text taken from a window control, and of
// the work areas of the routines that rewrite a text in place: a text handled
// by them is at most LUMO_TEXT_SIZE - 1 characters, and a longer one is cut.
constexpr std::size_t LUMO_TEXT_SIZE = 1024;

// The size of the area that holds one field of a dotted address.
constexpr std::size_t LUMO_FIELD_SIZE = 16;

// integer_check returns 1 when every character of text is a decimal digit
// (so the empty text gives 1), else 0.
int integer_check(const char* text);

// check_string_char returns how many times ch occurs in text.
int check_string_char(const char* text, char ch);

// change_str_to_upper turns 'a' to 'z' into capitals, in place; other bytes stay.
void change_str_to_upper(char* text);

// trim_string removes every occurrence of ch from text, in place, wherever it
// stands; the other characters keep their order.
void trim_string(char* text, char ch);

// insert_head_char_string puts count copies of ch in front of text, in place;
// a count of 0 or less leaves the text alone. The result is cut to fit both
// LUMO_TEXT_SIZE and size, the capacity of the caller's buffer.
void insert_head_char_string(char* text, int count, char ch,
                             std::size_t size = LUMO_TEXT_SIZE);

// get_string copies field n (counted from 1) of source, fields separated by
// delimiter, into destination, which always ends up a valid text: a missing
// field, or n below 1, gives the empty text. A newline ends the source.
// Flag bit 0 (1): every delimiter separates two fields, so runs of delimiters
// enclose empty fields; clear, a run of delimiters counts as one and leading
// delimiters are skipped. Flag bit 1 (2): after field n, copy the delimiter
// and the whole rest of the source too, newlines included.
// At most size - 1 characters are written; the rest of the field is dropped.
void get_string(const char* source, char* destination, char delimiter, int n,
                int flags, std::size_t size = LUMO_TEXT_SIZE);

// change_binary_string_to_hex returns the value of the '0' and '1' characters
// of text read in order as binary digits, most significant first; every other
// character is skipped, and no digits give 0. Past 64 significant digits the
// value does not fit and the result is the largest 64-bit value, so a caller
// that refuses values above 32 bits refuses it too.
std::uint64_t change_binary_string_to_hex(const char* text);

// get_literal_array_string_value looks key up in a flat table of rows x columns
// strings: output is emptied, then receives the value-column string of every
// row whose key-column string equals key, so the last match wins. At most
// size - 1 characters are written.
void get_literal_array_string_value(const char* const* table, int rows, int columns,
                                    const char* key, int key_column, char* output,
                                    int value_column, std::size_t size = LUMO_TEXT_SIZE);

// change_number_to_string writes value in decimal, without leading zeros, into
// destination, which must hold 21 bytes.
void change_number_to_string(std::uint64_t value, char* destination);

// read_decimal is the decimal reading of a field or a prefix length: leading
// white space skipped, an optional sign, then digits up to the first other
// character; no digits give 0. Values beyond the int range stop at its ends
// instead of overflowing.
int read_decimal(const char* text);

#endif
