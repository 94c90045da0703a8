// The Subnets window: a network cut into equal subnets (the main window's,
// or an IPv6 one typed or sent from the IPv6 window), IPv4 subnets planned by
// host counts, and lists of networks of both families summarised, on three
// pages, following the main window's address and mask as the details window
// does. The planning itself is netquill_plan's; this is its window.
#ifndef NETQUILL_NETQUILL_SUBNETS_H
#define NETQUILL_NETQUILL_SUBNETS_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <wx/wx.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>

#include "netquill_kit.h"
#include "netquill_plan.h"
#include "netquill_side_windows.h"
#include "netquill_split_view.h"

class Calculator_State;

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

    // Split_Ipv6 shows network on the Split page, cut as a new IPv6 network
    // is, with the row of address (an address of network) selected.
    void Split_Ipv6(const Net_Block<Ipv6>& network, uint128 address);

    // The table of the page shown.
    Block_List* Current_List() const;

    // Row_Text is a row in the text form of the command line's rows.
    std::string Row_Text(const Block_List* list, long item) const;

    // Set_Split_Prefix splits the network shown into subnets of prefix (no
    // shorter than the network's), note going before the page's count of
    // subnets. A size the provider chosen does not allow is refused with an
    // error box, and the prefix shown stays.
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

    // Split: the page, and its second line's fields.
    std::unique_ptr<Split_Page> split;
    wxStaticText* split_count_label;
    wxTextCtrl* split_count_text;
    wxStaticText* split_hosts_label;
    wxTextCtrl* split_hosts_text;
    std::unique_ptr<Reserve_Choice> split_reserve;

    // Plan.
    wxPanel* plan_page;
    wxStaticText* plan_parent_label;
    wxTextCtrl* plan_parent_text;
    std::unique_ptr<Reserve_Choice> plan_reserve;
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

    std::vector<Plan_Request> requests;
    Plan_Result plan;
    // The summary's blocks, IPv4 first, as the command line writes them.
    std::vector<Net_Block<Ipv4>> summary;
    std::vector<Net_Block<Ipv6>> summary6;

private:
    void Build_Split_Page();
    void Build_Plan_Page();
    void Build_Summary_Page();
    void Name_For_Screen_Readers();

    // Split_Family makes the Split page's fields fit a network of family
    // ipv6 (the prefix's range from prefix, the count's length, the hosts
    // field for IPv4 only) and returns the new prefix to cut it into.
    int Split_Family(bool ipv6, int prefix);
    void OnNetworkText(wxCommandEvent& event);

    void OnPrefixSpin(wxSpinEvent& event);
    void OnPrefixText(wxCommandEvent& event);
    void OnCountText(wxCommandEvent& event);
    void OnHostsText(wxCommandEvent& event);
    // Split_By_Hosts cuts the network shown into the smallest subnets that
    // hold the hosts text asks for, as the provider chosen counts them;
    // false, with the note saying why, when text asks for none that fits.
    bool Split_By_Hosts(const wxString& text);
    void OnSplitReserve(wxCommandEvent& event);
    void OnPlanReserve(wxCommandEvent& event);
    // Refuse shows an error box titled title with message, once the event
    // that asked for it is over (a choice's menu is still closing then);
    // one at a time.
    void Refuse(const wxString& title, const std::string& message);
    bool refusing = false;
    void OnRowActivated(wxListEvent& event);

    void Recompute_Plan();
    void OnAddRequest(wxCommandEvent& event);
    void OnRemoveRequest(wxCommandEvent& event);
    void OnParentText(wxCommandEvent& event);

    void Recompute_Summary();

    // Too_Many_Rows says so in the page's note when count rows are more than
    // are copied or saved.
    bool Too_Many_Rows(long count);

    // Load_Into_Main_Window makes block the main window's address and mask.
    void Load_Into_Main_Window(const Net_Block<Ipv4>& block);

    // What the plan's parent field showed when it last followed the main
    // window: while it still shows that, it follows.
    wxString followed_parent;
    // The main window's address and mask when the split last followed them:
    // the split takes them again only when they change, so that a network
    // typed into the Split page stays until the main window moves on.
    std::uint32_t followed_ip = 0;
    std::uint32_t followed_mask = 1;  // no mask: none followed yet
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
