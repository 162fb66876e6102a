#pragma once
// The engine's way to the window: its progress and verification texts go to
// theScreen, its fixup bells to standard output, and its end is posted to
// theScreen as the job's character 6.

#include "engine/EngineOutlet.h"

class ScreenOutlet final : public EngineOutlet {
public:
    void writeAt(int32_t column, int32_t row, EngineAttribute attribute, const char* text) override;
    void setAttribute(EngineAttribute attribute) override;
    void ringFixupBells() override;
    void jobFinished() override;
};
