// What a screen reader finds in the windows. GTK gives a text field no name of its own, and wxGTK ties
// every label to whatever control was created after it: "/" came out as the
// name of the prefix field, "bit mask" as that of the dotted mask field, and
// the report's values stood alone. So every field and button is named here,
// each label is tied to the controls it really describes, in both
// directions, and the wrong ties are undone.
#include "netquill_accessibility.h"

#include <gtk/gtk.h>
#include <gtk/gtk-a11y.h>

#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

namespace {

AtkObject* accessible(wxWindow* control)
{
    return gtk_widget_get_accessible(control->GetHandle());
}

// Untie_Labels undoes wxGTK's guesses: wxGTK makes each label the mnemonic
// label of the control created after it (of the details window itself, for
// the credit line), which GTK reports to a screen reader as a label of that
// control. It does so after the window is built, so each label of window
// drops every such tie as it is made.
void drop_tie(GtkLabel* label, GParamSpec*, gpointer)
{
    if (gtk_label_get_mnemonic_widget(label) != nullptr)
        gtk_label_set_mnemonic_widget(label, nullptr);
}

void Untie_Labels(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
        if (GtkWidget* widget = child->GetHandle(); widget != nullptr && GTK_IS_LABEL(widget)) {
            drop_tie(GTK_LABEL(widget), nullptr, nullptr);
            g_signal_connect(widget, "notify::mnemonic-widget", G_CALLBACK(drop_tie), nullptr);
        }
}

// ---- Controls kept from screen readers ----
//
// GTK offers a screen reader every child of a container, shown or not, and
// counts every button of a radio group among its members. The windows'
// client area (wxGTK's own container type) and the radio buttons get
// accessibles that leave out the controls marked by Hide_From_Screen_Readers.
// GTK works out a child's place among its siblings from the container
// itself, so a marked child must come after every child that is offered: the
// one marked, the hidden "no class" button, is made last and on first need.

const char HIDDEN_KEY[] = "netquill-hidden-from-screen-readers";

bool hidden(GtkWidget* widget)
{
    return widget != nullptr && g_object_get_data(G_OBJECT(widget), HIDDEN_KEY) != nullptr;
}

// offered lists the children of the container behind object that a screen
// reader is offered; g_list_free frees it.
GList* offered(AtkObject* object)
{
    GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(object));
    if (widget == nullptr || !GTK_IS_CONTAINER(widget))
        return nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* node = children; node != nullptr;) {
        GList* next = node->next;
        if (hidden(GTK_WIDGET(node->data)))
            children = g_list_delete_link(children, node);
        node = next;
    }
    return children;
}

gint client_area_n_children(AtkObject* object)
{
    GList* children = offered(object);
    const auto count = static_cast<gint>(g_list_length(children));
    g_list_free(children);
    return count;
}

