// The application object, the main dialog's handlers, the field
// synchronisation and the report shown in the details window.
#include "netquill.h"

#include <cctype>
#include <string>

#include <gtk/gtk.h>
#include <gdk/gdkx.h>

#include <wx/clipbrd.h>

#include "lumolib.h"
#include "lumolib_ip.h"
#include "lumolib_win.h"
#include "netquill_accessibility.h"
#include "netquill_appearance.h"
#include "netquill_cli.h"
#include "netquill_fields.h"
#include "netquill_ipv6_window.h"
#include "netquill_subnets.h"
#include "netquill_version.h"

std::uint32_t master_ip = 0;
std::uint32_t master_mask = 0;
std::uint32_t master_ip_type = 0;
std::uint32_t master_net_type = 0;
bool Help_Dialog_ON = false;
Start_Request start_request;

const char* help_html_data[48] = {
    "<HTML><Body BgColor=#ece9d8><Basefont Size=2><B>IP Address Basic Information</B><Br><Br><Basefont Size=1>",
    "<B>IP Address Space</B><Table border=1 cellpadding=3>",
    "<Tr><Td Align=center><Basefont Size=1><B>Class</B></Td><Td Align=center><Basefont Size=1><B>Address Space</B></Td></Tr>",
    "<Tr><Td><Basefont Size=1>Class A</Td><Td><Basefont Size=1>0.0.0.0 - 127.255.255.255</Td></Tr>",
    "<Tr><Td><Basefont Size=1>Class B</Td><Td><Basefont Size=1>128.0.0.0 - 191.255.255.255</Td></Tr>",
    "<Tr><Td><Basefont Size=1>Class C</Td><Td><Basefont Size=1>192.0.0.0 - 223.255.255.255</Td></Tr>",
    "<Tr><Td><Basefont Size=1>Class D</Td><Td><Basefont Size=1>224.0.0.0 - 239.255.255.255</Td></Tr>",
    "<Tr><Td><Basefont Size=1>Class E</Td><Td><Basefont Size=1>240.0.0.0 - 255.255.255.255</Td></Tr></Table><Br>",
    "<Table border=0 cellpadding=1><Basefont Size=1>",
    "<Tr><Td><Basefont Size=1><B>Default Route Address:</B></Td><Td><Basefont Size=1>  0.0.0.0 /0</Td></Tr>",
    "<Tr><Td><Basefont Size=1><B>Local Broadcast Address:</B></Td><Td><Basefont Size=1>  255.255.255.255 /32</Td></Tr>",
    "<Tr><Td><Basefont Size=1><B>Local Loopback Address:</B></Td><Td><Basefont Size=1>  127.0.0.0 /8</Td></Tr>",
    "<Tr><Td><Basefont Size=1><B>Link Local Address:</B></Td><Td><Basefont Size=1>  169.254.0.0 /16</Td></Tr></Table><Br><Br>",
    "<B>Private IP Address Space</B><Table border=1 cellpadding=3><Basefont Size=1>",
    "<Tr><Td Align=center><Basefont Size=1><B>Class</B></Td><Td Align=center><Basefont Size=1><B>Address Space</B></Td><Td Align=center><Basefont Size=1><B>Mask</B></Td></Tr>",
    "<Tr><Td><Basefont Size=1>Class A</Td><Td><Basefont Size=1>10.0.0.0 - 10.255.255.255</Td><Td Align=left>255.0.0.0</Td></Tr>",
    "<Tr><Td><Basefont Size=1>Class B</Td><Td><Basefont Size=1>172.16.0.0 - 172.31.255.255</Td><Td Align=left>255.240.0.0</Td></Tr>",
    "<Tr><Td><Basefont Size=1>Class C</Td><Td><Basefont Size=1>192.168.0.0 - 192.168.255.255</Td><Td Align=left>255.255.0.0</Td></Tr></Table><Br><Br><Br>",
    "<B>Multicast Address Space</B><Table border=1 cellpadding=3><Basefont Size=1>",
    "<Tr><Td Align=center><Basefont Size=1><B>Name</B></Td><Td Align=center><Basefont Size=1><B>Address Space</B></Td></Tr>",
    "<Tr><Td><Basefont Size=1>Reserved Link Local Multicast</Td><Td><Basefont Size=1>224.0.0.0 - 224.0.0.255</Td></Tr>",
    "<Tr><Td><Basefont Size=1>Global Scoped Address</Td><Td><Basefont Size=1>224.0.1.0 - 238.255.255.255</Td></Tr>",
    "<Tr><Td><Basefont Size=1>Administratively Scoped Address</Td><Td><Basefont Size=1>239.0.0.0 - 239.255.255.255</Td></Tr>",
    "<Tr><Td><Basefont Size=1>Source Specific Multicast Address</Td><Td><Basefont Size=1>232.0.0.0 - 232.255.255.255</Td></Tr>",
    "<Tr><Td><Basefont Size=1>GLOP Address</Td><Td><Basefont Size=1>233.0.0.0 - 233.255.255.255</Td></Tr></Table><Br><Br>",
    "<B>Reserved Multicast Address</B><Table border=1 cellpadding=3><Basefont Size=1>",
    "<Tr><Td Align=center><Basefont Size=1><B>Address</B></Td><Td Align=center><Basefont Size=1><B>Name</B></Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.0</Td><Td><Basefont Size=1>Resrved Base Address</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.1</Td><Td><Basefont Size=1>All Systems on this Subnet</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.2</Td><Td><Basefont Size=1>All Routers on this Subnet</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.4</Td><Td><Basefont Size=1>DVMRP Routers</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.5</Td><Td><Basefont Size=1>OSPF All Routers</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.6</Td><Td><Basefont Size=1>OSPF Designated Routers</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.9</Td><Td><Basefont Size=1>RIP2 Routers</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.10</Td><Td><Basefont Size=1>IGRP Routers</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.12</Td><Td><Basefont Size=1>DHCP Server / Relay Agent</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.13</Td><Td><Basefont Size=1>All PIM Routers</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.14</Td><Td><Basefont Size=1>RSVP Encapsulation</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.18</Td><Td><Basefont Size=1>VRRP</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.22</Td><Td><Basefont Size=1>IGMP</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.24</Td><Td><Basefont Size=1>OSPF-TE</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.102</Td><Td><Basefont Size=1>HSRP</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.1.1</Td><Td><Basefont Size=1>NTP</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.1.39</Td><Td><Basefont Size=1>cisco-rp-announce</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.1.40</Td><Td><Basefont Size=1>cisco-rp-discovery</Td></Tr></Table><Br><Br></HTML>",
    nullptr,
    nullptr,
    nullptr,
};

