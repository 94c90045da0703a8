// Construction and the small methods of the three dialogs.
#include "netquill.h"

#include "lumolib_ip.h"
#include "lumolib_win.h"
#include "netquill.xpm"
#include "netquill_ipv6_window.h"
#include "netquill_subnets.h"
#include "netquill_version.h"

namespace {

const wxFont label_font(int points, const wxString& face, wxFontWeight weight)
{
    return wxFont(points, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, weight, false, face,
                  wxFONTENCODING_DEFAULT);
}

// GTK's cached best sizes differ between runs and displays, so every field and
// button gets an explicit height: one line of the 8 pt font in compact padding.
constexpr int FIELD_HEIGHT = 22;

wxTextCtrl* add_field(wxWindow* parent, wxGridBagSizer* sizer, const char* initial, unsigned long max_length,
                      const wxFont* font, int width, wxGBPosition cell, wxGBSpan span, int flags)
{
    auto* field = new wxTextCtrl(parent, wxID_ANY, initial, wxDefaultPosition, wxDefaultSize, 0);
    field->SetMaxLength(max_length);
    if (font != nullptr)
        field->SetFont(*font);
    field->SetMinSize(wxSize(width, FIELD_HEIGHT));
    sizer->Add(field, cell, span, flags, 5);
    return field;
}

wxStaticText* add_label(wxWindow* parent, wxGridBagSizer* sizer, const char* text, const wxFont* font,
                        wxGBPosition cell, wxGBSpan span, int flags, int border = 5)
{
    auto* label = new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0);
    if (font != nullptr)
        label->SetFont(*font);
    sizer->Add(label, cell, span, flags, border);
    return label;
}

// Keep_Outer_Size keeps the help window at its outer size when the window
// manager's frame turns out thicker or thinner than wxGTK guessed. Before the
// first window of a kind is shown, wxGTK does not know the frame and guesses;
// when the manager reports the real frame, wxGTK keeps the client area and
// changes the outer size (under openbox the first help window came out
// 500 x 404). So a change of outer size without a change of client area is
// taken back; a resize by the user changes the client area and is left alone.
// The two fixed-size windows are held at their sizes by the dock timer.
void Keep_Outer_Size(wxTopLevelWindow* window)
{
    window->Bind(wxEVT_SIZE, [window, outer = window->GetSize(),
                              client = window->GetClientSize()](wxSizeEvent& event) mutable {
        const wxSize new_outer = window->GetSize();
        const wxSize new_client = window->GetClientSize();
        if (new_client == client && new_outer != outer) {
            const wxSize wanted = outer;
            window->CallAfter([window, wanted] { window->SetSize(wanted); });
        } else {
            outer = new_outer;
        }
        client = new_client;
        event.Skip();
    });
}

}  // namespace

