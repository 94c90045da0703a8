// The IPv6 window: its four fields kept in step, the error box of a field
// left with an unreadable text, the report rows, the Split page, and how it
// opens.
#include "netquill_ipv6_window.h"

#include <algorithm>
#include <cctype>

#include "lumolib_ip.h"
#include "netquill_accessibility.h"
#include "netquill_appearance.h"
#include "netquill_plan.h"

namespace {

// prefix_of_mask is the prefix length of mask, or -1 when its ones are not
// one run from the first bit.
int prefix_of_mask(uint128 mask)
{
    int ones = 0;
    while (ones < 128 && ((mask >> (127 - ones)) & 1) != 0)
        ++ones;
    return mask == mask_of<Ipv6>(ones) ? ones : -1;
}

std::string with_zone(std::string address, const std::string& zone)
{
    if (!zone.empty())
        address += "%" + zone;
    return address;
}

bool is_hex_key(int key)
{
    return key >= 0 && key < 128 && std::isxdigit(key) != 0;
}

// The characters of a zone index, as Parse_Ipv6 takes them.
bool is_zone_key(int key)
{
    return key >= 0 && key < 128 && (std::isalnum(key) != 0 || key == '.' || key == '_' || key == '-');
}

// A reading of one field's text: what it says of the window's state, or the
// line that names its problem.
struct Reading {
    bool ok = false;
    Ipv6_Input input;           // the fields of it that the text gives
    bool gives_address = false;  // address and zone
    bool gives_prefix = false;
    std::string error;
};

// An address field gives the address and its zone, and the prefix too when a
// pasted text carries one (the keys let no '/' in).
Reading read_address(const wxString& text)
{
    Reading r;
    r.ok = Parse_Ipv6(text.utf8_string(), &r.input, &r.error);
    r.gives_address = true;
    r.gives_prefix = text.Find('/') != wxNOT_FOUND;
    return r;
}

Reading read_prefix(const wxString& text)
{
    Reading r;
    r.gives_prefix = true;
    const std::string s = text.utf8_string();
    if (s.empty()) {
        r.error = "No prefix length: type one from 0 to 128.";
        return r;
    }
    if (s.size() > 3 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        std::stoi(s) > 128 || (s.size() > 1 && s[0] == '0')) {
        r.error = "\"" + s + "\" is not a prefix length: type one from 0 to 128.";
        return r;
    }
    r.input.prefix = std::stoi(s);
    r.ok = true;
    return r;
}

// The mask reads as an address in any form; its ones come first, in one run.
Reading read_mask(const wxString& text)
{
    Reading r;
    r.gives_prefix = true;
    const std::string s = text.utf8_string();
    Ipv6_Input mask;
    if (!Parse_Ipv6(s, &mask, &r.error))
        return r;
    if (s.find_first_of("%/") != std::string::npos) {
        r.error = "\"" + s + "\": a mask is eight groups alone, with no zone index or prefix length";
        return r;
    }
    const int prefix = prefix_of_mask(mask.address);
    if (prefix < 0) {
        r.error = "\"" + s + "\": the ones of a mask come first, in one run (ffff:ffff:ffff:ffff::)";
        return r;
    }
    r.input.prefix = prefix;
    r.ok = true;
    return r;
}

// window_value is what the window shows in row of r ("" hides the row): the
// network with its prefix, as JSON writes it, and every reverse zone on a
// line of its own.
std::string window_value(const Ipv6_Report_Row& row, const Ipv6_Report& r)
{
    if (!Ipv6_Row_Shown(row, r))
        return std::string();
    if (row.json != Ipv6_Json::ZONES)
        return std::string(row.plain != nullptr ? row.plain(r) : row.value(r));
    std::string zones;
    for (int i = 0; i < r.reverse_zone_count; ++i)
        zones += (i == 0 ? "" : "\n") + r.reverse_zones[i];
    return zones;
}

}  // namespace

// One field: its control and label, the name a screen reader reads for it,
// its reading, its normal text from the window's state, and its error box's
// title.
struct Ipv6_Window::Field {
    wxTextCtrl* Ipv6_Window::*control;
    wxStaticText* Ipv6_Window::*label;
    const char* screen_name;
    Reading (*read)(const wxString& text);
    std::string (*normal_text)(const Ipv6_Input& input);
    const char* error_title;
    enum Keys { ADDRESS, PREFIX, MASK } keys;
};

