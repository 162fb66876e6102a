// What a running comparison shows through the program's outlet: its counts on
// the bottom row, its verification fixups on rows 16 to 20 in turn, each with
// three bells (none in a batch run), and the Reverse attribute left current at its end.

#include "console/ConsoleFixture.h"

#include "app/ScreenOutlet.h"
#include "common/SharedState.h"

#include <string>

namespace {

class ScreenOutletTest : public ConsoleFixture {
protected:
    // The text of a row from a column on, as long as expected.
    std::string textAt(int32_t column, int32_t row, std::size_t length) {
        std::string s;
        for (int32_t c = column; c < column + int32_t(length); ++c)
            s += seen(c, row).first;
        return s;
    }
    int32_t attributeAt(int32_t column, int32_t row) { return seen(column, row).second; }

    ScreenOutlet outlet;
};

TEST_F(ScreenOutletTest, CountsShowOnTheBottomRowInReverse) {
    outlet.comparisonStarted();
    outlet.progress({12, 345, 6, 7, 89, 10});
    EXPECT_EQ(textAt(1, 25, 9), " 12:345:6");
    EXPECT_EQ(textAt(20, 25, 8), " 7:89:10");
    EXPECT_EQ(attributeAt(1, 25), settings.colorAttributes[2]);
    EXPECT_EQ(attributeAt(20, 25), settings.colorAttributes[2]);
    outlet.comparisonEnded();
    EXPECT_EQ(theScreen->attribute, settings.colorAttributes[2]);
}

TEST_F(ScreenOutletTest, FixupsCycleThroughFiveRowsAndTheNextComparisonStartsOver) {
    testing::internal::CaptureStdout();
    outlet.comparisonStarted();
    const int32_t rows[] = {16, 17, 18, 19, 20, 16};
    for (int k = 0; k < 6; ++k) {
        outlet.verificationFixup(k + 1, k + 1);
        const std::string text =
            " Verification fixup at line numbers: " + std::to_string(k + 1) + ":" + std::to_string(k + 1);
        EXPECT_EQ(textAt(2, rows[k], text.size()), text) << k;
        EXPECT_EQ(attributeAt(2, rows[k]), settings.colorAttributes[1]) << k;
    }
    outlet.comparisonEnded();
    outlet.comparisonStarted();
    outlet.verificationFixup(40, 41);
    const std::string last = " Verification fixup at line numbers: 40:41";
    EXPECT_EQ(textAt(2, 16, last.size()), last);
    outlet.comparisonEnded();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(7 * 3, '\a'));
}

TEST_F(ScreenOutletTest, ABatchRunsFixupRingsNoBell) {
    // A batch run's standard output is its statistics.
    batchMode = 1;
    testing::internal::CaptureStdout();
    outlet.comparisonStarted();
    outlet.verificationFixup(3, 4);
    outlet.comparisonEnded();
    const std::string out = testing::internal::GetCapturedStdout();
    batchMode = 0;
    EXPECT_EQ(out, "");
    const std::string shown = " Verification fixup at line numbers: 3:4";
    EXPECT_EQ(textAt(2, 16, shown.size()), shown);
}

}  // namespace
