// The Subnets window's Summarise page: lists of networks, ranges and
// addresses of both families, read line by line as "netquill --summarize -"
// reads them, and the fewest blocks that cover them.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "netquill_plan_cli.h"
#include "netquill_subnets.h"

namespace {

// The items of a list, each family apart, and the first two read.
struct Page_Lists {
    std::vector<Net_Range<Ipv4>> v4;
    std::vector<Net_Range<Ipv6>> v6;
    std::vector<Net_Item> first_two;
};

// read_lines adds each line of text that is not blank to *lists, read as the
// command line reads a line of "--summarize -" (Parse_Line_Item: an item of
// either family, or a row the page's own tables write); bad lines go to
// *problems as "Line N: problem", after where ("" for the main list).
void read_lines(const wxString& text, const std::string& where, Page_Lists* lists, std::vector<std::string>* problems)
{
    const std::string all = text.utf8_string();
    std::size_t start = 0;
    for (unsigned long number = 1; start <= all.size(); ++number) {
        std::size_t end = all.find('\n', start);
        if (end == std::string::npos)
            end = all.size();
        const std::string_view line(all.data() + start, end - start);
        start = end + 1;
        if (line.find_first_not_of(" \t\r") == std::string_view::npos)
            continue;
        Net_Item item;
        std::string error;
        if (!Parse_Line_Item(line, &item, &error)) {
            problems->push_back(where + "Line " + std::to_string(number) + ": " + error);
            continue;
        }
        if (item.ipv6)
            lists->v6.push_back(item.v6);
        else
            lists->v4.push_back(item.v4);
        if (lists->first_two.size() < 2)
            lists->first_two.push_back(item);
    }
}

// relation_line tells how the first of two items stands to the second; ""
// for items of two families, which the command line does not compare.
std::string relation_line(const std::vector<Net_Item>& items)
{
    if (items.size() != 2 || items[0].ipv6 != items[1].ipv6)
        return "";
    const Relation relation =
        items[0].ipv6 ? Compare_Ranges(items[0].v6, items[1].v6) : Compare_Ranges(items[0].v4, items[1].v4);
    return "Line 1 to line 2: " + std::string(Relation_Name(relation)) + "\n";
}

}  // namespace

void Subnets_Window::Build_Summary_Page()
{
    summary_page = new wxPanel(notebook);
    wxPanel* p = summary_page;
    summary_include_label = new wxStaticText(p, wxID_ANY, "Networks, ranges and addresses, one a line");
    summary_include_text = new wxTextCtrl(p, wxID_ANY, "", wxDefaultPosition, wxSize(-1, 70), wxTE_MULTILINE);
    summary_exclude_label = new wxStaticText(p, wxID_ANY, "Leave out (optional)");
    summary_exclude_text = new wxTextCtrl(p, wxID_ANY, "", wxDefaultPosition, wxSize(-1, 70), wxTE_MULTILINE);
    summary_note = new wxStaticText(p, wxID_ANY, "");
    summary_list = new Block_List(p, Table_Columns::IPV4);

    auto* inputs = new wxFlexGridSizer(2, 2, 2, 10);
    inputs->AddGrowableCol(0, 2);
    inputs->AddGrowableCol(1, 1);
    inputs->Add(summary_include_label);
    inputs->Add(summary_exclude_label);
    inputs->Add(summary_include_text, 0, wxEXPAND);
    inputs->Add(summary_exclude_text, 0, wxEXPAND);
    Stack_Page(p, {Page_Part(inputs), Page_Part(summary_note), Page_Part(summary_list)});
}

void Subnets_Window::Recompute_Summary()
{
    std::vector<std::string> problems;
    Page_Lists include, exclude;
    read_lines(summary_include_text->GetValue(), "", &include, &problems);
    read_lines(summary_exclude_text->GetValue(), "Leave out, ", &exclude, &problems);
    // The columns are those the command line's CSV has: IPv6's when every
    // item to summarise is IPv6, IPv4's host columns when any is IPv4.
    summary_list->Set_Columns(include.v6.empty()   ? Table_Columns::IPV4
                              : include.v4.empty() ? Table_Columns::IPV6
                                                   : Table_Columns::MIXED);
    const bool two_lines = include.v4.size() + include.v6.size() == 2;
    summary = Summarize<Ipv4>(std::move(include.v4), std::move(exclude.v4));
    summary6 = Summarize<Ipv6>(std::move(include.v6), std::move(exclude.v6));

    const std::size_t blocks = summary.size() + summary6.size();
    std::string note = two_lines && problems.empty() ? relation_line(include.first_two) : "";
    note += grouped(blocks) + (blocks == 1 ? " block" : " blocks");
    // A pasted file of bad lines would push the table out of the window: the
    // first few are told, and how many more there are.
    constexpr std::size_t PROBLEMS_TOLD = 6;
    for (std::size_t i = 0; i < problems.size() && i < PROBLEMS_TOLD; ++i)
        note += "\n" + problems[i];
    if (problems.size() > PROBLEMS_TOLD)
        note += "\n" + grouped(problems.size() - PROBLEMS_TOLD) + " more bad lines";
    summary_note->SetLabel(wx_text(note));
    summary_page->Layout();
    summary_list->Show_Rows(static_cast<long>(blocks), [this](long item) {
        Table_Row row;
        const auto i = static_cast<std::size_t>(item);
        row.ipv6 = i >= summary.size();
        if (row.ipv6)
            row.block6 = summary6[i - summary.size()];
        else
            row.block = summary[i];
        return row;
    });
}

