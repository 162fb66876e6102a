#include "settings/SettingsValidation.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "settings/SettingsBlock.h"

namespace {

template <std::size_t Width>
bool terminated(const char (&field)[Width]) {
    return std::memchr(field, '\0', Width) != nullptr;
}

bool within(int64_t value, int64_t low, int64_t high) { return value >= low && value <= high; }

// Entries 0 .. count of an offset and length pair lie inside a pool of
// poolWidth bytes.
bool entriesInside(const int32_t* offsets, const int32_t* lengths, int32_t count,
                   std::size_t poolWidth) {
    for (int32_t i = 0; i <= count; ++i) {
        if (offsets[i] < 0 || lengths[i] < 0) return false;
        if (int64_t{offsets[i]} + lengths[i] > static_cast<int64_t>(poolWidth)) return false;
    }
    return true;
}

bool textsTerminated(const SettingsBlock& b) {
    return terminated(b.oldFileSetting) && terminated(b.newFileSetting) &&
           terminated(b.listFileSetting) && terminated(b.comparisonType) &&
           terminated(b.comparisonFormat) && terminated(b.printWidth) &&
           terminated(b.minimumSurround) && terminated(b.printerType) &&
           terminated(b.printToFileControlCodes) && terminated(b.startHighlightText) &&
           terminated(b.stopHighlightText) && terminated(b.beforePrintText) &&
           terminated(b.afterPrintText) && terminated(b.orientation) && terminated(b.pitch) &&
           terminated(b.paperSize) && terminated(b.splitPage) && terminated(b.boldHighlights) &&
           terminated(b.underlineHighlights) && terminated(b.duplex) &&
           terminated(b.initialMouseScrolling) && terminated(b.resultsScrollBar) &&
           terminated(b.expandTabStops) && terminated(b.tabStopsText) &&
           terminated(b.excludeColumnPairsText) && terminated(b.skipEqualDirScanMembers) &&
           terminated(b.ignoreCapitalization) && terminated(b.preferLines) &&
           terminated(b.delimiters) && terminated(b.numberCharacters) &&
           terminated(b.prefixBouncedLines) && terminated(b.forceDeepSearch) &&
           terminated(b.reservedText) && terminated(b.verifyMatches) &&
           terminated(b.ignoreBlankLines) && terminated(b.keywordProcessing) &&
           terminated(b.keywordPool) && terminated(b.replacementPool) &&
           terminated(b.queueName) && terminated(b.queueDescription) &&
           terminated(b.pointSizeText) && terminated(b.showJobProperties);
}

bool countsAndIndexesInRange(const SettingsBlock& b) {
    return within(b.tabStopCount, 0, 10) && within(b.excludeColumnCount, 0, 10) &&
           b.excludeColumnCount % 2 == 0 && within(b.keywordCount, 0, 29) &&
           within(b.comparisonTypeIndex, 0, 2) && within(b.printerTypeIndex, 0, 9) &&
           within(b.printToFileControlCodesIndex, 0, 3) && within(b.duplexIndex, 0, 2) &&
           within(b.splitMode, fullScreenSplit, expandedVerticalSplit) && within(b.offScreenIndicators, 0, 2) &&
           within(b.controllingSide, 0, 1) && within(b.colorScheme, 0, 11) &&
           within(b.framePlacement.mode, 0, 2);
}

bool yesNoIndexesInRange(const SettingsBlock& b) {
    for (int32_t index : {int32_t{b.initialMouseScrollingIndex}, b.expandTabStopsIndex,
                          b.ignoreCapitalizationIndex, b.preferLinesIndex,
                          b.prefixBouncedLinesIndex, b.forceDeepSearchIndex,
                          b.verifyMatchesIndex, b.ignoreBlankLinesIndex,
                          b.keywordProcessingIndex})
        if (!within(index, 0, 1)) return false;
    return true;
}

// The paper sizes of the page printer set-up: code, width and height in
// 1/720 inch. Nothing else writes the three fields.
struct PaperSize {
    uint8_t code;
    int32_t width;
    int32_t height;
};
constexpr PaperSize paperSizes[] = {{2, 6120, 7920}, {3, 6120, 10080}, {26, 5954, 8416}};

// Lines per page as the printer set-ups make them: page printers give at
// most a couple of hundred; a queued printer's rows depend on its paper.
constexpr int32_t mostLinesPerPage = 9999;

bool codesAndMetricsInRange(const SettingsBlock& b) {
    // NaN fails both comparisons, so it is out of range too.
    const bool pitchInRange = b.pitchValue >= 5.0f && b.pitchValue <= 30.0f;
    bool paperKnown = false;
    for (const PaperSize& paper : paperSizes)
        paperKnown = paperKnown || (b.paperCode == paper.code && b.pageWidth == paper.width &&
                                    b.pageHeight == paper.height);
    return within(b.startHighlightLength, 0, 23) && within(b.stopHighlightLength, 0, 23) &&
           within(b.beforePrintLength, 0, 63) && within(b.afterPrintLength, 0, 15) &&
           within(b.linesPerPage, 1, mostLinesPerPage) && pitchInRange && paperKnown &&
           within(b.pointSize, 5, 30);
}

// The tab stop panel: stops 2..319 strictly increasing, the last of them
// (or 1) as lastTabStop, an interval of 1..319; excluded columns 0-based,
// none below the one before, so first <= last in every pair and the last
// column plus one still fits 32 bits.
constexpr int32_t lastTabColumn = 319;

bool tabsAndColumnsInRange(const SettingsBlock& b) {
    int32_t previous = 1;
    for (int32_t i = 0; i < b.tabStopCount; ++i) {
        if (b.tabStops[i] <= previous || b.tabStops[i] > lastTabColumn) return false;
        previous = b.tabStops[i];
    }
    if (b.lastTabStop != previous || !within(b.tabInterval, 1, lastTabColumn)) return false;
    int32_t column = 0;
    for (int32_t i = 0; i < b.excludeColumnCount; ++i) {
        if (b.excludeColumns[i] < column || b.excludeColumns[i] == INT32_MAX) return false;
        column = b.excludeColumns[i];
    }
    return true;
}

// Frame placements lie on the desktop saved with them or near it: the user
// may drag the frame partly off the desktop, by up to the desktop's size and
// the largest frame the grid makes. A desktop size itself fits the 16-bit
// coordinates of the window system's messages.
constexpr int32_t largestDesktop = 32767;
constexpr int32_t frameSlack = 4096;

bool nearDesktop(int32_t value, int32_t desktop) {
    return within(value, -int64_t{desktop} - frameSlack, 2 * int64_t{desktop} + frameSlack);
}

bool areaNearDesktop(const PlacementArea& a, const SettingsBlock& b) {
    if (a.minX == 0 && a.minY == 0 && a.maxX == 0 && a.maxY == 0) return true;
    return a.minX < a.maxX && a.minY < a.maxY && nearDesktop(a.minX, b.desktopWidth) &&
           nearDesktop(a.maxX, b.desktopWidth) && nearDesktop(a.minY, b.desktopHeight) &&
           nearDesktop(a.maxY, b.desktopHeight);
}

// The grid: 20..200 columns and 5..76 rows; fonts 2..18.
constexpr int32_t mostColumns = 200;
constexpr int32_t mostRows = 76;
// The split boundary keeps both panes at least 8 columns wide.
constexpr int32_t narrowestPane = 8;
constexpr int32_t widestBoundaryShift = mostColumns / 2 - narrowestPane;

// The font sizes are chosen by the desktop check, which the defaults leave
// to do (they save no desktop size): a block without a desktop size gets
// them from the check that follows the load.
bool fontSizesInRange(const SettingsBlock& b) {
    if (b.desktopWidth == 0 && b.desktopHeight == 0) return true;
    return within(b.promptFontSize, 2, 18) && within(b.resultsFontSize, 2, 18);
}

bool windowAndDisplayInRange(const SettingsBlock& b) {
    const FramePlacement& f = b.framePlacement;
    const bool breakKnown = b.breakCharacter == ' ' || b.breakCharacter == '-' || b.breakCharacter == '\t';
    return within(b.desktopWidth, 0, largestDesktop) && within(b.desktopHeight, 0, largestDesktop) &&
           areaNearDesktop(f.promptArea, b) && areaNearDesktop(f.resultsArea, b) &&
           nearDesktop(f.lastFramePosition.x, b.desktopWidth) &&
           nearDesktop(f.lastFramePosition.y, b.desktopHeight) && within(f.gridColumns, 0, mostColumns) &&
           within(f.gridRows, 0, mostRows) && fontSizesInRange(b) &&
           within(b.splitBoundary, -widestBoundaryShift, widestBoundaryShift) &&
           within(b.lineNumbers, 0, 1) && breakKnown && within(b.textFormat, 0, 1) && within(b.listIsFile, 0, 1) &&
           within(b.secondPassNeeded, 0, 1);
}

// Each entry's attributes name a choice of the keyword editor in every
// field: type (bits 0-1) 0..1, action (2-6) 0..8, wildcards (7-9) 0..2,
// position (10-12) 0..2, nothing above.
bool keywordAttributesKnown(const SettingsBlock& b) {
    for (int32_t i = 1; i <= b.keywordCount; ++i) {
        const uint16_t a = b.keywordAttributes[i];
        if ((a & 0x3) > 1 || ((a >> 2) & 0x1F) > 8 || ((a >> 7) & 0x7) > 2 || ((a >> 10) & 0x7) > 2 || (a >> 13) != 0)
            return false;
    }
    return true;
}

}  // namespace

bool settingsBlockIsSound(const SettingsBlock& block) {
    // The counts first: the checks after them index arrays by them.
    return textsTerminated(block) && countsAndIndexesInRange(block) &&
           yesNoIndexesInRange(block) && codesAndMetricsInRange(block) &&
           tabsAndColumnsInRange(block) && windowAndDisplayInRange(block) &&
           entriesInside(block.keywordOffset, block.keywordLength, block.keywordCount,
                         sizeof block.keywordPool) &&
           entriesInside(block.replacementOffset, block.replacementLength, block.keywordCount,
                         sizeof block.replacementPool) &&
           keywordAttributesKnown(block);
}
