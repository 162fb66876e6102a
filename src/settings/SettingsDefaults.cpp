/*
 * Fills the global settings block field by field through two copy helpers that check at compile
 * time that each literal fits. Many options are held two or three times, as a word, an index and
 * sometimes a number or compiled codes, so a changed default must be changed in all its forms. The
 * values also have to pass settingsBlockIsSound, which ties several of them together. Fields not
 * assigned here keep what the block held before the call.
 */
#include "settings/SettingsDefaults.h"

#include <cstring>

#include "settings/SettingsBlock.h"

namespace {

// Writes a text and its NUL; the rest of the field keeps its bytes.
template <std::size_t Width, std::size_t Length>
void putText(char (&field)[Width], const char (&value)[Length]) {
    // Length includes the literal's NUL, so an 8-byte field takes at most 7 characters.
    static_assert(Length <= Width, "default text wider than its field");
    std::memcpy(field, value, Length);
}

// Writes compiled control codes followed by one 00 byte and returns their
// count (the NUL of the literal is the 00 byte).
template <std::size_t Width, std::size_t Length>
int32_t putCodes(uint8_t (&field)[Width], const char (&value)[Length]) {
    static_assert(Length <= Width, "default codes wider than their field");
    std::memcpy(field, value, Length);
    // The NUL is copied but not counted: the After Print codes 0C 1B 45 take 4 bytes and return 3.
    return static_cast<int32_t>(Length - 1);
}

}  // namespace

void resetSettingsToDefaults() {
    SettingsBlock& s = settings;

    putText(s.oldFileSetting, "\x19 enter old file name below:  or enter $SETUP");
    putText(s.newFileSetting, "\x19 enter new file name below:");
    putText(s.listFileSetting, "PRN");
    putText(s.comparisonType, "PGM");
    s.comparisonTypeIndex = 2;
    putText(s.comparisonFormat, "PGM");
    s.textFormat = 0;
    s.listIsFile = 0;
    putText(s.printWidth, "129");
    putText(s.minimumSurround, "  5");

    putText(s.printerType, "LASER");
    s.printerTypeIndex = 0;
    putText(s.printToFileControlCodes, "YES");
    s.printToFileControlCodesIndex = 0;
    putText(s.startHighlightText, "14 ^&d0D");
    // The typed text and the bytes must agree: decimal 14 is 0x0E and ^ stands for ESC, 0x1B,
    // giving 6 bytes.
    s.startHighlightLength = putCodes(s.startHighlightCodes, "\x0E\x1B&d0D");
    putText(s.stopHighlightText, "15 ^&d@");
    s.stopHighlightLength = putCodes(s.stopHighlightCodes, "\x0F\x1B&d@");
    putText(s.beforePrintText,
            "^E ^&l0s0o180u2a5.59c0L ^(s0p16.67h-3b4099T ^)s0p16.67h3b4099T");
    // ESC is a literal of its own because a hex escape takes every hex digit after it, so "\x1BE"
    // would be one value. The joined codes come to 59 bytes, within the 63 that validation allows.
    s.beforePrintLength = putCodes(s.beforePrintCodes,
                                   "\x1B" "E" "\x1B" "&l0s0o180u2a5.59c0L"
                                   "\x1B" "(s0p16.67h-3b4099T" "\x1B" ")s0p16.67h3b4099T");
    putText(s.afterPrintText, "12 ^E");
    s.afterPrintLength = putCodes(s.afterPrintCodes, "\x0C\x1B" "E");

    s.linesPerPage = 85;
    putText(s.orientation, "PORTRAIT");
    putText(s.pitch, "16.67");
    putText(s.paperSize, "LETTER");
    putText(s.splitPage, "NO");
    putText(s.boldHighlights, "YES");
    putText(s.underlineHighlights, "YES");
    putText(s.duplex, "OFF");
    s.duplexIndex = 0;
    s.paperCode = 2;
    // In 1/720 inch, 8.5 inches is 6120 and 11 inches is 7920. Validation accepts paper code,
    // width and height only as a matching set.
    s.pageWidth = 6120;
    s.pageHeight = 7920;
    s.pitchValue = 16.67f;

    // With both desktop sizes 0, validation skips the font sizes, which this function leaves
    // unset.
    s.desktopWidth = 0;
    s.desktopHeight = 0;
    putText(s.initialMouseScrolling, "YES");
    s.initialMouseScrollingIndex = 1;
    putText(s.resultsScrollBar, "NO");
    s.framePlacement.mode = 2;
    s.framePlacement.promptArea = PlacementArea{};
    s.framePlacement.resultsArea = PlacementArea{};
    s.framePlacement.lastFramePosition = PlacementPoint{};
    s.framePlacement.gridColumns = 0;
    s.framePlacement.gridRows = 0;

    s.colorScheme = 0;
    s.colorAttributes[0] = 0x1F;
    s.colorAttributes[1] = 0x1E;
    s.colorAttributes[2] = 0x70;
    s.colorAttributes[3] = 0x17;

    putText(s.expandTabStops, "NO");
    s.expandTabStopsIndex = 0;
    // With no tab stops, validation requires exactly 1 here; the old tabStops entries are then not
    // examined.
    s.lastTabStop = 1;
    s.tabInterval = 1;
    s.tabStopCount = 0;
    putText(s.tabStopsText, "EVERY 8");
    s.excludeColumnCount = 0;
    putText(s.excludeColumnPairsText, "");
    putText(s.skipEqualDirScanMembers, "YES");

    s.breakCharacter = '-';
    s.controllingSide = 0;
    s.lineNumbers = 0;
    s.offScreenIndicators = 1;
    s.splitMode = expandedVerticalSplit;
    s.splitBoundary = 0;

    s.ignoreCapitalizationIndex = 0;
    putText(s.ignoreCapitalization, "NO");
    s.preferLinesIndex = 1;
    putText(s.preferLines, "YES");
    putText(s.delimiters, "()*+-,./:;<=>[]{}\\");
    putText(s.numberCharacters, "");
    s.prefixBouncedLinesIndex = 0;
    putText(s.prefixBouncedLines, "NO");
    s.forceDeepSearchIndex = 0;
    putText(s.forceDeepSearch, "NO");
    s.reservedValue = 2;
    putText(s.reservedText, "2");
    s.secondPassNeeded = 0;
    s.verifyMatchesIndex = 0;
    putText(s.verifyMatches, "NO");
    s.ignoreBlankLinesIndex = 0;
    putText(s.ignoreBlankLines, "NO");

    s.keywordProcessingIndex = 0;
    putText(s.keywordProcessing, "NO");
    putText(s.keywordPool, "");
    // Entry 0 is cleared although the count is 0, because validation checks offsets and lengths
    // from 0 up to and including the count. A stale negative value there would reject the block.
    s.keywordCount = 0;
    s.keywordOffset[0] = 0;
    s.keywordLength[0] = 0;
    s.keywordAttributes[0] = 0;
    putText(s.replacementPool, "");
    s.replacementOffset[0] = 0;
    s.replacementLength[0] = 0;
    s.tokenOffset[0] = 0;
    s.tokenLength[0] = 0;

    s.oldFileIdentity = 0;
    s.newFileIdentity = 0;

    putText(s.queueName, "");
    putText(s.queueDescription, "");
    putText(s.pointSizeText, "8");
    s.pointSize = 8;
    putText(s.showJobProperties, "YES");

    s.saveTime = 0;
    checkValue = 0;
}
