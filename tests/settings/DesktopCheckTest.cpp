/*
 * Checks which font sizes a desktop width gives, and that a saved frame placement is dropped when
 * the desktop differs from the one in the settings. The width table calls a plain function, while
 * the other tests work on the global settings, so placeFrame must fill these anew before each call
 * of checkDesktopSize.
 */
#include <gtest/gtest.h>

#include "CaseNames.h"
#include "settings/DesktopCheck.h"
#include "settings/SettingsBlock.h"

namespace {

struct WidthCase {
    int32_t width, prompt, results;
};

class DesktopFontSizes : public ::testing::TestWithParam<WidthCase> {};

TEST_P(DesktopFontSizes, ChosenByTheDesktopWidth) {
    const WidthCase& c = GetParam();
    const FontSizes sizes = fontSizesForDesktopWidth(c.width);
    EXPECT_EQ(c.prompt, sizes.prompt);
    EXPECT_EQ(c.results, sizes.results);
}

// The widths sit in pairs on both sides of each limit, and a limit belongs to the smaller step:
// 1024 still gives 14 and 12, 1025 gives 18 and 14.
INSTANTIATE_TEST_SUITE_P(Table, DesktopFontSizes,
                         ::testing::Values(WidthCase{0, 12, 2}, WidthCase{640, 12, 2},
                                           WidthCase{641, 14, 5}, WidthCase{800, 14, 5},
                                           WidthCase{801, 14, 12}, WidthCase{1024, 14, 12},
                                           WidthCase{1025, 18, 14}, WidthCase{3840, 18, 14}),
                         caseName([](const WidthCase& c) { return "Width" + std::to_string(c.width); }));

// Font sizes 9 and 7 are no result of the width table, so a test can tell kept sizes from chosen
// ones.
void placeFrame() {
    parameterImage = ParameterFile{};
    settings.desktopWidth = 1024;
    settings.desktopHeight = 768;
    settings.promptFontSize = 9;
    settings.resultsFontSize = 7;
    settings.framePlacement.mode = 1;
    settings.framePlacement.promptArea = {1, 2, 3, 4};
    settings.framePlacement.resultsArea = {5, 6, 7, 8};
    settings.framePlacement.lastFramePosition = {9, 10};
}

TEST(DesktopCheck, SameDesktopKeepsPlacementAndFontSizes) {
    placeFrame();
    checkDesktopSize(1024, 768);
    EXPECT_EQ(1, settings.framePlacement.mode);
    EXPECT_EQ(3, settings.framePlacement.promptArea.maxX);
    EXPECT_EQ(9, settings.promptFontSize);
    EXPECT_EQ(7, settings.resultsFontSize);
}

TEST(DesktopCheck, OtherDesktopResetsPlacementAndChoosesFontSizes) {
    // The first pair changes only the width, the second only the height; either is enough for a
    // reset.
    for (auto [width, height] : {std::pair{1280, 768}, std::pair{1024, 600}}) {
        placeFrame();
        checkDesktopSize(width, height);
        const FramePlacement& p = settings.framePlacement;
        EXPECT_EQ(2, p.mode);
        // The OR of the four coordinates is 0 only when each of them is 0.
        EXPECT_EQ(0, p.promptArea.minX | p.promptArea.minY | p.promptArea.maxX | p.promptArea.maxY);
        EXPECT_EQ(0, p.resultsArea.minX | p.resultsArea.minY | p.resultsArea.maxX | p.resultsArea.maxY);
        EXPECT_EQ(0, p.lastFramePosition.x | p.lastFramePosition.y);
        EXPECT_EQ(width, settings.desktopWidth);
        EXPECT_EQ(height, settings.desktopHeight);
        EXPECT_EQ(fontSizesForDesktopWidth(width).prompt, settings.promptFontSize);
        EXPECT_EQ(fontSizesForDesktopWidth(width).results, settings.resultsFontSize);
    }
    EXPECT_EQ(14, settings.promptFontSize);  // 1024 wide
    EXPECT_EQ(12, settings.resultsFontSize);
}

}  // namespace