MainDialog_Netquill::MainDialog_Netquill(wxWindow* parent, int id, const wxString& title, const wxPoint& pos,
                                         const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style),
      dock_timer(this),
      result_placed(false),
      size_repairs(0),
      error_box_pending(false)
{
    SetSizeHints(wxDefaultSize, wxDefaultSize);

    auto* box = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxGridBagSizer(5, 5);
    grid->SetFlexibleDirection(wxBOTH);
    grid->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);

    const wxFont tahoma_10_bold = label_font(10, "Tahoma", wxFONTWEIGHT_BOLD);
    const wxFont tahoma_8 = label_font(8, "Tahoma", wxFONTWEIGHT_NORMAL);
    const wxFont tahoma_8_bold = label_font(8, "Tahoma", wxFONTWEIGHT_BOLD);
    const wxFont courier_8 = label_font(8, "Courier New", wxFONTWEIGHT_NORMAL);
    const int centre_v = wxALL | wxALIGN_CENTER_VERTICAL;
    char binary[BINARY_IP_TEXT_LENGTH + 1];
    Change_Binary_IP_Format(binary, 0xC0A80A01);

    ip_label = add_label(this, grid, "IP Address", &tahoma_10_bold, {0, 0}, {1, 1}, centre_v);
    ip_text = add_field(this, grid, "192.168.10.1", 15, &tahoma_8, 100, {0, 1}, {1, 1}, centre_v);
    slash_label = add_label(this, grid, "/", nullptr, {0, 2}, {1, 1}, centre_v | wxALIGN_CENTER_HORIZONTAL);
    slash_label->SetMinSize(wxSize(10, -1));
    bit_mask_text = add_field(this, grid, "24", 2, &tahoma_8, 30, {0, 3}, {1, 1}, wxALL);
    bit_mask_label = add_label(this, grid, "bit mask", nullptr, {0, 4}, {1, 4}, centre_v);
    mask_text = add_field(this, grid, "255.255.255.0", 15, &tahoma_8, 100, {1, 1}, {1, 1}, wxALL);
    subnet_class_label = add_label(this, grid, "subnet class", nullptr, {1, 2}, {1, 2}, centre_v | wxALIGN_RIGHT);

    class_a_radio = new wxRadioButton(this, wxID_ANY, "A", wxDefaultPosition, wxDefaultSize, 0);
    grid->Add(class_a_radio, {1, 4}, {1, 1}, wxALIGN_CENTER_VERTICAL, 5);
    class_b_radio = new wxRadioButton(this, wxID_ANY, "B", wxDefaultPosition, wxDefaultSize, 0);
    grid->Add(class_b_radio, {1, 5}, {1, 1}, wxALIGN_CENTER_VERTICAL, 5);
    class_c_radio = new wxRadioButton(this, wxID_ANY, "C", wxDefaultPosition, wxDefaultSize, 0);
    class_c_radio->SetValue(true);
    grid->Add(class_c_radio, {1, 6}, {1, 1}, wxALIGN_CENTER_VERTICAL, 5);

    wmask_label = add_label(this, grid, "Wildcard mask", &tahoma_8, {2, 0}, {1, 1}, centre_v | wxALIGN_RIGHT);
    wmask_text = add_field(this, grid, "0.0.0.255", 15, &tahoma_8, 100, {2, 1}, {1, 1}, centre_v);
    hex_label = add_label(this, grid, "Hexadecimal", &tahoma_8_bold, {3, 0}, {1, 1}, centre_v);
    hex_ip_text = add_field(this, grid, "C0A80A01", 8, &courier_8, 80, {3, 1}, {1, 1}, centre_v);
    hex_mask_text = add_field(this, grid, "FFFFFF00", 8, &courier_8, 80, {4, 1}, {1, 1}, centre_v);
    hex_wmask_label = add_label(this, grid, "Wildcard mask", nullptr, {3, 2}, {1, 3}, wxALIGN_BOTTOM);
    hex_wmask_text = add_field(this, grid, "000000FF", 8, &tahoma_8, 80, {4, 2}, {1, 3}, centre_v);
    bin_label = add_label(this, grid, "Binary Data", &tahoma_8_bold, {5, 0}, {1, 1}, centre_v);
    bin_ip_text = add_field(this, grid, binary, 45, nullptr, 250, {5, 1}, {1, 13}, centre_v);
    bin_mask_text = add_field(this, grid, "1111 1111 . 1111 1111 . 1111 1111 . 0000 0000", 45, nullptr, 250,
                              {6, 1}, {1, 12}, wxALL);

    auto* buttons = new wxFlexGridSizer(2, 2, 0, 0);
    buttons->SetFlexibleDirection(wxBOTH);
    buttons->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    check_ip_button = new wxToggleButton(this, wxID_ANY, "Check IP", wxDefaultPosition, wxSize(80, -1), 0);
    check_ip_button->SetValue(true);
    check_ip_button->SetMinSize(wxSize(80, FIELD_HEIGHT + 4));
    buttons->Add(check_ip_button, 0, wxALL, 5);
    help_button = new wxButton(this, wxID_ANY, "Help", wxDefaultPosition, wxSize(50, -1), 0);
    help_button->SetMinSize(wxSize(50, FIELD_HEIGHT + 4));
    buttons->Add(help_button, 0, wxALL, 5);
    grid->Add(buttons, {7, 3}, {1, 6}, wxEXPAND, 5);

    credit_label = add_label(this, grid, "Netquill " NETQUILL_VERSION " - free IPv4 subnet calculator", nullptr,
                             {7, 0}, {1, 3}, wxALL | wxALIGN_BOTTOM);

    box->Add(grid, 0, wxEXPAND, 5);

    result_dialog = nullptr;
    help_dialog = nullptr;
    closing = false;

    Fit_Fields_To_Text(this);
    SetIcon(wxIcon(netquill_xpm));
    SetSizer(box);
    Layout();
    Describe_For_Screen_Readers(this);

    Connect(wxEVT_CLOSE_WINDOW, wxCloseEventHandler(MainDialog_Netquill::OnClose));
    Connect(wxEVT_MOUSE_CAPTURE_CHANGED, wxMouseCaptureChangedEventHandler(MainDialog_Netquill::OnMouseCaptureChanged));
    ip_text->Connect(wxEVT_CHAR, wxKeyEventHandler(MainDialog_Netquill::OnChar_ip), NULL, this);
    ip_text->Connect(wxEVT_KILL_FOCUS, wxFocusEventHandler(MainDialog_Netquill::OutOfText_ip), NULL, this);
    ip_text->Connect(wxEVT_COMMAND_TEXT_UPDATED, wxCommandEventHandler(MainDialog_Netquill::OnText_ip), NULL, this);
    bit_mask_text->Connect(wxEVT_CHAR, wxKeyEventHandler(MainDialog_Netquill::OnChar_bit_mask), NULL, this);
    bit_mask_text->Connect(wxEVT_KILL_FOCUS, wxFocusEventHandler(MainDialog_Netquill::OutOfText_bit_mask), NULL, this);
    bit_mask_text->Connect(wxEVT_COMMAND_TEXT_UPDATED, wxCommandEventHandler(MainDialog_Netquill::OnText_bit_mask), NULL, this);
    mask_text->Connect(wxEVT_CHAR, wxKeyEventHandler(MainDialog_Netquill::OnChar_mask), NULL, this);
    mask_text->Connect(wxEVT_KILL_FOCUS, wxFocusEventHandler(MainDialog_Netquill::OutOfText_mask), NULL, this);
    mask_text->Connect(wxEVT_COMMAND_TEXT_UPDATED, wxCommandEventHandler(MainDialog_Netquill::OnText_mask), NULL, this);
    class_a_radio->Connect(wxEVT_COMMAND_RADIOBUTTON_SELECTED, wxCommandEventHandler(MainDialog_Netquill::On_Radio_A), NULL, this);
    class_b_radio->Connect(wxEVT_COMMAND_RADIOBUTTON_SELECTED, wxCommandEventHandler(MainDialog_Netquill::On_Radio_B), NULL, this);
    class_c_radio->Connect(wxEVT_COMMAND_RADIOBUTTON_SELECTED, wxCommandEventHandler(MainDialog_Netquill::On_Radio_C), NULL, this);
    wmask_text->Connect(wxEVT_CHAR, wxKeyEventHandler(MainDialog_Netquill::OnChar_wmask), NULL, this);
    wmask_text->Connect(wxEVT_KILL_FOCUS, wxFocusEventHandler(MainDialog_Netquill::OutOfText_wmask), NULL, this);
    wmask_text->Connect(wxEVT_COMMAND_TEXT_UPDATED, wxCommandEventHandler(MainDialog_Netquill::OnText_wmask), NULL, this);
    hex_ip_text->Connect(wxEVT_CHAR, wxKeyEventHandler(MainDialog_Netquill::OnChar_hex_ip), NULL, this);
    hex_ip_text->Connect(wxEVT_KILL_FOCUS, wxFocusEventHandler(MainDialog_Netquill::OutOfText_hex_ip), NULL, this);
    hex_ip_text->Connect(wxEVT_COMMAND_TEXT_UPDATED, wxCommandEventHandler(MainDialog_Netquill::OnText_hex_ip), NULL, this);
    hex_mask_text->Connect(wxEVT_CHAR, wxKeyEventHandler(MainDialog_Netquill::OnChar_hex_mask), NULL, this);
    hex_mask_text->Connect(wxEVT_KILL_FOCUS, wxFocusEventHandler(MainDialog_Netquill::OutOfText_hex_mask), NULL, this);
    hex_mask_text->Connect(wxEVT_COMMAND_TEXT_UPDATED, wxCommandEventHandler(MainDialog_Netquill::OnText_hex_mask), NULL, this);
    hex_wmask_text->Connect(wxEVT_CHAR, wxKeyEventHandler(MainDialog_Netquill::OnChar_hex_wmask), NULL, this);
    hex_wmask_text->Connect(wxEVT_KILL_FOCUS, wxFocusEventHandler(MainDialog_Netquill::OutOfText_hex_wmask), NULL, this);
    hex_wmask_text->Connect(wxEVT_COMMAND_TEXT_UPDATED, wxCommandEventHandler(MainDialog_Netquill::OnText_hex_wmask), NULL, this);
    bin_ip_text->Connect(wxEVT_CHAR, wxKeyEventHandler(MainDialog_Netquill::OnChar_bin_ip), NULL, this);
    bin_ip_text->Connect(wxEVT_KILL_FOCUS, wxFocusEventHandler(MainDialog_Netquill::OutOfText_bin_ip), NULL, this);
    bin_ip_text->Connect(wxEVT_COMMAND_TEXT_UPDATED, wxCommandEventHandler(MainDialog_Netquill::OnText_bin_ip), NULL, this);
    bin_mask_text->Connect(wxEVT_CHAR, wxKeyEventHandler(MainDialog_Netquill::OnChar_bin_mask), NULL, this);
    bin_mask_text->Connect(wxEVT_KILL_FOCUS, wxFocusEventHandler(MainDialog_Netquill::OutOfText_bin_mask), NULL, this);
    bin_mask_text->Connect(wxEVT_COMMAND_TEXT_UPDATED, wxCommandEventHandler(MainDialog_Netquill::OnText_bin_mask), NULL, this);
    check_ip_button->Connect(wxEVT_COMMAND_TOGGLEBUTTON_CLICKED, wxCommandEventHandler(MainDialog_Netquill::OnClick_check_ip), NULL, this);
    help_button->Connect(wxEVT_COMMAND_BUTTON_CLICKED, wxCommandEventHandler(MainDialog_Netquill::OnButtonClick), NULL, this);
    // Refused keys typed over a selection are stopped before GTK deletes it.
    Connect(wxEVT_CHAR_HOOK, wxKeyEventHandler(MainDialog_Netquill::OnCharHook));

    // Docking on GTK: see Dock_Windows_Later.
    Bind(wxEVT_MOVE, &MainDialog_Netquill::OnMove, this);
    Bind(wxEVT_SIZE, &MainDialog_Netquill::OnSize, this);
    Bind(wxEVT_TIMER, &MainDialog_Netquill::OnDockTimer, this);
    ip_text->Bind(wxEVT_TEXT_PASTE, &MainDialog_Netquill::OnPaste_ip, this);
    ip_text->Bind(wxEVT_MIDDLE_DOWN, &MainDialog_Netquill::OnMiddleClick_ip, this);
    Offer_Subnets_Window(this);
    Offer_Ipv6_Window(this);
}

