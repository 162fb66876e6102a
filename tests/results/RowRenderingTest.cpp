// The row renderers: what a pane row of a given width shows of a record,
// the cursor marker, the plain, reverse and divider rows, and the results
// screen's choice of record per pane row.

#include "RowRenderingTestRecords.h"

#include "results/Bounce.h"
#include "results/RowRenderingScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

const std::string bar = "\xB3";        // 179
const std::string doubleBar = "\xBA";  // 186

class RowRenderingTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings = SettingsBlock{};
        setTestColors();
        horizontalOffset = 0;
    }

    // Renders record index (flags as given) at width w into cells.
    void render(uint32_t index, int32_t w, uint8_t flags = 0) {
        RowDescriptor d = store->describeRow(index, w);
        d.rowFlags = flags;
        store->renderRow(d, w, cells);
    }

    // The characters and the colours of the first width pairs of cells.
    std::string renderedText(int32_t width) const { return textOf(cells, width); }
    std::string renderedColors(int32_t width) const { return colorsOf(cells, width); }

    std::unique_ptr<LineStore> store;
    RowBuffer cells;
};

TEST_F(RowRenderingTest, NumbersSeparatorAndChangedText) {
    store = makeTestStore(40, 2);
    store->put(0, sourceRecord(7, "int a = 1;", "        ^"));
    store->put(1, sourceRecord(123456, "x", "", true));

    render(0, 20);
    EXPECT_EQ(renderedText(20), "00007" + bar + "int a = 1;    ");
    EXPECT_EQ(renderedColors(20), "NNNNNN" "NNNNNNNNHN" "NNNN");

    // A changed line's number cells are Highlighted; the number keeps its
    // last five digits.
    render(1, 12);
    EXPECT_EQ(renderedText(12), "23456" + bar + "x     ");
    EXPECT_EQ(renderedColors(12), "HHHHHN" "NNNNNN");

    // Numbers hidden: the separator stands in column 0, the text from 1.
    settings.lineNumbers = 1;
    render(0, 20);
    EXPECT_EQ(renderedText(20), bar + "int a = 1;         ");
    EXPECT_EQ(renderedColors(20), "N" "NNNNNNNNHN" "NNNNNNNNN");
}

// Off-screen indicators and the visible window of a line, numbers shown,
// width 16 (ten text pairs), on a 26-character line.
struct IndicatorCase {
    int32_t setting;
    int32_t offset;
    const char* marks;
    std::string text;
    const char* colors;
};

TEST_F(RowRenderingTest, OffScreenIndicators) {
    const std::string line = "abcdefghijklmnopqrstuvwxyz";
    const IndicatorCase cases[] = {
        {0, 0, "", "abcdefghij", "NNNNNNNNNN"},
        {0, 3, "", "defghijklm", "NNNNNNNNNN"},
        {1, 0, "", "abcdefghi\xAF", "NNNNNNNNNN"},
        {1, 3, "", "\xAE" "efghijkl\xAF", "NNNNNNNNNN"},
        // The last text column is visible: no right indicator.
        {1, 16, "", "\xAE" "rstuvwxyz", "NNNNNNNNNN"},
        // Changes hidden on both sides make the indicators Highlighted.
        {2, 3, "^                        ^", "\x11" "efghijkl\x10", "HNNNNNNNNH"},
        // A visible change alone leaves them Normal.
        {2, 3, "     ^", "\x11" "efghijkl\x10", "NNHNNNNNNN"},
        // The indicator replaces a visible changed character but keeps its
        // colour when nothing hidden is changed.
        {1, 3, "   ^", "\xAE" "efghijkl\xAF", "HNNNNNNNNN"},
    };
    store = makeTestStore(40, 1);
    for (const IndicatorCase& c : cases) {
        SCOPED_TRACE(c.text);
        store->put(0, sourceRecord(1, line, c.marks));
        settings.offScreenIndicators = c.setting;
        horizontalOffset = c.offset;
        render(0, 16);
        EXPECT_EQ(renderedText(16), "00001" + bar + c.text);
        EXPECT_EQ(renderedColors(16), std::string("NNNNNN") + c.colors);
    }
}

