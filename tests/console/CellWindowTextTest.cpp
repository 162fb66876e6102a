// The text output operations: what they store in the planes, where the
// cursor ends, and which cells they repaint.

#include "ConsoleFixture.h"

#include "console/ScreenLines.h"

#include <cstring>

namespace {

class CellWindowTextTest : public ConsoleFixture {
protected:
    // Columns and rows count from 1 as the cursor does, while the planes are flat arrays from 0:
    // cell (1, 2) has index 80 on an 80-column screen.
    int32_t index(int32_t column, int32_t row) const { return (row - 1) * screen->columns + (column - 1); }
    char charAt(int32_t column, int32_t row) const { return static_cast<char>(screen->chars[index(column, row)]); }
    int32_t attrAt(int32_t column, int32_t row) const { return screen->attrs[index(column, row)]; }
    std::pair<int32_t, int32_t> cursor() const { return {screen->cursorColumn, screen->cursorRow}; }
    // The cells drawn since the record was cleared, as 0-based indexes in
    // drawing order.
    std::vector<int32_t> drawnCells() {
        std::vector<int32_t> cells;
        for (const auto& d : drawn()) {
            // This undoes the baseline calculation. With 25 rows, a baseline of 22 cell heights
            // plus the descender gives 24 - 22 = 2, the third row from the top.
            const int32_t row = screen->rows - 1 - (d.baseline.y - screen->descender) / screen->cellHeight;
            const int32_t column = d.baseline.x / screen->cellWidth;
            for (size_t k = 0; k < d.text.size(); ++k)
                cells.push_back(row * screen->columns + column + static_cast<int32_t>(k));
        }
        return cells;
    }
    // Both ends are included, and an upper end below the lower one gives an empty list, which
    // stands for "nothing drawn".
    static std::vector<int32_t> range(int32_t from, int32_t to) {
        std::vector<int32_t> out;
        for (int32_t i = from; i <= to; ++i)
            out.push_back(i);
        return out;
    }
};

struct WriteCase {
    const char* name;
    int32_t column, row;
    std::string text;
    std::pair<int32_t, int32_t> cursorAfter;
    int32_t repaintFrom, repaintTo;  // 1-based cell indexes; to < from: none
};

TEST_F(CellWindowTextTest, WriteMovesTheCursorAndRepaintsWhatItChanged) {
    const auto cell = [](int32_t column, int32_t row) { return (row - 1) * 80 + (column - 1); };
    // The repaint runs from the cell where the write began to the cell where the cursor ends, both
    // included, so even an empty text repaints one cell. A line feed keeps the column and a
    // carriage return keeps the row, whose end then lies before the start and leaves nothing to
    // draw. The 76 characters fill columns 5 to 80, and the cursor wraps at once. Past the grid
    // the cursor still counts on: "abcd" from (79, 25) ends at (3, 26), but the repaint stops at
    // the last cell.
    const WriteCase cases[] = {
        {"empty text", 5, 3, "", {5, 3}, cell(5, 3), cell(5, 3)},
        {"two lines", 5, 3, "AB\n\rCD", {3, 4}, cell(5, 3), cell(3, 4)},
        {"exactly to the last column", 5, 3, std::string(76, 'x'), {1, 4}, cell(5, 3), cell(1, 4)},
        {"line feed alone", 10, 3, "\n", {10, 4}, cell(10, 3), cell(10, 4)},
        {"carriage return alone", 10, 3, "\r", {1, 3}, 0, -1},
        {"past the last cell", 79, 25, "abcd", {3, 26}, cell(79, 25), cell(80, 25)},
        {"below the grid", 1, 26, "abc", {4, 26}, 0, -1},
    };
    for (const WriteCase& c : cases) {
        screen->setCursorMode(CursorMode::OFF);
        screen->setCursor(c.column, c.row);
        backend().clearRecord();
        screen->write(c.text.c_str());
        EXPECT_EQ(cursor(), c.cursorAfter) << c.name;
        EXPECT_EQ(drawnCells(), range(c.repaintFrom, c.repaintTo)) << c.name;
    }
}

TEST_F(CellWindowTextTest, WriteStoresInTheCurrentAttributeAndWraps) {
    screen->attribute = 0x1E;
    screen->setCursor(5, 3);
    screen->write("AB\n\rCD");
    EXPECT_EQ(charAt(5, 3), 'A');
    EXPECT_EQ(charAt(6, 3), 'B');
    EXPECT_EQ(charAt(1, 4), 'C');
    EXPECT_EQ(charAt(2, 4), 'D');
    EXPECT_EQ(attrAt(6, 3), 0x1E);
    EXPECT_EQ(seen(2, 4), std::make_pair('D', 0x1E));

    // Two letters fit in columns 79 and 80; the other two open row 8.
    screen->setCursor(79, 7);
    screen->write("wrap");
    EXPECT_EQ(charAt(80, 7), 'r');
    EXPECT_EQ(charAt(1, 8), 'a');
    EXPECT_EQ(seen(2, 8), std::make_pair('p', 0x1E));

    // Nothing past the grid's last cell is stored: the plane beyond it stays.
    screen->setCursor(80, 25);
    screen->write("zq");
    EXPECT_EQ(charAt(80, 25), 'z');
    // Index 2000 is where 'q' would have gone: 80 x 25 cells use indexes 0 to 1999.
    EXPECT_EQ(screen->chars[2000], 0);
}

TEST_F(CellWindowTextTest, MarkupBytesSwitchTheAttributeAndStoreNothing) {
    screen->attribute = 0x70;
    screen->setCursor(1, 2);
    // The literal is split because a hex escape takes in each hex digit that follows: "\x07b"
    // would be the single byte 0x7B.
    screen->writeMarkup("a\x07"
                        "b\x08"
                        "c\x09"
                        "d\x0B"
                        "e");
    // Each markup byte acts on the letters after it: 07 gives 0x17, 08 gives 0x1E, 09 gives 0x1F
    // and 0B gives 0x70.
    const int32_t expected[] = {0x70, 0x17, 0x1E, 0x1F, 0x70};
    for (int32_t k = 0; k < 5; ++k) {
        EXPECT_EQ(charAt(1 + k, 2), 'a' + k);
        EXPECT_EQ(attrAt(1 + k, 2), expected[k]) << k;
    }
    // Five letters move the cursor five columns; the four markup bytes take up none.
    EXPECT_EQ(cursor(), std::make_pair(6, 2));
    EXPECT_EQ(screen->attribute, 0x70);  // Reverse, the last one chosen
    // Plain write stores the markup bytes as characters.
    screen->write("\x07");
    EXPECT_EQ(charAt(6, 2), '\x07');
}

TEST_F(CellWindowTextTest, PrintfCutsALongResultAt203Characters) {
    screen->setCursor(1, 1);
    const std::string longText(300, 'q');
    screen->printf("%s|", longText.c_str());
    EXPECT_EQ(cursor(), std::make_pair(44, 3));  // 203 = 2 x 80 + 43
    EXPECT_EQ(charAt(43, 3), 'q');
    // The cell after the cut is still 0, so the '|' that ended the format was dropped with the
    // surplus.
    EXPECT_EQ(charAt(44, 3), 0);
    screen->setCursor(1, 5);
    screen->printf("%d:%s", 42, "x");
    // The plane has no terminating null after the text, so the length is given.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(screen->chars + index(1, 5)), 4), "42:x");
}

TEST_F(CellWindowTextTest, PutCellsCarriesItsOwnAttributesAcrossARowEnd) {
    // None of the pairs uses 0x70, so a cell that took the screen's attribute instead of its own
    // would be noticed.
    screen->attribute = 0x70;
    screen->setCursor(3, 3);
    const uint8_t pairs[] = {'w', 0x1F, 'x', 0x2E, 'y', 0x4F, 'z', 0x17};
    backend().clearRecord();
    // The two corners bound a run in reading order, not a rectangle: columns 79 and 80 of row 2,
    // then 1 and 2 of row 3.
    screen->putCells(79, 2, 2, 3, pairs);
    EXPECT_EQ(charAt(79, 2), 'w');
    EXPECT_EQ(attrAt(80, 2), 0x2E);
    EXPECT_EQ(charAt(1, 3), 'y');
    EXPECT_EQ(attrAt(2, 3), 0x17);
    EXPECT_EQ(cursor(), std::make_pair(3, 3));
    EXPECT_EQ(drawnCells(), range(index(79, 2), index(2, 3)));
    EXPECT_EQ(seen(1, 3), std::make_pair('y', 0x4F));
}

TEST_F(CellWindowTextTest, ClearingFillsBlanksInTheCurrentAttribute) {
    screen->attribute = 0x1F;
    screen->setCursor(1, 2);
    screen->write("abcdefgh");
    screen->attribute = 0x4E;
    screen->setCursor(5, 2);
    // Clearing starts with the cursor's own cell, so 'd' in column 4 keeps its old attribute, and
    // the cursor does not move.
    screen->clearToEol();
    EXPECT_EQ(charAt(4, 2), 'd');
    EXPECT_EQ(attrAt(4, 2), 0x1F);
    for (int32_t c = 5; c <= 80; ++c) {
        EXPECT_EQ(charAt(c, 2), ' ');
        EXPECT_EQ(attrAt(c, 2), 0x4E);
    }
    // The next row still holds the 0 of a cell not yet written, so the clearing stopped at column
    // 80.
    EXPECT_EQ(charAt(1, 3), 0);
    EXPECT_EQ(cursor(), std::make_pair(5, 2));

    screen->attribute = 0x17;
    screen->clearScreen();
    EXPECT_EQ(cursor(), std::make_pair(1, 1));
    for (int32_t i = 0; i < 80 * 25; ++i) {
        ASSERT_EQ(screen->chars[i], ' ');
        ASSERT_EQ(screen->attrs[i], 0x17);
    }
    EXPECT_EQ(seen(80, 25), std::make_pair(' ', 0x17));
}

TEST_F(CellWindowTextTest, RuleTitleAndPromptLine) {
    screen->drawRule(4);
    for (int32_t c = 1; c <= 80; ++c)
        ASSERT_EQ(screen->chars[index(c, 4)], 205);
    // The cursor ends as after a write of 80 characters from column 1, at the start of the next
    // row.
    EXPECT_EQ(cursor(), std::make_pair(1, 5));

    screen->showTitle("Title");
    EXPECT_EQ(charAt(1, 1), 'T');
    EXPECT_EQ(attrAt(1, 1), 0x70);
    EXPECT_EQ(charAt(80, 1), ' ');
    EXPECT_EQ(attrAt(80, 1), 0x70);
    EXPECT_EQ(attrAt(1, 2), 0x1F);
    EXPECT_EQ(charAt(3, 1), 't');
    // The title row is in 0x70 up to its last column, but 0x1F stays current for the text that
    // follows from row 3.
    EXPECT_EQ(screen->attribute, 0x1F);
    EXPECT_EQ(cursor(), std::make_pair(1, 3));

    screen->writePromptLine("Prompt");
    EXPECT_EQ(charAt(1, 25), 'P');
    EXPECT_EQ(attrAt(80, 25), 0x70);
    // Unlike showTitle, this leaves 0x70 current, so a caller that wants another attribute must
    // set it before writing on. The cursor stands just behind the six letters of the prompt,
    // although the row is filled to column 80.
    EXPECT_EQ(screen->attribute, 0x70);
    EXPECT_EQ(cursor(), std::make_pair(7, 25));
}

TEST_F(CellWindowTextTest, FillTestPatternStoresButDrawsNothing) {
    backend().clearRecord();
    screen->fillTestPattern();
    EXPECT_TRUE(drawn().empty());
    // Character and attribute both come from the 0-based row plus column plus 1. The character is
    // its last digit: 10 gives '0' in column 10, and 1 + 2 + 1 gives '4' at (3, 2). The attribute
    // is the sum modulo 127.
    EXPECT_EQ(charAt(1, 1), '1');
    EXPECT_EQ(attrAt(1, 1), 1);
    EXPECT_EQ(charAt(10, 1), '0');
    EXPECT_EQ(charAt(3, 2), '4');
    EXPECT_EQ(attrAt(80, 25), (24 + 79 + 1) % 127);
}

struct LabelCase {
    const char* label;
    int32_t column, row;
    int32_t startsAt;
    std::pair<int32_t, int32_t> cursorAfter;
};

TEST_F(CellWindowTextTest, LabelsEndJustLeftOfTheCursorColumn) {
    // A label starts its own length left of the cursor, but not before column 1. With six
    // characters, column 31 gives 31 - 6 = 25, so it fills columns 25 to 30 and the cursor returns
    // to 31 one row down. From column 4 it is pushed right to columns 1 to 6, and the cursor goes
    // to 7 instead. Column 7 is the exact fit.
    const LabelCase cases[] = {
        {"Label:", 31, 4, 25, {31, 5}},
        {"Label:", 4, 4, 1, {7, 5}},
        {"Label:", 7, 9, 1, {7, 10}},
        {"", 31, 6, 31, {31, 7}},
    };
    for (const LabelCase& c : cases) {
        screen->setCursor(c.column, c.row);
        writeLabel(c.label);
        if (c.label[0] != 0) {
            EXPECT_EQ(charAt(c.startsAt, c.row), 'L') << c.column;
            EXPECT_EQ(charAt(c.startsAt + 5, c.row), ':') << c.column;
        }
        EXPECT_EQ(cursor(), c.cursorAfter) << c.column;
    }
}

TEST_F(CellWindowTextTest, LinesFormAColumn) {
    screen->setCursor(3, 2);
    writeLine("one");
    // The spaced form leaves one row empty, so "three" lands in row 5 rather than 4.
    writeLineSpaced("two");
    writeLine("three");
    EXPECT_EQ(charAt(3, 2), 'o');
    EXPECT_EQ(charAt(3, 3), 't');
    EXPECT_EQ(charAt(3, 5), 't');
    EXPECT_EQ(charAt(7, 5), 'e');
    EXPECT_EQ(cursor(), std::make_pair(3, 6));

    // A line that wraps is overwritten by the next one.
    screen->setCursor(78, 10);
    writeLine("wrapped");
    // Three letters fit in row 10 and four run over into row 11. The next position is counted from
    // the row where the line began, not from where the text ended.
    EXPECT_EQ(cursor(), std::make_pair(78, 11));

    gotoValueColumn(12);
    // Column 31 is also where a label written from there ends just to the left, so labels and
    // values line up.
    EXPECT_EQ(cursor(), std::make_pair(31, 12));
    gotoRowStart(13);
    EXPECT_EQ(cursor(), std::make_pair(1, 13));
}

TEST_F(CellWindowTextTest, FittedLinesEndAtTheSecondToLastColumn) {
    const std::string text = "ABCDEFGHIJKLMNOPQRST";
    screen->setCursor(70, 2);  // room for 80 - 70 = 10 cells: columns 70..79
    writeFittedLine(text.c_str(), 0);
    // Twenty letters do not fit in ten cells: nine are shown and the tenth cell holds code 175 in
    // place of 'J'. Column 80 is not written, which keeps the text from wrapping.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(screen->chars + index(70, 2)), 9), "ABCDEFGHI");
    EXPECT_EQ(screen->chars[index(79, 2)], 175);
    EXPECT_EQ(screen->chars[index(80, 2)], 0);
    EXPECT_EQ(cursor(), std::make_pair(70, 3));

    // A text longer than the 259-character buffer is cut, not overrun.
    const std::string huge(400, 'h');
    screen->setCursor(1, 5);
    writeFittedLineSpaced(huge.c_str(), 399);
    // With 399 as the second argument the first cell holds code 174 in place of an 'h'; with 0
    // above, the text began with its own first letter.
    EXPECT_EQ(screen->chars[index(1, 5)], 174);
    EXPECT_EQ(cursor(), std::make_pair(1, 7));
}

}  // namespace
