// The main dialog's handlers, the field synchronisation, and the report
// shown in the details window.
#include "netquill.h"

#include <string>

#include <gtk/gtk.h>

#include <wx/clipbrd.h>

#include "lumolib.h"
#include "lumolib_ip.h"
#include "lumolib_win.h"
#include "netquill_accessibility.h"
#include "netquill_appearance.h"
#include "netquill_fields.h"
#include "netquill_ipv6_window.h"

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
    MyDialog_Result* details = result_dialog;
    docking.Watch(details, {[details] { return details->Held_Size(); }, [details] { details->Grow_To_Fit(); }});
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
    if (!state.help_open) {
        help_dialog = new MyDialog_Help(this, wxID_ANY, "IP Address Help", wxDefaultPosition, wxSize(500, 400),
                                        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
        state.help_open = true;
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

void MainDialog_Netquill::Refresh_Report()
{
    // The side windows follow the address and the mask.
    state.Changed(this);
    if (!check_ip_button->GetValue() || result_dialog == nullptr)
        return;
    ++report_runs;

    state.report = Compute_Report(state.master_ip, state.master_mask);
    const Report& report = state.report;
    result_dialog->Set_HostInfo_Hide(report.hosts_hidden ? 1 : 0);
    result_dialog->Change_Window_Size(report.hosts_hidden ? 1 : 0);
    result_dialog->Set_Stat_Text(wx_text(report.title), wx_text(report.ip_type), wx_text(report.multicast_name),
                                 wx_text(report.net_type), wx_text(report.ip), wx_text(report.net_address),
                                 wx_text(report.net_start), wx_text(report.net_end), wx_text(report.broadcast),
                                 wx_text(report.host_start), wx_text(report.host_end), wx_text(report.host_count),
                                 wx_text(report.ip_count));
    // A longer text than any before may not fit the window.
    result_dialog->Grow_To_Fit();
}

// ---- The report on the clipboard, and an address pasted with its mask ----

void Copy_Report()
{
    const Calculator_State& state = The_Calculator();
    Copy_Text(wx_text(Text_Report(state.master_ip, state.master_mask)));
}

void MyDialog_Result::OnContextMenu(wxContextMenuEvent&)
{
    wxMenu menu;
    menu.Append(wxID_COPY, "&Copy Report");
    menu.Bind(wxEVT_MENU, [](wxCommandEvent&) { Copy_Report(); }, wxID_COPY);
    Append_Side_Window_Items(&menu, [this] { return Main()->Calculator(); });
    PopupMenu(&menu);
}

Calculator_Windows MainDialog_Netquill::Calculator()
{
    return {this, result_dialog, &state};
}

void MainDialog_Netquill::OnContextMenu(wxContextMenuEvent& event)
{
    if (dynamic_cast<wxTextCtrl*>(event.GetEventObject()) != nullptr) {
        event.Skip();
        return;
    }
    wxMenu menu;
    menu.Append(wxID_COPY, "&Copy Report\tCtrl+Shift+C");
    menu.Bind(wxEVT_MENU, [](wxCommandEvent&) { Copy_Report(); }, wxID_COPY);
    Append_Side_Window_Items(&menu, [this] { return Calculator(); });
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
    if (Take_Pasted_Ipv6(Calculator(), text))
        return true;
    std::uint32_t ip = 0, mask = 0;
    std::string error;
    if (text.Find('/') == wxNOT_FOUND || !Parse_Address_Mask(text.utf8_string(), &ip, &mask, &error))
        return false;
    state.master_ip = ip;
    state.master_mask = mask;
    // The address field is written without its text event, so that the
    // report runs once, below, for the address and the mask together.
    ip_text->ChangeValue(ip_rules.normal_text(ip));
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

namespace {

using Rules = MainDialog_Netquill::Field_Rules;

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

std::uint32_t& value_of(Calculator_State& state, Group group)
{
    return group == Group::MASK ? state.master_mask : state.master_ip;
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
    const std::uint32_t value = value_of(state, changed.group);
    for (const Rules* rules : all_rules) {
        wxTextCtrl* field = this->*rules->field;
        if (rules->group != changed.group || !(fields & rules->bit) || !Field_Text_Acceptable(*rules))
            continue;
        const wxString text = rules->normal_text(value);
        if (field->GetValue() != text)
            field->SetValue(text);
    }
    if (changed.group == Group::MASK && (fields & MASK_FIELD_CLASS))
        Set_Radio_Class(change_mask_to_bit_from_hex(state.master_mask));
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
    state.master_mask = change_mask_bit_to_hex(prefix);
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
    std::uint32_t& value = value_of(state, rules.group);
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

// A printable key that the focused field's filter refuses is stopped here,
// in the key hook that the dialog sees before GTK, whenever the field has a
// selection (see Refused_Over_Selection).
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
    auto* field = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
    const Rules* rules = field != nullptr && field->GetParent() == this ? Rules_Of(field) : nullptr;
    if (rules != nullptr &&
        Refused_Over_Selection(event, field, [this, rules](int key) { return Key_Accepted(*rules, key); }))
        return;
    event.Skip(true);
}

// ---- Focus-loss checks ----

void MainDialog_Netquill::Report_Field_Error(const Field_Rules& rules)
{
    error_box.Report(this->*rules.field, rules.error_title, [this, &rules] {
        return Field_Text_Acceptable(rules) ? wxString() : wxString(rules.error_text);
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
        state.master_mask = TrimSubnetMask(state.master_mask, typed.value);
    else
        state.master_ip = typed.value;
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
