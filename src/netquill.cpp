// The application object, the main dialog's handlers, the field
// synchronisation and the report shown in the details window.
#include "netquill.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fontconfig/fontconfig.h>
#include <gtk/gtk.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <wx/fontenum.h>

#include "lumolib.h"
#include "lumolib_ip.h"
#include "lumolib_win.h"

std::uint32_t master_ip = 0;
std::uint32_t master_mask = 0;
std::uint32_t master_ip_type = 0;
std::uint32_t master_net_type = 0;
bool Help_Dialog_ON = false;

const char* multicast_data[20][2] = {
    {"224.0.0.0", "(Resrved Base Address)"},
    {"224.0.0.1", "(All Systems on this Subnet)"},
    {"224.0.0.2", "(All Routers on this Subnet)"},
    {"224.0.0.4", "(DVMRP Routers)"},
    {"224.0.0.5", "(OSPF All Routers)"},
    {"224.0.0.6", "(OSPF Designated Routers)"},
    {"224.0.0.9", "(RIP2 Routers)"},
    {"224.0.0.10", "(IGRP Routers)"},
    {"224.0.0.12", "(DHCP Server / Relay Agent)"},
    {"224.0.0.13", "(All PIM Routers)"},
    {"224.0.0.14", "(RSVP Encapsulation)"},
    {"224.0.0.18", "(VRRP)"},
    {"224.0.0.22", "(IGMP)"},
    {"224.0.0.24", "(OSPF-TE)"},
    {"224.0.0.102", "(HSRP)"},
    {"224.0.1.1", "(NTP)"},
    {"224.0.1.39", "(cisco-rp-announce)"},
    {"224.0.1.40", "(cisco-rp-discovery)"},
    {nullptr, nullptr},
    {nullptr, nullptr},
};

const char* help_html_data[48] = {
    "<HTML><Body BgColor=#ece9d8><Basefont Size=2><B>IP Address Basic Information</B><Br><Br><Basefont Size=1>",
    "<B>IP Address Space</B><Table border=1 cellpadding=3>",
    "<Tr><Td Align=center><Basefont Size=1><B>Class</B></Td><Td Align=center><Basefont Size=1><B>Address Space</B></Td></Tr>",
    "<Tr><Td><Basefont Size=1>Class A</Td><Td><Basefont Size=1>0.0.0.0 - 127.255.255.255</Td></Tr>",
    "<Tr><Td><Basefont Size=1>Class B</Td><Td><Basefont Size=1>128.0.0.0 - 191.255.255.255</Td></Tr>",
    "<Tr><Td><Basefont Size=1>Class C</Td><Td><Basefont Size=1>192.0.0.0 - 223.255.255.255</Td></Tr>",
    "<Tr><Td><Basefont Size=1>Class D</Td><Td><Basefont Size=1>224.0.0.0 - 239.255.255.255</Td></Tr>",
    "<Tr><Td><Basefont Size=1>Class E</Td><Td><Basefont Size=1>240.0.0.0 - 255.255.255.255</Td></Tr></Table><Br>",
    "<Table border=0 cellpadding=1><Basefont Size=1>",
    "<Tr><Td><Basefont Size=1><B>Default Route Address:</B></Td><Td><Basefont Size=1>  0.0.0.0 /0</Td></Tr>",
    "<Tr><Td><Basefont Size=1><B>Local Broadcast Address:</B></Td><Td><Basefont Size=1>  255.255.255.255 /32</Td></Tr>",
    "<Tr><Td><Basefont Size=1><B>Local Loopback Address:</B></Td><Td><Basefont Size=1>  127.0.0.0 /8</Td></Tr>",
    "<Tr><Td><Basefont Size=1><B>Link Local Address:</B></Td><Td><Basefont Size=1>  169.254.0.0 /16</Td></Tr></Table><Br><Br>",
    "<B>Private IP Address Space</B><Table border=1 cellpadding=3><Basefont Size=1>",
    "<Tr><Td Align=center><Basefont Size=1><B>Class</B></Td><Td Align=center><Basefont Size=1><B>Address Space</B></Td><Td Align=center><Basefont Size=1><B>Mask</B></Td></Tr>",
    "<Tr><Td><Basefont Size=1>Class A</Td><Td><Basefont Size=1>10.0.0.0 - 10.255.255.255</Td><Td Align=left>255.0.0.0</Td></Tr>",
    "<Tr><Td><Basefont Size=1>Class B</Td><Td><Basefont Size=1>172.16.0.0 - 172.31.255.255</Td><Td Align=left>255.240.0.0</Td></Tr>",
    "<Tr><Td><Basefont Size=1>Class C</Td><Td><Basefont Size=1>192.168.0.0 - 192.168.255.255</Td><Td Align=left>255.255.0.0</Td></Tr></Table><Br><Br><Br>",
    "<B>Multicast Address Space</B><Table border=1 cellpadding=3><Basefont Size=1>",
    "<Tr><Td Align=center><Basefont Size=1><B>Name</B></Td><Td Align=center><Basefont Size=1><B>Address Space</B></Td></Tr>",
    "<Tr><Td><Basefont Size=1>Reserved Link Local Multicast</Td><Td><Basefont Size=1>224.0.0.0 - 224.0.0.255</Td></Tr>",
    "<Tr><Td><Basefont Size=1>Global Scoped Address</Td><Td><Basefont Size=1>224.0.1.0 - 238.255.255.255</Td></Tr>",
    "<Tr><Td><Basefont Size=1>Administratively Scoped Address</Td><Td><Basefont Size=1>239.0.0.0 - 239.255.255.255</Td></Tr>",
    "<Tr><Td><Basefont Size=1>Source Specific Multicast Address</Td><Td><Basefont Size=1>232.0.0.0 - 232.255.255.255</Td></Tr>",
    "<Tr><Td><Basefont Size=1>GLOP Address</Td><Td><Basefont Size=1>233.0.0.0 - 233.255.255.255</Td></Tr></Table><Br><Br>",
    "<B>Reserved Multicast Address</B><Table border=1 cellpadding=3><Basefont Size=1>",
    "<Tr><Td Align=center><Basefont Size=1><B>Address</B></Td><Td Align=center><Basefont Size=1><B>Name</B></Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.0</Td><Td><Basefont Size=1>Resrved Base Address</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.1</Td><Td><Basefont Size=1>All Systems on this Subnet</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.2</Td><Td><Basefont Size=1>All Routers on this Subnet</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.4</Td><Td><Basefont Size=1>DVMRP Routers</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.5</Td><Td><Basefont Size=1>OSPF All Routers</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.6</Td><Td><Basefont Size=1>OSPF Designated Routers</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.9</Td><Td><Basefont Size=1>RIP2 Routers</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.10</Td><Td><Basefont Size=1>IGRP Routers</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.12</Td><Td><Basefont Size=1>DHCP Server / Relay Agent</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.13</Td><Td><Basefont Size=1>All PIM Routers</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.14</Td><Td><Basefont Size=1>RSVP Encapsulation</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.18</Td><Td><Basefont Size=1>VRRP</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.22</Td><Td><Basefont Size=1>IGMP</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.24</Td><Td><Basefont Size=1>OSPF-TE</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.102</Td><Td><Basefont Size=1>HSRP</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.1.1</Td><Td><Basefont Size=1>NTP</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.1.39</Td><Td><Basefont Size=1>cisco-rp-announce</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.1.40</Td><Td><Basefont Size=1>cisco-rp-discovery</Td></Tr></Table><Br><Br></HTML>",
    nullptr,
    nullptr,
    nullptr,
};

