// Construction and the small methods of the three dialogs.
#include "netquill.h"

#include <cstring>
#include <iterator>

#include "lumolib_ip.h"
#include "lumolib_win.h"
#include "netquill.xpm"
#include "netquill_accessibility.h"
#include "netquill_appearance.h"
#include "netquill_fields.h"
#include "netquill_version.h"

namespace {

// Builds the main, details and help dialogs, links their events, and sets the text and size of the
// details window. The main window makes its fields from the Field_Rules rows, while the details
// window pairs each entry of REPORT_ROWS with the entry of row_places at the same index. Controls
// come first in each constructor, because fitting, describing and linking reach them through
// member pointers. The main window's destructor withdraws the callbacks that hold its address. The
// details window's size depends on two values: compact_size, kept by each window, and growth,
// shared by all of them.
const wxFont label_font(int points, const wxString& face, wxFontWeight weight)
{
    return wxFont(points, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, weight, false, face,
                  wxFONTENCODING_DEFAULT);
}

// GTK's cached best sizes differ between runs and displays, so every field and
// button gets an explicit height: one line of the 8 pt font in compact padding.
constexpr int FIELD_HEIGHT = 22;

// add_field makes the field of rules in font, showing the address and mask
// the windows start on.
wxTextCtrl* add_field(MainDialog_Netquill* dialog, wxGridBagSizer* sizer, const MainDialog_Netquill::Field_Rules& rules,
                      const wxFont* font)
{
    // Each field formats the value of its group through its own normal_text, so the fields of one
    // group start on the same number in different notations.
    const wxString initial = rules.normal_text(rules.group == Group::MASK ? DEFAULT_MASK : DEFAULT_IP);
    auto* field = new wxTextCtrl(dialog, wxID_ANY, initial, wxDefaultPosition, wxDefaultSize, 0);
    // The pattern's length is the limit: a pattern of "###" lets the user type three characters.
    field->SetMaxLength(std::strlen(rules.pattern));
    if (font != nullptr)
        field->SetFont(*font);
    // The height is fixed here and the width comes from the rules, so the sizer does not depend on
    // GTK's best size.
    field->SetMinSize(wxSize(rules.width, FIELD_HEIGHT));
    sizer->Add(field, rules.cell, rules.span, rules.flags, 5);
    return field;
}

// Returns the label for the caller to keep in a member; the parent window owns it and deletes it.
// A null font leaves the dialog's own. The border counts for the sides named in flags, so it has
// no effect when flags hold an alignment alone.
wxStaticText* add_label(wxWindow* parent, wxGridBagSizer* sizer, const char* text, const wxFont* font,
                        wxGBPosition cell, wxGBSpan span, int flags, int border = 5)
{
    auto* label = new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0);
    if (font != nullptr)
        label->SetFont(*font);
    sizer->Add(label, cell, span, flags, border);
    return label;
}

// Where the details window shows each of REPORT_ROWS, in the same order:
// the row's label (none for a second line, which the label above names), its
// value, its section's heading, its grid row and the flags of label and
// value. A section's heading stands a grid row above the section's first row.
struct Row_Place {
    // Pointers to members let this one constant table serve every details window, as they name a
    // control without needing the window that holds it.
    wxStaticText* MyDialog_Result::*label;
    wxStaticText* MyDialog_Result::*value;
    wxStaticText* MyDialog_Result::*heading;
    int grid_row;
    int flags;
};

