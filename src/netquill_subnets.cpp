// The Subnets window: its three pages, the addresses a provider keeps on
// the Split and Plan pages, how it follows the calculator's state, and how
// it opens.
#include "netquill_subnets.h"

#include <algorithm>
#include <fstream>
#include <string_view>
#include <utility>

#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

#include "lumolib.h"
#include "lumolib_ip.h"
#include "netquill_accessibility.h"
#include "netquill_appearance.h"
#include "netquill_ipv6.h"
#include "netquill_plan_cli.h"
#include "netquill_report.h"
#include "netquill_reserve.h"
#include "netquill_state.h"

namespace {

// read_count reads text as a whole number of at most digits digits (2^32
// needs 10; 19 stay below 2^64), blanks around it aside; false for anything
// else.
bool read_count(const wxString& text, std::uint64_t* value, std::size_t digits = 10)
{
    const std::string s = text.utf8_string();
    const std::size_t begin = s.find_first_not_of(" \t");
    const std::size_t end = s.find_last_not_of(" \t");
    if (begin == std::string::npos || end - begin >= digits)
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

// Ipv6_Window_Address sets *address to the IPv6 window's address and is true
// when that lies in network; otherwise *address is network's first address.
bool Ipv6_Window_Address(const Net_Block<Ipv6>& network, uint128* address)
{
    Ipv6_Input input;
    std::string error;
    const bool inside = Parse_Ipv6(Side_Window_Text(IPV6_ITEM), &input, &error) &&
                        (input.address & ~Host_Mask<Ipv6>(network.prefix)) == network.base;
    *address = inside ? input.address : network.base;
    return inside;
}

// nearest_allowed is the prefix from prefix to the family's bits nearest
// wanted (the longer first) that reserve allows for family ipv6, or wanted
// when it allows none of them.
int nearest_allowed(Reserve reserve, bool ipv6, int prefix, int wanted)
{
    const int bits = ipv6 ? Ipv6::BITS : Ipv4::BITS;
    const auto allowed = [=](int p) {
        return p >= prefix && p <= bits && (ipv6 ? Size_Allowed<Ipv6>(reserve, p) : Size_Allowed<Ipv4>(reserve, p));
    };
    for (int step = 0; step <= bits; ++step) {
        if (allowed(wanted + step))
            return wanted + step;
        if (allowed(wanted - step))
            return wanted - step;
    }
    return wanted;
}

wxStaticText* add_label(wxWindow* parent, const char* text)
{
    return new wxStaticText(parent, wxID_ANY, text);
}

}  // namespace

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
    notebook->AddPage(split->page, "Split");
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
    // Every control at its full size, and the table some rows tall.
    const wxSize least = Fill_Frame(this, panel, column);
    // At least 620 x 380; the layout's own least size (698 x 417 at 96 dpi)
    // is larger, so on a 768-line screen the window does not fit below the
    // main window and is placed beside it or where the screen has room.
    // Wide enough for the columns of a summary of both families, the widest
    // table (some 900 at 96 dpi), where the screen has room: at 120 dpi they
    // pass 1,100, and the table scrolls.
    const int room = wxDisplay(calculator.main).GetClientArea().width - 40;
    const int columns = std::min(split->view->list->Columns_Width(Table_Columns::MIXED) + 30, room);
    SetClientSize(wxSize(std::max({least.x, 620, columns}), std::max(least.y, 380)));
    SetIcon(calculator.main->GetIcon());
    Name_For_Screen_Readers();

