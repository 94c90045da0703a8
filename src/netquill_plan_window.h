// The Address Plan window: a plan of named blocks as a tree table, edited
// through the plan editor (divide, join, fill, add a network typed or drawn
// at random, remove, notes, the cloud provider chosen above the tree, undo
// and redo), kept in .nqplan files with a copy set aside every few seconds
// against a crash, and live with the calculator: a block selected is loaded
// into the main window (an IPv6 one into the IPv6 window), and the block that
// holds the main window's address is drawn bold.
#ifndef NETQUILL_NETQUILL_PLAN_WINDOW_H
#define NETQUILL_NETQUILL_PLAN_WINDOW_H

#include <cstddef>
#include <memory>
#include <string>

#include <wx/wx.h>
#include <wx/timer.h>

#include "netquill_autosave.h"
#include "netquill_kit.h"
#include "netquill_kit_files.h"
#include "netquill_plan_edit.h"
#include "netquill_plan_outline.h"
#include "netquill_plan_tree.h"
#include "netquill_side_windows.h"

class Calculator_State;

// The window's own menu items; the file items and Undo and Redo are wx's.
enum Plan_Menu_Id {
    PLAN_DIVIDE_TWO = wxID_HIGHEST + 100,
    PLAN_DIVIDE_INTO,
    PLAN_JOIN,
    PLAN_FILL,
    PLAN_ADD_NETWORK,
    PLAN_ADD_RANDOM,
    PLAN_REMOVE,
    PLAN_NOTES,
    PLAN_EXPAND,
    PLAN_COLLAPSE,
    PLAN_EXPORT_CSV,
    PLAN_EXPORT_JSON,
};

// The window's boxes are titled this.
constexpr const char PLAN_TITLE[] = "Address Plan";

// How often unsaved edits are set aside.
constexpr int AUTOSAVE_MS = 3000;

class Plan_Window : public wxFrame {
public:
    explicit Plan_Window(const Calculator_Windows& calculator);
    ~Plan_Window() override;

    // Open_File reads path into the window, after asking to keep unsaved
    // changes; a bad file gets one error box naming the place, and the plan
    // shown stays as it was. False when nothing was opened.
    bool Open_File(const wxString& path);

    // Save_To writes the plan to path (asking first when the file open has
    // changed on disk since it was read); false when it was not saved.
    bool Save_To(const wxString& path);

    // Keep_Aside writes the unsaved plan to its autosave copy, when it
    // changed since the last copy (or always, when now is true), and removes
    // the copy when the plan is as saved; false when the copy could not be
    // written (the status bar says why).
    bool Keep_Aside(bool now);

    // Offer_Restore offers the plans a crash left unsaved, the newest first,
    // one box each: Restore, Discard or Not Now. The first one restored
    // replaces the plan shown, without a question, and the window shows it
    // as unsaved; a copy not restored or discarded stays for the next start.
    void Offer_Restore();

    const Plan_Editor& Editor() const { return editor; }
    bool Modified() const { return editor.Modified(); }
    const wxString& File() const { return file; }

    // The selected block's key, and whether a row is selected.
    bool Selected_Key(Block_Key* key, bool* free) const;
    // Select_Key selects the row of key (a block or free space).
    void Select_Key(const Block_Key& key);

    Plan_Tree* tree;
    std::unique_ptr<Reserve_Choice> reserve;  // the plan's provider
    wxMenuBar* menus;

private:
    void Build_Menus();
    wxMenu* Edit_Menu(bool context) const;
    void Bind_Handlers();
    // Show_Plan makes all the rows again and shows them; Show_Rows shows
    // them as they are. Both select the row of select, or else the row
    // fallback_row (the last when there are fewer).
    void Show_Plan(const Block_Key* select, long fallback_row);
    void Show_Rows(const Block_Key* select, long fallback_row);
    // Changed shows an edit: the rows of the block at *parts are made again
    // (all of them for the roots, an empty path), none when parts is null.
    void Changed(const Block_Path* parts, const Block_Key* select, long fallback_row);
    void Update_Title();
    void Update_Menus();
    // Can tells whether the menu item id applies to the row selected.
    bool Can(int id) const;
    void Mark_Holding();
    const Outline_Row* Selected() const;
    Block_Path Selected_Path() const;
    void Report_Error(const wxString& title, const std::string& error);

    void Divide(bool in_two);
    void Join();
    void Fill();
    void Add_Network();
    // Add_Random_Network adds a private IPv4 or unique local IPv6 network
    // drawn at random, of a prefix the user names, overlapping no root.
    void Add_Random_Network();
    // Choose_Reserve makes the provider chosen the plan's.
    void Choose_Reserve();
    void Remove();
    void Edit_Notes();
    void Undo_Redo(bool undo);
    void Expand(bool open);
    void Load_Selected();

    bool Ask_To_Keep_Changes();
    void New_Plan();
    void Open_Dialog();
    void Open_Recent(int id);
    bool Save();
    bool Save_As();
    // Export writes the plan's rows as --read-plan does, CSV or JSON Lines,
    // to a file the user names.
    void Export(bool csv);
    void Take_Plan(Plan_Editor edited, const wxString& from);
    void OnClose(wxCloseEvent& event);
    void OnMainClose(wxCloseEvent& event);
    bool Agreed_To_Close(wxCloseEvent& event);
    void OnKey(wxKeyEvent& event);

    Calculator_State* state;
    wxTopLevelWindow* main_window;
    Plan_Editor editor;
    Plan_Outline outline;
    wxString file;
    File_Stamp stamp;  // file's, as last read or written
    Recent_Files recent;
    Autosave autosave;
    wxTimer autosave_timer;
    std::size_t version = 0;       // counts the changes to the plan
    std::size_t kept_version = 0;  // version when last set aside or saved
    bool loading_ = false;         // the selection is being set by the window itself
    bool discarded = false;        // closed with its changes thrown away
};

// Show_Plan_Window opens the window beside the calculator, or brings it
// forward when it is open, and reads path into it unless path is empty. A
// window it makes reads path first and then offers the copies a crash left
// (Offer_Restore): a copy restored replaces the file just read, with no
// question about changes that the restore itself brought.
Plan_Window* Show_Plan_Window(const Calculator_Windows& calculator, const wxString& path = wxString());

// Open_Plan_Window is the open window, or null.
Plan_Window* Open_Plan_Window();

// Open_Plan_Window_On_File opens the window beside the calculator as it
// stands and reads path into it: `netquill FILE.nqplan`.
Plan_Window* Open_Plan_Window_On_File(const wxString& path);

// Plan_Window_Kind is the window as a side window of the calculator; the
// text it opens on, and the text it shows, is the path of its plan file.
Side_Window_Kind Plan_Window_Kind();

#endif