void Set_Original_HTML_Page(wxString* page)
{
    wxString line;
    for (int i = 0; i < HELP_HTML_LINES; ++i) {
        wx_change_str_c_to_wx(&line, help_html_data[i]);
        *page += line;
    }
}

// ---- Start-up ----

namespace {

// "Tahoma" and "Courier New" are rarely installed on Linux. fontconfig maps
// "Courier New" to a metric twin (Liberation Mono) by itself; for "Tahoma"
// the Wine fonts package carries a metric twin where fontconfig does not look,
// so it is added to this process's own font configuration. Every other face
// falls back to fontconfig's choice. The fonts are added straight to the
// configuration GTK already uses: wx's own way of adding a private font
// loads a second copy of the whole configuration and every font list in it,
// which cost start-up time and memory for two files.
//
// Wine's bold Tahoma draws as thin as the regular face from 13 to 16 pixels
// (bitmaps and outlines alike), so the 10 pt bold "IP Address" label came
// out plain: at those sizes bold Tahoma is emboldened.
//
// Returns whether a "Tahoma" face is there to use.
bool Register_Tahoma()
{
    PangoFontMap* fonts = pango_cairo_font_map_get_default();
    if (!PANGO_IS_FC_FONT_MAP(fonts))
        return wxFontEnumerator::IsValidFacename("Tahoma");
    FcConfig* config = pango_fc_font_map_get_config(PANGO_FC_FONT_MAP(fonts));
    if (config == nullptr)
        config = FcConfigGetCurrent();

    const auto has_tahoma = [config] {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("Tahoma"));
        FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
        FcFontSet* found = FcFontList(config, pattern, objects);
        const bool any = found != nullptr && found->nfont > 0;
        if (found != nullptr)
            FcFontSetDestroy(found);
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
        return any;
    };
    bool have_tahoma = has_tahoma();
    if (!have_tahoma) {
        for (const char* file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"})
            if (wxFileExists(file))
                FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file));
        have_tahoma = has_tahoma();
    }

    static const char outline_bold_tahoma[] =
        "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\"><fontconfig>"
        "<match target=\"font\"><test name=\"family\"><string>Tahoma</string></test>"
        "<test name=\"weight\" compare=\"more_eq\"><const>bold</const></test>"
        "<test name=\"pixelsize\" compare=\"more_eq\"><double>12.5</double></test>"
        "<test name=\"pixelsize\" compare=\"less\"><double>16.5</double></test>"
        "<edit name=\"embolden\" mode=\"assign\"><bool>true</bool></edit></match>"
        "</fontconfig>";
    FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(outline_bold_tahoma), FcTrue);
    pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(fonts));
    return have_tahoma;
}

// The scale GDK draws the screen at: 2 on a high-density screen.
int Screen_Scale()
{
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = display != nullptr ? gdk_display_get_primary_monitor(display) : nullptr;
    if (monitor == nullptr && display != nullptr)
        monitor = gdk_display_get_monitor(display, 0);
    return monitor != nullptr ? gdk_monitor_get_scale_factor(monitor) : 1;
}

// The dialogs have fixed sizes and GTK's default theme (10 pt text, roomy
// padding) does not fit them: use an 8 pt default font and compact padding.
void Prepare_Appearance()
{
    const char* face = Register_Tahoma() ? "Tahoma 8" : "Sans 8";
    g_object_set(gtk_settings_get_default(), "gtk-font-name", face, NULL);

    std::string rules = "entry { min-height: 20px; padding: 0 3px; }"
                        "button { min-height: 20px; padding: 0 6px; }"
                        "radiobutton { padding: 0; }";
    // GTK's default theme draws the dot of a chosen radio button from an SVG
    // file, and the first one drawn loads the SVG renderer: some 7 MB of
    // libraries and a good part of the start-up time, for one 16 px dot. The
    // theme ships the same dot already rendered as a PNG, which GTK reads
    // without them. At a scale above 1 the SVG stays, as it is drawn sharper.
    // GTK_THEME, when set, overrides the theme setting.
    gchar* theme = nullptr;
    g_object_get(gtk_settings_get_default(), "gtk-theme-name", &theme, NULL);
    const char* forced = std::getenv("GTK_THEME");
    const bool adwaita = forced != nullptr ? std::strncmp(forced, "Adwaita", 7) == 0
                                           : theme != nullptr && std::strcmp(theme, "Adwaita") == 0;
    if (adwaita && Screen_Scale() == 1)
        rules += "radio:checked { -gtk-icon-source: -gtk-recolor(url("
                 "\"resource:///org/gtk/libgtk/theme/Adwaita/assets/bullet-symbolic.symbolic.png\")); }";
    g_free(theme);

    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, rules.c_str(), -1, NULL);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(css);
}

}  // namespace

