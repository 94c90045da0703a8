// The floor for start-up: a wx program that shows one empty dialog of the
// main window's size and nothing else.
#include <wx/wx.h>

class BareApp : public wxApp {
public:
    bool OnInit() override
    {
        auto* dialog = new wxDialog(nullptr, wxID_ANY, "Bare dialog", wxDefaultPosition, wxSize(415, 320));
        dialog->Show();
        return true;
    }
};

wxIMPLEMENT_APP(BareApp);
