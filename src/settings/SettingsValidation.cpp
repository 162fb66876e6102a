#include "settings/SettingsValidation.h"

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
           within(b.splitMode, 0, 3) && within(b.offScreenIndicators, 0, 2) &&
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

bool codesAndMetricsInRange(const SettingsBlock& b) {
    // NaN fails both comparisons, so it is out of range too.
    const bool pitchInRange = b.pitchValue >= 5.0f && b.pitchValue <= 30.0f;
    return within(b.startHighlightLength, 0, 23) && within(b.stopHighlightLength, 0, 23) &&
           within(b.beforePrintLength, 0, 63) && within(b.afterPrintLength, 0, 15) &&
           b.tabInterval >= 1 && b.linesPerPage >= 1 && pitchInRange &&
           within(b.pointSize, 5, 30);
}

}  // namespace

bool settingsBlockIsSound(const SettingsBlock& block) {
    return textsTerminated(block) && countsAndIndexesInRange(block) &&
           yesNoIndexesInRange(block) && codesAndMetricsInRange(block) &&
           entriesInside(block.keywordOffset, block.keywordLength, block.keywordCount,
                         sizeof block.keywordPool) &&
           entriesInside(block.replacementOffset, block.replacementLength, block.keywordCount,
                         sizeof block.replacementPool);
}
