// What a screen reader finds in the windows, through GTK's accessibility
// layer (ATK): a name for each control, each label tied to the controls it
// describes, and controls that are never shown kept out of the way. It knows
// controls and windows only; each dialog says what its own controls are.
#ifndef NETQUILL_NETQUILL_ACCESSIBILITY_H
#define NETQUILL_NETQUILL_ACCESSIBILITY_H

#include <initializer_list>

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

#endif
