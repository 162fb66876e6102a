// Panes on a headless screen: after every repaint the screen shows what a
// full redraw would show, and the cheap moves draw only what they must.

#include "RowRenderingTestRecords.h"

#include "console/ConsoleFixture.h"
#include "platform/core/ScreenText.h"
#include "results/Pane.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

constexpr uint32_t lineCount = 60;

class PaneTest : public ConsoleFixture {
protected:
    void SetUp() override {
        ConsoleFixture::SetUp();
        setTestColors();
        horizontalOffset = 0;
        store = makeTestStore(60, lineCount);
        for (uint32_t i = 0; i < lineCount; ++i) {
            // Long lines with changes at both ends, so that the edge cells
            // and the indicators differ from row to row.
            const std::string text = std::string(i % 3, ' ') + "line " + std::to_string(i) + " " +
                                     std::string(30 + i % 7, static_cast<char>('a' + i % 26)) + " end";
            const std::string marks = i % 2 == 0 ? "^^^" + std::string(text.size() - 4, ' ') + "^" : "";
            store->put(i, sourceRecord(static_cast<int32_t>(i + 1), text, marks));
        }
        CellArea area;
        setArea(area, 3, 2, 42, 12);  // 40 columns, 11 rows
        for (Pane* p : {&pane, &shown}) {
            p->attach(store.get(), screen.get());
            p->place(area);
        }
    }

    // The repaint protocol: rows from display row top on, the cursor on
    // display row cursor (none when negative), bounced flags from a mask of
    // pane rows; then update and assign.
    void repaint(uint32_t top, int64_t cursor = -1, uint32_t bouncedRows = 0) {
        backend().clearRecord();
        for (int32_t r = 0; r < pane.height(); ++r) {
            RowDescriptor d = store->describeRow(top + static_cast<uint32_t>(r), pane.width());
            if (static_cast<int64_t>(top) + r == cursor)
                d.rowFlags |= rowCursorFlag;
            if ((bouncedRows >> r & 1u) != 0)
                d.rowFlags |= rowBouncedFlag;
            pane.storeRow(r, d);
        }
        pane.update(shown);
        Pane::assign(shown, pane);
    }

    // Pane rows drawn since the last repaint began.
    std::set<int32_t> rowsDrawn() {
        std::set<int32_t> rows;
        for (const auto& d : drawn_texts())
            rows.insert(screen->rows - 1 - (d.baseline.y - screen->descender) / screen->cellHeight - pane.top);
        return rows;
    }

    std::vector<HeadlessBackend::DrawnText> drawn_texts() {
        std::vector<HeadlessBackend::DrawnText> out;
        for (const auto& d : drawn())
            if (d.window == screen.get())
                out.push_back(d);
        return out;
    }

    std::set<int32_t> allRows() {
        std::set<int32_t> rows;
        for (int32_t r = 0; r < pane.height(); ++r)
            rows.insert(r);
        return rows;
    }

    // The screen's cells of the pane equal a fresh rendering of every row.
    void expectScreenMatches() {
        for (int32_t r = 0; r < pane.height(); ++r) {
            RowBuffer row;
            store->renderRow(pane.rows[r], pane.width(), row);
            std::string want, got;
            for (int32_t k = 0; k < pane.width(); ++k) {
                const int32_t i = (pane.top + r) * screen->columns + pane.left + k;
                want += static_cast<char>(row.bytes[2 * k]);
                want += static_cast<char>(row.bytes[2 * k + 1]);
                got += static_cast<char>(screen->chars[i]);
                got += static_cast<char>(screen->attrs[i]);
            }
            ASSERT_EQ(got, want) << "pane row " << r;
        }
    }

    size_t scrollCount() { return backend().scrolls().size(); }

    std::unique_ptr<LineStore> store;
    Pane pane;
    Pane shown;
};

TEST_F(PaneTest, FirstRepaintDrawsEveryRowAndAnUnchangedOneNothing) {
    repaint(0);
    EXPECT_EQ(rowsDrawn(), allRows());
    expectScreenMatches();
    repaint(0);
    EXPECT_TRUE(rowsDrawn().empty());
    EXPECT_EQ(scrollCount(), 0u);
}

TEST_F(PaneTest, OneRowMovesScrollAndDrawTheNewRow) {
    repaint(5);
    repaint(6);
    EXPECT_EQ(scrollCount(), 1u);
    EXPECT_EQ(rowsDrawn(), std::set<int32_t>{10});
    expectScreenMatches();

    repaint(5);
    EXPECT_EQ(scrollCount(), 1u);
    EXPECT_EQ(rowsDrawn(), std::set<int32_t>{0});
    expectScreenMatches();
}

