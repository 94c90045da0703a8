// The Address Plan window driven as a user drives it: opened by its shortcut
// and both context menus, a plan file opened, blocks divided and joined with
// the keys (and the question when the parts carry names), undone and redone,
// saved and read back byte for byte, the Reserved choice worked with the
// keys and its host counts, random private networks added, the question
// before unsaved changes are lost or a file changed elsewhere is
// overwritten, a bad file's one box, the calculator loaded from the tree and
// followed by it, and the copy set aside every few seconds offered back
// after a crash.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtk/gtk.h>

#include <wx/filedlg.h>
#include <wx/settings.h>
#include <wx/textdlg.h>

#include "gui_harness.h"
#include "netquill_autosave.h"
#include "netquill_plan_notes.h"
#include "netquill_plan_rows.h"
#include "netquill_plan_window.h"
#include "netquill_state.h"

namespace {

// A plan as Netquill writes it: a root with two parts, the second with a
// named part of its own, and an IPv6 root.
constexpr const char LAB_PLAN[] = R"({
  "format": "netquill-plan",
  "version": 1,
  "networks": [
    {
      "network": "10.0.0.0/16",
      "name": "Paris",
      "blocks": [
        {
          "network": "10.0.0.0/24",
          "name": "DMZ"
        },
        {
          "network": "10.0.1.0/24",
          "name": "Prod",
          "blocks": [
            {
              "network": "10.0.1.0/26",
              "name": "db"
            }
          ]
        }
      ]
    },
    {
      "network": "2001:db8::/48",
      "name": "Paris v6"
    }
  ]
}
)";

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_file(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string plan_text(const Address_Plan& plan)
{
    std::string text;
    Write_Plan(plan, &text);
    return text;
}

// AnswerBox expects a message box titled title whose text holds part, and
// answers it with answer.
class AnswerBox : public wxExpectModalBase<wxMessageDialog, AnswerBox> {
public:
    AnswerBox(const wxString& title, const wxString& part, int answer)
        : title_(title), part_(part), answer_(answer) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetCaption(), title_);
        EXPECT_NE(dialog->GetMessage().Find(part_), wxNOT_FOUND) << text(dialog->GetMessage());
        return answer_;
    }
    wxString GetDefaultDescription() const override { return "box \"" + title_ + "\""; }

private:
    wxString title_;
    wxString part_;
    int answer_;
};

// AnswerText answers a box that asks for a line of text with answer.
class AnswerText : public wxExpectModalBase<wxTextEntryDialog, AnswerText> {
public:
    AnswerText(const wxString& title, const wxString& answer) : title_(title), answer_(answer) {}

protected:
    int OnInvoked(wxTextEntryDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetTitle(), title_);
        dialog->SetValue(answer_);
        return wxID_OK;
    }
    wxString GetDefaultDescription() const override { return "question \"" + title_ + "\""; }

private:
    wxString title_;
    wxString answer_;
};

// AnswerNotes fills the notes dialog's fields and presses OK.
class AnswerNotes : public wxExpectModalBase<Notes_Dialog, AnswerNotes> {
public:
    AnswerNotes(const char* name, const char* note, const char* colour) : name_(name), note_(note), colour_(colour) {}

protected:
    int OnInvoked(Notes_Dialog* dialog) const override
    {
        dialog->name_text->SetValue(wxString::FromUTF8(name_));
        dialog->note_text->SetValue(wxString::FromUTF8(note_));
        dialog->colour_text->SetValue(colour_);
        return wxID_OK;
    }
    wxString GetDefaultDescription() const override { return "notes dialog"; }

private:
    const char* name_;
    const char* note_;
    const char* colour_;
};

// Has_Focus is true when GTK's focus in frame is control's or inside it: a
// wxChoice's focus is in the button GTK puts inside it, where
// wxWindow::FindFocus does not see it.
bool Has_Focus(wxWindow* frame, wxWindow* control)
{
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(frame->GetHandle()));
    GtkWidget* widget = GTK_WIDGET(control->GetHandle());
    return focus != nullptr && (focus == widget || gtk_widget_is_ancestor(focus, widget));
}

// atk_name is the name a screen reader reads for window.
std::string atk_name(wxWindow* window)
{
    const char* name = atk_object_get_name(gtk_widget_get_accessible(GTK_WIDGET(window->GetHandle())));
    return name != nullptr ? name : "";
}

// labelled_by is the name of the label tied to window, "" for none.
std::string labelled_by(wxWindow* window)
{
    std::string label;
    AtkRelationSet* relations = atk_object_ref_relation_set(gtk_widget_get_accessible(GTK_WIDGET(window->GetHandle())));
    if (AtkRelation* relation = atk_relation_set_get_relation_by_type(relations, ATK_RELATION_LABELLED_BY)) {
        GPtrArray* targets = atk_relation_get_target(relation);
        if (targets->len > 0)
            label = atk_object_get_name(ATK_OBJECT(g_ptr_array_index(targets, 0)));
    }
    g_object_unref(relations);
    return label;
}

