// The calculator's windows: the application object, the main dialog, the
// docked details window and the help window. The address they show is the
// calculator's state (netquill_state.h).
// The rooms below them (netquill_appearance.h, netquill_docking.h,
// netquill_accessibility.h) know controls and windows, not these dialogs.
#ifndef NETQUILL_NETQUILL_H
#define NETQUILL_NETQUILL_H

#include <cstdint>
#include <utility>

#include <wx/wx.h>
#include <wx/gbsizer.h>
#include <wx/html/htmlwin.h>
#include <wx/tglbtn.h>

#include "netquill_cli.h"
#include "netquill_docking.h"
#include "netquill_help_page.h"
#include "netquill_kit.h"
#include "netquill_report.h"
#include "netquill_state.h"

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

class MyDialog_Result;
class MyDialog_Help;

// start_request is what Netquill_App::OnInit opens the windows on: the
// program's entry point stores there what the command line asked for
// (Run_Command_Line); 192.168.10.1/24 and no other window when nothing did.
extern Start_Request start_request;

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

    // When_Settled calls then once this window and the details window stand
    // where the window manager leaves them, for a window opened beside them
    // as the program starts (see Docking::When_Settled).
    void When_Settled(std::function<void()> then) { docking.When_Settled(std::move(then)); }

    // Calculator gives this window, its details window and the state, for a
    // side window that opens beside them.
    Calculator_Windows Calculator();

    // The state the window shows and sets: the program's one.
    Calculator_State& state = The_Calculator();

    // The rules of one text field: how it is made, its keys, how its text is
    // read and checked, its group and its error box (netquill_fields.h).
    struct Field_Rules;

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
    // Link_Events connects (or, with false, disconnects) the handlers of the
    // fields, the class buttons, the two buttons and the window itself.
    void Link_Events(bool connect);

    // A paste of "a.b.c.d/n" or "a.b.c.d/m.m.m.m" into the address field
    // sets the address and the mask at once; see OnPaste_ip.
    void OnPaste_ip(wxClipboardTextEvent& event);
    void OnMiddleClick_ip(wxMouseEvent& event);
    // The background's and the labels' context menu: "Copy Report" and the
    // side windows; the text fields keep GTK's own menus.
    void OnContextMenu(wxContextMenuEvent& event);
    bool Take_Address_And_Mask(const wxString& text);

    // What every field's handlers do, by its rules.
    void Filter_Key(const Field_Rules& rules, wxKeyEvent& event);
    void Take_Typed_Text(const Field_Rules& rules, wxCommandEvent& event);
    void Check_Left_Field(const Field_Rules& rules, wxFocusEvent& event);
    void Choose_Class(int prefix);

    // Refresh_Group rewrites the fields of rules' group that fields names.
    void Refresh_Group(const Field_Rules& rules, unsigned fields);

    // Shows a focus-loss error box once the focus change has finished, then
    // puts the focus back into the field (Field_Error_Box).
    void Report_Field_Error(const Field_Rules& rules);

    // Rules_Of gives the rules of field, or null for a control that is not
    // one of the nine fields.
    const Field_Rules* Rules_Of(const wxTextCtrl* field) const;

    // Field_Text_Acceptable is true when the field's text passes its
    // focus-loss check.
    bool Field_Text_Acceptable(const Field_Rules& rules) const;

    // Key_Accepted is true when the field's keystroke filter lets key through.
    bool Key_Accepted(const Field_Rules& rules, int key) const;

    // Build_Controls makes the labels, fields and buttons and lays them out.
    wxGridBagSizer* Build_Controls();

    // Describe_For_Screen_Readers names each control for screen readers and
    // ties each label to the controls it describes.
    void Describe_For_Screen_Readers();

    // The docking of the details window beside this one, and the sizes
    // both are held at.
    Docking docking;
    Field_Error_Box error_box{this, nullptr, &closing};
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
    // Main is the main window that owns this one.
    MainDialog_Netquill* Main() const { return static_cast<MainDialog_Netquill*>(GetParent()); }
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