namespace {

using W = Ipv6_Window;

const W::Field FIELDS[] = {
    {&W::address_text, &W::address_label, "IPv6 address", read_address,
     [](const Ipv6_Input& in) { return with_zone(Ipv6_Canonical(in.address), in.zone); }, "IPv6 Address Error",
     W::Field::ADDRESS},
    {&W::full_text, &W::full_label, "IPv6 address in full form", read_address,
     [](const Ipv6_Input& in) { return with_zone(Ipv6_Full(in.address), in.zone); }, "IPv6 Address Error",
     W::Field::ADDRESS},
    {&W::prefix_text, &W::prefix_label, "Prefix length", read_prefix,
     [](const Ipv6_Input& in) { return std::to_string(in.prefix); }, "Prefix Length Error", W::Field::PREFIX},
    {&W::mask_text, &W::mask_label, "Network mask", read_mask,
     [](const Ipv6_Input& in) { return Ipv6_Full(mask_of<Ipv6>(in.prefix)); }, "IPv6 Mask Error", W::Field::MASK},
};

// key_accepted tells whether key may go into field at the caret: the editing
// keys and Tab always; hexadecimal digits, ':' and '.' in an address, and '%'
// once, after which the zone's characters; digits in the prefix; hexadecimal
// digits and ':' in the mask.
bool key_accepted(const W::Field& field, const wxTextCtrl* control, int key)
{
    if (isControlKey(key) || key == WXK_TAB)
        return true;
    switch (field.keys) {
    case W::Field::PREFIX: return key >= '0' && key <= '9';
    case W::Field::MASK: return is_hex_key(key) || key == ':';
    case W::Field::ADDRESS: break;
    }
    const wxString text = control->GetValue();
    const int percent = text.Find('%');
    long from = 0, to = 0;
    control->GetSelection(&from, &to);
    if (percent != wxNOT_FOUND && from > percent)
        return is_zone_key(key);
    return is_hex_key(key) || key == ':' || key == '.' || (key == '%' && percent == wxNOT_FOUND);
}

}  // namespace

// ---- The window ----

// The window floats over the main window. The main window is a dialog of no
// other window, which openbox keeps above every other window of the program:
// a plain frame opened over it would have the keyboard while the main window
// hid its fields.
Ipv6_Window::Ipv6_Window(wxTopLevelWindow* main)
    : wxFrame(main, wxID_ANY, "IPv6 Address Calculator", wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT)
{
    auto* panel = new wxPanel(this);
    wxSizer* fields = Build_Fields(panel);

    notebook = new wxNotebook(panel, wxID_ANY);
    Build_Report_Page();
    Build_Split_Page();
    notebook->AddPage(report_page, "Report");
    notebook->AddPage(split->page, "Split");

    SetIcon(main->GetIcon());
    Name_For_Screen_Readers();

    for (const Field& field : FIELDS) {
        wxTextCtrl* control = this->*field.control;
        control->Bind(wxEVT_CHAR, &Ipv6_Window::OnChar, this);
        control->Bind(wxEVT_TEXT, &Ipv6_Window::OnText, this);
        control->Bind(wxEVT_KILL_FOCUS, &Ipv6_Window::OnKillFocus, this);
    }
    split->prefix_spin->Bind(wxEVT_SPINCTRL, &Ipv6_Window::OnPrefixSpin, this);
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        auto* control = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
        const Field* field = Field_Of(control);
        if (field == nullptr ||
            !Refused_Over_Selection(event, control, [&](int key) { return key_accepted(*field, control, key); }))
            event.Skip();
    });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        closing = true;
        event.Skip();
    });
    Offer_Subnets();

    Ipv6_Input first;
    std::string error;
    Parse_Ipv6(IPV6_FIRST_TEXT, &first, &error);
    Set_Input(first);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(fields, 0, wxALL, 8);
    column->Add(notebook, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    const wxSize least = Fill_Frame(this, panel, column);
    // Wide enough for the split's columns; the report scrolls when it is
    // longer than the page.
    const int columns = split->view->list->Columns_Width(Table_Columns::IPV6) + 50;
    SetClientSize(wxSize(std::max(least.x, columns), std::max(least.y, 420)));
}

