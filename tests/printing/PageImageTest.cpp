// The page image: where text lands, what is dropped, and the clear.

#include "printing/PageImage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Small page images are filled through write, putChar and printf, then checked for their cells,
// attributes, cursor and dropped lines. Cells and attributes are addressed from 0, but the cursor
// counts from 1. The tests set the geometry and clear the page before writing, and text beyond the
// last column or row is dropped rather than wrapped.
std::string rowOf(const QueuePage& page, int32_t row) {
    std::string text;
    for (int32_t c = 0; c < page.columns(); ++c)
        text += page.cellAt(c, row);
    return text;
}

struct WriteCase {
    const char* name;
    std::vector<const char*> writes;
    std::vector<std::string> rows;
    // On the six-column page, 7 means the row is full and the cursor stands just past it.
    int32_t cursorColumn;
    int32_t cursorRow;
    // Counts the lines begun or ended below the last row. After "1\n2\n3\n" the cursor is on row 4
    // with none dropped; "\n" and "x\n" then make it 2.
    int32_t droppedLines = 0;
};

TEST(PageImage, Writes) {
    const WriteCase cases[] = {
        {"long text keeps the first columns", {"ABCDEFGHIJ"}, {"ABCDEF", "      ", "      "}, 7, 1},
        {"dropped until the next LF, also in later writes", {"ABCDEFGH", "XY", "\nZ"}, {"ABCDEF", "Z     ", "      "},
         2, 2},
        {"full row then LF goes to the next row only", {"ABCDEF\nGH"}, {"ABCDEF", "GH    ", "      "}, 3, 2},
        {"CR returns to column 1 and overwrites", {"ABCD\rxy"}, {"xyCD  ", "      ", "      "}, 3, 1},
        {"rows past the last are dropped and counted", {"1\n2\n3\n4\n5"}, {"1     ", "2     ", "3     "}, 2, 5, 2},
        {"a full page ended by LF drops nothing", {"1\n2\n3\n"}, {"1     ", "2     ", "3     "}, 1, 4, 0},
        {"empty lines past the page count too", {"1\n2\n3\n", "\n", "x\n"}, {"1     ", "2     ", "3     "}, 1, 6, 2},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = std::make_unique<QueuePage>();
        page->setGeometry(6, 3);
        page->clear();
        // The page is not cleared between writes, so dropping up to the next LF carries over from
        // one to the next.
        for (const char* w : c.writes)
            page->write(w);
        for (int32_t r = 0; r < 3; ++r)
            EXPECT_EQ(rowOf(*page, r), c.rows[static_cast<std::size_t>(r)]);
        EXPECT_EQ(page->cursorColumn, c.cursorColumn);
        EXPECT_EQ(page->cursorRow, c.cursorRow);
        EXPECT_EQ(page->droppedLines(), c.droppedLines);
    }
}

TEST(PageImage, AttributesAndClear) {
    auto page = std::make_unique<QueuePage>();
    page->setGeometry(4, 2);
    page->clear();
    page->write("a");
    page->attribute = 1;
    page->write("b");
    page->attribute = 0;
    page->putChar('c');
    page->printf("%d", 7);
    EXPECT_EQ(rowOf(*page, 0), "abc7");
    EXPECT_EQ(page->attributeAt(0, 0), 0);
    EXPECT_EQ(page->attributeAt(1, 0), 1);
    EXPECT_EQ(page->attributeAt(2, 0), 0);
    // clear() fills with the current attribute, so even cell (3, 1), which no write reached, reads
    // 1 afterwards.
    page->attribute = 1;
    page->clear();
    EXPECT_EQ(rowOf(*page, 0), "    ");
    EXPECT_EQ(page->attributeAt(3, 1), 1);
    EXPECT_EQ(page->cursorColumn, 1);
    // Clearing marks the whole page as changed: 4 * 2 cells, the last being 7.
    EXPECT_EQ(page->lastDirtyCell, 7);
}

TEST(PageImage, GeometryStaysWithinTheCells) {
    auto page = std::make_unique<QueuePage>();
    // 200 rows of 324 columns are cut to 105, which is 34020 cells.
    page->setGeometry(324, 200);
    EXPECT_EQ(page->columns(), 324);
    EXPECT_EQ(page->rows(), 105);
    page->clear();
    EXPECT_EQ(page->lastDirtyCell, 324 * 105 - 1);
    // Row 106 is one below the last, so this write must not reach any cell.
    page->setCursor(1, 106);
    page->write("past the end");
    // Without columns there are no rows either, and the last changed cell becomes -1.
    page->setGeometry(0, 10);
    EXPECT_EQ(page->rows(), 0);
    page->clear();
    page->write("nowhere");
    EXPECT_EQ(page->lastDirtyCell, -1);
}

}  // namespace
