// What a screen reader finds in the windows, read in the program itself
// through ATK, as GTK's bridge passes it on to AT-SPI: the names of the
// fields, the class buttons and the two buttons; which label describes which
// control; the hidden "no class" button kept out of the tree; error boxes as
// alerts. tests/gui/atspi_check.py reads the same through AT-SPI once, from
// outside the program.
#include "gui_harness.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtk/gtk.h>

namespace {

AtkObject* accessible(wxWindow* control)
{
    return gtk_widget_get_accessible(control->GetHandle());
}

// atk_name is the name a screen reader reads for object.
std::string atk_name(AtkObject* object)
{
    const char* name = atk_object_get_name(object);
    return name != nullptr ? name : "";
}

// targets lists the objects that object's relation of the given type points
// at.
std::vector<AtkObject*> targets(AtkObject* object, AtkRelationType type)
{
    std::vector<AtkObject*> found;
    AtkRelationSet* relations = atk_object_ref_relation_set(object);
    if (AtkRelation* relation = atk_relation_set_get_relation_by_type(relations, type)) {
        GPtrArray* array = atk_relation_get_target(relation);
        for (guint i = 0; i < array->len; ++i)
            found.push_back(ATK_OBJECT(g_ptr_array_index(array, i)));
    }
    g_object_unref(relations);
    return found;
}

std::vector<std::string> names(const std::vector<AtkObject*>& objects)
{
    std::vector<std::string> out;
    for (AtkObject* object : objects)
        out.push_back(atk_name(object));
    return out;
}

// Everything a screen reader is offered below object, as it walks the tree.
void collect(AtkObject* object, std::vector<AtkObject*>* found)
{
    const gint count = atk_object_get_n_accessible_children(object);
    for (gint i = 0; i < count; ++i) {
        AtkObject* child = atk_object_ref_accessible_child(object, i);
        if (child == nullptr)
            continue;
        found->push_back(child);
        collect(child, found);
        g_object_unref(child);  // the widget keeps it alive
    }
}

using Accessibility = NetquillTest;

TEST_F(Accessibility, FieldsAndButtonsSayWhatTheyHold)
{
    MainDialog_Netquill* m = main_dialog;
    const struct {
        wxWindow* control;
        const char* name;
        AtkRole role;
    } controls[] = {
        {m->ip_text, "IP address", ATK_ROLE_TEXT},
        {m->bit_mask_text, "Prefix length", ATK_ROLE_TEXT},
        {m->mask_text, "Subnet mask", ATK_ROLE_TEXT},
        {m->wmask_text, "Wildcard mask", ATK_ROLE_TEXT},
        {m->hex_ip_text, "IP address in hexadecimal", ATK_ROLE_TEXT},
        {m->hex_mask_text, "Subnet mask in hexadecimal", ATK_ROLE_TEXT},
        {m->hex_wmask_text, "Wildcard mask in hexadecimal", ATK_ROLE_TEXT},
        {m->bin_ip_text, "IP address in binary", ATK_ROLE_TEXT},
        {m->bin_mask_text, "Subnet mask in binary", ATK_ROLE_TEXT},
        {m->class_a_radio, "Class A", ATK_ROLE_RADIO_BUTTON},
        {m->class_b_radio, "Class B", ATK_ROLE_RADIO_BUTTON},
        {m->class_c_radio, "Class C", ATK_ROLE_RADIO_BUTTON},
        {m->check_ip_button, "Check IP", ATK_ROLE_TOGGLE_BUTTON},
        {m->help_button, "Help", ATK_ROLE_PUSH_BUTTON},
    };
    for (const auto& c : controls) {
        EXPECT_EQ(atk_name(accessible(c.control)), c.name);
        EXPECT_EQ(atk_object_get_role(accessible(c.control)), c.role) << c.name;
    }
}

// Each label describes the controls beside it, both ways round: what the
// label is for, and what each control is labelled by. A control that no
// label describes has no label at all, whatever it was created after.
TEST_F(Accessibility, LabelsDescribeTheControlsTheyStandFor)
{
    MainDialog_Netquill* m = main_dialog;
    MyDialog_Result* d = m->result_dialog;
    const struct {
        wxStaticText* label;
        std::vector<wxWindow*> controls;
    } ties[] = {
        {m->ip_label, {m->ip_text}},
        {m->slash_label, {}},
        {m->bit_mask_label, {m->bit_mask_text}},
        {m->subnet_class_label, {m->class_a_radio, m->class_b_radio, m->class_c_radio}},
        {m->wmask_label, {m->wmask_text}},
        {m->hex_label, {m->hex_ip_text, m->hex_mask_text}},
        {m->hex_wmask_label, {m->hex_wmask_text}},
        {m->bin_label, {m->bin_ip_text, m->bin_mask_text}},
        {m->credit_label, {}},
        {d->stat_title, {}},
        {d->stat_ip_heading, {}},
        {d->stat_ip_label, {d->stat_ip_value}},
        {d->stat_ip_type_label, {d->stat_ip_type_value, d->stat_ip_type_detail}},
        {d->stat_net_heading, {}},
        {d->stat_net_address_label, {d->stat_net_address_value}},
        {d->stat_net_type_label, {d->stat_net_type_value}},
        {d->stat_net_start_label, {d->stat_net_start_value}},
        {d->stat_net_end_label, {d->stat_net_end_value}},
        {d->stat_ip_count_label, {d->stat_ip_count_value}},
        {d->stat_host_heading, {}},
        {d->stat_host_start_label, {d->stat_host_start_value}},
        {d->stat_host_end_label, {d->stat_host_end_value}},
        {d->stat_broadcast_label, {d->stat_broadcast_value}},
        {d->stat_host_count_label, {d->stat_host_count_value}},
    };
    std::set<wxWindow*> labelled;
    for (const auto& tie : ties) {
        const std::string label = text_of(tie.label);
        std::vector<AtkObject*> want;
        for (wxWindow* control : tie.controls) {
            want.push_back(accessible(control));
            labelled.insert(control);
            EXPECT_EQ(names(targets(accessible(control), ATK_RELATION_LABELLED_BY)), std::vector<std::string>{label})
                << "what labels \"" << atk_name(accessible(control)) << "\"";
        }
        EXPECT_EQ(targets(accessible(tie.label), ATK_RELATION_LABEL_FOR), want)
            << "what \"" << label << "\" labels: " << ::testing::PrintToString(names(targets(
                                                         accessible(tie.label), ATK_RELATION_LABEL_FOR)));
    }
    for (wxWindow* window : {static_cast<wxWindow*>(m), static_cast<wxWindow*>(d)})
        for (wxWindow* child : window->GetChildren())
            if (labelled.count(child) == 0 && !child->IsTopLevel() && dynamic_cast<wxStaticText*>(child) == nullptr) {
                EXPECT_TRUE(targets(accessible(child), ATK_RELATION_LABELLED_BY).empty())
                    << "\"" << atk_name(accessible(child)) << "\" is labelled by "
                    << ::testing::PrintToString(names(targets(accessible(child), ATK_RELATION_LABELLED_BY)));
            }
    // A value's name is what it shows, and follows the report.
    EXPECT_EQ(atk_name(accessible(d->stat_net_address_value)), "192.168.10.0   /24");
    The_Calculator().master_ip = 0x0A000001;
    The_Calculator().master_mask = 0xFF000000;
    m->Refresh_Report();
    EXPECT_EQ(atk_name(accessible(d->stat_net_address_value)), "10.0.0.0   /8");
}

// A mask of no class turns on the hidden fourth button of the class group;
// a screen reader is offered the three it can see, and the tree stays whole:
// each child's place among its siblings is where its parent lists it.
TEST_F(Accessibility, HiddenClassButtonIsNotOffered)
{
    The_Calculator().master_mask = 0xFFFFF000;  // /20
    main_dialog->Refresh_Mask_Field(ALL_FIELDS);
    EXPECT_FALSE(main_dialog->class_a_radio->GetValue() || main_dialog->class_b_radio->GetValue() ||
                 main_dialog->class_c_radio->GetValue());
    auto* hidden = dynamic_cast<wxRadioButton*>(main_dialog->FindWindow("no_class_radio"));
    ASSERT_NE(hidden, nullptr) << "no hidden class button, so nothing here to test";
    ASSERT_TRUE(hidden->GetValue());

    std::vector<AtkObject*> offered;
    collect(gtk_widget_get_accessible(main_dialog->GetHandle()), &offered);
    int radios = 0;
    for (AtkObject* object : offered) {
        EXPECT_NE(object, accessible(hidden)) << "the hidden class button is offered";
        if (atk_object_get_role(object) == ATK_ROLE_RADIO_BUTTON) {
            ++radios;
            EXPECT_FALSE(atk_name(object).empty()) << "a class button without a name";
        }
        if (AtkObject* parent = atk_object_get_parent(object)) {
            const gint index = atk_object_get_index_in_parent(object);
            AtkObject* listed = atk_object_ref_accessible_child(parent, index);
            EXPECT_EQ(listed, object) << "\"" << atk_name(object) << "\" says it is child " << index
                                      << " of its parent, which lists \"" << (listed ? atk_name(listed) : "") << "\"";
            if (listed != nullptr)
                g_object_unref(listed);
        }
    }
    EXPECT_EQ(radios, 3);
    // A class button is one of three: "C, 3 of 3".
    for (wxRadioButton* radio : {main_dialog->class_a_radio, main_dialog->class_b_radio, main_dialog->class_c_radio}) {
        std::vector<AtkObject*> group = targets(accessible(radio), ATK_RELATION_MEMBER_OF);
        std::sort(group.begin(), group.end());
        std::vector<AtkObject*> want = {accessible(main_dialog->class_a_radio), accessible(main_dialog->class_b_radio),
                                        accessible(main_dialog->class_c_radio)};
        std::sort(want.begin(), want.end());
        EXPECT_EQ(group, want) << atk_name(accessible(radio)) << " is one of "
                               << ::testing::PrintToString(names(group));
    }
    // Every other control is offered.
    for (wxWindow* child : main_dialog->GetChildren())
        if (child != hidden && !child->IsTopLevel()) {
            EXPECT_NE(std::find(offered.begin(), offered.end(), accessible(child)), offered.end())
                << "\"" << atk_name(accessible(child)) << "\" is not offered";
        }
}

// Looks, while a box is up, at the role that the screen reader is given for
// it. A real box runs a loop of its own until it is answered, so the look is
// taken from a timer that this loop runs.
class BoxWatch : public wxTimer {
public:
    void Notify() override
    {
        GList* windows = gtk_window_list_toplevels();
        for (GList* node = windows; node != nullptr; node = node->next)
            if (GTK_IS_MESSAGE_DIALOG(node->data) && gtk_widget_get_mapped(GTK_WIDGET(node->data)))
                roles.push_back(atk_object_get_role(gtk_widget_get_accessible(GTK_WIDGET(node->data))));
        g_list_free(windows);
    }
    std::vector<AtkRole> roles;
};

// An error box is an alert, which a screen reader reads out at once.
TEST_F(Accessibility, ErrorBoxIsAnAlert)
{
    Real_Boxes boxes(500);
    BoxWatch watch;
    watch.Start(50);
    Replace_Text(main_dialog->ip_text, "300.1.1.1");
    Press(WXK_TAB);
    ASSERT_TRUE(Wait_For([&boxes] { return boxes.seen.size() == 1 && !boxes.any_open(); }, 5000))
        << boxes.seen.size() << " boxes";
    watch.Stop();
    EXPECT_EQ(boxes.seen[0].title, "IP Address Error");
    ASSERT_FALSE(watch.roles.empty()) << "the box was never seen on the screen";
    for (AtkRole role : watch.roles)
        EXPECT_EQ(role, ATK_ROLE_ALERT) << atk_role_get_name(role);
}

}  // namespace