TEST_F(RowRenderingTest, ShortRecordIsPaddedAndItsEdgesAreBlank) {
    // Six text cells: the record ends well before the pane's edge.
    store = makeTestStore(12, 1);
    store->put(0, sourceRecord(3, "abcdef", "^"));
    settings.offScreenIndicators = 1;
    horizontalOffset = 2;
    const RowDescriptor d = store->describeRow(0, 16);
    store->renderRow(d, 16, cells);
    EXPECT_EQ(renderedText(16), "00003" + bar + "\xAE" "def      ");
    EXPECT_EQ(renderedColors(16), "NNNNNN" "HNNNNNNNNN");
    const uint8_t blankRight[4] = {' ', testNormal, ' ', testNormal};
    EXPECT_EQ(std::memcmp(d.edgeCells + 4, blankRight, 4), 0);
    EXPECT_EQ(d.edgeCells[0], 0xAE);
    EXPECT_EQ(d.edgeCells[1], testHighlighted);

    // An offset beyond the record's text shows blanks only.
    horizontalOffset = 20;
    render(0, 16);
    EXPECT_EQ(renderedText(16), "00003" + bar + "\xAE         ");
}

TEST_F(RowRenderingTest, SeparatorRowsNeverShowIndicators) {
    store = makeTestStore(318, 1);
    store->put(0, testSeparator());
    settings.offScreenIndicators = 1;
    for (int32_t offset : {0, 2, 314}) {
        SCOPED_TRACE(offset);
        horizontalOffset = offset;
        const RowDescriptor d = store->describeRow(0, 12);
        store->renderRow(d, 12, cells);
        const std::string dashes = offset < 300 ? "------" : "      ";
        EXPECT_EQ(renderedText(12), ">>>>>" + bar + dashes);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(d.edgeCells[2 * k], cells.bytes[2 * (k < 2 ? 6 + k : 10 + k - 2)]);
    }
}

TEST_F(RowRenderingTest, BouncedAndCursorRows) {
    store = makeTestStore(20, 1);
    store->put(0, sourceRecord(9, "abc", "^"));
    render(0, 10, rowBouncedFlag | rowCursorFlag);
    EXPECT_EQ(renderedText(10), "00009" + doubleBar + "abc ");
    // The number cells and the separator are inverted, the text is not.
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(cells.bytes[2 * k + 1], 0x71) << k;
    EXPECT_EQ(cells.bytes[2 * 6 + 1], testHighlighted);
    EXPECT_EQ(cells.bytes[2 * 7 + 1], testNormal);

    // Numbers hidden: only column 0 is inverted.
    settings.lineNumbers = 1;
    render(0, 10, rowCursorFlag);
    EXPECT_EQ(renderedText(10), bar + "abc      ");
    EXPECT_EQ(cells.bytes[1], 0x71);
    EXPECT_EQ(cells.bytes[3], testHighlighted);
    EXPECT_EQ(renderedColors(10).substr(2), "NNNNNNNN");
}

TEST_F(RowRenderingTest, RowPastTheLastRecordShowsOnlyTheSeparator) {
    store = makeTestStore(20, 1);
    store->put(0, sourceRecord(1, "abc"));
    const RowDescriptor d = store->describeRow(1, 10);
    EXPECT_EQ(d.recordIndex, 1u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(d.edgeCells[2 * k], ' ');
        EXPECT_EQ(d.edgeCells[2 * k + 1], testNormal);
    }
    RowDescriptor cursor = d;
    cursor.rowFlags = rowCursorFlag | rowBouncedFlag;
    store->renderRow(cursor, 10, cells);
    EXPECT_EQ(renderedText(10), "     " + bar + "    ");
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(cells.bytes[2 * k + 1], 0x71) << k;
    EXPECT_EQ(renderedColors(10).substr(6), "NNNN");
}

