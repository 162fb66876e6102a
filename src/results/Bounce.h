#pragma once
// Bounce: the per-row marks of the results display that carry a row's change
// from one file into the other, and the walk that tells, line by line in the
// order of the alignment stream, whether a source line lies on a marked row.
//
// The bitmap has one bit per display row: the bit of row r is bit (r & 15)
// of the 32-bit word r >> 4; only the low 16 bits of each word are used.

#include <cstdint>

// Words of the bitmap of a display with rows rows.
inline constexpr uint32_t bounceWordCount(uint32_t rows) { return (rows + 15) / 16; }

// The bit of row in bounce.
inline bool bounceBit(const uint32_t* bounce, uint32_t row) {
    return ((bounce[row >> 4] >> (row & 15)) & 1u) != 0;
}

// Flips the bit of row in bounce.
inline void flipBounceBit(uint32_t* bounce, uint32_t row) { bounce[row >> 4] ^= 1u << (row & 15); }

// What the walk reads of a results display: its rows, the first record of
// each row, and two queries of its line store. The results screen adapts
// itself to this (see ScreenBounceRows below).
class BounceRows {
public:
    virtual ~BounceRows() = default;
    // Rows of the display (displayRowCount).
    virtual uint32_t rowCount() const = 0;
    // The row's alignment code (corcor): 'B', 'O', 'N' or 'E'.
    virtual uint8_t rowCode(uint32_t row) const = 0;
    // Index of the row's first record (corlin).
    virtual uint32_t rowRecord(uint32_t row) const = 0;
    // The row's bounce bit.
    virtual bool rowBounced(uint32_t row) const = 0;
    // The record's line number; 0 for separator and end records.
    virtual int32_t recordLineNumber(uint32_t record) = 0;
    // Cell 0 of the record (character in the low byte).
    virtual uint16_t recordFirstCell(uint32_t record) = 0;
};

// Tells whether line (1-based) of side (0 old, 1 new) lies on a bounced row,
// walking forward from cursor and leaving cursor where the walk stopped.
// Calls must follow the alignment stream: every line of both files in order,
// the old line before the new line of a paired row. Separator rows are
// passed over, so their bits change nothing; a line that no row shows (it
// lies in a collapsed run) is not bounced, and so is every line once the
// walk reaches the end row (a display cut short keeps the rest unbounced).
bool isLineBouncedAt(BounceRows& rows, uint32_t& cursor, int32_t side, int32_t line);

// BounceRows over a results screen with corcor, corlin and bounce arrays and
// a line store base (lineNumber, firstCell); rows is displayRowCount.
template <class Screen>
class ScreenBounceRows final : public BounceRows {
public:
    ScreenBounceRows(Screen& screen, uint32_t rows) : screen_(screen), rows_(rows) {}
    uint32_t rowCount() const override { return rows_; }
    uint8_t rowCode(uint32_t row) const override { return screen_.corcor[row]; }
    uint32_t rowRecord(uint32_t row) const override { return screen_.corlin[row]; }
    bool rowBounced(uint32_t row) const override { return bounceBit(screen_.bounce, row); }
    int32_t recordLineNumber(uint32_t record) override { return screen_.lineNumber(record); }
    uint16_t recordFirstCell(uint32_t record) override { return screen_.firstCell(record); }

private:
    Screen& screen_;
    uint32_t rows_;
};
