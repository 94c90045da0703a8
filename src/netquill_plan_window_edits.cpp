// The Address Plan window's edits: each goes through the plan editor, asks
// what it needs in a small box, shows what went wrong in an error box, and
// leaves the selection on the block it changed.
#include <algorithm>
#include <type_traits>

#include <wx/textdlg.h>

#include "netquill_ipv6.h"
#include "netquill_plan_notes.h"
#include "netquill_plan_window.h"
#include "netquill_random.h"
#include "netquill_report.h"

namespace {

// Ask_Text asks for a line of text in a box; false when it was cancelled.
bool Ask_Text(wxWindow* parent, const wxString& question, const wxString& title, wxString* answer)
{
    // The box opens on the text already in *answer, so a caller sets its default there. *answer
    // changes only on OK; a cancel leaves it as it was.
    wxTextEntryDialog box(parent, question, title, *answer);
    if (box.ShowModal() != wxID_OK)
        return false;
    *answer = box.GetValue().Trim(true).Trim(false);
    return true;
}

// Read_Network reads an IPv4 or an IPv6 network, host bits dropped.
bool Read_Network(const std::string& text, Plan_Block* network, std::string* error)
{
    // The form of the text picks the family first, so an error comes from the parser of that
    // family.
    if (Is_Ipv6_Text(text)) {
        Net_Block<Ipv6> block{0, 0};
        if (!Parse_Ipv6_Network(text, &block, error))
            return false;
        *network = Plan_Block(true, block.base, block.prefix);
        return true;
    }
    std::uint32_t ip = 0, mask = 0;
    if (!Parse_Address_Mask(text, &ip, &mask, error))
        return false;
    *network = Plan_Block(false, ip & mask, change_mask_to_bit_from_hex(mask));
    return true;
}

// Roots_Of is the ranges of the roots of family F in plan: what a random
// network must not overlap.
template <class F>
std::vector<Net_Range<F>> Roots_Of(const Address_Plan& plan)
{
    std::vector<Net_Range<F>> roots;
    // Roots of the other family are passed over. base is wide enough for IPv6, so it is cast down
    // to the value type of F.
    for (const Plan_Block& root : plan.networks)
        if (root.ipv6 == std::is_same_v<F, Ipv6>)
            roots.push_back(Range_Of(Net_Block<F>{static_cast<typename F::Value>(root.base), root.prefix}));
    return roots;
}

// Draw_Root draws one network of prefix from pool that overlaps no root of
// plan; false when none is left.
template <class F>
bool Draw_Root(const Address_Plan& plan, const std::vector<Net_Block<F>>& pool, int prefix, Plan_Block* drawn)
{
    std::vector<Net_Block<F>> networks;
    if (!Draw_Networks<F>(pool, prefix, Roots_Of<F>(plan), 1, System_Random, &networks))
        return false;
    *drawn = Plan_Block(std::is_same_v<F, Ipv6>, networks.at(0).base, networks.at(0).prefix);
    return true;
}

}  // namespace

void Plan_Window::Divide(bool in_two)
{
    const Block_Path path = Selected_Path();
    // Can answers alike for both divide commands, so the one test serves either. The empty path is
    // tested too, because Block_At needs a block to go to.
    if (path.empty() || !Can(PLAN_DIVIDE_TWO))
        return;
    // block refers into the editor's plan, so its key is copied now and block is not read once the
    // edit is made.
    const Plan_Block& block = Block_At(editor.Plan(), path);
    const Block_Key key = Key_Of(block);
    int prefix = block.prefix + 1;
    if (!in_two) {
        // The offer ends 20 levels down or at the family's last bit: an IPv4 /16 gets min(32, 36)
        // = 32, an IPv6 /48 gets min(128, 68) = 68.
        const int most = std::min(block.Bits(), block.prefix + 20);
        // Four parts are proposed where there is room: a /24 offers 26, while a /31 is held to 32.
        wxString answer = wxString::Format("%d", std::min(block.prefix + 2, most));
        if (!Ask_Text(this,
                      wx_text("Divide " + Block_Text(block) + " into blocks of prefix length (/" +
                              std::to_string(block.prefix + 1) + " to /" + std::to_string(most) + "):"),
                      "Divide Into", &answer))
            return;
        long typed = 0;
        if (answer.StartsWith("/"))
            answer.Remove(0, 1);
        // This test turns away text that is no number and keeps the cast to int in range. Any
        // other prefix goes to editor.Divide, and a refusal there is shown in the box after it.
        if (!answer.ToLong(&typed) || typed < 0 || typed > 128) {
            Report_Error("Divide Error", "\"" + answer.utf8_string() + "\" is not a prefix length: type one from " +
                                             std::to_string(block.prefix + 1) + " to " + std::to_string(most) + ".");
            return;
        }
        prefix = static_cast<int>(typed);
    }
    std::string error;
    if (!editor.Divide(path, prefix, &error)) {
        Report_Error("Divide Error", error);
        return;
    }
    // The block is marked open before Changed makes its rows again, so that the new parts are
    // shown. Dividing changes only what lies beneath the block, so path and key still name it.
    outline.Set_Open(key, true);
    Changed(&path, &key, 0);
}

