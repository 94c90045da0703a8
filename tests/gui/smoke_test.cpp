/*
 * Types a valid address, then an out-of-range one, checking the hexadecimal field, error box and
 * focus.
 */
#include "gui_harness.h"

TEST_F(NetquillTest, StartsAndTypes)
{
    Replace_Text(main_dialog->ip_text, "10.0.0.5");
    EXPECT_EQ(main_dialog->ip_text->GetValue(), "10.0.0.5");
    EXPECT_EQ(main_dialog->hex_ip_text->GetValue(), "0A000005");
    // Counted before typing, so that only a box shown afterwards satisfies the wait.
    const long boxes = Boxes_Shown();
    wxTEST_DIALOG(Replace_Text(main_dialog->ip_text, "300.1.1.1"); Press(WXK_TAB);
                  Wait_For([boxes] { return Boxes_Shown() > boxes; }),
                  ExpectErrorBox(IP_BOX));
    EXPECT_TRUE(Wait_For([this] { return wxWindow::FindFocus() == main_dialog->ip_text; }));
    EXPECT_EQ(main_dialog->ip_text->GetValue(), "300.1.1.1");
}
