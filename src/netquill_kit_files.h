// The parts of the window kit for windows that keep files: the path a file
// dialog was answered with, the program's settings file, the list of recent
// files kept in it across runs, the question asked before unsaved changes
// are lost, and the stamp that tells whether a file changed on disk since
// it was read.
#ifndef NETQUILL_NETQUILL_KIT_FILES_H
#define NETQUILL_NETQUILL_KIT_FILES_H

#include <cstdint>
#include <memory>
#include <string>

#include <wx/wx.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>

class wxConfigBase;

// Chosen_Path is the path dialog was answered with. wxGTK reads it from
// GTK's chooser, which holds none when the dialog was answered without being
// shown (by a modal hook, as the tests answer it); wx keeps the folder and
// the name apart as well.
wxString Chosen_Path(const wxFileDialog& dialog);

// Program_Settings is the program's settings file,
// $XDG_CONFIG_HOME/netquill/netquill.conf (~/.config when XDG_CONFIG_HOME is
// unset or not absolute), read when first asked for. Write with Flush after.
wxConfigBase& Program_Settings();

// Recent_Files is the list of the last files of one kind opened or saved,
// the newest first, kept in the settings under group and shown in a menu.
class Recent_Files {
public:
    static constexpr int MOST = 9;

    // Recent_Files reads the list from group ("/Plans/Recent").
    explicit Recent_Files(const wxString& group);
    ~Recent_Files();

    // Use_Menu shows the list in menu, each item with an id from wxID_FILE1.
    void Use_Menu(wxMenu* menu);

    // Add puts path first, and Forget takes it out (a file that is gone);
    // both write the settings at once, so that another start sees them.
    void Add(const wxString& path);
    void Forget(const wxString& path);

    // Path is the file of item id (wxID_FILE1 to wxID_FILE9), or "".
    wxString Path(int id) const;
    std::size_t Count() const { return history_.GetCount(); }

private:
    void Write();

    wxString group_;
    wxFileHistory history_;
};

// What the user answers when unsaved changes would be lost.
enum class Unsaved_Answer { SAVE, DISCARD, CANCEL };

// Ask_Unsaved asks, in a box over parent titled title, whether to save the
// changes to what name names ("lab.nqplan") before they are lost.
Unsaved_Answer Ask_Unsaved(wxWindow* parent, const wxString& title, const wxString& name);

// File_Stamp tells one version of a file from another: its size, its change
// time in nanoseconds and its inode (a save that replaces the file makes a
// new one). A file that is not there has the stamp of none.
struct File_Stamp {
    bool exists = false;
    std::uint64_t size = 0;
    std::int64_t changed_ns = 0;
    std::uint64_t inode = 0;

    bool operator==(const File_Stamp& other) const
    {
        return exists == other.exists && size == other.size && changed_ns == other.changed_ns &&
               inode == other.inode;
    }
    bool operator!=(const File_Stamp& other) const { return !(*this == other); }
};

File_Stamp Stamp_Of(const wxString& path);

#endif
