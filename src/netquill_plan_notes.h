// The small dialog that writes a block's name, note and colour.
#ifndef NETQUILL_NETQUILL_PLAN_NOTES_H
#define NETQUILL_NETQUILL_PLAN_NOTES_H

#include <cstdint>
#include <string>

#include <wx/wx.h>

#include "netquill_plan_file.h"

// Read_Colour reads "#rrggbb" (either case, blanks around it aside) into
// *color, or "" as NO_COLOR; false for anything else.
bool Read_Colour(const wxString& text, std::int32_t* color);

class Notes_Dialog : public wxDialog {
public:
    // Notes_Dialog shows block's notes (none when it has none) to edit.
    Notes_Dialog(wxWindow* parent, const Plan_Block& block);

    // What the fields say once answered with OK; the colour was read by then.
    std::string Name() const { return name_text->GetValue().utf8_string(); }
    std::string Note() const { return note_text->GetValue().utf8_string(); }
    std::int32_t Colour() const;

    wxTextCtrl* name_text;
    wxTextCtrl* note_text;
    wxTextCtrl* colour_text;

private:
    void OnOk(wxCommandEvent& event);
};

#endif
