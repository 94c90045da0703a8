// The floor for start-up: a wx program that shows one empty dialog of the
// main window's size and nothing else. Built a second time with
// BARE_WITH_TEXT, the dialog also shows one line of text, which brings in
// what any window with text needs (fontconfig, the fonts, text shaping).
#include <wx/wx.h>

class BareApp : public wxApp {
public:
    bool OnInit() override
    {
        auto* dialog = new wxDialog(nullptr, wxID_ANY, "Bare dialog", wxDefaultPosition, wxSize(415, 320));
#ifdef BARE_WITH_TEXT
        new wxStaticText(dialog, wxID_ANY, "IP Address", wxPoint(10, 10));
#endif
        dialog->Show();
        return true;
    }
};

wxIMPLEMENT_APP(BareApp);