// Withdraw_Quietly destroys a details or help window without letting wxGTK
// hear that the window manager took its frame away. When openbox lets go of
// a window it sets the window's frame extents to zero; wxGTK takes that for
// the frame size of every window of the same decoration (all three of ours)
// and from then on reports the main window's position 1 px right and 20 px
// lower than its frame really is, which put a details window built after it
// 20 px out of line. The window stops listening for property changes first.
void Withdraw_Quietly(wxTopLevelWindow* window)
{
    if (GdkWindow* gdk_window = gtk_widget_get_window(window->GetHandle()))
        gdk_window_set_events(gdk_window, static_cast<GdkEventMask>(gdk_window_get_events(gdk_window) &
                                                                    ~GDK_PROPERTY_CHANGE_MASK));
    window->Destroy();
}

bool Netquill_App::OnInit()
{
    Prepare_Appearance();

    master_ip = 0xC0A80A01;
    master_mask = 0xFFFFFF00;
    Help_Dialog_ON = false;

    wxInitAllImageHandlers();

    auto* dialog = new MainDialog_Netquill(nullptr, wxID_ANY, "IP Address Calculator Tool  - Netquill   v5.0",
                                           wxDefaultPosition, wxSize(MAIN_WIDTH, MAIN_HEIGHT),
                                           wxDEFAULT_DIALOG_STYLE);
    SetTopWindow(dialog);
    dialog->initialize_Result_Dialog();
    dialog->Show(true);
    dialog->SetFocus();
    return true;
}

// ---- Closing and docking ----

void MainDialog_Netquill::OnClose(wxCloseEvent& event)
{
    closing = true;
    dock_timer.Stop();
    if (result_dialog != nullptr)
        result_dialog->Destroy();
    if (help_dialog != nullptr)
        help_dialog->Destroy();
    Destroy();
    event.Skip(true);
}

void MainDialog_Netquill::OnMouseCaptureChanged(wxMouseCaptureChangedEvent& event)
{
    if (result_dialog != nullptr) {
        const wxPoint pos = GetPosition();
        result_dialog->Move(pos.x + MAIN_WIDTH, pos.y + MAIN_HEIGHT - result_dialog->GetSize().y);
    }
    event.Skip(true);
}

void MyDialog_Result::OnMouseCaptureChanged(wxMouseCaptureChangedEvent& event)
{
    const wxPoint pos = GetPosition();
    const wxSize size = GetSize();
    if (wxWindow* parent = GetParent()) {
        parent->Move(pos.x - MAIN_WIDTH, pos.y + size.y - MAIN_HEIGHT);
        parent->SetFocus();
    }
    event.Skip(true);
}

void MainDialog_Netquill::Dock_Windows_Later()
{
    if (!closing)
        dock_timer.StartOnce(200);
}

void MainDialog_Netquill::OnMove(wxMoveEvent& event)
{
    Dock_Windows_Later();
    event.Skip();
}

void MainDialog_Netquill::OnSize(wxSizeEvent& event)
{
    Dock_Windows_Later();
    event.Skip();
}

void MyDialog_Result::OnMove(wxMoveEvent& event)
{
    if (auto* main = dynamic_cast<MainDialog_Netquill*>(GetParent()))
        main->Dock_Windows_Later();
    event.Skip();
}

void MyDialog_Result::OnSize(wxSizeEvent& event)
{
    if (auto* main = dynamic_cast<MainDialog_Netquill*>(GetParent()))
        main->Dock_Windows_Later();
    event.Skip();
}

// Restore_Window_Sizes puts the main and the details window back to their
// fixed outer sizes. wxGTK guesses the window manager's frame before it first
// shows a window and, when the manager reports the real frame, keeps the
// client area and changes the outer size instead: under openbox the first
// start gave a 415 x 316 main window and a 320 x 311 details window, whose
// bottom edges then missed each other by 4 px. Neither window can be resized
// by the user, so any other size is wxGTK's doing. A manager that refuses the
// size is given up on after a few tries rather than fought forever.
void MainDialog_Netquill::Restore_Window_Sizes()
{
    const wxSize main_size(MAIN_WIDTH, MAIN_HEIGHT);
    bool repaired = false;
    if (GetSize() != main_size && size_repairs < 3) {
        SetSize(main_size);
        repaired = true;
    }
    if (result_dialog != nullptr) {
        const wxSize result_size(RESULT_WIDTH,
                                 result_dialog->compact_size ? RESULT_COMPACT_HEIGHT : RESULT_FULL_HEIGHT);
        if (result_dialog->GetSize() != result_size && size_repairs < 3) {
            result_dialog->SetSize(result_size);
            repaired = true;
        }
    }
    size_repairs = repaired ? size_repairs + 1 : 0;
}

void MainDialog_Netquill::OnDockTimer(wxTimerEvent&)
{
    if (closing)
        return;
    Restore_Window_Sizes();
    if (result_dialog == nullptr)
        return;
    const wxPoint main_pos = GetPosition();
    const wxPoint result_pos = result_dialog->GetPosition();
    const int result_height = result_dialog->GetSize().y;
    const wxPoint docked(main_pos.x + MAIN_WIDTH, main_pos.y + MAIN_HEIGHT - result_height);

    if (result_pos == docked) {
        if (gtk_widget_get_mapped(result_dialog->GetHandle()))
            result_placed = true;
    } else if (!result_placed || main_pos != docked_main_pos) {
        // The main window was dragged, or a new details window stands where
        // the window manager put it when it was mapped: it goes beside the
        // main window.
        result_dialog->Move(docked);
    } else if (result_pos != docked_result_pos) {
        // The details window was dragged: the main window follows it and
        // takes the keyboard again.
        Move(result_pos.x - MAIN_WIDTH, result_pos.y + result_height - MAIN_HEIGHT);
        Raise();
        SetFocus();
    } else {
        // Neither moved, but the details window changed its height (see
        // Restore_Window_Sizes): it goes back into line.
        result_dialog->Move(docked);
    }
    // Positions are recorded only here, after the move, so the window that
    // was moved for docking is not taken for a dragged one.
    docked_main_pos = GetPosition();
    docked_result_pos = result_dialog->GetPosition();
}

