// The region operations: part of the grid moves by one row or column in
// both planes and on the screen; the vacated row or column keeps its cells
// and its pixels.

#include "ConsoleFixture.h"

#include <functional>

namespace {

class CellWindowRegionTest : public ConsoleFixture {
protected:
    // The region tests call this again for each case, so it has to build the whole pattern from a
    // new screen.
    void SetUp() override {
        ConsoleFixture::SetUp();
        screen->setCursorMode(CursorMode::OFF);
        // Every cell of the top eight rows different: a letter per row, a
        // digit per column, an attribute per row.
        for (int32_t r = 0; r < 8; ++r) {
            std::vector<uint8_t> pairs;
            for (int32_t c = 0; c < 80; ++c) {
                // Even columns hold a digit and odd ones the row's letter: 0-based row 2, column 3
                // gets 'C' in 0x3F. A move by one column swaps letters and digits, and a move by
                // one row shows in the attribute of each cell.
                pairs.push_back(static_cast<uint8_t>(c % 2 ? 'A' + r : '0' + c % 10));
                pairs.push_back(static_cast<uint8_t>(0x10 * (r + 1) + 0x0F));
            }
            screen->putCells(1, r + 1, 80, r + 1, pairs.data());
        }
        // The copy is taken after the fill, as the state from which each move is judged.
        for (int32_t i = 0; i < 80 * 25; ++i) {
            oldChars[i] = screen->chars[i];
            oldAttrs[i] = screen->attrs[i];
        }
    }

    // Checks planes and screen against the old cell that each 0-based
    // (row, column) should now hold.
    void expectMoved(const std::function<std::pair<int32_t, int32_t>(int32_t, int32_t)>& source, const char* name) {
        for (int32_t r = 0; r < 8; ++r)
            for (int32_t c = 0; c < 80; ++c) {
                // The function runs backwards, from a target cell to the cell its content came
                // from, so cells that stay put map to themselves and are checked too.
                const auto [sr, sc] = source(r, c);
                const int32_t from = sr * 80 + sc;
                const int32_t to = r * 80 + c;
                ASSERT_EQ(screen->chars[to], oldChars[from]) << name << " plane at " << r << "," << c;
                ASSERT_EQ(screen->attrs[to], oldAttrs[from]) << name << " plane at " << r << "," << c;
                // seen() counts columns and rows from 1, the planes from 0.
                ASSERT_EQ(seen(c + 1, r + 1), std::make_pair(static_cast<char>(oldChars[from]),
                                                             static_cast<int32_t>(oldAttrs[from])))
                    << name << " screen at " << r << "," << c;
            }
    }

    uint8_t oldChars[80 * 25];
    uint8_t oldAttrs[80 * 25];
};

using Source = std::function<std::pair<int32_t, int32_t>(int32_t, int32_t)>;

// The bounds are 0-based, inclusive and row first, unlike those of putCells, which are 1-based and
// column first.
struct RegionCase {
    const char* name;
    void (CellWindow::*operation)(int32_t, int32_t, int32_t, int32_t);
    int32_t r1, c1, r2, c2;
    Source source;
};

bool inside(int32_t v, int32_t low, int32_t high) {
    return v >= low && v <= high;
}

TEST_F(CellWindowRegionTest, RegionsMoveInBothPlanesAndOnTheScreen) {
    // In the first case rows 3 to 5 take over rows 2 to 4, the old row 5 is lost, and row 2 keeps
    // its cells for the caller to overwrite. Deleting is the mirror image: rows 2 to 4 take over
    // rows 3 to 5 and row 5 stays. A region one row high or one column wide has nothing to move,
    // so its map is the identity.
    const RegionCase cases[] = {
        {"insertLine full width", &CellWindow::insertLine, 2, 0, 5, 79,
         [](int32_t r, int32_t c) { return std::make_pair(inside(r, 3, 5) ? r - 1 : r, c); }},
        {"deleteLine full width", &CellWindow::deleteLine, 2, 0, 5, 79,
         [](int32_t r, int32_t c) { return std::make_pair(inside(r, 2, 4) ? r + 1 : r, c); }},
        {"insertLine left half", &CellWindow::insertLine, 1, 0, 6, 39,
         [](int32_t r, int32_t c) { return std::make_pair(inside(r, 2, 6) && c <= 39 ? r - 1 : r, c); }},
        {"deleteLine right part", &CellWindow::deleteLine, 0, 50, 7, 79,
         [](int32_t r, int32_t c) { return std::make_pair(inside(r, 0, 6) && c >= 50 ? r + 1 : r, c); }},
        {"insertChar", &CellWindow::insertChar, 1, 10, 3, 20,
         [](int32_t r, int32_t c) { return std::make_pair(r, inside(r, 1, 3) && inside(c, 11, 20) ? c - 1 : c); }},
        {"deleteChar", &CellWindow::deleteChar, 4, 0, 4, 79,
         [](int32_t r, int32_t c) { return std::make_pair(r, r == 4 && c <= 78 ? c + 1 : c); }},
        {"insertLine of one row", &CellWindow::insertLine, 3, 0, 3, 79,
         [](int32_t r, int32_t c) { return std::make_pair(r, c); }},
        {"insertChar of one column", &CellWindow::insertChar, 0, 7, 7, 7,
         [](int32_t r, int32_t c) { return std::make_pair(r, c); }},
    };
    for (const RegionCase& c : cases) {
        // The case before has moved cells, so the fixture is rebuilt by hand; the framework's own
        // TearDown then matches the last SetUp.
        TearDown();
        SetUp();
        const std::pair<int32_t, int32_t> cursorBefore{screen->cursorColumn, screen->cursorRow};
        backend().clearRecord();
        (screen.get()->*c.operation)(c.r1, c.c1, c.r2, c.c2);
        // A failed ASSERT leaves just this helper, so the remaining checks and cases still run.
        expectMoved(c.source, c.name);
        // Nothing is drawn: the pixels move, the caller writes the new cells.
        EXPECT_TRUE(drawn().empty()) << c.name;
        // One scroll is expected even for the one-row and one-column regions, where no cell
        // changes place.
        EXPECT_EQ(backend().scrolls().size(), 1u) << c.name;
        EXPECT_EQ(std::make_pair(screen->cursorColumn, screen->cursorRow), cursorBefore) << c.name;
    }
}

TEST_F(CellWindowRegionTest, TheScrolledRectangleIsTheRegion) {
    backend().clearRecord();
    screen->insertLine(2, 10, 5, 19);
    const auto scrolls = backend().scrolls();
    ASSERT_EQ(scrolls.size(), 1u);
    const int32_t w = screen->cellWidth;
    const int32_t h = screen->cellHeight;
    // Counted from the bottom, rows 2 to 5 of 25 lie between 19 and 23 cell heights; the right and
    // top edges are exclusive, hence column 20 for a region that ends at 19.
    EXPECT_EQ(scrolls[0].scroll, IRectangle(10 * w, (25 - 5 - 1) * h, 20 * w, (25 - 2) * h));
    // Clipping to the same rectangle keeps the pixels around the region as they are.
    EXPECT_EQ(scrolls[0].clip, scrolls[0].scroll);
    EXPECT_EQ(scrolls[0].dx, 0);
    // With y growing upwards, one row down is a negative distance.
    EXPECT_EQ(scrolls[0].dy, -h);
}

}  // namespace