void Set_Original_HTML_Page(wxString* page)
{
    wxString line;
    for (int i = 0; i < HELP_HTML_LINES; ++i) {
        wx_change_str_c_to_wx(&line, help_html_data[i]);
        *page += line;
    }
}

// ---- Text forms of an address or a mask ----

namespace {

wxString to_wx(const char* text)
{
    wxString result;
    wx_change_str_c_to_wx(&result, text);
    return result;
}

wxString to_wx(const std::string& text)
{
    return to_wx(text.c_str());
}

wxString dotted(std::uint32_t value)
{
    char text[LUMO_FIELD_SIZE];
    change_ip_hex_to_string(value, text);
    return to_wx(text);
}

wxString hex_text(std::uint32_t value)
{
    char text[HEX_IP_TEXT_LENGTH + 1];
    Change_Hex_IP_Format(text, value);
    return to_wx(text);
}

wxString binary_text(std::uint32_t value)
{
    char text[BINARY_IP_TEXT_LENGTH + 1];
    Change_Binary_IP_Format(text, value);
    return to_wx(text);
}

}  // namespace

// ---- Start-up ----

bool Netquill_App::OnInit()
{
    Prepare_Appearance();

    // 192.168.10.1/24, unless the command line named another address.
    master_ip = start_request.ip;
    master_mask = start_request.mask;
    Help_Dialog_ON = false;

    wxInitAllImageHandlers();

    auto* dialog = new MainDialog_Netquill(nullptr, wxID_ANY,
                                           "IP Address Calculator Tool  - Netquill   v" NETQUILL_VERSION,
                                           wxDefaultPosition, wxSize(MAIN_WIDTH, MAIN_HEIGHT),
                                           wxDEFAULT_DIALOG_STYLE);
    SetTopWindow(dialog);
    // The dialog is built showing 192.168.10.1/24; fields that already show
    // the state are not written again.
    dialog->Refresh_IP_Field(ALL_FIELDS);
    dialog->Refresh_Mask_Field(ALL_FIELDS);
    dialog->initialize_Result_Dialog();
    dialog->Show(true);
    dialog->SetFocus();
    // A window asked for on the command line opens beside the calculator once
    // the window manager has placed it, and takes the keyboard.
    if (start_request.subnets)
        dialog->When_Settled([dialog] { Show_Subnets_Window(dialog); });
    if (start_request.ipv6)
        dialog->When_Settled([dialog] { Show_Ipv6_Window(dialog, start_request.ipv6_text); });
    return true;
}

// ---- Closing and docking ----

void MainDialog_Netquill::OnClose(wxCloseEvent& event)
{
    closing = true;
    docking.Stop();
    if (result_dialog != nullptr)
        result_dialog->Destroy();
    if (help_dialog != nullptr)
        help_dialog->Destroy();
    Destroy();
    event.Skip(true);
}

// Where the toolkit reports the end of a drag, the other window follows at
// once; wxGTK reports none, and the dock timer does the same work there.
void MainDialog_Netquill::OnMouseCaptureChanged(wxMouseCaptureChangedEvent& event)
{
    if (result_dialog != nullptr)
        result_dialog->Move(GetPosition() + Docked_Offset(GetSize(), result_dialog->GetSize().y));
    event.Skip(true);
}

void MyDialog_Result::OnMouseCaptureChanged(wxMouseCaptureChangedEvent& event)
{
    if (wxWindow* parent = GetParent()) {
        parent->Move(GetPosition() - Docked_Offset(parent->GetSize(), GetSize().y));
        parent->SetFocus();
    }
    event.Skip(true);
}

// ---- Details window ----

