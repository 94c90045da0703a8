// The Subnets window's "Reserved" choices: the Split and Plan pages count
// each subnet's hosts as a cloud provider does, and refuse the subnet sizes
// it does not allow with the command line's own words.
#include "netquill_subnets.h"

#include "lumolib_ip.h"
#include "netquill_reserve.h"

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
