/*
 * Checks that letter case is ignored and a shorter prefix sorts first.
 */
#include "common/CompareIgnoringCase.h"

#include <gtest/gtest.h>

namespace {

TEST(CompareIgnoringCase, AsciiFoldingOnly) {
    EXPECT_EQ(compareIgnoringCase("LiNe", "line"), 0);
    EXPECT_LT(compareIgnoringCase("LIN", "LINE"), 0);
}

}  // namespace
