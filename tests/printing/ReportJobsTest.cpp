// Whole reports: the listings of a tiny old/new pair for every printer type
// against expected files, the settings summary, the directory-scan
// statistics and the source check before printing.
//
// MARBLISK_UPDATE_EXPECTED=1 rewrites the expected files from the output.

#include "ReportFixture.h"

#include "engine/DriverTestFixture.h"
#include "printing/DirScanStats.h"
#include "printing/ListingReports.h"
#include "printing/PrintSources.h"
#include "printing/PrinterType.h"
#include "printing/ReportFileNames.h"
#include "printing/SettingsReport.h"
#include "engine/KeywordTable.h"
#include "settings/ParameterFile.h"

#include <sys/time.h>

#include <functional>

using namespace report_test;

namespace {

// Prints whole reports into a temporary file and checks the text that arrives there. The pair
// tests first run a real comparison of these two small texts, whose results stay in global work
// files and counters; the print functions then read them, so comparing comes before printing.
// Listings for the printer types are held against stored files, while the other tests look for
// pieces of text or compare the whole output. Flags, file names and counters are shared by the
// whole program, so tests set them just before printing and several put them back afterwards.
const std::string oldText =
    "first line\nsecond line\nthird line\nfourth line\nfifth line\nsixth line\n"
    "gone a<b & c\nkept words here\nseventh\neighth\nninth\ntenth\n";
// Against the old text one line is gone, one line is added and one has a single word changed, so
// the pair has deleted, inserted and partly matching text. The deleted line carries '<' and '&',
// which an HTML listing must write as entities.
const std::string newText =
    "first line\nsecond line\nthird line\nfourth line\nfifth line\nsixth line\n"
    "kept other here\nadded line\nseventh\neighth\nninth\ntenth\n";

// The name is both the test's name and the start of its expected file's name. The four strings are
// the codes around a highlight and around the whole job, and sendCodes switches both kinds on or
// off.
struct TypeCase {
    const char* name;
    uint8_t type;
    std::string start, stop, before, after;
    int32_t sendCodes;
};

// Compares the pair as the program does before a listing, with fixed names
// and times so the output does not depend on the run.
class PairTest : public ReportTest {
protected:
    void comparePair(driver_test::Type type) {
        // The settings come before the comparison, which works by them.
        driver_test::useSettings(type, false, 1);
        const std::string oldPath = sources.write("old.txt", oldText);
        const std::string newPath = sources.write("new.txt", newText);
        // A comparison writes its work files from where they stand; the
        // program rewinds them after every print, as this does before.
        rewindWorkFiles();
        driver_test::compareFiles(oldPath, newPath);
        // The old path holds what a file name may: markup, a PCL reset, a
        // page eject, a line end and a Latin-1 letter.
        reportOldPath = "dir<!--&\"\x1b" "E\x0c\n\xe9/old.txt";
        reportNewPath = "new.txt";
        // Run times differ from run to run and appear in the statistics, so they are set to zero
        // once the comparison is over.
        passOneSeconds = totalSeconds = passTwoSeconds = 0.0f;
    }

    // Belongs to the fixture, so it is still there when the listing is printed after comparePair
    // has returned.
    driver_test::SourceFiles sources;
};

// Runs its two listings for all eight printer types, 16 tests in all, and compares the bytes with
// a stored file for each.
class ListingTest : public PairTest, public ::testing::WithParamInterface<TypeCase> {
protected:
    void runPair(driver_test::Type type) {
        const TypeCase& c = GetParam();
        // Comes first because it puts in settings of its own; the printer values below must be the
        // last word before printing.
        comparePair(type);
        setType(c.type);
        // The expected files were written with this page length and the width below, so changing
        // either means writing them again.
        settings.linesPerPage = 14;
        printWidthValue = 60;
        sendControlCodes = c.sendCodes;
        sendHighlightCodes = c.sendCodes;
        // The codes may hold any byte, so a length is stored with them. A code string must fit its
        // field, as setCodes copies it whole.
        setCodes(settings.startHighlightCodes, settings.startHighlightLength, c.start);
        setCodes(settings.stopHighlightCodes, settings.stopHighlightLength, c.stop);
        setCodes(settings.beforePrintCodes, settings.beforePrintLength, c.before);
        setCodes(settings.afterPrintCodes, settings.afterPrintLength, c.after);
        // A header of one known line keeps the PostScript listing independent of the header the
        // program is installed with.
        writeWhole(path("test.psh"), "%test header\n");
        postScriptHeaderOverride = path("test.psh");
    }