// CheckNotesNames checks what a screen reader reads in the notes dialog,
// and cancels it.
class CheckNotesNames : public wxExpectModalBase<Notes_Dialog, CheckNotesNames> {
protected:
    int OnInvoked(Notes_Dialog* dialog) const override
    {
        const struct {
            wxTextCtrl* field;
            const char* name;
            const char* label;
        } fields[] = {{dialog->name_text, "Name", "Name"},
                      {dialog->note_text, "Note", "Note"},
                      {dialog->colour_text, "Colour, as #rrggbb, or empty for none", "Colour (#rrggbb)"}};
        for (const auto& f : fields) {
            EXPECT_EQ(atk_name(f.field), f.name);
            EXPECT_EQ(labelled_by(f.field), f.label) << f.name;
        }
        EXPECT_EQ(dialog->name_text->GetValue(), "DMZ");
        return wxID_CANCEL;
    }
    wxString GetDefaultDescription() const override { return "notes dialog"; }
};

class PlanWindowTest : public NetquillTest {
protected:
    void SetUp() override
    {
        dir = Test_Root();
        std::system(("rm -rf '" + dir + "/state' '" + dir + "'/*.nqplan").c_str());
        NetquillTest::SetUp();
        if (HasFatalFailure() || main_dialog->GetPosition() == wxPoint(0, 0))
            return;
        const long changes = Window_Changes();
        main_dialog->Move(0, 0);
        Wait_Dock_Timer(changes);
        // Mutter frames its windows in shadows that Docked does not allow
        // for; the docking tests check the docking there by the frames.
        if (Under_Mutter())
            return;
        ASSERT_TRUE(Wait_Docked(main_dialog)) << Docked(main_dialog);
    }

    // The window is thrown away with what it holds: a test that leaves
    // changes leaves them aside, and the next SetUp clears them.
    void TearDown() override
    {
        if (Plan_Window* window = Open_Plan_Window())
            window->Destroy();
        EXPECT_TRUE(Wait_For([] { return Open_Plan_Window() == nullptr; }));
        NetquillTest::TearDown();
    }

    Plan_Window* Open_By_Shortcut()
    {
        Focus(main_dialog->ip_text);
        Press(PLAN_KEY, PLAN_MODIFIERS);
        return Wait_Shown(Open_Plan_Window, true);
    }

    // Open_Lab writes LAB_PLAN to lab.nqplan and opens the window on it, as
    // `netquill lab.nqplan` does.
    Plan_Window* Open_Lab()
    {
        write_file(dir + "/lab.nqplan", LAB_PLAN);
        Open_Plan_Window_On_File(wxString::FromUTF8(dir + "/lab.nqplan"));
        Plan_Window* window = Wait_Shown(Open_Plan_Window, true);
        if (window != nullptr)
            Wait_Laid_Out(window);
        return window;
    }

    // Click_Row clicks row item of the tree, which selects it and gives the
    // tree the keyboard.
    void Click_Row(Plan_Window* window, long item)
    {
        wxRect rect;
        ASSERT_TRUE(window->tree->GetItemRect(item, rect));
        const wxPoint at = window->tree->ClientToScreen(wxPoint(rect.x + 60, rect.y + rect.height / 2));
        // A second click on the same row within the double-click time is a
        // double click, which opens the row's notes: wait it out.
        const long double_click_ms = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC);
        Wait_For([this, double_click_ms] { return (wxGetLocalTimeMillis() - last_click).ToLong() > double_click_ms; });
        sim.MouseMove(at);
        sim.MouseClick();
        last_click = wxGetLocalTimeMillis();
        ASSERT_TRUE(Wait_For([window, item] { return window->tree->Selected_Row() == item; }))
            << "row " << item << " not selected";
        Catch_Up();
    }

    // Rows is each row's network and name columns, "10.0.0.0/24 DMZ", with
    // the network column's marks and indentation as drawn.
    static std::vector<std::string> Rows(Plan_Window* window)
    {
        std::vector<std::string> rows;
        for (long item = 0; item < window->tree->GetItemCount(); ++item)
            rows.push_back(text(window->tree->Text(item, 0) + " | " + window->tree->Text(item, NAME_COLUMN)));
        return rows;
    }

    static std::string Selected_Network(Plan_Window* window)
    {
        const long item = window->tree->Selected_Row();
        return item < 0 ? std::string() : text(window->tree->Text(item, 0).AfterLast(' '));
    }

    std::string dir;
    wxLongLong last_click = 0;  // when Click_Row last clicked
};

TEST_F(PlanWindowTest, OpensByShortcutAndFromBothContextMenus)
{
    MyDialog_Result* details = main_dialog->result_dialog;
    struct Way {
        const char* name;
        std::function<void()> open;
    };
    // The menus: "Copy Report", Subnets, IPv6, then the plan's item.
    const Way ways[] = {
        {"Ctrl+Shift+P in the main window", [&] { Open_By_Shortcut(); }},
        {"the main window's context menu", [&] { Choose_From_Context_Menu(main_dialog->ip_label, 4); }},
        {"the details window's context menu", [&] { Choose_From_Context_Menu(details->stat_ip_value, 4); }},
    };
    const wxRect calculator = main_dialog->GetRect();
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        way.open();
        Plan_Window* window = Wait_Shown(Open_Plan_Window, false);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetTitle(), "Untitled - Address Plan");
        EXPECT_EQ(window->tree->GetItemCount(), 0);
        window->Close();
        ASSERT_TRUE(Wait_For([] { return Open_Plan_Window() == nullptr; }));
        Catch_Up();
    }
    EXPECT_EQ(main_dialog->GetRect(), calculator) << "the calculator moved or changed its size";
    if (Under_Mutter())
        return;
    EXPECT_EQ(main_dialog->GetSize(), wxSize(MAIN_WIDTH, MAIN_HEIGHT));
    EXPECT_TRUE(Docked(main_dialog));
}

