// The Address Plan window: its menus and table, the tree's keys, a block
// loaded into the calculator, and how the window opens. What it shows is in
// netquill_plan_window_view.cpp, its edits in netquill_plan_window_edits.cpp,
// its files in netquill_plan_window_files.cpp.
#include "netquill_plan_window.h"

#include <algorithm>

#include <wx/display.h>
#include <wx/filename.h>

#include "lumolib_ip.h"
#include "netquill_accessibility.h"
#include "netquill_ipv6_window.h"
#include "netquill_state.h"

// The window floats over the main window, as the other side windows do.
Plan_Window::Plan_Window(const Calculator_Windows& calculator)
    : wxFrame(calculator.main, wxID_ANY, PLAN_TITLE, wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT),
      state(calculator.state),
      main_window(calculator.main),
      recent("/Plans/Recent"),
      autosave_timer(this)
{
    auto* panel = new wxPanel(this);
    reserve = std::make_unique<Reserve_Choice>(panel, "Reserved:");
    tree = new Plan_Tree(panel, &outline);
    auto* bar = new wxBoxSizer(wxHORIZONTAL);
    bar->Add(reserve->label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    bar->Add(reserve->choice, 0, wxALIGN_CENTER_VERTICAL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(bar, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    column->Add(tree, 1, wxEXPAND | wxALL, 5);
    panel->SetSizer(column);
    auto* frame_sizer = new wxBoxSizer(wxVERTICAL);
    frame_sizer->Add(panel, 1, wxEXPAND);
    SetSizer(frame_sizer);
    Build_Menus();
    CreateStatusBar(1);

    // Every column in view where the screen has room, and some 16 rows.
    int columns = 0;
    for (int c = 0; c < tree->GetColumnCount(); ++c)
        columns += tree->GetColumnWidth(c);
    const int room = wxDisplay(calculator.main).GetClientArea().width - 40;
    SetMinClientSize(wxSize(400, 240));
    SetClientSize(wxSize(std::min(columns + 40, room), 16 * GetCharHeight() * 3 / 2 + 60));
    SetIcon(calculator.main->GetIcon());

    Prepare_For_Screen_Readers(this);
    Name_For_Screen_Readers(tree, "Blocks of the plan",
                            "Right shows a block's parts, Left hides them; the menu bar and the context menu edit");
    reserve->Name_For_Screen_Readers("Reserved",
                                     "The cloud provider whose subnets the plan's blocks are: the addresses it keeps in each");
    Bind_Handlers();
    state->Observe(this, [this] { Mark_Holding(); });
    Show_Plan(nullptr, 0);
    Update_Title();
    autosave_timer.Start(AUTOSAVE_MS);
}

Plan_Window::~Plan_Window()
{
    main_window->Unbind(wxEVT_CLOSE_WINDOW, &Plan_Window::OnMainClose, this);
    state->Forget(this);
    autosave_timer.Stop();
    // Destroyed with unsaved edits that no one threw away (the program ended
    // by a close that could not be refused), they stay aside: the next start
    // offers them back.
    if (Modified() && !discarded)
        Keep_Aside(true);
    else
        autosave.Discard();
}

wxMenu* Plan_Window::Edit_Menu(bool context) const
{
    auto* menu = new wxMenu;
    if (!context) {
        menu->Append(wxID_UNDO, "&Undo\tCtrl+Z");
        menu->Append(wxID_REDO, "&Redo\tCtrl+Shift+Z");
        menu->AppendSeparator();
    }
    menu->Append(PLAN_DIVIDE_TWO, "Divide in &Two\tCtrl+D");
    menu->Append(PLAN_DIVIDE_INTO, "&Divide Into...\tCtrl+Shift+D");
    menu->Append(PLAN_JOIN, "&Join Parts\tCtrl+J");
    menu->Append(PLAN_FILL, "&Fill From Host Counts...\tCtrl+Shift+F");
    menu->AppendSeparator();
    menu->Append(PLAN_NOTES, "&Name, Note and Colour...\tF2");
    menu->Append(PLAN_REMOVE, "Re&move Block\tDelete");
    menu->Append(PLAN_ADD_NETWORK, "&Add Network...\tCtrl+Shift+N");
    menu->Append(PLAN_ADD_RANDOM, "Add Random &Private Network...\tCtrl+Shift+R");
    for (wxMenuItem* item : menu->GetMenuItems())
        if (!item->IsSeparator())
            item->Enable(Can(item->GetId()));
    return menu;
}

void Plan_Window::Build_Menus()
{
    auto* file_menu = new wxMenu;
    file_menu->Append(wxID_NEW, "&New\tCtrl+N");
    file_menu->Append(wxID_OPEN, "&Open...\tCtrl+O");
    auto* recent_menu = new wxMenu;
    file_menu->AppendSubMenu(recent_menu, "Open &Recent");
    recent.Use_Menu(recent_menu);
    file_menu->Append(wxID_SAVE, "&Save\tCtrl+S");
    // Ctrl+Shift+S opens the Subnets window in every window of the
    // calculator, this one's context menu included.
    file_menu->Append(wxID_SAVEAS, "Save &As...\tCtrl+Alt+S");
    file_menu->Append(PLAN_EXPORT_CSV, "E&xport CSV...");
    file_menu->Append(PLAN_EXPORT_JSON, "Export &JSON Lines...");
    file_menu->AppendSeparator();
    file_menu->Append(wxID_CLOSE, "&Close\tCtrl+W");
    auto* view_menu = new wxMenu;
    view_menu->Append(PLAN_EXPAND, "&Show Parts (Right)");
    view_menu->Append(PLAN_COLLAPSE, "&Hide Parts (Left)");
    menus = new wxMenuBar;
    menus->Append(file_menu, "&File");
    menus->Append(Edit_Menu(false), "&Edit");
    menus->Append(view_menu, "&View");
    SetMenuBar(menus);
}

void Plan_Window::Bind_Handlers()
{
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { New_Plan(); }, wxID_NEW);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Open_Dialog(); }, wxID_OPEN);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Save(); }, wxID_SAVE);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Save_As(); }, wxID_SAVEAS);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Export(true); }, PLAN_EXPORT_CSV);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Export(false); }, PLAN_EXPORT_JSON);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, wxID_CLOSE);
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) { Open_Recent(event.GetId()); }, wxID_FILE1, wxID_FILE9);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Undo_Redo(true); }, wxID_UNDO);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Undo_Redo(false); }, wxID_REDO);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Divide(true); }, PLAN_DIVIDE_TWO);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Divide(false); }, PLAN_DIVIDE_INTO);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Join(); }, PLAN_JOIN);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Fill(); }, PLAN_FILL);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Add_Network(); }, PLAN_ADD_NETWORK);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Add_Random_Network(); }, PLAN_ADD_RANDOM);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Remove(); }, PLAN_REMOVE);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Edit_Notes(); }, PLAN_NOTES);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Expand(true); }, PLAN_EXPAND);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Expand(false); }, PLAN_COLLAPSE);
    Bind(wxEVT_CLOSE_WINDOW, &Plan_Window::OnClose, this);
    // Bound after the main window's own handler, so called before it.
    main_window->Bind(wxEVT_CLOSE_WINDOW, &Plan_Window::OnMainClose, this);
    Bind(wxEVT_CHAR_HOOK, &Plan_Window::OnKey, this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Keep_Aside(false); }, autosave_timer.GetId());
    tree->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) {
        Update_Menus();
        if (!loading_)
            Load_Selected();
    });
    reserve->choice->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Choose_Reserve(); });
    tree->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { Edit_Notes(); });
    tree->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) {
        wxMenu* menu = Edit_Menu(true);
        menu->AppendSeparator();
        Append_Side_Window_Items(menu, [] { return Calculator_Now(); });
        PopupMenu(menu);
        delete menu;
    });
}