void MainDialog_Netquill::initialize_Result_Dialog()
{
    const wxPoint pos = GetPosition();
    result_dialog = new MyDialog_Result(this, wxID_ANY, "IP Address Details", wxDefaultPosition,
                                        wxSize(RESULT_WIDTH, RESULT_FULL_HEIGHT) + MyDialog_Result::growth,
                                        wxCAPTION);
    docking.Watch(result_dialog, result_dialog);
    result_dialog->Move(pos + Docked_Offset(GetSize(), result_dialog->GetSize().y));
    Refresh_Report();
    // Shown without taking the keyboard: a window manager would otherwise
    // activate the new window when it maps it, after the SetFocus below.
    result_dialog->ShowWithoutActivating();
    // Window managers place a window when it is mapped and ignore a Move made
    // before: place it again now that it is shown. wxGTK may put the mapping
    // off until the manager has told it the frame size, so the dock timer
    // places it once more when it is on the screen.
    result_dialog->Move(pos + Docked_Offset(GetSize(), result_dialog->GetSize().y));
    docking.Placed();
    SetFocus();
}

void MainDialog_Netquill::OnClick_check_ip(wxCommandEvent& event)
{
    if (check_ip_button->GetValue()) {
        initialize_Result_Dialog();
    } else if (result_dialog != nullptr) {
        docking.Forget();
        Withdraw_Quietly(result_dialog);
        result_dialog = nullptr;
    }
    event.Skip(true);
}

// ---- Help window ----

void MainDialog_Netquill::OnButtonClick(wxCommandEvent& event)
{
    wxString page;
    if (!Help_Dialog_ON) {
        help_dialog = new MyDialog_Help(this, wxID_ANY, "IP Address Help", wxDefaultPosition, wxSize(500, 400),
                                        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
        Help_Dialog_ON = true;
        Set_Original_HTML_Page(&page);
        help_dialog->Initialize_Page(page);
        help_dialog->SetAutoLayout(true);
        help_dialog->Show();
    }
    event.Skip(true);
}

void MyDialog_Help::OnClose(wxCloseEvent& event)
{
    if (auto* main = dynamic_cast<MainDialog_Netquill*>(GetParent()))
        main->Close_HelpDialog();
    Withdraw_Quietly(this);
    event.Skip(true);
}

// ---- Report ----

void Set_IP_Type_String(wxString* class_text, wxString* ip_type_text, wxString* net_type_text)
{
    const IP_Type_Texts texts = Get_IP_Type_Texts(master_ip_type, master_net_type);
    wx_change_str_c_to_wx(class_text, texts.class_text);
    wx_change_str_c_to_wx(ip_type_text, texts.ip_type_text);
    wx_change_str_c_to_wx(net_type_text, texts.net_type_text);
}

void MainDialog_Netquill::Refresh_Report()
{
    Subnets_Follow_Main_Window();
    if (!check_ip_button->GetValue() || result_dialog == nullptr)
        return;
    ++report_runs;

    const Report report = Compute_Report(master_ip, master_mask);
    master_ip_type = report.ip_type_code;
    master_net_type = report.net_type_code;
    result_dialog->Set_HostInfo_Hide(report.hosts_hidden ? 1 : 0);
    result_dialog->Change_Window_Size(report.hosts_hidden ? 1 : 0);

    wxString class_text, ip_type, net_type;
    Set_IP_Type_String(&class_text, &ip_type, &net_type);
    result_dialog->Set_Stat_Text(class_text, ip_type, to_wx(report.multicast_name), net_type, to_wx(report.ip),
                                 to_wx(report.net_address), to_wx(report.net_start), to_wx(report.net_end),
                                 to_wx(report.broadcast), to_wx(report.host_start), to_wx(report.host_end),
                                 to_wx(report.host_count), to_wx(report.ip_count));
    // A longer text than any before may not fit the window.
    result_dialog->Grow_To_Fit();
}

// ---- The report on the clipboard, and an address pasted with its mask ----

void Copy_Report()
{
    if (wxTheClipboard->Open()) {
        wxTheClipboard->SetData(new wxTextDataObject(to_wx(Text_Report(master_ip, master_mask))));
        wxTheClipboard->Close();
        // Left with the desktop's clipboard manager, if there is one, the
        // report outlives the program.
        wxTheClipboard->Flush();
    }
}

void MyDialog_Result::OnContextMenu(wxContextMenuEvent&)
{
    wxMenu menu;
    menu.Append(wxID_COPY, "&Copy Report");
    menu.Bind(wxEVT_MENU, [](wxCommandEvent&) { Copy_Report(); }, wxID_COPY);
    Append_Subnets_Item(&menu, this);
    Append_Ipv6_Item(&menu, this);
    PopupMenu(&menu);
}

void MyDialog_Result::OnCharHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() == 'C' && event.GetModifiers() == wxMOD_CONTROL)
        Copy_Report();
    else
        event.Skip(true);
}

namespace {

// clipboard_text is the text on the clipboard, or on the primary selection
// (what was last selected, pasted with the middle button), "" when there is
// none.
wxString clipboard_text(bool primary)
{
    wxString text;
    wxTheClipboard->UsePrimarySelection(primary);
    if (wxTheClipboard->Open()) {
        wxTextDataObject data;
        if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data))
            text = data.GetText();
        wxTheClipboard->Close();
    }
    wxTheClipboard->UsePrimarySelection(false);
    return text;
}

}  // namespace

