// What a screen reader finds in the windows. GTK gives a text field no name of its own, and wxGTK ties
// every label to whatever control was created after it: "/" came out as the
// name of the prefix field, "bit mask" as that of the dotted mask field, and
// the report's values stood alone. So every field and button is named here,
// each label is tied to the controls it really describes, in both
// directions, and the wrong ties are undone.
#include "netquill_accessibility.h"

#include <string>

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

// ---- Rows a table draws itself ----
//
// A table that draws its rows (Expose_Rows) keeps its Accessible_Rows on
// its widget. Its accessible, of the client area's type below, then offers
// one object a row, made when asked, with one a cell under it: a million
// rows cost nothing until a screen reader asks for them.

const char ROWS_KEY[] = "netquill-accessible-rows";

// wxWidgets' list has two windows: its rows, which take the keyboard, and
// its column titles.
wxWindow* rows_window_of(wxListCtrl* list)
{
    for (wxWindow* part : list->GetChildren())
        if (part->GetName() != "wxlistctrlcolumntitles")
            return part;
    return list;
}

const Accessible_Rows* rows_of(GtkWidget* widget)
{
    return widget == nullptr ? nullptr : static_cast<const Accessible_Rows*>(g_object_get_data(G_OBJECT(widget), ROWS_KEY));
}

// Row_Object is a row (column -1) or one of its cells, named from the
// table each time it is asked, so that it says what the row shows now.
struct Row_Object {
    AtkObject parent;
    GtkWidget* widget;  // the rows' widget; null once it is gone
    long row;
    int column;
    gchar* text;        // the last name given out
};

AtkObjectClass* row_parent_class = nullptr;
GType row_object_type();

Row_Object* row_object(AtkObject* object)
{
    return reinterpret_cast<Row_Object*>(object);
}

AtkObject* new_row_object(GtkWidget* widget, long row, int column, AtkObject* parent)
{
    auto* made = static_cast<Row_Object*>(g_object_new(row_object_type(), nullptr));
    made->widget = widget;
    g_object_add_weak_pointer(G_OBJECT(widget), reinterpret_cast<gpointer*>(&made->widget));
    made->row = row;
    made->column = column;
    atk_object_set_parent(&made->parent, parent);
    return &made->parent;
}

const gchar* row_get_name(AtkObject* object)
{
    Row_Object* self = row_object(object);
    const Accessible_Rows* rows = rows_of(self->widget);
    if (rows == nullptr || self->row >= rows->row_count())
        return "";
    g_free(self->text);
    const std::string text = self->column < 0 ? rows->row_text(self->row) : rows->cell_text(self->row, self->column);
    self->text = g_strdup(text.c_str());
    return self->text;
}

AtkRole row_get_role(AtkObject* object)
{
    const Row_Object* self = row_object(object);
    if (self->column >= 0)
        return ATK_ROLE_TABLE_CELL;
    const Accessible_Rows* rows = rows_of(self->widget);
    return rows != nullptr && rows->row_level(self->row) > 0 ? ATK_ROLE_TREE_ITEM : ATK_ROLE_LIST_ITEM;
}

gint row_get_n_children(AtkObject* object)
{
    const Row_Object* self = row_object(object);
    const Accessible_Rows* rows = rows_of(self->widget);
    return self->column < 0 && rows != nullptr ? rows->column_count() : 0;
}

AtkObject* row_ref_child(AtkObject* object, gint index)
{
    Row_Object* self = row_object(object);
    if (self->widget == nullptr || index < 0 || index >= row_get_n_children(object))
        return nullptr;
    return new_row_object(self->widget, self->row, index, object);
}

gint row_get_index_in_parent(AtkObject* object)
{
    const Row_Object* self = row_object(object);
    return self->column >= 0 ? self->column : static_cast<gint>(self->row);
}

