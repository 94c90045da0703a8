#include <gtest/gtest.h>

#include "lumolib.h"

TEST(IntegerCheck, Smoke) { EXPECT_EQ(integer_check(""), 1); }
