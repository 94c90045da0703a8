// The look that the fixed window sizes need on GTK: the 8 pt faces, compact
// padding, and text fields wide enough for their widest text where the text
// is larger than the sizes were designed for. It knows controls only.
#ifndef NETQUILL_NETQUILL_APPEARANCE_H
#define NETQUILL_NETQUILL_APPEARANCE_H

#include <wx/listctrl.h>
#include <wx/string.h>
#include <wx/textctrl.h>

// Prepare_Appearance sets the fonts and the compact padding that the fixed
// window sizes need, before the first window exists.
void Prepare_Appearance();

// Fit_Field_To_Text widens field where the widest text it can hold would not
// fit it: pattern with each '#' one character of alphabet, the widest in the
// field's font ("###.###.###.###" and "0123456789" for a dotted address).
// A window's constructor calls it for each field before its layout.
void Fit_Field_To_Text(wxTextCtrl* field, const wxString& pattern, const wxString& alphabet);

// Rows_A_List_Can_Hold is how many rows a virtual list can show: GTK's
// generic list places its rows in int pixels, so rows times the height of a
// row in the list's font must stay below 2^31. It is a power of two (2^26 in
// the 8 pt face), so that a window can say how many it shows.
long Rows_A_List_Can_Hold(wxListCtrl* list);

#endif