MainDialog_Netquill::~MainDialog_Netquill()
{
    dock_timer.Stop();
    Disconnect(wxEVT_CLOSE_WINDOW, wxCloseEventHandler(MainDialog_Netquill::OnClose));
    Disconnect(wxEVT_MOUSE_CAPTURE_CHANGED, wxMouseCaptureChangedEventHandler(MainDialog_Netquill::OnMouseCaptureChanged));
    ip_text->Disconnect(wxEVT_CHAR, wxKeyEventHandler(MainDialog_Netquill::OnChar_ip), NULL, this);
    ip_text->Disconnect(wxEVT_KILL_FOCUS, wxFocusEventHandler(MainDialog_Netquill::OutOfText_ip), NULL, this);
    ip_text->Disconnect(wxEVT_COMMAND_TEXT_UPDATED, wxCommandEventHandler(MainDialog_Netquill::OnText_ip), NULL, this);
    bit_mask_text->Disconnect(wxEVT_CHAR, wxKeyEventHandler(MainDialog_Netquill::OnChar_bit_mask), NULL, this);
    bit_mask_text->Disconnect(wxEVT_KILL_FOCUS, wxFocusEventHandler(MainDialog_Netquill::OutOfText_bit_mask), NULL, this);
    bit_mask_text->Disconnect(wxEVT_COMMAND_TEXT_UPDATED, wxCommandEventHandler(MainDialog_Netquill::OnText_bit_mask), NULL, this);
    mask_text->Disconnect(wxEVT_CHAR, wxKeyEventHandler(MainDialog_Netquill::OnChar_mask), NULL, this);
    mask_text->Disconnect(wxEVT_KILL_FOCUS, wxFocusEventHandler(MainDialog_Netquill::OutOfText_mask), NULL, this);
    mask_text->Disconnect(wxEVT_COMMAND_TEXT_UPDATED, wxCommandEventHandler(MainDialog_Netquill::OnText_mask), NULL, this);
    class_a_radio->Disconnect(wxEVT_COMMAND_RADIOBUTTON_SELECTED, wxCommandEventHandler(MainDialog_Netquill::On_Radio_A), NULL, this);
    class_b_radio->Disconnect(wxEVT_COMMAND_RADIOBUTTON_SELECTED, wxCommandEventHandler(MainDialog_Netquill::On_Radio_B), NULL, this);
    class_c_radio->Disconnect(wxEVT_COMMAND_RADIOBUTTON_SELECTED, wxCommandEventHandler(MainDialog_Netquill::On_Radio_C), NULL, this);
    wmask_text->Disconnect(wxEVT_CHAR, wxKeyEventHandler(MainDialog_Netquill::OnChar_wmask), NULL, this);
    wmask_text->Disconnect(wxEVT_KILL_FOCUS, wxFocusEventHandler(MainDialog_Netquill::OutOfText_wmask), NULL, this);
    wmask_text->Disconnect(wxEVT_COMMAND_TEXT_UPDATED, wxCommandEventHandler(MainDialog_Netquill::OnText_wmask), NULL, this);
    hex_ip_text->Disconnect(wxEVT_CHAR, wxKeyEventHandler(MainDialog_Netquill::OnChar_hex_ip), NULL, this);
    hex_ip_text->Disconnect(wxEVT_KILL_FOCUS, wxFocusEventHandler(MainDialog_Netquill::OutOfText_hex_ip), NULL, this);
    hex_ip_text->Disconnect(wxEVT_COMMAND_TEXT_UPDATED, wxCommandEventHandler(MainDialog_Netquill::OnText_hex_ip), NULL, this);
    hex_mask_text->Disconnect(wxEVT_CHAR, wxKeyEventHandler(MainDialog_Netquill::OnChar_hex_mask), NULL, this);
    hex_mask_text->Disconnect(wxEVT_KILL_FOCUS, wxFocusEventHandler(MainDialog_Netquill::OutOfText_hex_mask), NULL, this);
    hex_mask_text->Disconnect(wxEVT_COMMAND_TEXT_UPDATED, wxCommandEventHandler(MainDialog_Netquill::OnText_hex_mask), NULL, this);
    hex_wmask_text->Disconnect(wxEVT_CHAR, wxKeyEventHandler(MainDialog_Netquill::OnChar_hex_wmask), NULL, this);
    hex_wmask_text->Disconnect(wxEVT_KILL_FOCUS, wxFocusEventHandler(MainDialog_Netquill::OutOfText_hex_wmask), NULL, this);
    hex_wmask_text->Disconnect(wxEVT_COMMAND_TEXT_UPDATED, wxCommandEventHandler(MainDialog_Netquill::OnText_hex_wmask), NULL, this);
    bin_ip_text->Disconnect(wxEVT_CHAR, wxKeyEventHandler(MainDialog_Netquill::OnChar_bin_ip), NULL, this);
    bin_ip_text->Disconnect(wxEVT_KILL_FOCUS, wxFocusEventHandler(MainDialog_Netquill::OutOfText_bin_ip), NULL, this);
    bin_ip_text->Disconnect(wxEVT_COMMAND_TEXT_UPDATED, wxCommandEventHandler(MainDialog_Netquill::OnText_bin_ip), NULL, this);
    bin_mask_text->Disconnect(wxEVT_CHAR, wxKeyEventHandler(MainDialog_Netquill::OnChar_bin_mask), NULL, this);
    bin_mask_text->Disconnect(wxEVT_KILL_FOCUS, wxFocusEventHandler(MainDialog_Netquill::OutOfText_bin_mask), NULL, this);
    bin_mask_text->Disconnect(wxEVT_COMMAND_TEXT_UPDATED, wxCommandEventHandler(MainDialog_Netquill::OnText_bin_mask), NULL, this);
    check_ip_button->Disconnect(wxEVT_COMMAND_TOGGLEBUTTON_CLICKED, wxCommandEventHandler(MainDialog_Netquill::OnClick_check_ip), NULL, this);
    help_button->Disconnect(wxEVT_COMMAND_BUTTON_CLICKED, wxCommandEventHandler(MainDialog_Netquill::OnButtonClick), NULL, this);
    Disconnect(wxEVT_CHAR_HOOK, wxKeyEventHandler(MainDialog_Netquill::OnCharHook));
}