// The rows of LAB_PLAN as it opens: the roots show their parts, a closed
// block with parts has ▸, free space fills the rest of the /16 in the
// fewest blocks.
const std::vector<std::string> LAB_ROWS = {
    "▾ 10.0.0.0/16 | Paris",       "       10.0.0.0/24 | DMZ", "    ▸ 10.0.1.0/24 | Prod",
    "       10.0.2.0/23 | (free)", "       10.0.4.0/22 | (free)", "       10.0.8.0/21 | (free)",
    "       10.0.16.0/20 | (free)", "       10.0.32.0/19 | (free)", "       10.0.64.0/18 | (free)",
    "       10.0.128.0/17 | (free)", "   2001:db8::/48 | Paris v6",
};

TEST_F(PlanWindowTest, DividesJoinsUndoesRedoesAndSavesWithTheKeys)
{
    Plan_Window* window = Open_Lab();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Rows(window), LAB_ROWS);
    EXPECT_EQ(window->GetTitle(), "lab.nqplan - Address Plan");

    // A click loads the block into the main window, which marks it.
    Click_Row(window, 1);
    EXPECT_EQ(The_Calculator().master_ip, 0x0a000000u);
    EXPECT_EQ(The_Calculator().master_mask, 0xffffff00u);
    EXPECT_TRUE(window->tree->Marked(1));
    EXPECT_FALSE(window->tree->Marked(0));

    Press('D', wxMOD_CONTROL);
    EXPECT_EQ(Selected_Network(window), "10.0.0.0/24");
    EXPECT_EQ(text(window->tree->Text(1, 0)), "    ▾ 10.0.0.0/24");
    EXPECT_EQ(text(window->tree->Text(2, 0)), "           10.0.0.0/25");
    EXPECT_EQ(text(window->tree->Text(3, 0)), "           10.0.0.128/25");
    EXPECT_EQ(window->GetTitle(), "*lab.nqplan - Address Plan");

    // Left hides the parts, Right shows them and then steps into them; Left
    // on a part steps out to its block.
    Press(WXK_LEFT);
    EXPECT_EQ(text(window->tree->Text(1, 0)), "    ▸ 10.0.0.0/24");
    EXPECT_EQ(window->tree->GetItemCount(), static_cast<long>(LAB_ROWS.size()));
    Press(WXK_RIGHT);
    EXPECT_EQ(window->tree->GetItemCount(), static_cast<long>(LAB_ROWS.size()) + 2);
    Press(WXK_RIGHT);
    EXPECT_EQ(Selected_Network(window), "10.0.0.0/25");
    Press(WXK_LEFT);
    EXPECT_EQ(Selected_Network(window), "10.0.0.0/24");

    // Parts without names join back without a question; undo and redo
    // bring the parts back and take them away again.
    Press('J', wxMOD_CONTROL);
    EXPECT_EQ(Rows(window), LAB_ROWS);
    EXPECT_EQ(window->GetTitle(), "*lab.nqplan - Address Plan");
    Press('Z', wxMOD_CONTROL);
    EXPECT_EQ(window->tree->GetItemCount(), static_cast<long>(LAB_ROWS.size()) + 2);
    EXPECT_EQ(Selected_Network(window), "10.0.0.0/24");
    Press('Z', wxMOD_CONTROL);
    EXPECT_EQ(Rows(window), LAB_ROWS);
    EXPECT_EQ(window->GetTitle(), "lab.nqplan - Address Plan") << "undone back to the file";
    Press('Z', wxMOD_CONTROL | wxMOD_SHIFT);
    Press('Z', wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_EQ(Rows(window), LAB_ROWS);
    EXPECT_EQ(window->GetTitle(), "*lab.nqplan - Address Plan");

    // Prod's part has a name: the join asks, and No leaves it.
    Press(WXK_DOWN);
    ASSERT_EQ(Selected_Network(window), "10.0.1.0/24");
    wxTEST_DIALOG(Press('J', wxMOD_CONTROL), AnswerBox("Join Parts", "carry names, notes or colours", wxID_NO));
    EXPECT_FALSE(Block_At(window->Editor().Plan(), {0, 1}).parts.empty());
    wxTEST_DIALOG(Press('J', wxMOD_CONTROL), AnswerBox("Join Parts", "10.0.1.0/24", wxID_YES));
    EXPECT_TRUE(Block_At(window->Editor().Plan(), {0, 1}).parts.empty());
    EXPECT_EQ(Selected_Network(window), "10.0.1.0/24");

    // Saved, the file is the canonical text of the plan, read back the same.
    Press('S', wxMOD_CONTROL);
    EXPECT_EQ(window->GetTitle(), "lab.nqplan - Address Plan");
    std::string expected = LAB_PLAN;
    const std::string prod_parts = R"(,
          "blocks": [
            {
              "network": "10.0.1.0/26",
              "name": "db"
            }
          ])";
    expected.erase(expected.find(prod_parts), prod_parts.size());
    EXPECT_EQ(read_file(dir + "/lab.nqplan"), expected);
    Address_Plan read;
    std::string error;
    ASSERT_TRUE(Read_Plan_File(dir + "/lab.nqplan", &read, &error)) << error;
    EXPECT_EQ(plan_text(read), expected);
}

