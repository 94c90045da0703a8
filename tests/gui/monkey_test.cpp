// A seeded, bounded random walk through the real windows: clicks, typing in
// and out of each field's notation, editing keys, hostile pastes, Tab and
// Shift+Tab, the class radio buttons, "Check IP" and the help window.
//
// After every step: nothing hangs, The_Calculator().master_mask is contiguous and no field's
// focus loss brought more than one error box. After every step that moved the
// focus without a box, the whole main window (every field but one the user
// was sent back to by a box, and the radio buttons) and the details window
// show the address state, with the expected texts worked out by the
// reference model, independently of the program.
//
// NETQUILL_MONKEY_STEPS (default 2000) and NETQUILL_MONKEY_SEED (default 1)
// set the walk; both are printed first so that a failing walk can be replayed.
#include "gui_harness.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <wx/clipbrd.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

// The program chooses its display backend before the toolkit starts, in its
// main(); this test program does the same before its main(), so that under
// mutter it runs through XWayland as the program does.
[[maybe_unused]] const bool backend_chosen = (Choose_Display_Backend(), true);

namespace {

using reference::binary_text;
using reference::dotted;
using reference::hex8;
using reference::mask_of_prefix;

std::string env_or(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : fallback;
}

// clicks_activate is false under mutter: a simulated click is handled inside
// XWayland and never reaches mutter, which is what activates a window on a
// user's click (tools/desktops.sh runs it headless).
bool clicks_activate()
{
    return !Under_Mutter();
}

// Activate_As_Clicked asks the window manager to activate window's top-level
// window, as mutter does when the user clicks into it: a _NET_ACTIVE_WINDOW
// request from a pager, the user's stand-in, at the X server's time. It
// returns once GTK counts the window active, or false after 3 s.
bool Activate_As_Clicked(wxWindow* window)
{
    GtkWindow* top = GTK_WINDOW(gtk_widget_get_toplevel(window->GetHandle()));
    GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(top));
    if (gtk_window_is_active(top) || gdk_window == nullptr || !GDK_IS_X11_WINDOW(gdk_window))
        return true;
    Display* display = GDK_WINDOW_XDISPLAY(gdk_window);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = GDK_WINDOW_XID(gdk_window);
    request.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    request.xclient.format = 32;
    request.xclient.data.l[0] = 2;  // the source: a pager
    request.xclient.data.l[1] = static_cast<long>(gdk_x11_get_server_time(gdk_window));
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &request);
    XFlush(display);
    return Wait_For([top] { return gtk_window_is_active(top) != FALSE; }, 3000);
}

// Keys a user may hit that no field's notation has, or only some do.
const char STRAY_KEYS[] = "0123456789abcdefghxyzABCDEFGXZ. ,;:-+/=!@#$%()_[]'";

}  // namespace

