// The table of blocks of either family, and the split view on it: its
// columns, its rows made as the list draws them, and the paging of a split
// that has more subnets than the list can hold.
#include "netquill_split_view.h"

#include "netquill_columns.h"

#include <algorithm>
#include <utility>

#include "lumolib.h"
#include "lumolib_ip.h"
#include "netquill_accessibility.h"
#include "netquill_appearance.h"
#include "netquill_ipv6.h"
#include "netquill_kit.h"

namespace {

// decimal writes n in decimal: a subnet's number may pass 2^64.
std::string decimal(uint128 n)
{
    // The digits come out lowest first, so each is put in front: 305 builds "5", "05", "305".
    std::string digits;
    // The body runs before the test, so that 0 is written as "0" and not as an empty text.
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(n % 10)));
        n /= 10;
    } while (n != 0);
    return digits;
}

// A column: its title, whether it is right-aligned, and the text its width
// is measured on (with room for the padding).
struct Column {
    // Null in the layouts that take their titles from Block_Column_Titles; columns_of fills it in
    // on its copy.
    const char* title;
    bool right;
    const char* widest;
};

// The widest texts. Digits are the widest characters of an address ('f' is
// among the narrowest): an IPv6 subnet's last address has the host half in
// full, its network mostly a "::".
constexpr const char IPV4_NETWORK[] = "255.255.255.255/32";
constexpr const char IPV4_HOSTS[] = "4294967294";
constexpr const char IPV6_NETWORK[] = "2001:0db8:0000:0000::/128";
constexpr const char IPV6_ADDRESS[] = "2001:0db8:0000:0000:ffff:ffff:ffff:ffff";
// 2^128, the addresses of ::/0, in 39 digits.
constexpr const char IPV6_COUNT[] = "340282366920938463463374607431768211456";

// The layouts of the block columns' titles (Block_Column_Titles), in order.
const Column PLAN_COLUMNS[] = {{nullptr, false, "Hosts wanted"}, {nullptr, false, "Hosts wanted"}};
const Column IPV4_COLUMNS[] = {{nullptr, false, IPV4_NETWORK},
                               {nullptr, false, IPV4_NETWORK},
                               {nullptr, false, IPV4_NETWORK},
                               {nullptr, false, IPV4_NETWORK},
                               {nullptr, true, IPV4_HOSTS}};
const Column IPV6_COLUMNS[] = {{nullptr, false, IPV6_NETWORK},
                               {nullptr, false, IPV6_ADDRESS},
                               {nullptr, false, IPV6_ADDRESS},
                               {nullptr, true, IPV6_COUNT}};
// This layout brings its own titles, so columns_of returns it as it stands. A column that both
// families fill is measured on the IPv6 text, the longer one.
const Column MIXED_COLUMNS[] = {{"Network", false, IPV6_NETWORK},
                                {"First host / address", false, IPV6_ADDRESS},
                                {"Last host / address", false, IPV6_ADDRESS},
                                {"Broadcast", false, IPV4_NETWORK},
                                {"Hosts / addresses", true, IPV6_COUNT}};

// The padding of a column: the IPv4 ones keep the widths they had.
int padding(const Column& column)
{
    // This compares pointers, not text: it holds for the columns that name the IPV4_NETWORK array
    // itself. A column given an equal literal of its own could get the wider padding.
    return column.widest == IPV4_NETWORK ? 12 : 16;
}