Ipv6_Window::~Ipv6_Window()
{
    // Destroying the fields takes their focus: no box then.
    closing = true;
    for (const Field& field : FIELDS)
        (this->*field.control)->Unbind(wxEVT_KILL_FOCUS, &Ipv6_Window::OnKillFocus, this);
}

wxSizer* Ipv6_Window::Build_Fields(wxWindow* panel)
{
    address_label = new wxStaticText(panel, wxID_ANY, "IPv6 address");
    address_text = new wxTextCtrl(panel, wxID_ANY);
    full_label = new wxStaticText(panel, wxID_ANY, "Full form");
    full_text = new wxTextCtrl(panel, wxID_ANY);
    prefix_label = new wxStaticText(panel, wxID_ANY, "Prefix length /");
    prefix_text = new wxTextCtrl(panel, wxID_ANY);
    prefix_text->SetMaxLength(3);
    mask_label = new wxStaticText(panel, wxID_ANY, "Network mask");
    mask_text = new wxTextCtrl(panel, wxID_ANY);
    // Room for the longest text, measured in the fields' own font: eight full
    // groups and a zone of 15 characters.
    const int address_width =
        address_text->GetTextExtent("0000:0000:0000:0000:0000:0000:0000:0000%mmmmmmmmmmmmmmm").x + 32;
    for (wxTextCtrl* field : {address_text, full_text, mask_text})
        field->SetMinSize(wxSize(address_width, -1));
    prefix_text->SetMinSize(wxSize(prefix_text->GetTextExtent("128").x + 32, -1));

    auto* fields = new wxFlexGridSizer(2, 5, 10);
    fields->AddGrowableCol(1);
    const auto add_row = [fields](wxWindow* label, wxWindow* control) {
        fields->Add(label, 0, wxALIGN_CENTER_VERTICAL);
        fields->Add(control, 0, wxALIGN_CENTER_VERTICAL);
    };
    add_row(address_label, address_text);
    add_row(full_label, full_text);
    add_row(prefix_label, prefix_text);
    add_row(mask_label, mask_text);
    return fields;
}

void Ipv6_Window::Build_Report_Page()
{
    report_page = new wxScrolledWindow(notebook, wxID_ANY);
    report_page->SetScrollRate(10, 10);
    auto* grid = new wxFlexGridSizer(2, 3, 12);
    for (std::size_t i : Ipv6_Rows_In_Order(&Ipv6_Report_Row::window_order)) {
        const Ipv6_Report_Row& shown = IPV6_REPORT_ROWS[i];
        Report_Row row{new wxStaticText(report_page, wxID_ANY, shown.window_label),
                       new wxStaticText(report_page, wxID_ANY, ""), &shown};
        grid->Add(row.label, 0, wxALIGN_TOP);
        grid->Add(row.value, 0, wxALIGN_TOP);
        report_rows.push_back(row);
    }
    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(grid, 0, wxALL, 8);
    report_page->SetSizer(page);
}

void Ipv6_Window::Build_Split_Page()
{
    split = std::make_unique<Split_Page>(notebook, wxTE_READONLY, Ipv6::BITS, 64);
    wxTextCtrl* network = split->network_text;
    network->SetMinSize(wxSize(network->GetTextExtent("2001:0db8:0000:0000:0000:0000:0000/112").x + 32, -1));
    split->Finish({}, "the window's", wxLC_SINGLE_SEL);
}

void Ipv6_Window::Name_For_Screen_Readers()
{
    Prepare_For_Screen_Readers(this);
    for (const Field& field : FIELDS) {
        ::Name_For_Screen_Readers(this->*field.control, field.screen_name);
        Tie_Label(this->*field.label, {this->*field.control});
    }
    ::Name_For_Screen_Readers(notebook, "IPv6 pages");
    ::Name_For_Screen_Readers(report_page, "Report");
    split->Name_For_Screen_Readers();
    // A screen reader reads each value of the report with its row's label.
    for (const Report_Row& row : report_rows)
        Tie_Label(row.label, {row.value});
}

const Ipv6_Window::Field* Ipv6_Window::Field_Of(const wxTextCtrl* control) const
{
    for (const Field& field : FIELDS)
        if (control != nullptr && this->*field.control == control)
            return &field;
    return nullptr;
}