void Plan_Window::Join()
{
    const Block_Path path = Selected_Path();
    if (path.empty() || !Can(PLAN_JOIN))
        return;
    const Plan_Block& block = Block_At(editor.Plan(), path);
    const Block_Key key = Key_Of(block);
    // The question is asked only when Has_Notes finds something on a part. No is the default
    // button, and only Yes goes on.
    const bool notes =
        std::any_of(block.parts.begin(), block.parts.end(), [](const Plan_Block& p) { return Has_Notes(p); });
    if (notes && wxMessageBox(wx_text("The parts of " + Block_Text(block) +
                                      " carry names, notes or colours, which joining them takes away (Undo brings "
                                      "them back).\n\nJoin them?"),
                              "Join Parts", wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) != wxYES)
        return;
    std::string error;
    if (!editor.Join(path, &error)) {
        Report_Error("Join Error", error);
        return;
    }
    Changed(&path, &key, 0);
}

// The free block is filled inside the block that holds it, as --plan places
// blocks by host counts.
void Plan_Window::Fill()
{
    const Outline_Row* row = Selected();
    if (row == nullptr || !Can(PLAN_FILL))
        return;
    // Free space is no block of the plan and Selected_Path gives it no path, so a block is made
    // from the row's own values. The copy also outlives the row, which goes when the rows are made
    // again.
    const Plan_Block free(row->ipv6, row->base, row->prefix);
    const long item = tree->Selected_Row();
    wxString answer;
    if (!Ask_Text(this,
                  wx_text("Hosts of each block to place in " + Block_Text(free) +
                          ", each with an optional name, such as:\n120=servers,60=lab,10"),
                  "Fill From Host Counts", &answer))
        return;
    std::vector<Plan_Request> requests;
    std::string error;
    const Block_Path holder = Holding_Path(editor.Plan(), free.ipv6, free.base);
    // Fill runs only when the requests parse, so error holds the message of whichever step failed.
    if (!Parse_Plan_Requests(answer.utf8_string(), &requests, &error) ||
        !editor.Fill(holder, free, requests, &error)) {
        Report_Error("Fill Error", error);
        return;
    }
    // The free row may be gone after the fill, so no key is given and the selection stays on its
    // row number.
    Changed(&holder, nullptr, item);
}

void Plan_Window::Add_Network()
{
    wxString answer;
    if (!Ask_Text(this, "Network to add, IPv4 or IPv6, such as 10.0.0.0/16 or 2001:db8::/48:", "Add Network",
                  &answer))
        return;
    Plan_Block network;
    std::string error;
    if (!Read_Network(answer.utf8_string(), &network, &error) || !editor.Add_Network(network, &error)) {
        Report_Error("Add Network Error", error);
        return;
    }
    const Block_Key key = Key_Of(network);
    // An empty path stands for the top level, so the rows of all the roots are made again, the new
    // one among them.
    const Block_Path roots;
    Changed(&roots, &key, 0);
}

// The prefix says the family: /8 to /32 a private IPv4 network, /48 to /64
// a unique local IPv6 one.
void Plan_Window::Add_Random_Network()
{
    wxString answer = "/24";
    if (!Ask_Text(this,
                  "Prefix length of the new network: /8 to /32 for a private IPv4 network (10.0.0.0/8, "
                  "172.16.0.0/12, 192.168.0.0/16),\n/48 to /64 for a unique local IPv6 one (fd00::/8):",
                  "Random Private Network", &answer))
        return;
    if (answer.StartsWith("/"))
        answer.Remove(0, 1);
    long prefix = 0;
    const bool number = answer.ToLong(&prefix);
    // The two ranges do not meet, so at most one flag is true. 40 lies between them and sets
    // neither, as does text that is no number.
    const bool ipv4 = number && prefix >= PRIVATE_SHORTEST && prefix <= PRIVATE_LONGEST;
    const bool ipv6 = number && prefix >= ULA_SHORTEST && prefix <= ULA_LONGEST;
    if (!ipv4 && !ipv6) {
        Report_Error("Random Private Network Error",
                     "\"" + answer.utf8_string() + "\" is not a prefix length: type one from 8 to 32 (IPv4) or "
                     "from 48 to 64 (IPv6).");
        return;
    }
    Plan_Block network;
    // Exactly one flag is true here, so testing ipv4 alone picks the pool and the family.
    const bool drawn = ipv4 ? Draw_Root<Ipv4>(editor.Plan(), Private_Pool(), static_cast<int>(prefix), &network)
                            : Draw_Root<Ipv6>(editor.Plan(), Ula_Pool(), static_cast<int>(prefix), &network);
    std::string error;
    if (!drawn) {
        Report_Error("Random Private Network Error",
                     "No " + std::string(ipv4 ? "private IPv4" : "unique local IPv6") + " /" +
                         std::to_string(prefix) + " is left that overlaps no network of the plan.");
        return;
    }
    // The draw avoids the roots, but the editor can still refuse the network, and then the plan's
    // rows are left alone.
    if (!editor.Add_Network(network, &error)) {
        Report_Error("Random Private Network Error", error);
        return;
    }
    const Block_Key key = Key_Of(network);
    const Block_Path roots;
    Changed(&roots, &key, 0);
}