TEST_F(PlanWindowTest, FillsNamesAddsAndRemovesThroughTheirBoxes)
{
    Plan_Window* window = Open_Lab();
    ASSERT_NE(window, nullptr);
    Click_Row(window, 3);  // 10.0.2.0/23, free
    wxTEST_DIALOG(Press('F', wxMOD_CONTROL | wxMOD_SHIFT), AnswerText("Fill From Host Counts", "100=web,20"));
    EXPECT_EQ(text(window->tree->Text(3, 0) + " | " + window->tree->Text(3, NAME_COLUMN)), "       10.0.2.0/25 | web");
    EXPECT_EQ(text(window->tree->Text(4, 0) + " | " + window->tree->Text(4, NAME_COLUMN)), "       10.0.2.128/27 | ");
    EXPECT_EQ(text(window->tree->Text(5, NAME_COLUMN)), FREE_TEXT);

    // A host count too large for the free block says so, and changes nothing.
    Click_Row(window, 5);
    const std::string before = plan_text(window->Editor().Plan());
    wxTEST_DIALOG(Press('F', wxMOD_CONTROL | wxMOD_SHIFT), AnswerText("Fill From Host Counts", "5000"),
                  AnswerBox("Fill Error", "lacks", wxID_OK));
    EXPECT_EQ(plan_text(window->Editor().Plan()), before);

    // Divide Into asks for the prefix, and refuses one that is no prefix.
    Click_Row(window, 1);
    wxTEST_DIALOG(Press('D', wxMOD_CONTROL | wxMOD_SHIFT), AnswerText("Divide Into", "x"),
                  AnswerBox("Divide Error", "\"x\" is not a prefix length: type one from 25 to 32.", wxID_OK));
    wxTEST_DIALOG(Press('D', wxMOD_CONTROL | wxMOD_SHIFT), AnswerText("Divide Into", "/26"));
    EXPECT_EQ(Block_At(window->Editor().Plan(), {0, 0}).parts.size(), 4u);
    EXPECT_EQ(text(window->tree->Text(5, 0)), "           10.0.0.192/26");
    EXPECT_EQ(Selected_Network(window), "10.0.0.0/24");
    Press('Z', wxMOD_CONTROL);

    wxTEST_DIALOG(Press(WXK_F2), AnswerNotes("DMZ-edge", "public side", "#A0C4FF"));
    EXPECT_EQ(text(window->tree->Text(1, NAME_COLUMN)), "DMZ-edge");
    EXPECT_EQ(text(window->tree->Text(1, NOTE_COLUMN)), "public side");
    EXPECT_EQ(text(window->tree->Text(1, COLOUR_COLUMN)), "#a0c4ff");
    EXPECT_EQ(Selected_Network(window), "10.0.0.0/24");

    // Roots may not overlap; a root that does not is added and selected,
    // and Delete removes it again.
    wxTEST_DIALOG(Press('N', wxMOD_CONTROL | wxMOD_SHIFT), AnswerText("Add Network", "10.0.5.0/24"),
                  AnswerBox("Add Network Error", "10.0.5.0/24 overlaps 10.0.0.0/16", wxID_OK));
    wxTEST_DIALOG(Press('N', wxMOD_CONTROL | wxMOD_SHIFT), AnswerText("Add Network", "192.168.7.1/24"));
    EXPECT_EQ(Selected_Network(window), "192.168.7.0/24") << "host bits dropped";
    const long roots = static_cast<long>(window->Editor().Plan().networks.size());
    EXPECT_EQ(roots, 3);
    Press(WXK_DELETE);
    EXPECT_EQ(window->Editor().Plan().networks.size(), 2u);
    EXPECT_EQ(Selected_Network(window), "2001:db8::/48") << "the row that took its place";
    Press('Z', wxMOD_CONTROL);
    EXPECT_EQ(Selected_Network(window), "192.168.7.0/24") << "the block brought back";
    Press('Z', wxMOD_CONTROL);
    EXPECT_EQ(window->Editor().Plan().networks.size(), 2u);
    Press('Z', wxMOD_CONTROL);
    EXPECT_EQ(Selected_Network(window), "10.0.0.0/24") << "the block whose notes came back";
    EXPECT_EQ(text(window->tree->Text(1, NAME_COLUMN)), "DMZ");
}

