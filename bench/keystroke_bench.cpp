// The cost of one accepted change typed into the main window, through the
// real handlers, beside the toolkit writes that the change cannot do without:
// the field texts and report labels that really change. Needs a display.
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <wx/init.h>

#include <gtk/gtk.h>

#include "bench_reporter.h"
#include "netquill.h"

wxIMPLEMENT_APP_NO_MAIN(Netquill_App);

namespace {

MainDialog_Netquill* main_dialog = nullptr;

// One control's text in two states of the window.
struct Write {
    wxWindow* control;
    wxString first;
    wxString second;
};

std::vector<wxWindow*> shown_controls()
{
    std::vector<wxWindow*> controls;
    for (wxWindow* child : main_dialog->GetChildren())
        if (dynamic_cast<wxTextCtrl*>(child) != nullptr || dynamic_cast<wxRadioButton*>(child) != nullptr)
            controls.push_back(child);
    for (wxWindow* child : main_dialog->result_dialog->GetChildren())
        controls.push_back(child);
    return controls;
}

wxString text_of(wxWindow* control)
{
    if (auto* field = dynamic_cast<wxTextCtrl*>(control))
        return field->GetValue();
    if (auto* radio = dynamic_cast<wxRadioButton*>(control))
        return radio->GetValue() ? "on" : "off";
    return control->GetLabel();
}

// The controls whose text differs between typing first and second into field.
std::vector<Write> needed_writes(wxTextCtrl* field, const char* first, const char* second)
{
    // Both states are shown once first, so that every control they need exists.
    field->SetValue(first);
    field->SetValue(second);
    const std::vector<wxWindow*> controls = shown_controls();
    field->SetValue(first);
    std::vector<wxString> before;
    for (wxWindow* control : controls)
        before.push_back(text_of(control));
    field->SetValue(second);
    std::vector<Write> writes;
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (text_of(controls[i]) != before[i])
            writes.push_back({controls[i], before[i], text_of(controls[i])});
    return writes;
}

// Lets the toolkit do what the last change left for later (layout, drawing)
// outside the timed part, as the event loop does between two keystrokes, so
// that every change starts from a settled window.
void settle(benchmark::State& state)
{
    state.PauseTiming();
    while (gtk_events_pending())
        gtk_main_iteration_do(FALSE);
    state.ResumeTiming();
}

void type_alternately(benchmark::State& state, wxTextCtrl* field, const char* first, const char* second)
{
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        field->SetValue(flip ? first : second);
        settle(state);
    }
}

void write_alternately(benchmark::State& state, const std::vector<Write>& writes)
{
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        for (const Write& write : writes) {
            const wxString& text = flip ? write.first : write.second;
            if (auto* field = dynamic_cast<wxTextCtrl*>(write.control))
                field->ChangeValue(text);
            else if (auto* radio = dynamic_cast<wxRadioButton*>(write.control)) {
                // Turning one button of the group on turns the other off.
                if (text == "on")
                    radio->SetValue(true);
            }
            else
                write.control->SetLabel(text);
        }
        settle(state);
    }
    state.counters["writes"] = static_cast<double>(writes.size());
}

void BM_AddressChange(benchmark::State& state)
{
    type_alternately(state, main_dialog->ip_text, "10.0.0.1", "10.0.0.2");
}

void BM_AddressToolkitWrites(benchmark::State& state)
{
    write_alternately(state, needed_writes(main_dialog->ip_text, "10.0.0.1", "10.0.0.2"));
}

void BM_MaskChange(benchmark::State& state)
{
    type_alternately(state, main_dialog->bit_mask_text, "24", "25");
}

void BM_MaskToolkitWrites(benchmark::State& state)
{
    write_alternately(state, needed_writes(main_dialog->bit_mask_text, "24", "25"));
}

BENCHMARK(BM_AddressChange);
BENCHMARK(BM_AddressToolkitWrites);
BENCHMARK(BM_MaskChange);
BENCHMARK(BM_MaskToolkitWrites);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "keystroke_bench: cannot start the windows (no display?)\n");
        return 1;
    }
    main_dialog = dynamic_cast<MainDialog_Netquill*>(wxTheApp->GetTopWindow());
    for (int i = 0; i < 50; ++i)
        wxYield();

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("address change / toolkit writes: %.2f\n", reporter.Ratio("BM_AddressChange", "BM_AddressToolkitWrites"));
    std::printf("mask change / toolkit writes:    %.2f\n", reporter.Ratio("BM_MaskChange", "BM_MaskToolkitWrites"));

    main_dialog->Close();
    for (int i = 0; i < 50 && wxTopLevelWindows.GetCount() > 0; ++i)
        wxYield();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