    split->prefix_spin->Bind(wxEVT_SPINCTRL, &Subnets_Window::OnPrefixSpin, this);
    split->prefix_spin->Bind(wxEVT_TEXT, &Subnets_Window::OnPrefixText, this);
    split_count_text->Bind(wxEVT_TEXT, &Subnets_Window::OnCountText, this);
    split_hosts_text->Bind(wxEVT_TEXT, &Subnets_Window::OnHostsText, this);
    split->network_text->Bind(wxEVT_TEXT, &Subnets_Window::OnNetworkText, this);
    split->view->list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &Subnets_Window::OnRowActivated, this);
    split_reserve->choice->Bind(wxEVT_CHOICE, &Subnets_Window::OnSplitReserve, this);
    plan_reserve->choice->Bind(wxEVT_CHOICE, &Subnets_Window::OnPlanReserve, this);
    plan_parent_text->Bind(wxEVT_TEXT, &Subnets_Window::OnParentText, this);
    plan_add_button->Bind(wxEVT_BUTTON, &Subnets_Window::OnAddRequest, this);
    plan_hosts_text->Bind(wxEVT_TEXT_ENTER, &Subnets_Window::OnAddRequest, this);
    plan_name_text->Bind(wxEVT_TEXT_ENTER, &Subnets_Window::OnAddRequest, this);
    plan_remove_button->Bind(wxEVT_BUTTON, &Subnets_Window::OnRemoveRequest, this);
    summary_include_text->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Recompute_Summary(); });
    summary_exclude_text->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Recompute_Summary(); });
    summary_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &Subnets_Window::OnRowActivated, this);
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
    split = std::make_unique<Split_Page>(notebook, 0, Ipv4::BITS, 26);
    wxPanel* p = split->page;
    // An IPv4 network or an IPv6 one; a longer IPv6 text scrolls.
    split->network_text->SetMinSize(wxSize(GetTextExtent("2001:db8:ffff:ffff:ffff::/80").x + 24, -1));
    split_count_label = add_label(p, "or subnets");
    split_count_text = new wxTextCtrl(p, wxID_ANY);
    split_count_text->SetMaxLength(10);
    split_count_text->SetMinSize(wxSize(GetTextExtent("4294967296").x + 24, -1));
    split_hosts_label = add_label(p, "or hosts each");
    split_hosts_text = new wxTextCtrl(p, wxID_ANY);
    split_hosts_text->SetMaxLength(10);
    split_hosts_text->SetMinSize(wxSize(GetTextExtent("4294967294").x + 24, -1));
    split_reserve = std::make_unique<Reserve_Choice>(p);
    split->Finish({Line_Of({{split_count_label, 5},
                            {split_count_text, 10},
                            {split_hosts_label, 5},
                            {split_hosts_text, 10},
                            {split_reserve->label, 5},
                            {split_reserve->choice}})},
                  "the main window's");
}

void Subnets_Window::Build_Plan_Page()
{
    plan_page = new wxPanel(notebook);
    wxPanel* p = plan_page;
    plan_parent_label = add_label(p, "Parent network");
    plan_parent_text = new wxTextCtrl(p, wxID_ANY);
    plan_parent_text->SetMinSize(wxSize(GetTextExtent("255.255.255.255/255.255.255.255").x + 24, -1));
    plan_reserve = std::make_unique<Reserve_Choice>(p);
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
    plan_list = new Block_List(p, Table_Columns::PLAN);

    Stack_Page(p, {Page_Part(Line_Of({{plan_parent_label, 5},
                                      {plan_parent_text, 10},
                                      {plan_reserve->label, 5},
                                      {plan_reserve->choice}})),
                   Page_Part(Line_Of({{plan_name_label, 5},
                                      {plan_name_text, 10},
                                      {plan_hosts_label, 5},
                                      {plan_hosts_text, 10},
                                      {plan_add_button, 5},
                                      {plan_remove_button}})),
                   Page_Part(plan_requests_list), Page_Part(plan_note), Page_Part(plan_list)});
}

