#include <gtest/gtest.h>

#include "lumolib_win.h"

TEST(WxToC, Smoke)
{
    char buffer[8];
    const wxString text("1.2.3");
    wx_change_str_wx_to_c(buffer, &text, sizeof buffer);
    EXPECT_STREQ(buffer, "1.2.3");
}
