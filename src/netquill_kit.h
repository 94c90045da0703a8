// The parts every window of the calculator is built from, so that each is
// written once: texts of numbers, the clipboard, the error box of
// a field left with a bad text (with the keyboard handed back when it is
// answered), the refusal of keys typed over a selection, and the side windows
// (Subnets, IPv6, ...) with their shortcuts, their context-menu items and
// their places beside the calculator. It stands on the docking room and
// knows no dialog of the program.
#ifndef NETQUILL_NETQUILL_KIT_H
#define NETQUILL_NETQUILL_KIT_H

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <wx/wx.h>
#include <wx/choice.h>

#include "netquill_address.h"
#include "netquill_docking.h"
#include "netquill_reserve.h"

class Calculator_State;

// ---- Texts ----

// wx_text is text, UTF-8, as a wxString.
wxString wx_text(const std::string& text);

// grouped writes digits with a comma between groups of three: 4,294,967,296.
std::string grouped(std::string digits);
std::string grouped(std::uint64_t n);

// mask_of is the mask of family F with prefix length prefix (0 to F::BITS).
template <class F>
constexpr typename F::Value mask_of(int prefix)
{
    return ~Host_Mask<F>(prefix);
}

// ---- Layout ----

// A control on a line of controls, and the room after it in pixels: 5 after
// a label, 10 between a field and the next label.
struct Spaced {
    wxWindow* window;
    int room_after = 0;
};

// Line_Of lays items out left to right, each centred on the line.
wxBoxSizer* Line_Of(std::initializer_list<Spaced> items);

// Stack_Page lays parts (lines of controls and controls) out on page from
// the top down, as wide as the page, 5 px from its edges and from each
// other; the last part (a page's table) takes the height left.
void Stack_Page(wxWindow* page, const std::vector<wxSizerItem*>& parts);

// Page_Part is a part for Stack_Page: a line of controls or a control.
wxSizerItem* Page_Part(wxSizer* line);
wxSizerItem* Page_Part(wxWindow* control);

// Fill_Frame lays column out on panel, and panel over the whole of frame's
// client area, and returns the least client size that shows every control at
// its full size, which it sets as frame's minimum.
wxSize Fill_Frame(wxFrame* frame, wxPanel* panel, wxSizer* column);

// ---- Clipboard ----

// Copy_Text puts text on the clipboard and leaves it with the desktop's
// clipboard manager, if there is one, so that it outlives the program.
void Copy_Text(const wxString& text);

// ---- Keys and error boxes of text fields ----

// Refused_Over_Selection is true when event, a key seen by a window's key
// hook, types a character over the selection of field that accepts refuses.
// On GTK a field's character event comes from inside GTK's own insertion of
// the typed text, after GTK has already deleted the selection the text is to
// replace: a refused key typed over a selection would still wipe it out (Tab
// into a field selects its whole text), so the hook stops it before GTK sees
// it. The character is GTK's key value with Shift applied (':' and '%' are
// shifted keys; the hook's own key code is the key's unshifted character).
// Keys with Ctrl or Alt type no text and are never refused here.
bool Refused_Over_Selection(const wxKeyEvent& event, const wxTextCtrl* field,
                            const std::function<bool(int)>& accepts);

// Field_Error_Box shows the error box of a field left with a bad text, for
// the fields of one window, once at a time, and gives the field the keyboard
// back when the box is answered.
class Field_Error_Box {
public:
    // window is the window whose fields it serves; box_parent the box's
    // parent (null: the application's top window); closing the window's flag,
    // set as it closes, after which no box comes.
    Field_Error_Box(wxTopLevelWindow* window, wxWindow* box_parent, const bool* closing);

    // Report shows, right after the focus has left field, the box titled
    // title with the text that message gives, when message gives one ("" when
    // the field's text has become good meanwhile); see its definition.
    void Report(wxTextCtrl* field, const wxString& title, std::function<wxString()> message);

private:
    wxTopLevelWindow* window_;
    wxWindow* box_parent_;
    const bool* closing_;
    bool pending_ = false;
};

// ---- The providers' choice ----

