// The look that the fixed window sizes need on GTK. GTK's default theme
// (10 pt text, roomy padding) does not fit the dialogs, and the faces they
// ask for, "Tahoma" and "Courier New", are rarely installed on Linux. All of
// it is set once, before the first window exists; only the fields' widths
// are fitted to larger text once the main window has its fields.
#include "netquill_appearance.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fontconfig/fontconfig.h>
#include <gtk/gtk.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <wx/filefn.h>
#include <wx/fontenum.h>

namespace {

// The scale GDK draws the screen at: 2 on a high-density screen.
int Screen_Scale()
{
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = display != nullptr ? gdk_display_get_primary_monitor(display) : nullptr;
    if (monitor == nullptr && display != nullptr)
        monitor = gdk_display_get_monitor(display, 0);
    return monitor != nullptr ? gdk_monitor_get_scale_factor(monitor) : 1;
}

// "Tahoma" and "Courier New" are rarely installed on Linux. fontconfig maps
// "Courier New" to a metric twin (Liberation Mono) by itself; for "Tahoma"
// the Wine fonts package carries a metric twin where fontconfig does not look,
// so it is added to this process's own font configuration. Every other face
// falls back to fontconfig's choice. The fonts are added straight to the
// configuration GTK already uses: wx's own way of adding a private font
// loads a second copy of the whole configuration and every font list in it,
// which cost start-up time and memory for two files.
//
// Wine's bold Tahoma is bold only up to 12 pixels: drawn at 12.5 pixels or
// more it is as thin as the regular face (at 13.3 the 10 pt "IP Address"
// label, at 96 dpi; every bold label with GNOME's large text at 120 dpi, or
// on a screen drawn at twice the scale). There bold Tahoma is emboldened.
// fontconfig sees the size before the screen's scale, so the threshold is
// divided by it.
//
// Returns whether a "Tahoma" face is there to use.
bool Register_Tahoma(int scale)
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

    // Written without the locale's decimal separator, which fontconfig
    // would not read.
    const int hundredths = 1250 / std::max(scale, 1);
    char threshold[16];
    std::snprintf(threshold, sizeof threshold, "%d.%02d", hundredths / 100, hundredths % 100);
    const std::string outline_bold_tahoma =
        "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\"><fontconfig>"
        "<match target=\"font\"><test name=\"family\"><string>Tahoma</string></test>"
        "<test name=\"weight\" compare=\"more_eq\"><const>bold</const></test>"
        "<test name=\"pixelsize\" compare=\"more_eq\"><double>" +
        std::string(threshold) +
        "</double></test>"
        "<edit name=\"embolden\" mode=\"assign\"><bool>true</bool></edit></match>"
        "</fontconfig>";
    FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(outline_bold_tahoma.c_str()), FcTrue);
    pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(fonts));
    return have_tahoma;
}

}  // namespace

void Prepare_Appearance()
{
    const int scale = Screen_Scale();
    const char* face = Register_Tahoma(scale) ? "Tahoma 8" : "Sans 8";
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
    if (adwaita && scale == 1)
        rules += "radio:checked { -gtk-icon-source: -gtk-recolor(url("
                 "\"resource:///org/gtk/libgtk/theme/Adwaita/assets/bullet-symbolic.symbolic.png\")); }";
    g_free(theme);

    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, rules.c_str(), -1, NULL);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(css);
}

namespace {

// widest_text is pattern with each '#' replaced by the widest character of
// alphabet in field's font: the widest text the field can hold.
wxString widest_text(wxTextCtrl* field, const wxString& pattern, const wxString& alphabet)
{
    wxUniChar widest = alphabet[0];
    int widest_width = -1;
    for (const wxUniChar c : alphabet) {
        const int width = field->GetTextExtent(wxString(c)).x;
        if (width > widest_width) {
            widest = c;
            widest_width = width;
        }
    }
    wxString text = pattern;
    text.Replace("#", wxString(widest));
    return text;
}

// Widen_To_Hold makes field at least wide and tall enough to show text
// whole, with a pixel to spare for the caret: its text area is the field
// less GTK's padding and border.
void Widen_To_Hold(wxTextCtrl* field, const wxString& text)
{
    GtkStyleContext* style = gtk_widget_get_style_context(field->GetHandle());
    const GtkStateFlags state = gtk_style_context_get_state(style);
    GtkBorder padding, border;
    gtk_style_context_get_padding(style, state, &padding);
    gtk_style_context_get_border(style, state, &border);
    const wxSize extent = field->GetTextExtent(text);
    const wxSize needed(extent.x + 1 + padding.left + padding.right + border.left + border.right,
                        extent.y + padding.top + padding.bottom + border.top + border.bottom);
    const wxSize designed = field->GetMinSize();
    if (needed.x > designed.x || needed.y > designed.y)
        field->SetMinSize(wxSize(std::max(designed.x, needed.x), std::max(designed.y, needed.y)));
}

}  // namespace

void Fit_Field_To_Text(wxTextCtrl* field, const wxString& pattern, const wxString& alphabet)
{
    Widen_To_Hold(field, widest_text(field, pattern, alphabet));
}

long Rows_A_List_Can_Hold(wxListCtrl* list)
{
    // The height of one row, from a row laid out in the list's own font.
    list->SetItemCount(1);
    wxRect rect;
    const int row_height = list->GetItemRect(0, rect) && rect.height > 0 ? rect.height : 2 * list->GetCharHeight();
    list->SetItemCount(0);
    // Room is kept for the header and a page of rows below the last.
    const long room = (INT_MAX - 4096) / row_height;
    long rows = 1;
    while (rows <= room / 2)
        rows *= 2;
    return rows;
}