AtkStateSet* row_ref_state_set(AtkObject* object)
{
    const Row_Object* self = row_object(object);
    AtkStateSet* states = atk_state_set_new();
    const Accessible_Rows* rows = rows_of(self->widget);
    if (rows == nullptr || self->row >= rows->row_count()) {
        atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
        return states;
    }
    for (AtkStateType state : {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_VISIBLE, ATK_STATE_SHOWING})
        atk_state_set_add_state(states, state);
    if (self->column >= 0)
        return states;
    atk_state_set_add_state(states, ATK_STATE_SELECTABLE);
    atk_state_set_add_state(states, ATK_STATE_FOCUSABLE);
    if (rows->focused_row() == self->row) {
        atk_state_set_add_state(states, ATK_STATE_SELECTED);
        if (gtk_widget_has_focus(self->widget))
            atk_state_set_add_state(states, ATK_STATE_FOCUSED);
    }
    if (const int open = rows->row_open(self->row); open >= 0) {
        atk_state_set_add_state(states, ATK_STATE_EXPANDABLE);
        if (open > 0)
            atk_state_set_add_state(states, ATK_STATE_EXPANDED);
    }
    return states;
}

AtkAttributeSet* row_get_attributes(AtkObject* object)
{
    const Row_Object* self = row_object(object);
    const Accessible_Rows* rows = rows_of(self->widget);
    if (self->column >= 0 || rows == nullptr || self->row >= rows->row_count() || rows->row_level(self->row) <= 0)
        return nullptr;
    auto* level = static_cast<AtkAttribute*>(g_malloc(sizeof(AtkAttribute)));
    level->name = g_strdup("level");
    level->value = g_strdup(std::to_string(rows->row_level(self->row)).c_str());
    return g_slist_append(nullptr, level);
}

void row_finalize(GObject* object)
{
    Row_Object* self = row_object(ATK_OBJECT(object));
    if (self->widget != nullptr)
        g_object_remove_weak_pointer(G_OBJECT(self->widget), reinterpret_cast<gpointer*>(&self->widget));
    g_free(self->text);
    G_OBJECT_CLASS(row_parent_class)->finalize(object);
}

void row_class_init(gpointer klass, gpointer)
{
    row_parent_class = ATK_OBJECT_CLASS(g_type_class_peek_parent(klass));
    G_OBJECT_CLASS(klass)->finalize = row_finalize;
    AtkObjectClass* object_class = ATK_OBJECT_CLASS(klass);
    object_class->get_name = row_get_name;
    object_class->get_role = row_get_role;
    object_class->get_n_children = row_get_n_children;
    object_class->ref_child = row_ref_child;
    object_class->get_index_in_parent = row_get_index_in_parent;
    object_class->ref_state_set = row_ref_state_set;
    object_class->get_attributes = row_get_attributes;
}

GType row_object_type()
{
    static const GType type = [] {
        GTypeInfo info{};
        info.class_size = sizeof(AtkObjectClass);
        info.class_init = row_class_init;
        info.instance_size = sizeof(Row_Object);
        return g_type_register_static(ATK_TYPE_OBJECT, "NetquillRowAccessible", &info, GTypeFlags(0));
    }();
    return type;
}

gint client_area_n_children(AtkObject* object)
{
    if (const Accessible_Rows* rows = rows_of(gtk_accessible_get_widget(GTK_ACCESSIBLE(object))))
        return static_cast<gint>(rows->row_count());
    GList* children = offered(object);
    const auto count = static_cast<gint>(g_list_length(children));
    g_list_free(children);
    return count;
}

AtkObject* client_area_ref_child(AtkObject* object, gint index)
{
    GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(object));
    if (const Accessible_Rows* rows = rows_of(widget))
        return index >= 0 && index < rows->row_count() ? new_row_object(widget, index, -1, object) : nullptr;
    GList* children = offered(object);
    GList* node = index >= 0 ? g_list_nth(children, static_cast<guint>(index)) : nullptr;
    AtkObject* child = node != nullptr ? gtk_widget_get_accessible(GTK_WIDGET(node->data)) : nullptr;
    g_list_free(children);
    return child != nullptr ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

AtkObjectClass* client_area_parent_class = nullptr;

AtkRole client_area_get_role(AtkObject* object)
{
    if (const Accessible_Rows* rows = rows_of(gtk_accessible_get_widget(GTK_ACCESSIBLE(object))))
        return rows->tree ? ATK_ROLE_TREE_TABLE : ATK_ROLE_TABLE;
    return client_area_parent_class->get_role(object);
}