using R = MyDialog_Result;
// Row i here belongs to REPORT_ROWS[i]. The first row of each section fixes its heading's place:
// sections starting at grid rows 3, 7 and 14 get headings at rows 2, 6 and 13. Moving a section's
// first row therefore moves its heading too, and the row above must stay free.
const Row_Place row_places[] = {
    {&R::stat_ip_label, &R::stat_ip_value, &R::stat_ip_heading, 3, CENTRE_V},
    {&R::stat_ip_type_label, &R::stat_ip_type_value, &R::stat_ip_heading, 4, CENTRE_V},
    {nullptr, &R::stat_ip_type_detail, &R::stat_ip_heading, 5, wxALL},
    {&R::stat_net_address_label, &R::stat_net_address_value, &R::stat_net_heading, 7, wxALL},
    {&R::stat_net_type_label, &R::stat_net_type_value, &R::stat_net_heading, 8, wxALL},
    {&R::stat_net_start_label, &R::stat_net_start_value, &R::stat_net_heading, 9, wxALL},
    {&R::stat_net_end_label, &R::stat_net_end_value, &R::stat_net_heading, 10, wxALL},
    {&R::stat_ip_count_label, &R::stat_ip_count_value, &R::stat_net_heading, 11, wxALL},
    {&R::stat_host_start_label, &R::stat_host_start_value, &R::stat_host_heading, 14, wxALL},
    {&R::stat_host_end_label, &R::stat_host_end_value, &R::stat_host_heading, 15, wxALL},
    {&R::stat_broadcast_label, &R::stat_broadcast_value, &R::stat_host_heading, 16, wxALL},
    {&R::stat_host_count_label, &R::stat_host_count_value, &R::stat_host_heading, 17, wxALL},
};
// The check covers the number of rows, not their order: two rows swapped in one table would still
// compile and show values beside the wrong labels.
static_assert(std::size(row_places) == REPORT_ROW_COUNT, "a place for each row of the report");

}  // namespace

