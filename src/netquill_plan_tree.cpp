// The tree table of an address plan; see netquill_plan_tree.h.
#include "netquill_plan_tree.h"

#include <cstdio>

#include <wx/dcmemory.h>

#include "lumolib_ip.h"
#include "netquill_kit.h"

namespace {

// A swatch is 16 x 12 pixels: the height of a row's text at 8 pt.
constexpr int SWATCH_WIDTH = 16;
constexpr int SWATCH_HEIGHT = 12;

// Each level of depth indents a row by this text.
constexpr const char INDENT[] = "    ";

}  // namespace

Plan_Tree::Plan_Tree(wxWindow* parent, const Plan_Outline* outline)
    : Block_List(parent, Table_Columns::IPV4, wxLC_SINGLE_SEL),
      outline_(outline),
      swatches_(SWATCH_WIDTH, SWATCH_HEIGHT, false)
{
    Put_Columns(Table_Columns::IPV4);
    Spoken_As_Tree();
    SetImageList(&swatches_, wxIMAGE_LIST_SMALL);
    free_attr_.SetTextColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    wxFont bold = GetFont();
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    marked_attr_.SetFont(bold);
}

// A plan of IPv4 blocks alone has the IPv4 table's narrower columns; one with
// IPv6 blocks the columns that name what each family puts there.
void Plan_Tree::Put_Columns(Table_Columns columns)
{
    Set_Columns(columns);
    // The network column has room for the marks and four levels of depth.
    const wxString marks = wxString::FromUTF8("▾ ") + INDENT + INDENT + INDENT + INDENT;
    SetColumnWidth(0, GetColumnWidth(0) + GetTextExtent(marks).x);
    AppendColumn("Name", wxLIST_FORMAT_LEFT, GetTextExtent("servers-and-more").x + 16);
    AppendColumn("Note", wxLIST_FORMAT_LEFT, GetTextExtent("servers-and-more-and-more").x + 16);
    AppendColumn("Colour", wxLIST_FORMAT_LEFT, GetTextExtent("#a0c4ff").x + SWATCH_WIDTH + 24);
}

void Plan_Tree::Show_Outline(Reserve reserve)
{
    if (reserve != Reserved())
        Set_Reserve(reserve);
    // IPv6 roots come after the IPv4 ones: the last row tells.
    const auto& rows = outline_->Rows();
    const Table_Columns columns = !rows.empty() && rows.back().ipv6 ? Table_Columns::MIXED : Table_Columns::IPV4;
    if (columns != Columns())
        Put_Columns(columns);
    Show_Rows(static_cast<long>(outline_->Rows().size()), [this](long item) {
        const Outline_Row& row = Outline_At(item);
        Table_Row table;
        table.ipv6 = row.ipv6;
        table.subnet = !row.Free() && row.block->parts.empty();
        if (row.ipv6)
            table.block6 = Net_Block<Ipv6>{row.base, row.prefix};
        else
            table.block = Net_Block<Ipv4>{static_cast<std::uint32_t>(row.base), row.prefix};
        return table;
    });
}

void Plan_Tree::Mark(bool marked, const Block_Key& key)
{
    if (marked == marked_ && (!marked || key == marked_key_))
        return;
    marked_ = marked;
    marked_key_ = key;
    Refresh();
}

bool Plan_Tree::Marked(long item) const
{
    const Outline_Row& row = Outline_At(item);
    return marked_ && !row.Free() && row.Row_Key() == marked_key_;
}

// One row at most is selected. Asking the list for the first selected row
// reads every row above it, a million in a large plan (all of them when none
// is): the count is asked first, then the row found last is tried.
long Plan_Tree::Selected_Row() const
{
    if (GetSelectedItemCount() == 0)
        return -1;
    if (selected_hint_ >= 0 && selected_hint_ < GetItemCount() &&
        GetItemState(selected_hint_, wxLIST_STATE_SELECTED) != 0)
        return selected_hint_;
    selected_hint_ = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    return selected_hint_;
}

