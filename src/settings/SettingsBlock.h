#pragma once
// The settings block: every option of the program in one record, stored byte
// for byte in the parameter file. Its layout is therefore a file format:
// every offset, width and padding byte below is fixed, all integers are
// little-endian, and the bytes behind the NUL of a text field belong to the
// field (they are saved and checksummed with the rest).
//
// A text field of n characters holds at most n - 1 characters and a NUL. A
// setting chosen from a list keeps the word of the choice and its 0-based
// index side by side.
//
// The one block, `settings`, lives inside `parameterImage` directly followed
// by its check value, so the two can be read, written and copied as one unit
// of 9368 bytes.

#include <cstddef>
#include <cstdint>

#include "common/PathSize.h"
#include "settings/SplitMode.h"

static_assert(sizeof(float) == 4 && sizeof(int32_t) == 4, "the block holds 32-bit values");

// A rectangle in desktop pels, origin lower left. All four 0 means "use the
// maximized frame's rectangle".
struct PlacementArea {
    int32_t minX = 0;
    int32_t minY = 0;
    int32_t maxX = 0;
    int32_t maxY = 0;
};

struct PlacementPoint {
    int32_t x = 0;
    int32_t y = 0;
};

// Where the frame stood on the prompt and results screens (52 bytes).
struct FramePlacement {
    uint8_t mode = 2;  // 0 results layout, 1 prompt fitted, 2 prompt settled
    uint8_t modePadding[3] = {};
    PlacementArea promptArea;
    PlacementArea resultsArea;
    PlacementPoint lastFramePosition;
    int32_t gridColumns = 0;  // stored, read by nobody
    int32_t gridRows = 0;     // stored, read by nobody
};
static_assert(sizeof(FramePlacement) == 52);
static_assert(offsetof(FramePlacement, promptArea) == 4);
static_assert(offsetof(FramePlacement, resultsArea) == 20);
static_assert(offsetof(FramePlacement, lastFramePosition) == 36);
static_assert(offsetof(FramePlacement, gridColumns) == 44);
static_assert(offsetof(FramePlacement, gridRows) == 48);

// Default construction gives every byte 0 except framePlacement.mode (2); the
// Default values of the options are written by resetSettingsToDefaults.
struct SettingsBlock {
    // The three file names of the prompt screen. A text that begins with the
    // byte 0x19 is a hint shown in place of a value.
    char oldFileSetting[specSize] = {};
    char newFileSetting[specSize] = {};
    char listFileSetting[specSize] = {};

    // Comparison type and format.
    char comparisonType[8] = {};       // LINE, WORD or PGM
    uint8_t comparisonTypeIndex = 0;   // 0 LINE, 1 WORD, 2 PGM
    char comparisonFormat[8] = {};     // PGM, TEXT, PRTONLY, NEWONLY, OLDONLY, PRTSTAT
    uint8_t textFormat = 0;            // 1 when the format is TEXT
    uint8_t listIsFile = 0;            // 1 when Print To names a plain file
    char printWidth[8] = {};           // "%d", 20..324
    char minimumSurround[8] = {};      // "%4d", 0..9999

    // Printer set-up: typed and compiled control codes.
    char printerType[12] = {};
    uint8_t printerTypeIndex = 0;      // 0..9 in the order of the printer types
    char printToFileControlCodes[12] = {};
    uint8_t printToFileControlCodesIndex = 0;  // 0 YES, 1 NO, 2 INIT, 3 HIGHLIGHT
    char startHighlightText[50] = {};
    uint8_t startHighlightCodes[25] = {};      // at most 23 bytes used
    int32_t startHighlightLength = 0;
    char stopHighlightText[50] = {};
    uint8_t stopHighlightCodes[26] = {};       // at most 23 bytes used
    int32_t stopHighlightLength = 0;
    char beforePrintText[80] = {};
    uint8_t beforePrintCodes[64] = {};         // at most 63 bytes used
    int32_t beforePrintLength = 0;
    char afterPrintText[50] = {};
    uint8_t afterPrintCodes[18] = {};          // at most 15 bytes used
    int32_t afterPrintLength = 0;

