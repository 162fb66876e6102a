// Reading Print Width and Minimum Surround the way "%d" reads them, with the
// overflow that "%d" leaves undefined reported instead.

#include "app/PromptNumber.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* text;
    NumberRead read;
    int32_t value;
};

TEST(PromptNumber, ReadsAsPercentDWithOverflowCheck) {
    const Case cases[] = {
        {"129", NumberRead::number, 129},
        {"   5", NumberRead::number, 5},       // the "%4d" form of a setting
        {"12abc", NumberRead::number, 12},     // what follows the digits is ignored
        {"-3", NumberRead::number, -3},
        {"+7", NumberRead::number, 7},
        {"\t 20 ", NumberRead::number, 20},
        {"2147483647", NumberRead::number, 2147483647},
        {"-2147483648", NumberRead::number, -2147483647 - 1},
        {"2147483648", NumberRead::overflow, -1},
        {"-2147483649", NumberRead::overflow, -1},
        {"99999999999999999999999", NumberRead::overflow, -1},
        {"abc", NumberRead::none, -1},
        {"", NumberRead::none, -1},
        {"-", NumberRead::none, -1},
        {"- 5", NumberRead::none, -1},
        {"   ", NumberRead::none, -1},
    };
    for (const Case& c : cases) {
        int32_t value = -1;
        EXPECT_EQ(readPromptNumber(c.text, value), c.read) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << "\": no number leaves the value alone";
    }
}

}  // namespace
