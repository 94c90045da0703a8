// What a screen reader finds in the windows, through GTK's accessibility
// layer (ATK): a name for each control, each label tied to the controls it
// describes, and controls that are never shown kept out of the way. It knows
// controls and windows only; each dialog says what its own controls are.
#ifndef NETQUILL_NETQUILL_ACCESSIBILITY_H
#define NETQUILL_NETQUILL_ACCESSIBILITY_H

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
// a million blocks has no widget per row) tells a screen reader of them. A
// row is offered as a tree item named by Row_Text, with one table cell per
// column, its level, whether it is open, and whether it is selected.
class Accessible_Rows {
public:
    virtual ~Accessible_Rows() = default;
    virtual long Row_Count() const = 0;
    virtual int Column_Count() const = 0;
    // Cell_Text is the text of a cell as drawn, in UTF-8.
    virtual std::string Cell_Text(long row, int column) const = 0;
    // Row_Text is what a screen reader reads for the row:
    // "10.0.1.0/24, Prod, 254 hosts, level 2".
    virtual std::string Row_Text(long row) const = 0;
    // Row_Level is the row's depth from 1 for a root; 0 in a flat table.
    virtual int Row_Level(long row) const = 0;
    // Row_Open is -1 for a row with nothing under it, else whether what is
    // under it is shown.
    virtual int Row_Open(long row) const = 0;
    // Focused_Row is the row that has the keyboard, or -1.
    virtual long Focused_Row() const = 0;
    // Tree is true when rows have levels: a tree table, not a flat one.
    virtual bool Tree() const = 0;
};

// Expose_Rows offers the rows of list, which draws them itself, to a screen
// reader as rows tells them (null withdraws them); rows outlives what list
// shows of it.
void Expose_Rows(wxListCtrl* list, const Accessible_Rows* rows);

// Tell_Row_Focused tells a screen reader that row of list (Expose_Rows) took
// the keyboard, so that it reads the row.
void Tell_Row_Focused(wxListCtrl* list, long row);

#endif