    // Page metrics.
    int32_t linesPerPage = 0;
    char orientation[12] = {};         // PORTRAIT or LANDSCAPE, first letter
    char pitch[8] = {};                // as typed, rewritten "%.2f"
    char paperSize[8] = {};            // LETTER, LEGAL or A4
    char splitPage[8] = {};            // first letter
    char boldHighlights[8] = {};
    char underlineHighlights[8] = {};
    char duplex[8] = {};               // OFF, LONG or SHORT
    int32_t duplexIndex = 0;           // 0 OFF, 1 LONG, 2 SHORT
    uint8_t paperCode = 0;             // 2 LETTER, 3 LEGAL, 26 A4
    uint8_t paperCodePadding[3] = {};
    int32_t pageWidth = 0;             // 1/720 inch
    int32_t pageHeight = 0;            // 1/720 inch
    float pitchValue = 0.0f;           // characters per inch, 5..30

    // Desktop and window.
    int32_t desktopWidth = 0;          // pels, at the last start
    int32_t desktopHeight = 0;
    char initialMouseScrolling[12] = {};
    uint8_t initialMouseScrollingIndex = 0;    // 0 NO, 1 YES
    char resultsScrollBar[11] = {};            // first letter
    int32_t promptFontSize = 0;                // font size step, 2..18
    int32_t resultsFontSize = 0;               // font size step, 2..18
    FramePlacement framePlacement;

    // Colours.
    int32_t colorScheme = 0;                   // 0..11
    uint8_t colorAttributes[4] = {};           // Normal, Highlighted, Reverse, Soft

    // Tab stops and excluded columns.
    char expandTabStops[8] = {};
    int32_t expandTabStopsIndex = 0;           // 0 a tab is one blank, 1 expanded
    int32_t lastTabStop = 0;
    int32_t tabInterval = 0;
    int32_t tabStopCount = 0;                  // 0..10
    char tabStopsText[52] = {};
    int32_t tabStops[10] = {};                 // 1-based, strictly increasing
    int32_t excludeColumnCount = 0;            // two values per pair
    char excludeColumnPairsText[52] = {};
    int32_t excludeColumns[10] = {};           // 0-based first and last column
    char skipEqualDirScanMembers[8] = {};      // first letter

    // Results display state.
    char breakCharacter = 0;                   // blank, '-' or TAB
    uint8_t breakCharacterPadding[3] = {};
    int32_t controllingSide = 0;               // 0 or 1
    int32_t lineNumbers = 0;                   // 1 hides the line numbers
    int32_t offScreenIndicators = 0;           // 0..2
    uint8_t splitMode = fullScreenSplit;       // a SplitMode
    uint8_t splitModePadding[3] = {};
    int32_t splitBoundary = 0;

    // Comparison options.
    int32_t ignoreCapitalizationIndex = 0;
    char ignoreCapitalization[8] = {};
    int32_t preferLinesIndex = 0;
    char preferLines[8] = {};
    char delimiters[80] = {};                  // word delimiters of the PGM type
    char numberCharacters[40] = {};            // empty for NONE
    int32_t prefixBouncedLinesIndex = 0;
    char prefixBouncedLines[8] = {};
    int32_t forceDeepSearchIndex = 0;
    char forceDeepSearch[8] = {};
    int32_t reservedValue = 0;                 // no meaning
    char reservedText[8] = {};                 // no meaning
    int32_t secondPassNeeded = 0;
    int32_t verifyMatchesIndex = 0;
    char verifyMatches[8] = {};
    int32_t ignoreBlankLinesIndex = 0;
    char ignoreBlankLines[8] = {};

