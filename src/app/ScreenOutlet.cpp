#include "app/ScreenOutlet.h"

#include "app/WorkerJobs.h"
#include "console/CellWindow.h"
#include "platform/DrawingLock.h"
#include "settings/SettingsBlock.h"

#include <cstdio>

namespace {
int32_t colorOf(EngineAttribute attribute) {
    return settings.colorAttributes[attribute & 3];
}
}  // namespace

void ScreenOutlet::writeAt(int32_t column, int32_t row, EngineAttribute attribute, const char* text) {
    if (theScreen == nullptr)
        return;
    // The cursor, the attribute and the text go together, so a paint on the
    // window thread never sees half of it.
    DrawingLock lock;
    theScreen->attribute = colorOf(attribute);
    theScreen->setCursor(column, row);
    theScreen->write(text);
}

void ScreenOutlet::setAttribute(EngineAttribute attribute) {
    if (theScreen == nullptr)
        return;
    DrawingLock lock;
    theScreen->attribute = colorOf(attribute);
}

void ScreenOutlet::ringFixupBells() {
    std::fputs("\a\a\a", stdout);
    std::fflush(stdout);
}

void ScreenOutlet::jobFinished() {
    postJobFinished();
}
