// The Subnets window: its three pages, the virtual table of blocks, how it
// follows the calculator's state, and how it opens.
#include "netquill_subnets.h"

#include <algorithm>
#include <fstream>
#include <string_view>
#include <utility>

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include <wx/filedlg.h>
#include <wx/filename.h>

#include "lumolib.h"
#include "lumolib_ip.h"
#include "netquill_accessibility.h"
#include "netquill_appearance.h"
#include "netquill_plan_cli.h"
#include "netquill_report.h"
#include "netquill_state.h"

namespace {

// read_count reads text as a whole number of at most 10 digits (2^32 needs
// 10), blanks around it aside; false for anything else.
bool read_count(const wxString& text, std::uint64_t* value)
{
    const std::string s = text.utf8_string();
    const std::size_t begin = s.find_first_not_of(" \t");
    const std::size_t end = s.find_last_not_of(" \t");
    if (begin == std::string::npos || end - begin >= 10)
        return false;
    std::uint64_t n = 0;
    for (std::size_t i = begin; i <= end; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        n = n * 10 + static_cast<std::uint64_t>(s[i] - '0');
    }
    *value = n;
    return true;
}

wxStaticText* add_label(wxWindow* parent, const char* text)
{
    return new wxStaticText(parent, wxID_ANY, text);
}

// The columns of a table, the plan's two first.
const char* const PLAN_COLUMNS[] = {"Name", "Hosts wanted"};
const char* const BLOCK_COLUMNS[] = {"Network", "First host", "Last host", "Broadcast", "Hosts"};

}  // namespace

// ---- The table of blocks ----

Block_List::Block_List(wxWindow* parent, bool plan)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxSize(-1, 160), wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES),
      plan_columns(plan)
{
    const int digits = GetTextExtent("255.255.255.255/32").x;
    if (plan_columns)
        for (const char* title : PLAN_COLUMNS)
            AppendColumn(title, wxLIST_FORMAT_LEFT, GetTextExtent("Hosts wanted").x + 16);
    for (const char* title : BLOCK_COLUMNS)
        AppendColumn(title, std::string_view(title) == "Hosts" ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT,
                     std::string_view(title) == "Hosts" ? GetTextExtent("4294967294").x + 16 : digits + 12);

    rows_at_most_ = Rows_A_List_Can_Hold(this);
}

void Block_List::Show_Rows(long count, std::function<Table_Row(long)> source)
{
    source_ = std::move(source);
    described_item_ = -1;
    // The selection of a virtual list belongs to row numbers: keep none over.
    if (GetSelectedItemCount() > 0)
        SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    SetItemCount(count);
    Refresh();
}

Table_Row Block_List::Row(long item) const
{
    return source_(item);
}

const Ipv4_Row& Block_List::Described(long item) const
{
    if (item != described_item_) {
        described_row_ = source_(item);
        Describe_Ipv4_Block(described_row_.block, &described_);
        described_item_ = item;
    }
    return described_;
}

std::vector<long> Block_List::Selected_Items() const
{
    // The count stops the walk at the last selected row: a walk over every
    // row of a split into millions would take seconds.
    std::vector<long> items;
    const auto wanted = static_cast<std::size_t>(GetSelectedItemCount());
    for (long item = -1; items.size() < wanted;) {
        item = GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        if (item == -1)
            break;
        items.push_back(item);
    }
    return items;
}

wxString Block_List::OnGetItemText(long item, long column) const
{
    const Ipv4_Row& row = Described(item);
    if (plan_columns) {
        if (column == 0)
            return described_row_.unused ? wxString("(unused)") : wx_text(described_row_.request->name);
        if (column == 1)
            return described_row_.unused ? wxString() : wxString(grouped(described_row_.request->hosts));
        column -= 2;
    }
    switch (column) {
    case 0: return row.network;
    case 1: return wx_text(row.host_start);
    case 2: return wx_text(row.host_end);
    case 3: return wx_text(row.broadcast);
    default: return row.hosts_shown ? wxString(grouped(row.host_count)) : wxString();
    }
}

// ---- The window ----

