// The main window's nine text fields, each described once: how it is made,
// which keys it takes, how its text is read and checked, its group, its
// error box and what a screen reader calls it. The dialog's handlers, its
// constructor and the fitting of the fields to larger text all read these
// rows.
#ifndef NETQUILL_NETQUILL_FIELDS_H
#define NETQUILL_NETQUILL_FIELDS_H

#include <cstdint>

#include "lumolib.h"
#include "lumolib_win.h"
#include "netquill.h"

// The 8-bit text of a field, for the readers of the address library.
struct FieldText {
    char text[LUMO_TEXT_SIZE];

    explicit FieldText(const wxString& value) { wx_change_str_wx_to_c(text, &value); }
};

// The two values the fields show: the address, and the subnet mask.
enum class Group { ADDRESS, MASK };

// What a field's text means: the value it gives its group (the subnet mask,
// for the wildcard fields), whether that value is taken while the user types,
// and whether the text passes the check made when the user leaves the field.
struct Reading {
    std::uint32_t value;
    bool while_typing;
    bool on_leaving;
};

// The sizer flags of a control centred in its grid row, with a border all round.
constexpr int CENTRE_V = wxALL | wxALIGN_CENTER_VERTICAL;

// The face of a field's text: the dialog's default, or one of its 8 pt faces.
enum class Field_Face { DEFAULT, TAHOMA_8, COURIER_8 };

struct MainDialog_Netquill::Field_Rules {
    wxTextCtrl* MainDialog_Netquill::*field;
    Group group;
    unsigned bit;  // IP_FIELD_* or MASK_FIELD_*
    // The keystroke filter: the keys of the notation, and whether up to
    // three dots go between them.
    bool (*key_of_notation)(int key);
    bool dotted;
    Reading (*read)(const wxString& text);
    wxString (*normal_text)(std::uint32_t value);
    // The error box of a text that fails the check on leaving; none for the
    // hexadecimal fields, whose every text reads as a number.
    const char* error_title;
    const char* error_text;
    // What a screen reader calls the field, and says of it (or null).
    const char* name;
    const char* description;
    // The widest text the field holds: pattern with each '#' one character
    // of alphabet. The pattern's length is the field's maximum length.
    const char* pattern;
    const char* alphabet;
    // Where the field stands in the dialog: its face, its designed width
    // (its height is the dialog's), its grid cell and span and the sizer
    // flags.
    Field_Face face;
    int width;
    wxGBPosition cell;
    wxGBSpan span;
    int flags;
};

// The rules of each field, named after it, and all nine in the order of the
// dialog's bindings.
extern const MainDialog_Netquill::Field_Rules ip_rules;
extern const MainDialog_Netquill::Field_Rules bit_mask_rules;
extern const MainDialog_Netquill::Field_Rules mask_rules;
extern const MainDialog_Netquill::Field_Rules wmask_rules;
extern const MainDialog_Netquill::Field_Rules hex_ip_rules;
extern const MainDialog_Netquill::Field_Rules hex_mask_rules;
extern const MainDialog_Netquill::Field_Rules hex_wmask_rules;
extern const MainDialog_Netquill::Field_Rules bin_ip_rules;
extern const MainDialog_Netquill::Field_Rules bin_mask_rules;
extern const MainDialog_Netquill::Field_Rules* const all_rules[9];

#endif