TEST_F(PaneTest, CursorRowsAreDrawnBesideAScroll) {
    repaint(5, 8);
    // Down one row while the cursor moves from display row 8 to 9: the new
    // bottom row and the two rows whose cursor flag changed.
    repaint(6, 9);
    EXPECT_EQ(scrollCount(), 1u);
    EXPECT_EQ(rowsDrawn(), (std::set<int32_t>{2, 3, 10}));
    expectScreenMatches();

    // The cursor alone moves: the two rows, in place.
    repaint(6, 10);
    EXPECT_EQ(scrollCount(), 0u);
    EXPECT_EQ(rowsDrawn(), (std::set<int32_t>{3, 4}));
    expectScreenMatches();
}

TEST_F(PaneTest, ThreeRowsChangedInPlaceRedrawEverything) {
    repaint(0);
    repaint(0, -1, 0b101);
    EXPECT_EQ(rowsDrawn(), (std::set<int32_t>{0, 2}));
    repaint(0, -1, 0b101010);
    EXPECT_EQ(rowsDrawn(), allRows());
    EXPECT_EQ(scrollCount(), 0u);
    expectScreenMatches();
    // A jump of several rows also redraws everything.
    repaint(20);
    EXPECT_EQ(rowsDrawn(), allRows());
    expectScreenMatches();
}

TEST_F(PaneTest, OneColumnShiftsRedrawOnlyTheEdges) {
    for (int32_t hidden : {0, 1}) {
        for (int32_t indicators : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "hidden " << hidden << " indicators " << indicators);
            settings.lineNumbers = hidden;
            settings.offScreenIndicators = indicators;
            horizontalOffset = 0;
            pane.valid = 0;
            shown.valid = 0;
            repaint(0);
            expectScreenMatches();
            for (int32_t offset : {1, 2, 3, 2, 1, 0}) {
                horizontalOffset = offset;
                repaint(0);
                EXPECT_EQ(scrollCount(), 1u) << offset;
                for (const auto& d : drawn_texts())
                    EXPECT_LE(d.text.size(), 2u) << "a whole row drawn at offset " << offset;
                expectScreenMatches();
            }
        }
    }
    // A shift with a changed row draws that row whole as well.
    horizontalOffset = 1;
    repaint(0, 4);
    EXPECT_EQ(scrollCount(), 1u);
    expectScreenMatches();
}

TEST_F(PaneTest, LayoutChangesRedrawEverything) {
    repaint(0);
    // Five columns at once (Tab).
    horizontalOffset = 5;
    repaint(0);
    EXPECT_EQ(rowsDrawn(), allRows());
    EXPECT_EQ(scrollCount(), 0u);
    expectScreenMatches();
    // The line numbers toggled.
    settings.lineNumbers = 1;
    repaint(0);
    EXPECT_EQ(rowsDrawn(), allRows());
    expectScreenMatches();
    // The drawn copy made invalid by a layout.
    shown.valid = 0;
    repaint(0);
    EXPECT_EQ(rowsDrawn(), allRows());
}

TEST_F(PaneTest, PaneOffTheDesktopIsRedrawnInFull) {
    repaint(0);
    frame->moveSizeToClient(IRectangle(IPoint(3000, 3000), screen->minimumSize()));
    repaint(1);
    EXPECT_EQ(scrollCount(), 0u);
    EXPECT_EQ(rowsDrawn(), allRows());
    horizontalOffset = 1;
    repaint(1);
    EXPECT_EQ(scrollCount(), 0u);
    EXPECT_EQ(rowsDrawn(), allRows());
}

TEST_F(PaneTest, PaneHalfOffTheDesktopStillScrollsRows) {
    repaint(0);
    // Every row sticks out on the left, so a column shift redraws all; the
    // columns on the right lie wholly on the desktop, so a row move
    // scrolls.
    frame->moveSizeToClient(IRectangle(IPoint(-100, 100), screen->minimumSize()));
    ASSERT_FALSE(pane.isRowVisible(0));
    ASSERT_TRUE(pane.isColumnVisible(pane.width() - 1));
    horizontalOffset = 1;
    repaint(0);
    EXPECT_EQ(scrollCount(), 0u);
    EXPECT_EQ(rowsDrawn(), allRows());
    repaint(1);
    EXPECT_EQ(scrollCount(), 1u);
    EXPECT_EQ(rowsDrawn(), std::set<int32_t>{10});
    expectScreenMatches();
}