    // Keyword definitions and their compiled form.
    int32_t keywordProcessingIndex = 0;
    char keywordProcessing[8] = {};
    char keywordPool[384] = {};                // entries as typed, each ending in a blank
    char keywordText[384] = {};                // compiled copy of keywordPool
    int32_t keywordCount = 0;                  // 0..29
    int32_t keywordOffset[30] = {};            // entry i starts at keywordPool[keywordOffset[i]]
    int32_t keywordLength[30] = {};            // trailing blank included
    uint16_t keywordAttributes[30] = {};
    char replacementPool[128] = {};
    char replacementText[128] = {};            // compiled copy of replacementPool
    int32_t replacementOffset[30] = {};
    int32_t replacementLength[30] = {};
    int32_t replacementSyndrome[30] = {};
    int32_t tokenCount = 0;                    // 0..59
    int32_t tokenOffset[60] = {};
    int32_t tokenLength[60] = {};
    int32_t tokenEntry[60] = {};
    int32_t runLength[60] = {};
    uint16_t tokenAttributes[60] = {};
    int32_t tokenSyndrome[60] = {};

    // Identities and saved display positions of the last files.
    int32_t oldFileIdentity = 0;
    int32_t newFileIdentity = 0;
    int32_t oldDisplayPosition = 0;
    int32_t newDisplayPosition = 0;

    // Print queue set-up.
    char queueName[256] = {};
    char queueDescription[48] = {};
    char pointSizeText[8] = {};
    int32_t pointSize = 0;                     // 5..30
    char showJobProperties[8] = {};
    uint8_t jobProperties[4140] = {};

    int32_t saveTime = 0;                      // seconds since 1970 at the last save
};

