// The IPv6 window: an IPv6 address in its canonical and full forms, its
// prefix length and mask, kept in step as the user types as the main
// window's fields are, with the report on the address below and a Split page
// that cuts the window's network into subnets. The reading, writing and the
// report are netquill_ipv6's, the splitting netquill_plan's; this is their
// window.
#ifndef NETQUILL_NETQUILL_IPV6_WINDOW_H
#define NETQUILL_NETQUILL_IPV6_WINDOW_H

#include <memory>
#include <string>
#include <vector>

#include <wx/wx.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/spinctrl.h>

#include "netquill_address.h"
#include "netquill_ipv6.h"
#include "netquill_kit.h"
#include "netquill_side_windows.h"
#include "netquill_split_view.h"

// The address the window opens on when it is given none: the first address
// of a documentation /64.
constexpr const char IPV6_FIRST_TEXT[] = "2001:db8::1/64";

class Ipv6_Window : public wxFrame {
public:
    explicit Ipv6_Window(wxTopLevelWindow* main);
    ~Ipv6_Window() override;

    // Set_Input shows input in every field, the report and the split.
    void Set_Input(const Ipv6_Input& input);

    // The window's state: what the fields show when their texts are good.
    Ipv6_Input input;

    wxTextCtrl* address_text;  // canonical form, with the zone
    wxTextCtrl* full_text;     // every group at four digits, with the zone
    wxTextCtrl* prefix_text;   // 0 to 128
    wxTextCtrl* mask_text;     // the prefix as a mask in eight groups of four
    wxStaticText* address_label;
    wxStaticText* full_label;
    wxStaticText* prefix_label;
    wxStaticText* mask_label;

    wxNotebook* notebook;
    wxScrolledWindow* report_page;
    // The report's rows in the window's order (IPV6_REPORT_ROWS'
    // window_order), label and value; a row without a value is hidden.
    struct Report_Row {
        wxStaticText* label;
        wxStaticText* value;
        const Ipv6_Report_Row* row;
    };
    std::vector<Report_Row> report_rows;

    std::unique_ptr<Split_Page> split;

    // The split shown: the window's network and the new prefix.
    Net_Block<Ipv6> split_parent{0, -1};
    int split_prefix = -1;
    bool split_prefix_chosen = false;  // by the user, else for the network

    // One field's rules: its reading and its error box's title.
    struct Field;

private:
    // Build_Fields makes the four fields and their labels on panel, and
    // returns their grid.
    wxSizer* Build_Fields(wxWindow* panel);
    void Build_Report_Page();
    void Build_Split_Page();
    void Name_For_Screen_Readers();

    void Refresh_Fields(const wxTextCtrl* typed_in);
    void Refresh_Report();
    void Refresh_Split();
    // Open_Subnets opens the Subnets window on the window's network;
    // Offer_Subnets binds the shortcut and the context menu that call it.
    void Open_Subnets();
    void Offer_Subnets();

    const Field* Field_Of(const wxTextCtrl* control) const;
    void OnChar(wxKeyEvent& event);
    void OnText(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnPrefixSpin(wxSpinEvent& event);
    void Report_Field_Error(wxTextCtrl* control);

    bool closing = false;
    Field_Error_Box error_box{this, this, &closing};
    Ipv6_Report report;
};

// Show_Ipv6_Window opens the IPv6 window beside calculator on text (an
// address as Parse_Ipv6 reads it; "" for IPV6_FIRST_TEXT), or brings it to
// the front on that address when it is open, and returns it. A text that does
// not read leaves an open window as it is.
// A window that opens it with take_keyboard false keeps the keyboard.
Ipv6_Window* Show_Ipv6_Window(const Calculator_Windows& calculator, const std::string& text,
                              bool take_keyboard = true);

// Open_Ipv6_Window is the IPv6 window, or null when it is closed.
Ipv6_Window* Open_Ipv6_Window();

// Take_Pasted_Ipv6 opens the IPv6 window on text when it reads as an IPv6
// address (blanks and line ends around it aside, a prefix allowed), and
// returns whether it did: the main window's address field calls it with
// what is pasted into it.
bool Take_Pasted_Ipv6(const Calculator_Windows& calculator, const wxString& text);

// Ipv6_Window_Kind is the IPv6 window's shortcut and menu item, for the main
// and the details window.
Side_Window_Kind Ipv6_Window_Kind();

#endif