// The Reserved choice, worked with the keys, recounts the hosts of the
// provider's subnets (leaves of a size it allows) and no other block's, is
// undone and redone as an edit, and is saved in the file.
TEST_F(PlanWindowTest, TheReservedChoiceCountsTheProvidersSubnetsAndIsAnEdit)
{
    Plan_Window* window = Open_Lab();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(text(window->reserve->choice->GetStringSelection()), "standard");
    Click_Row(window, 1);  // 10.0.0.0/24, DMZ
    wxTEST_DIALOG(Press('D', wxMOD_CONTROL | wxMOD_SHIFT), AnswerText("Divide Into", "/28"));
    ASSERT_EQ(text(window->tree->Text(2, 0)), "           10.0.0.0/28");
    // hosts: each row's first host, last host and count.
    const auto hosts = [window](long item) {
        return text(window->tree->Text(item, 1) + " " + window->tree->Text(item, 2) + " " +
                    window->tree->Text(item, 4));
    };
    EXPECT_EQ(hosts(2), "10.0.0.1 10.0.0.14 14");

    // Shift+Tab from the tree reaches the choice, whose Down takes the next
    // provider (a click would open its list).
    Press(WXK_TAB, wxMOD_SHIFT);
    ASSERT_TRUE(Wait_For([window] { return Has_Focus(window, window->reserve->choice); }));
    Press(WXK_DOWN);
    ASSERT_TRUE(Wait_For([window] { return window->Editor().Plan().reserve == Reserve::AWS; }));
    Catch_Up();
    EXPECT_EQ(text(window->reserve->choice->GetStringSelection()), "aws");
    EXPECT_EQ(hosts(2), "10.0.0.4 10.0.0.14 11");
    EXPECT_EQ(hosts(17), "10.0.0.244 10.0.0.254 11") << text(window->tree->Text(17, 0));
    EXPECT_EQ(hosts(1), "10.0.0.1 10.0.0.254 254") << "a block with parts counts the standard way";
    EXPECT_EQ(hosts(0), "10.0.0.1 10.0.255.254 65,534") << "so does a /16";
    EXPECT_EQ(Selected_Network(window), "10.0.0.0/24") << "the selection stays";
    EXPECT_TRUE(window->GetTitle().StartsWith("*"));

    // The tree counts as --read-plan does: the same rule for each row.
    std::string rows;
    Write_Plan_Rows(window->Editor().Plan(), Row_Format::CSV, &rows);
    EXPECT_NE(rows.find("10.0.0.0/28,10.0.0.0,10.0.0.15,16,10.0.0.4,10.0.0.14,10.0.0.15,11,"), std::string::npos) << rows;
    EXPECT_NE(rows.find("10.0.0.0/24,10.0.0.0,10.0.0.255,256,10.0.0.1,10.0.0.254,10.0.0.255,254,"), std::string::npos) << rows;

    Click_Row(window, 2);
    Press('Z', wxMOD_CONTROL);
    EXPECT_EQ(window->Editor().Plan().reserve, Reserve::STANDARD);
    EXPECT_EQ(text(window->reserve->choice->GetStringSelection()), "standard");
    EXPECT_EQ(hosts(2), "10.0.0.1 10.0.0.14 14");
    EXPECT_EQ(Selected_Network(window), "10.0.0.0/28");
    Press('Z', wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_EQ(text(window->reserve->choice->GetStringSelection()), "aws");
    EXPECT_EQ(hosts(2), "10.0.0.4 10.0.0.14 11");

    Press('S', wxMOD_CONTROL);
    ASSERT_TRUE(Wait_For([window] { return !window->Modified(); }));
    const std::string saved = read_file(dir + "/lab.nqplan");
    EXPECT_NE(saved.find("  \"version\": 1,\n  \"reserve\": \"aws\",\n"), std::string::npos) << saved;
    EXPECT_FALSE(window->GetTitle().StartsWith("*"));

    // Down twice more: gcp, whose /28 keeps two at each end.
    Click_Row(window, 2);
    Press(WXK_TAB, wxMOD_SHIFT);
    ASSERT_TRUE(Wait_For([window] { return Has_Focus(window, window->reserve->choice); }));
    Press(WXK_DOWN);
    Press(WXK_DOWN);
    ASSERT_TRUE(Wait_For([window] { return window->Editor().Plan().reserve == Reserve::GCP; }));
    Catch_Up();
    EXPECT_EQ(hosts(2), "10.0.0.2 10.0.0.13 12");
    EXPECT_TRUE(window->GetTitle().StartsWith("*"));
}

// Random private networks: each a root inside the private blocks (or
// fd00::/8), aligned, overlapping no root of the plan; an error box when
// none is left, and for a prefix that is no private one.
TEST_F(PlanWindowTest, RandomPrivateAddsRootsOverlappingNoneAndSaysWhenNoneIsLeft)
{
    Plan_Window* window = Open_Lab();
    ASSERT_NE(window, nullptr);
    const wxString title = "Random Private Network";
    const wxString error = "Random Private Network Error";
    // The one /8 is 10.0.0.0/8, which holds the plan's 10.0.0.0/16.
    wxTEST_DIALOG(Press('R', wxMOD_CONTROL | wxMOD_SHIFT), AnswerText(title, "/8"),
                  AnswerBox(error, "No private IPv4 /8 is left that overlaps no network of the plan.", wxID_OK));
    wxTEST_DIALOG(Press('R', wxMOD_CONTROL | wxMOD_SHIFT), AnswerText(title, "/40"),
                  AnswerBox(error, "\"40\" is not a prefix length: type one from 8 to 32 (IPv4) or from 48 to 64",
                            wxID_OK));
    EXPECT_EQ(window->Editor().Plan().networks.size(), 2u);
    EXPECT_FALSE(window->Modified());

    // Sixteen /12s are private: 10.0.0.0/12 holds the plan's root, so
    // fifteen are left in 10.0.0.0/8 and one is 172.16.0.0/12.
    std::vector<std::string> drawn;
    for (int i = 0; i < 16; ++i) {
        wxTEST_DIALOG(Press('R', wxMOD_CONTROL | wxMOD_SHIFT), AnswerText(title, "12"));
        drawn.push_back(Selected_Network(window));
    }
    wxTEST_DIALOG(Press('R', wxMOD_CONTROL | wxMOD_SHIFT), AnswerText(title, "/12"),
                  AnswerBox(error, "No private IPv4 /12 is left", wxID_OK));
    std::vector<std::string> expected{"172.16.0.0/12"};
    for (int second = 16; second < 256; second += 16)
        expected.push_back("10." + std::to_string(second) + ".0.0/12");
    std::sort(drawn.begin(), drawn.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(window->Editor().Plan().networks.size(), 18u);

    // A ULA /56 lies in fd00::/8 and is selected.
    wxTEST_DIALOG(Press('R', wxMOD_CONTROL | wxMOD_SHIFT), AnswerText(title, "/56"));
    const std::string ula = Selected_Network(window);
    EXPECT_EQ(ula.substr(0, 2), "fd") << ula;
    EXPECT_EQ(ula.substr(ula.size() - 3), "/56") << ula;
    EXPECT_TRUE(window->Editor().Plan().networks.back().ipv6);
    EXPECT_EQ(window->Editor().Plan().networks.back().prefix, 56);
    EXPECT_EQ(window->Editor().Plan().networks.back().base >> 120, 0xfdu);
    // And each is one edit.
    Press('Z', wxMOD_CONTROL);
    EXPECT_EQ(window->Editor().Plan().networks.size(), 18u);
}

TEST_F(PlanWindowTest, ClosingWithChangesAsksAndDiscardKeepsTheFile)
{
    Plan_Window* window = Open_Lab();
    ASSERT_NE(window, nullptr);
    Click_Row(window, 1);
    Press('D', wxMOD_CONTROL);
    wxTEST_DIALOG(Press('W', wxMOD_CONTROL), AnswerBox(PLAN_TITLE, "Save the changes to lab.nqplan", wxID_CANCEL));
    ASSERT_EQ(Open_Plan_Window(), window) << "Cancel keeps the window";
    wxTEST_DIALOG(Press('W', wxMOD_CONTROL), AnswerBox(PLAN_TITLE, "Save the changes to lab.nqplan", wxID_NO));
    EXPECT_TRUE(Wait_For([] { return Open_Plan_Window() == nullptr; }));
    EXPECT_EQ(read_file(dir + "/lab.nqplan"), LAB_PLAN);
    EXPECT_TRUE(Find_Orphans().empty()) << "discarded changes leave no copy";

    // Closing the main window asks too, and Cancel keeps both windows.
    window = Open_Lab();
    ASSERT_NE(window, nullptr);
    Click_Row(window, 1);
    Press('D', wxMOD_CONTROL);
    wxTEST_DIALOG(main_dialog->Close(), AnswerBox(PLAN_TITLE, "Save the changes to lab.nqplan", wxID_CANCEL));
    Catch_Up();
    EXPECT_FALSE(main_dialog->IsBeingDeleted());
    ASSERT_EQ(Open_Plan_Window(), window);
    EXPECT_TRUE(window->Modified());
    Press('Z', wxMOD_CONTROL);
    window->Close();
    ASSERT_TRUE(Wait_For([] { return Open_Plan_Window() == nullptr; }));

    // Save writes the changes before the window goes.
    window = Open_Lab();
    ASSERT_NE(window, nullptr);
    Click_Row(window, 1);
    Press('D', wxMOD_CONTROL);
    const std::string edited = plan_text(window->Editor().Plan());
    wxTEST_DIALOG(Press('W', wxMOD_CONTROL), AnswerBox(PLAN_TITLE, "Save the changes", wxID_YES));
    EXPECT_TRUE(Wait_For([] { return Open_Plan_Window() == nullptr; }));
    EXPECT_EQ(read_file(dir + "/lab.nqplan"), edited);
}

TEST_F(PlanWindowTest, SavingOverAFileChangedElsewhereAsks)
{
    Plan_Window* window = Open_Lab();
    ASSERT_NE(window, nullptr);
    Click_Row(window, 1);
    Press('D', wxMOD_CONTROL);
    const std::string elsewhere = R"({"format": "netquill-plan", "version": 1, "networks": []})";
    write_file(dir + "/lab.nqplan", elsewhere);
    wxTEST_DIALOG(Press('S', wxMOD_CONTROL), AnswerBox("Save Plan", "has changed on disk", wxID_NO));
    EXPECT_EQ(read_file(dir + "/lab.nqplan"), elsewhere);
    EXPECT_EQ(window->GetTitle(), "*lab.nqplan - Address Plan");
    wxTEST_DIALOG(Press('S', wxMOD_CONTROL), AnswerBox("Save Plan", "has changed on disk", wxID_YES));
    EXPECT_EQ(read_file(dir + "/lab.nqplan"), plan_text(window->Editor().Plan()));
    // Saved here, the file is the window's again: no question.
    Press('Z', wxMOD_CONTROL);
    Press('S', wxMOD_CONTROL);
    EXPECT_EQ(read_file(dir + "/lab.nqplan"), LAB_PLAN);
}

// Open Recent lists the last nine files, newest first, in the settings that
// the next start reads; an item opens its file.
TEST_F(PlanWindowTest, OpenRecentKeepsTheLastNineAcrossStarts)
{
    Plan_Window* window = Open_Lab();
    ASSERT_NE(window, nullptr);
    for (int i = 1; i <= 10; ++i) {
        const std::string path = dir + "/p" + std::to_string(i) + ".nqplan";
        write_file(path, LAB_PLAN);
        ASSERT_TRUE(window->Open_File(wxString::FromUTF8(path)));
    }
    Recent_Files next_start("/Plans/Recent");
    ASSERT_EQ(next_start.Count(), 9u);
    EXPECT_EQ(text(next_start.Path(wxID_FILE1)), dir + "/p10.nqplan");
    EXPECT_EQ(text(next_start.Path(wxID_FILE9)), dir + "/p2.nqplan");
    wxMenuItem* item = window->menus->FindItem(wxID_FILE1 + 2);
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item->GetItemLabelText().Find("p8.nqplan"), wxNOT_FOUND) << text(item->GetItemLabelText());
    wxCommandEvent choose(wxEVT_MENU, wxID_FILE1 + 2);
    window->ProcessWindowEvent(choose);
    EXPECT_EQ(text(window->File()), dir + "/p8.nqplan");
    EXPECT_EQ(window->GetTitle(), "p8.nqplan - Address Plan");
}

// A bad file gets one box, which names the file and the place, and the plan
// shown stays as it was.
TEST_F(PlanWindowTest, ABadFileGetsOneBoxAndLeavesThePlanShown)
{
    Plan_Window* window = Open_Lab();
    ASSERT_NE(window, nullptr);
    Click_Row(window, 1);
    Press('D', wxMOD_CONTROL);
    const std::vector<std::string> rows = Rows(window);
    const std::string bad = dir + "/bad.nqplan";
    write_file(bad, R"({"format": "netquill-plan", "version": 1, "networks": [{"network": "10.0.0.0/16", "blocks": [
      {"network": "10.0.0.0/24"}, {"network": "10.0.0.128/25"}]}]})");
    const wxString message = wxString::FromUTF8(bad + ": networks[0].blocks[1]: 10.0.0.128/25 overlaps 10.0.0.0/24");
    wxTEST_DIALOG(Press('O', wxMOD_CONTROL), wxExpectModal<wxFileDialog>(wxString::FromUTF8(bad)),
                  AnswerBox("Open Error", message, wxID_OK));
    EXPECT_EQ(Rows(window), rows);
    EXPECT_EQ(window->GetTitle(), "*lab.nqplan - Address Plan");
    EXPECT_TRUE(window->Editor().Can_Undo());
}