// ---- Details window ----

void MainDialog_Netquill::initialize_Result_Dialog()
{
    const wxPoint pos = GetPosition();
    result_dialog = new MyDialog_Result(this, wxID_ANY, "IP Address Details", wxDefaultPosition,
                                        wxSize(RESULT_WIDTH, RESULT_FULL_HEIGHT), wxCAPTION);
    result_dialog->Move(pos.x + MAIN_WIDTH, pos.y + MAIN_HEIGHT - RESULT_FULL_HEIGHT);
    Refresh_Report();
    // Shown without taking the keyboard: a window manager would otherwise
    // activate the new window when it maps it, after the SetFocus below.
    result_dialog->ShowWithoutActivating();
    // Window managers place a window when it is mapped and ignore a Move made
    // before: place it again now that it is shown. wxGTK may put the mapping
    // off until the manager has told it the frame size, so the dock timer
    // places it once more when it is on the screen (see result_placed).
    result_dialog->Move(pos.x + MAIN_WIDTH, pos.y + MAIN_HEIGHT - result_dialog->GetSize().y);
    docked_main_pos = pos;
    docked_result_pos = result_dialog->GetPosition();
    result_placed = false;
    SetFocus();
}

void MainDialog_Netquill::OnClick_check_ip(wxCommandEvent& event)
{
    if (check_ip_button->GetValue()) {
        initialize_Result_Dialog();
    } else if (result_dialog != nullptr) {
        Withdraw_Quietly(result_dialog);
        result_dialog = nullptr;
    }
    event.Skip(true);
}

// ---- Help window ----