// Take_Address_And_Mask sets the address and the mask from text when it is
// "a.b.c.d/n" or "a.b.c.d/m.m.m.m" as the command line takes them, blanks
// and line ends around it aside, and returns whether it did. An IPv6
// address, with or without a prefix, opens the IPv6 window on it instead and
// counts as taken. Any other text, an IPv4 address alone included, is left
// to the field as a paste.
bool MainDialog_Netquill::Take_Address_And_Mask(const wxString& text)
{
    // An IPv6 address opens the IPv6 window on it; this window keeps its own.
    if (Take_Pasted_Ipv6(this, text))
        return true;
    std::uint32_t ip = 0, mask = 0;
    std::string error;
    if (text.Find('/') == wxNOT_FOUND || !Parse_Address_Mask(text.utf8_string(), &ip, &mask, &error))
        return false;
    master_ip = ip;
    master_mask = mask;
    // The address field is written without its text event, so that the
    // report runs once, below, for the address and the mask together.
    ip_text->ChangeValue(dotted(ip));
    ip_text->SetInsertionPointEnd();
    Refresh_IP_Field(ALL_FIELDS);
    Refresh_Mask_Field(ALL_FIELDS);
    Refresh_Report();
    return true;
}

// The field allows 15 characters and GTK drops a longer paste whole, so an
// address with its mask ("192.168.100.100/24" has 18) is caught before the
// field takes it: Ctrl+V, Shift+Insert and the context menu arrive as a paste
// event; a middle click pastes the primary selection without one.
void MainDialog_Netquill::OnPaste_ip(wxClipboardTextEvent& event)
{
    if (!Take_Address_And_Mask(clipboard_text(false)))
        event.Skip(true);
}

void MainDialog_Netquill::OnMiddleClick_ip(wxMouseEvent& event)
{
    if (Take_Address_And_Mask(clipboard_text(true)))
        ip_text->SetFocus();
    else
        event.Skip(true);
}

// ---- The nine fields ----
//
// Every field is described once, in its Field_Rules row below: which keys it
// takes, how its text is read and checked, which group it belongs to, the
// error box that a bad text brings when the user leaves it, what a screen
// reader calls it and how the dialog makes it. The handlers that the dialog
// binds to each field are one-line calls into that description.

namespace {

// The 8-bit text of a field, for the readers of the address library.
struct FieldText {
    char text[LUMO_TEXT_SIZE];

    explicit FieldText(const wxString& value) { wx_change_str_wx_to_c(text, &value); }
};

// The hexadecimal reading: the value of the leading hexadecimal digits (after
// optional blanks, sign and 0x), 0 when there are none, whether or not the
// whole text was used. It reads the toolkit's text itself: a character beyond
// Latin-1 ends the digits there, where the 8-bit text would have dropped it.
std::uint32_t read_hex(const wxString& text)
{
    unsigned long value = 0;
    text.ToULong(&value, 16);
    return static_cast<std::uint32_t>(value);
}

// The dotted forms pass only texts that the address test accepts.
bool dotted_mask_ok(std::uint32_t value, unsigned char mode)
{
    char text[LUMO_FIELD_SIZE];
    change_ip_hex_to_string(value, text);
    return ip_address_corrupt_check(text, mode, 0) != 0;
}

constexpr std::uint64_t LARGEST_ADDRESS = 0xFFFFFFFF;

Reading read_ip(const wxString& text)
{
    const FieldText field(text);
    const bool ok = ip_address_corrupt_check(field.text, IP_CHECK_ADDRESS, 0) != 0;
    return {change_string_to_ip_hex(field.text), ok, ok};
}

Reading read_prefix(const wxString& text)
{
    const FieldText field(text);
    const int bits = read_decimal(field.text);
    return {change_mask_bit_to_hex(bits), bits <= 32, bits <= 32};
}

Reading read_mask(const wxString& text)
{
    const FieldText field(text);
    return {change_string_to_ip_hex(field.text), ip_address_corrupt_check(field.text, IP_CHECK_SUBNET_MASK, 0) != 0,
            CheckOctetMaskDec(field.text) != 0};
}

Reading read_wildcard(const wxString& text)
{
    const FieldText field(text);
    return {change_wildcard_mask(change_string_to_ip_hex(field.text)),
            ip_address_corrupt_check(field.text, IP_CHECK_WILDCARD_MASK, 0) != 0,
            CheckOctetWildMaskDec(field.text) != 0};
}

// The hexadecimal fields take any text when left: it reads as a number.
Reading read_hex_ip(const wxString& text)
{
    return {read_hex(text), true, true};
}

Reading read_hex_mask(const wxString& text)
{
    const std::uint32_t mask = read_hex(text);
    return {mask, dotted_mask_ok(mask, IP_CHECK_SUBNET_MASK), true};
}

Reading read_hex_wildcard(const wxString& text)
{
    const std::uint32_t wildcard = read_hex(text);
    return {change_wildcard_mask(wildcard), dotted_mask_ok(wildcard, IP_CHECK_WILDCARD_MASK), true};
}

Reading read_binary_ip(const wxString& text)
{
    const FieldText field(text);
    const std::uint64_t value = change_binary_string_to_hex(field.text);
    return {static_cast<std::uint32_t>(value), value <= LARGEST_ADDRESS, value <= LARGEST_ADDRESS};
}

Reading read_binary_mask(const wxString& text)
{
    const FieldText field(text);
    const std::uint64_t value = change_binary_string_to_hex(field.text);
    const auto mask = static_cast<std::uint32_t>(value);
    const bool fits = value <= LARGEST_ADDRESS;
    return {mask, fits && dotted_mask_ok(mask, IP_CHECK_SUBNET_MASK), fits};
}

// The normal form of each field, from its group's value.
wxString prefix_text(std::uint32_t mask)
{
    return wxString::Format("%d", change_mask_to_bit_from_hex(mask));
}

wxString wildcard_text(std::uint32_t mask)
{
    return dotted(change_wildcard_mask(mask));
}

wxString hex_wildcard_text(std::uint32_t mask)
{
    return hex_text(change_wildcard_mask(mask));
}

bool is_digit_key(int key)
{
    return key >= '0' && key <= '9';
}

bool is_hex_key(int key)
{
    return key >= 0 && key < 128 && std::isxdigit(key);
}

bool is_binary_key(int key)
{
    return key == '0' || key == '1' || key == ' ';
}

bool is_hex_mask_key(int key)
{
    return isHexSubnetMaskKey(key) != 0;
}

bool is_hex_wildcard_key(int key)
{
    return isHexSubnetWildMaskKey(key) != 0;
}

}  // namespace