// The window floats over the main window, as the IPv6 window does: openbox
// keeps the main window, a dialog of no other window, above every other
// window of the program, and a plain frame where the screen left it no room
// beside the calculator was hidden under it while it had the keyboard.
Subnets_Window::Subnets_Window(const Calculator_Windows& calculator)
    : wxFrame(calculator.main, wxID_ANY, "IP Address Subnets", wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT),
      state(calculator.state)
{
    auto* panel = new wxPanel(this);
    notebook = new wxNotebook(panel, wxID_ANY);
    Build_Split_Page();
    Build_Plan_Page();
    Build_Summary_Page();
    notebook->AddPage(split_page, "Split");
    notebook->AddPage(plan_page, "Plan");
    notebook->AddPage(summary_page, "Summarise");

    copy_selected_button = new wxButton(panel, wxID_ANY, "Copy Selected");
    copy_all_button = new wxButton(panel, wxID_ANY, "Copy All");
    save_button = new wxButton(panel, wxID_ANY, "Save As...");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(copy_selected_button, 0, wxRIGHT, 5);
    buttons->Add(copy_all_button, 0, wxRIGHT, 5);
    buttons->Add(save_button, 0);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(notebook, 1, wxEXPAND | wxALL, 5);
    column->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    panel->SetSizer(column);

    auto* frame_sizer = new wxBoxSizer(wxVERTICAL);
    frame_sizer->Add(panel, 1, wxEXPAND);
    SetSizer(frame_sizer);
    // Every control at its full size, and the table some rows tall.
    const wxSize least = frame_sizer->ComputeFittingClientSize(this);
    SetMinClientSize(least);
    // At least 620 x 380; the layout's own least size (698 x 417 at 96 dpi)
    // is larger, so on a 768-line screen the window does not fit below the
    // main window and is placed beside it or where the screen has room.
    SetClientSize(wxSize(std::max(least.x, 620), std::max(least.y, 380)));
    SetIcon(calculator.main->GetIcon());
    Name_For_Screen_Readers();

    split_prefix_spin->Bind(wxEVT_SPINCTRL, &Subnets_Window::OnPrefixSpin, this);
    split_prefix_spin->Bind(wxEVT_TEXT, &Subnets_Window::OnPrefixText, this);
    split_count_text->Bind(wxEVT_TEXT, &Subnets_Window::OnCountText, this);
    split_hosts_text->Bind(wxEVT_TEXT, &Subnets_Window::OnHostsText, this);
    split_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &Subnets_Window::OnSplitActivated, this);
    plan_parent_text->Bind(wxEVT_TEXT, &Subnets_Window::OnParentText, this);
    plan_add_button->Bind(wxEVT_BUTTON, &Subnets_Window::OnAddRequest, this);
    plan_hosts_text->Bind(wxEVT_TEXT_ENTER, &Subnets_Window::OnAddRequest, this);
    plan_name_text->Bind(wxEVT_TEXT_ENTER, &Subnets_Window::OnAddRequest, this);
    plan_remove_button->Bind(wxEVT_BUTTON, &Subnets_Window::OnRemoveRequest, this);
    summary_include_text->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Recompute_Summary(); });
    summary_exclude_text->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Recompute_Summary(); });
    summary_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &Subnets_Window::OnSummaryActivated, this);
    copy_selected_button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Copy(false); });
    copy_all_button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Copy(true); });
    save_button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Save(); });
    // Ctrl+C copies the selected rows, unless a text field has the keys.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == 'C' && event.GetModifiers() == wxMOD_CONTROL &&
            dynamic_cast<wxListCtrl*>(wxWindow::FindFocus()) != nullptr)
            Copy(false);
        else
            event.Skip();
    });

    state->Observe(this, [this] { Follow_Main_Window(); });
    Follow_Main_Window();
    Recompute_Summary();
}

Subnets_Window::~Subnets_Window()
{
    state->Forget(this);
}

