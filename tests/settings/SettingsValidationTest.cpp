/*
 * Checks settingsBlockIsSound() from both sides: a table of edits, each of which must make the
 * default block fail, and a block pushed to its limits that must still pass. Both start from
 * defaults(), which rebuilds the global settings and returns a copy, so edits stay out of the
 * globals and cases do not affect each other. The last test puts damaged blocks in a parameter
 * file and runs the whole program, which must fall back to its defaults and store a sound block.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "CaseNames.h"
#include "app/EndToEnd.h"
#include "settings/DesktopCheck.h"
#include "settings/SettingsBlock.h"
#include "settings/SettingsDefaults.h"
#include "settings/SettingsValidation.h"

namespace {

struct Edit {
    const char* what;
    std::function<void(SettingsBlock&)> apply;
};

// GoogleTest finds this by argument lookup in the namespace of Edit; without it a failing
// parameter would print as raw bytes.
void PrintTo(const Edit& edit, std::ostream* out) { *out << edit.what; }

// The defaults as a first run saves them: after the desktop check.
SettingsBlock defaults() {
    // Cleared first because the reset leaves the bytes without a default untouched, and an earlier
    // test may have filled them.
    parameterImage = ParameterFile{};
    resetSettingsToDefaults();
    // Gives the block a desktop size. Without one a font size of 0 is still accepted, as the test
    // on font sizes shows.
    checkDesktopSize(1024, 768);
    return settings;
}

constexpr int32_t intMax = std::numeric_limits<int32_t>::max();
constexpr int32_t intMin = std::numeric_limits<int32_t>::min();

class SettingsValidationRejects : public ::testing::TestWithParam<Edit> {};

// The unedited block passes in the limit test below, so a refusal here comes from the edit.
TEST_P(SettingsValidationRejects, Edit) {
    SettingsBlock block = defaults();
    GetParam().apply(block);
    EXPECT_FALSE(settingsBlockIsSound(block)) << GetParam().what;
}

// NaN compares false with every number, so a check that only refuses values below 5 or above 30
// would let it in.
const float notANumber = std::numeric_limits<float>::quiet_NaN();

// Many cases lie just outside a range whose last good value the next test accepts: tabStopCount 11
// against 10, linesPerPage 10000 against 9999. Cases that need an entry to be in use raise its
// count as well, since entries beyond the counts are not looked at.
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
                 // Entry 1 is in use once the count is 1. It ends at 380 + 5 = 385; an end of 384
                 // is accepted below.
                 b.keywordCount = 1;
                 b.keywordOffset[1] = 380;
                 b.keywordLength[1] = 5;
             }},
        Edit{"keyword entry at a negative offset", [](SettingsBlock& b) {
                 // The end is -1 + 1 = 0, which looks fine, so the offset needs a check of its
                 // own.
                 b.keywordCount = 1;
                 b.keywordOffset[1] = -1;
                 b.keywordLength[1] = 1;
             }},
        Edit{"offset plus length overflowing", [](SettingsBlock& b) {
                 // The sum is 0xFFFFFFFE, which a signed 32-bit number reads as -2, so adding
                 // first and comparing afterwards would find it below the limit.
                 b.keywordCount = 1;
                 b.keywordOffset[1] = 0x7FFFFFFF;
                 b.keywordLength[1] = 0x7FFFFFFF;
             }},
        Edit{"replacement past its pool", [](SettingsBlock& b) {
                 // 120 + 9 = 129, while the limit test passes an end of 128.
                 b.keywordCount = 29;
                 b.replacementOffset[29] = 120;
                 b.replacementLength[29] = 9;
             }},
        Edit{"pitchValue 4.9", [](SettingsBlock& b) { b.pitchValue = 4.9f; }},
        Edit{"pitchValue 30.1", [](SettingsBlock& b) { b.pitchValue = 30.1f; }},
        Edit{"pitchValue NaN", [](SettingsBlock& b) { b.pitchValue = notANumber; }},
        Edit{"pointSize 31", [](SettingsBlock& b) { b.pointSize = 31; }},
        Edit{"pointSize 4", [](SettingsBlock& b) { b.pointSize = 4; }},
        Edit{"linesPerPage 10000", [](SettingsBlock& b) { b.linesPerPage = 10000; }},
        Edit{"A4 code with the letter size", [](SettingsBlock& b) { b.paperCode = 26; }},
        Edit{"page width INT_MAX", [](SettingsBlock& b) { b.pageWidth = intMax; }},
        Edit{"tab stop 1", [](SettingsBlock& b) {
                 b.tabStopCount = 1;
                 b.tabStops[0] = 1;
             }},
        Edit{"tab stops not increasing", [](SettingsBlock& b) {
                 // The last stop agrees with lastTabStop, so only the repeated 9 is wrong: stops
                 // must rise strictly.
                 b.tabStopCount = 2;
                 b.tabStops[0] = b.tabStops[1] = 9;
                 b.lastTabStop = 9;
             }},
        Edit{"tab stop 320", [](SettingsBlock& b) {
                 b.tabStopCount = 1;
                 b.tabStops[0] = b.lastTabStop = 320;
             }},
        Edit{"last tab stop not the last stop", [](SettingsBlock& b) { b.lastTabStop = intMax; }},
        Edit{"tabInterval 320", [](SettingsBlock& b) { b.tabInterval = 320; }},
        Edit{"excluded column pair ending at INT_MAX", [](SettingsBlock& b) {
                 // A loop over the columns up to and including INT_MAX could never step past its
                 // end; a pair ending one lower is accepted.
                 b.excludeColumnCount = 2;
                 b.excludeColumns[0] = 0;
                 b.excludeColumns[1] = intMax;
             }},
        Edit{"excluded column pair backwards", [](SettingsBlock& b) {
                 b.excludeColumnCount = 2;
                 b.excludeColumns[0] = 9;
                 b.excludeColumns[1] = 5;
             }},
        Edit{"excluded column below 0", [](SettingsBlock& b) {
                 b.excludeColumnCount = 2;
                 b.excludeColumns[0] = -1;
                 b.excludeColumns[1] = 5;
             }},
        Edit{"desktop wider than 32767", [](SettingsBlock& b) { b.desktopWidth = 32768; }},
        Edit{"results area reaching y 65536", [](SettingsBlock& b) {
                 b.framePlacement.resultsArea = {0, 0, 1024, 65536};
             }},
        Edit{"prompt area from INT_MIN to INT_MAX", [](SettingsBlock& b) {
                 // The width would be 4294967295, too large for a signed 32-bit number, so
                 // subtracting the edges overflows.
                 b.framePlacement.promptArea = {intMin, intMin, intMax, intMax};
             }},
        Edit{"results area upside down", [](SettingsBlock& b) {
                 b.framePlacement.resultsArea = {0, 700, 1024, 100};
             }},
        Edit{"last frame position INT_MIN", [](SettingsBlock& b) { b.framePlacement.lastFramePosition.x = intMin; }},
        Edit{"grid of 201 columns", [](SettingsBlock& b) { b.framePlacement.gridColumns = 201; }},
        Edit{"results font 19", [](SettingsBlock& b) { b.resultsFontSize = 19; }},
        Edit{"prompt font 1", [](SettingsBlock& b) { b.promptFontSize = 1; }},
        Edit{"split boundary INT_MAX", [](SettingsBlock& b) { b.splitBoundary = intMax; }},
        Edit{"split boundary -93", [](SettingsBlock& b) { b.splitBoundary = -93; }},
        Edit{"lineNumbers 2", [](SettingsBlock& b) { b.lineNumbers = 2; }},
        Edit{"break character NUL", [](SettingsBlock& b) { b.breakCharacter = 0; }},
        Edit{"secondPassNeeded 2", [](SettingsBlock& b) { b.secondPassNeeded = 2; }},
        Edit{"keyword action 9", [](SettingsBlock& b) {
                 // The action sits from bit 2 up: 9 << 2 is 36. The limit test accepts 8.
                 b.keywordCount = 1;
                 b.keywordAttributes[1] = 9 << 2;
             }},
        Edit{"keyword attribute bit 15", [](SettingsBlock& b) {
                 b.keywordCount = 1;
                 b.keywordAttributes[1] = 0x8000;
             }}),
    caseName([](const Edit& e) { return e.what; }));

TEST(SettingsValidation, AcceptsTheDefaultsAndTheLimitsOfEachRange) {
    EXPECT_TRUE(settingsBlockIsSound(defaults()));

    SettingsBlock block = defaults();
    block.tabStopCount = 10;
    // Fills stops 310 to 319, each one above the last; lastTabStop has to repeat the final 319.
    for (int32_t i = 0; i < 10; ++i)
        block.tabStops[i] = 310 + i;
    block.lastTabStop = 319;
    block.tabInterval = 319;
    block.excludeColumnCount = 10;
    for (int32_t i = 0; i < 10; ++i)
        block.excludeColumns[i] = i < 2 ? 0 : intMax - 1;  // pairs may touch and be one column
    // 380 + 4 = 384 is the highest end accepted. Entry 28 is the last one in use because
    // keywordCount is set to 28 further down.
    block.keywordOffset[28] = 380;
    block.keywordLength[28] = 4;
    // Packs 1 at bit 0, 8 at bit 2, 2 at bit 7 and 2 at bit 10, which gives 0x921.
    block.keywordAttributes[28] = 1 | 8 << 2 | 2 << 7 | 2 << 10;
    block.replacementOffset[28] = 127;
    block.replacementLength[28] = 1;
    block.comparisonTypeIndex = 2;
    block.printerTypeIndex = 9;
    block.colorScheme = 11;
    block.splitMode = 3;
    block.startHighlightLength = 23;
    block.beforePrintLength = 63;
    block.afterPrintLength = 15;
    block.linesPerPage = 9999;
    // Paper code and page size have to agree: the table refuses code 26 with the default size.
    block.paperCode = 3;
    block.pageWidth = 6120;
    block.pageHeight = 10080;
    block.pitchValue = 30.0f;
    block.pointSize = 5;
    block.framePlacement.mode = 0;
    // Dragged partly off the 1024 x 768 desktop.
    block.framePlacement.resultsArea = {-1024 - 4096, -768 - 4096, 2048 + 4096, 1536 + 4096};
    block.framePlacement.lastFramePosition = {-5000, 5000};
    block.framePlacement.gridColumns = 200;
    block.framePlacement.gridRows = 76;
    block.promptFontSize = 2;
    block.resultsFontSize = 18;
    block.splitBoundary = -92;
    block.breakCharacter = '\t';
    // The terminator is the 0 that the cleared block already has at index 259.
    std::memset(block.oldFileSetting, 'a', 259);  // 259 characters and the NUL
    // Entries beyond the counts, and the fields the readers check.
    block.keywordCount = 28;
    // With 28 keywords in use, entry 29 is passed over even with every attribute bit set.
    block.keywordAttributes[29] = 0xFFFF;
    // Unlike the text settings, the keyword pool needs no NUL, as its entries are found by offset
    // and length.
    std::memset(block.keywordText, 'k', sizeof block.keywordText);
    block.tokenCount = 1000;
    block.oldDisplayPosition = intMin;
    EXPECT_TRUE(settingsBlockIsSound(block));
}

// A block saved before any desktop check (no desktop size) has its font
// sizes chosen by the check that follows the load.
TEST(SettingsValidation, FontSizesWaitForTheDesktopCheckOfABlockWithoutDesktop) {
    // checkDesktopSize() is left out here, so the block has no desktop size and a font size of 0
    // passes.
    parameterImage = ParameterFile{};
    resetSettingsToDefaults();
    settings.promptFontSize = 0;
    EXPECT_TRUE(settingsBlockIsSound(settings));
    settings.desktopWidth = 1024;
    EXPECT_FALSE(settingsBlockIsSound(settings));
}

// Crafted parameter files with a right check value, in the real program:
// each would have crashed or hung a comparison or its display; the program
// takes the defaults instead and runs.
TEST(SettingsValidation, ACraftedFileGivesTheDefaultsAndTheRunGoesOn) {
    const Edit crafted[] = {
        {"excluded columns 0 to INT_MAX",
         [](SettingsBlock& b) {
             // Tab expansion is switched on in both its index and its text so the two agree, and
             // the sources below contain a TAB.
             b.expandTabStopsIndex = 1;
             setText(b.expandTabStops, "YES");
             b.excludeColumnCount = 2;
             b.excludeColumns[0] = 0;
             b.excludeColumns[1] = intMax;
         }},
        {"results area up to y 65536",
         [](SettingsBlock& b) {
             b.framePlacement.resultsArea = {0, 0, 1024, 65536};
             b.framePlacement.mode = 0;
         }},
        {"prompt area INT_MIN to INT_MAX",
         [](SettingsBlock& b) { b.framePlacement.promptArea = {intMin, intMin, intMax, intMax}; }},
        {"last frame position INT_MAX",
         [](SettingsBlock& b) { b.framePlacement.lastFramePosition = {intMax, intMax}; }},
        {"split boundary INT_MAX", [](SettingsBlock& b) { b.splitBoundary = intMax; }},
    };
    for (const Edit& edit : crafted) {
        SCOPED_TRACE(edit.what);
        // A new directory for each edit keeps the parameter file stored by one run out of the
        // next.
        RunDirectory dir;
        dir.makeFile("old.c", "int a;\tint b;\n");
        dir.makeFile("new.c", "int a;\tint c;\n");
        dir.prepareParameters(edit.apply);
        // Escape leaves the display, the next ends the program.
        const ProgramOutcome outcome = dir.run({"old.c", "new.c"}, "key esc\nkey esc\n");
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_NE(outcome.out.find("THAT'S ALL FOLKS"), std::string::npos) << outcome.out;
        const std::unique_ptr<ParameterFile> stored = dir.readParameters();
        ASSERT_NE(stored, nullptr);
        EXPECT_TRUE(settingsBlockIsSound(stored->block));
        // Both values are the defaults, so the crafted 2 and INT_MAX were not written back.
        EXPECT_EQ(stored->block.excludeColumnCount, 0);
        EXPECT_EQ(stored->block.splitBoundary, 0);
    }
}

}  // namespace
