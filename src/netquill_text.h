// Small pieces the address readers share: a quoted excerpt of what was typed
// for their error messages, and strict readers of short decimal numbers and
// of dotted IPv4 addresses. No toolkit, like the readers that use them.
#ifndef NETQUILL_NETQUILL_TEXT_H
#define NETQUILL_NETQUILL_TEXT_H

#include <cstddef>
#include <cstdint>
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

// Read_Dotted reads four octets joined by dots, each as Read_Decimal reads
// it up to 255 and names it octet_name, into *value (the first octet in the
// high byte). Otherwise it returns false, leaves *value alone and says why in
// *problem; what names the whole ("address", "mask", "IPv4 part"). Quotes
// hold at most shown characters.
bool Read_Dotted(std::string_view text, const char* what, const char* octet_name, std::uint32_t* value,
                 std::string* problem, std::size_t shown = 40);

#endif  // NETQUILL_NETQUILL_TEXT_H
