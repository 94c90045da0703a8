#include "lumolib_win.h"

void wx_change_str_c_to_wx(wxString* destination, const char* text)
{
    // From8BitData would use the current locale's encoding; widening each
    // byte keeps the texts of the library exact whatever the locale.
    destination->clear();
    for (const char* p = text; *p; ++p)
        *destination += wxUniChar(static_cast<unsigned int>(static_cast<unsigned char>(*p)));
}

void wx_change_str_wx_to_c(char* destination, const wxString* source, std::size_t size)
{
    if (size == 0)
        return;
    std::size_t len = 0;
    for (wxString::const_iterator it = source->begin(); it != source->end() && len + 1 < size; ++it) {
        const wxUniChar::value_type code = (*it).GetValue();
        if (code == 0 || code > 0xFF)
            continue;
        destination[len++] = static_cast<char>(static_cast<unsigned char>(code));
    }
    destination[len] = '\0';
}
