// The look that the fixed window sizes need on GTK: the 8 pt faces, compact
// padding, and text fields wide enough for their widest text where the text
// is larger than the sizes were designed for. It knows controls only.
#ifndef NETQUILL_NETQUILL_APPEARANCE_H
#define NETQUILL_NETQUILL_APPEARANCE_H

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

#endif
