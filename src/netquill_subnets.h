// The Subnets window: the main window's network cut into equal subnets,
// subnets planned by host counts, and lists of networks summarised, on three
// pages, following the main window's address and mask as the details window
// does. The planning itself is netquill_plan's; this is its window.
#ifndef NETQUILL_NETQUILL_SUBNETS_H
#define NETQUILL_NETQUILL_SUBNETS_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <wx/wx.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>

#include "netquill_kit.h"
#include "netquill_plan.h"

class Calculator_State;

// The Subnets window's shortcut, in the main and the details window and in
// their context menus. The windows beside the calculator open with Ctrl+Shift
// and a key of their own: S for Subnets, leaving 6 for an IPv6 window; C
// copies the report, and Ctrl+C/V/X/A stay with the text fields.
constexpr int SUBNETS_KEY = 'S';
constexpr int SUBNETS_MODIFIERS = wxMOD_CONTROL | wxMOD_SHIFT;
// The context menus' item, its shortcut after the tab.
constexpr const char SUBNETS_ITEM[] = "&Subnets...\tCtrl+Shift+S";

// One row of a table of blocks: a block, and for a plan the request it
// serves (null for an unused block, and in a split or a summary).
struct Table_Row {
    Net_Block<Ipv4> block{0, 32};
    const Plan_Request* request = nullptr;
    bool unused = false;
};

// Block_List is a virtual table of blocks: network, first host, last host,
// broadcast and hosts (with the request's name and hosts ahead of them in a
// plan). Its rows are made when the list draws them, so a split of
// 0.0.0.0/0 into /32s costs what a split of a /24 costs.
class Block_List : public wxListCtrl {
public:
    Block_List(wxWindow* parent, bool plan_columns);

    // Show_Rows shows count rows; row i is source(i).
    void Show_Rows(long count, std::function<Table_Row(long)> source);

    // Row is row item as the list shows it.
    Table_Row Row(long item) const;
    const Ipv4_Row& Described(long item) const;

    // Selected_Items lists the selected rows in order.
    std::vector<long> Selected_Items() const;

    // Rows_At_Most is how many rows the list can hold: GTK's generic list
    // lays its rows out in int pixels, so count times the row height must
    // stay below 2^31. A power of two.
    long Rows_At_Most() const { return rows_at_most_; }

    bool plan_columns;

protected:
    wxString OnGetItemText(long item, long column) const override;

private:
    std::function<Table_Row(long)> source_;
    long rows_at_most_;
    mutable long described_item_ = -1;
    mutable Table_Row described_row_;
    mutable Ipv4_Row described_;
};

class Subnets_Window : public wxFrame {
public:
    // The window shows calculator's state beside its main window, and
    // follows the state's changes.
    explicit Subnets_Window(const Calculator_Windows& calculator);
    ~Subnets_Window() override;

    // Follow_Main_Window takes the main window's address and mask: the split
    // shows their network with the row of the address selected, and the plan's
    // parent follows while the user has not typed another.
    void Follow_Main_Window();

    // The table of the page shown.
    Block_List* Current_List() const;

    // Row_Text is a row in the text form of the command line's rows.
    std::string Row_Text(const Block_List* list, long item) const;

    // Set_Split_Prefix splits the main window's network into subnets of
    // prefix (no shorter than the network's), note going before the page's
    // count of subnets.
    void Set_Split_Prefix(int prefix, const wxString& note);

    // Copy puts the selected rows (or all of them) of the page shown on the
    // clipboard, one a line; Save writes them all to a file the user picks,
    // as CSV or JSON Lines.
    void Copy(bool all);
    void Save();

    // At most this many rows are copied or saved at once (some 80 MiB of
    // text): more would hold the window up for minutes. The note of the page
    // says so and names the command that writes them all.
    static constexpr long ROWS_COPIED_AT_MOST = 1L << 20;

    Calculator_State* state;
    wxNotebook* notebook;

    // Split.
    wxPanel* split_page;
    wxStaticText* split_network_label;
    wxTextCtrl* split_network_text;
    wxStaticText* split_prefix_label;
    wxSpinCtrl* split_prefix_spin;
    wxStaticText* split_count_label;
    wxTextCtrl* split_count_text;
    wxStaticText* split_hosts_label;
    wxTextCtrl* split_hosts_text;
    wxStaticText* split_note;
    Block_List* split_list;

    // Plan.
    wxPanel* plan_page;
    wxStaticText* plan_parent_label;
    wxTextCtrl* plan_parent_text;
    wxStaticText* plan_name_label;
    wxTextCtrl* plan_name_text;
    wxStaticText* plan_hosts_label;
    wxTextCtrl* plan_hosts_text;
    wxButton* plan_add_button;
    wxButton* plan_remove_button;
    wxListCtrl* plan_requests_list;
    wxStaticText* plan_note;
    Block_List* plan_list;

    // Summarise.
    wxPanel* summary_page;
    wxStaticText* summary_include_label;
    wxTextCtrl* summary_include_text;
    wxStaticText* summary_exclude_label;
    wxTextCtrl* summary_exclude_text;
    wxStaticText* summary_note;
    Block_List* summary_list;

    // Below the pages, for the page shown.
    wxButton* copy_selected_button;
    wxButton* copy_all_button;
    wxButton* save_button;

    // The split as shown: the main window's network, the new prefix, and the
    // first subnet the list shows (not 0 when the split has more subnets than
    // the list can hold). No network yet: prefix -1.
    Net_Block<Ipv4> split_parent{0, -1};
    int split_prefix = 32;
    std::uint64_t split_first = 0;
    std::uint64_t split_total = 1;

    std::vector<Plan_Request> requests;
    Plan_Result plan;
    std::vector<Net_Block<Ipv4>> summary;

private:
    void Build_Split_Page();
    void Build_Plan_Page();
    void Build_Summary_Page();
    void Name_For_Screen_Readers();

    // Show_Split shows the split of split_parent into split_prefix, at the
    // page of rows that holds master_ip, and selects that address's row.
    void Show_Split();
    void Select_Address_Row();

    void OnPrefixSpin(wxSpinEvent& event);
    void OnPrefixText(wxCommandEvent& event);
    void OnCountText(wxCommandEvent& event);
    void OnHostsText(wxCommandEvent& event);
    void OnSplitActivated(wxListEvent& event);

    void Recompute_Plan();
    void OnAddRequest(wxCommandEvent& event);
    void OnRemoveRequest(wxCommandEvent& event);
    void OnParentText(wxCommandEvent& event);

    void Recompute_Summary();
    void OnSummaryActivated(wxListEvent& event);

    // Too_Many_Rows says so in the page's note when count rows are more than
    // are copied or saved.
    bool Too_Many_Rows(long count);

    // Load_Into_Main_Window makes block the main window's address and mask.
    void Load_Into_Main_Window(const Net_Block<Ipv4>& block);

    // What the plan's parent field showed when it last followed the main
    // window: while it still shows that, it follows.
    wxString followed_parent;
};

// Show_Subnets_Window opens the Subnets window beside calculator, or brings
// it to the front when it is open, and returns it.
Subnets_Window* Show_Subnets_Window(const Calculator_Windows& calculator);

// Open_Subnets_Window is the Subnets window, or null when it is closed.
Subnets_Window* Open_Subnets_Window();

// Subnets_Window_Kind is the Subnets window's shortcut and menu item, for the main
// and the details window.
Side_Window_Kind Subnets_Window_Kind();

#endif
