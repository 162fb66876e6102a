#pragma once
// Bounce: the per-row marks of the results display that carry a change from
// one file into the other, and what they mean for the rows they stand on.
//
// The bitmap has one bit per display row: the bit of row r is bit (r & 15)
// of the 32-bit word r >> 4; only the low 16 bits of each word are used.
//
// Marks count by bounce unit: the rows that a physical line going on from
// one row into the next joins together (see RowSpans.h). A unit is taken
// (written from the other file, and shown so) when any of its rows other
// than separator rows and the end row carries a mark; so marking any row of
// a long line takes the whole line, and the bits of a separator row or of
// the end row change nothing.
//
// A separator row stands in a unit only for the pieces of the lines that
// come into its folded run from the row before or go on out of it into the
// next row: those lines are taken whole with the unit's shown rows, while
// the other lines of the run stay as the displayed file has them. So a
// separator row is never shown as taken.

#include <cstdint>

// Words of the bitmap of a display with rows rows.
inline constexpr uint32_t bounceWordCount(uint32_t rows) { return (rows + 15) / 16; }

// The bit of row in bounce.
inline bool bounceBit(const uint32_t* bounce, uint32_t row) {
    return ((bounce[row >> 4] >> (row & 15)) & 1u) != 0;
}

// Flips the bit of row in bounce.
inline void flipBounceBit(uint32_t* bounce, uint32_t row) { bounce[row >> 4] ^= 1u << (row & 15); }

// What the marks and the merged save read of a results display (the display
// gives its rows as DisplayBounceRows, DisplayRows.h).
class BounceRows {
public:
    virtual ~BounceRows() = default;
    // Rows of the display (displayRowCount).
    virtual uint32_t rowCount() const = 0;
    // The row's alignment code: 'B', 'O', 'N' or 'E'.
    virtual uint8_t rowCode(uint32_t row) const = 0;
    // The row's bounce bit.
    virtual bool rowBounced(uint32_t row) const = 0;
    // True for a separator row: cell 0 of its first record holds '>'.
    virtual bool rowIsSeparator(uint32_t row) = 0;
    // Letters of the alignment stream the row covers.
    virtual uint32_t rowLetters(uint32_t row) const = 0;
    // The letters at the end of the row whose lines go on into the next row
    // when lineGoesOn(row) (RowSpans::tailLetters).
    virtual uint32_t rowTailLetters(uint32_t row) const = 0;
    // True when a line of either file goes on from the row into the next.
    virtual bool lineGoesOn(uint32_t row) const = 0;
};

// The first and last row of a bounce unit.
struct BounceUnit {
    uint32_t first = 0;
    uint32_t last = 0;
    bool holds(uint32_t row) const { return row >= first && row <= last; }
};

// The unit of row (row below rowCount).
BounceUnit bounceUnitOf(BounceRows& rows, uint32_t row);

// True when a row of the unit other than a separator row or the end row is
// marked.
bool isUnitTaken(BounceRows& rows, const BounceUnit& unit);

// True when row's unit is taken and the row is shown as taken: false for a
// separator row, the end row and beyond the rows.
bool isRowTaken(BounceRows& rows, uint32_t row);

// True when a mark on row can take a unit: neither a separator row nor the
// end row.
bool isRowMarkable(BounceRows& rows, uint32_t row);
