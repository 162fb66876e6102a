#pragma once
// Display rows for the bounce and merged-save tests, built the way display
// preparation lays them out: a paired row has an old and a new record, an
// old-only or new-only row one record, a separator row and the end row two
// records with line number 0 (the separator's first cell is '>').

#include "results/Bounce.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace bounce_test {

struct Row {
    char code;         // 'B', 'O', 'N', 'E'; 'S' builds a separator row
    int32_t oldLine;   // line number of the old record, when the row has one
    int32_t newLine;   // line number of the new record, when the row has one
};

inline Row paired(int32_t oldLine, int32_t newLine) { return {'B', oldLine, newLine}; }
inline Row oldOnly(int32_t line) { return {'O', line, 0}; }
inline Row newOnly(int32_t line) { return {'N', 0, line}; }
inline Row separator() { return {'S', 0, 0}; }
inline Row endRow() { return {'E', 0, 0}; }

class TestRows final : public BounceRows {
public:
    TestRows(std::initializer_list<Row> rows) {
        for (const Row& row : rows) {
            corcor.push_back(static_cast<uint8_t>(row.code == 'S' ? 'B' : row.code));
            corlin.push_back(static_cast<uint32_t>(numbers.size()));
            switch (row.code) {
            case 'B': addRecord(row.oldLine, '0'); addRecord(row.newLine, '0'); break;
            case 'O': addRecord(row.oldLine, '0'); break;
            case 'N': addRecord(row.newLine, '0'); break;
            case 'S': addRecord(0, '>'); addRecord(0, '>'); break;
            default: addRecord(0, '-'); addRecord(0, '-'); break;
            }
        }
        bounce.assign(bounceWordCount(static_cast<uint32_t>(corcor.size())), 0);
    }

    // Sets the bounce bits of the rows.
    TestRows& bounced(std::initializer_list<uint32_t> rows) {
        for (uint32_t row : rows)
            flipBounceBit(bounce.data(), row);
        return *this;
    }

    uint32_t rowCount() const override { return static_cast<uint32_t>(corcor.size()); }
    uint8_t rowCode(uint32_t row) const override { return corcor.at(row); }
    uint32_t rowRecord(uint32_t row) const override { return corlin.at(row); }
    bool rowBounced(uint32_t row) const override { return bounceBit(bounce.data(), row); }
    int32_t recordLineNumber(uint32_t record) override { return numbers.at(record); }
    uint16_t recordFirstCell(uint32_t record) override { return cells.at(record); }

    std::vector<uint8_t> corcor;
    std::vector<uint32_t> corlin;
    std::vector<uint32_t> bounce;

private:
    void addRecord(int32_t line, char first) {
        numbers.push_back(line);
        cells.push_back(static_cast<uint16_t>(static_cast<uint8_t>(first)));
    }

    std::vector<int32_t> numbers;
    std::vector<uint16_t> cells;
};

}  // namespace bounce_test