// ---- Keeping the fields in step ----

void Ipv6_Window::Set_Input(const Ipv6_Input& value)
{
    input = value;
    Refresh_Fields(nullptr);
    Refresh_Report();
    Refresh_Split();
}

// A field that holds a text it cannot read is not rewritten: it is the one
// the user was sent back to by an error box, and the text stays as typed
// until the user puts it right. The field being typed in is not rewritten
// either, so that the caret stays where the user put it.
void Ipv6_Window::Refresh_Fields(const wxTextCtrl* typed_in)
{
    for (const Field& field : FIELDS) {
        wxTextCtrl* control = this->*field.control;
        if (control == typed_in || (!control->IsEmpty() && !field.read(control->GetValue()).ok))
            continue;
        const wxString text = wx_text(field.normal_text(input));
        if (control->GetValue() != text)
            control->ChangeValue(text);
    }
}

// A key with Ctrl or Alt types no text: Ctrl+A selects the whole field.
void Ipv6_Window::OnChar(wxKeyEvent& event)
{
    auto* control = dynamic_cast<wxTextCtrl*>(event.GetEventObject());
    const Field* field = Field_Of(control);
    if (field != nullptr &&
        (event.ControlDown() || event.AltDown() || key_accepted(*field, control, event.GetKeyCode())))
        event.Skip();
}

// A readable text is taken at once: the other fields, the report and the
// split follow as the user types.
void Ipv6_Window::OnText(wxCommandEvent& event)
{
    event.Skip();
    auto* control = dynamic_cast<wxTextCtrl*>(event.GetEventObject());
    const Field* field = Field_Of(control);
    if (field == nullptr)
        return;
    const Reading r = field->read(control->GetValue());
    if (!r.ok)
        return;
    Ipv6_Input next = input;
    if (r.gives_address) {
        next.address = r.input.address;
        next.zone = r.input.zone;
    }
    if (r.gives_prefix)
        next.prefix = r.input.prefix;
    if (next.address == input.address && next.zone == input.zone && next.prefix == input.prefix)
        return;
    input = next;
    // A pasted address with its prefix is written back without the prefix,
    // which the prefix field shows.
    Refresh_Fields(r.gives_address && r.gives_prefix ? nullptr : control);
    Refresh_Report();
    Refresh_Split();
}

// Leaving a field writes its text in normal form; an unreadable text brings
// an error box and the focus back.
void Ipv6_Window::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
    if (closing)
        return;
    auto* control = dynamic_cast<wxTextCtrl*>(event.GetEventObject());
    const Field* field = Field_Of(control);
    if (field == nullptr)
        return;
    if (!field->read(control->GetValue()).ok) {
        Report_Field_Error(control);
        return;
    }
    const wxString text = wx_text(field->normal_text(input));
    if (control->GetValue() != text)
        control->ChangeValue(text);
}

// The box comes once the focus has moved on (see Field_Error_Box::Report).
void Ipv6_Window::Report_Field_Error(wxTextCtrl* control)
{
    const Field* field = Field_Of(control);
    error_box.Report(control, field->error_title,
                     [field, control] { return wx_text(field->read(control->GetValue()).error); });
}

// ---- The report ----

void Ipv6_Window::Refresh_Report()
{
    Compute_Ipv6_Report(input, &report);
    for (const Report_Row& row : report_rows) {
        const std::string value = window_value(*row.row, report);
        // A row of several values takes an "s": "Reverse zones".
        if (row.row->json == Ipv6_Json::ZONES)
            row.label->SetLabel(wx_text(row.row->window_label) + (report.reverse_zone_count > 1 ? "s" : ""));
        const wxString text = wx_text(value);
        if (row.value->GetLabel() != text)
            row.value->SetLabel(text);
        row.label->Show(!value.empty());
        row.value->Show(!value.empty());
    }
    report_page->FitInside();
    report_page->Layout();
}

// ---- Split ----

