// The file parts of the window kit; see netquill_kit_files.h.
#include "netquill_kit_files.h"

#include <cstdlib>

#include <sys/stat.h>

#include <wx/filename.h>
#include <wx/fileconf.h>

// Gives windows their file handling: the path from a dialog, recent files, the question before
// closing, and a stamp of a file on disk. Recent_Files loads its list from the one settings object
// that Program_Settings makes on first call, and Add and Forget end in Write, which stores the
// whole list. The methods that move that shared object's current path put it back, since other
// callers work from the same path.
wxString Chosen_Path(const wxFileDialog& dialog)
{
    const wxString path = dialog.GetPath();
    if (!path.empty())
        return path;
    return wxFileName(dialog.GetDirectory(), dialog.GetFilename()).GetFullPath();
}

wxConfigBase& Program_Settings()
{
    static std::unique_ptr<wxFileConfig> settings;
    if (!settings) {
        const char* config = std::getenv("XDG_CONFIG_HOME");
        const wxString folder = config != nullptr && config[0] == '/' ? wxString::FromUTF8(config)
                                                                      : wxGetHomeDir() + "/.config";
        const wxFileName file(folder + "/netquill", "netquill.conf");
        // The folder has to exist before a flush can write the file. The full flag also makes
        // missing parents and accepts a folder already there.
        file.Mkdir(0700, wxPATH_MKDIR_FULL);
        settings = std::make_unique<wxFileConfig>(wxString(), wxString(), file.GetFullPath(), wxString(),
                                                  wxCONFIG_USE_LOCAL_FILE);
    }
    return *settings;
}

Recent_Files::Recent_Files(const wxString& group) : group_(group), history_(MOST)
{
    wxConfigBase& settings = Program_Settings();
    const wxString before = settings.GetPath();
    settings.SetPath(group_);
    history_.Load(settings);
    settings.SetPath(before);
}

Recent_Files::~Recent_Files() = default;

void Recent_Files::Use_Menu(wxMenu* menu)
{
    history_.UseMenu(menu);
    history_.AddFilesToMenu(menu);
}

void Recent_Files::Add(const wxString& path)
{
    history_.AddFileToHistory(path);
    Write();
}

void Recent_Files::Forget(const wxString& path)
{
    for (std::size_t i = 0; i < history_.GetCount(); ++i)
        if (history_.GetHistoryFile(i) == path) {
            // Removal shifts the later indexes, so the loop ends here.
            history_.RemoveFileFromHistory(i);
            break;
        }
    Write();
}

wxString Recent_Files::Path(int id) const
{
    // Signed, so an id below wxID_FILE1 turns negative and is refused before item is used.
    const int i = id - wxID_FILE1;
    const auto item = static_cast<std::size_t>(i);
    return i >= 0 && item < history_.GetCount() ? history_.GetHistoryFile(item) : wxString();
}

void Recent_Files::Write()
{
    wxConfigBase& settings = Program_Settings();
    // wxFileHistory::Save writes file1 to fileN and leaves older entries:
    // the group is cleared first, so that a forgotten file stays forgotten.
    settings.DeleteGroup(group_);
    const wxString before = settings.GetPath();
    settings.SetPath(group_);
    history_.Save(settings);
    settings.SetPath(before);
    // wxFileConfig holds changes in memory until this call.
    settings.Flush();
}

Unsaved_Answer Ask_Unsaved(wxWindow* parent, const wxString& title, const wxString& name)
{
    wxMessageDialog box(parent, "Save the changes to " + name + " before closing?\n\nUnsaved changes are lost.",
                        title, wxYES_NO | wxCANCEL | wxICON_WARNING);
    box.SetYesNoCancelLabels("&Save", "&Discard", "&Cancel");
    switch (box.ShowModal()) {
    case wxID_YES: return Unsaved_Answer::SAVE;
    case wxID_NO: return Unsaved_Answer::DISCARD;
    // Closing the box without a choice lands here too, so nothing is saved or discarded.
    default: return Unsaved_Answer::CANCEL;
    }
}

File_Stamp Stamp_Of(const wxString& path)
{
    struct stat info{};
    File_Stamp stamp;
    // Any failure, not just a missing file, gives the default stamp.
    if (stat(path.utf8_string().c_str(), &info) != 0)
        return stamp;
    stamp.exists = true;
    stamp.size = static_cast<std::uint64_t>(info.st_size);
    // Widened before multiplying: 2 s and 5 ns give 2000000005.
    stamp.changed_ns = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    return stamp;
}