// ---- The tree's keys ----

// Right shows a block's parts, or steps into them when they show; Left hides
// them, or steps out to the block that holds the row.
void Plan_Window::OnKey(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const wxWindow* focus = wxWindow::FindFocus();
    const bool in_tree = focus != nullptr && (focus == tree || focus->GetParent() == tree);
    if (in_tree && event.GetModifiers() == wxMOD_NONE && (key == WXK_RIGHT || key == WXK_LEFT))
        Expand(key == WXK_RIGHT);
    else
        event.Skip();
}

void Plan_Window::Expand(bool open)
{
    const Outline_Row* row = Selected();
    if (row == nullptr)
        return;
    const long item = tree->Selected_Row();
    const Block_Key key = row->Row_Key();
    const bool parts = !row->Free() && !row->block->parts.empty();
    if (parts && outline.Is_Open(key) != open) {
        outline.Set_Open(key, open);
        outline.Rebuild_Parts(editor.Plan(), Path_Of(editor.Plan(), key));
        Show_Rows(&key, item);
        return;
    }
    if (open && parts) {
        Show_Rows(nullptr, item + 1);
        return;
    }
    if (!open) {
        // The holder is the nearest row above one level up.
        long up = item - 1;
        while (up >= 0 && outline.Rows()[static_cast<std::size_t>(up)].depth >= row->depth)
            --up;
        if (up >= 0)
            Show_Rows(nullptr, up);
    }
}