void MainDialog_Netquill::Close_HelpDialog()
{
    help_dialog = nullptr;
}

// ---- Details window ----

MyDialog_Result::MyDialog_Result(wxWindow* parent, int id, const wxString& title, const wxPoint& pos,
                                 const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetSizeHints(wxDefaultSize, wxDefaultSize);

    auto* outer = new wxGridSizer(1, 1, 0, 0);
    auto* grid = new wxGridBagSizer(0, 0);
    grid->SetFlexibleDirection(wxBOTH);
    grid->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    grid->SetEmptyCellSize(wxSize(3, 5));

    const wxFont bold = label_font(8, "Tahoma", wxFONTWEIGHT_BOLD);
    const int centre_v = wxALIGN_CENTER_VERTICAL | wxALL;
    auto add = [&](const char* text, bool is_bold, wxGBPosition cell, wxGBSpan span, int flags, int border) {
        return add_label(this, grid, text, is_bold ? &bold : nullptr, cell, span, flags, border);
    };

    stat_title = add("Class C Network", true, {0, 0}, {1, 1}, wxALIGN_BOTTOM | wxALL | wxEXPAND, 1);
    stat_ip_heading = add("IP Address Information:", true, {2, 0}, {1, 3}, wxALL, 2);
    stat_ip_label = add("IP Address", false, {3, 0}, {1, 1}, centre_v, 2);
    stat_ip_value = add("192.168.10.1", false, {3, 2}, {1, 1}, centre_v, 2);
    stat_ip_type_label = add("IP Address Type", false, {4, 0}, {1, 1}, centre_v, 2);
    stat_ip_type_value = add("Private Address", false, {4, 2}, {1, 1}, centre_v, 2);
    stat_ip_type_detail = add("", false, {5, 2}, {1, 1}, wxALL, 2);
    stat_net_heading = add("Network Information:", true, {6, 0}, {1, 3}, wxALL, 2);
    stat_net_address_label = add("Network Address", false, {7, 0}, {1, 1}, wxALL, 2);
    stat_net_address_value = add("192.168.10.0   /24", false, {7, 2}, {1, 1}, wxALL, 2);
    stat_net_type_label = add("Network Type", false, {8, 0}, {1, 1}, wxALL, 2);
    stat_net_type_value = add("Private Address", false, {8, 2}, {1, 1}, wxALL, 2);
    stat_net_start_label = add("Network Start of IP", false, {9, 0}, {1, 1}, wxALL, 2);
    stat_net_start_value = add("192.168.10.0", false, {9, 2}, {1, 1}, wxALL, 2);
    stat_net_end_label = add("Network End of IP", false, {10, 0}, {1, 1}, wxALL, 2);
    stat_net_end_value = add("192.168.10.255", false, {10, 2}, {1, 1}, wxALL, 2);
    stat_ip_count_label = add("Number of IP", false, {11, 0}, {1, 1}, wxALL, 2);
    stat_ip_count_value = add("256", false, {11, 2}, {1, 1}, wxALL, 2);
    stat_host_heading = add("Host Information:", true, {13, 0}, {1, 3}, wxALL, 2);
    stat_host_start_label = add("Host Start of Range", false, {14, 0}, {1, 1}, wxALL, 2);
    stat_host_start_value = add("192.168.10.1", false, {14, 2}, {1, 1}, wxALL, 2);
    stat_host_end_label = add("Host End of Range", false, {15, 0}, {1, 1}, wxALL, 2);
    stat_host_end_value = add("192.168.10.254", false, {15, 2}, {1, 1}, wxALL, 2);
    stat_broadcast_label = add("Broadcast Address", false, {16, 0}, {1, 1}, wxALL, 2);
    stat_broadcast_value = add("192.168.10.255", false, {16, 2}, {1, 1}, wxALL, 2);
    stat_host_count_label = add("Number of Host", false, {17, 0}, {1, 1}, wxALL, 2);
    stat_host_count_value = add("254", false, {17, 2}, {1, 1}, wxALL, 2);

    outer->Add(grid, 1, wxEXPAND, 1);
    compact_size = 0;
    SetSizer(outer);
    Layout();
    Describe_For_Screen_Readers(this);

    Connect(wxEVT_MOUSE_CAPTURE_CHANGED, wxMouseCaptureChangedEventHandler(MyDialog_Result::OnMouseCaptureChanged));
    // A change of height moves the bottom edge, so it re-docks like a move.
    Bind(wxEVT_MOVE, &MyDialog_Result::OnMove, this);
    Bind(wxEVT_SIZE, &MyDialog_Result::OnSize, this);
    Bind(wxEVT_CONTEXT_MENU, &MyDialog_Result::OnContextMenu, this);
    Bind(wxEVT_CHAR_HOOK, &MyDialog_Result::OnCharHook, this);
    Offer_Subnets_Window(this);
    Offer_Ipv6_Window(this);
}