void Subnets_Window::Name_For_Screen_Readers()
{
    Prepare_For_Screen_Readers(this);
    ::Name_For_Screen_Readers(notebook, "Subnet pages");
    split->Name_For_Screen_Readers();
    ::Name_For_Screen_Readers(split_count_text, "Number of subnets");
    ::Name_For_Screen_Readers(split_hosts_text, "Hosts in each subnet");
    split_reserve->Name_For_Screen_Readers("Addresses each subnet keeps: standard or a cloud provider's");
    ::Name_For_Screen_Readers(plan_parent_text, "Parent network");
    plan_reserve->Name_For_Screen_Readers("Addresses each planned subnet keeps: standard or a cloud provider's");
    const std::pair<wxWindow*, const char*> names[] = {
        {plan_name_text, "Name of the subnet to add"},
        {plan_hosts_text, "Hosts of the subnet to add"},
        {plan_add_button, "Add subnet"},
        {plan_remove_button, "Remove selected subnet"},
        {plan_requests_list, "Subnets wanted"},
        {plan_list, "Planned subnets"},
        {summary_include_text, "Networks, ranges and addresses to summarise"},
        {summary_exclude_text, "Networks, ranges and addresses to leave out"},
        {summary_list, "Covering blocks"},
        {copy_selected_button, "Copy selected rows"},
        {copy_all_button, "Copy all rows"},
        {save_button, "Save rows as CSV or JSON"},
    };
    for (const auto& [control, name] : names)
        ::Name_For_Screen_Readers(control, name);
    for (const auto& [label, control] : {std::pair<wxStaticText*, wxWindow*>{split_count_label, split_count_text},
                                         {split_hosts_label, split_hosts_text},
                                         {plan_parent_label, plan_parent_text},
                                         {plan_name_label, plan_name_text},
                                         {plan_hosts_label, plan_hosts_text},
                                         {summary_include_label, summary_include_text},
                                         {summary_exclude_label, summary_exclude_text}})
        Tie_Label(label, {control});
}

Block_List* Subnets_Window::Current_List() const
{
    const wxWindow* page = notebook->GetCurrentPage();
    return page == plan_page ? plan_list : page == summary_page ? summary_list : split->view->list;
}

// ---- Split ----

void Subnets_Window::Follow_Main_Window()
{
    const int prefix = change_mask_to_bit_from_hex(state->master_mask);
    const Net_Block<Ipv4> network{state->master_ip & state->master_mask, prefix};
    if (state->master_ip != followed_ip || state->master_mask != followed_mask) {
        followed_ip = state->master_ip;
        followed_mask = state->master_mask;
        const Split_View& shown = *split->view;
        if (!shown.Is_Ipv6() && shown.Parent_Prefix() == prefix && shown.Parent_Base() == network.base) {
            split->view->Follow(state->master_ip);
        } else {
            split->network_text->ChangeValue(wx_text(Network_Text(network)));
            split->view->Name_Address("the main window's");
            split->view->Show(network, Split_Family(false, prefix), state->master_ip);
        }
    }

    // The plan's parent follows until the user types another.
    const wxString parent = wx_text(Network_Text(network));
    if (plan_parent_text->GetValue() == followed_parent && parent != followed_parent) {
        followed_parent = parent;
        plan_parent_text->ChangeValue(parent);
        Recompute_Plan();
    }
}

void Subnets_Window::Split_Ipv6(const Net_Block<Ipv6>& network, uint128 address)
{
    split->network_text->ChangeValue(wx_text(Network_Text(network)));
    split->view->Name_Address("the IPv6 window's");
    split->view->Show(network, Split_Family(true, network.prefix), address);
}

int Subnets_Window::Split_Family(bool ipv6, int prefix)
{
    const int bits = ipv6 ? Ipv6::BITS : Ipv4::BITS;
    const bool same = split->view->Is_Ipv6() == ipv6 && split->view->Parent_Prefix() >= 0;
    // An IPv4 network keeps the prefix chosen, as long as it can, or starts
    // at /26 (the spin control's first value). An IPv6 one is cut as the
    // IPv6 window cuts it (First_Ipv6_Cut). (Typed, an IPv6 network passes
    // through its /128 and short prefixes on the way.)
    int wanted = same ? split->view->Prefix() : 26;
    if (ipv6)
        wanted = First_Ipv6_Cut(prefix);
    wanted = std::clamp(wanted, prefix, bits);
    wanted = nearest_allowed(split_reserve->Chosen(), ipv6, prefix, wanted);
    split->prefix_spin->SetRange(prefix, bits);
    split->prefix_spin->SetValue(wanted);
    if (!same) {
        // 2^63 subnets, 19 digits, are the most a count can ask for.
        split_count_text->SetMaxLength(ipv6 ? 19 : 10);
        // IPv6 counts no hosts: its networks have no broadcast address to
        // leave out. The field stays in its place, greyed, and says why.
        split_hosts_text->ChangeValue("");
        split_hosts_text->Enable(!ipv6);
        split_hosts_label->Enable(!ipv6);
        split_hosts_text->SetToolTip(ipv6 ? "IPv6 counts no hosts: cut its networks by prefix or by number of subnets"
                                          : "");
    }
    return wanted;
}

