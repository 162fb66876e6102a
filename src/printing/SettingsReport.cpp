/*
 * Prints the current settings block as a report job of its own, then tells the job outlet that the
 * job is finished. Each section reserves lines with needLines() before it writes, and only there
 * can a page be ejected. Setting texts go through printSetting() in their safe form, while the
 * keyword attributes are turned into words by the tables below. Stored numbers are bounded before
 * they serve as an index or a length.
 */
#include "printing/SettingsReport.h"

#include "common/JobOutlet.h"
#include "engine/KeywordTable.h"
#include "printing/Report.h"
#include "printing/ReportBanner.h"
#include "printing/ReportFileNames.h"
#include "settings/ParameterFile.h"
#include "settings/SettingsBlock.h"

#include <algorithm>
#include <string>

namespace {

// The stored value is the index into these four tables, so the order of the words must match the
// values.
const char* const typeWords[] = {"COLLECTION", "PHRASE"};
const char* const actionWords[] = {"IGNORE", "PRUNE", "GRAFT", "REPLACE", "HIBERNATE",
                                   "WAKEUP", "MASK",  "ZAP",   "AWAKE"};
const char* const wildcardWords[] = {"NO", "TIGHT", "LOOSE"};
const char* const positionWords[] = {"ANY", "FIRST", "LAST"};

// The word of a value; a value the keyword setup never stores prints "?".
template <std::size_t N>
const char* wordOf(const char* const (&words)[N], int32_t value) {
    return value >= 0 && value < static_cast<int32_t>(N) ? words[value] : "?";
}

// length characters of pool from offset, ending early at a NUL, cut to the
// pool.
template <std::size_t N>
std::string poolText(const char (&pool)[N], int32_t offset, int32_t length) {
    const int32_t size = static_cast<int32_t>(N);
    // offset is bounded first, so that size - begin is never negative, as std::clamp needs. In a
    // pool of 100, offset 90 with length 20 gives 10 characters.
    const int32_t begin = std::clamp(offset, 0, size);
    const int32_t count = std::clamp(length, 0, size - begin);
    std::string text(pool + begin, static_cast<std::size_t>(count));
    const std::size_t nul = text.find('\0');
    if (nul != std::string::npos)
        text.resize(nul);
    return text;
}

// One line of the summary: the label, at most limit characters of the
// setting's text in its safe form, then tail (the line's end).
void printSetting(const char* label, const char* text, int32_t limit, const char* tail = "\n") {
    report.putString(label);
    report.putText(text, limit);
    // The tail goes through putString(), because putText() would turn its LFs into '?'.
    report.putString(tail);
}

// entry counts from 1 and indexes the keyword arrays as it is, with no shift to 0.
void printKeywordEntry(int32_t entry, int32_t count) {
    const SettingsBlock& s = settings;
    const uint16_t attributes = s.keywordAttributes[entry];
    const std::string text = poolText(s.keywordPool, s.keywordOffset[entry], s.keywordLength[entry]);
    const std::string replacement =
        poolText(s.replacementPool, s.replacementOffset[entry], s.replacementLength[entry]);
    // Six labelled lines and the blank one at the end.
    report.needLines(7);
    report.printf("            Keyword %2d of %2d: ", entry, count);
    report.putText(text.c_str(), 280);
    report.putLineEnd();
    report.printf("                        Type: %s\n", wordOf(typeWords, keywordTypeOf(attributes)));
    report.printf("                      Action: %s\n", wordOf(actionWords, keywordActionOf(attributes)));
    report.printf("                   Wildcards: %s\n", wordOf(wildcardWords, keywordWildcardsOf(attributes)));
    report.printf("                    Position: %s\n", wordOf(positionWords, keywordPositionOf(attributes)));
    printSetting("                 Replacement: ", replacement.c_str(), 280);
    report.printf(" \n");
}

}  // namespace

void printSettingsReport() {
    const SettingsBlock& s = settings;
    report.startJob("");

    report.needLines(5);
    writeReportBanner(report);
    printSetting("PARAMETER FILE = ", parameterFilePath, 250);
    printSetting("      Old File = ", reportOldPath, 250);
    printSetting("      New File = ", reportNewPath, 250, "\n\n");

    report.needLines(7);
    report.printf("T a b   S t o p   S e t u p \n\n");
    printSetting("            Expand Tab Stops: ", s.expandTabStops, 8);
    printSetting("                   Tab Stops: ", s.tabStopsText, 52);
    printSetting("        Exclude Column Pairs: ", s.excludeColumnPairsText, 52);
    printSetting(" Skip Equal Dir Scan Members: ", s.skipEqualDirScanMembers, 8, "\n\n\n");

    report.needLines(12);
    report.printf("C u s t o m i z e   S e t u p \n\n");
    printSetting("       Ignore Capitalization: ", s.ignoreCapitalization, 8);
    printSetting("                Prefer Lines: ", s.preferLines, 8);
    printSetting("                  Delimiters: ", s.delimiters, 80);
    printSetting("          Ignore Blank Lines: ", s.ignoreBlankLines, 8);
    printSetting("              Verify Matches: ", s.verifyMatches, 8);
    printSetting("        Prefix Bounced Lines: ", s.prefixBouncedLines, 8);
    printSetting("           Force Deep Search: ", s.forceDeepSearch, 8);
    printSetting("           Number Characters: ", s.numberCharacters, 40, "\n\n\n");

    // Keeps the entry loop within maxKeywordEntries; a negative count becomes 0 and prints as no
    // keywords.
    const int32_t count = std::clamp(s.keywordCount, 0, maxKeywordEntries);
    // Four lines in either branch: the heading, a blank, one text line and another blank.
    report.needLines(4);
    report.printf("K e y w o r d   P r o c e s s i n g   S e t u p \n\n");
    if (count != 0)
        printSetting("   Enable Keyword Processing: ", s.keywordProcessing, 8, "\n\n");
    else
        report.printf("                 NO KEYWORDS:   \n\n");
    for (int32_t entry = 1; entry <= count; ++entry)
        printKeywordEntry(entry, count);

    report.endJob();
    // Comes after endJob(), which by then has flushed the open stream or ended the queued
    // document.
    jobOutlet().jobFinished();
}