class MonkeyTest : public NetquillTest {
protected:
    // Counts each field's focus losses, so that a step's boxes can be set
    // against them: one box at most per focus loss. Under a window manager
    // one step can take the focus from a field twice: a click on "Help" with
    // bad text in the field leaves it for the button, the box sends the focus
    // back, and then the manager activates the new help window. (With a real
    // box up, the click's release goes to the box and the help window does
    // not open; the test's boxes are not windows and take no input.)
    void SetUp() override
    {
        NetquillTest::SetUp();
        for (const FieldInfo& info : FIELDS)
            (main_dialog->*info.field)->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
                ++focus_losses_[event.GetEventObject()];
                event.Skip();
            });
    }

    // ---- Random choices ----

    unsigned pick(unsigned n) { return static_cast<unsigned>(rng_() % n); }
    bool chance(unsigned percent) { return pick(100) < percent; }
    char pick_char(const char* chars) { return chars[pick(static_cast<unsigned>(std::char_traits<char>::length(chars)))]; }

    std::string random_from(const char* chars, unsigned length)
    {
        std::string text;
        for (unsigned i = 0; i < length; ++i)
            text += pick_char(chars);
        return text;
    }

    std::uint32_t random_address() { return static_cast<std::uint32_t>(rng_()); }

    // A text to paste: well-formed values of every notation, near misses and
    // hostile text.
    std::string paste_text()
    {
        switch (pick(14)) {
        case 0: return dotted(random_address());
        case 1: return dotted(mask_of_prefix(static_cast<int>(pick(33))));
        case 2: return dotted(~mask_of_prefix(static_cast<int>(pick(33))));
        case 3: return hex8(random_address());
        case 4: return binary_text(chance(50) ? random_address() : mask_of_prefix(static_cast<int>(pick(33))));
        case 5: return std::to_string(pick(40));
        case 6: return "\u20AC\u4E2D";
        case 7: return random_from("0123456789.", 60 + pick(4941));
        case 8: return std::string(1 + pick(20), '.');
        case 9: return std::string(1 + pick(20), ' ');
        case 10:
            return std::to_string(pick(1000)) + "." + std::to_string(pick(1000)) + "." + std::to_string(pick(300)) +
                   "." + std::to_string(pick(300));
        case 11: return random_from(STRAY_KEYS, 1 + pick(12));
        case 12: return random_from("01 .", 30 + pick(20));
        default: return "1\u20AC2.\u4E2D3 " + std::to_string(pick(256));
        }
    }

    // ---- The windows ----

    const FieldInfo* info_of(const wxWindow* window) const { return ::info_of(main_dialog, window); }

    std::string name_of(const wxWindow* window) const { return ::name_of(main_dialog, window); }

    wxTextCtrl* focused_field() const
    {
        wxWindow* focus = wxWindow::FindFocus();
        return info_of(focus) != nullptr ? static_cast<wxTextCtrl*>(focus) : nullptr;
    }

    // Lets the toolkit take in what the step did, collecting the boxes that
    // come up.
    void Let_Run()
    {
        Catch_Up();
        Collect_Boxes();
    }

    void Collect_Boxes()
    {
        for (SeenBox& box : Take_Unexpected_Boxes())
            step_boxes_.push_back(box);
    }

    // Clicks window where the user would, and waits until the click has had
    // its effect: the focus in it, or a box that sent the focus back.
    void Click_And_Wait(wxWindow* window, bool takes_focus)
    {
        if (!clicks_activate() && !Activate_As_Clicked(window))
            Fail("the window manager did not activate the window of " + name_of(window));
        Click(window);
        Collect_Boxes();
        if (!takes_focus)
            return;
        const bool settled = Wait_For(
            [this, window] {
                Collect_Boxes();
                return wxWindow::FindFocus() == window || !step_boxes_.empty();
            },
            3000);
        if (!settled)
            Fail("no focus in " + name_of(window) + " after clicking it; the focus is in " +
                 name_of(wxWindow::FindFocus()));
    }

    void Paste(const std::string& text, bool over_everything)
    {
        wxTextCtrl* field = focused_field();
        if (field == nullptr)
            return;
        if (wxTheClipboard->Open()) {
            wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text)));
            wxTheClipboard->Close();
        }
        if (over_everything)
            field->SelectAll();
        const wxString before = field->GetValue();
        sim.Char('V', wxMOD_CONTROL);
        Let_Run();
        // A paste that fits over the whole text must show exactly what was
        // pasted: the focused field is never rewritten by its own handler.
        const wxString pasted = wxString::FromUTF8(text);
        if (over_everything && pasted.length() <= static_cast<std::size_t>(max_length(field)) &&
            field->GetValue() != pasted) {
            if (field->GetValue() == before)
                ++pastes_lost_;  // Ctrl+V did not arrive: paste as the text control does
            else
                Fail("pasted \"" + text + "\" over the whole text, the field shows \"" + text_of(field) + "\"");
            field->SelectAll();
            field->WriteText(pasted);
            Let_Run();
        }
    }

    int max_length(const wxTextCtrl* field) const
    {
        if (field == main_dialog->bit_mask_text)
            return 2;
        if (field == main_dialog->hex_ip_text || field == main_dialog->hex_mask_text ||
            field == main_dialog->hex_wmask_text)
            return 8;
        if (field == main_dialog->bin_ip_text || field == main_dialog->bin_mask_text)
            return 45;
        return 15;
    }

    // Keeps the help window clear of the main window, as a user moves it
    // aside, so that clicks keep reaching the main window; a Space on a
    // focused Help button opens it as well as a click does. With no window
    // manager a click does not hand the keyboard from one window to another,
    // so once the help window has come or gone the main window is raised, as
    // a window manager would activate it on the user's click.
    void Tend_Help()
    {
        MyDialog_Help* help = main_dialog->help_dialog;
        if (help == tended_help_)
            return;
        if (help != nullptr) {
            // A window manager places a new window when it maps it (mutter
            // centres it on the main window), and the activation it gives a
            // new window comes after that: both are waited for before the
            // help window is moved aside and the main window activated again.
            if (!clicks_activate())
                Wait_For([help] { return Is_Mapped(help) && help->IsActive(); }, 2000);
            const wxRect main_rect = main_dialog->GetScreenRect();
            if (clicks_activate()) {
                help->Move(main_rect.GetLeft(), main_rect.GetBottom() + 40);
            } else {
                // Mutter keeps a dialog wholly on the screen, where there is
                // no room for it below the main window: it goes to the top
                // right corner, over the details window at most, the main
                // window moved to the left edge when that is too little.
                const wxSize screen = wxGetDisplaySize();
                const int help_width = help->GetRect().width;
                if (main_rect.GetRight() + help_width >= screen.x)
                    main_dialog->Move(0, main_dialog->GetPosition().y);
                help->Move(screen.x - help_width, 0);
                const auto apart = [this, help] {
                    return !help->GetScreenRect().Intersects(main_dialog->GetScreenRect());
                };
                Settle(300);  // the window manager's own placing comes after the move
                if (!Wait_For(apart, 2000))
                    Fail("the help window stays over the main window");
            }
        }
        tended_help_ = help;
        Let_Run();
        if (clicks_activate())
            main_dialog->Raise();
        else if (!Activate_As_Clicked(main_dialog))
            Fail("the window manager did not activate the main window");
        if (!Wait_For(
                [this] {
                    Collect_Boxes();
                    const wxWindow* focus = wxWindow::FindFocus();
                    return focus != nullptr && wxGetTopLevelParent(const_cast<wxWindow*>(focus)) == main_dialog;
                },
                3000))
            Fail("the main window did not take the keyboard back after the help window " +
                 std::string(help != nullptr ? "opened" : "closed") + "; the focus is in " +
                 name_of(wxWindow::FindFocus()));
    }

    // ---- One step ----

    std::string Act()
    {
        const unsigned roll = pick(100);
        wxTextCtrl* field = focused_field();
        if (field != nullptr && bad_fields_.count(field) != 0 && chance(30)) {
            // Sent back with bad text, the user often starts the field over.
            field->SelectAll();
            sim.Char(WXK_BACK);
            Let_Run();
            return "select all, Backspace";
        }
        if (roll < 16) {
            const FieldInfo& target = FIELDS[pick(std::size(FIELDS))];
            Click_And_Wait(main_dialog->*target.field, true);
            return std::string("click ") + target.name;
        }
        if (roll < 40) {
            const FieldInfo* info = info_of(field);
            const std::string keys =
                random_from(info != nullptr && chance(70) ? info->keys : STRAY_KEYS, 1 + pick(4));
            sim.Text(keys.c_str());
            Let_Run();
            return "type \"" + keys + "\"";
        }
        if (roll < 55) {
            static const struct {
                int key;
                const char* name;
            } keys[] = {{WXK_BACK, "Backspace"}, {WXK_DELETE, "Delete"}, {WXK_HOME, "Home"}, {WXK_END, "End"},
                        {WXK_LEFT, "Left"},      {WXK_RIGHT, "Right"},   {WXK_UP, "Up"},     {WXK_DOWN, "Down"}};
            const auto& key = keys[pick(std::size(keys))];
            sim.Char(key.key);
            Let_Run();
            return key.name;
        }
        if (roll < 63) {
            if (field == nullptr)
                return "select all (no field)";
            field->SelectAll();
            const FieldInfo* info = info_of(field);
            const std::string keys = random_from(chance(70) ? info->keys : STRAY_KEYS, 1 + pick(8));
            sim.Text(keys.c_str());
            Let_Run();
            return "select all, type \"" + keys + "\"";
        }
        if (roll < 73) {
            const std::string text = paste_text();
            const bool over = chance(60);
            Paste(text, over);
            return std::string(over ? "paste over all" : "paste") + " \"" +
                   (text.size() > 40 ? text.substr(0, 40) + "...(" + std::to_string(text.size()) + ")" : text) +
                   "\"";
        }
        if (roll < 85) {
            const bool back = chance(40);
            sim.Char(WXK_TAB, back ? wxMOD_SHIFT : wxMOD_NONE);
            Let_Run();
            return back ? "Shift+Tab" : "Tab";
        }
        if (roll < 93) {
            wxRadioButton* const radios[] = {main_dialog->class_a_radio, main_dialog->class_b_radio,
                                             main_dialog->class_c_radio};
            wxRadioButton* radio = radios[pick(3)];
            Click_And_Wait(radio, false);
            Let_Run();
            return "click " + name_of(radio);
        }
        if (roll < 96) {
            Click_And_Wait(main_dialog->check_ip_button, false);
            Let_Run();
            return "click Check IP";
        }
        if (main_dialog->help_dialog == nullptr || roll < 98) {
            Click_And_Wait(main_dialog->help_button, false);
            Let_Run();
            return "click Help";
        }
        main_dialog->help_dialog->Close();
        Let_Run();
        return "close help";
    }

    // ---- The checks ----

    void Fail(const std::string& what)
    {
        if (!failure_.empty())
            return;
        std::ostringstream out;
        out << "seed " << seed_ << ", step " << step_ << ": " << what << "\nlast steps:";
        for (const std::string& line : history_)
            out << "\n  " << line;
        failure_ = out.str();
    }

    void Expect_Text(const wxWindow* window, const std::string& expected, const std::string& where)
    {
        const std::string shown = text_of(window);
        if (shown != expected)
            Fail(where + " shows \"" + shown + "\", expected \"" + expected + "\" (ip " + dotted(The_Calculator().master_ip) +
                 ", mask " + dotted(The_Calculator().master_mask) + ")");
    }

    // The main window and the details window show The_Calculator().master_ip and The_Calculator().master_mask,
    // but for fields the user was sent back to with bad text.
    void Expect_Everything_Shown()
    {
        const std::uint32_t ip = The_Calculator().master_ip, mask = The_Calculator().master_mask;
        const int prefix = reference::prefix_of_mask(mask);
        if (prefix == -1)
            return;  // Check_Step has failed the walk on it
        for (const FieldInfo& info : FIELDS) {
            wxTextCtrl* field = main_dialog->*info.field;
            if (bad_fields_.count(field) == 0)
                Expect_Text(field, info.shown(ip, mask), std::string("the ") + info.name + " field");
        }
        if (main_dialog->class_a_radio->GetValue() != (prefix == 8) ||
            main_dialog->class_b_radio->GetValue() != (prefix == 16) ||
            main_dialog->class_c_radio->GetValue() != (prefix == 24))
            Fail("radio buttons A/B/C are " + std::to_string(main_dialog->class_a_radio->GetValue()) + "/" +
                 std::to_string(main_dialog->class_b_radio->GetValue()) + "/" +
                 std::to_string(main_dialog->class_c_radio->GetValue()) + " for /" + std::to_string(prefix));

        const MyDialog_Result* result = main_dialog->result_dialog;
        if (main_dialog->check_ip_button->GetValue() != (result != nullptr))
            Fail(std::string("Check IP is ") + (main_dialog->check_ip_button->GetValue() ? "pressed" : "released") +
                 (result != nullptr ? " with" : " without") + " a details window");
        if (result == nullptr)
            return;
        const std::uint32_t network = ip & mask;
        const std::uint32_t broadcast = network | ~mask;
        const std::uint64_t addresses = std::uint64_t{1} << (32 - prefix);
        Expect_Text(result->stat_ip_value, dotted(ip), "the details' address");
        Expect_Text(result->stat_net_address_value, dotted(network) + "   /" + std::to_string(prefix),
                    "the details' network");
        Expect_Text(result->stat_net_start_value, dotted(network), "the details' first address");
        Expect_Text(result->stat_net_end_value, dotted(broadcast), "the details' last address");
        Expect_Text(result->stat_broadcast_value, dotted(broadcast), "the details' broadcast");
        Expect_Text(result->stat_ip_count_value, std::to_string(addresses), "the details' address count");
        if (prefix >= 1 && prefix <= 30) {
            Expect_Text(result->stat_host_start_value, dotted(network + 1), "the details' first host");
            Expect_Text(result->stat_host_end_value, dotted(broadcast - 1), "the details' last host");
            Expect_Text(result->stat_host_count_value, std::to_string(addresses - 2), "the details' host count");
        } else if (prefix == 31) {
            Expect_Text(result->stat_host_start_value, "----", "the details' first host");
            Expect_Text(result->stat_host_end_value, "----", "the details' last host");
        }
    }

    // What must hold after a step that began with the focus in before, which
    // then showed text_before.
    void Check_Step(wxWindow* before, const std::string& text_before)
    {
        // A focus-loss box comes just after the focus change, from a call the
        // check queued.
        Let_Run();
        if (reference::prefix_of_mask(The_Calculator().master_mask) == -1)
            Fail("The_Calculator().master_mask " + hex8(The_Calculator().master_mask) + " is not contiguous");
        const long losses = focus_losses_[before];
        if (step_boxes_.size() > 1 && static_cast<long>(step_boxes_.size()) > losses) {
            std::string titles;
            for (const SeenBox& box : step_boxes_)
                titles += " \"" + box.title + "\"";
            Fail(std::to_string(step_boxes_.size()) + " error boxes for " + std::to_string(losses) +
                 " focus losses in one step:" + titles);
            return;
        }
        const FieldInfo* left = info_of(before);
        if (!step_boxes_.empty()) {
            // The field keeps the text the user typed, whatever the check of
            // the field the focus went to and came back from rewrote.
            if (left != nullptr && text_of(before) != text_before)
                Fail(std::string("the ") + left->name + " field went from \"" + text_before + "\" to \"" +
                     text_of(before) + "\" with its error box");
            for (const SeenBox& box : step_boxes_) {
                ++boxes_seen_;
                if (left == nullptr || left->box == nullptr) {
                    Fail("box \"" + box.title + "\" when leaving " + name_of(before));
                    return;
                }
                if (box.title != left->box->title || box.message != left->box->message ||
                    (box.style & wxICON_MASK) != wxICON_ERROR || (box.style & wxOK) == 0)
                    Fail("box \"" + box.title + "\": \"" + box.message + "\" when leaving the " + left->name +
                         " field");
            }
            // The user is sent back to the field, its text as typed.
            if (!Wait_For([before] { return wxWindow::FindFocus() == before; }, 3000))
                Fail(std::string("after the box the focus is in ") + name_of(wxWindow::FindFocus()) + ", not the " +
                     left->name + " field");
            bad_fields_.insert(static_cast<wxTextCtrl*>(before));
            return;
        }
        wxWindow* after = wxWindow::FindFocus();
        if (after == before)
            return;
        // The focus moved on without a box: the field left passed its check.
        if (left != nullptr)
            bad_fields_.erase(static_cast<wxTextCtrl*>(before));
        ++checked_moves_;
        Expect_Everything_Shown();
    }

    std::mt19937_64 rng_;
    unsigned long long seed_ = 1;
    long step_ = 0;
    std::string failure_;
    std::deque<std::string> history_;
    std::vector<SeenBox> step_boxes_;
    std::map<wxObject*, long> focus_losses_;  // in this step, by field
    std::set<wxTextCtrl*> bad_fields_;
    long boxes_seen_ = 0;
    long checked_moves_ = 0;
    long pastes_lost_ = 0;
    MyDialog_Help* tended_help_ = nullptr;
    std::map<std::string, long> time_by_kind_, count_by_kind_;
};

