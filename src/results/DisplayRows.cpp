/*
 * Allocates the per-row arrays, tells separator rows by their first stored cell, and steps through
 * the rows that have a line on one side.
 */
#include "results/DisplayRows.h"

#include "common/InternalCheck.h"
#include "results/LineRecord.h"
#include "results/LineStore.h"

// At least one element is requested, since malloc of zero bytes may return null and fail the
// check.
DisplayRows::DisplayRows(uint32_t rows, uint32_t records)
    : codes_(static_cast<uint8_t*>(std::malloc(rows > 0 ? rows : 1))),
      firstRecords_(static_cast<uint32_t*>(std::malloc(sizeof(uint32_t) * (records > 0 ? records : 1)))),
      count_(rows) {
    MARBLISK_CHECK(codes_ != nullptr && firstRecords_ != nullptr, "corcor ne NULL and corlin ne NULL", 15568);
    const uint32_t words = bounceWordCount(rows) > 0 ? bounceWordCount(rows) : 1;
    // Zeroed, so no row starts out marked; 17 rows take 2 words.
    bounce_.reset(static_cast<uint32_t*>(std::calloc(words, sizeof(uint32_t))));
    MARBLISK_CHECK(bounce_ != nullptr, "bounce ne NULL", 15574);
    spans_.reset(rows);
}

bool isSeparatorRow(const DisplayRows& rows, LineStore& store, uint32_t row) {
    return cellCharacter(store.firstCell(rows.firstRecord(row))) == '>';
}

uint32_t SideRowWalk::next() {
    uint32_t row = next_;
    while (row < rows_.count() && !rows_.hasSide(row, side_))
        ++row;
    if (row < rows_.count())
        next_ = row + 1;
    else
        next_ = row;
    return row;
}