void client_area_class_init(gpointer klass, gpointer)
{
    client_area_parent_class = ATK_OBJECT_CLASS(g_type_class_peek_parent(klass));
    AtkObjectClass* object_class = ATK_OBJECT_CLASS(klass);
    object_class->get_role = client_area_get_role;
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

// ---- A choice's keyboard ----
//
// GTK's choice (a combo box) hands the keyboard to a button inside it that
// a screen reader is not offered, so a choice reached with Tab said nothing
// had the keyboard. Its accessible says it has, whenever the button has.

AtkObjectClass* combo_parent_class = nullptr;

// combo_has_keyboard is true when the choice or a widget inside it has the
// keyboard (the button sits in a box of the choice's own).
bool combo_has_keyboard(GtkWidget* combo)
{
    for (GtkWidget* widget = combo; widget != nullptr;
         widget = GTK_IS_CONTAINER(widget) ? gtk_container_get_focus_child(GTK_CONTAINER(widget)) : nullptr)
        if (gtk_widget_has_focus(widget))
            return true;
    return false;
}

AtkStateSet* combo_ref_state_set(AtkObject* object)
{
    AtkStateSet* states = combo_parent_class->ref_state_set(object);
    GtkWidget* combo = gtk_accessible_get_widget(GTK_ACCESSIBLE(object));
    if (combo != nullptr && gtk_widget_get_sensitive(combo))
        atk_state_set_add_state(states, ATK_STATE_FOCUSABLE);
    if (combo != nullptr && combo_has_keyboard(combo))
        atk_state_set_add_state(states, ATK_STATE_FOCUSED);
    return states;
}

// The keyboard goes into the choice or leaves it: the choice tells it as
// its own.
void combo_focus_child_set(GtkContainer*, GtkWidget* child, gpointer object)
{
    atk_object_notify_state_change(ATK_OBJECT(object), ATK_STATE_FOCUSED, child != nullptr);
    if (child != nullptr)
        g_signal_emit_by_name(ATK_OBJECT(object), "focus-event", TRUE);
}

void combo_initialize(AtkObject* object, gpointer data)
{
    combo_parent_class->initialize(object, data);
    g_signal_connect_object(data, "set-focus-child", G_CALLBACK(combo_focus_child_set), object, G_CONNECT_AFTER);
}

void combo_class_init(gpointer klass, gpointer)
{
    combo_parent_class = ATK_OBJECT_CLASS(g_type_class_peek_parent(klass));
    ATK_OBJECT_CLASS(klass)->ref_state_set = combo_ref_state_set;
    ATK_OBJECT_CLASS(klass)->initialize = combo_initialize;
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
    static const GType combo = derived_type(GTK_TYPE_COMBO_BOX_ACCESSIBLE, "NetquillComboBoxAccessible",
                                            combo_class_init);
    gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(g_type_class_ref(GTK_TYPE_COMBO_BOX)), combo);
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
    } else if (auto* list = dynamic_cast<wxListCtrl*>(control); list != nullptr) {
        // The rows take the keyboard; the column titles keep their own name.
        atk_object_set_name(accessible(rows_window_of(list)), name);
    }
}

void Expose_Rows(wxListCtrl* list, const Accessible_Rows* rows)
{
    g_object_set_data(G_OBJECT(rows_window_of(list)->GetHandle()), ROWS_KEY, const_cast<Accessible_Rows*>(rows));
}

void Tell_Row_Focused(wxListCtrl* list, long row)
{
    GtkWidget* widget = rows_window_of(list)->GetHandle();
    const Accessible_Rows* rows = rows_of(widget);
    if (rows == nullptr || row < 0 || row >= rows->row_count())
        return;
    AtkObject* table = gtk_widget_get_accessible(widget);
    AtkObject* focused = new_row_object(widget, row, -1, table);
    g_signal_emit_by_name(table, "active-descendant-changed", focused);
    atk_object_notify_state_change(focused, ATK_STATE_SELECTED, TRUE);
    atk_object_notify_state_change(focused, ATK_STATE_FOCUSED, gtk_widget_has_focus(widget));
    g_object_unref(focused);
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
