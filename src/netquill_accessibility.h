// What a screen reader finds in the windows, through GTK's accessibility
// layer (ATK): a name for each control, each label tied to the controls it
// describes, and controls that are never shown kept out of the way. It knows
// controls and windows only; each dialog says what its own controls are.
#ifndef NETQUILL_NETQUILL_ACCESSIBILITY_H
#define NETQUILL_NETQUILL_ACCESSIBILITY_H

#include <functional>
#include <initializer_list>
#include <string>

#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/window.h>

// Prepare_For_Screen_Readers readies window, once its controls exist, for
// the calls below, and undoes the ties wxGTK guesses between its labels and
// the controls made after them. It comes before anything asks for an
// accessible in the window.
void Prepare_For_Screen_Readers(wxWindow* window);

// Name_For_Screen_Readers gives control the name (and description) a screen
// reader reads for it; GTK gives text fields, lists and spin buttons none of
// their own. A multi-line field's handle is the scrolled window around its
// text view, a scrolled panel's the scrolled window around its area, and a
// list's the frame around its rows and its column titles: the keyboard, and
// with it a screen reader, is in the text view, the area and the rows, which
// get the name as well.
void Name_For_Screen_Readers(wxWindow* control, const char* name, const char* description = nullptr);

// Tie_Label makes label the label of each of controls, and each of them
// labelled by it.
void Tie_Label(wxStaticText* label, std::initializer_list<wxWindow*> controls);

// Hide_From_Screen_Readers keeps a control that is never shown out of what a
// screen reader is offered. It must be the last control made in its window.
void Hide_From_Screen_Readers(wxWindow* control);

// Accessible_Rows is what a table that draws its own rows (a virtual list of
// a million blocks has no widget per row) tells a screen reader of them, as
// functions of the table's. A row is offered as a tree item (a list item in
// a flat table) named by row_text, with one table cell per column, its
// level, whether it is open, and whether it has the keyboard.
struct Accessible_Rows {
    std::function<long()> row_count;
    std::function<int()> column_count;
    std::function<std::string(long row, int column)> cell_text;  // as drawn, in UTF-8
    // row_text is what a screen reader reads for the row:
    // "10.0.1.0/24, Prod, 254 hosts, level 2".
    std::function<std::string(long row)> row_text;
    std::function<int(long row)> row_level;  // the depth from 1 for a root; 0 in a flat table
    std::function<int(long row)> row_open;   // -1 for a row with nothing under it, else whether it shows
    std::function<long()> focused_row;       // the row that has the keyboard, or -1
    bool tree = false;                       // a tree table, not a flat one
};

// Expose_Rows offers the rows of list, which draws them itself, to a screen
// reader as rows tells them (null withdraws them); rows outlives what list
// shows of it.
void Expose_Rows(wxListCtrl* list, const Accessible_Rows* rows);

// Tell_Row_Focused tells a screen reader that row of list (Expose_Rows) took
// the keyboard, so that it reads the row.
void Tell_Row_Focused(wxListCtrl* list, long row);

#endif