// Builds a layout from the tables above and then pairs it with its titles by position, so a
// layout's order must be that of Block_Column_Titles for the same table.
std::vector<Column> columns_of(Table_Columns columns)
{
    std::vector<Column> wanted;
    // A plan's two columns go in first, and the last else below then adds the five IPv4 ones after
    // them, which makes seven. OnGetItemText counts on this order when it takes 2 off a plan's
    // column.
    if (columns == Table_Columns::PLAN)
        wanted.assign(std::begin(PLAN_COLUMNS), std::end(PLAN_COLUMNS));
    if (columns == Table_Columns::IPV6)
        wanted.insert(wanted.end(), std::begin(IPV6_COLUMNS), std::end(IPV6_COLUMNS));
    else if (columns == Table_Columns::MIXED)
        return std::vector<Column>(std::begin(MIXED_COLUMNS), std::end(MIXED_COLUMNS));
    else
        wanted.insert(wanted.end(), std::begin(IPV4_COLUMNS), std::end(IPV4_COLUMNS));
    // The titles are the block columns' own; a mixed table's join two.
    const std::vector<const char*> titles = Block_Column_Titles(
        columns == Table_Columns::PLAN ? Block_Table::IPV4_PLAN
                                       : columns == Table_Columns::IPV6 ? Block_Table::IPV6_BLOCKS : Block_Table::IPV4_BLOCKS);
    for (std::size_t i = 0; i < wanted.size() && i < titles.size(); ++i)
        wanted[i].title = titles[i];
    return wanted;
}

}  // namespace

// ---- The table of blocks ----

Block_List::Block_List(wxWindow* parent, Table_Columns columns, long style)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxSize(-1, 160),
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | style),
      columns_(columns)
{
    // columns_ already equals columns here; it is the missing columns that make this first call do
    // its work.
    Set_Columns(columns);
    rows_at_most_ = Rows_A_List_Can_Hold(this);
    // These callbacks hold this, so the destructor has to withdraw them. They call the Spoken_
    // methods when a reader asks, which reaches a derived class's overrides.
    spoken_.row_count = [this] { return GetItemCount(); };
    spoken_.column_count = [this] { return GetColumnCount(); };
    spoken_.cell_text = [this](long row, int column) { return Spoken_Cell(row, column); };
    spoken_.row_text = [this](long row) { return Spoken_Row(row); };
    spoken_.row_level = [this](long row) { return Spoken_Level(row); };
    spoken_.row_open = [this](long row) { return Spoken_Open(row); };
    spoken_.focused_row = [this] { return focused_row_; };
    Expose_Rows(this, &spoken_);
    Bind(wxEVT_LIST_ITEM_FOCUSED, &Block_List::On_Focused, this);
}

Block_List::~Block_List()
{
    // The rows' widget may outlive the list while a screen reader holds it,
    // and the generic list still moves its focus while it is taken down,
    // when only its wxListCtrl part is left.
    Expose_Rows(this, nullptr);
    Unbind(wxEVT_LIST_ITEM_FOCUSED, &Block_List::On_Focused, this);
}

// The row is stored before it is announced, because spoken_.focused_row answers from focused_row_.
// Skip then lets the event's other handlers run.
void Block_List::On_Focused(wxListEvent& event)
{
    focused_row_ = event.GetIndex();
    Tell_Row_Focused(this, focused_row_);
    event.Skip();
}

// Goes through the virtual OnGetItemText, so a reader hears the same text as is drawn, digit
// grouping included.
std::string Block_List::Spoken_Cell(long row, int column) const
{
    return OnGetItemText(row, column).utf8_string();
}

std::string Block_List::Spoken_Row(long row) const
{
    std::string text;
    for (int column = 0; column < GetColumnCount(); ++column)
        if (const std::string cell = Spoken_Cell(row, column); !cell.empty())
            text += (text.empty() ? "" : ", ") + cell;
    return text;
}

void Block_List::Set_Columns(Table_Columns columns)
{
    // The count matters as well as the layout: a list just made has its layout in columns_ but no
    // columns yet.
    if (columns == columns_ && GetColumnCount() > 0)
        return;
    columns_ = columns;
    DeleteAllColumns();
    for (const Column& column : columns_of(columns))
        AppendColumn(column.title, column.right ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT,
                     GetTextExtent(column.widest).x + padding(column));
}

// The source is kept and called again whenever a row is drawn, read aloud, copied or saved. What
// it captures must therefore stay valid until the next Show_Rows, and it must give the same row
// for the same number.
void Block_List::Show_Rows(long count, std::function<Table_Row(long)> source)
{
    source_ = std::move(source);
    // The held row is known by its number alone, and the same number means another block under the
    // new source.
    described_item_ = -1;
    focused_row_ = -1;
    // The selection of a virtual list belongs to row numbers: keep none over.
    if (GetSelectedItemCount() > 0)
        SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    SetItemCount(count);
    Refresh();
}