// The controls, in the grid of the layout table, made in the order of the
// keyboard's Tab order.
wxGridBagSizer* MainDialog_Netquill::Build_Controls()
{
    auto* grid = new wxGridBagSizer(5, 5);
    grid->SetFlexibleDirection(wxBOTH);
    grid->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);

    const wxFont tahoma_10_bold = label_font(10, "Tahoma", wxFONTWEIGHT_BOLD);
    const wxFont tahoma_8 = label_font(8, "Tahoma", wxFONTWEIGHT_NORMAL);
    const wxFont tahoma_8_bold = label_font(8, "Tahoma", wxFONTWEIGHT_BOLD);
    const wxFont courier_8 = label_font(8, "Courier New", wxFONTWEIGHT_NORMAL);
    // Turns a row's face into one of the fonts above. DEFAULT gives null, which add_field takes as
    // leaving the dialog's font in place.
    auto add = [&](const Field_Rules& rules) {
        const wxFont* font = rules.face == Field_Face::TAHOMA_8    ? &tahoma_8
                             : rules.face == Field_Face::COURIER_8 ? &courier_8
                                                                   : nullptr;
        return add_field(this, grid, rules, font);
    };

    // A label's cell is written here and a field's in its rules. wxGridBagSizer does not accept
    // two items in one cell, so a change of cell or span has to be compared with both places.
    ip_label = add_label(this, grid, "IP Address", &tahoma_10_bold, {0, 0}, {1, 1}, CENTRE_V);
    ip_text = add(ip_rules);
    slash_label = add_label(this, grid, "/", nullptr, {0, 2}, {1, 1}, CENTRE_V | wxALIGN_CENTER_HORIZONTAL);
    slash_label->SetMinSize(wxSize(10, -1));
    bit_mask_text = add(bit_mask_rules);
    // Spans columns 4 to 7 of row 0, above the three radio buttons, which take columns 4 to 6 of
    // row 1.
    bit_mask_label = add_label(this, grid, "bit mask", nullptr, {0, 4}, {1, 4}, CENTRE_V);
    mask_text = add(mask_rules);
    subnet_class_label = add_label(this, grid, "subnet class", nullptr, {1, 2}, {1, 2}, CENTRE_V | wxALIGN_RIGHT);

    // None of the three has wxRB_GROUP, so they form one group by being made one after another. A
    // further radio button made after them without that flag would join the group, and choosing it
    // would clear the class.
    class_a_radio = new wxRadioButton(this, wxID_ANY, "A", wxDefaultPosition, wxDefaultSize, 0);
    // No side is named in the flags, so the border of 5 adds no space and the buttons stand as
    // close as the grid's gap allows.
    grid->Add(class_a_radio, {1, 4}, {1, 1}, wxALIGN_CENTER_VERTICAL, 5);
    class_b_radio = new wxRadioButton(this, wxID_ANY, "B", wxDefaultPosition, wxDefaultSize, 0);
    grid->Add(class_b_radio, {1, 5}, {1, 1}, wxALIGN_CENTER_VERTICAL, 5);
    class_c_radio = new wxRadioButton(this, wxID_ANY, "C", wxDefaultPosition, wxDefaultSize, 0);
    class_c_radio->SetValue(true);
    grid->Add(class_c_radio, {1, 6}, {1, 1}, wxALIGN_CENTER_VERTICAL, 5);

    wmask_label = add_label(this, grid, "Wildcard mask", &tahoma_8, {2, 0}, {1, 1}, CENTRE_V | wxALIGN_RIGHT);
    wmask_text = add(wmask_rules);
    hex_label = add_label(this, grid, "Hexadecimal", &tahoma_8_bold, {3, 0}, {1, 1}, CENTRE_V);
    hex_ip_text = add(hex_ip_rules);
    hex_mask_text = add(hex_mask_rules);
    hex_wmask_label = add_label(this, grid, "Wildcard mask", nullptr, {3, 2}, {1, 3}, wxALIGN_BOTTOM);
    hex_wmask_text = add(hex_wmask_rules);
    bin_label = add_label(this, grid, "Binary Data", &tahoma_8_bold, {5, 0}, {1, 1}, CENTRE_V);
    bin_ip_text = add(bin_ip_rules);
    bin_mask_text = add(bin_mask_rules);

    auto* buttons = new wxFlexGridSizer(2, 2, 0, 0);
    buttons->SetFlexibleDirection(wxBOTH);
    buttons->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    check_ip_button = new wxToggleButton(this, wxID_ANY, "Check IP", wxDefaultPosition, wxSize(80, -1), 0);
    // Setting the value in code sends no toggle event, so the button starts pressed without
    // OnClick_check_ip being run.
    check_ip_button->SetValue(true);
    check_ip_button->SetMinSize(wxSize(80, FIELD_HEIGHT + 4));
    buttons->Add(check_ip_button, 0, wxALL, 5);
    help_button = new wxButton(this, wxID_ANY, "Help", wxDefaultPosition, wxSize(50, -1), 0);
    help_button->SetMinSize(wxSize(50, FIELD_HEIGHT + 4));
    buttons->Add(help_button, 0, wxALL, 5);
    // The two buttons share one cell block, columns 3 to 8 of row 7, so their widths do not set
    // the width of a single column above.
    grid->Add(buttons, {7, 3}, {1, 6}, wxEXPAND, 5);

    // The version is joined to the text by the compiler, so NETQUILL_VERSION has to be a string
    // literal.
    credit_label = add_label(this, grid, "Netquill " NETQUILL_VERSION " - free IPv4 subnet calculator", nullptr,
                             {7, 0}, {1, 3}, wxALL | wxALIGN_BOTTOM);
    return grid;
}

