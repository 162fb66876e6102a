#pragma once
// The rows of one results display. Each row has its alignment code
// (codeBothRow an old and a new line, codeOldRow an old line alone,
// codeNewRow a new line alone, codeEnd the end row), the index of its first
// record in the line store (a paired row's new line is the record after
// it; a separator row and the end row have two records), its bounce mark,
// and what it covers of the alignment stream (RowSpans).
//
// Display preparation fills the rows in order; the results display adopts
// the rows it filled before it first shows them. The merged save and the
// marks read them through DisplayBounceRows.

#include "results/Bounce.h"
#include "results/RowSpans.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

class LineStore;

class DisplayRows {
public:
    // Room for rows rows whose first records lie below records. Stops the
    // program when the arrays cannot be had.
    DisplayRows(uint32_t rows, uint32_t records);

    // Rows in use: the room, until adopt names the rows filled.
    uint32_t count() const { return count_; }
    void adopt(uint32_t filled) { count_ = filled; }

    // Fills row: its code and its first record.
    void set(uint32_t row, uint8_t code, uint32_t firstRecord) {
        codes_.get()[row] = code;
        firstRecords_.get()[row] = firstRecord;
    }
    void setCode(uint32_t row, uint8_t code) { codes_.get()[row] = code; }

    uint8_t code(uint32_t row) const { return codes_.get()[row]; }
    uint32_t firstRecord(uint32_t row) const { return firstRecords_.get()[row]; }

    // True when row has a line of side (0 old, 1 new): every row but one
    // of the new file alone has an old line, every row but one of the old
    // file alone a new one (a separator row and the end row stand on both).
    bool hasSide(uint32_t row, int32_t side) const { return code(row) != (side == 0 ? codeNewRow : codeOldRow); }
    // The record of side's line in row: the first record, or the one after
    // it for the new line of a paired row.
    uint32_t sideRecord(uint32_t row, int32_t side) const {
        return firstRecord(row) + ((side == 1 && code(row) == codeBothRow) ? 1 : 0);
    }

    bool isBounced(uint32_t row) const { return bounceBit(bounce_.get(), row); }
    void flipBounce(uint32_t row) { flipBounceBit(bounce_.get(), row); }

    RowSpans& spans() { return spans_; }
    const RowSpans& spans() const { return spans_; }

private:
    struct Free {
        void operator()(void* p) const { std::free(p); }
    };
    std::unique_ptr<uint8_t[], Free> codes_;
    std::unique_ptr<uint32_t[], Free> firstRecords_;
    // One bit a row (Bounce.h).
    std::unique_ptr<uint32_t[], Free> bounce_;
    RowSpans spans_;
    uint32_t count_ = 0;
};

// True when row is a separator row: cell 0 of its first record holds '>'.
bool isSeparatorRow(const DisplayRows& rows, LineStore& store, uint32_t row);

// The rows of one pane that lists its own file's lines one after another
// from a top row on: next passes the rows without a line of the side and
// returns the row it stops at, or the row count once the rows are used up.
class SideRowWalk {
public:
    SideRowWalk(const DisplayRows& rows, int32_t side, uint32_t top) : rows_(rows), side_(side), next_(top) {}
    uint32_t next();

private:
    const DisplayRows& rows_;
    int32_t side_;
    uint32_t next_;
};

// The rows as the bounce marks and the merged save read them, over the
// first count rows and their records in store.
class DisplayBounceRows final : public BounceRows {
public:
    DisplayBounceRows(const DisplayRows& rows, LineStore& store, uint32_t count)
        : rows_(rows), store_(store), count_(count) {}
    uint32_t rowCount() const override { return count_; }
    uint8_t rowCode(uint32_t row) const override { return rows_.code(row); }
    bool rowBounced(uint32_t row) const override { return rows_.isBounced(row); }
    bool rowIsSeparator(uint32_t row) override { return isSeparatorRow(rows_, store_, row); }
    uint32_t rowLetters(uint32_t row) const override { return rows_.spans().letters(row); }
    uint32_t rowTailLetters(uint32_t row) const override { return rows_.spans().tailLetters(row); }
    bool lineGoesOn(uint32_t row) const override { return rows_.spans().lineGoesOn(row); }

private:
    const DisplayRows& rows_;
    LineStore& store_;
    uint32_t count_;
};