namespace {

using Rules = MainDialog_Netquill::Field_Rules;
using D = MainDialog_Netquill;

const char DOTTED[] = "###.###.###.###";
const char HEX[] = "########";
const char BINARY[] = "#### #### . #### #### . #### #### . #### ####";
const char DECIMAL_DIGITS[] = "0123456789";
const char HEX_DIGITS[] = "0123456789ABCDEF";
const char BITS[] = "01";

}  // namespace

// In the order of the dialog's bindings. Each row: the field; its group and
// bit; its keys and whether it takes dots; its reading and normal form; its
// error box; its screen-reader name and description; its widest text; its
// face, width, cell, span and sizer flags.
const Rules ip_rules{&D::ip_text, Group::ADDRESS, IP_FIELD_DOTTED, is_digit_key, /*dotted=*/true, read_ip, dotted,
                     "IP Address Error", "Each octet value should be between 0 - 255.",
                     "IP address", nullptr, DOTTED, DECIMAL_DIGITS,
                     Field_Face::TAHOMA_8, 100, {0, 1}, {1, 1}, CENTRE_V};
const Rules bit_mask_rules{&D::bit_mask_text, Group::MASK, MASK_FIELD_PREFIX, is_digit_key, /*dotted=*/false,
                           read_prefix, prefix_text, "Mask bit Error", "Mask bit value should be 32 less or equal.",
                           "Prefix length", "Number of bits in the subnet mask, 0 to 32", "##", DECIMAL_DIGITS,
                           Field_Face::TAHOMA_8, 30, {0, 3}, {1, 1}, wxALL};
const Rules mask_rules{&D::mask_text, Group::MASK, MASK_FIELD_DOTTED, is_digit_key, /*dotted=*/true, read_mask, dotted,
                       "Subnet Mask Error",
                       "Each octet value should be input like the below.\n"
                       "0, 128, 192, 224, 240, 248, 252, 254, 255",
                       "Subnet mask", nullptr, DOTTED, DECIMAL_DIGITS,
                       Field_Face::TAHOMA_8, 100, {1, 1}, {1, 1}, wxALL};
const Rules wmask_rules{&D::wmask_text, Group::MASK, MASK_FIELD_WILDCARD, is_digit_key, /*dotted=*/true, read_wildcard,
                        wildcard_text, "Wildcard Mask Error",
                        "Each octet value should be input like the below.\n"
                        "255, 127, 63, 31, 15, 7, 3, 1, 0",
                        "Wildcard mask", nullptr, DOTTED, DECIMAL_DIGITS,
                        Field_Face::TAHOMA_8, 100, {2, 1}, {1, 1}, CENTRE_V};
const Rules hex_ip_rules{&D::hex_ip_text, Group::ADDRESS, IP_FIELD_HEX, is_hex_key, /*dotted=*/false, read_hex_ip,
                         hex_text, nullptr, nullptr,
                         "IP address in hexadecimal", nullptr, HEX, HEX_DIGITS,
                         Field_Face::COURIER_8, 80, {3, 1}, {1, 1}, CENTRE_V};
const Rules hex_mask_rules{&D::hex_mask_text, Group::MASK, MASK_FIELD_HEX, is_hex_mask_key, /*dotted=*/false,
                           read_hex_mask, hex_text, nullptr, nullptr,
                           "Subnet mask in hexadecimal", nullptr, HEX, HEX_DIGITS,
                           Field_Face::COURIER_8, 80, {4, 1}, {1, 1}, CENTRE_V};
const Rules hex_wmask_rules{&D::hex_wmask_text, Group::MASK, MASK_FIELD_HEX_WILDCARD, is_hex_wildcard_key,
                            /*dotted=*/false, read_hex_wildcard, hex_wildcard_text, nullptr, nullptr,
                            "Wildcard mask in hexadecimal", nullptr, HEX, HEX_DIGITS,
                            Field_Face::TAHOMA_8, 80, {4, 2}, {1, 3}, CENTRE_V};