MainDialog_Netquill::MainDialog_Netquill(wxWindow* parent, int id, const wxString& title, const wxPoint& pos,
                                         const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style),
      docking(this, wxSize(MAIN_WIDTH, MAIN_HEIGHT))
{
    // Default sizes for both limits set neither a smallest nor a largest size.
    SetSizeHints(wxDefaultSize, wxDefaultSize);

    auto* box = new wxBoxSizer(wxVERTICAL);
    // This must come first: until it returns, the control members point at nothing usable, and the
    // fitting, describing and linking below all go through them.
    box->Add(Build_Controls(), 0, wxEXPAND, 5);

    // These are set ahead of Link_Events, so no handler connected there can run while they still
    // hold arbitrary values.
    result_dialog = nullptr;
    help_dialog = nullptr;
    closing = false;

    // Every field is fitted before Layout, so that the grid is worked out from the fitted sizes.
    for (const Field_Rules* rules : all_rules)
        Fit_Field_To_Text(this->*rules->field, rules->pattern, rules->alphabet);
    SetIcon(wxIcon(netquill_xpm));
    SetSizer(box);
    Layout();
    Describe_For_Screen_Readers();

    // Linked after the fields have received their first text, so filling them in does not run the
    // OnText handlers.
    Link_Events(true);

    docking.Follow_Main();
    // These three bindings are not in the table of Link_Events, so Link_Events(false) leaves them
    // alone; they last as long as the control or window they are made on.
    ip_text->Bind(wxEVT_TEXT_PASTE, &MainDialog_Netquill::OnPaste_ip, this);
    ip_text->Bind(wxEVT_MIDDLE_DOWN, &MainDialog_Netquill::OnMiddleClick_ip, this);
    Bind(wxEVT_CONTEXT_MENU, &MainDialog_Netquill::OnContextMenu, this);
    Offer_Side_Windows(this, [this] { return Calculator(); });
    // The callback holds this window's address, so the destructor has to replace it with null
    // before the window is gone. The observer below is registered under the same address and is
    // withdrawn by Forget.
    Set_Calculator_Now([this] { return Calculator(); });
    // A side window that sets the state has this window show it.
    state.Observe(this, [this] {
        Refresh_IP_Field(ALL_FIELDS);
        Refresh_Mask_Field(ALL_FIELDS);
        Refresh_Report();
    });
}

// Callbacks that could reach this window from outside are withdrawn first, and its own events
// last. The child controls still exist here, as wxWidgets deletes them in the base class
// destructor, so Link_Events may still use their pointers.
MainDialog_Netquill::~MainDialog_Netquill()
{
    state.Forget(this);
    Set_Calculator_Now(nullptr);
    docking.Stop();
    Link_Events(false);
}