// The copy set aside while edits are unsaved is what a crash leaves: copied
// under another program's name, with its lock free, the next window offers
// it back.
TEST_F(PlanWindowTest, UnsavedEditsSetAsideAreOfferedBackAfterACrash)
{
    Plan_Window* window = Open_Lab();
    ASSERT_NE(window, nullptr);
    Click_Row(window, 1);
    Press('D', wxMOD_CONTROL);
    const std::string edited = plan_text(window->Editor().Plan());
    const std::string folder = dir + "/state/netquill";
    std::string copy;
    ASSERT_TRUE(Wait_For([&] {
        DIR* d = opendir(folder.c_str());
        if (d == nullptr)
            return false;
        while (const dirent* entry = readdir(d)) {
            const std::string name = entry->d_name;
            if (name.size() > 7 && name.compare(name.size() - 7, 7, ".nqplan") == 0)
                copy = folder + "/" + name;
        }
        closedir(d);
        return !copy.empty() && read_file(copy) == edited;
    }, AUTOSAVE_MS + 2000)) << "no copy set aside within " << AUTOSAVE_MS + 2000 << " ms";
    const std::string stem = copy.substr(0, copy.size() - 7);
    write_file(folder + "/plan-1-1.nqplan", read_file(copy));
    write_file(folder + "/plan-1-1.lock", read_file(stem + ".lock"));
    EXPECT_EQ(read_file(folder + "/plan-1-1.lock"), dir + "/lab.nqplan");

    wxTEST_DIALOG(Press('W', wxMOD_CONTROL), AnswerBox(PLAN_TITLE, "Save the changes", wxID_NO));
    ASSERT_TRUE(Wait_For([] { return Open_Plan_Window() == nullptr; }));
    wxTEST_DIALOG(window = Open_By_Shortcut(), AnswerBox("Restore Plan", "lab.nqplan", wxID_YES));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(plan_text(window->Editor().Plan()), edited);
    EXPECT_EQ(window->GetTitle(), "*lab.nqplan - Address Plan");
    EXPECT_EQ(read_file(folder + "/plan-1-1.nqplan"), "") << "the crash's copy is taken";
    EXPECT_EQ(read_file(dir + "/lab.nqplan"), LAB_PLAN) << "the file waits for Save";
}

