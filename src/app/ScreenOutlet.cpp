#include "app/ScreenOutlet.h"

#include "app/Bell.h"
#include "common/JobOutlet.h"
#include "console/CellWindow.h"
#include "platform/core/DrawingLock.h"
#include "settings/SettingsBlock.h"

#include <cstdio>

namespace {

// The attributes the outlet draws in, by their index in the settings' colour
// table.
enum ScreenAttribute : uint8_t {
    attributeHighlighted = 1,
    attributeReverse = 2,
};

// Where the events show.
constexpr int32_t progressRow = 25;
constexpr int32_t wordCountsColumn = 1;
constexpr int32_t lineCountsColumn = 20;
constexpr int32_t firstFixupRow = 16;
constexpr int32_t fixupRows = 5;
constexpr int32_t fixupColumn = 2;
// A fixup is worth a look: it rings three times.
constexpr int32_t fixupBells = 3;

int32_t colorOf(ScreenAttribute attribute) {
    return settings.colorAttributes[attribute & 3];
}

// Writes text at the 1-based cell (column, row) in the attribute, which also
// becomes the screen's current attribute.
void writeAt(int32_t column, int32_t row, ScreenAttribute attribute, const char* text) {
    if (theScreen == nullptr)
        return;
    // The cursor, the attribute and the text go together, so a paint on the
    // window thread never sees half of it.
    DrawingLock lock;
    theScreen->attribute = colorOf(attribute);
    theScreen->setCursor(column, row);
    theScreen->write(text);
}

// Makes the attribute the screen's current attribute.
void setAttribute(ScreenAttribute attribute) {
    if (theScreen == nullptr)
        return;
    DrawingLock lock;
    theScreen->attribute = colorOf(attribute);
}

}  // namespace

void ScreenOutlet::comparisonStarted() {
    fixupRow_ = 0;
}

void ScreenOutlet::progress(const ComparisonCounts& counts) {
    char text[80];
    std::snprintf(text, sizeof text, " %ld:%ld:%ld", static_cast<long>(counts.wordsDeleted),
                  static_cast<long>(counts.wordsMatched), static_cast<long>(counts.wordsInserted));
    writeAt(wordCountsColumn, progressRow, attributeReverse, text);
    std::snprintf(text, sizeof text, " %ld:%ld:%ld", static_cast<long>(counts.linesDeleted),
                  static_cast<long>(counts.linesMatched), static_cast<long>(counts.linesInserted));
    writeAt(lineCountsColumn, progressRow, attributeReverse, text);
}

void ScreenOutlet::verificationFixup(int32_t oldLine, int32_t newLine) {
    char message[96];
    std::snprintf(message, sizeof message, " Verification fixup at line numbers: %ld:%ld", static_cast<long>(oldLine),
                  static_cast<long>(newLine));
    writeAt(fixupColumn, firstFixupRow + fixupRow_, attributeHighlighted, message);
    fixupRow_ = (fixupRow_ + 1) % fixupRows;
    ringBell(fixupBells);
}

void ScreenOutlet::comparisonEnded() {
    fixupRow_ = 0;
    setAttribute(attributeReverse);
    jobOutlet().jobFinished();
}
