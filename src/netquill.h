// The calculator's windows: the application object, the main dialog, the
// docked details window and the help window, and the address state they share.
#ifndef NETQUILL_NETQUILL_H
#define NETQUILL_NETQUILL_H

#include <cstdint>

#include <wx/wx.h>
#include <wx/gbsizer.h>
#include <wx/html/htmlwin.h>
#include <wx/tglbtn.h>

#include "netquill_report.h"

// The address state: one address and one subnet mask for the whole program.
// master_mask is always contiguous; the two codes are written by the report.
extern std::uint32_t master_ip;
extern std::uint32_t master_mask;
extern std::uint32_t master_ip_type;
extern std::uint32_t master_net_type;
extern bool Help_Dialog_ON;

// The reference page of the help window, one line an entry.
constexpr int HELP_HTML_LINES = 45;
extern const char* help_html_data[48];

// Which controls Refresh_IP_Field and Refresh_Mask_Field rewrite.
constexpr unsigned IP_FIELD_DOTTED = 0x01;
constexpr unsigned IP_FIELD_HEX = 0x02;
constexpr unsigned IP_FIELD_BINARY = 0x04;
constexpr unsigned MASK_FIELD_DOTTED = 0x01;
constexpr unsigned MASK_FIELD_PREFIX = 0x02;
constexpr unsigned MASK_FIELD_CLASS = 0x04;
constexpr unsigned MASK_FIELD_WILDCARD = 0x08;
constexpr unsigned MASK_FIELD_HEX = 0x10;
constexpr unsigned MASK_FIELD_HEX_WILDCARD = 0x20;
constexpr unsigned MASK_FIELD_BINARY = 0x40;
constexpr unsigned ALL_FIELDS = 0xFF;

// The main window's creation size, on which the docking of the details window
// relies (the window cannot be resized). Where a window manager's frame
// leaves the layout too little room, the window grows by what is missing.
constexpr int MAIN_WIDTH = 415;
constexpr int MAIN_HEIGHT = 320;

// The details window's two sizes: full, and compact with the host section hidden.
constexpr int RESULT_WIDTH = 320;
constexpr int RESULT_FULL_HEIGHT = 315;
constexpr int RESULT_COMPACT_HEIGHT = 230;

// Set_IP_Type_String fills the class text, the address type text and the
// network type text from master_ip_type and master_net_type; a code that has
// no text gives the empty string.
void Set_IP_Type_String(wxString* class_text, wxString* ip_type_text, wxString* net_type_text);

// Docked_Offset is where the details window stands from the main window when
// the two are docked: its left frame edge on the main window's right frame
// edge, the two bottom edges level. main_size and result_height are the
// windows' outer sizes as they are on the screen, grown or not. Both
// directions of the docking use it.
inline wxPoint Docked_Offset(const wxSize& main_size, int result_height)
{
    return wxPoint(main_size.x, main_size.y - result_height);
}

// Set_Original_HTML_Page appends the reference page to *page.
void Set_Original_HTML_Page(wxString* page);

// Prepare_Appearance sets the fonts and the compact padding that the fixed
// window sizes need, before the first window exists.
void Prepare_Appearance();

class MainDialog_Netquill;

// Fit_Fields_To_Text widens the main window's fields where their longest
// text would not fit them, as with larger text than the sizes were designed
// for; the main window's constructor calls it before its layout.
void Fit_Fields_To_Text(MainDialog_Netquill* main);

// Withdraw_Quietly destroys a top-level window (deferred, as Destroy does)
// that goes while the program runs on; see its definition for why.
void Withdraw_Quietly(wxTopLevelWindow* window);

// Layout_Extent is the client size that window's layout takes up: the far
// edges of its shown controls, and beyond them the layout's border.
wxSize Layout_Extent(wxWindow* window);

// Choose_Display_Backend picks X11 where a Wayland session also has an X
// server (XWayland), so that the windows can dock; a GDK_BACKEND set by the
// user stands. It must run before the toolkit starts.
void Choose_Display_Backend();

class MyDialog_Result;
class MyDialog_Help;

// Describe_For_Screen_Readers names each control of a window for screen
// readers and ties each label to the controls it describes; the windows'
// constructors call it.
void Describe_For_Screen_Readers(MainDialog_Netquill* main);
void Describe_For_Screen_Readers(MyDialog_Result* details);

// Hide_From_Screen_Readers keeps a control that is never shown out of what a
// screen reader is offered. It must be the last control made in its window.
void Hide_From_Screen_Readers(wxWindow* control);

class Netquill_App : public wxApp {
public:
    bool OnInit() override;
};

wxDECLARE_APP(Netquill_App);

class MainDialog_Netquill : public wxDialog {
public:
    MainDialog_Netquill(wxWindow* parent, int id, const wxString& title, const wxPoint& pos,
                        const wxSize& size, long style);
    ~MainDialog_Netquill() override;