// Reserve_Choice is the "Reserved" choice of a window, with its label: the
// providers whose subnets the window counts, standard, aws, azure and gcp in
// that order, standard chosen first. Its rows are mapped to providers, both
// ways, through one table, never through the values of the enum.
struct Reserve_Choice {
    // Reserve_Choice makes the choice on parent, labelled label_text.
    explicit Reserve_Choice(wxWindow* parent, const char* label_text = "Reserved");

    // Chosen is the provider chosen; Choose chooses reserve.
    Reserve Chosen() const;
    void Choose(Reserve reserve);

    // Name_For_Screen_Readers names the choice (as "Reserved addresses of
    // the subnets"), with description when given, and ties its label to it.
    void Name_For_Screen_Readers(const char* name, const char* description = nullptr);

    wxStaticText* label;
    wxChoice* choice;
};

// ---- Side windows ----

// The calculator's windows as a side window opens beside them: the main
// window, its details window (null when closed) and the state they show.
struct Calculator_Windows {
    wxTopLevelWindow* main;
    wxTopLevelWindow* details;
    Calculator_State* state;
};

// A kind of side window: its context-menu item (its shortcut after the tab),
// its shortcut (key, or other_key when not 0, with modifiers) and what opens
// it, or brings it to the front when it is open; what opens it on a text (a
// network or an address), and the text an open one shows.
struct Side_Window_Kind {
    const char* item;
    int key;
    int other_key;
    int modifiers;
    std::function<void(const Calculator_Windows&)> open;
    std::function<void(const Calculator_Windows&, const std::string&)> open_on;
    std::function<std::string(wxTopLevelWindow*)> text;
};

// Add_Side_Window_Kind makes kind's shortcut and item part of the main and
// the details window, after those added before; a kind added again with the
// same item replaces the first.
void Add_Side_Window_Kind(const Side_Window_Kind& kind);

// Offer_Side_Windows binds every kind's shortcut in window; calculator gives
// the calculator's windows at the time the key is pressed.
void Offer_Side_Windows(wxTopLevelWindow* window, std::function<Calculator_Windows()> calculator);

// Append_Side_Window_Items adds every kind's item to menu.
void Append_Side_Window_Items(wxMenu* menu, std::function<Calculator_Windows()> calculator);

// Show_Side_Window shows window, a new side window of kind item, at its
// Free_Place beside the calculator, where it covers no other open side window
// wherever the screen has room, and keeps it as the open window of its kind
// until it is destroyed.
void Show_Side_Window(wxTopLevelWindow* window, const char* item, const Calculator_Windows& calculator,
                      const std::vector<Side>& sides);

// Calculator_Now gives the calculator's windows as they stand, for a side
// window that opens another; the main window sets what gives them
// (Set_Calculator_Now) as it is made, and null as it goes, when
// Calculator_Now's main is null.
void Set_Calculator_Now(std::function<Calculator_Windows()> now);
Calculator_Windows Calculator_Now();

// Show_Once gives the open side window of kind item or, when none is open,
// the one make builds, shown as Show_Side_Window shows it; *made, when
// given, tells whether make built it. Either is brought forward
// (Bring_Forward) unless forward is false: a window that another window
// opens while keeping the keyboard (the IPv6 window, loaded from the plan's
// tree) must not be activated.
wxTopLevelWindow* Show_Once(const char* item, const Calculator_Windows& calculator, const std::vector<Side>& sides,
                            const std::function<wxTopLevelWindow*()>& make, bool* made = nullptr,
                            bool forward = true);

// Open_Side_Window_On opens the side window of kind item on text, beside the
// calculator as it stands (Calculator_Now).
void Open_Side_Window_On(const char* item, const std::string& text);

// Side_Window_Text is the text that the open window of kind item shows (the
// IPv6 window's address), or "" when none is open.
std::string Side_Window_Text(const char* item);

// Open_Side_Window is the open window of kind item, or null.
wxTopLevelWindow* Open_Side_Window(const char* item);

// Map_Without_Keyboard has window, not yet shown, come up without taking the
// keyboard: the window manager leaves it with the window the user works in.
void Map_Without_Keyboard(wxTopLevelWindow* window);

// Bring_Forward raises window with the keyboard where a window manager hands
// the keyboard to the window it is asked to activate. With no window manager
// the keyboard follows the pointer, and a raise would pin it to this window.
void Bring_Forward(wxTopLevelWindow* window);

#endif