MyDialog_Result::~MyDialog_Result()
{
    Disconnect(wxEVT_MOUSE_CAPTURE_CHANGED, wxMouseCaptureChangedEventHandler(MyDialog_Result::OnMouseCaptureChanged));
}

void MyDialog_Result::Set_Stat_Text(wxString title, wxString ip_type, wxString ip_type_detail, wxString net_type,
                                    wxString ip, wxString net_address, wxString net_start, wxString net_end,
                                    wxString broadcast, wxString host_start, wxString host_end,
                                    wxString host_count, wxString ip_count)
{
    stat_title->SetLabel(title);
    stat_ip_type_value->SetLabel(ip_type);
    stat_ip_type_detail->SetLabel(ip_type_detail);
    stat_net_type_value->SetLabel(net_type);
    stat_ip_value->SetLabel(ip);
    stat_net_address_value->SetLabel(net_address);
    stat_net_start_value->SetLabel(net_start);
    stat_net_end_value->SetLabel(net_end);
    stat_broadcast_value->SetLabel(broadcast);
    stat_host_start_value->SetLabel(host_start);
    stat_host_end_value->SetLabel(host_end);
    stat_host_count_value->SetLabel(host_count);
    stat_ip_count_value->SetLabel(ip_count);
}

void MyDialog_Result::Set_HostInfo_Hide(int hide)
{
    wxStaticText* const host_section[] = {
        stat_host_start_value, stat_host_end_value,  stat_broadcast_value, stat_host_count_value, stat_host_heading,
        stat_host_start_label, stat_host_end_label, stat_broadcast_label, stat_host_count_label,
    };
    for (wxStaticText* text : host_section)
        text->Show(hide == 0);
}