AtkObject* client_area_ref_child(AtkObject* object, gint index)
{
    GList* children = offered(object);
    GList* node = index >= 0 ? g_list_nth(children, static_cast<guint>(index)) : nullptr;
    AtkObject* child = node != nullptr ? gtk_widget_get_accessible(GTK_WIDGET(node->data)) : nullptr;
    g_list_free(children);
    return child != nullptr ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

void client_area_class_init(gpointer klass, gpointer)
{
    AtkObjectClass* object_class = ATK_OBJECT_CLASS(klass);
    object_class->get_n_children = client_area_n_children;
    object_class->ref_child = client_area_ref_child;
}

AtkObjectClass* radio_parent_class = nullptr;

// A screen reader tells the place of a radio button in its group ("3 of 4")
// from its MEMBER_OF relation, which GTK fills with the whole group.
AtkRelationSet* radio_ref_relation_set(AtkObject* object)
{
    // GTK replaces the MEMBER_OF relation whenever the group has changed
    // since it last looked, and takes out the old one even when there is
    // none, with a critical warning each first time: a stand-in goes first.
    if (object->relation_set != nullptr &&
        !atk_relation_set_contains(object->relation_set, ATK_RELATION_MEMBER_OF)) {
        AtkRelation* stand_in = atk_relation_new(&object, 1, ATK_RELATION_MEMBER_OF);
        atk_relation_set_add(object->relation_set, stand_in);
        g_object_unref(stand_in);
    }
    AtkRelationSet* relations = radio_parent_class->ref_relation_set(object);
    if (AtkRelation* group = atk_relation_set_get_relation_by_type(relations, ATK_RELATION_MEMBER_OF)) {
        GPtrArray* members = atk_relation_get_target(group);
        for (guint i = members->len; i-- > 0;) {
            auto* member = ATK_OBJECT(g_ptr_array_index(members, i));
            if (GTK_IS_ACCESSIBLE(member) && hidden(gtk_accessible_get_widget(GTK_ACCESSIBLE(member))))
                atk_relation_remove_target(group, member);
        }
    }
    return relations;
}

void radio_class_init(gpointer klass, gpointer)
{
    radio_parent_class = ATK_OBJECT_CLASS(g_type_class_peek_parent(klass));
    ATK_OBJECT_CLASS(klass)->ref_relation_set = radio_ref_relation_set;
}

// derived_type registers a type derived from parent that differs from it in
// class_init alone.
GType derived_type(GType parent, const char* name, GClassInitFunc class_init)
{
    GTypeQuery query;
    g_type_query(parent, &query);
    GTypeInfo info{};
    info.class_size = static_cast<guint16>(query.class_size);
    info.class_init = class_init;
    info.instance_size = static_cast<guint16>(query.instance_size);
    return g_type_register_static(parent, name, &info, GTypeFlags(0));
}

// Prepare_Accessibles gives the client area around control, and every radio
// button, the accessible types above. GTK picks the type of a widget's
// accessible when it first makes one, so this comes before anything asks for
// an accessible in the window.
void Prepare_Accessibles(wxWindow* control)
{
    static const GType client_area = derived_type(GTK_TYPE_CONTAINER_ACCESSIBLE, "NetquillClientAreaAccessible",
                                                  client_area_class_init);
    static const GType radio = derived_type(GTK_TYPE_RADIO_BUTTON_ACCESSIBLE, "NetquillRadioButtonAccessible",
                                            radio_class_init);
    GtkWidget* client_area_widget = gtk_widget_get_parent(control->GetHandle());
    gtk_widget_class_set_accessible_type(GTK_WIDGET_GET_CLASS(client_area_widget), client_area);
    gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(g_type_class_ref(GTK_TYPE_RADIO_BUTTON)), radio);
}

}  // namespace

void Hide_From_Screen_Readers(wxWindow* control)
{
    g_object_set_data(G_OBJECT(control->GetHandle()), HIDDEN_KEY, GINT_TO_POINTER(1));
}

void Prepare_For_Screen_Readers(wxWindow* window)
{
    Prepare_Accessibles(window->GetChildren().GetFirst()->GetData());
    Untie_Labels(window);
}

void Name_For_Screen_Readers(wxWindow* control, const char* name, const char* description)
{
    AtkObject* object = accessible(control);
    atk_object_set_name(object, name);
    if (description != nullptr)
        atk_object_set_description(object, description);
    if (auto* field = dynamic_cast<wxTextCtrl*>(control); field != nullptr && field->IsMultiLine()) {
        atk_object_set_name(gtk_widget_get_accessible(field->GetConnectWidget()), name);
    } else if (dynamic_cast<wxPanel*>(control) != nullptr && control->GetConnectWidget() != control->GetHandle()) {
        // A scrolled panel's handle is the scrolled window around the area
        // that takes the keyboard (when nothing in it does).
        atk_object_set_name(gtk_widget_get_accessible(control->GetConnectWidget()), name);
    } else if (dynamic_cast<wxListCtrl*>(control) != nullptr) {
        // wxWidgets' list has two windows: its rows, and its column titles
        // under this name.
        for (wxWindow* part : control->GetChildren())
            if (part->GetName() != "wxlistctrlcolumntitles")
                atk_object_set_name(gtk_widget_get_accessible(part->GetHandle()), name);
    }
}

void Tie_Label(wxStaticText* label, std::initializer_list<wxWindow*> controls)
{
    AtkObject* label_object = accessible(label);
    for (wxWindow* control : controls) {
        AtkObject* control_object = accessible(control);
        atk_object_add_relationship(label_object, ATK_RELATION_LABEL_FOR, control_object);
        atk_object_add_relationship(control_object, ATK_RELATION_LABELLED_BY, label_object);
    }
}
