// The table of blocks that the side windows show, for IPv4 and IPv6 alike,
// and the split view on it: a network cut into equal subnets, paged when
// the subnets are more than the list can hold, with the note that counts
// them, and the page that holds it. The Subnets window's three pages and the
// IPv6 window's Split page are uses of it; the splitting is netquill_plan's.
#ifndef NETQUILL_NETQUILL_SPLIT_VIEW_H
#define NETQUILL_NETQUILL_SPLIT_VIEW_H

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <wx/wx.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/spinctrl.h>

#include "netquill_accessibility.h"
#include "netquill_address.h"
#include "netquill_plan.h"
#include "netquill_plan_cli.h"
#include "netquill_reserve.h"

// One row of a table of blocks: an IPv4 block (block) or an IPv6 one
// (block6, when ipv6 is true), and for a plan the request it serves (null
// for an unused block, and in a split or a summary). subnet is false for a
// block that a provider does not count as its subnet (a plan's unused block,
// a plan file's block with parts, free space), whose hosts are counted the
// standard way (Hosts_Of).
struct Table_Row {
    bool ipv6 = false;
    Net_Block<Ipv4> block{0, 32};
    Net_Block<Ipv6> block6{0, 128};
    const Plan_Request* request = nullptr;
    bool unused = false;
    bool subnet = true;
};

// The columns of a table:
// IPV4  Network, First host, Last host, Broadcast, Hosts;
// PLAN  Name, Hosts wanted, then IPV4's;
// IPV6  Network, First address, Last address, Addresses (IPv6 counts no hosts);
// MIXED IPV4's, each also naming what an IPv6 row puts there ("First host /
//       address"), an IPv6 row leaving Broadcast empty.
enum class Table_Columns { IPV4, PLAN, IPV6, MIXED };

// Block_List is a virtual table of blocks. Its rows are made when the list
// draws them, so a split of ::/0 into /128s costs what a split of a /24
// costs. A screen reader reads them as the list draws them (Expose_Rows).
class Block_List : public wxListCtrl {
public:
    // style adds to wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES (wxLC_SINGLE_SEL).
    Block_List(wxWindow* parent, Table_Columns columns, long style = 0);
    ~Block_List() override;

    // What a screen reader is told of the rows (Accessible_Rows): a cell's
    // text as drawn, and a row read as its cells that are not empty,
    // "10.0.0.0/28, 10.0.0.1, 10.0.0.14, 10.0.0.15, 14"; no levels.
    virtual std::string Spoken_Cell(long row, int column) const;
    virtual std::string Spoken_Row(long row) const;
    virtual int Spoken_Level(long) const { return 0; }
    virtual int Spoken_Open(long) const { return -1; }

    // Set_Columns puts up the titles of columns, when they are not up yet.
    void Set_Columns(Table_Columns columns);
    Table_Columns Columns() const { return columns_; }

    // Show_Rows shows count rows; row i is source(i).
    void Show_Rows(long count, std::function<Table_Row(long)> source);

    // Set_Reserve counts the host columns of the subnets shown, and of the
    // rows copied, as reserve does (rows that are no subnet as standard).
    void Set_Reserve(Reserve reserve);
    Reserve Reserved() const { return reserve_; }

    // Row is row item as the list shows it.
    Table_Row Row(long item) const;

    // Selected_Items lists the selected rows in order.
    std::vector<long> Selected_Items() const;

    // Append_Rows appends to *out the rows items in format, as the command
    // line writes them, after the CSV header when header is true. The rows
    // of a table are IPv4 ones, then IPv6 ones, as the command line writes a
    // summary; IPv6 rows under IPv4 columns leave the host fields empty.
    void Append_Rows(Row_Format format, const std::vector<long>& items, bool header, std::string* out) const;

    // Write_Rows writes every row to *out in format, the CSV header first.
    void Write_Rows(Row_Format format, std::ostream* out) const;

    // Items_From is the row numbers first to first + count - 1.
    static std::vector<long> Items_From(long first, long count);

    // Columns_Width is the width of all of columns together.
    int Columns_Width(Table_Columns columns) const;

    // Rows_At_Most is how many rows the list can hold: GTK's generic list
    // lays its rows out in int pixels, so count times the row height must
    // stay below 2^31. A power of two.
    long Rows_At_Most() const { return rows_at_most_; }

protected:
    wxString OnGetItemText(long item, long column) const override;
    // Spoken_As_Tree offers the rows as a tree table's, with their levels.
    void Spoken_As_Tree() { spoken_.tree = true; }

private:
    const Ipv4_Row& Described(long item) const;
    void On_Focused(wxListEvent& event);

    Table_Columns columns_;
    Reserve reserve_ = Reserve::STANDARD;
    std::function<Table_Row(long)> source_;
    long rows_at_most_;
    Accessible_Rows spoken_;
    long focused_row_ = -1;  // the row the list last said took the keyboard
    mutable long described_item_ = -1;
    mutable Table_Row described_row_;
    mutable Ipv4_Row described_;
};