void Block_List::Set_Reserve(Reserve reserve)
{
    reserve_ = reserve;
    // The held row's host fields were worked out under the former reserve, so it has to be
    // described again.
    described_item_ = -1;
    Refresh();
}

Table_Row Block_List::Row(long item) const
{
    return source_(item);
}

// Holds the last row asked for, since a row's cells are fetched one by one: seven cells of a plan
// row cost one call of source_. The reference, and described_row_ with it, is overwritten when
// another row is asked for.
const Ipv4_Row& Block_List::Described(long item) const
{
    if (item != described_item_) {
        described_row_ = source_(item);
        // An IPv6 row leaves described_ with whatever an earlier IPv4 row put there, so a caller
        // must look at described_row_.ipv6 before reading it.
        if (!described_row_.ipv6)
            Describe_Ipv4_Block(described_row_.block, &described_, described_row_.subnet ? reserve_ : Reserve::STANDARD);
        described_item_ = item;
    }
    return described_;
}

std::vector<long> Block_List::Selected_Items() const
{
    // The count stops the walk at the last selected row: a walk over every
    // row of a split into millions would take seconds.
    std::vector<long> items;
    const auto wanted = static_cast<std::size_t>(GetSelectedItemCount());
    // Starting at -1 makes GetNextItem begin with the first row; after that each search begins
    // behind the row just found.
    for (long item = -1; items.size() < wanted;) {
        item = GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        if (item == -1)
            break;
        items.push_back(item);
    }
    return items;
}

// Splits items at the first IPv6 row and writes each side with its own family's function. This
// needs the IPv4 rows first: an IPv4 row after an IPv6 one would be written from its unset block6.
// With no items nothing is added, not even the header.
void Block_List::Append_Rows(Row_Format format, const std::vector<long>& items, bool header, std::string* out) const
{
    std::size_t v4 = 0;
    while (v4 < items.size() && !Row(items[v4]).ipv6)
        ++v4;
    if (v4 > 0)
        Append_Block_Rows(format, columns_ == Table_Columns::PLAN, v4,
                          [this, &items](std::size_t i, Net_Block<Ipv4>* block, const Plan_Request** request) {
                              const Table_Row row = Row(items[i]);
                              *block = row.block;
                              *request = row.request;
                          },
                          header, out, reserve_);
    // The host fields are kept, empty, under every layout but IPV6, so that these rows fit the
    // header of the IPv4 ones. The header is written here only when no IPv4 row came before.
    if (v4 < items.size())
        Append_Ipv6_Block_Rows(format, columns_ != Table_Columns::IPV6, items.size() - v4,
                               [this, &items, v4](std::size_t i) { return Row(items[v4 + i]).block6; },
                               header && v4 == 0, out, reserve_);
}

void Block_List::Write_Rows(Row_Format format, std::ostream* out) const
{
    // In pieces of 4,096 rows, some 300 KiB of text.
    constexpr long PIECE = 4096;
    // Each piece is made and written before the next, and the header goes with the first alone:
    // 9,000 rows go out as 4,096, 4,096 and 808. A stream that fails ends the loop, and the caller
    // learns of it from the stream's state.
    for (long first = 0; first < GetItemCount() && *out; first += PIECE) {
        std::string text;
        Append_Rows(format, Items_From(first, std::min(PIECE, GetItemCount() - first)), first == 0, &text);
        *out << text;
    }
}

// count must not be negative, as it is cast to the vector's unsigned size.
std::vector<long> Block_List::Items_From(long first, long count)
{
    std::vector<long> items(static_cast<std::size_t>(count));
    for (long i = 0; i < count; ++i)
        items[static_cast<std::size_t>(i)] = first + i;
    return items;
}

// Measures as Set_Columns does, but from the layout, so the columns asked about need not be the
// ones that are up.
int Block_List::Columns_Width(Table_Columns columns) const
{
    int width = 0;
    for (const Column& column : columns_of(columns))
        width += GetTextExtent(column.widest).x + padding(column);
    return width;
}

