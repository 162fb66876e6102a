#include "results/Bounce.h"

namespace {

bool isSeparatorRow(BounceRows& rows, uint32_t row) {
    return (rows.recordFirstCell(rows.rowRecord(row)) & 0xFF) == '>';
}

bool rowHasSide(uint8_t code, int32_t side) { return side == 0 ? code != 'N' : code != 'O'; }

// The record of side for the row: a paired row holds the old line's record
// first and the new line's after it; every other row has one record for
// both sides.
uint32_t sideRecord(BounceRows& rows, uint32_t row, int32_t side) {
    const uint32_t first = rows.rowRecord(row);
    return side == 1 && rows.rowCode(row) == 'B' ? first + 1 : first;
}

}  // namespace

bool isLineBouncedAt(BounceRows& rows, uint32_t& cursor, int32_t side, int32_t line) {
    const uint32_t count = rows.rowCount();
    while (cursor < count) {
        if (isSeparatorRow(rows, cursor)) {
            ++cursor;
            continue;
        }
        if (rowHasSide(rows.rowCode(cursor), side)) {
            const int32_t shown = rows.recordLineNumber(sideRecord(rows, cursor, side));
            // The end row: it and everything after it is not bounced. Tested
            // first, so that its bit never counts.
            if (shown == 0)
                return false;
            if (shown == line)
                return rows.rowBounced(cursor);
            if (line < shown) {
                // The line is not shown. Step back one row so the other
                // side's next line is looked for from the row before this
                // one; at row 0 there is no row before.
                if (cursor > 0)
                    --cursor;
                return false;
            }
        }
        ++cursor;
    }
    return false;
}