// Connects or disconnects the whole table. One table serves both ways because Disconnect finds a
// link only by the same type, handler, user data and target as were given to Connect. It is built
// afresh on each call from the current control pointers, so the controls must exist both times. A
// new handler needs just a row here.
void MainDialog_Netquill::Link_Events(bool connect)
{
    struct Link {
        wxEvtHandler* control;
        wxEventType type;
        wxObjectEventFunction handler;
    };
    // The window's own CHAR_HOOK stops refused keys typed over a selection
    // before GTK deletes it.
    const Link links[] = {
        {this, wxEVT_CLOSE_WINDOW, wxCloseEventHandler(MainDialog_Netquill::OnClose)},
        {this, wxEVT_MOUSE_CAPTURE_CHANGED, wxMouseCaptureChangedEventHandler(MainDialog_Netquill::OnMouseCaptureChanged)},
        {ip_text, wxEVT_CHAR, wxKeyEventHandler(MainDialog_Netquill::OnChar_ip)},
        {ip_text, wxEVT_KILL_FOCUS, wxFocusEventHandler(MainDialog_Netquill::OutOfText_ip)},
        {ip_text, wxEVT_COMMAND_TEXT_UPDATED, wxCommandEventHandler(MainDialog_Netquill::OnText_ip)},
        {bit_mask_text, wxEVT_CHAR, wxKeyEventHandler(MainDialog_Netquill::OnChar_bit_mask)},
        {bit_mask_text, wxEVT_KILL_FOCUS, wxFocusEventHandler(MainDialog_Netquill::OutOfText_bit_mask)},
        {bit_mask_text, wxEVT_COMMAND_TEXT_UPDATED, wxCommandEventHandler(MainDialog_Netquill::OnText_bit_mask)},
        {mask_text, wxEVT_CHAR, wxKeyEventHandler(MainDialog_Netquill::OnChar_mask)},
        {mask_text, wxEVT_KILL_FOCUS, wxFocusEventHandler(MainDialog_Netquill::OutOfText_mask)},
        {mask_text, wxEVT_COMMAND_TEXT_UPDATED, wxCommandEventHandler(MainDialog_Netquill::OnText_mask)},
        {class_a_radio, wxEVT_COMMAND_RADIOBUTTON_SELECTED, wxCommandEventHandler(MainDialog_Netquill::On_Radio_A)},
        {class_b_radio, wxEVT_COMMAND_RADIOBUTTON_SELECTED, wxCommandEventHandler(MainDialog_Netquill::On_Radio_B)},
        {class_c_radio, wxEVT_COMMAND_RADIOBUTTON_SELECTED, wxCommandEventHandler(MainDialog_Netquill::On_Radio_C)},
        {wmask_text, wxEVT_CHAR, wxKeyEventHandler(MainDialog_Netquill::OnChar_wmask)},
        {wmask_text, wxEVT_KILL_FOCUS, wxFocusEventHandler(MainDialog_Netquill::OutOfText_wmask)},
        {wmask_text, wxEVT_COMMAND_TEXT_UPDATED, wxCommandEventHandler(MainDialog_Netquill::OnText_wmask)},
        {hex_ip_text, wxEVT_CHAR, wxKeyEventHandler(MainDialog_Netquill::OnChar_hex_ip)},
        {hex_ip_text, wxEVT_KILL_FOCUS, wxFocusEventHandler(MainDialog_Netquill::OutOfText_hex_ip)},
        {hex_ip_text, wxEVT_COMMAND_TEXT_UPDATED, wxCommandEventHandler(MainDialog_Netquill::OnText_hex_ip)},
        {hex_mask_text, wxEVT_CHAR, wxKeyEventHandler(MainDialog_Netquill::OnChar_hex_mask)},
        {hex_mask_text, wxEVT_KILL_FOCUS, wxFocusEventHandler(MainDialog_Netquill::OutOfText_hex_mask)},
        {hex_mask_text, wxEVT_COMMAND_TEXT_UPDATED, wxCommandEventHandler(MainDialog_Netquill::OnText_hex_mask)},
        {hex_wmask_text, wxEVT_CHAR, wxKeyEventHandler(MainDialog_Netquill::OnChar_hex_wmask)},
        {hex_wmask_text, wxEVT_KILL_FOCUS, wxFocusEventHandler(MainDialog_Netquill::OutOfText_hex_wmask)},
        {hex_wmask_text, wxEVT_COMMAND_TEXT_UPDATED, wxCommandEventHandler(MainDialog_Netquill::OnText_hex_wmask)},
        {bin_ip_text, wxEVT_CHAR, wxKeyEventHandler(MainDialog_Netquill::OnChar_bin_ip)},
        {bin_ip_text, wxEVT_KILL_FOCUS, wxFocusEventHandler(MainDialog_Netquill::OutOfText_bin_ip)},
        {bin_ip_text, wxEVT_COMMAND_TEXT_UPDATED, wxCommandEventHandler(MainDialog_Netquill::OnText_bin_ip)},
        {bin_mask_text, wxEVT_CHAR, wxKeyEventHandler(MainDialog_Netquill::OnChar_bin_mask)},
        {bin_mask_text, wxEVT_KILL_FOCUS, wxFocusEventHandler(MainDialog_Netquill::OutOfText_bin_mask)},
        {bin_mask_text, wxEVT_COMMAND_TEXT_UPDATED, wxCommandEventHandler(MainDialog_Netquill::OnText_bin_mask)},
        {check_ip_button, wxEVT_COMMAND_TOGGLEBUTTON_CLICKED, wxCommandEventHandler(MainDialog_Netquill::OnClick_check_ip)},
        {help_button, wxEVT_COMMAND_BUTTON_CLICKED, wxCommandEventHandler(MainDialog_Netquill::OnButtonClick)},
        {this, wxEVT_CHAR_HOOK, wxKeyEventHandler(MainDialog_Netquill::OnCharHook)},
    };
    // The last argument makes the dialog the object on which the handler runs. Without it
    // wxWidgets would call these dialog methods on the control that sent the event.
    for (const Link& link : links) {
        if (connect)
            link.control->Connect(link.type, link.handler, nullptr, this);
        else
            link.control->Disconnect(link.type, link.handler, nullptr, this);
    }
}

