#include "results/DisplayPreparationPlan.h"

#include "engine/Comparison.h"
#include "engine/ComparisonPrepare.h"
#include "engine/LineCode.h"
#include "engine/MemoryPlan.h"
#include "engine/WordFlags.h"
#include "engine/WorkFiles.h"
#include "results/DisplayState.h"

#include <algorithm>
#include <cstdio>

namespace {

// No display holds more records than this, whatever the memory.
constexpr int32_t recordLimit = 200000;
// Kept free on the drive of the temporary files when the store spills.
constexpr int32_t spillReserve = 131072;
// The most records a paged store holds in memory.
constexpr int32_t windowLimit = 500;

bool isSuppressed(char code) {
    return code == codeBreak || code == codeSuppressed;
}

void rewindStream(FILE* stream) {
    if (stream != nullptr)
        rewind(stream);
}

}  // namespace

bool countDisplayRows() {
    displayRowCount = 0;
    recordCount = 0;
    rewindStream(alignmentFile);
    rewindStream(oldLineCodeFile);
    rewindStream(newLineCodeFile);
    int64_t rows = 0;
    int64_t records = 0;
    bool inRun = false;
    bool full = false;
    for (;;) {
        char a = readWorkCode(alignmentFile);
        if (a != codeBothRow && a != codeOldRow && a != codeNewRow)
            break;
        char oldCode = a == codeNewRow ? char(codeMatched) : readWorkCode(oldLineCodeFile);
        char newCode = a == codeOldRow ? char(codeMatched) : readWorkCode(newLineCodeFile);
        bool suppressed = isSuppressed(oldCode) && isSuppressed(newCode);
        if (!inRun) {
            if (suppressed && a == codeBothRow) {
                records += 2;
                inRun = true;
            }
        } else if (!suppressed) {
            inRun = false;
        } else {
            rows -= 1;  // the row is absorbed into the run
        }
        if (a != codeNewRow && !inRun)
            records += 1;
        if (a != codeOldRow && !inRun)
            records += 1;
        rows += 1;
        if (rows >= maxDisplayRecords - 2 || records >= maxDisplayRecords - 4) {
            full = true;
            break;
        }
    }
    displayRowCount = static_cast<uint32_t>(rows + 2);
    recordCount = static_cast<uint32_t>(records + 4);
    return full;
}

void planDisplayStore() {
    rowCells = std::min((longestLine + 7) / 2 * 2, maxRowCells);
    recordSize = 2 * rowCells + recordHeaderSize;

    maxDisplayRecords = roundedCap(memoryBudget / (2 * rowCells + 16), recordLimit);

    if (countDisplayRows()) {
        spillSpaceBytes = tempDriveFreeBytes() - spillReserve;
        if (memoryBudget < spillSpaceBytes) {
            spillFileUsed = 1;
            storePaged = 1;
            maxDisplayRecords = roundedCap(spillSpaceBytes / recordSize, recordLimit);
        }
        // Counted again with the capacity now in force; when this count
        // stops too, the display ends in its out-of-memory row.
        countDisplayRows();
    }

    if (storePaged) {
        maxDisplayRecords = roundedCap(memoryBudget / 8, maxDisplayRecords);
        storeWindowRecords = roundedCap(memoryBudget / (2 * recordSize + 8), windowLimit);
    }
}
