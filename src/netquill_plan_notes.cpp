// The dialog of a block's name, note and colour.
#include "netquill_plan_notes.h"

#include "netquill_accessibility.h"
#include "netquill_kit.h"

// Fills the dialog's three fields from a block's notes and lets OK go through only once the colour
// field can be read. OnOk and Colour both go through Read_Colour, so what OK accepts and what the
// caller then gets follow one rule. The block comes in const and is not written here; the fields
// hold the answer until the caller takes it. Read_Colour trims a copy of the text, so the field
// keeps what was typed.
bool Read_Colour(const wxString& text, std::int32_t* color)
{
    const std::string s = wxString(text).Trim(true).Trim(false).utf8_string();
    if (s.empty()) {
        *color = NO_COLOR;
        return true;
    }
    return Parse_Colour(s, color);
}

Notes_Dialog::Notes_Dialog(wxWindow* parent, const Plan_Block& block)
    : wxDialog(parent, wxID_ANY, wx_text("Notes of " + Block_Text(block)))
{
    const Block_Notes* notes = block.notes.get();
    auto* name_label = new wxStaticText(this, wxID_ANY, "&Name");
    name_text = new wxTextCtrl(this, wxID_ANY, notes != nullptr ? wx_text(notes->name) : wxString());
    auto* note_label = new wxStaticText(this, wxID_ANY, "N&ote");
    note_text = new wxTextCtrl(this, wxID_ANY, notes != nullptr ? wx_text(notes->note) : wxString());
    auto* colour_label = new wxStaticText(this, wxID_ANY, "&Colour (#rrggbb)");
    // NO_COLOR shows as an empty field, which Read_Colour turns back into NO_COLOR, so OK without
    // an edit leaves a block without a colour.
    colour_text = new wxTextCtrl(this, wxID_ANY,
                                 notes != nullptr && notes->color != NO_COLOR ? wx_text(Colour_Text(notes->color))
                                                                               : wxString());
    const int wide = GetTextExtent("a note of some forty characters or so...").x + 24;
    name_text->SetMinSize(wxSize(wide, -1));
    note_text->SetMinSize(wxSize(wide, -1));
    colour_text->SetMinSize(wxSize(GetTextExtent("#a0c4ff").x + 40, -1));

    auto* grid = new wxFlexGridSizer(2, 5, 10);
    grid->AddGrowableCol(1);
    for (auto [label, field] : {std::pair<wxWindow*, wxWindow*>{name_label, name_text}, {note_label, note_text},
                                {colour_label, colour_text}}) {
        grid->Add(label, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(field, 1, wxEXPAND);
    }
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, 1, wxEXPAND | wxALL, 10);
    column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(column);

    Prepare_For_Screen_Readers(this);
    Name_For_Screen_Readers(name_text, "Name");
    Name_For_Screen_Readers(note_text, "Note");
    Name_For_Screen_Readers(colour_text, "Colour, as #rrggbb, or empty for none");
    Tie_Label(name_label, {name_text});
    Tie_Label(note_label, {note_text});
    Tie_Label(colour_label, {colour_text});
    name_text->SetFocus();
    Bind(wxEVT_BUTTON, &Notes_Dialog::OnOk, this, wxID_OK);
}

std::int32_t Notes_Dialog::Colour() const
{
    std::int32_t color = NO_COLOR;
    // The result is not looked at: after OK the same text has already passed this same call in
    // OnOk.
    Read_Colour(colour_text->GetValue(), &color);
    return color;
}

void Notes_Dialog::OnOk(wxCommandEvent& event)
{
    std::int32_t color = NO_COLOR;
    if (!Read_Colour(colour_text->GetValue(), &color)) {
        wxMessageBox("A colour is written #rrggbb, such as #a0c4ff, or left empty for none.", "Colour Error",
                     wxOK | wxICON_ERROR, this);
        colour_text->SetFocus();
        return;
    }
    // Skip passes the event on to wxDialog's own handling of OK, which ends the dialog. The return
    // above leaves without it, so a bad colour keeps the dialog open with its text in place.
    event.Skip();
}
