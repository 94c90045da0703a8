// The Address Plan window's files: new, open, recent, save and save as, the
// question before unsaved changes are lost, the copy set aside every few
// seconds, and the offer of the copies a crash left.
#include <ctime>
#include <utility>
#include <vector>

#include <wx/filename.h>

#include "netquill_atomic_file.h"
#include "netquill_plan_rows.h"
#include "netquill_plan_window.h"

namespace {

constexpr const char PLAN_FILES[] = "Address plans (*.nqplan)|*.nqplan|All files|*";

wxString Display_Name(const wxString& file)
{
    return file.empty() ? wxString("Untitled") : wxFileName(file).GetFullName();
}

// Roots show their parts when a plan comes into the window.
void Open_Roots(const Address_Plan& plan, Plan_Outline* outline)
{
    for (const Plan_Block& root : plan.networks)
        outline->Set_Open(Key_Of(root), true);
}

}  // namespace

bool Plan_Window::Ask_To_Keep_Changes()
{
    if (!Modified())
        return true;
    switch (Ask_Unsaved(this, PLAN_TITLE, Display_Name(file))) {
    case Unsaved_Answer::SAVE: return Save();
    case Unsaved_Answer::DISCARD: return true;
    default: return false;
    }
}

void Plan_Window::Take_Plan(Plan_Editor edited, const wxString& from)
{
    editor = std::move(edited);
    outline = Plan_Outline();
    Open_Roots(editor.Plan(), &outline);
    file = from;
    stamp = from.empty() ? File_Stamp() : Stamp_Of(from);
    autosave.Discard();
    ++version;
    kept_version = version;
    Show_Plan(nullptr, 0);
    Update_Title();
}

void Plan_Window::New_Plan()
{
    if (Ask_To_Keep_Changes())
        Take_Plan(Plan_Editor(), wxString());
}

bool Plan_Window::Open_File(const wxString& path)
{
    Address_Plan plan;
    std::string error;
    if (!Read_Plan_File(path.utf8_string(), &plan, &error)) {
        Report_Error("Open Error", error);
        return false;
    }
    if (!Ask_To_Keep_Changes())
        return false;
    Take_Plan(Plan_Editor(std::move(plan)), wxFileName(path).GetAbsolutePath());
    recent.Add(file);
    return true;
}

void Plan_Window::Open_Dialog()
{
    wxFileDialog dialog(this, "Open Plan", file.empty() ? wxString() : wxFileName(file).GetPath(), wxString(),
                        PLAN_FILES, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() == wxID_OK)
        Open_File(Chosen_Path(dialog));
}

void Plan_Window::Open_Recent(int id)
{
    const wxString path = recent.Path(id);
    if (path.empty())
        return;
    if (!wxFileName::FileExists(path)) {
        Report_Error("Open Error", path.utf8_string() + ": the file is gone");
        recent.Forget(path);
        return;
    }
    Open_File(path);
}

bool Plan_Window::Save()
{
    return file.empty() ? Save_As() : Save_To(file);
}