void MyDialog_Result::Change_Window_Size(int compact)
{
    const wxPoint pos = GetPosition();
    const int shift = RESULT_FULL_HEIGHT - RESULT_COMPACT_HEIGHT;
    if (compact != 0 && compact_size == 0) {
        SetSize(pos.x, pos.y + shift, RESULT_WIDTH + growth.x, RESULT_COMPACT_HEIGHT + growth.y, wxSIZE_AUTO);
        compact_size = 1;
    } else if (compact == 0 && compact_size != 0) {
        SetSize(pos.x, pos.y - shift, RESULT_WIDTH + growth.x, RESULT_FULL_HEIGHT + growth.y, wxSIZE_AUTO);
        compact_size = 0;
    }
}

// ---- Help window ----

MyDialog_Help::MyDialog_Help(wxWindow* parent, int id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    auto* sizer = new wxGridSizer(1, 1, 0, 0);
    html_window = new wxHtmlWindow(this, wxID_ANY, wxDefaultPosition, wxSize(320, 180), wxHW_SCROLLBAR_AUTO,
                                   "htmlWindow");
    // wxEXPAND alone: a grid sizer takes an alignment as "do not stretch this
    // way", and with wxALIGN_CENTER_HORIZONTAL the view kept its 320 px width
    // in the middle of the window instead of filling it less the 5 px margin.
    sizer->Add(html_window, 0, wxALL | wxEXPAND, 5);
    SetSizer(sizer);
    Layout();
    Keep_Outer_Size(this);
    Connect(wxEVT_CLOSE_WINDOW, wxCloseEventHandler(MyDialog_Help::OnClose));
}

MyDialog_Help::~MyDialog_Help()
{
    Disconnect(wxEVT_CLOSE_WINDOW, wxCloseEventHandler(MyDialog_Help::OnClose));
    Help_Dialog_ON = false;
}

void MyDialog_Help::Initialize_Page(wxString page)
{
    html_window->SetPage(page);
}
