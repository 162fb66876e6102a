#include "results/RowSpans.h"

#include "results/Bounce.h"

#include <algorithm>

void RowSpans::reset(uint32_t rows) {
    goesOn_.assign(bounceWordCount(rows), 0);
    extraLetters_.clear();
}

void RowSpans::addLetter(uint32_t row) {
    if (!extraLetters_.empty() && extraLetters_.back().first == row) {
        extraLetters_.back().second += 1;
        return;
    }
    // Rows are filled in order, so a new entry always goes last.
    extraLetters_.emplace_back(row, 1);
}

void RowSpans::setLineGoesOn(uint32_t row, bool goesOn) {
    if ((row >> 4) >= goesOn_.size())
        return;
    if (bounceBit(goesOn_.data(), row) != goesOn)
        flipBounceBit(goesOn_.data(), row);
}

uint32_t RowSpans::letters(uint32_t row) const {
    const auto at = std::lower_bound(extraLetters_.begin(), extraLetters_.end(), row,
                                     [](const std::pair<uint32_t, uint32_t>& entry, uint32_t r) { return entry.first < r; });
    return at != extraLetters_.end() && at->first == row ? 1 + at->second : 1;
}

bool RowSpans::lineGoesOn(uint32_t row) const {
    return (row >> 4) < goesOn_.size() && bounceBit(goesOn_.data(), row);
}