static_assert(sizeof(SettingsBlock) == 9364);
static_assert(offsetof(SettingsBlock, oldFileSetting) == 0);
static_assert(offsetof(SettingsBlock, newFileSetting) == 260);
static_assert(offsetof(SettingsBlock, listFileSetting) == 520);
static_assert(offsetof(SettingsBlock, comparisonType) == 780);
static_assert(offsetof(SettingsBlock, comparisonTypeIndex) == 788);
static_assert(offsetof(SettingsBlock, comparisonFormat) == 789);
static_assert(offsetof(SettingsBlock, textFormat) == 797);
static_assert(offsetof(SettingsBlock, listIsFile) == 798);
static_assert(offsetof(SettingsBlock, printWidth) == 799);
static_assert(offsetof(SettingsBlock, minimumSurround) == 807);
static_assert(offsetof(SettingsBlock, printerType) == 815);
static_assert(offsetof(SettingsBlock, printerTypeIndex) == 827);
static_assert(offsetof(SettingsBlock, printToFileControlCodes) == 828);
static_assert(offsetof(SettingsBlock, printToFileControlCodesIndex) == 840);
static_assert(offsetof(SettingsBlock, startHighlightText) == 841);
static_assert(offsetof(SettingsBlock, startHighlightCodes) == 891);
static_assert(offsetof(SettingsBlock, startHighlightLength) == 916);
static_assert(offsetof(SettingsBlock, stopHighlightText) == 920);
static_assert(offsetof(SettingsBlock, stopHighlightCodes) == 970);
static_assert(offsetof(SettingsBlock, stopHighlightLength) == 996);
static_assert(offsetof(SettingsBlock, beforePrintText) == 1000);
static_assert(offsetof(SettingsBlock, beforePrintCodes) == 1080);
static_assert(offsetof(SettingsBlock, beforePrintLength) == 1144);
static_assert(offsetof(SettingsBlock, afterPrintText) == 1148);
static_assert(offsetof(SettingsBlock, afterPrintCodes) == 1198);
static_assert(offsetof(SettingsBlock, afterPrintLength) == 1216);
static_assert(offsetof(SettingsBlock, linesPerPage) == 1220);
static_assert(offsetof(SettingsBlock, orientation) == 1224);
static_assert(offsetof(SettingsBlock, pitch) == 1236);
static_assert(offsetof(SettingsBlock, paperSize) == 1244);
static_assert(offsetof(SettingsBlock, splitPage) == 1252);
static_assert(offsetof(SettingsBlock, boldHighlights) == 1260);
static_assert(offsetof(SettingsBlock, underlineHighlights) == 1268);
static_assert(offsetof(SettingsBlock, duplex) == 1276);
static_assert(offsetof(SettingsBlock, duplexIndex) == 1284);
static_assert(offsetof(SettingsBlock, paperCode) == 1288);
static_assert(offsetof(SettingsBlock, pageWidth) == 1292);
static_assert(offsetof(SettingsBlock, pageHeight) == 1296);
static_assert(offsetof(SettingsBlock, pitchValue) == 1300);
static_assert(offsetof(SettingsBlock, desktopWidth) == 1304);
static_assert(offsetof(SettingsBlock, desktopHeight) == 1308);
static_assert(offsetof(SettingsBlock, initialMouseScrolling) == 1312);
static_assert(offsetof(SettingsBlock, initialMouseScrollingIndex) == 1324);
static_assert(offsetof(SettingsBlock, resultsScrollBar) == 1325);
static_assert(offsetof(SettingsBlock, promptFontSize) == 1336);
static_assert(offsetof(SettingsBlock, resultsFontSize) == 1340);
static_assert(offsetof(SettingsBlock, framePlacement) == 1344);
static_assert(offsetof(SettingsBlock, colorScheme) == 1396);
static_assert(offsetof(SettingsBlock, colorAttributes) == 1400);
static_assert(offsetof(SettingsBlock, expandTabStops) == 1404);
static_assert(offsetof(SettingsBlock, expandTabStopsIndex) == 1412);
static_assert(offsetof(SettingsBlock, lastTabStop) == 1416);
static_assert(offsetof(SettingsBlock, tabInterval) == 1420);
static_assert(offsetof(SettingsBlock, tabStopCount) == 1424);
static_assert(offsetof(SettingsBlock, tabStopsText) == 1428);
static_assert(offsetof(SettingsBlock, tabStops) == 1480);
static_assert(offsetof(SettingsBlock, excludeColumnCount) == 1520);
static_assert(offsetof(SettingsBlock, excludeColumnPairsText) == 1524);
static_assert(offsetof(SettingsBlock, excludeColumns) == 1576);
static_assert(offsetof(SettingsBlock, skipEqualDirScanMembers) == 1616);
static_assert(offsetof(SettingsBlock, breakCharacter) == 1624);
static_assert(offsetof(SettingsBlock, controllingSide) == 1628);
static_assert(offsetof(SettingsBlock, lineNumbers) == 1632);
static_assert(offsetof(SettingsBlock, offScreenIndicators) == 1636);
static_assert(offsetof(SettingsBlock, splitMode) == 1640);
static_assert(offsetof(SettingsBlock, splitBoundary) == 1644);
static_assert(offsetof(SettingsBlock, ignoreCapitalizationIndex) == 1648);
static_assert(offsetof(SettingsBlock, ignoreCapitalization) == 1652);
static_assert(offsetof(SettingsBlock, preferLinesIndex) == 1660);
static_assert(offsetof(SettingsBlock, preferLines) == 1664);
static_assert(offsetof(SettingsBlock, delimiters) == 1672);
static_assert(offsetof(SettingsBlock, numberCharacters) == 1752);
static_assert(offsetof(SettingsBlock, prefixBouncedLinesIndex) == 1792);
static_assert(offsetof(SettingsBlock, prefixBouncedLines) == 1796);
static_assert(offsetof(SettingsBlock, forceDeepSearchIndex) == 1804);
static_assert(offsetof(SettingsBlock, forceDeepSearch) == 1808);
static_assert(offsetof(SettingsBlock, reservedValue) == 1816);
static_assert(offsetof(SettingsBlock, reservedText) == 1820);
static_assert(offsetof(SettingsBlock, secondPassNeeded) == 1828);
static_assert(offsetof(SettingsBlock, verifyMatchesIndex) == 1832);
static_assert(offsetof(SettingsBlock, verifyMatches) == 1836);
static_assert(offsetof(SettingsBlock, ignoreBlankLinesIndex) == 1844);
static_assert(offsetof(SettingsBlock, ignoreBlankLines) == 1848);
static_assert(offsetof(SettingsBlock, keywordProcessingIndex) == 1856);
static_assert(offsetof(SettingsBlock, keywordProcessing) == 1860);
static_assert(offsetof(SettingsBlock, keywordPool) == 1868);
static_assert(offsetof(SettingsBlock, keywordText) == 2252);
static_assert(offsetof(SettingsBlock, keywordCount) == 2636);
static_assert(offsetof(SettingsBlock, keywordOffset) == 2640);
static_assert(offsetof(SettingsBlock, keywordLength) == 2760);
static_assert(offsetof(SettingsBlock, keywordAttributes) == 2880);
static_assert(offsetof(SettingsBlock, replacementPool) == 2940);
static_assert(offsetof(SettingsBlock, replacementText) == 3068);
static_assert(offsetof(SettingsBlock, replacementOffset) == 3196);
static_assert(offsetof(SettingsBlock, replacementLength) == 3316);
static_assert(offsetof(SettingsBlock, replacementSyndrome) == 3436);
static_assert(offsetof(SettingsBlock, tokenCount) == 3556);
static_assert(offsetof(SettingsBlock, tokenOffset) == 3560);
static_assert(offsetof(SettingsBlock, tokenLength) == 3800);
static_assert(offsetof(SettingsBlock, tokenEntry) == 4040);
static_assert(offsetof(SettingsBlock, runLength) == 4280);
static_assert(offsetof(SettingsBlock, tokenAttributes) == 4520);
static_assert(offsetof(SettingsBlock, tokenSyndrome) == 4640);
static_assert(offsetof(SettingsBlock, oldFileIdentity) == 4880);
static_assert(offsetof(SettingsBlock, newFileIdentity) == 4884);
static_assert(offsetof(SettingsBlock, oldDisplayPosition) == 4888);
static_assert(offsetof(SettingsBlock, newDisplayPosition) == 4892);
static_assert(offsetof(SettingsBlock, queueName) == 4896);
static_assert(offsetof(SettingsBlock, queueDescription) == 5152);
static_assert(offsetof(SettingsBlock, pointSizeText) == 5200);
static_assert(offsetof(SettingsBlock, pointSize) == 5208);
static_assert(offsetof(SettingsBlock, showJobProperties) == 5212);
static_assert(offsetof(SettingsBlock, jobProperties) == 5220);
static_assert(offsetof(SettingsBlock, saveTime) == 9360);