const Rules bin_ip_rules{&D::bin_ip_text, Group::ADDRESS, IP_FIELD_BINARY, is_binary_key, /*dotted=*/true,
                         read_binary_ip, binary_text, "Binary IP Address Error",
                         "Binary IP address should be 1111 1111 . 1111 1111 . 1111 1111 . 1111 1111 less or equal.",
                         "IP address in binary", nullptr, BINARY, BITS,
                         Field_Face::DEFAULT, 250, {5, 1}, {1, 13}, CENTRE_V};
const Rules bin_mask_rules{&D::bin_mask_text, Group::MASK, MASK_FIELD_BINARY, is_binary_key, /*dotted=*/true,
                           read_binary_mask, binary_text, "Binary IP Address Error",
                           "Binary Subnet mask should be 1111 1111 . 1111 1111 . 1111 1111 . 1111 1111 less or equal.",
                           "Subnet mask in binary", nullptr, BINARY, BITS,
                           Field_Face::DEFAULT, 250, {6, 1}, {1, 12}, wxALL};

const Rules* const all_rules[] = {&ip_rules,     &bit_mask_rules,  &mask_rules,   &wmask_rules,   &hex_ip_rules,
                                  &hex_mask_rules, &hex_wmask_rules, &bin_ip_rules, &bin_mask_rules};

namespace {

const char NO_CLASS_RADIO_NAME[] = "no_class_radio";

// GTK keeps one button of a radio group on at all times, and wxRadioButton's
// SetValue(false) is silently ignored there: a mask of /20 would go on
// showing the class it had before. No class is shown by turning on a fourth
// button of the group that is never shown. A radio button joins the group of
// the last radio button created before it in the same parent (here C), so it
// can be made on first need.
wxRadioButton* no_class_radio(wxWindow* dialog)
{
    if (auto* radio = dynamic_cast<wxRadioButton*>(dialog->FindWindow(NO_CLASS_RADIO_NAME)))
        return radio;
    auto* radio = new wxRadioButton(dialog, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, NO_CLASS_RADIO_NAME);
    radio->Hide();
    Hide_From_Screen_Readers(radio);
    return radio;
}

std::uint32_t& value_of(Group group)
{
    return group == Group::MASK ? master_mask : master_ip;
}

}  // namespace

const MainDialog_Netquill::Field_Rules* MainDialog_Netquill::Rules_Of(const wxTextCtrl* field) const
{
    for (const Rules* rules : all_rules)
        if (this->*rules->field == field)
            return rules;
    return nullptr;
}

bool MainDialog_Netquill::Field_Text_Acceptable(const Field_Rules& rules) const
{
    return rules.read((this->*rules.field)->GetValue()).on_leaving;
}

// ---- Field synchronisation ----

// A field that holds bad text is not rewritten: it is the one the user was
// sent back to by an error box, and the text stays as typed until the user
// puts it right. Without this, the focus-loss check of the field the user had
// moved to, which runs when the focus comes back, would overwrite it. A field
// that already shows its text is not written either: the write would fire its
// text-change handler for nothing and move the caret.
void MainDialog_Netquill::Refresh_Group(const Field_Rules& changed, unsigned fields)
{
    const std::uint32_t value = value_of(changed.group);
    for (const Rules* rules : all_rules) {
        wxTextCtrl* field = this->*rules->field;
        if (rules->group != changed.group || !(fields & rules->bit) || !Field_Text_Acceptable(*rules))
            continue;
        const wxString text = rules->normal_text(value);
        if (field->GetValue() != text)
            field->SetValue(text);
    }
    if (changed.group == Group::MASK && (fields & MASK_FIELD_CLASS))
        Set_Radio_Class(change_mask_to_bit_from_hex(master_mask));
}

void MainDialog_Netquill::Refresh_IP_Field(unsigned fields)
{
    Refresh_Group(ip_rules, fields);
}

void MainDialog_Netquill::Refresh_Mask_Field(unsigned fields)
{
    Refresh_Group(mask_rules, fields);
}

void MainDialog_Netquill::Set_Radio_Class(int prefix)
{
    class_a_radio->SetValue(prefix == 8);
    class_b_radio->SetValue(prefix == 16);
    class_c_radio->SetValue(prefix == 24);
    if (prefix != 8 && prefix != 16 && prefix != 24)
        no_class_radio(this)->SetValue(true);
}

void MainDialog_Netquill::Choose_Class(int prefix)
{
    Set_Radio_Class(prefix);
    master_mask = change_mask_bit_to_hex(prefix);
    Refresh_Mask_Field(ALL_FIELDS);
    Refresh_Report();
}

// A text-change handler takes the field's text as a candidate value; a new
// value that passes the field's gate is stored and the rest of its group is
// rewritten. The rewrites fire the other fields' handlers, which find their
// value already stored and stop there, so the report runs once per change.
void MainDialog_Netquill::Take_Typed_Text(const Field_Rules& rules, wxCommandEvent& event)
{
    const Reading typed = rules.read((this->*rules.field)->GetValue());
    std::uint32_t& value = value_of(rules.group);
    if (typed.value != value && typed.while_typing) {
        value = typed.value;
        Refresh_Group(rules, ~rules.bit);
        Refresh_Report();
    }
    event.Skip(true);
}

// ---- Keystroke filters ----

