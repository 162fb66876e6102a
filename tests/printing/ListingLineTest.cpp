// One listing line: number, clipping, fill and the highlighting of changed
// words, on the work files of real comparisons.

#include "ReportFixture.h"

#include "engine/DriverTestFixture.h"
#include "printing/ListingLine.h"
#include "printing/PrinterType.h"

using namespace report_test;

namespace {

// The line tests run two short texts through a real comparison, then have the old text listed from
// the work files one line at a time and check the exact bytes. compare() has to come before
// line(): it leaves the readers and work files at their start, and each line() call then moves on
// to the next line. Brackets serve as highlight codes, so the expected strings show where a
// highlight begins and ends.
class ListingLineTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        setType(printerOther);
        setCodes(settings.startHighlightCodes, settings.startHighlightLength, "[");
        setCodes(settings.stopHighlightCodes, settings.stopHighlightLength, "]");
    }

    // Compares the two texts with the type and readies the old reader and
    // the work files for a listing.
    void compare(driver_test::Type type, const std::string& oldText, const std::string& newText) {
        // The printer type and brackets are set after useSettings, so the listing has them
        // whatever that call leaves in the settings.
        driver_test::useSettings(type, false, 0);
        setType(printerOther);
        setCodes(settings.startHighlightCodes, settings.startHighlightLength, "[");
        setCodes(settings.stopHighlightCodes, settings.stopHighlightLength, "]");
        rewindWorkFiles();
        driver_test::compareFiles(sources.write("old.txt", oldText), sources.write("new.txt", newText));
        // The comparison has already used the readers and work files, so both go back to the start
        // for the display pass.
        oldReader.reset(displayPass);
        newReader.reset(displayPass);
        rewindWorkFiles();
    }

    // The bytes one call writes.
    std::string line(TextReader& reader, char code, int32_t width, int32_t* result = nullptr) {
        // Output piles up over the calls; its size beforehand marks where this call's bytes begin.
        const std::size_t before = output().size();
        const int32_t read = formatListingLine(reader, code, width);
        if (result != nullptr)
            *result = read;
        return output().substr(before);
    }

    driver_test::SourceFiles sources;
};

TEST_F(ListingLineTest, WidthClipsAndFills) {
    const std::string longLine(100, 'a');
    compare(driver_test::LINE, longLine + "\n0123456789\n\n", longLine + "\n0123456789\n\n");
    struct Case {
        int32_t width;
        std::string expected;
    };
    // The number takes 6 columns, so width 80 leaves 74 of the 100 letters. A negative width clips
    // at the same column but adds no fill.
    const Case cases[] = {
        {80, "    1." + std::string(74, 'a')},
        // A LINE word is the whole text, with the blank a non-empty line
        // ends in.
        {-80, "    2.0123456789 "},
        {80, "    3." + std::string(74, ' ')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(line(oldReader, 'M', c.width), c.expected) << c.width;

    // The same lines again with the signs swapped: 6 + 10 + 64 columns make 80.
    oldReader.reset(displayPass);
    rewindWorkFiles();
    EXPECT_EQ(line(oldReader, 'M', -80), "    1." + std::string(74, 'a'));
    EXPECT_EQ(line(oldReader, 'M', 80), "    2.0123456789" + std::string(64, ' '));
    EXPECT_EQ(line(oldReader, 'M', -80), "    3. ");
    // Past the last line nothing is written, and the nonzero result tells this from an empty line.
    int32_t result = 0;
    EXPECT_EQ(line(oldReader, 'M', 80, &result), "");
    EXPECT_NE(result, 0);
}

TEST_F(ListingLineTest, LineComparisonHighlightsOnlyTheNumber) {
    compare(driver_test::LINE, "same\nold words here\n", "same\nnew words here\n");
    EXPECT_EQ(line(oldReader, 'M', -30), "    1.same ");
    EXPECT_EQ(line(oldReader, 'C', -30), "[    2.]old words here ");
}

TEST_F(ListingLineTest, WordComparisonHighlightsChangedWordsAndTheBlanksBetween) {
    compare(driver_test::WORD, "keep one two keep\n", "keep uno dos keep\n");
    // The brackets take no columns: 6 for the number, 17 of text and 7 of fill make 30.
    EXPECT_EQ(line(oldReader, 'C', 30), "[    1.]keep [one two] keep" + std::string(7, ' '));
}

TEST_F(ListingLineTest, AWordCutAtTheColumnEndsTheHighlightThere) {
    compare(driver_test::WORD, "keep abcdefghijklmnop\n", "keep zzz\n");
    // Width 16: 10 text columns, "keep " and the first 5 letters.
    EXPECT_EQ(line(oldReader, 'C', 16), "[    1.]keep [abcde]");
}

TEST_F(ListingLineTest, HtmlEscapesTheWordsMarkupCharacters) {
    compare(driver_test::WORD, "a<b & c>d\n", "a<b & c>d\n");
    // Set after compare(), which puts the type back to printerOther.
    setType(printerHtml);
    EXPECT_EQ(line(oldReader, 'M', -40), "    1.a&lt;b &amp; c&gt;d");
}

TEST_F(ListingLineTest, RegionMarker) {
    printRegionMarker();
    setType(printerHtml);
    printRegionMarker();
    EXPECT_EQ(output(), "<<<<< >>>>>\n\n&lt;&lt;&lt;&lt;&lt; &gt;&gt;&gt;&gt;&gt;\n\n");
}

}  // namespace
