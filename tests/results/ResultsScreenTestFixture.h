#pragma once
// A results display built the way display preparation builds one, on a
// headless window set up as the program's: rows given as a small table
// (paired, old-only, new-only, separator, end), each line's record holding
// its line number and a short text, with changed marks where asked. The
// display runs with run() under an input script and the tests read the
// screen, the settings and the screen's fields afterwards.

#include "console/CellWindow.h"
#include "platform/core/Platform.h"
#include "platform/core/ScreenText.h"
#include "results/DisplayState.h"
#include "results/LineRecord.h"
#include "results/ResultsScreen.h"
#include "results/ResultsScreenServices.h"
#include "settings/SettingsBlock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace results_test {

// One display row. Kinds: 'B' paired, 'O' old only, 'N' new only, 'S' a
// separator row, 'E' the end row. A changed row marks its number cells and
// text.
struct Row {
    char kind;
    int32_t oldLine = 0;
    int32_t newLine = 0;
    bool changed = false;
    std::string oldText = {};
    std::string newText = {};
};

inline Row same(int32_t oldLine, int32_t newLine) { return {'B', oldLine, newLine, false}; }
inline Row changedPair(int32_t oldLine, int32_t newLine) { return {'B', oldLine, newLine, true}; }
inline Row oldOnly(int32_t line) { return {'O', line, 0, true}; }
inline Row newOnly(int32_t line) { return {'N', 0, line, true}; }
inline Row separator() { return {'S'}; }
inline Row endRow() { return {'E'}; }

// The default text of a line: "old 7" or "new 12".
inline std::string lineTextOf(int32_t side, int32_t line) {
    return (side == 0 ? "old " : "new ") + std::to_string(line);
}

class ResultsScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessBackend::Options options;
        options.whenScriptEnds = HeadlessBackend::WhenScriptEnds::stopLoop;
        installBackend(std::make_unique<HeadlessBackend>(options));
        settings = SettingsBlock{};
        const uint8_t attributes[4] = {0x1F, 0x1E, 0x70, 0x17};
        for (int i = 0; i < 4; ++i)
            settings.colorAttributes[i] = attributes[i];
        settings.resultsFontSize = 11;
        frame = std::make_unique<IFrameWindow>(1000);
        title = std::make_unique<ITitle>(frame.get(), "Marblisk");
        canvas = std::make_unique<IMultiCellCanvas>(1200, frame.get(), frame.get());
        window = std::make_unique<CellWindow>(1100, canvas.get(), canvas.get());
        theScreen = window.get();
        frame->setClient(canvas.get());
        IMultiCellCanvas::setDefaultCell(ISize(0, 0));
        canvas->addToCell(window.get(), 1, 1);
        frame->show();
        frame->moveSizeToClient(IRectangle(IPoint(100, 100), window->minimumSize()));
        canvas->setFocus();
        // The saved results area: the frame around an 80 x 25 grid.
        const IRectangle client = frame->clientRectFor(frame->rect());
        const IRectangle area = frame->frameRectFor(IRectangle(client.bottomLeft(), window->minimumSize()));
        settings.framePlacement.resultsArea = {area.minX, area.minY, area.maxX, area.maxY};

        resultsServices = ResultsScreenServices{};
        resultsServices.oldDisplayName = "old.txt";
        resultsServices.newDisplayName = "new.txt";
        resultsServices.frameTitle = title.get();
        storePaged = 0;
        spillFileUsed = 0;
        setRowCells(40);
    }

    void TearDown() override {
        delete resultsScreen;
        resultsScreen = nullptr;
        resultsServices = ResultsScreenServices{};
        theScreen = nullptr;
        window.reset();
        canvas.reset();
        title.reset();
        frame.reset();
    }

    static void setRowCells(int32_t cells) {
        rowCells = cells;
        recordSize = 2 * cells + recordHeaderSize;
    }

    // Builds the display of the rows, as preparation leaves it.
    ResultsScreen& build(const std::vector<Row>& rows) {
        uint32_t records = 0;
        for (const Row& row : rows)
            records += (row.kind == 'O' || row.kind == 'N') ? 1 : 2;
        displayRowCount = static_cast<uint32_t>(rows.size());
        recordCount = records;
        resultsScreen = new ResultsScreen(records, 0, theScreen);
        ResultsScreen& rs = *resultsScreen;
        for (const Row& row : rows) {
            rs.rows.set(rs.topRow, static_cast<uint8_t>(row.kind == 'S' ? 'B' : row.kind), rs.recordsStored);
            const std::string oldText = row.oldText.empty() ? lineTextOf(0, row.oldLine) : row.oldText;
            const std::string newText = row.newText.empty() ? lineTextOf(1, row.newLine) : row.newText;
            switch (row.kind) {
            case 'B':
                store(rs, lineRecord(row.oldLine, oldText, row.changed));
                store(rs, lineRecord(row.newLine, newText, row.changed));
                break;
            case 'O':
                store(rs, lineRecord(row.oldLine, oldText, true));
                break;
            case 'N':
                store(rs, lineRecord(row.newLine, newText, true));
                break;
            case 'S':
                store(rs, messageRecord(">>>>>-----------------------------------"));
                store(rs, messageRecord(">>>>>-----------------------------------"));
                break;
            default:
                store(rs, messageRecord("-eof- ***   e n d   o f   f i l e   ***"));
                store(rs, messageRecord("-eof- ***   e n d   o f   f i l e   ***"));
                break;
            }
            rs.topRow += 1;
        }
        rs.store.flush();
        return rs;
    }

    // Runs the display under the script; run returns when the user leaves,
    // or when the script is used up while it waits for input.
    void runDisplay(const std::string& script) {
        ASSERT_EQ(backend().setScript(script), "");
        resultsScreen->run();
    }

    HeadlessBackend& backend() { return *HeadlessBackend::active(); }

    // The characters of screen row r (1-based), trailing blanks kept.
    std::string rowText(int32_t r) {
        std::string text;
        for (int32_t c = 1; c <= window->columns; ++c)
            text += static_cast<char>(readCell(*window, c, r).character);
        return text;
    }
    int32_t attributeAt(int32_t column, int32_t row) { return readCell(*window, column, row).attribute; }

    std::unique_ptr<IFrameWindow> frame;
    std::unique_ptr<ITitle> title;
    std::unique_ptr<IMultiCellCanvas> canvas;
    std::unique_ptr<CellWindow> window;