bool MainDialog_Netquill::Key_Accepted(const Field_Rules& rules, int key) const
{
    // Control keys edit and Tab moves between fields: a filter that swallowed
    // Tab would trap the keyboard in its field.
    if (isControlKey(key) || key == WXK_TAB)
        return true;
    if (key == '.' && rules.dotted) {
        // A dot is let in while the field holds fewer than three, wherever
        // the caret stands and whatever a selection would replace.
        const FieldText text((this->*rules.field)->GetValue());
        return check_string_char(text.text, '.') < 3;
    }
    return rules.key_of_notation(key);
}

void MainDialog_Netquill::Filter_Key(const Field_Rules& rules, wxKeyEvent& event)
{
    if (Key_Accepted(rules, event.GetKeyCode()))
        event.Skip(true);
}

// On GTK a field's character event comes from inside GTK's own insertion of
// the typed text, after GTK has already deleted the selection the text is to
// replace: a refused key typed over a selection would still wipe it out (Tab
// into a field selects its whole text). So a printable key that the focused
// field's filter refuses is stopped here, in the key hook that the dialog
// sees before GTK, whenever the field has a selection. Keys with Ctrl or Alt
// type no text and go on to the filters as they are.
void MainDialog_Netquill::OnCharHook(wxKeyEvent& event)
{
    // The fields keep Ctrl+C for their own text; the main window copies the
    // whole report with Ctrl+Shift+C.
    if (event.GetKeyCode() == 'C' && event.GetModifiers() == (wxMOD_CONTROL | wxMOD_SHIFT)) {
        Copy_Report();
        return;
    }
    // Shift+Insert pastes in GTK, but no field's filter lets Insert through;
    // in the address field it still takes an address with its mask.
    if (event.GetKeyCode() == WXK_INSERT && event.GetModifiers() == wxMOD_SHIFT &&
        wxWindow::FindFocus() == ip_text && Take_Address_And_Mask(clipboard_text(false)))
        return;
    const wxChar typed = event.GetUnicodeKey();
    auto* field = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
    const Rules* rules = field != nullptr && field->GetParent() == this ? Rules_Of(field) : nullptr;
    if (rules != nullptr && field->HasSelection() && typed != WXK_NONE && typed >= ' ' && typed != WXK_DELETE &&
        !event.HasModifiers() && !Key_Accepted(*rules, static_cast<int>(typed)))
        return;
    event.Skip(true);
}

// ---- Focus-loss checks ----

namespace {

// Hand_Keyboard_Back runs as an error box is answered, while it still has the
// keyboard, and passes the keyboard to the window the box came from (data)
// before the box goes. Under mutter the X input focus stays on the box's
// window as it is destroyed, and comes to the main window 30 to 50 ms later,
// when mutter gives it there: keys typed in between are lost. (GTK counts
// the main window active only 300 to 600 ms after the box; the keys typed
// meanwhile are held back until then and arrive in the field.) A program may move the focus
// between its own windows while one of them has it (ICCCM's locally active
// input, as GTK does itself), and the X server handles that before the box
// is destroyed. The window manager is asked to activate the main window as
// well, so that its idea of the active window follows.
gboolean Hand_Keyboard_Back(GSignalInvocationHint*, guint, const GValue* values, gpointer data)
{
    GtkWidget* box = GTK_WIDGET(g_value_get_object(&values[0]));
    GtkWidget* main = GTK_WIDGET(data);
    const guint32 time = gtk_get_current_event_time();
    GdkWindow* main_window = gtk_widget_get_window(main);
    if (main_window != nullptr && GTK_IS_MESSAGE_DIALOG(box) && gtk_window_is_active(GTK_WINDOW(box))) {
        if (GDK_IS_X11_WINDOW(main_window))
            XSetInputFocus(GDK_WINDOW_XDISPLAY(main_window), GDK_WINDOW_XID(main_window), RevertToParent, time);
        gtk_window_present_with_time(GTK_WINDOW(main), time);
    }
    return TRUE;  // keep the hook until the box has returned
}

}  // namespace

// The box is not shown inside the focus-loss handler itself: GTK is still in
// the middle of moving the focus there, and a modal box at that point nests a
// second box (a click outside the window) or upsets GTK (a click into another
// field). The event is let through, and the box comes right after, once, and
// only if the window is not closing, the field's text is still bad and the
// focus has not come back to the field. That last test matters under a window
// manager: when a box closes, the manager may hand the keyboard to the window
// the box came from and back again, and the field loses the focus for a
// moment without the user leaving it. GTK is asked, not wxWindow::FindFocus:
// wx settles its own idea of the focus lazily and, between a focus-out and
// the next focus-in, may still name a window it was asked to focus earlier.
void MainDialog_Netquill::Report_Field_Error(const Field_Rules& rules)
{
    if (error_box_pending)
        return;
    error_box_pending = true;
    CallAfter([this, &rules] {
        wxTextCtrl* field = this->*rules.field;
        if (!closing && !gtk_widget_has_focus(field->GetHandle()) && !Field_Text_Acceptable(rules)) {
            // The signal exists once its class does, which the first box
            // would create only after the lookup.
            const gpointer dialog_class = g_type_class_ref(GTK_TYPE_DIALOG);
            const guint response = g_signal_lookup("response", GTK_TYPE_DIALOG);
            const gulong hook = g_signal_add_emission_hook(response, 0, Hand_Keyboard_Back, GetHandle(), nullptr);
            wxMessageBox(rules.error_text, rules.error_title, wxOK | wxICON_ERROR);
            g_signal_remove_emission_hook(response, hook);
            g_type_class_unref(dialog_class);
            if (!closing)
                field->SetFocus();
        }
        error_box_pending = false;
    });
}