wxString Block_List::OnGetItemText(long item, long column) const
{
    // This call must come first: it fills described_row_, which block refers to.
    const Ipv4_Row& row = Described(item);
    const Table_Row& block = described_row_;
    // A plan's row has a request unless it is unused, so unused is tested before request is
    // followed. The later columns are then counted as an IPv4 table's: column 2 becomes 0, the
    // network.
    if (columns_ == Table_Columns::PLAN) {
        if (column == 0)
            return block.unused ? wxString("(unused)") : wx_text(block.request->name);
        if (column == 1)
            return block.unused ? wxString() : wxString(grouped(std::to_string(block.request->hosts)));
        column -= 2;
    }
    if (block.ipv6) {
        // The mixed columns have the broadcast's before the count.
        if (columns_ == Table_Columns::MIXED && column >= 3)
            column = column == 3 ? -1 : 3;
        // A mixed table's column 3 arrives here as -1 and gives an empty broadcast; its column 4
        // arrives as 3 and gives the count.
        switch (column) {
        case 0: return wx_text(Network_Text(block.block6));
        case 1: return wx_text(Ipv6_Canonical(block.block6.base));
        case 2: return wx_text(Ipv6_Canonical(block.block6.last()));
        case 3: return wx_text(Ipv6_Count_Text(block.block6.prefix));
        default: return wxString();
        }
    }
    switch (column) {
    case 0: return row.network;
    case 1: return wx_text(row.host_start);
    case 2: return wx_text(row.host_end);
    case 3: return wx_text(row.broadcast);
    default: return row.hosts_shown ? wxString(grouped(std::to_string(row.host_count))) : wxString();
    }
}

// ---- The split view ----

Split_View::Split_View(wxWindow* page, const std::string& whose, long list_style)
    : note(new wxStaticText(page, wxID_ANY, "")),
      list(new Block_List(page, Table_Columns::IPV4, list_style)),
      page_(page),
      whose_(whose)
{
}

void Split_View::Show(const Net_Block<Ipv4>& parent, int prefix, std::uint32_t address, const std::string& lead)
{
    // The base and the address widen to uint128 here, and Index_Of and Row_At narrow them again
    // without loss.
    Show_Split(false, parent.base, parent.prefix, prefix, address, lead);
}

void Split_View::Show(const Net_Block<Ipv6>& parent, int prefix, uint128 address, const std::string& lead)
{
    Show_Split(true, parent.base, parent.prefix, prefix, address, lead);
}

// Everything that shows a split comes through here. The members are set first because the calls
// after them read them: Allows needs ipv6_, and Show_Page needs all the rest.
void Split_View::Show_Split(bool ipv6, uint128 base, int parent_prefix, int prefix, uint128 address,
                            const std::string& lead)
{
    ipv6_ = ipv6;
    base_ = base;
    parent_prefix_ = parent_prefix;
    prefix_ = prefix;
    address_ = address;
    lead_ = lead;
    // With s bits between the two prefixes this is 2^s - 1. A /24 cut into /26s has s = 2, and the
    // mask of a /126 is 3, the last of the indexes 0 to 3.
    last_index_ = Host_Mask<Ipv6>(Ipv6::BITS - (prefix - parent_prefix));
    list->Set_Columns(ipv6 ? Table_Columns::IPV6 : Table_Columns::IPV4);
    // Only the list falls back to the standard count; reserve_ keeps the provider, which counts
    // again once a size it allows is shown.
    list->Set_Reserve(Allows(prefix) ? reserve_ : Reserve::STANDARD);
    Show_Page();
}

uint128 Split_View::Index_Of(uint128 address) const
{
    if (ipv6_)
        return Subnet_Index(Net_Block<Ipv6>{base_, parent_prefix_}, prefix_, address);
    return Subnet_Index(Net_Block<Ipv4>{static_cast<std::uint32_t>(base_), parent_prefix_}, prefix_,
                        static_cast<std::uint32_t>(address));
}