    void expectFile(const std::string& suffix) {
        // For example, "pcl5" and ".three" give tests/printing/expected/pcl5.three in the source
        // tree.
        const std::string expectedPath =
            std::string(MARBLISK_SOURCE_DIR) + "/tests/printing/expected/" + GetParam().name + suffix;
        const std::string actual = output();
        // In an update run the file is written before it is read back, so the comparison then
        // passes; look at the changed files before keeping them.
        if (std::getenv("MARBLISK_UPDATE_EXPECTED") != nullptr)
            writeWhole(expectedPath, actual);
        EXPECT_EQ(actual, readWhole(expectedPath)) << expectedPath;
    }
};

TEST_P(ListingTest, ThreeColumnListing) {
    runPair(driver_test::WORD);
    printThreeColumnReport();
    expectFile(".three");
}

TEST_P(ListingTest, OneColumnListingOfTheNewFile) {
    runPair(driver_test::PGM);
    // Side 1 is the new file and 0 the old one; the print function takes it by address.
    const uint8_t side = 1;
    printOneColumnReport(&side);
    expectFile(".one");
}

// "\x1b" "E" is written as two strings because a hex escape takes in every hex digit that follows,
// and E or 0 would become part of it. The plain case has codes too, but its last value 0 switches
// them off.
INSTANTIATE_TEST_SUITE_P(
    Types, ListingTest,
    ::testing::Values(TypeCase{"pcl5", printerLaser, "\x0e\x1b&d0D", "\x0f\x1b&d@", "\x1b" "E", "\x0c\x1b" "E", 1},
                      TypeCase{"pcl3", printerDeskJet, "\x1b(s3B", "\x1b(s0B", "\x1b" "E", "\x1b" "E", 1},
                      TypeCase{"hpgl", printerHpgl, "\x1bSD3,3;", "\x1bSD3,0;", "\x1b%1BLB\n", "\x03\x1b%0A\x1b" "E", 1},
                      TypeCase{"pin9", printerDotMatrix, "\x1bG", "\x1bH", "\x0f\x1b" "0", "", 1},
                      TypeCase{"pin24", printerUDotMatrix, "\x1b-1", "\x1b-0", "\x0f\x1b" "0", "", 1},
                      TypeCase{"postscript", printerPostScript, "\x0e", "\x0f", "", "\x04", 1},
                      TypeCase{"html", printerHtml, "<font color=#0000C0>", "</font>", "<PRE><TT>", "</TT></PRE>", 1},
                      TypeCase{"plain", printerOther, "[", "]", "<init>", "<done>", 0}),
    [](const ::testing::TestParamInfo<TypeCase>& info) { return std::string(info.param.name); });

TEST_F(PairTest, EscapeStopsAListingThatStillEndsWhole) {
    comparePair(driver_test::WORD);
    setType(printerOther);
    // The fixture has control codes switched on, so these two marks show where the job begins and
    // ends.
    setCodes(settings.beforePrintCodes, settings.beforePrintLength, "<init>");
    setCodes(settings.afterPrintCodes, settings.afterPrintLength, "<done>");
    printWidthValue = 60;
    struct Case {
        const char* name;
        std::function<void()> print;
    } cases[] = {{"three columns", [] { printThreeColumnReport(); }},
                 {"one column", [] {
                      const uint8_t side = 0;
                      printOneColumnReport(&side);
                  }}};
    for (const Case& c : cases) {
        // A file for each listing, so that the text checked cannot come from the one before.
        openOutput(std::string(c.name) + ".out");
        // 27 is the Escape key. It is set before the print starts, so the listing stops before it
        // has written even its first text line.
        abortKey = 27;
        c.print();
        // Cleared at once, or the next listing would stop as well.
        abortKey = 0;
        const std::string out = output();
        EXPECT_TRUE(listingWasStopped()) << c.name;
        EXPECT_EQ(out.find("first line"), std::string::npos) << out;
        // The note on a line of its own, the statistics, the job's end.
        EXPECT_NE(out.find("\n*** Printing stopped by operator ***\nTHAT'S ALL FOLKS "), std::string::npos) << out;
        // The last 11 characters are the end of the statistics, a line end and the closing codes:
        // a stopped job must still send these, or the printer would stay in the job's state.
        EXPECT_EQ(out.substr(out.size() - 11), " TWO\n<done>") << out;
    }
    openOutput("whole.out");
    // A complete listing after two stopped ones must clear the stopped mark.
    printThreeColumnReport();
    EXPECT_FALSE(listingWasStopped());
    EXPECT_EQ(output().find("stopped"), std::string::npos);
}

TEST_F(PairTest, ListingOfAnAbortedComparisonSaysWhereItStopped) {
    comparePair(driver_test::WORD);
    setType(printerOther);
    sendControlCodes = 0;
    // Set after the comparison has run in full, so only the note is tested, not a result that is
    // really cut short.
    abortComparison = 1;
    const uint8_t side = 1;
    printOneColumnReport(&side);
    abortComparison = 0;
    const std::string out = output();
    EXPECT_NE(out.find(">>>>>\n\n***   Aborted by Operator   ***\nTHAT'S ALL FOLKS"), std::string::npos) << out;
    // The comparison was stopped, not the printing, and the two must not be mixed up.
    EXPECT_FALSE(listingWasStopped());
}

TEST_F(ReportTest, SettingsSummaryWithoutKeywords) {
    sendControlCodes = 0;
    setType(printerOther);
    // Zero keywords must give the NO KEYWORDS line in place of a list.
    settings.keywordCount = 0;
    reportOldPath = "a.txt";
    reportNewPath = "b.txt";
    printSettingsReport();
    const std::string out = output();
    // rfind from position 0 can match only at the very start, so this checks that the report
    // begins with these lines. The time is the fixed one from the fixture.
    EXPECT_EQ(out.rfind("Marblisk  File Comparison\nWed Jun 30 23:49:08 1993\nPARAMETER FILE = ", 0), 0u);
    EXPECT_NE(out.find("      Old File = a.txt\n      New File = b.txt\n\nT a b   S t o p   S e t u p \n\n"),
              std::string::npos);
    EXPECT_NE(out.find("K e y w o r d   P r o c e s s i n g   S e t u p \n\n                 NO KEYWORDS:   \n\n"),
              std::string::npos);
    // The spaced heading and the capitals of NO KEYWORDS do not match this text, so only a keyword
    // entry would.
    EXPECT_EQ(out.find("Keyword "), std::string::npos);
}

TEST_F(ReportTest, SettingsSummaryKeywordEntries) {
    sendControlCodes = 0;
    setType(printerOther);
    // Keywords lie end to end in one pool and are found by offset and length: "REM " is 4 bytes at
    // 0 and "SLEEP " is 6 bytes at 4. The blank after a word is part of it and is printed.
    const std::string pool = "REM SLEEP ";
    std::memcpy(settings.keywordPool, pool.data(), pool.size());
    std::memcpy(settings.replacementPool, "NOTE", 4);
    // Entries are counted from 1, so the arrays below are filled at 1 and 2.
    settings.keywordCount = 2;
    settings.keywordOffset[1] = 0;
    settings.keywordLength[1] = 4;
    settings.replacementOffset[1] = 0;
    settings.replacementLength[1] = 4;
    // Type, action, wildcards and position are packed into one value, which the report must take
    // apart again: action 3 prints as REPLACE and action 8 below as AWAKE.
    settings.keywordAttributes[1] = keywordAttributesOf(keywordPhrase, KeywordAction(3), wildcardsLoose, positionFirst);
    // This keyword is given no replacement, and its Replacement line is expected to be empty.
    settings.keywordOffset[2] = 4;
    settings.keywordLength[2] = 6;
    settings.keywordAttributes[2] = keywordAttributesOf(keywordCollection, KeywordAction(8), wildcardsNo, positionAny);
    printSettingsReport();
    const std::string out = output();
    EXPECT_NE(out.find("            Keyword  1 of  2: REM \n"
                       "                        Type: PHRASE\n"
                       "                      Action: REPLACE\n"
                       "                   Wildcards: LOOSE\n"
                       "                    Position: FIRST\n"
                       "                 Replacement: NOTE\n \n"
                       "            Keyword  2 of  2: SLEEP \n"
                       "                        Type: COLLECTION\n"
                       "                      Action: AWAKE\n"
                       "                   Wildcards: NO\n"
                       "                    Position: ANY\n"
                       "                 Replacement: \n \n"),
              std::string::npos)
        << out;
}

TEST_F(ReportTest, DirectoryScanStatisticsOfThreePairs) {
    sendControlCodes = 0;
    setType(printerOther);
    std::snprintf(settings.oldFileSetting, sizeof settings.oldFileSetting, "/old/*.c");
    std::snprintf(settings.newFileSetting, sizeof settings.newFileSetting, "/new/*.c");
    // Marks the new side as a file pattern, as in a directory scan.
    newSpec.isPattern = 1;
    const char* names[] = {"a", "bb", "ccc"};
    for (int i = 0; i < 3; ++i) {
        // Different values per pair show that the totals are summed: 1 + 2 + 3 = 6 words deleted
        // and 10 + 20 + 30 = 60 lines matched.
        wordsDeleted = i + 1;
        wordsMatched = 100;
        wordsInserted = 2;
        linesDeleted = 1;
        linesMatched = 10 * (i + 1);
        linesInserted = 0;
        std::snprintf(newSpec.currentKey, sizeof newSpec.currentKey, "%s", names[i]);
        // With 0 the call adds a line for the current pair; the heading must come out once, before
        // the first of them.
        reports::printDirScanStats(0);
    }
    EXPECT_EQ(reports::dirStatsCount, 3);
    // With 1 it writes the totals and the number of files, then sets the count back to 0 so that
    // another scan starts afresh.
    reports::printDirScanStats(1);
    newSpec.isPattern = 0;
    EXPECT_EQ(reports::dirStatsCount, 0);
    const std::string rule = "  -------  -------  -------    -------  -------  -------    ------------\n";
    // Compared as a whole, so that a shifted column, a second heading or a missing line end is
    // noticed.
    EXPECT_EQ(output(), "Marblisk  File Comparison\nWed Jun 30 23:49:08 1993\n"
                        "OLD Directory = /old/*.c\nNEW Directory = /new/*.c\n\n"
                        "  wrd del  wrd mat  wrd ins    lin del  lin mat  lin ins    File Mask\n" +
                            rule +
                            "        1      100        2          1       10        0    a\n"
                            "        2      100        2          1       20        0    bb\n"
                            "        3      100        2          1       30        0    ccc\n" +
                            rule + "        6      300        6          3       60        0         3 Files\n\n");
}

TEST_F(ReportTest, SummaryAndScanReportWriteTheirTextsSafely) {
    sendControlCodes = 0;
    // HTML is the type where text from outside could be taken for markup, so '<', '>', '&' and the
    // quote must come out as entities.
    setType(printerHtml);
    settings.keywordCount = 0;
    reportOldPath = "<b>old\x0c.c";
    reportNewPath = "new.c";
    std::snprintf(settings.delimiters, sizeof settings.delimiters, "<>&\"");
    printSettingsReport();
    std::string out = output();
    // The form feed in the name becomes '?', since sent as it is it would eject the page.
    EXPECT_NE(out.find("      Old File = &lt;b&gt;old?.c\n"), std::string::npos) << out;
    EXPECT_NE(out.find("                  Delimiters: &lt;&gt;&amp;&quot;\n"), std::string::npos) << out;

    // A new file, so that the scan checks below see none of the summary's text.
    openOutput("scan.out");
    std::snprintf(settings.oldFileSetting, sizeof settings.oldFileSetting, "/old<i>/*.c");
    std::snprintf(settings.newFileSetting, sizeof settings.newFileSetting, "/new/*.c");
    newSpec.isPattern = 1;
    // The escape and the line feed must each become '?', which keeps the table row on one line.
    std::snprintf(newSpec.currentKey, sizeof newSpec.currentKey, "p<i>&q\x1b\n.c");
    reports::printDirScanStats(0);
    reports::printDirScanStats(1);
    newSpec.isPattern = 0;
    out = output();
    EXPECT_NE(out.find("OLD Directory = /old&lt;i&gt;/*.c\n"), std::string::npos) << out;
    EXPECT_NE(out.find("    p&lt;i&gt;&amp;q??.c\n"), std::string::npos) << out;
    reportOldPath = reportNewPath = "";
}

TEST_F(ReportTest, SourceCheckBeforePrinting) {
    driver_test::SourceFiles sources;
    const std::string oldPath = sources.write("old.txt", "a\n");
    const std::string newPath = sources.write("new.txt", "b\n");
    driver_test::useSettings(driver_test::LINE, false, 0);
    rewindWorkFiles();
    // The check before printing needs a comparison to refer to, so the pair is compared first.
    driver_test::compareFiles(oldPath, newPath);
    reportOldPath = oldPath.c_str();
    reportNewPath = newPath.c_str();
    oldSpec.isDevice = 0;
    newSpec.isDevice = 0;

    // 0 means that both files are open and ready to be read for the listing.
    EXPECT_EQ(openSourcesForPrint(), 0);
    EXPECT_NE(oldSourceStream, nullptr);
    EXPECT_NE(newSourceStream, nullptr);

    // A new modification time on the new file.
    const struct timeval times[2] = {{1000, 0}, {1000, 0}};
    // The second entry is the modification time. It becomes 1000 seconds after the start of 1970,
    // which cannot be the time the file had when it was compared.
    ASSERT_EQ(utimes(newPath.c_str(), times), 0);
    // One changed file is enough to refuse, and both streams must then be closed, the unchanged
    // side too.
    EXPECT_EQ(openSourcesForPrint(), 1);
    EXPECT_STREQ(messageLine, " OLD and/or NEW files have changed, print aborted.");
    EXPECT_EQ(oldSourceStream, nullptr);
    EXPECT_EQ(newSourceStream, nullptr);

    // A device side is not checked.
    clearMessageLine();
    std::snprintf(newSpec.spec, sizeof newSpec.spec, "NUL");
    // normalize and then resolve, as for any file name; this is what marks the name as a device.
    newSpec.normalize();
    newSpec.resolve(nullptr);
    ASSERT_EQ(newSpec.isDevice, 1);
    // The new file still has its changed time, so success here shows that the check was skipped
    // for this side.
    EXPECT_EQ(openSourcesForPrint(), 0);
    // The specification is global, so the device is taken out by hand before the next step.
    newSpec.isDevice = 0;
    newSpec.spec[0] = 0;

    reportOldPath = "/nonexistent/old.txt";
    // The message is now about opening, although the new file's time is still changed. A side that
    // cannot be opened must not leave the other one open.
    EXPECT_EQ(openSourcesForPrint(), 1);
    EXPECT_STREQ(messageLine, " Can't open OLD and/or NEW file for printing.");
    EXPECT_EQ(newSourceStream, nullptr);
    closeSourcesForPrint();
    // reportNewPath was set from the local newPath, which ends with this test, so both names are
    // put back to empty text.
    reportOldPath = reportNewPath = "";
}

}  // namespace
