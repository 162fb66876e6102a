/*
 * Checks that printf-style setting and appending build one shared message line, and that overlong
 * text is cut to fit.
 */
#include "common/MessageLine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(MessageLine, SetAndAppendAreBounded) {
    setMessageLine("Can't open old file:  %s", "a.txt");
    EXPECT_STREQ(messageLine, "Can't open old file:  a.txt");
    appendMessageLine(" (%d)", 2);
    EXPECT_STREQ(messageLine, "Can't open old file:  a.txt (2)");

    // Once the line is full, appending leaves its length at messageLineSize - 1, the last byte
    // being the terminating null.
    std::string longText(2000, 'x');
    setMessageLine("%s", longText.c_str());
    EXPECT_EQ(std::strlen(messageLine), messageLineSize - 1);
    appendMessageLine("%s", "more");
    EXPECT_EQ(std::strlen(messageLine), messageLineSize - 1);

    clearMessageLine();
    EXPECT_STREQ(messageLine, "");
}