// The parameter-file image: the block followed by its check value, the
// Syndrome of the block's 9364 bytes. Read, written and copied (by the setup
// panels) as one unit.
struct ParameterFile {
    SettingsBlock block;
    uint32_t checkValue = 0;
};
static_assert(sizeof(ParameterFile) == 9368);
static_assert(offsetof(ParameterFile, checkValue) == 9364);

// The program's one parameter-file image, and its parts under the names the
// rest of the program uses.
extern ParameterFile parameterImage;
inline constexpr SettingsBlock& settings = parameterImage.block;
inline constexpr uint32_t& checkValue = parameterImage.checkValue;

// Values derived from the block, held in memory only.
extern char activeBreakCharacter;   // the break character in use (copied at start)
extern int32_t printWidthValue;     // printWidth as a number; 79 before the first cycle
extern int32_t contextLines;        // minimumSurround as a number; 5 before the first cycle
extern int32_t sendControlCodes;    // 1: Before Print and After Print codes are sent
extern int32_t sendHighlightCodes;  // 1: highlight codes are sent
extern int32_t printOnly;           // 1: the format is PRTONLY, NEWONLY, OLDONLY or PRTSTAT
extern uint8_t printMode;           // 0 PRTONLY, 1 NEWONLY, 2 OLDONLY, 3 PRTSTAT