// ---- Live with the calculator ----

// An IPv4 block goes into the main window, an IPv6 one into the IPv6 window.
// The IPv6 window comes up where the screen has room, over this one where it
// has none, and without the keyboard (a window manager such as mutter gives
// it to a new window): this window is raised again, with the keyboard in the
// tree, so that the arrow keys go on through the plan (with no window
// manager the keyboard follows the pointer, and the raise keeps this window
// under it).
void Plan_Window::Load_Selected()
{
    const Outline_Row* row = Selected();
    if (row == nullptr)
        return;
    if (row->ipv6) {
        Show_Ipv6_Window(Calculator_Now(), Block_Text(Plan_Block(true, row->base, row->prefix)), false);
        Raise();
        tree->SetFocus();
        return;
    }
    state->Set(static_cast<std::uint32_t>(row->base), mask_of<Ipv4>(row->prefix), this);
    Mark_Holding();
}

// ---- Opening the window ----

Plan_Window* Show_Plan_Window(const Calculator_Windows& calculator, const wxString& path)
{
    bool made = false;
    auto* window = static_cast<Plan_Window*>(Show_Once(PLAN_ITEM, calculator,
                                                       {Side::below, Side::right, Side::above, Side::left},
                                                       [&] { return new Plan_Window(calculator); }, &made));
    if (made)
        window->tree->SetFocus();
    if (!path.empty())
        window->Open_File(path);
    if (made)
        window->Offer_Restore();
    return window;
}

Plan_Window* Open_Plan_Window()
{
    return dynamic_cast<Plan_Window*>(Open_Side_Window(PLAN_ITEM));
}

Plan_Window* Open_Plan_Window_On_File(const wxString& path)
{
    const Calculator_Windows calculator = Calculator_Now();
    if (calculator.main == nullptr)
        return nullptr;
    return Show_Plan_Window(calculator, path);
}

Side_Window_Kind Plan_Window_Kind()
{
    return {PLAN_ITEM, PLAN_KEY, 0, PLAN_MODIFIERS,
            [](const Calculator_Windows& calculator) { Show_Plan_Window(calculator); },
            [](const Calculator_Windows& calculator, const std::string& path) {
                Show_Plan_Window(calculator, wx_text(path));
            },
            [](wxTopLevelWindow* window) {
                const auto* plan = dynamic_cast<Plan_Window*>(window);
                return plan != nullptr ? plan->File().utf8_string() : std::string();
            }};
}
