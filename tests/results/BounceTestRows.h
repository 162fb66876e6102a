#pragma once
// Display rows for the bounce and merged-save tests, as display preparation
// lays them out: each row's code, the letters of the alignment stream it
// covers (a separator row its collapsed run) and whether a line goes on from
// it into the next row.

#include "results/Bounce.h"

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace bounce_test {

struct Row {
    char code;             // 'B', 'O', 'N', 'E'; 'S' a separator row
    uint32_t letters = 1;  // letters of the alignment stream the row covers
    bool goesOn = false;   // a line goes on into the next row
    uint32_t tail = 1;     // letters at the end whose lines go on
};

inline Row paired() { return {'B'}; }
inline Row oldOnly() { return {'O'}; }
inline Row newOnly() { return {'N'}; }
inline Row separator(uint32_t letters) { return {'S', letters}; }
inline Row endRow() { return {'E'}; }
// The row with the lines of its last tail letters going on into the next
// one.
inline Row goingOn(Row row, uint32_t tail = 1) {
    row.goesOn = true;
    row.tail = tail;
    return row;
}

class TestRows final : public BounceRows {
public:
    TestRows(std::initializer_list<Row> rows) : TestRows(std::vector<Row>(rows)) {}
    explicit TestRows(std::vector<Row> rows) : rows_(std::move(rows)) { bounce.assign(bounceWordCount(rowCount()), 0); }

    // Flips the bounce bits of the rows.
    TestRows& bounced(std::initializer_list<uint32_t> rows) {
        for (uint32_t row : rows)
            flipBounceBit(bounce.data(), row);
        return *this;
    }

    uint32_t rowCount() const override { return static_cast<uint32_t>(rows_.size()); }
    uint8_t rowCode(uint32_t row) const override {
        const char code = rows_.at(row).code;
        return static_cast<uint8_t>(code == 'S' ? 'B' : code);
    }
    bool rowBounced(uint32_t row) const override { return bounceBit(bounce.data(), row); }
    bool rowIsSeparator(uint32_t row) override { return rows_.at(row).code == 'S'; }
    uint32_t rowLetters(uint32_t row) const override { return rows_.at(row).letters; }
    uint32_t rowTailLetters(uint32_t row) const override { return rows_.at(row).tail; }
    bool lineGoesOn(uint32_t row) const override { return rows_.at(row).goesOn; }

    std::vector<uint32_t> bounce;

private:
    std::vector<Row> rows_;
};

}  // namespace bounce_test