void Ipv6_Window::Refresh_Split()
{
    const Net_Block<Ipv6> network{input.address & mask_of<Ipv6>(input.prefix), input.prefix};
    if (network == split_parent) {
        split->view->Follow(input.address);
        return;
    }
    split_parent = network;
    split->network_text->ChangeValue(wx_text(Network_Text(network)));
    split->prefix_spin->SetRange(network.prefix, 128);
    if (!split_prefix_chosen || split_prefix < network.prefix)
        split_prefix = First_Ipv6_Cut(network.prefix);
    split->prefix_spin->SetValue(split_prefix);
    split->view->Show(network, split_prefix, input.address);
}

void Ipv6_Window::OnPrefixSpin(wxSpinEvent& event)
{
    const int prefix = std::clamp(event.GetPosition(), split_parent.prefix, 128);
    split_prefix_chosen = true;
    if (prefix != split_prefix) {
        split_prefix = prefix;
        split->view->Cut_Into(prefix);
    }
}

// The Subnets window opens on the window's network from Ctrl+Shift+S, as
// from the main window, and from a context menu on the window's background,
// its labels and the table; the text fields keep GTK's own menus.
void Ipv6_Window::Offer_Subnets()
{
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == SUBNETS_KEY && event.GetModifiers() == SUBNETS_MODIFIERS)
            Open_Subnets();
        else
            event.Skip();
    });
    Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) {
        if (dynamic_cast<wxTextCtrl*>(event.GetEventObject()) != nullptr) {
            event.Skip();
            return;
        }
        wxMenu menu;
        const int id = wxWindow::NewControlId();
        menu.Append(id, SUBNETS_ITEM);
        menu.Bind(wxEVT_MENU, [this](wxCommandEvent&) { Open_Subnets(); }, id);
        PopupMenu(&menu);
    });
}

void Ipv6_Window::Open_Subnets()
{
    Open_Side_Window_On(SUBNETS_ITEM, Network_Text(split_parent));
}

// ---- Opening the window ----

Ipv6_Window* Show_Ipv6_Window(const Calculator_Windows& calculator, const std::string& text, bool take_keyboard)
{
    Ipv6_Input wanted;
    std::string error;
    const bool given = !text.empty() && Parse_Ipv6(text, &wanted, &error);
    bool made = false;
    // Right of the details window first: the window is as tall as the
    // calculator and about as wide.
    auto* window = static_cast<Ipv6_Window*>(Show_Once(IPV6_ITEM, calculator,
                                                       {Side::right, Side::below, Side::above, Side::left},
                                                       [&] {
                                                           auto* made_window = new Ipv6_Window(calculator.main);
                                                           if (!take_keyboard)
                                                               Map_Without_Keyboard(made_window);
                                                           if (given)
                                                               made_window->Set_Input(wanted);
                                                           return made_window;
                                                       },
                                                       &made, false));
    if (made) {
        if (take_keyboard)
            window->address_text->SetFocus();
        return window;
    }
    if (given)
        window->Set_Input(wanted);
    // Raised only: the window that asked may keep the keyboard (the plan's
    // tree, whose arrow keys load one block after another).
    window->Raise();
    return window;
}

Ipv6_Window* Open_Ipv6_Window()
{
    return dynamic_cast<Ipv6_Window*>(Open_Side_Window(IPV6_ITEM));
}

bool Take_Pasted_Ipv6(const Calculator_Windows& calculator, const wxString& text)
{
    const std::string s = text.utf8_string();
    Ipv6_Input pasted;
    std::string error;
    if (!Is_Ipv6_Text(s) || !Parse_Ipv6(s, &pasted, &error))
        return false;
    Show_Ipv6_Window(calculator, s);
    return true;
}

// With Shift, the 6 key may come as '^' on some layouts.
Side_Window_Kind Ipv6_Window_Kind()
{
    return {IPV6_ITEM, IPV6_KEY, '^', IPV6_MODIFIERS,
            [](const Calculator_Windows& calculator) { Show_Ipv6_Window(calculator, ""); },
            [](const Calculator_Windows& calculator, const std::string& text) { Show_Ipv6_Window(calculator, text); },
            [](wxTopLevelWindow* window) {
                const auto* ipv6 = dynamic_cast<Ipv6_Window*>(window);
                if (ipv6 == nullptr)
                    return std::string();
                const Ipv6_Input& input = ipv6->input;
                return with_zone(Ipv6_Canonical(input.address), input.zone) + "/" + std::to_string(input.prefix);
            }};
}