TEST_F(RowRenderingTest, InvertNumberCells) {
    // attribute -> inverted: the nibbles swap, a bright background loses
    // its intensity unless it would then equal the foreground.
    const std::pair<uint8_t, uint8_t> cases[] = {
        {0x1F, 0x71}, {0x1E, 0x61}, {0x9F, 0x79}, {0x7F, 0xF7}, {0x8F, 0x78}, {0xF8, 0x8F}, {0x70, 0x07},
    };
    for (const auto& [attribute, inverted] : cases) {
        for (int32_t hidden : {0, 1}) {
            settings.lineNumbers = hidden;
            for (int k = 0; k < 8; ++k)
                cells.bytes[2 * k + 1] = attribute;
            invertNumberCells(cells);
            const int inverts = hidden ? 1 : 6;
            for (int k = 0; k < 8; ++k)
                EXPECT_EQ(cells.bytes[2 * k + 1], k < inverts ? inverted : attribute)
                    << std::hex << int(attribute) << " pair " << k << " hidden " << hidden;
        }
    }
}

TEST_F(RowRenderingTest, PlainReverseAndDividerRows) {
    RowBuffer buffer;
    std::memset(buffer.bytes, 0, sizeof buffer.bytes);
    renderPlainRow(8, buffer, "abcdefghijk");
    EXPECT_EQ(textOf(buffer, 8), "abcde" + bar + "gh");
    EXPECT_EQ(buffer.bytes[2 * 8], 0) << "nothing past the width";

    // An empty text: no separator. Numbers hidden: it takes pair 0.
    renderPlainRow(8, cells, "");
    EXPECT_EQ(renderedText(8), "        ");
    settings.lineNumbers = 1;
    renderPlainRow(8, cells, " ");
    EXPECT_EQ(renderedText(8), bar + "       ");
    EXPECT_EQ(renderedColors(8), "NNNNNNNN");

    renderReverseLine(" OLD", 6, cells);
    EXPECT_EQ(renderedText(6), " OLD  ");
    EXPECT_EQ(renderedColors(6), "RRRRRR");
    renderReverseLine("abcdefgh", 5, cells);
    EXPECT_EQ(renderedText(5), "abcde");

    renderDividerRow(4, cells);
    EXPECT_EQ(renderedText(4), "\xCD\xCD\xCD\xCD");
    EXPECT_EQ(renderedColors(4), "SSSS");
}

// The pane redraws only the edge columns after a one-column shift, so the
// descriptor's edge cells must be exactly what the renderer draws there.
TEST_F(RowRenderingTest, EdgeCellsAreTheRenderedEdges) {
    store = makeTestStore(40, 3);
    store->put(0, sourceRecord(1, "  alpha beta gamma delta epsilon zeta", "    ^^^^         ^         ^^"));
    store->put(1, sourceRecord(2, "x", "^"));
    store->put(2, testSeparator());
    for (int32_t hidden : {0, 1})
        for (int32_t indicators : {0, 1, 2})
            for (int32_t w : {8, 13, 30})
                for (int32_t offset = 0; offset < 36; ++offset)
                    for (uint32_t index = 0; index < 3; ++index) {
                        settings.lineNumbers = hidden;
                        settings.offScreenIndicators = indicators;
                        horizontalOffset = offset;
                        const RowDescriptor d = store->describeRow(index, w);
                        store->renderRow(d, w, cells);
                        const int32_t textStart = hidden ? 1 : 6;
                        const int32_t pairs[4] = {textStart, textStart + 1, w - 2, w - 1};
                        for (int k = 0; k < 4; ++k) {
                            ASSERT_EQ(d.edgeCells[2 * k], cells.bytes[2 * pairs[k]])
                                << "record " << index << " width " << w << " offset " << offset << " edge " << k;
                            ASSERT_EQ(d.edgeCells[2 * k + 1], cells.bytes[2 * pairs[k] + 1]);
                        }
                    }
}

TEST(RowDescriptorsDiffer, RecordAndFlagsCountEdgesDoNot) {
    RowDescriptor a;
    a.recordIndex = 4;
    RowDescriptor b = a;
    b.edgeCells[0] = 'x';
    EXPECT_FALSE(rowDescriptorsDiffer(a, b));
    b = a;
    b.recordIndex = 5;
    EXPECT_TRUE(rowDescriptorsDiffer(a, b));
    for (uint8_t flag : {rowBouncedFlag, rowCursorFlag}) {
        b = a;
        b.rowFlags = flag;
        EXPECT_TRUE(rowDescriptorsDiffer(a, b));
    }
}

// ---- The results screen's choice of record per pane row.