void Subnets_Window::Set_Split_Prefix(int prefix, const wxString& note)
{
    if (!split->view->Allows(prefix)) {
        Refuse("Split Error", "/" + std::to_string(prefix) + ": " + split->view->Allowed_Text());
        split->prefix_spin->SetValue(split->view->Prefix());
        return;
    }
    if (split->prefix_spin->GetValue() != prefix)
        split->prefix_spin->SetValue(prefix);
    split->view->Cut_Into(prefix, note.utf8_string());
}

// A network typed into the Split page is cut at once, with the main
// window's address (or the IPv6 window's) selected when it is inside.
void Subnets_Window::OnNetworkText(wxCommandEvent& event)
{
    const std::string text = event.GetString().utf8_string();
    std::string error;
    if (Is_Ipv6_Text(text)) {
        Net_Block<Ipv6> network{0, 0};
        if (!Parse_Ipv6_Network(text, &network, &error)) {
            split->view->note->SetLabel(wx_text("Network: " + error));
            return;
        }
        uint128 address = 0;
        split->view->Name_Address(Ipv6_Window_Address(network, &address) ? "the IPv6 window's" : "the network's first");
        split->view->Show(network, Split_Family(true, network.prefix), address);
        return;
    }
    std::uint32_t ip = 0, mask = 0;
    if (!Parse_Address_Mask(text, &ip, &mask, &error)) {
        split->view->note->SetLabel(wx_text("Network: " + error));
        return;
    }
    const Net_Block<Ipv4> network{ip & mask, change_mask_to_bit_from_hex(mask)};
    const bool inside = (state->master_ip & mask) == network.base;
    split->view->Name_Address(inside ? "the main window's" : "the network's first");
    split->view->Show(network, Split_Family(false, network.prefix), inside ? state->master_ip : network.base);
}

void Subnets_Window::OnPrefixSpin(wxSpinEvent& event)
{
    if (event.GetPosition() != split->view->Prefix())
        Set_Split_Prefix(event.GetPosition(), wxString());
}

// Typed digits take effect at once, not only when the field is left.
void Subnets_Window::OnPrefixText(wxCommandEvent& event)
{
    std::uint64_t prefix = 0;
    if (read_count(event.GetString(), &prefix, 3) && prefix <= static_cast<std::uint64_t>(split->view->Bits()) &&
        static_cast<int>(prefix) >= split->view->Parent_Prefix() && static_cast<int>(prefix) != split->view->Prefix())
        Set_Split_Prefix(static_cast<int>(prefix), wxString());
}

void Subnets_Window::OnCountText(wxCommandEvent& event)
{
    std::uint64_t count = 0;
    if (!read_count(event.GetString(), &count, split->view->Is_Ipv6() ? 19 : 10)) {
        if (!event.GetString().Trim().empty())
            split->view->note->SetLabel("The number of subnets is a whole number, such as 16.");
        return;
    }
    const int parent = split->view->Parent_Prefix();
    std::uint64_t rounded = 0;
    const int prefix = Split_Prefix_For_Count(parent, split->view->Bits(), count, &rounded);
    if (prefix < 0) {
        // At most one subnet per address, and 2^63 by count.
        const int most = std::min(split->view->Bits() - parent, 63);
        split->view->note->SetLabel(wx_text("A /" + std::to_string(parent) + " cannot be cut into " + grouped(count) +
                                     " subnets: " + grouped(std::uint64_t{1} << most) + " at most, and at least 1"));
        return;
    }
    Set_Split_Prefix(prefix, rounded != count ? wx_text(grouped(count) + " rounded up to " + grouped(rounded))
                                              : wxString());
}