void MainDialog_Netquill::OnButtonClick(wxCommandEvent& event)
{
    wxString page;
    if (!Help_Dialog_ON) {
        help_dialog = new MyDialog_Help(this, wxID_ANY, "IP Address Help", wxDefaultPosition, wxSize(500, 400),
                                        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
        Help_Dialog_ON = true;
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

namespace {

wxString dotted(std::uint32_t value)
{
    char text[LUMO_FIELD_SIZE];
    change_ip_hex_to_string(value, text);
    wxString result;
    wx_change_str_c_to_wx(&result, text);
    return result;
}

// The number of addresses of a network. 2^32 for mask 0.0.0.0, which the
// address library's 32-bit count cannot give.
std::uint64_t address_count(std::uint32_t ip, std::uint32_t mask)
{
    if (mask == 0)
        return std::uint64_t{1} << 32;
    return get_ip_address_detail(ip, mask, IP_DETAIL_ADDRESS_COUNT);
}

}  // namespace

void Set_IP_Type_String(wxString* class_text, wxString* ip_type_text, wxString* net_type_text)
{
    wxString class_name, ip_type, net_type;

    switch (master_ip_type & IP_CLASS_MASK) {
    case IP_CLASS_A: class_name = "Class A Network"; break;
    case IP_CLASS_B: class_name = "Class B Network"; break;
    case IP_CLASS_C: class_name = "Class C Network"; break;
    case IP_CLASS_D: class_name = "Class D Multicast"; break;
    case IP_CLASS_E: class_name = "Class E Reserved"; break;
    default: break;
    }

    const std::uint32_t ip_kind = master_ip_type & IP_KIND_MASK;
    if ((master_ip_type & IP_CLASS_MASK) == IP_CLASS_D) {
        switch (ip_kind) {
        case IP_KIND_MC_LINK_LOCAL: ip_type = "Reserved Link Local Multicast"; break;
        case IP_KIND_MC_GLOBAL: ip_type = "Global Scoped Address"; break;
        case IP_KIND_MC_ADMIN: ip_type = "Administratively Scoped Address"; break;
        case IP_KIND_MC_SSM: ip_type = "Source Specific Multicast Address"; break;
        case IP_KIND_MC_GLOP: ip_type = "GLOP Address"; break;
        default: break;
        }
    } else {
        switch (ip_kind) {
        case IP_KIND_GLOBAL: ip_type = "Global Address"; break;
        case IP_KIND_PRIVATE: ip_type = "Private Address"; break;
        case IP_KIND_DEFAULT_ROUTE: ip_type = "Default Route address"; break;
        case IP_KIND_LOCAL_BROADCAST: ip_type = "Local Broadcast Address"; break;
        case IP_KIND_CLASS_E_RESERVED: ip_type = "Class E Reserved Address"; break;
        case IP_KIND_LOOPBACK: ip_type = "Local Loopback Address"; break;
        case IP_KIND_LINK_LOCAL: ip_type = "Link Local Address for MS DHCP"; break;
        default: break;
        }
    }

    const std::uint32_t net_kind = master_net_type & IP_KIND_MASK;
    if (net_kind == IP_KIND_INVALID) {
        // a network that does not fit its address's kind gets no text
    } else if ((master_net_type & IP_CLASS_MASK) == IP_CLASS_D) {
        switch (net_kind) {
        case IP_KIND_MC_LINK_LOCAL: net_type = "Reserved Link Local Multicast"; break;
        case IP_KIND_MC_GLOBAL: net_type = "Global Scope"; break;
        case IP_KIND_MC_ADMIN: net_type = "Administratively Scope"; break;
        case IP_KIND_MC_SSM: net_type = "SSM Address Space"; break;
        case IP_KIND_MC_GLOP: net_type = "GLOP Address Space"; break;
        default: break;
        }
    } else {
        switch (net_kind) {
        case IP_KIND_GLOBAL: net_type = "Global Network"; break;
        case IP_KIND_PRIVATE: net_type = "Private Network"; break;
        case IP_KIND_GLOBAL_HOST: net_type = "Global Host Address"; break;
        case IP_KIND_PRIVATE_HOST: net_type = "Private Host Address"; break;
        case IP_KIND_DEFAULT_ROUTE: net_type = "Default Route"; break;
        case IP_KIND_LOCAL_BROADCAST: net_type = "Local Broadcast Address"; break;
        case IP_KIND_CLASS_E_RESERVED: net_type = "Class E Reserved Address Space"; break;
        case IP_KIND_LOOPBACK: net_type = "Local Loopback Address Space"; break;
        case IP_KIND_LINK_LOCAL: net_type = "Link Local Address Space"; break;
        default: break;
        }
    }

    *class_text = class_name;
    *ip_type_text = ip_type;
    *net_type_text = net_type;
}

void MainDialog_Netquill::Refresh_Report()
{
    if (!check_ip_button->GetValue() || result_dialog == nullptr)
        return;
    ++report_runs;

    char ip_text_c[LUMO_FIELD_SIZE];
    change_ip_hex_to_string(master_ip, ip_text_c);
    wxString ip;
    wx_change_str_c_to_wx(&ip, ip_text_c);

    const wxString prefix = wxString::Format("%d", change_mask_to_bit_from_hex(master_mask));
    const wxString network = dotted(get_ip_address_detail(master_ip, master_mask, IP_DETAIL_NETWORK));
    const wxString net_address = network + "   /" + prefix;
    const wxString broadcast = dotted(get_ip_address_detail(master_ip, master_mask, IP_DETAIL_BROADCAST));
    wxString host_start = dotted(get_ip_address_detail(master_ip, master_mask, IP_DETAIL_FIRST_HOST));
    wxString host_end = dotted(get_ip_address_detail(master_ip, master_mask, IP_DETAIL_LAST_HOST));

    const std::uint64_t addresses = address_count(master_ip, master_mask);
    // Hosts are the addresses less network and broadcast, in 32-bit arithmetic
    // as ever (the count is hidden where that wraps).
    const auto hosts = static_cast<std::uint32_t>(addresses - 2);
    const wxString ip_count = wxString::Format("%llu", static_cast<unsigned long long>(addresses));
    const wxString host_count = wxString::Format("%lu", static_cast<unsigned long>(hosts));

    master_ip_type = get_ip_address_type(master_ip);
    master_net_type = get_ip_network_type(master_ip, master_mask);

    const std::uint32_t ip_class = master_ip_type & IP_CLASS_MASK;
    const std::uint32_t ip_kind = master_ip_type & IP_KIND_MASK;
    const bool no_hosts = ip_class == IP_CLASS_E || ip_class == IP_CLASS_D || ip_kind == IP_KIND_LOOPBACK ||
                          ip_kind == IP_KIND_LINK_LOCAL || master_mask == 0 || master_mask == 0xFFFFFFFF;
    result_dialog->Set_HostInfo_Hide(no_hosts ? 1 : 0);
    result_dialog->Change_Window_Size(no_hosts ? 1 : 0);

    wxString class_text, ip_type, net_type;
    Set_IP_Type_String(&class_text, &ip_type, &net_type);

    wxString multicast_name;
    if (ip_class == IP_CLASS_D) {
        char name[LUMO_TEXT_SIZE];
        get_literal_array_string_value(&multicast_data[0][0], MULTICAST_ROWS, 2, ip_text_c, 0, name, 1);
        wx_change_str_c_to_wx(&multicast_name, name);
    }

    if (master_mask == 0xFFFFFFFE) {
        host_start = "----";
        host_end = "----";
    }

    result_dialog->Set_Stat_Text(class_text, ip_type, multicast_name, net_type, ip, net_address, network, broadcast,
                                 broadcast, host_start, host_end, host_count, ip_count);
}

// ---- Field synchronisation ----

namespace {

// The 8-bit text of a field, for the readers of the address library.
struct FieldText {
    char text[LUMO_TEXT_SIZE];

    explicit FieldText(const wxTextCtrl* field)
    {
        const wxString value = field->GetValue();
        wx_change_str_wx_to_c(text, &value);
    }
};

// The hexadecimal reading: the value of the leading hexadecimal digits (after
// optional blanks, sign and 0x), 0 when there are none, whether or not the
// whole text was used.
std::uint32_t read_hex(const wxTextCtrl* field)
{
    unsigned long value = 0;
    field->GetValue().ToULong(&value, 16);
    return static_cast<std::uint32_t>(value);
}

wxString hex_text(std::uint32_t value)
{
    char text[LUMO_TEXT_SIZE];
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(value));
    change_str_to_upper(text);
    insert_head_char_string(text, 8 - static_cast<int>(std::strlen(text)), '0');
    wxString result;
    wx_change_str_c_to_wx(&result, text);
    return result;
}

wxString binary_text(std::uint32_t value)
{
    char text[BINARY_IP_TEXT_LENGTH + 1];
    Change_Binary_IP_Format(text, value);
    wxString result;
    wx_change_str_c_to_wx(&result, text);
    return result;
}

// write_field puts text into field unless it already shows it. A write fires
// the field's text-change handler, which would find its value already stored;
// skipping it saves that round and keeps the caret where it is.
void write_field(wxTextCtrl* field, const wxString& text)
{
    if (field->GetValue() != text)
        field->SetValue(text);
}

// The dotted forms pass only texts that the address test accepts.
bool dotted_mask_ok(std::uint32_t value, unsigned char mode)
{
    char text[LUMO_FIELD_SIZE];
    change_ip_hex_to_string(value, text);
    return ip_address_corrupt_check(text, mode, 0) != 0;
}

}  // namespace

// A field that holds bad text is not rewritten: it is the one the user was
// sent back to by an error box, and the text stays as typed until the user
// puts it right. Without this, the focus-loss check of the field the user had
// moved to, which runs when the focus comes back, would overwrite it.
void MainDialog_Netquill::Refresh_IP_Field(unsigned fields)
{
    const auto write = [this](wxTextCtrl* field, const wxString& text) {
        if (Field_Text_Acceptable(field))
            write_field(field, text);
    };
    if (fields & IP_FIELD_DOTTED)
        write(ip_text, dotted(master_ip));
    if (fields & IP_FIELD_HEX)
        write(hex_ip_text, hex_text(master_ip));
    if (fields & IP_FIELD_BINARY)
        write(bin_ip_text, binary_text(master_ip));
}

void MainDialog_Netquill::Refresh_Mask_Field(unsigned fields)
{
    const auto write = [this](wxTextCtrl* field, const wxString& text) {
        if (Field_Text_Acceptable(field))
            write_field(field, text);
    };
    const int prefix = change_mask_to_bit_from_hex(master_mask);
    if (fields & MASK_FIELD_DOTTED)
        write(mask_text, dotted(master_mask));
    if (fields & MASK_FIELD_PREFIX)
        write(bit_mask_text, wxString::Format("%d", prefix));
    if (fields & MASK_FIELD_CLASS)
        Set_Radio_Class(prefix);
    if (fields & MASK_FIELD_WILDCARD)
        write(wmask_text, dotted(change_wildcard_mask(master_mask)));
    if (fields & MASK_FIELD_HEX)
        write(hex_mask_text, hex_text(master_mask));
    if (fields & MASK_FIELD_HEX_WILDCARD)
        write(hex_wmask_text, hex_text(change_wildcard_mask(master_mask)));
    if (fields & MASK_FIELD_BINARY)
        write(bin_mask_text, binary_text(master_mask));
}

namespace {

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
    return radio;
}

}  // namespace

void MainDialog_Netquill::Set_Radio_Class(int prefix)
{
    class_a_radio->SetValue(prefix == 8);
    class_b_radio->SetValue(prefix == 16);
    class_c_radio->SetValue(prefix == 24);
    if (prefix != 8 && prefix != 16 && prefix != 24)
        no_class_radio(this)->SetValue(true);
}

void MainDialog_Netquill::On_Radio_A(wxCommandEvent& event)
{
    Set_Radio_Class(8);
    master_mask = change_mask_bit_to_hex(8);
    Refresh_Mask_Field(ALL_FIELDS);
    Refresh_Report();
    event.Skip(true);
}

void MainDialog_Netquill::On_Radio_B(wxCommandEvent& event)
{
    Set_Radio_Class(16);
    master_mask = change_mask_bit_to_hex(16);
    Refresh_Mask_Field(ALL_FIELDS);
    Refresh_Report();
    event.Skip(true);
}

void MainDialog_Netquill::On_Radio_C(wxCommandEvent& event)
{
    Set_Radio_Class(24);
    master_mask = change_mask_bit_to_hex(24);
    Refresh_Mask_Field(ALL_FIELDS);
    Refresh_Report();
    event.Skip(true);
}

// Each text-change handler takes the field's text as a candidate value; a new
// value that passes the field's gate is stored and the rest of its group is
// rewritten. The rewrites fire the other fields' handlers, which find their
// value already stored and stop there, so the report runs once per change.

void MainDialog_Netquill::OnText_ip(wxCommandEvent& event)
{
    const FieldText field(ip_text);
    const std::uint32_t value = change_string_to_ip_hex(field.text);
    if (value != master_ip && ip_address_corrupt_check(field.text, IP_CHECK_ADDRESS, 0)) {
        master_ip = value;
        Refresh_IP_Field(~IP_FIELD_DOTTED);
        Refresh_Report();
    }
    event.Skip(true);
}

void MainDialog_Netquill::OnText_hex_ip(wxCommandEvent& event)
{
    const std::uint32_t value = read_hex(hex_ip_text);
    if (value != master_ip) {
        master_ip = value;
        Refresh_IP_Field(~IP_FIELD_HEX);
        Refresh_Report();
    }
    event.Skip(true);
}

void MainDialog_Netquill::OnText_bin_ip(wxCommandEvent& event)
{
    const FieldText field(bin_ip_text);
    const std::uint64_t value = change_binary_string_to_hex(field.text);
    if (value != master_ip && value <= 0xFFFFFFFF) {
        master_ip = static_cast<std::uint32_t>(value);
        Refresh_IP_Field(~IP_FIELD_BINARY);
        Refresh_Report();
    }
    event.Skip(true);
}

void MainDialog_Netquill::OnText_mask(wxCommandEvent& event)
{
    const FieldText field(mask_text);
    const std::uint32_t value = change_string_to_ip_hex(field.text);
    if (value != master_mask && ip_address_corrupt_check(field.text, IP_CHECK_SUBNET_MASK, 0)) {
        master_mask = value;
        Refresh_Mask_Field(~MASK_FIELD_DOTTED);
        Refresh_Report();
    }
    event.Skip(true);
}

void MainDialog_Netquill::OnText_bit_mask(wxCommandEvent& event)
{
    const FieldText field(bit_mask_text);
    const int bits = read_decimal(field.text);
    const std::uint32_t value = change_mask_bit_to_hex(bits);
    if (value != master_mask && bits <= 32) {
        master_mask = value;
        Refresh_Mask_Field(~MASK_FIELD_PREFIX);
        Refresh_Report();
    }
    event.Skip(true);
}

void MainDialog_Netquill::OnText_wmask(wxCommandEvent& event)
{
    const FieldText field(wmask_text);
    const std::uint32_t value = change_wildcard_mask(change_string_to_ip_hex(field.text));
    if (value != master_mask && ip_address_corrupt_check(field.text, IP_CHECK_WILDCARD_MASK, 0)) {
        master_mask = value;
        Refresh_Mask_Field(~MASK_FIELD_WILDCARD);
        Refresh_Report();
    }
    event.Skip(true);
}

void MainDialog_Netquill::OnText_hex_mask(wxCommandEvent& event)
{
    const std::uint32_t value = read_hex(hex_mask_text);
    if (value != master_mask && dotted_mask_ok(value, IP_CHECK_SUBNET_MASK)) {
        master_mask = value;
        Refresh_Mask_Field(~MASK_FIELD_HEX);
        Refresh_Report();
    }
    event.Skip(true);
}

void MainDialog_Netquill::OnText_hex_wmask(wxCommandEvent& event)
{
    const std::uint32_t typed = read_hex(hex_wmask_text);
    const std::uint32_t value = change_wildcard_mask(typed);
    if (value != master_mask && dotted_mask_ok(typed, IP_CHECK_WILDCARD_MASK)) {
        master_mask = value;
        Refresh_Mask_Field(~MASK_FIELD_HEX_WILDCARD);
        Refresh_Report();
    }
    event.Skip(true);
}

void MainDialog_Netquill::OnText_bin_mask(wxCommandEvent& event)
{
    const FieldText field(bin_mask_text);
    const std::uint64_t value = change_binary_string_to_hex(field.text);
    if (value != master_mask && value <= 0xFFFFFFFF &&
        dotted_mask_ok(static_cast<std::uint32_t>(value), IP_CHECK_SUBNET_MASK)) {
        master_mask = static_cast<std::uint32_t>(value);
        Refresh_Mask_Field(~MASK_FIELD_BINARY);
        Refresh_Report();
    }
    event.Skip(true);
}

// ---- Keystroke filters ----

namespace {

bool is_digit_key(int key)
{
    return key >= '0' && key <= '9';
}

bool is_binary_key(int key)
{
    return key == '0' || key == '1' || key == ' ';
}

// A dot is let in while the field holds fewer than three, wherever the caret
// stands and whatever a selection would replace.
bool dot_allowed(const wxTextCtrl* field)
{
    const FieldText text(field);
    return check_string_char(text.text, '.') < 3;
}

// Tab and Shift+Tab move between fields; a filter that swallowed them would
// trap the keyboard in its field.
bool is_navigation_key(int key)
{
    return key == WXK_TAB;
}

// filter lets the event through to the text control when accepted.
void filter(wxKeyEvent& event, bool accepted)
{
    if (accepted)
        event.Skip(true);
}

}  // namespace

bool MainDialog_Netquill::Key_Accepted(const wxTextCtrl* field, int key) const
{
    if (isControlKey(key) || is_navigation_key(key))
        return true;
    if (field == ip_text || field == mask_text || field == wmask_text)
        return is_digit_key(key) || (key == '.' && dot_allowed(field));
    if (field == bit_mask_text)
        return is_digit_key(key);
    if (field == hex_ip_text)
        return key >= 0 && key < 128 && std::isxdigit(key);
    if (field == hex_mask_text)
        return isHexSubnetMaskKey(key);
    if (field == hex_wmask_text)
        return isHexSubnetWildMaskKey(key);
    if (field == bin_ip_text || field == bin_mask_text)
        return is_binary_key(key) || (key == '.' && dot_allowed(field));
    return true;
}

void MainDialog_Netquill::OnChar_ip(wxKeyEvent& event)
{
    filter(event, Key_Accepted(ip_text, event.GetKeyCode()));
}

void MainDialog_Netquill::OnChar_bit_mask(wxKeyEvent& event)
{
    filter(event, Key_Accepted(bit_mask_text, event.GetKeyCode()));
}

void MainDialog_Netquill::OnChar_mask(wxKeyEvent& event)
{
    filter(event, Key_Accepted(mask_text, event.GetKeyCode()));
}

void MainDialog_Netquill::OnChar_wmask(wxKeyEvent& event)
{
    filter(event, Key_Accepted(wmask_text, event.GetKeyCode()));
}

void MainDialog_Netquill::OnChar_hex_ip(wxKeyEvent& event)
{
    filter(event, Key_Accepted(hex_ip_text, event.GetKeyCode()));
}

void MainDialog_Netquill::OnChar_hex_mask(wxKeyEvent& event)
{
    filter(event, Key_Accepted(hex_mask_text, event.GetKeyCode()));
}

void MainDialog_Netquill::OnChar_hex_wmask(wxKeyEvent& event)
{
    filter(event, Key_Accepted(hex_wmask_text, event.GetKeyCode()));
}

void MainDialog_Netquill::OnChar_bin_ip(wxKeyEvent& event)
{
    filter(event, Key_Accepted(bin_ip_text, event.GetKeyCode()));
}

void MainDialog_Netquill::OnChar_bin_mask(wxKeyEvent& event)
{
    filter(event, Key_Accepted(bin_mask_text, event.GetKeyCode()));
}

// On GTK a field's character event comes from inside GTK's own insertion of
// the typed text, after GTK has already deleted the selection the text is to
// replace: a refused key typed over a selection would still wipe it out (Tab
// into a field selects its whole text). So a printable key that the focused
// field's filter refuses is stopped here, in the key hook that the dialog
// sees before GTK, whenever the field has a selection. Keys with Ctrl or Alt
// type no text and go on to the filters as they are.
void MainDialog_Netquill::OnCharHook(wxKeyEvent& event)
{
    const wxChar typed = event.GetUnicodeKey();
    auto* field = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
    if (field != nullptr && field->GetParent() == this && field->HasSelection() && typed != WXK_NONE &&
        typed >= ' ' && typed != WXK_DELETE && !event.HasModifiers() &&
        !Key_Accepted(field, static_cast<int>(typed)))
        return;
    event.Skip(true);
}

// ---- Focus-loss checks ----

namespace {

bool binary_fits(const wxTextCtrl* field)
{
    const FieldText text(field);
    return change_binary_string_to_hex(text.text) <= 0xFFFFFFFF;
}

}  // namespace

bool MainDialog_Netquill::Field_Text_Acceptable(const wxTextCtrl* field) const
{
    const FieldText text(field);
    if (field == ip_text)
        return ip_address_corrupt_check(text.text, IP_CHECK_ADDRESS, 0) != 0;
    if (field == bit_mask_text)
        return read_decimal(text.text) <= 32;
    if (field == mask_text)
        return CheckOctetMaskDec(text.text);
    if (field == wmask_text)
        return CheckOctetWildMaskDec(text.text);
    if (field == bin_ip_text || field == bin_mask_text)
        return binary_fits(field);
    return true;  // the hexadecimal fields take any text
}

// The box is not shown inside the focus-loss handler itself: GTK is still in
// the middle of moving the focus there, and a modal box at that point nests a
// second box (a click outside the window) or upsets GTK (a click into another
// field). The event is let through, and the box comes right after, once, and
// only if the window is not closing, the field's text is still bad and the
// focus has not come back to the field. That last test matters under a window
// manager: when a box closes, the manager may hand the keyboard to the window
// the box came from and back again, and the field loses the focus for a
// moment without the user leaving it. GTK is asked, not wxWindow::FindFocus:
// wx settles its own idea of the focus lazily and, between a focus-out and
// the next focus-in, may still name a window it was asked to focus earlier.
void MainDialog_Netquill::Report_Field_Error(wxTextCtrl* field, const wxString& title, const wxString& message)
{
    if (error_box_pending)
        return;
    error_box_pending = true;
    CallAfter([this, field, title, message] {
        if (!closing && !gtk_widget_has_focus(field->GetHandle()) && !Field_Text_Acceptable(field)) {
            wxMessageBox(message, title, wxOK | wxICON_ERROR);
            if (!closing)
                field->SetFocus();
        }
        error_box_pending = false;
    });
}

void MainDialog_Netquill::OutOfText_ip(wxFocusEvent& event)
{
    if (closing)
        return;
    event.Skip(true);
    const FieldText field(ip_text);
    if (!ip_address_corrupt_check(field.text, IP_CHECK_ADDRESS, 0)) {
        Report_Field_Error(ip_text, "IP Address Error", "Each octet value should be between 0 - 255.");
        return;
    }
    master_ip = change_string_to_ip_hex(field.text);
    Refresh_IP_Field(ALL_FIELDS);
    Refresh_Report();
}

void MainDialog_Netquill::OutOfText_bit_mask(wxFocusEvent& event)
{
    if (closing)
        return;
    event.Skip(true);
    const FieldText field(bit_mask_text);
    const int bits = read_decimal(field.text);
    if (bits > 32) {
        Report_Field_Error(bit_mask_text, "Mask bit Error", "Mask bit value should be 32 less or equal.");
        return;
    }
    master_mask = change_mask_bit_to_hex(bits);
    Refresh_Mask_Field(ALL_FIELDS);
    Refresh_Report();
}

void MainDialog_Netquill::OutOfText_mask(wxFocusEvent& event)
{
    if (closing)
        return;
    event.Skip(true);
    const FieldText field(mask_text);
    if (!CheckOctetMaskDec(field.text)) {
        Report_Field_Error(mask_text, "Subnet Mask Error",
                           "Each octet value should be input like the below.\n"
                           "0, 128, 192, 224, 240, 248, 252, 254, 255");
        return;
    }
    master_mask = TrimSubnetMask(master_mask, change_string_to_ip_hex(field.text));
    Refresh_Mask_Field(ALL_FIELDS);
    Refresh_Report();
}

void MainDialog_Netquill::OutOfText_wmask(wxFocusEvent& event)
{
    if (closing)
        return;
    event.Skip(true);
    const FieldText field(wmask_text);
    if (!CheckOctetWildMaskDec(field.text)) {
        Report_Field_Error(wmask_text, "Wildcard Mask Error",
                           "Each octet value should be input like the below.\n"
                           "255, 127, 63, 31, 15, 7, 3, 1, 0");
        return;
    }
    master_mask = TrimSubnetMask(master_mask, change_wildcard_mask(change_string_to_ip_hex(field.text)));
    Refresh_Mask_Field(ALL_FIELDS);
    Refresh_Report();
}

void MainDialog_Netquill::OutOfText_hex_ip(wxFocusEvent& event)
{
    if (closing)
        return;
    master_ip = read_hex(hex_ip_text);
    Refresh_IP_Field(ALL_FIELDS);
    Refresh_Report();
    event.Skip(true);
}

void MainDialog_Netquill::OutOfText_hex_mask(wxFocusEvent& event)
{
    if (closing)
        return;
    master_mask = TrimSubnetMask(master_mask, read_hex(hex_mask_text));
    Refresh_Mask_Field(ALL_FIELDS);
    Refresh_Report();
    event.Skip(true);
}

void MainDialog_Netquill::OutOfText_hex_wmask(wxFocusEvent& event)
{
    if (closing)
        return;
    master_mask = TrimSubnetMask(master_mask, change_wildcard_mask(read_hex(hex_wmask_text)));
    Refresh_Mask_Field(ALL_FIELDS);
    Refresh_Report();
    event.Skip(true);
}

void MainDialog_Netquill::OutOfText_bin_ip(wxFocusEvent& event)
{
    if (closing)
        return;
    event.Skip(true);
    const FieldText field(bin_ip_text);
    const std::uint64_t value = change_binary_string_to_hex(field.text);
    if (value > 0xFFFFFFFF) {
        Report_Field_Error(bin_ip_text, "Binary IP Address Error",
                           "Binary IP address should be 1111 1111 . 1111 1111 . 1111 1111 . 1111 1111 less or equal.");
        return;
    }
    master_ip = static_cast<std::uint32_t>(value);
    Refresh_IP_Field(ALL_FIELDS);
    Refresh_Report();
}

void MainDialog_Netquill::OutOfText_bin_mask(wxFocusEvent& event)
{
    if (closing)
        return;
    event.Skip(true);
    const FieldText field(bin_mask_text);
    const std::uint64_t value = change_binary_string_to_hex(field.text);
    if (value > 0xFFFFFFFF) {
        Report_Field_Error(bin_mask_text, "Binary IP Address Error",
                           "Binary Subnet mask should be 1111 1111 . 1111 1111 . 1111 1111 . 1111 1111 less or equal.");
        return;
    }
    master_mask = TrimSubnetMask(master_mask, static_cast<std::uint32_t>(value));
    Refresh_Mask_Field(ALL_FIELDS);
    Refresh_Report();
}