void Plan_Tree::Select(long item)
{
    if (item < 0 || item >= GetItemCount())
        return;
    const long was = Selected_Row();
    if (was != item && was >= 0)
        SetItemState(was, 0, wxLIST_STATE_SELECTED);
    SetItemState(item, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    selected_hint_ = item;
    EnsureVisible(item);
}

const Outline_Row& Plan_Tree::Outline_At(long item) const
{
    return outline_->Rows()[static_cast<std::size_t>(item)];
}

const Block_Notes* Plan_Tree::Notes_At(long item) const
{
    const Outline_Row& row = Outline_At(item);
    return row.Free() ? nullptr : row.block->notes.get();
}

wxString Plan_Tree::OnGetItemText(long item, long column) const
{
    if (item < 0 || static_cast<std::size_t>(item) >= outline_->Rows().size())
        return wxString();
    const Outline_Row& row = Outline_At(item);
    const Block_Notes* notes = Notes_At(item);
    switch (column) {
    case 0: {
        std::string lead;
        for (int level = 0; level < row.depth; ++level)
            lead += INDENT;
        if (row.Free() || row.block->parts.empty())
            lead += "   ";
        else
            lead += outline_->Is_Open(row.Row_Key()) ? "▾ " : "▸ ";
        return wx_text(lead) + Block_List::OnGetItemText(item, 0);
    }
    case NAME_COLUMN: return row.Free() ? wxString(FREE_TEXT) : notes != nullptr ? wx_text(notes->name) : wxString();
    case NOTE_COLUMN: return notes != nullptr ? wx_text(notes->note) : wxString();
    case COLOUR_COLUMN:
        return notes != nullptr && notes->color != NO_COLOR ? wx_text(Colour_Text(notes->color)) : wxString();
    default: return Block_List::OnGetItemText(item, column);
    }
}

std::string Plan_Tree::Spoken_Cell(long row, int column) const
{
    // The network without the marks and indentation drawn before it.
    return (column == 0 ? Block_List::OnGetItemText(row, 0) : OnGetItemText(row, column)).utf8_string();
}

std::string Plan_Tree::Spoken_Row(long row) const
{
    const Outline_Row& shown = Outline_At(row);
    std::string text = Spoken_Cell(row, 0);
    if (const std::string name = shown.Free() ? std::string("free") : Spoken_Cell(row, NAME_COLUMN); !name.empty())
        text += ", " + name;
    // The fifth column counts an IPv4 block's hosts (none where they are
    // not shown) and an IPv6 block's addresses.
    if (const std::string count = Spoken_Cell(row, 4); !count.empty())
        text += ", " + count + (shown.ipv6 ? " addresses" : count == "1" ? " host" : " hosts");
    return text + ", level " + std::to_string(Spoken_Level(row));
}

int Plan_Tree::Spoken_Level(long row) const
{
    return Outline_At(row).depth + 1;
}

int Plan_Tree::Spoken_Open(long row) const
{
    const Outline_Row& shown = Outline_At(row);
    if (shown.Free() || shown.block->parts.empty())
        return -1;
    return outline_->Is_Open(shown.Row_Key()) ? 1 : 0;
}

// A swatch is made the first time its colour is drawn; a plan has few.
int Plan_Tree::OnGetItemColumnImage(long item, long column) const
{
    if (column != COLOUR_COLUMN || item < 0 || static_cast<std::size_t>(item) >= outline_->Rows().size())
        return -1;
    const Block_Notes* notes = Notes_At(item);
    if (notes == nullptr || notes->color == NO_COLOR)
        return -1;
    const auto known = swatch_of_.find(notes->color);
    if (known != swatch_of_.end())
        return known->second;
    wxBitmap swatch(SWATCH_WIDTH, SWATCH_HEIGHT);
    {
        wxMemoryDC dc(swatch);
        const auto c = static_cast<unsigned>(notes->color);
        dc.SetBrush(wxBrush(wxColour(static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 8),
                                     static_cast<unsigned char>(c))));
        dc.SetPen(*wxBLACK_PEN);
        dc.DrawRectangle(0, 0, SWATCH_WIDTH, SWATCH_HEIGHT);
    }
    const int index = swatches_.Add(swatch);
    swatch_of_[notes->color] = index;
    return index;
}

wxItemAttr* Plan_Tree::OnGetItemAttr(long item) const
{
    if (item < 0 || static_cast<std::size_t>(item) >= outline_->Rows().size())
        return nullptr;
    if (Outline_At(item).Free())
        return &free_attr_;
    return Marked(item) ? &marked_attr_ : nullptr;
}