// request stays null and subnet true, so each row of a split counts as a provider's subnet.
Table_Row Split_View::Row_At(uint128 index) const
{
    Table_Row row;
    row.ipv6 = ipv6_;
    if (ipv6_)
        row.block6 = Subnet_At(Net_Block<Ipv6>{base_, parent_prefix_}, prefix_, index);
    else
        row.block = Subnet_At(Net_Block<Ipv4>{static_cast<std::uint32_t>(base_), parent_prefix_}, prefix_,
                              static_cast<std::uint32_t>(index));
    return row;
}

// Show_Page shows the rows of the page that holds address_, and the note.
void Split_View::Show_Page()
{
    const auto limit = static_cast<uint128>(list->Rows_At_Most());
    const uint128 index = Index_Of(address_);
    // Pages start at multiples of limit. If the limit were 16, a split into 64 with the address in
    // subnet 37 would start at 37 / 16 * 16 = 32. A split of exactly limit subnets has last_index_
    // = limit - 1 and stays on one page.
    first_ = last_index_ >= limit ? index / limit * limit : 0;
    // The comparison is made without adding 1 to last_index_, which would wrap to 0 for 2^128
    // subnets. The 1 is added only where the result is below limit.
    const uint128 shown = last_index_ - first_ >= limit - 1 ? limit : last_index_ - first_ + 1;
    // The source reads first_ and the network from this view each time a row is made; it holds no
    // copy of them.
    list->Show_Rows(static_cast<long>(shown), [this](long item) { return Row_At(first_ + static_cast<uint128>(item)); });
    note->SetLabel(wx_text(Note_Text()));
    // Wrap puts line breaks into the label, so it follows a fresh SetLabel. The floor of 300 keeps
    // the text readable while the page is narrow or has no size yet.
    note->Wrap(std::max(page_->GetClientSize().x - 10, 300));
    // The wrapped note may have changed its height, so the list gets its final size before
    // Select_Row scrolls in it.
    page_->Layout();
    Select_Row();
}

// A /24 cut into /26s reads "4 subnets of /26, 62 hosts each" when counted the standard way. The
// lead, a size the provider does not allow and a split of several pages each add their part.
std::string Split_View::Note_Text() const
{
    const int steps = prefix_ - parent_prefix_;
    // 2^steps subnets, written as the addresses of a /(128 - steps).
    std::string text = grouped(Ipv6_Count_Text(Ipv6::BITS - steps)) + (steps == 0 ? " subnet of /" : " subnets of /") +
                       std::to_string(prefix_) + ", ";
    if (ipv6_)
        text += grouped(Ipv6_Count_Text(prefix_)) + (prefix_ == Ipv6::BITS ? " address each" : " addresses each");
    else if (const Block_Hosts hosts = Hosts_Of(reserve_, Net_Block<Ipv4>{0, prefix_}); !hosts.provider)
        text += grouped(std::to_string(hosts.count)) + " hosts each";
    else
        text += grouped(std::to_string(hosts.count)) + " hosts each (" + Rules_Of(reserve_).name + ")";
    if (!Allows(prefix_))
        text += "; " + Allowed_Text() + ": counted the standard way";
    if (!lead_.empty())
        text = lead_ + ": " + text;
    const auto limit = static_cast<uint128>(list->Rows_At_Most());
    // The subnets are numbered from 1: the last of ::/0 cut into /128s is
    // number 2^128, which no uint128 holds.
    const uint128 last_shown = first_ + (limit - 1);
    // The texts are one above the indexes: with a limit of 16 and first_ at 32, last_shown is 47
    // and the note says 33 to 48. When last_shown has all bits set, adding 1 would give 0, so
    // 2^128 is written as the addresses of a /0.
    if (last_index_ >= limit)
        text += ". The list holds " + grouped(decimal(limit)) + " rows at most: it shows subnets " +
                grouped(decimal(first_ + 1)) + " to " +
                grouped(last_shown == ~uint128{0} ? Ipv6_Count_Text(0) : decimal(last_shown + 1)) +
                ", those around " + whose_ + " address";
    return text;
}

void Split_View::Cut_Into(int prefix, const std::string& lead)
{
    Show_Split(ipv6_, base_, parent_prefix_, prefix, address_, lead);
}