TEST_F(PaneTest, AnyWalkOfMovesKeepsTheScreenRight) {
    settings.offScreenIndicators = 2;
    uint32_t state = 12345;
    auto next = [&state](uint32_t n) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % n;
    };
    uint32_t top = 10;
    int64_t cursor = 14;
    repaint(top, cursor);
    for (int step = 0; step < 300; ++step) {
        switch (next(6)) {
        case 0: top = top > 0 ? top - 1 : 0; break;
        case 1: top = std::min(top + 1, lineCount); break;
        case 2: horizontalOffset = std::max(horizontalOffset - 1, 0); break;
        case 3: horizontalOffset = std::min(horizontalOffset + 1, 40); break;
        case 4: cursor = top + next(11); break;
        default: top = next(lineCount); break;
        }
        repaint(top, cursor, next(4) == 0 ? next(2048) : 0);
        ASSERT_NO_FATAL_FAILURE(expectScreenMatches()) << "step " << step;
    }
}

TEST_F(PaneTest, AssignCopiesTheStateAndTheRowsOfAValidPane) {
    repaint(7);
    Pane copy;
    Pane::assign(copy, pane);
    EXPECT_EQ(copy.top, pane.top);
    EXPECT_EQ(copy.right, pane.right);
    EXPECT_EQ(copy.rowsFilled, 11);
    EXPECT_EQ(copy.valid, 1);
    EXPECT_EQ(copy.store, store.get());
    EXPECT_EQ(copy.rows[10].recordIndex, 17u);
    EXPECT_EQ(copy.window, nullptr);

    // An invalid pane leaves the rows that were there.
    pane.place(pane);
    Pane::assign(copy, pane);
    EXPECT_EQ(copy.valid, 0);
    EXPECT_EQ(copy.rowsFilled, 0);
    EXPECT_EQ(copy.rows[10].recordIndex, 17u);
}

TEST_F(PaneTest, AreasAndTheScrollArea) {
    CellArea a;
    setArea(a, 1, 2, 80, 24);
    EXPECT_EQ(a.left, 0);
    EXPECT_EQ(a.top, 1);
    EXPECT_EQ(a.right, 79);
    EXPECT_EQ(a.bottom, 23);
    EXPECT_EQ(blankEdgeCells[1], testNormal);
}

TEST_F(PaneTest, StoringARowBelowThePaneStops) {
    RowDescriptor d;
    pane.storeRow(pane.height() - 1, d);
    EXPECT_DEATH(pane.storeRow(pane.height(), d), "r lt paneRows");
}

}  // namespace

namespace {

// What the screen shows in pixels after cheap moves equals what a full
// redraw of the same state shows.
TEST_F(PaneTest, ShiftedPixelsEqualAFullRedraw) {
    settings.offScreenIndicators = 1;
    repaint(3, 5);
    horizontalOffset = 1;
    repaint(3, 5);
    repaint(4, 6);
    horizontalOffset = 2;
    repaint(4, 7);
    repaint(3, 7);
    horizontalOffset = 1;
    repaint(3, 7);
    const std::string afterMoves = screenText(*screen);
    shown.valid = 0;
    repaint(3, 7);
    ASSERT_EQ(rowsDrawn(), allRows());
    EXPECT_EQ(screenText(*screen), afterMoves);
    // Rows 2-4 and 7 of the screen (the first pane rows and the cursor
    // row), text and attributes, as the user sees them.
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = afterMoves.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(afterMoves.substr(at, end - at));
    ASSERT_GT(lines.size(), 35u);
    const std::string pad(38, ' ');
    EXPECT_EQ(lines[2], "  00004\u2502\u00abne 3 ddddddddddddddddddddddddddd\u00bb" + pad);
    EXPECT_EQ(lines[3], "  00005\u2502line 4 eeeeeeeeeeeeeeeeeeeeeeeeee\u00bb" + pad);
    EXPECT_EQ(lines[4], "  00006\u2502 line 5 fffffffffffffffffffffffff\u00bb" + pad);
    auto repeat = [](const std::string& pair, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += pair;
        return out;
    };
    // Line 5 (display row 4): its changed start and end Highlighted.
    EXPECT_EQ(lines[26 + 3], repeat("00", 2) + repeat("1F", 6) + repeat("1E", 2) + repeat("1F", 31) + "1E" +
                                 repeat("00", 38));
    EXPECT_EQ(lines[26 + 6].substr(0, 20), "00007171717171711F1F");
}

}  // namespace