TEST_F(MonkeyTest, RandomUseKeepsEveryWindowInStep)
{
    const long steps = std::strtol(env_or("NETQUILL_MONKEY_STEPS", "2000").c_str(), nullptr, 10);
    seed_ = std::strtoull(env_or("NETQUILL_MONKEY_SEED", "1").c_str(), nullptr, 10);
    std::printf("monkey: NETQUILL_MONKEY_SEED=%llu NETQUILL_MONKEY_STEPS=%ld\n", seed_, steps);
    std::fflush(stdout);
    rng_.seed(seed_);
    const wxLongLong start = wxGetLocalTimeMillis();

    for (step_ = 1; step_ <= steps && failure_.empty(); ++step_) {
        step_boxes_.clear();
        focus_losses_.clear();
        wxWindow* before = wxWindow::FindFocus();
        const std::string text_before = before != nullptr ? text_of(before) : std::string();
        const wxLongLong t0 = wxGetLocalTimeMillis();
        const std::string action = Act();
        Tend_Help();
        const std::string kind = action.substr(0, action.find(' '));
        time_by_kind_[kind] += (wxGetLocalTimeMillis() - t0).ToLong();
        ++count_by_kind_[kind];
        history_.push_back(std::to_string(step_) + ": [" + name_of(before) + "] " + action);
        if (history_.size() > 12)
            history_.pop_front();
        Check_Step(before, text_before);
        if (main_dialog->IsBeingDeleted() || wxTopLevelWindows.GetCount() == 0)
            Fail("the main window went away");
        if (step_ % 1000 == 0) {
            std::printf("monkey: step %ld, %.1f s\n", step_, (wxGetLocalTimeMillis() - start).ToDouble() / 1000.0);
            std::fflush(stdout);
        }
    }

    const double seconds = (wxGetLocalTimeMillis() - start).ToDouble() / 1000.0;
    std::printf("monkey: %ld steps in %.1f s, %ld focus moves checked, %ld error boxes, %ld pastes redone\n",
                step_ - 1, seconds, checked_moves_, boxes_seen_, pastes_lost_);
    std::fflush(stdout);
    for (const auto& [kind, ms] : time_by_kind_)
        std::printf("  %s: %ld x, %ld ms\n", kind.c_str(), count_by_kind_[kind], ms);
    if (!failure_.empty())
        ADD_FAILURE() << failure_;
}