void Split_View::Set_Reserve(Reserve reserve)
{
    reserve_ = reserve;
    // Before the first Show parent_prefix_ is -1, and the reserve is just kept for it. After that
    // the split is shown again with its own lead_, which Show_Split assigns to itself, leaving it
    // unchanged.
    if (parent_prefix_ >= 0)
        Cut_Into(prefix_, lead_);
}

// The answer depends on the family last shown, and is IPv4's before the first Show.
bool Split_View::Allows(int prefix) const
{
    return ipv6_ ? Size_Allowed<Ipv6>(reserve_, prefix) : Size_Allowed<Ipv4>(reserve_, prefix);
}

std::string Split_View::Allowed_Text() const
{
    return ipv6_ ? Allowed_Sizes<Ipv6>(reserve_) : Allowed_Sizes<Ipv4>(reserve_);
}

void Split_View::Name_Address(const std::string& whose)
{
    // The note on show keeps the former name until Show_Page next writes it.
    whose_ = whose;
}

void Split_View::Follow(uint128 address)
{
    address_ = address;
    const auto limit = static_cast<uint128>(list->Rows_At_Most());
    // The page is turned only when the address falls under another start. With a limit of 16 and
    // first_ at 32, index 40 gives 32 and just moves the selection, while index 50 gives 48 and
    // turns the page.
    if (last_index_ >= limit && Index_Of(address) / limit * limit != first_)
        Show_Page();
    else
        Select_Row();
}

// One row selected: the address's, brought into view. Unselecting all at
// once costs the same for any number of rows.
void Split_View::Select_Row()
{
    // An index below first_ wraps around in uint128 and comes out negative as a long, so the test
    // below catches rows on either side of the page.
    const auto item = static_cast<long>(Index_Of(address_) - first_);
    if (item < 0 || item >= list->GetItemCount())
        return;
    // Item -1 stands for all rows. Without this, a list that allows several selected rows would
    // keep the former ones beside the new one.
    if (list->GetSelectedItemCount() > 0)
        list->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    list->SetItemState(item, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                       wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list->EnsureVisible(item);
}

std::string Split_View::Parent_Text() const
{
    if (ipv6_)
        return Network_Text(Net_Block<Ipv6>{base_, parent_prefix_});
    return Network_Text(Net_Block<Ipv4>{static_cast<std::uint32_t>(base_), parent_prefix_});
}

// ---- The page ----

Split_Page::Split_Page(wxWindow* notebook, long network_style, int bits, int first_prefix)
    : page(new wxPanel(notebook)),
      network_label(new wxStaticText(page, wxID_ANY, "Network")),
      network_text(new wxTextCtrl(page, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, network_style)),
      prefix_label(new wxStaticText(page, wxID_ANY, "New prefix /")),
      prefix_spin(new wxSpinCtrl(page, wxID_ANY, std::to_string(first_prefix), wxDefaultPosition, wxDefaultSize,
                                 wxSP_ARROW_KEYS, 0, bits, first_prefix))
{
}

Split_Page::~Split_Page() = default;

// Makes view, which is null until then, so this must run before anything uses it,
// Name_For_Screen_Readers included. The parts are stacked in the order they are pushed: the first
// line, the window's lines, the note, the list.
void Split_Page::Finish(std::initializer_list<wxSizer*> lines, const std::string& whose, long list_style)
{
    view = std::make_unique<Split_View>(page, whose, list_style);
    std::vector<wxSizerItem*> parts{
        Page_Part(Line_Of({{network_label, 5}, {network_text, 10}, {prefix_label, 5}, {prefix_spin}}))};
    for (wxSizer* line : lines)
        parts.push_back(Page_Part(line));
    parts.push_back(Page_Part(view->note));
    parts.push_back(Page_Part(view->list));
    Stack_Page(page, parts);
}

// The leading :: is needed in the calls below, because this method's name hides the free function
// of the same name.
void Split_Page::Name_For_Screen_Readers()
{
    ::Name_For_Screen_Readers(network_text, "Network to split");
    ::Name_For_Screen_Readers(prefix_spin, "New prefix length");
    ::Name_For_Screen_Readers(view->list, "Subnets");
    Tie_Label(network_label, {network_text});
    Tie_Label(prefix_label, {prefix_spin});
}
