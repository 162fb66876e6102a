#pragma once
// Filling the rows of a results display from the work files and the source
// files. The screen type has the fill state of the results screen: topRow
// (the index of the next row while filling), recordsStored, oldLineCode,
// newLineCode, inSuppressedRun, the record being built (record), the rows
// (DisplayRows) and the line store (store); the results screen's addRow and
// appendRecord call these.
//
// Every line of each file has an alignment row: 'B' an old and a new line,
// 'O' an old line alone, 'N' a new line alone; 'E' ends the stream. A run of
// rows whose lines are both marked suppressed becomes one separator row,
// and the display always ends with one end row that carries an end text.

#include "engine/Comparison.h"
#include "engine/LineCode.h"
#include "engine/TextReader.h"
#include "engine/WorkFiles.h"
#include "results/DisplayPreparationRecords.h"
#include "results/DisplayState.h"

#include <cstdint>

// The text of the end row. cut: the display ended before the alignment
// stream for lack of room.
const char* endRowText(bool cut);

// Stores the screen's record as its next record while rows are still being
// filled.
template <class Screen>
void appendDisplayRecord(Screen& screen) {
    if (screen.topRow + 1 > displayRowCount)
        return;
    screen.store.put(screen.recordsStored, screen.record);
    screen.recordsStored += 1;
}

// Adds the row of alignment letter a.
template <class Screen>
void addDisplayRow(Screen& screen, uint8_t a) {
    // Nothing follows the end row.
    if (screen.topRow >= displayRowCount || (screen.topRow > 0 && screen.rows.code(screen.topRow - 1) == codeEnd))
        return;
    screen.rows.set(screen.topRow, a, screen.recordsStored);

    // The row count bounds the rows; the records are bounded too, since an
    // old-only or new-only row that the count saw on its own may have been
    // absorbed into a run here, leaving more rows than counted for lines of
    // both files. One more ordinary row takes up to two records, the end
    // row two.
    bool cut = screen.topRow >= displayRowCount - 1 || screen.recordsStored + 4 > recordCount;
    bool ordinary = a == codeBothRow || a == codeOldRow || a == codeNewRow;
    if (!ordinary || cut) {
        screen.rows.setCode(screen.topRow, codeEnd);
        buildMessageRecord(screen.record, endRowText(cut));
        screen.appendRecord();
        screen.appendRecord();
        screen.store.flush();
        screen.topRow += 1;
        return;
    }

    if (a != codeNewRow)
        screen.oldLineCode = static_cast<uint8_t>(readWorkCode(oldLineCodeFile));
    if (a != codeOldRow)
        screen.newLineCode = static_cast<uint8_t>(readWorkCode(newLineCodeFile));
    // The missing side takes the present side's code.
    if (a == codeNewRow)
        screen.oldLineCode = screen.newLineCode;
    if (a == codeOldRow)
        screen.newLineCode = screen.oldLineCode;
    auto isSuppressed = [](uint8_t code) { return code == codeBreak || code == codeSuppressed; };
    bool suppressed = isSuppressed(screen.oldLineCode) && isSuppressed(screen.newLineCode);

    if (!screen.inSuppressedRun) {
        if (suppressed && a == codeBothRow) {
            screen.inSuppressedRun = 1;
            buildSeparatorRecord(screen.record);
            screen.appendRecord();
            screen.appendRecord();
        }
    } else if (!suppressed) {
        screen.inSuppressedRun = 0;
    } else {
        // A further row of the run takes no index of its own.
        screen.topRow -= 1;
    }

    if (a != codeNewRow) {
        if (screen.inSuppressedRun) {
            skipDisplayLine(oldReader);
        } else {
            formatDisplayLine(screen.record, oldReader, static_cast<char>(screen.oldLineCode), rowCells);
            screen.appendRecord();
        }
    }
    if (a != codeOldRow) {
        if (screen.inSuppressedRun) {
            skipDisplayLine(newReader);
        } else {
            formatDisplayLine(screen.record, newReader, static_cast<char>(screen.newLineCode), rowCells);
            screen.appendRecord();
        }
    }
    screen.topRow += 1;
}

// Passes the letters of the alignment stream to the screen's addRow, up to
// and including the first that is not 'B', 'O' or 'N'.
template <class Screen>
void fillDisplayRows(Screen& screen) {
    for (;;) {
        char a = readWorkCode(alignmentFile);
        screen.addRow(static_cast<uint8_t>(a));
        if (a != codeBothRow && a != codeOldRow && a != codeNewRow)
            return;
    }
}
