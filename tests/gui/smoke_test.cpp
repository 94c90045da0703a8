#include "gui_harness.h"

TEST_F(NetquillTest, StartsAndTypes)
{
    Replace_Text(main_dialog->ip_text, "10.0.0.5");
    EXPECT_EQ(main_dialog->ip_text->GetValue(), "10.0.0.5");
    EXPECT_EQ(main_dialog->hex_ip_text->GetValue(), "0A000005");
    wxTEST_DIALOG(Replace_Text(main_dialog->ip_text, "300.1.1.1"); Press(WXK_TAB); Settle(200),
                  ExpectErrorBox("IP Address Error", "Each octet value should be between 0 - 255."));
    EXPECT_TRUE(Wait_For([this] { return wxWindow::FindFocus() == main_dialog->ip_text; }));
    EXPECT_EQ(main_dialog->ip_text->GetValue(), "300.1.1.1");
}