// A crash's copy of lab.nqplan, offered as `netquill lab.nqplan` starts:
// Not Now leaves it for the next start, Restore shows it as unsaved changes
// with no other question (the file read first is not "changes" to save),
// and Discard deletes it.
TEST_F(PlanWindowTest, ACopyRestoredIsUnsavedWithNoOtherQuestionAndNotNowKeepsIt)
{
    const std::string folder = dir + "/state/netquill";
    std::string edited = LAB_PLAN;
    edited.replace(edited.find("\"Paris\""), 7, "\"Lyon\"");
    const auto leave_copy = [&] {
        ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
        write_file(folder + "/plan-1-1.nqplan", edited);
        write_file(folder + "/plan-1-1.lock", dir + "/lab.nqplan");
    };
    leave_copy();

    Plan_Window* window = nullptr;
    wxTEST_DIALOG(window = Open_Lab(), AnswerBox("Restore Plan", "lab.nqplan", wxID_CANCEL));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetTitle(), "lab.nqplan - Address Plan");
    EXPECT_EQ(read_file(folder + "/plan-1-1.nqplan"), edited) << "Not Now deleted the copy";
    EXPECT_EQ(Find_Orphans().size(), 1u) << "Not Now kept the copy from the next start";
    Press('W', wxMOD_CONTROL);
    ASSERT_TRUE(Wait_For([] { return Open_Plan_Window() == nullptr; }));

    wxTEST_DIALOG(window = Open_Lab(), AnswerBox("Restore Plan", "lab.nqplan", wxID_YES));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(plan_text(window->Editor().Plan()), edited);
    EXPECT_EQ(window->GetTitle(), "*lab.nqplan - Address Plan");
    EXPECT_EQ(read_file(dir + "/lab.nqplan"), LAB_PLAN) << "the file waits for Save";
    // The restored edits are the window's unsaved changes: closing asks.
    wxTEST_DIALOG(Press('W', wxMOD_CONTROL), AnswerBox(PLAN_TITLE, "Save the changes to lab.nqplan", wxID_CANCEL));
    ASSERT_EQ(Open_Plan_Window(), window);
    EXPECT_EQ(plan_text(window->Editor().Plan()), edited);
    wxTEST_DIALOG(Press('W', wxMOD_CONTROL), AnswerBox(PLAN_TITLE, "Save the changes to lab.nqplan", wxID_NO));
    ASSERT_TRUE(Wait_For([] { return Open_Plan_Window() == nullptr; }));
    EXPECT_TRUE(Find_Orphans().empty()) << "changes discarded on closing leave no copy";

    leave_copy();
    wxTEST_DIALOG(window = Open_Lab(), AnswerBox("Restore Plan", "lab.nqplan", wxID_NO));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetTitle(), "lab.nqplan - Address Plan");
    EXPECT_TRUE(Find_Orphans().empty()) << "Discard left the copy";
}