// Leaving a field stores a good text in normal form, a mask with its holes
// repaired against the mask held before, and rewrites the whole group.
void MainDialog_Netquill::Check_Left_Field(const Field_Rules& rules, wxFocusEvent& event)
{
    if (closing)
        return;
    event.Skip(true);
    const Reading typed = rules.read((this->*rules.field)->GetValue());
    if (!typed.on_leaving) {
        Report_Field_Error(rules);
        return;
    }
    if (rules.group == Group::MASK)
        master_mask = TrimSubnetMask(master_mask, typed.value);
    else
        master_ip = typed.value;
    Refresh_Group(rules, ALL_FIELDS);
    Refresh_Report();
}

// ---- The handlers bound to each field and button ----

void MainDialog_Netquill::OnChar_ip(wxKeyEvent& event) { Filter_Key(ip_rules, event); }
void MainDialog_Netquill::OutOfText_ip(wxFocusEvent& event) { Check_Left_Field(ip_rules, event); }
void MainDialog_Netquill::OnText_ip(wxCommandEvent& event) { Take_Typed_Text(ip_rules, event); }

void MainDialog_Netquill::OnChar_bit_mask(wxKeyEvent& event) { Filter_Key(bit_mask_rules, event); }
void MainDialog_Netquill::OutOfText_bit_mask(wxFocusEvent& event) { Check_Left_Field(bit_mask_rules, event); }
void MainDialog_Netquill::OnText_bit_mask(wxCommandEvent& event) { Take_Typed_Text(bit_mask_rules, event); }

void MainDialog_Netquill::OnChar_mask(wxKeyEvent& event) { Filter_Key(mask_rules, event); }
void MainDialog_Netquill::OutOfText_mask(wxFocusEvent& event) { Check_Left_Field(mask_rules, event); }
void MainDialog_Netquill::OnText_mask(wxCommandEvent& event) { Take_Typed_Text(mask_rules, event); }

void MainDialog_Netquill::On_Radio_A(wxCommandEvent& event) { Choose_Class(8); event.Skip(true); }
void MainDialog_Netquill::On_Radio_B(wxCommandEvent& event) { Choose_Class(16); event.Skip(true); }
void MainDialog_Netquill::On_Radio_C(wxCommandEvent& event) { Choose_Class(24); event.Skip(true); }

void MainDialog_Netquill::OnChar_wmask(wxKeyEvent& event) { Filter_Key(wmask_rules, event); }
void MainDialog_Netquill::OutOfText_wmask(wxFocusEvent& event) { Check_Left_Field(wmask_rules, event); }
void MainDialog_Netquill::OnText_wmask(wxCommandEvent& event) { Take_Typed_Text(wmask_rules, event); }

void MainDialog_Netquill::OnChar_hex_ip(wxKeyEvent& event) { Filter_Key(hex_ip_rules, event); }
void MainDialog_Netquill::OutOfText_hex_ip(wxFocusEvent& event) { Check_Left_Field(hex_ip_rules, event); }
void MainDialog_Netquill::OnText_hex_ip(wxCommandEvent& event) { Take_Typed_Text(hex_ip_rules, event); }

void MainDialog_Netquill::OnChar_hex_mask(wxKeyEvent& event) { Filter_Key(hex_mask_rules, event); }
void MainDialog_Netquill::OutOfText_hex_mask(wxFocusEvent& event) { Check_Left_Field(hex_mask_rules, event); }
void MainDialog_Netquill::OnText_hex_mask(wxCommandEvent& event) { Take_Typed_Text(hex_mask_rules, event); }

void MainDialog_Netquill::OnChar_hex_wmask(wxKeyEvent& event) { Filter_Key(hex_wmask_rules, event); }
void MainDialog_Netquill::OutOfText_hex_wmask(wxFocusEvent& event) { Check_Left_Field(hex_wmask_rules, event); }
void MainDialog_Netquill::OnText_hex_wmask(wxCommandEvent& event) { Take_Typed_Text(hex_wmask_rules, event); }

void MainDialog_Netquill::OnChar_bin_ip(wxKeyEvent& event) { Filter_Key(bin_ip_rules, event); }
void MainDialog_Netquill::OutOfText_bin_ip(wxFocusEvent& event) { Check_Left_Field(bin_ip_rules, event); }
void MainDialog_Netquill::OnText_bin_ip(wxCommandEvent& event) { Take_Typed_Text(bin_ip_rules, event); }

void MainDialog_Netquill::OnChar_bin_mask(wxKeyEvent& event) { Filter_Key(bin_mask_rules, event); }
void MainDialog_Netquill::OutOfText_bin_mask(wxFocusEvent& event) { Check_Left_Field(bin_mask_rules, event); }
void MainDialog_Netquill::OnText_bin_mask(wxCommandEvent& event) { Take_Typed_Text(bin_mask_rules, event); }