// Split_View shows a network of either family cut into subnets of one
// prefix in a Block_List, with a note above it that counts them. A split
// with more subnets than the list can hold shows the page of rows that
// holds the address of interest, and the note says which rows those are.
// Addresses and indexes are held as uint128, an IPv4 one in the low bits.
class Split_View {
public:
    // Split_View makes the note and the table on page; whose names the
    // address of interest in the note ("the main window's").
    Split_View(wxWindow* page, const std::string& whose, long list_style = 0);

    // Show shows parent cut into subnets of prefix (parent.prefix to the
    // family's bits) at the page of rows that holds address (an address of
    // parent), that row selected; lead goes before the note's count ("10
    // rounded up to 16").
    void Show(const Net_Block<Ipv4>& parent, int prefix, std::uint32_t address, const std::string& lead = "");
    void Show(const Net_Block<Ipv6>& parent, int prefix, uint128 address, const std::string& lead = "");

    // Set_Reserve counts the subnets' hosts, in the table and the note, as
    // reserve does. A split into a size the provider does not allow (a
    // network typed too small for it) is counted the standard way, and the
    // note says so.
    void Set_Reserve(Reserve reserve);
    Reserve Reserved() const { return reserve_; }

    // Allows is true when the provider chosen allows subnets of prefix in
    // the family shown; Allowed_Text names the sizes it allows ("aws subnets
    // are /16 to /28").
    bool Allows(int prefix) const;
    std::string Allowed_Text() const;

    // Cut_Into shows the network shown cut into subnets of prefix, at the
    // page of the address of interest.
    void Cut_Into(int prefix, const std::string& lead = "");

    // Name_Address names the address of interest in the notes to come ("the
    // IPv6 window's").
    void Name_Address(const std::string& whose);

    // Follow selects the row of address, turning to its page when the
    // address has left the rows shown.
    void Follow(uint128 address);

    // What is shown: the family, the network cut, the new prefix, and the
    // address of interest.
    bool Is_Ipv6() const { return ipv6_; }
    uint128 Parent_Base() const { return base_; }
    int Parent_Prefix() const { return parent_prefix_; }
    int Prefix() const { return prefix_; }
    int Bits() const { return ipv6_ ? Ipv6::BITS : Ipv4::BITS; }
    uint128 Address() const { return address_; }
    // Parent_Text is the network cut, as "10.0.0.0/24" or "2001:db8::/48".
    std::string Parent_Text() const;

    wxStaticText* note;
    Block_List* list;

private:
    void Show_Split(bool ipv6, uint128 base, int parent_prefix, int prefix, uint128 address, const std::string& lead);
    void Show_Page();
    void Select_Row();
    uint128 Index_Of(uint128 address) const;
    Table_Row Row_At(uint128 index) const;
    std::string Note_Text() const;

    wxWindow* page_;
    std::string whose_;
    bool ipv6_ = false;
    uint128 base_ = 0;
    int parent_prefix_ = -1;  // none shown yet
    int prefix_ = 32;
    uint128 last_index_ = 0;  // the number of subnets less one: 2^128 fits no uint128
    uint128 first_ = 0;
    uint128 address_ = 0;
    std::string lead_;
    Reserve reserve_ = Reserve::STANDARD;
};

// First_Ipv6_Cut is the prefix an IPv6 network of prefix is cut into until
// the user picks one, where IPv6 networks are usually cut: /64s, a /64 or
// longer into sixteen, a /125 and longer into /128s.
constexpr int First_Ipv6_Cut(int prefix)
{
    return prefix < 64 ? 64 : prefix + 4 < Ipv6::BITS ? prefix + 4 : Ipv6::BITS;
}

// Split_Page is a notebook page that cuts a network into subnets: a line of
// the network's field and the new prefix, the lines its window adds below,
// and a split view's note and table taking the rest. It is made in two steps,
// so that Tab goes through the controls in the page's order: the constructor
// makes the first line's controls, the window then makes its own, and Finish
// makes the split view and lays the page out.
class Split_Page {
public:
    // network_style is the network field's style (wxTE_READONLY where the
    // window gives the network); the new prefix runs from 0 to bits and
    // starts at first_prefix.
    Split_Page(wxWindow* notebook, long network_style, int bits, int first_prefix);
    ~Split_Page();

    // Finish makes the split view (whose and list_style as Split_View takes
    // them) and lays the page out, lines under the first.
    void Finish(std::initializer_list<wxSizer*> lines, const std::string& whose, long list_style = 0);

    // Name_For_Screen_Readers names the page's controls and ties its labels,
    // after Prepare_For_Screen_Readers.
    void Name_For_Screen_Readers();

    wxPanel* page;
    wxStaticText* network_label;
    wxTextCtrl* network_text;
    wxStaticText* prefix_label;
    wxSpinCtrl* prefix_spin;
    std::unique_ptr<Split_View> view;
};

#endif
