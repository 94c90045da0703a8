// The application's start-up: the calculator's state from the command line,
// the side windows the main window offers, and the windows the program opens
// with.
#include "netquill.h"

#include "netquill_appearance.h"
#include "netquill_cli.h"
#include "netquill_ipv6_window.h"
#include "netquill_plan_window.h"
#include "netquill_subnets.h"
#include "netquill_version.h"

Start_Request start_request;

bool Netquill_App::OnInit()
{
    Prepare_Appearance();

    // 192.168.10.1/24, unless the command line named another address.
    Calculator_State& state = The_Calculator();
    state.master_ip = start_request.ip;
    state.master_mask = start_request.mask;
    state.help_open = false;
    // The side windows, in the order of the context menus.
    Add_Side_Window_Kind(Subnets_Window_Kind());
    Add_Side_Window_Kind(Ipv6_Window_Kind());
    Add_Side_Window_Kind(Plan_Window_Kind());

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
        dialog->When_Settled([dialog] { Show_Subnets_Window(dialog->Calculator()); });
    if (start_request.ipv6)
        dialog->When_Settled([dialog] { Show_Ipv6_Window(dialog->Calculator(), start_request.ipv6_text); });
    if (!start_request.plan_file.empty())
        dialog->When_Settled([] { Open_Plan_Window_On_File(wxString::FromUTF8(start_request.plan_file)); });
    return true;
}
