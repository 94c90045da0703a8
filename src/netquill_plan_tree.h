// The tree table of an address plan: a table of blocks (netquill_split_view)
// whose rows are a Plan_Outline's, each block indented by its depth with a
// mark that says whether its parts are shown (▾) or hidden (▸), then the
// block's name, note and colour. Free space shows as free. The host columns
// of a cloud provider's subnets count its way. The block that
// holds the main window's address is drawn bold.
#ifndef NETQUILL_NETQUILL_PLAN_TREE_H
#define NETQUILL_NETQUILL_PLAN_TREE_H

#include <cstdint>
#include <map>

#include <wx/imaglist.h>

#include "netquill_plan_outline.h"
#include "netquill_split_view.h"

// The columns after the block columns (five in both of the tree's tables).
enum Plan_Tree_Column { NAME_COLUMN = 5, NOTE_COLUMN = 6, COLOUR_COLUMN = 7 };

// FREE_TEXT is what the name column of free space says.
constexpr const char FREE_TEXT[] = "(free)";

class Plan_Tree : public Block_List {
public:
    Plan_Tree(wxWindow* parent, const Plan_Outline* outline);

    // Show_Outline shows the outline's rows as they now are, the host
    // columns of the blocks without parts counted as reserve counts its
    // subnets (Hosts_Of), as --read-plan counts them.
    void Show_Outline(Reserve reserve);

    // Mark draws the block named key bold (none when marked is false).
    void Mark(bool marked, const Block_Key& key);

    // Selected_Row is the selected row, or -1.
    long Selected_Row() const;

    // Select selects row item alone, gives it the focus and brings it into
    // view.
    void Select(long item);

    // Text is row item's text in column, as drawn.
    wxString Text(long item, long column) const { return OnGetItemText(item, column); }
    bool Marked(long item) const;

    // A screen reader reads a row as "10.0.1.0/24, Prod, 254 hosts, level 2"
    // ("free" for free space), with its level and whether it is open.
    std::string Spoken_Cell(long row, int column) const override;
    std::string Spoken_Row(long row) const override;
    int Spoken_Level(long row) const override;
    int Spoken_Open(long row) const override;

protected:
    wxString OnGetItemText(long item, long column) const override;
    int OnGetItemColumnImage(long item, long column) const override;
    wxItemAttr* OnGetItemAttr(long item) const override;

private:
    void Put_Columns(Table_Columns columns);
    const Outline_Row& Outline_At(long item) const;
    const Block_Notes* Notes_At(long item) const;

    const Plan_Outline* outline_;
    bool marked_ = false;
    Block_Key marked_key_;
    mutable wxImageList swatches_;
    mutable std::map<std::int32_t, int> swatch_of_;  // colour: its image in swatches_
    mutable wxItemAttr free_attr_;
    mutable wxItemAttr marked_attr_;
    mutable long selected_hint_ = -1;  // the row selected when last asked, maybe no more
};

#endif