    void Refresh_IP_Field(unsigned fields);
    void Refresh_Mask_Field(unsigned fields);
    void Set_Radio_Class(int prefix);
    void Refresh_Report();
    void initialize_Result_Dialog();
    void Close_HelpDialog();

    // The rules of one text field: its keys, how its text is read and
    // checked, its group and its error box (netquill.cpp).
    struct Field_Rules;

    // The docking of the two windows, shared with the details window. Ending a
    // title-bar drag delivers no mouse-capture event on GTK, so every move or
    // resize of either window (re)starts a short timer, and when it fires the
    // window that moved since the last docking pulls the other one after it.
    void Dock_Windows_Later();

    wxStaticText* ip_label;
    wxTextCtrl* ip_text;
    wxStaticText* slash_label;
    wxTextCtrl* bit_mask_text;
    wxStaticText* bit_mask_label;
    wxTextCtrl* mask_text;
    wxStaticText* subnet_class_label;
    wxRadioButton* class_a_radio;
    wxRadioButton* class_b_radio;
    wxRadioButton* class_c_radio;
    wxStaticText* wmask_label;
    wxTextCtrl* wmask_text;
    wxStaticText* hex_wmask_label;
    wxTextCtrl* hex_wmask_text;
    wxStaticText* hex_label;
    wxTextCtrl* hex_ip_text;
    wxTextCtrl* hex_mask_text;
    wxStaticText* bin_label;
    wxTextCtrl* bin_ip_text;
    wxTextCtrl* bin_mask_text;
    wxToggleButton* check_ip_button;
    wxButton* help_button;
    wxStaticText* credit_label;
    MyDialog_Result* result_dialog;
    MyDialog_Help* help_dialog;
    bool closing;

    // How many times Refresh_Report has computed the report, for the tests:
    // one accepted change must compute it exactly once.
    unsigned report_runs = 0;

protected:
    virtual void OnClose(wxCloseEvent& event);
    virtual void OnMouseCaptureChanged(wxMouseCaptureChangedEvent& event);
    virtual void OnChar_ip(wxKeyEvent& event);
    virtual void OutOfText_ip(wxFocusEvent& event);
    virtual void OnText_ip(wxCommandEvent& event);
    virtual void OnChar_bit_mask(wxKeyEvent& event);
    virtual void OutOfText_bit_mask(wxFocusEvent& event);
    virtual void OnText_bit_mask(wxCommandEvent& event);
    virtual void OnChar_mask(wxKeyEvent& event);
    virtual void OutOfText_mask(wxFocusEvent& event);
    virtual void OnText_mask(wxCommandEvent& event);
    virtual void On_Radio_A(wxCommandEvent& event);
    virtual void On_Radio_B(wxCommandEvent& event);
    virtual void On_Radio_C(wxCommandEvent& event);
    virtual void OnChar_wmask(wxKeyEvent& event);
    virtual void OutOfText_wmask(wxFocusEvent& event);
    virtual void OnText_wmask(wxCommandEvent& event);
    virtual void OnChar_hex_ip(wxKeyEvent& event);
    virtual void OutOfText_hex_ip(wxFocusEvent& event);
    virtual void OnText_hex_ip(wxCommandEvent& event);
    virtual void OnChar_hex_mask(wxKeyEvent& event);
    virtual void OutOfText_hex_mask(wxFocusEvent& event);
    virtual void OnText_hex_mask(wxCommandEvent& event);
    virtual void OnChar_hex_wmask(wxKeyEvent& event);
    virtual void OutOfText_hex_wmask(wxFocusEvent& event);
    virtual void OnText_hex_wmask(wxCommandEvent& event);
    virtual void OnChar_bin_ip(wxKeyEvent& event);
    virtual void OutOfText_bin_ip(wxFocusEvent& event);
    virtual void OnText_bin_ip(wxCommandEvent& event);
    virtual void OnChar_bin_mask(wxKeyEvent& event);
    virtual void OutOfText_bin_mask(wxFocusEvent& event);
    virtual void OnText_bin_mask(wxCommandEvent& event);
    virtual void OnClick_check_ip(wxCommandEvent& event);
    virtual void OnButtonClick(wxCommandEvent& event);
    virtual void OnCharHook(wxKeyEvent& event);

private:
    void OnMove(wxMoveEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnDockTimer(wxTimerEvent& event);
    void Restore_Window_Sizes();

    // A paste of "a.b.c.d/n" or "a.b.c.d/m.m.m.m" into the address field
    // sets the address and the mask at once; see OnPaste_ip.
    void OnPaste_ip(wxClipboardTextEvent& event);
    void OnMiddleClick_ip(wxMouseEvent& event);
    bool Take_Address_And_Mask(const wxString& text);
    // Grow_To_Fit grows held_size by what the layout lacks in it.
    void Grow_To_Fit();

    // What every field's handlers do, by its rules.
    void Filter_Key(const Field_Rules& rules, wxKeyEvent& event);
    void Take_Typed_Text(const Field_Rules& rules, wxCommandEvent& event);
    void Check_Left_Field(const Field_Rules& rules, wxFocusEvent& event);
    void Choose_Class(int prefix);

    // Refresh_Group rewrites the fields of rules' group that fields names.
    void Refresh_Group(const Field_Rules& rules, unsigned fields);

    // Shows a focus-loss error box once the focus change has finished, then
    // puts the focus back into the field; see its definition.
    void Report_Field_Error(const Field_Rules& rules);

    // Rules_Of gives the rules of field, or null for a control that is not
    // one of the nine fields.
    const Field_Rules* Rules_Of(const wxTextCtrl* field) const;

    // Field_Text_Acceptable is true when the field's text passes its
    // focus-loss check.
    bool Field_Text_Acceptable(const Field_Rules& rules) const;

    // Key_Accepted is true when the field's keystroke filter lets key through.
    bool Key_Accepted(const Field_Rules& rules, int key) const;

    wxTimer dock_timer;
    // The outer size the window is held at: its creation size, grown where
    // the frame leaves the layout too little room.
    wxSize held_size{MAIN_WIDTH, MAIN_HEIGHT};
    wxPoint docked_main_pos;
    wxPoint docked_result_pos;
    // result_placed is false from the creation of a details window until the
    // dock timer has seen it on the screen in its docked place: until then a
    // position of it is the window manager's choice, not the user's drag.
    bool result_placed;
    int size_repairs;
    bool error_box_pending;
};

class MyDialog_Result : public wxDialog {
public:
    MyDialog_Result(wxWindow* parent, int id, const wxString& title, const wxPoint& pos,
                    const wxSize& size, long style);
    ~MyDialog_Result() override;

