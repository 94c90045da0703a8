// The reference page of the help window: IPv4 address classes, special,
// private and multicast ranges, and well-known multicast groups.
#ifndef NETQUILL_NETQUILL_HELP_PAGE_H
#define NETQUILL_NETQUILL_HELP_PAGE_H

#include <wx/string.h>

// The reference page of the help window, one line an entry.
constexpr int HELP_HTML_LINES = 45;
extern const char* help_html_data[48];

// Set_Original_HTML_Page appends the reference page to *page.
void Set_Original_HTML_Page(wxString* page);

#endif
