/*
 * Widens a row to all rows its lines run through, then looks among them for one mark that counts.
 */
#include "results/Bounce.h"

#include "engine/LineCode.h"

BounceUnit bounceUnitOf(BounceRows& rows, uint32_t row) {
    BounceUnit unit{row, row};
    // If rows 4 and 5 go on, rows 4, 5 and 6 each give the unit 4 to 6.
    while (unit.first > 0 && rows.lineGoesOn(unit.first - 1))
        --unit.first;
    const uint32_t count = rows.rowCount();
    while (unit.last + 1 < count && rows.lineGoesOn(unit.last))
        ++unit.last;
    return unit;
}

bool isRowMarkable(BounceRows& rows, uint32_t row) {
    // The range test comes first because the other two read the row.
    return row < rows.rowCount() && rows.rowCode(row) != codeEnd && !rows.rowIsSeparator(row);
}

bool isUnitTaken(BounceRows& rows, const BounceUnit& unit) {
    for (uint32_t row = unit.first; row <= unit.last; ++row)
        if (rows.rowBounced(row) && isRowMarkable(rows, row))
            return true;
    return false;
}

bool isRowTaken(BounceRows& rows, uint32_t row) {
    if (!isRowMarkable(rows, row))
        return false;
    return isUnitTaken(rows, bounceUnitOf(rows, row));
}