void Subnets_Window::Build_Split_Page()
{
    split_page = new wxPanel(notebook);
    wxPanel* p = split_page;
    split_network_label = add_label(p, "Network");
    split_network_text = new wxTextCtrl(p, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    split_network_text->SetMinSize(wxSize(GetTextExtent("255.255.255.255/32").x + 24, -1));
    split_prefix_label = add_label(p, "New prefix /");
    split_prefix_spin = new wxSpinCtrl(p, wxID_ANY, "26", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 32, 26);
    split_count_label = add_label(p, "or subnets");
    split_count_text = new wxTextCtrl(p, wxID_ANY);
    split_count_text->SetMaxLength(10);
    split_count_text->SetMinSize(wxSize(GetTextExtent("4294967296").x + 24, -1));
    split_hosts_label = add_label(p, "or hosts each");
    split_hosts_text = new wxTextCtrl(p, wxID_ANY);
    split_hosts_text->SetMaxLength(10);
    split_hosts_text->SetMinSize(wxSize(GetTextExtent("4294967294").x + 24, -1));
    split_note = add_label(p, "");
    split_list = new Block_List(p, false);

    auto* line1 = new wxBoxSizer(wxHORIZONTAL);
    line1->Add(split_network_label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    line1->Add(split_network_text, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    line1->Add(split_prefix_label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    line1->Add(split_prefix_spin, 0, wxALIGN_CENTER_VERTICAL);
    auto* line2 = new wxBoxSizer(wxHORIZONTAL);
    line2->Add(split_count_label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    line2->Add(split_count_text, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    line2->Add(split_hosts_label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    line2->Add(split_hosts_text, 0, wxALIGN_CENTER_VERTICAL);
    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(line1, 0, wxALL, 5);
    page->Add(line2, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);
    page->Add(split_note, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    page->Add(split_list, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    p->SetSizer(page);
}

void Subnets_Window::Build_Plan_Page()
{
    plan_page = new wxPanel(notebook);
    wxPanel* p = plan_page;
    plan_parent_label = add_label(p, "Parent network");
    plan_parent_text = new wxTextCtrl(p, wxID_ANY);
    plan_parent_text->SetMinSize(wxSize(GetTextExtent("255.255.255.255/255.255.255.255").x + 24, -1));
    plan_name_label = add_label(p, "Name");
    plan_name_text = new wxTextCtrl(p, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    plan_name_text->SetMinSize(wxSize(GetTextExtent("servers-and-more").x + 24, -1));
    plan_hosts_label = add_label(p, "Hosts");
    plan_hosts_text = new wxTextCtrl(p, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    plan_hosts_text->SetMaxLength(10);
    plan_hosts_text->SetMinSize(wxSize(GetTextExtent("4294967294").x + 24, -1));
    plan_add_button = new wxButton(p, wxID_ANY, "Add");
    plan_remove_button = new wxButton(p, wxID_ANY, "Remove");
    plan_requests_list = new wxListCtrl(p, wxID_ANY, wxDefaultPosition, wxSize(-1, 90), wxLC_REPORT);
    plan_requests_list->AppendColumn("Name", wxLIST_FORMAT_LEFT, GetTextExtent("servers-and-more").x + 16);
    plan_requests_list->AppendColumn("Hosts", wxLIST_FORMAT_RIGHT, GetTextExtent("4,294,967,294").x + 16);
    plan_note = add_label(p, "");
    plan_list = new Block_List(p, true);

    auto* line1 = new wxBoxSizer(wxHORIZONTAL);
    line1->Add(plan_parent_label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    line1->Add(plan_parent_text, 0, wxALIGN_CENTER_VERTICAL);
    auto* line2 = new wxBoxSizer(wxHORIZONTAL);
    line2->Add(plan_name_label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    line2->Add(plan_name_text, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    line2->Add(plan_hosts_label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    line2->Add(plan_hosts_text, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    line2->Add(plan_add_button, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    line2->Add(plan_remove_button, 0, wxALIGN_CENTER_VERTICAL);
    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(line1, 0, wxALL, 5);
    page->Add(line2, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);
    page->Add(plan_requests_list, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    page->Add(plan_note, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    page->Add(plan_list, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    p->SetSizer(page);
}

void Subnets_Window::Build_Summary_Page()
{
    summary_page = new wxPanel(notebook);
    wxPanel* p = summary_page;
    summary_include_label = add_label(p, "Networks, ranges and addresses, one a line");
    summary_include_text = new wxTextCtrl(p, wxID_ANY, "", wxDefaultPosition, wxSize(-1, 70), wxTE_MULTILINE);
    summary_exclude_label = add_label(p, "Leave out (optional)");
    summary_exclude_text = new wxTextCtrl(p, wxID_ANY, "", wxDefaultPosition, wxSize(-1, 70), wxTE_MULTILINE);
    summary_note = add_label(p, "");
    summary_list = new Block_List(p, false);

    auto* inputs = new wxFlexGridSizer(2, 2, 2, 10);
    inputs->AddGrowableCol(0, 2);
    inputs->AddGrowableCol(1, 1);
    inputs->Add(summary_include_label);
    inputs->Add(summary_exclude_label);
    inputs->Add(summary_include_text, 0, wxEXPAND);
    inputs->Add(summary_exclude_text, 0, wxEXPAND);
    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(inputs, 0, wxEXPAND | wxALL, 5);
    page->Add(summary_note, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    page->Add(summary_list, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    p->SetSizer(page);
}

void Subnets_Window::Name_For_Screen_Readers()
{
    Prepare_For_Screen_Readers(this);
    ::Name_For_Screen_Readers(notebook, "Subnet pages");
    ::Name_For_Screen_Readers(split_network_text, "Network to split");
    ::Name_For_Screen_Readers(split_prefix_spin, "New prefix length");
    ::Name_For_Screen_Readers(split_count_text, "Number of subnets");
    ::Name_For_Screen_Readers(split_hosts_text, "Hosts in each subnet");
    ::Name_For_Screen_Readers(split_list, "Subnets");
    ::Name_For_Screen_Readers(plan_parent_text, "Parent network");
    ::Name_For_Screen_Readers(plan_name_text, "Name of the subnet to add");
    ::Name_For_Screen_Readers(plan_hosts_text, "Hosts of the subnet to add");
    ::Name_For_Screen_Readers(plan_add_button, "Add subnet");
    ::Name_For_Screen_Readers(plan_remove_button, "Remove selected subnet");
    ::Name_For_Screen_Readers(plan_requests_list, "Subnets wanted");
    ::Name_For_Screen_Readers(plan_list, "Planned subnets");
    ::Name_For_Screen_Readers(summary_include_text, "Networks, ranges and addresses to summarise");
    ::Name_For_Screen_Readers(summary_exclude_text, "Networks, ranges and addresses to leave out");
    ::Name_For_Screen_Readers(summary_list, "Covering blocks");
    ::Name_For_Screen_Readers(copy_selected_button, "Copy selected rows");
    ::Name_For_Screen_Readers(copy_all_button, "Copy all rows");
    ::Name_For_Screen_Readers(save_button, "Save rows as CSV or JSON");
    Tie_Label(split_network_label, {split_network_text});
    Tie_Label(split_prefix_label, {split_prefix_spin});
    Tie_Label(split_count_label, {split_count_text});
    Tie_Label(split_hosts_label, {split_hosts_text});
    Tie_Label(plan_parent_label, {plan_parent_text});
    Tie_Label(plan_name_label, {plan_name_text});
    Tie_Label(plan_hosts_label, {plan_hosts_text});
    Tie_Label(summary_include_label, {summary_include_text});
    Tie_Label(summary_exclude_label, {summary_exclude_text});
}

Block_List* Subnets_Window::Current_List() const
{
    const wxWindow* page = notebook->GetCurrentPage();
    return page == plan_page ? plan_list : page == summary_page ? summary_list : split_list;
}

// ---- Split ----

void Subnets_Window::Follow_Main_Window()
{
    const int prefix = change_mask_to_bit_from_hex(state->master_mask);
    const Net_Block<Ipv4> network{state->master_ip & state->master_mask, prefix};
    if (!(network == split_parent)) {
        split_parent = network;
        split_network_text->ChangeValue(wx_text(network_text(network)));
        // A new prefix can never be shorter than the network's.
        split_prefix_spin->SetRange(prefix, 32);
        Set_Split_Prefix(std::max(split_prefix_spin->GetValue(), prefix), wxString());
    } else {
        Select_Address_Row();
    }

    // The plan's parent follows until the user types another.
    const wxString parent = wx_text(network_text(network));
    if (plan_parent_text->GetValue() == followed_parent && parent != followed_parent) {
        followed_parent = parent;
        plan_parent_text->ChangeValue(parent);
        Recompute_Plan();
    }
}

void Subnets_Window::Set_Split_Prefix(int prefix, const wxString& note)
{
    split_prefix = prefix;
    if (split_prefix_spin->GetValue() != prefix)
        split_prefix_spin->SetValue(prefix);
    const int steps = prefix - split_parent.prefix;
    split_total = std::uint64_t{1} << steps;
    std::string text = grouped(split_total) + (split_total == 1 ? " subnet of /" : " subnets of /") +
                       std::to_string(prefix) + ", " + grouped(Ipv4_Host_Count(prefix)) + " hosts each";
    if (!note.empty())
        text = note.utf8_string() + ": " + text;
    split_first = ~std::uint64_t{0};  // none shown yet
    Show_Split();
    const auto limit = static_cast<std::uint64_t>(split_list->Rows_At_Most());
    if (split_total > limit)
        text += ". The list holds " + grouped(limit) + " rows at most: it shows subnets " + grouped(split_first + 1) +
                " to " + grouped(split_first + limit) + ", those around the main window's address";
    split_note->SetLabel(wx_text(text));
    split_note->Wrap(std::max(split_page->GetClientSize().x - 10, 300));
    split_page->Layout();
    // A note of more lines leaves the table less room: the address's row is
    // brought into view again.
    split_list->EnsureVisible(static_cast<long>(Subnet_Index(split_parent, split_prefix, state->master_ip) - split_first));
}

void Subnets_Window::Show_Split()
{
    const auto limit = static_cast<std::uint64_t>(split_list->Rows_At_Most());
    const std::uint64_t index = Subnet_Index(split_parent, split_prefix, state->master_ip);
    const std::uint64_t first = split_total > limit ? index / limit * limit : 0;
    if (first != split_first) {
        split_first = first;
        const auto count = static_cast<long>(std::min(split_total - first, limit));
        split_list->Show_Rows(count, [this](long item) {
            Table_Row row;
            row.block = Subnet_At(split_parent, split_prefix,
                                  static_cast<std::uint32_t>(split_first + static_cast<std::uint64_t>(item)));
            return row;
        });
    }
    Select_Address_Row();
}

void Subnets_Window::Select_Address_Row()
{
    const std::uint64_t index = Subnet_Index(split_parent, split_prefix, state->master_ip);
    const auto limit = static_cast<std::uint64_t>(split_list->Rows_At_Most());
    if (split_total > limit && index / limit * limit != split_first) {
        // The address has left the rows shown: show its page, and say so.
        Set_Split_Prefix(split_prefix, wxString());
        return;
    }
    const auto item = static_cast<long>(index - split_first);
    // One row selected: the address's. Unselecting all at once costs the
    // same for any number of rows.
    if (split_list->GetSelectedItemCount() > 0)
        split_list->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    split_list->SetItemState(item, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                             wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    split_list->EnsureVisible(item);
}

void Subnets_Window::OnPrefixSpin(wxSpinEvent& event)
{
    if (event.GetPosition() != split_prefix)
        Set_Split_Prefix(event.GetPosition(), wxString());
}

// Typed digits take effect at once, not only when the field is left.
void Subnets_Window::OnPrefixText(wxCommandEvent& event)
{
    std::uint64_t prefix = 0;
    if (read_count(event.GetString(), &prefix) && prefix <= 32 &&
        static_cast<int>(prefix) >= split_parent.prefix && static_cast<int>(prefix) != split_prefix)
        Set_Split_Prefix(static_cast<int>(prefix), wxString());
}

void Subnets_Window::OnCountText(wxCommandEvent& event)
{
    std::uint64_t count = 0;
    if (!read_count(event.GetString(), &count)) {
        if (!event.GetString().Trim().empty())
            split_note->SetLabel("The number of subnets is a whole number, such as 16.");
        return;
    }
    std::uint64_t rounded = 0;
    const int prefix = Split_Prefix_For_Count(split_parent.prefix, Ipv4::BITS, count, &rounded);
    if (prefix < 0) {
        split_note->SetLabel(wx_text("A /" + std::to_string(split_parent.prefix) + " cannot be cut into " +
                                     grouped(count) + " subnets: " + grouped(std::uint64_t{1} << (32 - split_parent.prefix)) +
                                     " at most, and at least 1"));
        return;
    }
    Set_Split_Prefix(prefix, rounded != count ? wx_text(grouped(count) + " rounded up to " + grouped(rounded))
                                              : wxString());
}

void Subnets_Window::OnHostsText(wxCommandEvent& event)
{
    std::uint64_t hosts = 0;
    if (!read_count(event.GetString(), &hosts)) {
        if (!event.GetString().Trim().empty())
            split_note->SetLabel("The hosts in each subnet are a whole number, such as 50.");
        return;
    }
    const int prefix = Prefix_For_Hosts(hosts);
    if (prefix < split_parent.prefix) {
        split_note->SetLabel(wx_text("A /" + std::to_string(split_parent.prefix) + " holds " +
                                     grouped(Ipv4_Host_Count(split_parent.prefix)) + " hosts, fewer than " +
                                     grouped(hosts)));
        return;
    }
    Set_Split_Prefix(prefix, wxString());
}

void Subnets_Window::OnSplitActivated(wxListEvent& event)
{
    Load_Into_Main_Window(split_list->Row(event.GetIndex()).block);
}

void Subnets_Window::Load_Into_Main_Window(const Net_Block<Ipv4>& block)
{
    state->Set(block.base, mask_of<Ipv4>(block.prefix), this);
}

// ---- Plan ----

void Subnets_Window::OnParentText(wxCommandEvent&)
{
    Recompute_Plan();
}

void Subnets_Window::OnAddRequest(wxCommandEvent&)
{
    std::uint64_t hosts = 0;
    if (!read_count(plan_hosts_text->GetValue(), &hosts) || hosts == 0 || hosts > 4294967294) {
        plan_note->SetLabel("Hosts must be a whole number from 1 to 4294967294.");
        plan_hosts_text->SetFocus();
        return;
    }
    Plan_Request request;
    request.hosts = hosts;
    request.name = plan_name_text->GetValue().Trim(true).Trim(false).utf8_string();
    requests.push_back(request);
    const long row = plan_requests_list->InsertItem(plan_requests_list->GetItemCount(), wx_text(request.name));
    plan_requests_list->SetItem(row, 1, grouped(hosts));
    plan_name_text->Clear();
    plan_hosts_text->Clear();
    plan_name_text->SetFocus();
    Recompute_Plan();
}

void Subnets_Window::OnRemoveRequest(wxCommandEvent&)
{
    for (long item = plan_requests_list->GetItemCount() - 1; item >= 0; --item)
        if (plan_requests_list->GetItemState(item, wxLIST_STATE_SELECTED) != 0) {
            plan_requests_list->DeleteItem(item);
            requests.erase(requests.begin() + item);
        }
    Recompute_Plan();
}

void Subnets_Window::Recompute_Plan()
{
    plan = Plan_Result();
    std::uint32_t ip = 0, mask = 0;
    std::string error;
    wxString note;
    if (!Parse_Address_Mask(plan_parent_text->GetValue().utf8_string(), &ip, &mask, &error)) {
        note = "Parent network: " + wx_text(error);
    } else if (requests.empty()) {
        note = "Add the subnets you need: a name (or none) and a number of hosts.";
    } else {
        const Net_Block<Ipv4> parent{ip & mask, change_mask_to_bit_from_hex(mask)};
        plan = Plan_Subnets(parent, requests);
        if (!plan.fits())
            note = wx_text("Does not fit in " + network_text(parent) + ": " + grouped(plan.missing) +
                           " more addresses needed.");
        else
            note = wx_text(grouped(requests.size()) + (requests.size() == 1 ? " subnet" : " subnets") + " placed, " +
                           grouped(plan.unused.size()) + " unused " + (plan.unused.size() == 1 ? "block" : "blocks"));
    }
    plan_note->SetLabel(note);
    const auto count = static_cast<long>(plan.blocks.size() + plan.unused.size());
    plan_list->Show_Rows(count, [this](long item) {
        Table_Row row;
        const auto i = static_cast<std::size_t>(item);
        if (i < plan.blocks.size()) {
            row.block = plan.blocks[i];
            row.request = &requests[i];
        } else {
            row.block = plan.unused[i - plan.blocks.size()];
            row.unused = true;
        }
        return row;
    });
}

// ---- Summarise ----

namespace {

// read_lines reads each line of text that is not blank as an item, or as a
// row the page's own tables write; bad lines go to *problems as "Line N: problem", named by where (an empty
// where for the main list).
std::vector<Net_Range<Ipv4>> read_lines(const wxString& text, const std::string& where,
                                        std::vector<std::string>* problems, std::vector<Net_Range<Ipv4>>* first_two)
{
    std::vector<Net_Range<Ipv4>> ranges;
    const std::string all = text.utf8_string();
    std::size_t start = 0;
    for (unsigned long number = 1; start <= all.size(); ++number) {
        std::size_t end = all.find('\n', start);
        if (end == std::string::npos)
            end = all.size();
        const std::string_view line(all.data() + start, end - start);
        start = end + 1;
        if (line.find_first_not_of(" \t\r") == std::string_view::npos)
            continue;
        Net_Range<Ipv4> range{0, 0};
        std::string error;
        bool good = Parse_Ipv4_Item(line, &range, &error);
        // A row copied from the Split page or a summary gives its network.
        Net_Item row;
        std::string not_a_row;
        if (!good && Parse_Line_Item(line, &row, &not_a_row) && !row.ipv6) {
            range = row.v4;
            good = true;
        }
        if (good) {
            ranges.push_back(range);
            if (first_two != nullptr)
                first_two->push_back(range);
        } else {
            problems->push_back(where + "Line " + std::to_string(number) + ": " + error);
        }
    }
    return ranges;
}

}  // namespace

void Subnets_Window::Recompute_Summary()
{
    std::vector<std::string> problems;
    std::vector<Net_Range<Ipv4>> items;
    std::vector<Net_Range<Ipv4>> include = read_lines(summary_include_text->GetValue(), "", &problems, &items);
    std::vector<Net_Range<Ipv4>> exclude =
        read_lines(summary_exclude_text->GetValue(), "Leave out, ", &problems, nullptr);
    summary = Summarize<Ipv4>(std::move(include), std::move(exclude));

    std::string note;
    if (items.size() == 2 && problems.empty())
        note = "Line 1 to line 2: " + std::string(Relation_Name(Compare_Ranges<Ipv4>(items[0], items[1]))) + "\n";
    note += grouped(summary.size()) + (summary.size() == 1 ? " block" : " blocks");
    // A pasted file of bad lines would push the table out of the window: the
    // first few are told, and how many more there are.
    constexpr std::size_t PROBLEMS_TOLD = 6;
    for (std::size_t i = 0; i < problems.size() && i < PROBLEMS_TOLD; ++i)
        note += "\n" + problems[i];
    if (problems.size() > PROBLEMS_TOLD)
        note += "\n" + grouped(problems.size() - PROBLEMS_TOLD) + " more bad lines";
    summary_note->SetLabel(wx_text(note));
    summary_page->Layout();
    summary_list->Show_Rows(static_cast<long>(summary.size()), [this](long item) {
        Table_Row row;
        row.block = summary[static_cast<std::size_t>(item)];
        return row;
    });
}

void Subnets_Window::OnSummaryActivated(wxListEvent& event)
{
    Load_Into_Main_Window(summary_list->Row(event.GetIndex()).block);
}

// ---- Copy and save ----

namespace {

// rows_in appends to *out the rows items of list in format, as the command
// line writes them.
void rows_in(const Block_List* list, Row_Format format, const std::vector<long>& items, bool header,
             std::string* out)
{
    Append_Block_Rows(format, list->plan_columns, items.size(),
                      [list, &items](std::size_t i, Net_Block<Ipv4>* block, const Plan_Request** request) {
                          const Table_Row row = list->Row(items[i]);
                          *block = row.block;
                          *request = row.request;
                      },
                      header, out);
}

std::vector<long> items_from(long first, long count)
{
    std::vector<long> items(static_cast<std::size_t>(count));
    for (long i = 0; i < count; ++i)
        items[static_cast<std::size_t>(i)] = first + i;
    return items;
}

}  // namespace

std::string Subnets_Window::Row_Text(const Block_List* list, long item) const
{
    std::string text;
    rows_in(list, Row_Format::TEXT, {item}, false, &text);
    if (!text.empty())
        text.pop_back();
    return text;
}

bool Subnets_Window::Too_Many_Rows(long count)
{
    if (count <= ROWS_COPIED_AT_MOST)
        return false;
    wxStaticText* note = Current_List() == plan_list ? plan_note : Current_List() == summary_list ? summary_note
                                                                                                   : split_note;
    std::string text = grouped(static_cast<std::uint64_t>(count)) + " rows are more than the " +
                       grouped(ROWS_COPIED_AT_MOST) + " copied or saved at most";
    if (note == split_note)
        text += "; the command line writes them all: netquill --split /" + std::to_string(split_prefix) + " " +
                network_text(split_parent);
    note->SetLabel(wx_text(text));
    return true;
}

void Subnets_Window::Copy(bool all)
{
    const Block_List* list = Current_List();
    const std::vector<long> items = all ? std::vector<long>() : list->Selected_Items();
    const long count = all ? list->GetItemCount() : static_cast<long>(items.size());
    if (count == 0 || Too_Many_Rows(count))
        return;
    std::string text;
    rows_in(list, Row_Format::TEXT, all ? items_from(0, count) : items, false, &text);
    Copy_Text(wx_text(text));
}

void Subnets_Window::Save()
{
    const Block_List* list = Current_List();
    if (Too_Many_Rows(list->GetItemCount()))
        return;
    wxFileDialog dialog(this, "Save Rows", "", "subnets.csv", "CSV (*.csv)|*.csv|JSON Lines (*.json)|*.json",
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // wxGTK reads the path from GTK's chooser, which holds none when the
    // dialog was answered without being shown (by a modal hook, as the tests
    // answer it); wx keeps the folder and the name apart.
    wxString path = dialog.GetPath();
    if (path.empty())
        path = wxFileName(dialog.GetDirectory(), dialog.GetFilename()).GetFullPath();
    const bool json = dialog.GetFilterIndex() == 1 || path.Lower().EndsWith(".json");
    std::ofstream out(path.utf8_string(), std::ios::binary);
    // In pieces of 4,096 rows, some 300 KiB of text.
    constexpr long PIECE = 4096;
    for (long first = 0; first < list->GetItemCount() && out; first += PIECE) {
        std::string text;
        rows_in(list, json ? Row_Format::JSON : Row_Format::CSV,
                items_from(first, std::min(PIECE, list->GetItemCount() - first)), first == 0, &text);
        out << text;
    }
    out.close();
    if (!out)
        wxMessageBox("Cannot write " + path + ".", "Save Error", wxOK | wxICON_ERROR, this);
}

// ---- Opening the window ----

Subnets_Window* Show_Subnets_Window(const Calculator_Windows& calculator)
{
    if (Subnets_Window* window = Open_Subnets_Window()) {
        Bring_Forward(window);
        return window;
    }
    auto* window = new Subnets_Window(calculator);
    // Below the calculator first, where the main window's fields stay in
    // view above it.
    Show_Side_Window(window, SUBNETS_ITEM, calculator, {Side::below, Side::above, Side::right, Side::left});
    // Asked for by a key or a menu of another window, it comes to the front
    // with the keyboard, which a window manager may otherwise keep where it
    // was.
    Bring_Forward(window);
    return window;
}

Subnets_Window* Open_Subnets_Window()
{
    return dynamic_cast<Subnets_Window*>(Open_Side_Window(SUBNETS_ITEM));
}

Side_Window_Kind Subnets_Window_Kind()
{
    return {SUBNETS_ITEM, SUBNETS_KEY, 0, SUBNETS_MODIFIERS,
            [](const Calculator_Windows& calculator) { Show_Subnets_Window(calculator); }};
}
