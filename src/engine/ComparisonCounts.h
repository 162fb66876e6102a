#pragma once
// The statistics of a comparison: words and lines deleted, matched and
// inserted. Cleared before each comparison, shown while it runs, kept after it.

#include <cstdint>

struct ComparisonCounts {
    int64_t wordsDeleted = 0;
    int64_t wordsMatched = 0;
    int64_t wordsInserted = 0;
    int64_t linesDeleted = 0;
    int64_t linesMatched = 0;
    int64_t linesInserted = 0;
};