// The field is greyed for an IPv6 network (Split_Family).
void Subnets_Window::OnHostsText(wxCommandEvent& event)
{
    if (!split->view->Is_Ipv6())
        Split_By_Hosts(event.GetString());
}

bool Subnets_Window::Split_By_Hosts(const wxString& text)
{
    std::uint64_t hosts = 0;
    if (!read_count(text, &hosts)) {
        if (!wxString(text).Trim().empty())
            split->view->note->SetLabel("The hosts in each subnet are a whole number, such as 50.");
        return false;
    }
    const Reserve reserve = split->view->Reserved();
    const int parent = split->view->Parent_Prefix();
    const int prefix = Plan_Request_Prefix(hosts, reserve);
    if (prefix < 0 && reserve != Reserve::STANDARD) {
        split->view->note->SetLabel(wx_text(grouped(hosts) + " hosts: " + Most_Hosts_Text(reserve)));
        return false;
    }
    if (prefix < parent) {
        // As --split-hosts says it: a network the provider allows as a
        // subnet holds its usable count, another none.
        const Net_Block<Ipv4> network{static_cast<std::uint32_t>(split->view->Parent_Base()), parent};
        std::string why = split->view->Parent_Text() + ": " + split->view->Allowed_Text();
        if (split->view->Allows(parent)) {
            const std::uint64_t most = Hosts_Of(reserve, network).count;
            why = "A /" + std::to_string(parent) + " holds " + grouped(most) + " hosts, fewer than " + grouped(hosts);
        }
        split->view->note->SetLabel(wx_text(why));
        return false;
    }
    Set_Split_Prefix(prefix, wxString());
    return true;
}

// An IPv4 row goes into the main window, an IPv6 one into the IPv6 window.
void Subnets_Window::OnRowActivated(wxListEvent& event)
{
    const auto* list = dynamic_cast<const Block_List*>(event.GetEventObject());
    if (list == nullptr)
        return;
    const Table_Row row = list->Row(event.GetIndex());
    if (row.ipv6)
        Open_Side_Window_On(IPV6_ITEM, Network_Text(row.block6));
    else
        Load_Into_Main_Window(row.block);
}

void Subnets_Window::Load_Into_Main_Window(const Net_Block<Ipv4>& block)
{
    state->Set(block.base, mask_of<Ipv4>(block.prefix), this);
}

// A provider whose sizes leave out the split shown is refused, unless the
// hosts asked for choose a size it allows; the choice then goes back.
void Subnets_Window::OnSplitReserve(wxCommandEvent&)
{
    const Reserve before = split->view->Reserved();
    split->view->Set_Reserve(split_reserve->Chosen());
    if (!split->view->Is_Ipv6() && !split_hosts_text->GetValue().Trim().empty() &&
        Split_By_Hosts(split_hosts_text->GetValue()))
        return;
    if (split->view->Allows(split->view->Prefix()))
        return;
    const std::string refused = "/" + std::to_string(split->view->Prefix()) + ": " + split->view->Allowed_Text();
    split->view->Set_Reserve(before);
    split_reserve->Choose(before);
    Refuse("Split Error", refused);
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
    if (const std::string refused = Refused_Request(requests, plan_reserve->Chosen()); !refused.empty()) {
        requests.pop_back();
        Refuse("Plan Error", refused);
        return;
    }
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
    const std::string parent_text = plan_parent_text->GetValue().utf8_string();
    if (Is_Ipv6_Text(parent_text)) {
        note = "Parent network: a plan places IPv4 subnets by hosts, and IPv6 counts no hosts; the Split page cuts "
               "IPv6 networks.";
    } else if (!Parse_Address_Mask(parent_text, &ip, &mask, &error)) {
        note = "Parent network: " + wx_text(error);
    } else if (requests.empty()) {
        note = "Add the subnets you need: a name (or none) and a number of hosts.";
    } else {
        const Net_Block<Ipv4> parent{ip & mask, change_mask_to_bit_from_hex(mask)};
        plan = Plan_Subnets(parent, requests, plan_reserve->Chosen());
        if (!plan.fits())
            note = wx_text("Does not fit in " + Network_Text(parent) + ": " + grouped(plan.missing) +
                           " more addresses needed.");
        else
            note = wx_text(grouped(requests.size()) + (requests.size() == 1 ? " subnet" : " subnets") + " placed, " +
                           grouped(plan.unused.size()) + " unused " + (plan.unused.size() == 1 ? "block" : "blocks"));
    }
    plan_note->SetLabel(note);
    plan_list->Set_Reserve(plan_reserve->Chosen());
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
            row.subnet = false;
        }
        return row;
    });
}

