#include "printing/SettingsReport.h"

#include "engine/KeywordTable.h"
#include "printing/Report.h"
#include "printing/ReportBanner.h"
#include "printing/ReportFileNames.h"
#include "settings/ParameterFile.h"
#include "settings/SettingsBlock.h"

#include <algorithm>
#include <string>

namespace {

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
    const int32_t begin = std::clamp(offset, 0, size);
    const int32_t count = std::clamp(length, 0, size - begin);
    std::string text(pool + begin, static_cast<std::size_t>(count));
    const std::size_t nul = text.find('\0');
    if (nul != std::string::npos)
        text.resize(nul);
    return text;
}

void printKeywordEntry(int32_t entry, int32_t count) {
    const SettingsBlock& s = settings;
    const uint16_t attributes = s.keywordAttributes[entry];
    const std::string text = poolText(s.keywordPool, s.keywordOffset[entry], s.keywordLength[entry]);
    const std::string replacement =
        poolText(s.replacementPool, s.replacementOffset[entry], s.replacementLength[entry]);
    report.needLines(7);
    report.printf("            Keyword %2d of %2d: %.280s\n", entry, count, text.c_str());
    report.printf("                        Type: %s\n", wordOf(typeWords, keywordTypeOf(attributes)));
    report.printf("                      Action: %s\n", wordOf(actionWords, keywordActionOf(attributes)));
    report.printf("                   Wildcards: %s\n", wordOf(wildcardWords, keywordWildcardsOf(attributes)));
    report.printf("                    Position: %s\n", wordOf(positionWords, keywordPositionOf(attributes)));
    report.printf("                 Replacement: %.280s\n", replacement.c_str());
    report.printf(" \n");
}

}  // namespace

void printSettingsReport() {
    const SettingsBlock& s = settings;
    report.startJob("");

    report.needLines(5);
    writeReportBanner(report);
    report.printf("PARAMETER FILE = %.250s\n", parameterFilePath);
    report.printf("      Old File = %.250s\n", reportOldPath);
    report.printf("      New File = %.250s\n\n", reportNewPath);

    report.needLines(7);
    report.printf("T a b   S t o p   S e t u p \n\n");
    report.printf("            Expand Tab Stops: %.8s\n", s.expandTabStops);
    report.printf("                   Tab Stops: %.52s\n", s.tabStopsText);
    report.printf("        Exclude Column Pairs: %.52s\n", s.excludeColumnPairsText);
    report.printf(" Skip Equal Dir Scan Members: %.8s\n\n\n", s.skipEqualDirScanMembers);

    report.needLines(12);
    report.printf("C u s t o m i z e   S e t u p \n\n");
    report.printf("       Ignore Capitalization: %.8s\n", s.ignoreCapitalization);
    report.printf("                Prefer Lines: %.8s\n", s.preferLines);
    report.printf("                  Delimiters: %.80s\n", s.delimiters);
    report.printf("          Ignore Blank Lines: %.8s\n", s.ignoreBlankLines);
    report.printf("              Verify Matches: %.8s\n", s.verifyMatches);
    report.printf("        Prefix Bounced Lines: %.8s\n", s.prefixBouncedLines);
    report.printf("           Force Deep Search: %.8s\n", s.forceDeepSearch);
    report.printf("           Number Characters: %.40s\n\n\n", s.numberCharacters);

    const int32_t count = std::clamp(s.keywordCount, 0, maxKeywordEntries);
    report.needLines(4);
    report.printf("K e y w o r d   P r o c e s s i n g   S e t u p \n\n");
    if (count != 0)
        report.printf("   Enable Keyword Processing: %.8s\n\n", s.keywordProcessing);
    else
        report.printf("                 NO KEYWORDS:   \n\n");
    for (int32_t entry = 1; entry <= count; ++entry)
        printKeywordEntry(entry, count);

    report.endJob();
    postReportFinished();
}