void MainDialog_Netquill::Describe_For_Screen_Readers()
{
    Prepare_For_Screen_Readers(this);
    for (const Field_Rules* rules : all_rules)
        Name_For_Screen_Readers(this->*rules->field, rules->name, rules->description);
    // These masks and prefix lengths are plain text, so they have to be kept in step by hand with
    // what the On_Radio handlers set.
    Name_For_Screen_Readers(class_a_radio, "Class A", "Subnet mask 255.0.0.0, prefix length 8");
    Name_For_Screen_Readers(class_b_radio, "Class B", "Subnet mask 255.255.0.0, prefix length 16");
    Name_For_Screen_Readers(class_c_radio, "Class C", "Subnet mask 255.255.255.0, prefix length 24");
    Name_For_Screen_Readers(check_ip_button, "Check IP", "Shows or hides the IP address details window");
    Name_For_Screen_Readers(help_button, "Help", "Opens the IP address reference");

    // One label may serve several controls: the one for hexadecimal data is tied to both
    // hex_ip_text and hex_mask_text, which their names in the rules tell apart. The field
    // mask_text is tied to no label and relies on its name alone.
    Tie_Label(ip_label, {ip_text});
    Tie_Label(bit_mask_label, {bit_mask_text});
    Tie_Label(subnet_class_label, {class_a_radio, class_b_radio, class_c_radio});
    Tie_Label(wmask_label, {wmask_text});
    Tie_Label(hex_label, {hex_ip_text, hex_mask_text});
    Tie_Label(hex_wmask_label, {hex_wmask_text});
    Tie_Label(bin_label, {bin_ip_text, bin_mask_text});
}

// Forgets the help window without closing or destroying it; that is left to the window itself or
// its caller.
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
    // Grid rows 1 and 12 hold nothing, so this height of 5 is the gap they leave under the title
    // and above the host section.
    grid->SetEmptyCellSize(wxSize(3, 5));

    const wxFont bold = label_font(8, "Tahoma", wxFONTWEIGHT_BOLD);
    auto add = [&](const std::string& text, bool is_bold, wxGBPosition cell, wxGBSpan span, int flags, int border) {
        return add_label(this, grid, text.c_str(), is_bold ? &bold : nullptr, cell, span, flags, border);
    };

    // The window is built showing the report of the address and mask the
    // windows start on, but for the network type: its designed text there is
    // "Private Address", where the report has "Private Network". The first
    // report replaces every value before the window is shown.
    Report sample = Compute_Report(DEFAULT_IP, DEFAULT_MASK);
    sample.net_type = sample.ip_type;
    stat_title = add(sample.title, true, {0, 0}, {1, 1}, wxALIGN_BOTTOM | wxALL | wxEXPAND, 1);
    // Starts empty, so the first row with a heading text makes a label. It is a view of the text
    // in REPORT_ROWS, which outlasts the loop.
    std::string_view heading;  // by text: a heading is no one string in the program
    for (std::size_t i = 0; i < REPORT_ROW_COUNT; ++i) {
        const Report_Row& row = REPORT_ROWS[i];
        const Row_Place& place = row_places[i];
        // A heading is made where its text changes, so the rows of a section must be adjacent. A
        // section split in two would get a second label, and the member would point to the later
        // one.
        if (row.heading != heading) {
            heading = row.heading;
            this->*place.heading = add(row.heading, true, {place.grid_row - 1, 0}, {1, 3}, wxALL, 2);
        }
        // The test also keeps the label text of a second line from being read, as such a row has
        // no member to store a label in.
        if (place.label != nullptr)
            this->*place.label = add(row.label, false, {place.grid_row, 0}, {1, 1}, place.flags, 2);
        this->*place.value = add(sample.*row.text, false, {place.grid_row, 2}, {1, 1}, place.flags, 2);
    }

    outer->Add(grid, 1, wxEXPAND, 1);
    // Zero stands for the full height, the state that Held_Size and Change_Window_Size start from.
    compact_size = 0;
    SetSizer(outer);
    Layout();

    // A value's name is its text, which changes with every report; the row's
    // label says what it is.
    Prepare_For_Screen_Readers(this);
    // Carried from row to row: stat_ip_type_detail has no label and is tied to stat_ip_type_label
    // from the row before. The first row therefore needs a label of its own.
    wxStaticText* label = nullptr;
    for (const Row_Place& place : row_places) {
        if (place.label != nullptr)
            label = this->*place.label;
        Tie_Label(label, {this->*place.value});
    }

    Connect(wxEVT_MOUSE_CAPTURE_CHANGED, wxMouseCaptureChangedEventHandler(MyDialog_Result::OnMouseCaptureChanged));
    Bind(wxEVT_CONTEXT_MENU, &MyDialog_Result::OnContextMenu, this);
    Bind(wxEVT_CHAR_HOOK, &MyDialog_Result::OnCharHook, this);
    // Main() is called each time the calculator is asked for, not once here.
    Offer_Side_Windows(this, [this] { return Main()->Calculator(); });
}

