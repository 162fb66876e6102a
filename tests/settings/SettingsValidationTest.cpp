#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "settings/SettingsBlock.h"
#include "settings/SettingsDefaults.h"
#include "settings/SettingsValidation.h"

namespace {

struct Edit {
    const char* what;
    std::function<void(SettingsBlock&)> apply;
};

void PrintTo(const Edit& edit, std::ostream* out) { *out << edit.what; }

SettingsBlock defaults() {
    parameterImage = ParameterFile{};
    resetSettingsToDefaults();
    return settings;
}

class SettingsValidationRejects : public ::testing::TestWithParam<Edit> {};

TEST_P(SettingsValidationRejects, Edit) {
    SettingsBlock block = defaults();
    GetParam().apply(block);
    EXPECT_FALSE(settingsBlockIsSound(block)) << GetParam().what;
}

const float notANumber = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Table, SettingsValidationRejects,
    ::testing::Values(
        Edit{"old file name without NUL", [](SettingsBlock& b) { std::memset(b.oldFileSetting, 'a', 260); }},
        Edit{"delimiters without NUL", [](SettingsBlock& b) { std::memset(b.delimiters, ';', 80); }},
        Edit{"job queue text without NUL", [](SettingsBlock& b) { std::memset(b.showJobProperties, 'Y', 8); }},
        Edit{"tabStopCount 11", [](SettingsBlock& b) { b.tabStopCount = 11; }},
        Edit{"tabStopCount -1", [](SettingsBlock& b) { b.tabStopCount = -1; }},
        Edit{"excludeColumnCount odd", [](SettingsBlock& b) { b.excludeColumnCount = 3; }},
        Edit{"excludeColumnCount 12", [](SettingsBlock& b) { b.excludeColumnCount = 12; }},
        Edit{"keywordCount 30", [](SettingsBlock& b) { b.keywordCount = 30; }},
        Edit{"comparisonTypeIndex 3", [](SettingsBlock& b) { b.comparisonTypeIndex = 3; }},
        Edit{"printerTypeIndex 10", [](SettingsBlock& b) { b.printerTypeIndex = 10; }},
        Edit{"printToFileControlCodesIndex 4", [](SettingsBlock& b) { b.printToFileControlCodesIndex = 4; }},
        Edit{"duplexIndex 3", [](SettingsBlock& b) { b.duplexIndex = 3; }},
        Edit{"splitMode 4", [](SettingsBlock& b) { b.splitMode = 4; }},
        Edit{"offScreenIndicators 3", [](SettingsBlock& b) { b.offScreenIndicators = 3; }},
        Edit{"controllingSide 2", [](SettingsBlock& b) { b.controllingSide = 2; }},
        Edit{"colorScheme 12", [](SettingsBlock& b) { b.colorScheme = 12; }},
        Edit{"initialMouseScrollingIndex 2", [](SettingsBlock& b) { b.initialMouseScrollingIndex = 2; }},
        Edit{"keywordProcessingIndex -1", [](SettingsBlock& b) { b.keywordProcessingIndex = -1; }},
        Edit{"verifyMatchesIndex 2", [](SettingsBlock& b) { b.verifyMatchesIndex = 2; }},
        Edit{"placement mode 3", [](SettingsBlock& b) { b.framePlacement.mode = 3; }},
        Edit{"startHighlightLength 24", [](SettingsBlock& b) { b.startHighlightLength = 24; }},
        Edit{"stopHighlightLength -1", [](SettingsBlock& b) { b.stopHighlightLength = -1; }},
        Edit{"beforePrintLength 64", [](SettingsBlock& b) { b.beforePrintLength = 64; }},
        Edit{"afterPrintLength 16", [](SettingsBlock& b) { b.afterPrintLength = 16; }},
        Edit{"tabInterval 0", [](SettingsBlock& b) { b.tabInterval = 0; }},
        Edit{"linesPerPage 0", [](SettingsBlock& b) { b.linesPerPage = 0; }},
        Edit{"keyword entry past its pool", [](SettingsBlock& b) {
                 b.keywordCount = 1;
                 b.keywordOffset[1] = 380;
                 b.keywordLength[1] = 5;
             }},
        Edit{"keyword entry at a negative offset", [](SettingsBlock& b) {
                 b.keywordCount = 1;
                 b.keywordOffset[1] = -1;
                 b.keywordLength[1] = 1;
             }},
        Edit{"offset plus length overflowing", [](SettingsBlock& b) {
                 b.keywordCount = 1;
                 b.keywordOffset[1] = 0x7FFFFFFF;
                 b.keywordLength[1] = 0x7FFFFFFF;
             }},
        Edit{"replacement past its pool", [](SettingsBlock& b) {
                 b.keywordCount = 29;
                 b.replacementOffset[29] = 120;
                 b.replacementLength[29] = 9;
             }},
        Edit{"pitchValue 4.9", [](SettingsBlock& b) { b.pitchValue = 4.9f; }},
        Edit{"pitchValue 30.1", [](SettingsBlock& b) { b.pitchValue = 30.1f; }},
        Edit{"pitchValue NaN", [](SettingsBlock& b) { b.pitchValue = notANumber; }},
        Edit{"pointSize 31", [](SettingsBlock& b) { b.pointSize = 31; }},
        Edit{"pointSize 4", [](SettingsBlock& b) { b.pointSize = 4; }}));

TEST(SettingsValidation, AcceptsTheDefaultsAndTheLimitsOfEachRange) {
    EXPECT_TRUE(settingsBlockIsSound(defaults()));

    SettingsBlock block = defaults();
    block.tabStopCount = 10;
    block.excludeColumnCount = 10;
    block.keywordCount = 29;
    block.keywordOffset[29] = 380;
    block.keywordLength[29] = 4;
    block.replacementOffset[29] = 127;
    block.replacementLength[29] = 1;
    block.comparisonTypeIndex = 2;
    block.printerTypeIndex = 9;
    block.colorScheme = 11;
    block.splitMode = 3;
    block.startHighlightLength = 23;
    block.beforePrintLength = 63;
    block.afterPrintLength = 15;
    block.pitchValue = 30.0f;
    block.pointSize = 5;
    block.framePlacement.mode = 0;
    std::memset(block.oldFileSetting, 'a', 259);  // 259 characters and the NUL
    // Fields the defaults leave as they are are not checked here.
    std::memset(block.keywordText, 'k', sizeof block.keywordText);
    block.tokenCount = 1000;
    EXPECT_TRUE(settingsBlockIsSound(block));
}

}  // namespace