bool Plan_Window::Save_As()
{
    const wxFileName now(file.empty() ? wxString("plan.nqplan") : file);
    wxFileDialog dialog(this, "Save Plan As", file.empty() ? wxString() : now.GetPath(), now.GetFullName(),
                        PLAN_FILES, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    wxString path = Chosen_Path(dialog);
    if (dialog.GetFilterIndex() == 0 && !path.Lower().EndsWith(".nqplan"))
        path += ".nqplan";
    return Save_To(path);
}

void Plan_Window::Export(bool csv)
{
    wxFileName name(file.empty() ? wxString("plan.nqplan") : file);
    name.SetExt(csv ? "csv" : "jsonl");
    wxFileDialog dialog(this, csv ? "Export CSV" : "Export JSON Lines", file.empty() ? wxString() : name.GetPath(),
                        name.GetFullName(), csv ? "CSV files (*.csv)|*.csv|All files|*" : "JSON Lines (*.jsonl)|*.jsonl|All files|*",
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return;
    std::string rows;
    Write_Plan_Rows(editor.Plan(), csv ? Row_Format::CSV : Row_Format::JSON, &rows);
    std::string error;
    if (!Write_File_Atomically(Chosen_Path(dialog).utf8_string(), rows, &error))
        Report_Error("Export Error", Chosen_Path(dialog).utf8_string() + ": " + error);
}

// Saving over the file open asks first when another program changed it
// since it was read or saved here: the user's other edits would be lost.
bool Plan_Window::Save_To(const wxString& path)
{
    const wxString absolute = wxFileName(path).GetAbsolutePath();
    if (absolute == file && stamp.exists && Stamp_Of(absolute) != stamp &&
        wxMessageBox(Display_Name(file) + " has changed on disk since it was opened here.\n\nSave over it? The "
                                          "changes made to it elsewhere are lost.",
                     "Save Plan", wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, this) != wxYES)
        return false;
    std::string error;
    if (!Save_Plan_File(absolute.utf8_string(), editor.Plan(), &error)) {
        Report_Error("Save Error", error);
        return false;
    }
    editor.Mark_Saved();
    file = absolute;
    stamp = Stamp_Of(absolute);
    autosave.Discard();
    kept_version = version;
    recent.Add(file);
    Update_Title();
    return true;
}

// What is still unsaved once the user has answered was thrown away on
// purpose; a close that cannot be refused keeps it aside instead.
void Plan_Window::OnClose(wxCloseEvent& event)
{
    if (Agreed_To_Close(event))
        Destroy();
}

// The main window closing takes this window with it: the question comes
// first, and Cancel keeps both open.
void Plan_Window::OnMainClose(wxCloseEvent& event)
{
    if (Agreed_To_Close(event))
        event.Skip();
}

// Agreed_To_Close asks about unsaved changes before a close that can be
// refused, and refuses it on Cancel.
bool Plan_Window::Agreed_To_Close(wxCloseEvent& event)
{
    if (!event.CanVeto())
        return true;
    if (!Ask_To_Keep_Changes()) {
        event.Veto();
        return false;
    }
    discarded = Modified();
    return true;
}

// ---- Against a crash ----

bool Plan_Window::Keep_Aside(bool now)
{
    if (!Modified()) {
        autosave.Discard();
        kept_version = version;
        return true;
    }
    if (!now && version == kept_version)
        return true;
    std::string error;
    if (autosave.Keep(editor.Plan(), file.utf8_string(), &error)) {
        kept_version = version;
        return true;
    }
    SetStatusText(wx_text("Unsaved edits cannot be set aside: " + error));
    return false;
}

// Each copy gets one question. Restore takes it into the window as unsaved
// changes, and the copy this window keeps from then on replaces it; Discard
// deletes it; Not Now (and Escape, or closing the box) leaves it where it
// is, to be offered again at the next start.
void Plan_Window::Offer_Restore()
{
    // Each copy found is this window's until it is let go, at the end.
    std::vector<Orphan> orphans = Find_Orphans();
    for (Orphan& orphan : orphans) {
        char when[64];
        const std::tm* local = std::localtime(&orphan.when);
        std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", local);
        const std::string what = orphan.file.empty() ? "a new plan" : orphan.file;
        wxMessageDialog box(this,
                            wx_text("Netquill ended without saving the changes to " + what + " (set aside at " + when +
                                    ").\n\nRestore them? Not Now keeps them for the next start; Discard deletes them."),
                            "Restore Plan", wxYES_NO | wxCANCEL | wxICON_QUESTION);
        box.SetYesNoCancelLabels("&Restore", "&Discard", "&Not Now");
        const int answer = box.ShowModal();
        if (answer == wxID_NO)
            Forget(std::move(orphan));
        if (answer != wxID_YES)
            continue;
        Address_Plan plan;
        std::string error;
        if (!::Restore(orphan, &plan, &error)) {
            Report_Error("Restore Error", error);  // the copy stays: Discard at the next start removes it
            continue;
        }
        Plan_Editor restored(std::move(plan));
        restored.Mark_Unsaved();
        Take_Plan(std::move(restored), wx_text(orphan.file));
        // Until the window's own copy is written, the crash's copy is the
        // only one on the disk.
        if (Keep_Aside(true))
            Forget(std::move(orphan));
        return;  // the others are offered at the next start
    }
}
