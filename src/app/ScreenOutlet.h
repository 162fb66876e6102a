#pragma once
// The engine's way to the window. A running comparison shows its counts on
// the bottom row, each verification fixup on one of the rows 16 to 20 in turn
// (with three bells on standard output), and ends by leaving the Reverse
// attribute current and telling the job outlet that the job has ended.

#include "engine/EngineOutlet.h"

#include <cstdint>

class ScreenOutlet final : public EngineOutlet {
public:
    void comparisonStarted() override;
    void progress(const ComparisonCounts& counts) override;
    void verificationFixup(int32_t oldLine, int32_t newLine) override;
    void comparisonEnded() override;

private:
    // 0..4: the offset from row 16 of the next fixup message; every
    // comparison starts at 0.
    int32_t fixupRow_ = 0;
};
