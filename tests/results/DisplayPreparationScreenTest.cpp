// The display preparation job on a headless screen: it leaves a filled
// results screen in resultsScreen, replaces an earlier one, takes the time
// of its pass and leaves the work files rewound.

#include "console/ConsoleFixture.h"
#include "engine/DriverTestFixture.h"
#include "results/DisplayPreparation.h"
#include "results/DisplayState.h"
#include "results/ResultsScreen.h"

#include <gtest/gtest.h>

namespace {

// The codes of the first count rows.
std::string codesOf(const DisplayRows& rows, uint32_t count) {
    std::string codes;
    for (uint32_t row = 0; row < count; ++row)
        codes += static_cast<char>(rows.code(row));
    return codes;
}

class DisplayPreparationScreenTest : public ConsoleFixture {
protected:
    void TearDown() override {
        delete resultsScreen;
        resultsScreen = nullptr;
        closeStream(oldSourceStream);
        closeStream(newSourceStream);
        ConsoleFixture::TearDown();
    }
    driver_test::SourceFiles files_;
};

TEST_F(DisplayPreparationScreenTest, JobLeavesAFilledScreenAndReplacesTheLastOne) {
    driver_test::useSettings(driver_test::WORD, false, 5);
    activeBreakCharacter = '-';
    driver_test::compareTexts(files_, "a b\nc\n", "a x\nc\nd\n");

    prepareDisplay();
    ResultsScreen* first = resultsScreen;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->topRow, 4u);
    EXPECT_EQ(codesOf(first->rows, first->topRow), "BBNE");
    EXPECT_EQ(first->recordsStored, 7u);
    EXPECT_EQ(first->rows.firstRecord(2), 4u);
    EXPECT_EQ(first->store.lineNumber(first->rows.firstRecord(2)), 3);
    EXPECT_EQ(oldReader.mode, displayPass);
    EXPECT_EQ(newReader.mode, displayPass);
    EXPECT_EQ(ftell(alignmentFile), 0);
    EXPECT_GE(passTwoSeconds, 0.0f);
    EXPECT_FLOAT_EQ(totalSeconds, passOneSeconds + passTwoSeconds);

    driver_test::compareTexts(files_, "same\n", "same\n");
    prepareDisplay();
    ASSERT_NE(resultsScreen, nullptr);
    EXPECT_EQ(codesOf(resultsScreen->rows, resultsScreen->topRow), "BE");
}

}  // namespace