    void Set_Stat_Text(wxString title, wxString ip_type, wxString ip_type_detail, wxString net_type,
                       wxString ip, wxString net_address, wxString net_start, wxString net_end,
                       wxString broadcast, wxString host_start, wxString host_end,
                       wxString host_count, wxString ip_count);
    void Set_HostInfo_Hide(int hide);
    void Change_Window_Size(int compact);

    // Held_Size is the outer size the window is held at, for its present
    // height (full or compact): the designed size and the growth.
    wxSize Held_Size() const;
    // Grow_To_Fit grows every details window by what this one's layout
    // lacks in the size it is held at, and this one at once, keeping its
    // bottom edge. A window not yet on the screen is left alone.
    void Grow_To_Fit();

    wxStaticText* stat_title;
    wxStaticText* stat_ip_heading;
    wxStaticText* stat_ip_label;
    wxStaticText* stat_ip_value;
    wxStaticText* stat_ip_type_label;
    wxStaticText* stat_ip_type_value;
    wxStaticText* stat_ip_type_detail;
    wxStaticText* stat_net_heading;
    wxStaticText* stat_net_address_label;
    wxStaticText* stat_net_address_value;
    wxStaticText* stat_net_type_label;
    wxStaticText* stat_net_type_value;
    wxStaticText* stat_net_start_label;
    wxStaticText* stat_net_start_value;
    wxStaticText* stat_net_end_label;
    wxStaticText* stat_net_end_value;
    wxStaticText* stat_ip_count_label;
    wxStaticText* stat_ip_count_value;
    wxStaticText* stat_host_heading;
    wxStaticText* stat_host_start_label;
    wxStaticText* stat_host_start_value;
    wxStaticText* stat_host_end_label;
    wxStaticText* stat_host_end_value;
    wxStaticText* stat_broadcast_label;
    wxStaticText* stat_broadcast_value;
    wxStaticText* stat_host_count_label;
    wxStaticText* stat_host_count_value;
    int compact_size;
    // What every details window has grown by beyond its designed sizes, so
    // that the widest report so far fits inside the window manager's frame
    // at the text size in use: the same for all of them.
    static wxSize growth;

protected:
    virtual void OnMouseCaptureChanged(wxMouseCaptureChangedEvent& event);

private:
    void OnMove(wxMoveEvent& event);
    void OnSize(wxSizeEvent& event);
    // The whole report goes to the clipboard from the context menu or Ctrl+C.
    void OnContextMenu(wxContextMenuEvent& event);
    void OnCharHook(wxKeyEvent& event);
};

// Copy_Report puts the report of the address state on the clipboard, in the
// text form of "netquill --report".
void Copy_Report();

class MyDialog_Help : public wxDialog {
public:
    MyDialog_Help(wxWindow* parent, int id, const wxString& title, const wxPoint& pos,
                  const wxSize& size, long style);
    ~MyDialog_Help() override;

    void Initialize_Page(wxString page);

    wxHtmlWindow* html_window;

protected:
    virtual void OnClose(wxCloseEvent& event);
};

#endif
