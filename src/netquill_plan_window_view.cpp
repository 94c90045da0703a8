// The Address Plan window's view of its plan: the rows shown and the one
// selected, the title, which commands the selection allows, the block that
// holds the main window's network, and the error box. The window's edits and
// files (netquill_plan_window_edits.cpp, netquill_plan_window_files.cpp) show
// what they change through these.
#include "netquill_plan_window.h"

#include <algorithm>

#include <wx/filename.h>

#include "lumolib_ip.h"
#include "netquill_state.h"

// ---- What the window shows ----

void Plan_Window::Show_Plan(const Block_Key* select, long fallback_row)
{
    // The rows must be made first, as Show_Rows reads them to find the one to select.
    outline.Rebuild(editor.Plan());
    Show_Rows(select, fallback_row);
}

void Plan_Window::Show_Rows(const Block_Key* select, long fallback_row)
{
    // The flag covers the calls that fill and select, so a selection they cause can be told from
    // the user's.
    loading_ = true;
    tree->Show_Outline(editor.Plan().reserve);
    reserve->Choose(editor.Plan().reserve);
    // The number of rows stands for "not found": with no key to look for, the fallback is used at
    // once.
    const std::size_t named = select != nullptr ? outline.Row_Named(*select) : outline.Rows().size();
    // A fallback past the end is held to the last row: 7 among 5 rows gives 4. An empty tree gives
    // -1, which Selected reads as no selection.
    tree->Select(named < outline.Rows().size() ? static_cast<long>(named)
                                               : std::min(fallback_row, static_cast<long>(tree->GetItemCount()) - 1));
    loading_ = false;
    // This and the menus come after the selection is set, because Can asks for the selected row.
    Mark_Holding();
    Update_Menus();
}

void Plan_Window::Changed(const Block_Path* parts, const Block_Key* select, long fallback_row)
{
    // Keep_Aside compares this count with kept_version, so an edit that did not raise it would not
    // be set aside by the timer.
    ++version;
    if (parts != nullptr)
        outline.Rebuild_Parts(editor.Plan(), *parts);
    Show_Rows(select, fallback_row);
    Update_Title();
}

void Plan_Window::Update_Title()
{
    const wxString name = file.empty() ? wxString("Untitled") : wxFileName(file).GetFullName();
    SetTitle((Modified() ? "*" : "") + name + " - " + PLAN_TITLE);
}

const Outline_Row* Plan_Window::Selected() const
{
    const long item = tree->Selected_Row();
    const auto row = static_cast<std::size_t>(item);
    // A negative item becomes a huge number in the cast, so it is tested on its own first. The
    // pointer is good only until the rows are made again.
    return item < 0 || row >= outline.Rows().size() ? nullptr : &outline.Rows()[row];
}

Block_Path Plan_Window::Selected_Path() const
{
    const Outline_Row* row = Selected();
    // Free space gives an empty path just as no selection does. Callers must test for that, since
    // Changed takes an empty path to mean all the roots.
    return row == nullptr || row->Free() ? Block_Path{} : Path_Of(editor.Plan(), row->Row_Key());
}

bool Plan_Window::Selected_Key(Block_Key* key, bool* free) const
{
    const Outline_Row* row = Selected();
    // When no row is selected, *key and *free are left untouched.
    if (row != nullptr) {
        *key = row->Row_Key();
        *free = row->Free();
    }
    return row != nullptr;
}

void Plan_Window::Select_Key(const Block_Key& key)
{
    Show_Rows(&key, tree->Selected_Row());
}

bool Plan_Window::Can(int id) const
{
    const Outline_Row* row = Selected();
    const bool block = row != nullptr && !row->Free();
    // row->block is read only once the row is known to be a block; free space stops at the first
    // test.
    const bool parts = block && !row->block->parts.empty();
    switch (id) {
    case wxID_UNDO: return editor.Can_Undo();
    case wxID_REDO: return editor.Can_Redo();
    // A block with parts must be joined before it is divided anew, and a full-length one, such as
    // an IPv4 /32, has no bit left to split.
    case PLAN_DIVIDE_TWO: return block && !parts && row->prefix < row->block->Bits();
    case PLAN_DIVIDE_INTO: return block && !parts && row->prefix < row->block->Bits();
    case PLAN_JOIN: return parts;
    case PLAN_FILL: return row != nullptr && row->Free() && !row->ipv6;
    case PLAN_NOTES: return block;
    case PLAN_REMOVE: return block;
    case PLAN_EXPAND: return parts && !outline.Is_Open(row->Row_Key());
    case PLAN_COLLAPSE: return parts && outline.Is_Open(row->Row_Key());
    default: return true;
    }
}

void Plan_Window::Update_Menus()
{
    // The casts give the list one type, since the ids come from different enums.
    for (int id : {int(wxID_UNDO), int(wxID_REDO), int(PLAN_DIVIDE_TWO), int(PLAN_DIVIDE_INTO), int(PLAN_JOIN),
                   int(PLAN_FILL), int(PLAN_NOTES), int(PLAN_REMOVE), int(PLAN_EXPAND), int(PLAN_COLLAPSE)})
        menus->Enable(id, Can(id));
}

void Plan_Window::Report_Error(const wxString& title, const std::string& error)
{
    wxMessageBox(wx_text(error), title, wxOK | wxICON_ERROR, this);
}

// ---- Live with the calculator ----

// The block marked is the smallest that holds the main window's network: the
// block just loaded, or the one the main window's address and mask fall in.
void Plan_Window::Mark_Holding()
{
    const int prefix = change_mask_to_bit_from_hex(state->master_mask);
    const Block_Path path = Holding_Path(editor.Plan(), false, state->master_ip);
    const Plan_Block* marked = nullptr;
    const Plan_Block* block = nullptr;
    for (std::size_t depth = 0; depth < path.size(); ++depth) {
        block = depth == 0 ? &editor.Plan().networks[path[0]] : &block->parts[path[depth]];
        if (block->prefix <= prefix)
            marked = block;
    }
    tree->Mark(marked != nullptr, marked != nullptr ? Key_Of(*marked) : Block_Key{});
    SetStatusText(marked != nullptr ? wx_text("The main window's network lies in " + Block_Text(*marked) +
                                              (marked->notes && !marked->notes->name.empty()
                                                   ? " (" + marked->notes->name + ")" : std::string()))
                                    : wxString("The main window's network lies in no block of the plan"));
}