// The tree follows the main window: the block holding its network is bold.
// An IPv6 block goes into the IPv6 window.
TEST_F(PlanWindowTest, FollowsAndLoadsTheCalculator)
{
    Plan_Window* window = Open_Lab();
    ASSERT_NE(window, nullptr);
    The_Calculator().Set(0x0a000142u, 0xffffff00u, main_dialog);  // 10.0.1.66/24
    EXPECT_TRUE(window->tree->Marked(2));
    The_Calculator().Set(0x0a000142u, 0xffff0000u, main_dialog);
    EXPECT_TRUE(window->tree->Marked(0));
    EXPECT_FALSE(window->tree->Marked(2));
    Click_Row(window, 10);
    EXPECT_TRUE(Wait_For([] { return Side_Window_Text(IPV6_ITEM) == "2001:db8::/48"; })) << Side_Window_Text(IPV6_ITEM);
    // The IPv6 window comes up without the keyboard: the arrow keys go on
    // through the tree.
    ASSERT_TRUE(Wait_For([] { return Is_Mapped(Open_Side_Window(IPV6_ITEM)); }));
    Settle(500);
    Press(WXK_UP);
    EXPECT_TRUE(Wait_For([window] { return window->tree->Selected_Row() == 9; }))
        << "Up went elsewhere than the tree; row " << window->tree->Selected_Row() << " is selected";
}

// A screen reader hears the tree's name and each field of the notes dialog
// with its label; Enter on a row opens the notes.
TEST_F(PlanWindowTest, ControlsAreNamedForScreenReaders)
{
    Plan_Window* window = Open_Lab();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(atk_name(window->tree), "Blocks of the plan");
    EXPECT_EQ(atk_name(window->reserve->choice), "Reserved");
    EXPECT_EQ(labelled_by(window->reserve->choice), "Reserved:");
    Click_Row(window, 1);
    const std::string before = plan_text(window->Editor().Plan());
    wxTEST_DIALOG(Press(WXK_RETURN), CheckNotesNames());
    EXPECT_EQ(plan_text(window->Editor().Plan()), before) << "cancelled";
    EXPECT_FALSE(window->Editor().Can_Undo());
}

}  // namespace

// File > Export writes the plan's rows as --read-plan writes them, in the
// form chosen, to the file named in the dialog, reached by the keyboard alone.
TEST_F(PlanWindowTest, ExportWritesThePlansRowsToTheFileNamed)
{
    Plan_Window* window = Open_Lab();
    ASSERT_NE(window, nullptr);
    Click_Row(window, 1);
    const std::string csv = dir + "/lab.csv";
    wxTEST_DIALOG({ Press('F', wxMOD_ALT); Press('X'); }, wxExpectModal<wxFileDialog>(wxString::FromUTF8(csv)));
    std::string expected;
    Write_Plan_Rows(window->Editor().Plan(), Row_Format::CSV, &expected);
    EXPECT_EQ(read_file(csv), expected);
    EXPECT_EQ(expected.substr(0, expected.find(',')), "network");
    const std::string json = dir + "/lab.jsonl";
    wxTEST_DIALOG({ Press('F', wxMOD_ALT); Press('J'); }, wxExpectModal<wxFileDialog>(wxString::FromUTF8(json)));
    expected.clear();
    Write_Plan_Rows(window->Editor().Plan(), Row_Format::JSON, &expected);
    EXPECT_EQ(read_file(json), expected);
    EXPECT_EQ(expected.rfind("{\"network\":\"10.0.0.0/16\"", 0), 0u) << expected;
}