void Plan_Window::Choose_Reserve()
{
    const Reserve chosen = reserve->Chosen();
    // Choosing the provider the plan already has is no edit, so version and the title stay as they
    // are.
    if (chosen == editor.Plan().reserve)
        return;
    Block_Key key;
    bool free = false;
    const bool selected = Selected_Key(&key, &free);
    const long item = tree->Selected_Row();
    editor.Set_Reserve(chosen);
    // The blocks stay the same, so no rows are made again; Show_Rows hands the new provider to the
    // tree. With no row selected, item is negative and row 0 is the fallback.
    Changed(nullptr, selected ? &key : nullptr, std::max(item, 0L));
}

void Plan_Window::Remove()
{
    const Block_Path path = Selected_Path();
    if (path.empty())
        return;
    // The row number is read before the edit, since the block's key will name nothing afterwards.
    const long item = tree->Selected_Row();
    editor.Remove(path);
    // Dropping the last step gives the block that held the removed one: {0, 2} leaves {0}. A root
    // such as {1} leaves the empty path, which makes all the rows again.
    const Block_Path holder(path.begin(), path.end() - 1);
    Changed(&holder, nullptr, item);
}

void Plan_Window::Edit_Notes()
{
    const Block_Path path = Selected_Path();
    if (path.empty())
        return;
    const Plan_Block& block = Block_At(editor.Plan(), path);
    const Block_Key key = Key_Of(block);
    Notes_Dialog dialog(this, block);
    if (dialog.ShowModal() != wxID_OK)
        return;
    std::int32_t color = NO_COLOR;
    // The colour is read before anything is stored, so a bad one leaves the name and note
    // unchanged as well.
    if (!Read_Colour(dialog.colour_text->GetValue(), &color)) {
        Report_Error("Colour Error", "A colour is written #rrggbb, such as #a0c4ff, or left empty for none.");
        return;
    }
    // A block without notes is compared with empty ones, so OK on an untouched dialog is no edit.
    const Block_Notes none;
    const Block_Notes& was = block.notes ? *block.notes : none;
    if (was.name == dialog.Name() && was.note == dialog.Note() && was.color == color)
        return;
    editor.Set_Notes(path, dialog.Name(), dialog.Note(), color);
    // Notes add and remove no rows, so null is passed and the present rows are shown again.
    Changed(nullptr, &key, 0);
}

// The selection goes to the block the undo or redo changed, or stays on the
// row where it was when that block is gone.
void Plan_Window::Undo_Redo(bool undo)
{
    const long item = tree->Selected_Row();
    const Plan_Editor::Step step = undo ? editor.Undo() : editor.Redo();
    if (!step.done)
        return;
    // The path names a block still there when each step of it does.
    const std::vector<Plan_Block>* blocks = &editor.Plan().networks;
    const Plan_Block* block = nullptr;
    // Each index is checked because the step may have taken the block away. For {0, 2} after a
    // divide is undone, root 0 is found, but it has no parts, so 2 is out of range and block ends
    // null. An empty path leaves it null too.
    for (std::size_t at : step.block) {
        block = at < blocks->size() ? &(*blocks)[at] : nullptr;
        if (block == nullptr)
            break;
        blocks = &block->parts;
    }
    const Block_Key key = block != nullptr ? Key_Of(*block) : Block_Key{};
    // Rows are made again only when the step says parts changed, and then only those under
    // parts_of.
    Changed(step.parts ? &step.parts_of : nullptr, block != nullptr ? &key : nullptr, std::max(item, 0L));
}