// A provider none of whose sizes holds a request is refused, naming it.
void Subnets_Window::OnPlanReserve(wxCommandEvent&)
{
    const std::string refused = Refused_Request(requests, plan_reserve->Chosen());
    if (!refused.empty()) {
        plan_reserve->Choose(plan_list->Reserved());
        Refuse("Plan Error", refused);
        return;
    }
    Recompute_Plan();
}

void Subnets_Window::Refuse(const wxString& title, const std::string& message)
{
    if (refusing)
        return;
    refusing = true;
    CallAfter([this, title, message] {
        wxMessageBox(wx_text(message), title, wxOK | wxICON_ERROR, this);
        refusing = false;
    });
}

// ---- Copy and save ----

std::string Subnets_Window::Row_Text(const Block_List* list, long item) const
{
    std::string text;
    list->Append_Rows(Row_Format::TEXT, {item}, false, &text);
    if (!text.empty())
        text.pop_back();
    return text;
}

bool Subnets_Window::Too_Many_Rows(long count)
{
    if (count <= ROWS_COPIED_AT_MOST)
        return false;
    wxStaticText* note = Current_List() == plan_list ? plan_note : Current_List() == summary_list ? summary_note
                                                                                                   : split->view->note;
    std::string text = grouped(static_cast<std::uint64_t>(count)) + " rows are more than the " +
                       grouped(ROWS_COPIED_AT_MOST) + " copied or saved at most";
    if (note == split->view->note)
        text += "; the command line writes them all: netquill --split /" + std::to_string(split->view->Prefix()) + " " +
                split->view->Parent_Text();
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
    list->Append_Rows(Row_Format::TEXT, all ? Block_List::Items_From(0, count) : items, false, &text);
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
    list->Write_Rows(json ? Row_Format::JSON : Row_Format::CSV, &out);
    out.close();
    if (!out)
        wxMessageBox("Cannot write " + path + ".", "Save Error", wxOK | wxICON_ERROR, this);
}

// ---- Opening the window ----

Subnets_Window* Show_Subnets_Window(const Calculator_Windows& calculator)
{
    // Below the calculator first, where the main window's fields stay in
    // view above it.
    return static_cast<Subnets_Window*>(Show_Once(SUBNETS_ITEM, calculator,
                                                  {Side::below, Side::above, Side::right, Side::left},
                                                  [&] { return new Subnets_Window(calculator); }));
}

Subnets_Window* Open_Subnets_Window()
{
    return dynamic_cast<Subnets_Window*>(Open_Side_Window(SUBNETS_ITEM));
}

Side_Window_Kind Subnets_Window_Kind()
{
    return {SUBNETS_ITEM, SUBNETS_KEY, 0, SUBNETS_MODIFIERS,
            [](const Calculator_Windows& calculator) { Show_Subnets_Window(calculator); },
            [](const Calculator_Windows& calculator, const std::string& text) {
                Net_Block<Ipv6> network{0, 0};
                std::string error;
                uint128 address = 0;
                if (Parse_Ipv6_Network(text, &network, &error)) {
                    Ipv6_Window_Address(network, &address);
                    Show_Subnets_Window(calculator)->Split_Ipv6(network, address);
                }
            },
            nullptr};
}