private:
    static void store(ResultsScreen& rs, const LineRecord& record) {
        rs.store.put(rs.recordsStored, record);
        rs.recordsStored += 1;
    }

    static LineRecord clearRecord() {
        LineRecord record;
        for (int32_t i = 0; i < rowCells; ++i)
            record.cells[i] = blankCell;
        return record;
    }

    static LineRecord messageRecord(const char* text) {
        LineRecord record = clearRecord();
        record.firstTextColumn = noFirstColumn;
        record.firstChangedColumn = noFirstColumn;
        for (int32_t i = 0; text[i] != '\0' && i < rowCells; ++i)
            record.cells[i] = makeCell(static_cast<uint8_t>(text[i]));
        return record;
    }

    static LineRecord lineRecord(int32_t line, const std::string& text, bool changed) {
        LineRecord record = clearRecord();
        char number[16];
        std::snprintf(number, sizeof number, "%05d", line % 100000);
        for (int32_t i = 0; i < numberCells; ++i)
            record.cells[i] = makeCell(static_cast<uint8_t>(number[i]), changed);
        record.lineNumber = line;
        int32_t last = numberCells - 1;
        for (size_t i = 0; i < text.size() && firstTextCell + int32_t(i) < rowCells; ++i) {
            record.cells[firstTextCell + i] = makeCell(static_cast<uint8_t>(text[i]), changed && text[i] != ' ');
            if (text[i] != ' ')
                last = firstTextCell + int32_t(i);
        }
        record.firstTextColumn = text.empty() ? noFirstColumn : firstTextCell;
        record.firstChangedColumn = changed && !text.empty() ? firstTextCell : noFirstColumn;
        record.lastTextColumn = static_cast<uint16_t>(last);
        record.lastChangedColumn = changed ? static_cast<uint16_t>(last) : 0;
        return record;
    }
};

}  // namespace results_test
