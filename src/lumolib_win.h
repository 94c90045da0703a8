// Conversions between the toolkit's strings and the 8-bit texts of the
// address library. The only part of the library that knows wxString.
#ifndef NETQUILL_LUMOLIB_WIN_H
#define NETQUILL_LUMOLIB_WIN_H

#include <cstddef>

#include <wx/string.h>

#include "lumolib.h"

// wx_change_str_c_to_wx replaces *destination by text, each byte becoming the
// character of the same code (ISO-8859-1).
void wx_change_str_c_to_wx(wxString* destination, const char* text);

// wx_change_str_wx_to_c writes *source into destination as ISO-8859-1 bytes,
// NUL-terminated, at most size - 1 of them. A character with no 8-bit form
// (text pasted into a field can hold one) is dropped, so the readers see a
// text they reject or read as 0, never a cut multi-byte sequence.
void wx_change_str_wx_to_c(char* destination, const wxString* source,
                           std::size_t size = LUMO_TEXT_SIZE);

#endif
