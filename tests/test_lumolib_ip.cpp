#include <gtest/gtest.h>

#include "lumolib_ip.h"

TEST(ChangeMaskToBit, Smoke) { EXPECT_EQ(change_mask_to_bit("255.255.255.0"), 24); }
