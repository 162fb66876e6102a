/*
 * Notes how many letters each row covers and whether a line goes on from it. Nearly all questions
 * are answered without an entry: only rows with further letters stand in extraLetters_, the others
 * count as 1. Call reset first, then fill the rows in ascending order, because spanOf searches by
 * halves.
 */
#include "results/RowSpans.h"

#include "results/Bounce.h"

#include <algorithm>

void RowSpans::reset(uint32_t rows) {
    goesOn_.assign(bounceWordCount(rows), 0);
    extraLetters_.clear();
}

void RowSpans::addLetter(uint32_t row, bool joined) {
    if (!extraLetters_.empty() && extraLetters_.back().row == row) {
        Span& span = extraLetters_.back();
        span.extra += 1;
        // With three further letters, joined, not joined, joined, the tail goes 2, 1, 2 while
        // letters(row) ends at 4.
        span.tail = joined ? span.tail + 1 : 1;
        return;
    }
    // Rows are filled in order, so a new entry always goes last.
    extraLetters_.push_back({row, 1, joined ? 2u : 1u});
}

void RowSpans::setLineGoesOn(uint32_t row, bool goesOn) {
    if ((row >> 4) >= goesOn_.size())
        return;
    // The helper can only toggle, so the bit is flipped just when it differs.
    if (bounceBit(goesOn_.data(), row) != goesOn)
        flipBounceBit(goesOn_.data(), row);
}

const RowSpans::Span* RowSpans::spanOf(uint32_t row) const {
    const auto at = std::lower_bound(extraLetters_.begin(), extraLetters_.end(), row,
                                     [](const Span& entry, uint32_t r) { return entry.row < r; });
    // The search stops at the first entry not below row, which may belong to a later row.
    return at != extraLetters_.end() && at->row == row ? &*at : nullptr;
}

uint32_t RowSpans::letters(uint32_t row) const {
    const Span* span = spanOf(row);
    return span != nullptr ? 1 + span->extra : 1;
}

uint32_t RowSpans::tailLetters(uint32_t row) const {
    const Span* span = spanOf(row);
    return span != nullptr ? span->tail : 1;
}

bool RowSpans::lineGoesOn(uint32_t row) const {
    return (row >> 4) < goesOn_.size() && bounceBit(goesOn_.data(), row);
}