MyDialog_Result::~MyDialog_Result()
{
    Disconnect(wxEVT_MOUSE_CAPTURE_CHANGED, wxMouseCaptureChangedEventHandler(MyDialog_Result::OnMouseCaptureChanged));
}

// All thirteen parameters are strings and their order differs from that of the rows on screen, so
// two swapped arguments compile and show under the wrong labels.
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

// Zero shows the host rows and any other value hides them. A heading shared by several rows is set
// once for each, to the same state. The window keeps its size here; Change_Window_Size alters
// that.
void MyDialog_Result::Set_HostInfo_Hide(int hide)
{
    for (std::size_t i = 0; i < REPORT_ROW_COUNT; ++i)
        if (REPORT_ROWS[i].host)
            for (wxStaticText* MyDialog_Result::*text : {row_places[i].label, row_places[i].value, row_places[i].heading})
                if (text != nullptr)
                    (this->*text)->Show(hide == 0);
}

// Static, so what one details window had to grow by is kept for the next one made.
wxSize MyDialog_Result::growth(0, 0);

wxSize MyDialog_Result::Held_Size() const
{
    return wxSize(RESULT_WIDTH, compact_size ? RESULT_COMPACT_HEIGHT : RESULT_FULL_HEIGHT) + growth;
}

// Until a window is on the screen its frame is wxGTK's guess: the windows
// grow only once they are shown.
void MyDialog_Result::Grow_To_Fit()
{
    if (!On_Screen(this))
        return;
    // Measured against the size with earlier growth included, so just the part still lacking is
    // added and a window that fits is left alone.
    const wxSize lack = Shortfall(this, Held_Size());
    if (lack == wxSize(0, 0))
        return;
    growth += lack;
    // Grown upwards, as the bottom edge is where the window is docked.
    const wxRect now = GetRect();
    // GetBottom is the last row inside the window, hence the 1. A window at y 100 with height 300
    // has its bottom at 399; grown to 320 it moves to 400 - 320 = 80, and the lower edge stays
    // put.
    SetSize(now.x, now.GetBottom() + 1 - Held_Size().y, Held_Size().x, Held_Size().y, wxSIZE_AUTO);
}

// Switches between the two heights with the bottom edge fixed. Growth is part of both heights and
// cancels out, so the shift is their plain difference: with heights of 300 and 200, a window at y
// 50 moves to 150 and still ends at 350. A call for the state already held does nothing, so
// repeated calls do not make the window creep.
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

// Clearing help_open here covers each way the window can be destroyed, not just a close by the
// user.
MyDialog_Help::~MyDialog_Help()
{
    Disconnect(wxEVT_CLOSE_WINDOW, wxCloseEventHandler(MyDialog_Help::OnClose));
    The_Calculator().help_open = false;
}

// The argument is the HTML text itself, not a file name, and it replaces the page shown before.
void MyDialog_Help::Initialize_Page(wxString page)
{
    html_window->SetPage(page);
}
