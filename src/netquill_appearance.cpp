// The look that the fixed window sizes need on GTK. GTK's default theme
// (10 pt text, roomy padding) does not fit the dialogs, and the faces they
// ask for, "Tahoma" and "Courier New", are rarely installed on Linux. All of
// it is set once, before the first window exists.
#include "netquill.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <fontconfig/fontconfig.h>
#include <gtk/gtk.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <wx/fontenum.h>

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

}  // namespace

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
