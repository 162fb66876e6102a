#pragma once
// What each display row stands for beyond its alignment code, noted while
// display preparation fills the rows: how many letters of the alignment
// stream it covers (a separator row covers its whole collapsed run, every
// other row one letter), and whether a physical line of either file goes on
// from it into the next row (a line longer than one piece is shown as
// several rows, and a long line of one file may span rows that hold shorter
// lines of the other).
//
// Rows joined that way form one bounce unit: the merged save takes a unit
// from one file or the other as a whole, so no line is ever written half
// from each file. A separator row may stand in such a unit only for the
// lines that come into its run from the row before or go on out of it into
// the next row; so each row also keeps how many letters at its end belong
// to the lines that go on from it (its tail).

#include "engine/Comparison.h"
#include "engine/LineCode.h"
#include "engine/TextReader.h"
#include "results/DisplayPreparationRows.h"

#include <cstdint>
#include <vector>

class RowSpans {
public:
    // A display of rows rows: each row covers one letter, no line goes on.
    void reset(uint32_t rows);

    // The row covers one more letter (a further row of its collapsed run).
    // joined: a line of the row's letter before goes on into this one.
    void addLetter(uint32_t row, bool joined);
    // Whether a line of either file goes on from the row into the next one.
    void setLineGoesOn(uint32_t row, bool goesOn);

    uint32_t letters(uint32_t row) const;
    // The letters at the end of the row from the last one that no line of
    // the letter before went into: those whose lines go on from the row
    // when lineGoesOn(row). 1 for a row of one letter.
    uint32_t tailLetters(uint32_t row) const;
    bool lineGoesOn(uint32_t row) const;

private:
    struct Span {
        uint32_t row;
        uint32_t extra;  // letters beyond the first
        uint32_t tail;
    };
    const Span* spanOf(uint32_t row) const;

    std::vector<uint32_t> goesOn_;  // one bit a row, as the bounce bitmap
    // Rows that cover more than one letter, ascending.
    std::vector<Span> extraLetters_;
};

// Adds the row of alignment letter a as display preparation does
// (addDisplayRow) and notes in the spans of screen.rows what the row
// covers. The
// readers have then read the letter's pieces, so their pieceContinues tell
// whether a line goes on past the row.
template <class Screen>
void addRowWithSpans(Screen& screen, uint8_t a) {
    const uint32_t before = screen.topRow;
    const bool ended = before > 0 && screen.rows.code(before - 1) == codeEnd;
    addDisplayRow(screen, a);
    if (ended)
        return;
    RowSpans& spans = screen.rows.spans();
    uint32_t row = before;
    if (screen.topRow == before) {
        // A further letter of the collapsed run of the last row.
        if (before == 0)
            return;
        row = before - 1;
        spans.addLetter(row, spans.lineGoesOn(row));
    }
    if (screen.rows.code(row) == codeEnd)
        return;
    spans.setLineGoesOn(row, oldReader.pieceContinues != 0 || newReader.pieceContinues != 0);
}