TEST(PaneSide, ByDisplayedSideSplitModeAndControllingSide) {
    struct Case {
        uint8_t displayed, split;
        int32_t controlling, pane, side;
    };
    const Case cases[] = {
        {1, 0, 0, 0, 1}, {1, 0, 0, 1, 0}, {0, 1, 0, 0, 0}, {0, 1, 0, 1, 1},
        // controllingSide counts in the vertical splits only.
        {1, 0, 1, 0, 1}, {1, 1, 1, 1, 0}, {1, 2, 1, 0, 0}, {1, 2, 1, 1, 1}, {0, 3, 1, 0, 1}, {0, 3, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(paneSideOf(c.displayed, c.split, c.controlling, c.pane), c.side)
            << int(c.displayed) << int(c.split) << c.controlling << c.pane;
}

// Rows: 0 'B' (records 0 old, 1 new), 1 'O' (2), 2 'N' (3), 3 separator
// 'B' (4, 5), 4 'N' (6), 5 'E' (7, 8).
class ScreenRowsTest : public RowRenderingTest {
protected:
    void SetUp() override {
        RowRenderingTest::SetUp();
        store = makeTestStore(40, 9);
        const char* texts[] = {"old one", "new one", "old two", "new two"};
        for (uint32_t i = 0; i < 4; ++i)
            store->put(i, sourceRecord(static_cast<int32_t>(i / 2 + 1), texts[i]));
        store->put(4, testSeparator());
        store->put(5, testSeparator());
        store->put(6, sourceRecord(9, "new nine"));
        store->put(7, testSeparator());
        store->put(8, testSeparator());
        displayRowCount = 6;
        const uint8_t codes[6] = {'B', 'O', 'N', 'B', 'N', 'E'};
        const uint32_t firstRecords[6] = {0, 2, 3, 4, 6, 7};
        for (uint32_t row = 0; row < 6; ++row)
            rows.set(row, codes[row], firstRecords[row]);
        screenColumns = 40;
        leftPaneWidth = 10;
        rightPaneWidth = 30;
    }

    RowDescriptor aligned(int32_t pane, uint32_t r, bool cursor) {
        return alignedRowDescriptorOf(view(), pane, r, cursor);
    }

    std::vector<uint32_t> sideRecords(int32_t pane, int32_t count) {
        std::vector<uint32_t> out;
        SideRowWalk walk(rows, paneSideOf(screen.displayedSide, screen.splitMode, 0, pane), screen.topRow);
        // Every index from recordCount on is a blank row.
        for (int32_t r = 0; r < count; ++r)
            out.push_back(std::min(sideRowDescriptorOf(view(), pane, walk).recordIndex, recordCount));
        return out;
    }

    PaneView view() { return {rows, *store, screen.displayedSide, screen.splitMode, 0, screen.topRow}; }

    DisplayRows rows{6, 9};
    // What the choice reads of the display.
    struct {
        int32_t displayedSide = 0;
        int32_t splitMode = 0;
        uint32_t topRow = 0;
    } screen;
};

TEST_F(ScreenRowsTest, AlignedRowsByPaneSide) {
    screen.splitMode = 3;
    screen.displayedSide = 0;  // pane 0 old, pane 1 new
    const uint32_t blank = recordCount;
    const std::pair<uint32_t, uint32_t> expected[] = {{0, 1}, {2, blank}, {blank, 3}, {4, 5}, {blank, 6}, {7, 7}};
    for (uint32_t r = 0; r < 6; ++r) {
        EXPECT_EQ(aligned(0, r, false).recordIndex, expected[r].first) << r;
        EXPECT_EQ(aligned(1, r, false).recordIndex, expected[r].second) << r;
    }
    // Past the end: blank rows in both panes.
    screen.topRow = 4;
    EXPECT_GE(aligned(0, 3, false).recordIndex, recordCount);
    EXPECT_GE(aligned(1, 3, false).recordIndex, recordCount);
}

TEST_F(ScreenRowsTest, NewOnlyRowInTheOldPaneWithTheCursor) {
    screen.splitMode = 3;
    const RowDescriptor d = aligned(0, 2, true);
    EXPECT_EQ(d.rowFlags, rowCursorFlag);
    store->renderRow(d, leftPaneWidth, cells);
    EXPECT_EQ(renderedText(10), "     " + bar + "    ");
    EXPECT_EQ(renderedColors(10), "??????NNNN");
}

TEST_F(ScreenRowsTest, BouncedRowsShowTheOtherFile) {
    screen.splitMode = 3;
    rows.flipBounce(2);
    rows.flipBounce(0);
    // A bounced 'N' row: its new line in the old file's pane, with the
    // double separator; the blank row with the single one in the other.
    RowDescriptor d = aligned(0, 2, false);
    EXPECT_EQ(d.recordIndex, 3u);
    EXPECT_EQ(d.rowFlags, rowBouncedFlag);
    store->renderRow(d, leftPaneWidth, cells);
    EXPECT_EQ(renderedText(10), "00002" + doubleBar + "new ");
    d = aligned(1, 2, false);
    EXPECT_GE(d.recordIndex, recordCount);
    store->renderRow(d, rightPaneWidth, cells);
    EXPECT_EQ(renderedText(12), "     " + bar + "      ");
    // A bounced paired row changes places.
    EXPECT_EQ(aligned(0, 0, false).recordIndex, 1u);
    EXPECT_EQ(aligned(1, 0, false).recordIndex, 0u);

    // The bits count in the expanded vertical split only.
    screen.splitMode = 2;
    d = aligned(0, 2, false);
    EXPECT_GE(d.recordIndex, recordCount);
    EXPECT_EQ(d.rowFlags, 0);
}

TEST_F(ScreenRowsTest, PaneWidthFollowsTheSplit) {
    // The right edge cell is the last cell of the pane's own width:
    // "new one" is 7 characters from cell 6, so width 10 ends at 'n','e'
    // ("new " cells 6-9) and width 30 at blanks.
    screen.displayedSide = 1;
    screen.splitMode = 2;
    RowDescriptor left = aligned(0, 0, false);
    RowDescriptor right = aligned(1, 0, false);
    EXPECT_EQ(left.recordIndex, 1u);
    EXPECT_EQ(left.edgeCells[4], 'w');
    EXPECT_EQ(left.edgeCells[6], ' ');
    EXPECT_EQ(right.recordIndex, 0u);
    EXPECT_EQ(right.edgeCells[6], ' ');
    screen.splitMode = 0;
    screenColumns = 13;  // text cells 6..12: "old one" fills them
    EXPECT_EQ(aligned(1, 0, false).edgeCells[6], 'e');
}

TEST_F(ScreenRowsTest, SideRowsListEachFileWithoutGaps) {
    screen.splitMode = 1;
    const uint32_t blank = recordCount;
    // Old lines: rows 0, 1, 3 (separator) and 5 (end); new lines: rows 0,
    // 2, 3, 4 and 5.
    EXPECT_EQ(sideRecords(0, 6), (std::vector<uint32_t>{0, 2, 4, 7, blank, blank}));
    EXPECT_EQ(sideRecords(1, 6), (std::vector<uint32_t>{1, 3, 5, 6, 7, blank}));
    screen.topRow = 1;
    EXPECT_EQ(sideRecords(0, 4), (std::vector<uint32_t>{2, 4, 7, blank}));
    EXPECT_EQ(sideRecords(1, 5), (std::vector<uint32_t>{3, 5, 6, 7, blank}));
    // Never a cursor or bounce flag in these modes.
    for (uint32_t row = 0; row < 6; ++row)
        rows.flipBounce(row);
    screen.topRow = 0;
    SideRowWalk walk(rows, 0, 0);
    for (int32_t r = 0; r < 6; ++r)
        EXPECT_EQ(sideRowDescriptorOf(view(), 0, walk).rowFlags, 0);
}

TEST_F(ScreenRowsTest, TextLineOfTheScreen) {
    screenColumns = 14;
    renderTextRow(" OLD status", cells);
    EXPECT_EQ(renderedText(14), " OLD status   ");
    EXPECT_EQ(renderedColors(14), std::string(14, 'R'));
    renderSplitDivider(cells);
    EXPECT_EQ(renderedColors(14), std::string(14, 'S'));
}

}  // namespace
