// Small text helpers the readers share for their error messages: a quoted
// excerpt of what was typed and a strict reader of short decimal numbers. No
// toolkit, like the readers that use them.
#ifndef NETQUILL_NETQUILL_TEXT_H
#define NETQUILL_NETQUILL_TEXT_H

#include <cstddef>
#include <string>
#include <string_view>

// Quoted returns text in double quotes for a message: at most shown
// characters of it followed by "..." when there were more, and every byte
// outside printable ASCII (0x20 to 0x7E) shown as '?', so that nothing typed
// can upset a terminal. 40 characters hold any IPv4 item.
std::string Quoted(std::string_view text, std::size_t shown = 40);

// All_Digits tells whether text holds only the digits 0 to 9; the empty text
// does.
bool All_Digits(std::string_view text);

// Read_Decimal reads a decimal number of 1 to 3 digits, without a leading
// zero and at most max, into *value. Otherwise it returns false, leaves
// *value alone and says why in *problem, naming the number by what ("octet",
// "prefix length") and quoting text with at most shown characters.
bool Read_Decimal(std::string_view text, unsigned max, const char* what, unsigned* value, std::string* problem,
                  std::size_t shown = 40);

#endif  // NETQUILL_NETQUILL_TEXT_H
