#include "setup/SampleResults.h"

#include "console/CellWindow.h"
#include "settings/SettingsBlock.h"

namespace {

// Moves the cursor one column right without writing the cell.
void skipColumn(CellWindow& s) {
    s.setCursor(s.cursorColumn + 1, s.cursorRow);
}

}  // namespace

void drawSampleResults() {
    CellWindow& s = *theScreen;
    const int32_t normal = settings.colorAttributes[0];
    const int32_t highlighted = settings.colorAttributes[1];
    s.acquirePS();
    s.attribute = settings.colorAttributes[3];
    s.drawRule(14);
    s.setCursor(8, 16);

    // A changed line: the words highlighted one by one, the gaps between
    // them left in the Normal colour of the cleared screen.
    s.attribute = highlighted;
    s.write("00122");
    s.attribute = normal;
    s.write("\xB3 ");
    s.attribute = highlighted;
    const char* const words[] = {"This", "is", "a", "changed"};
    for (const char* word : words) {
        s.write(word);
        skipColumn(s);
    }
    s.write("line.\n\r");

    s.attribute = normal;
    s.write("       00123\xB3 The '>>>>>' represents a series of matching lines\n\r"
            "       00124\xB3 which are suppressed from the display.\n\r"
            "       00125\xB3\n\r"
            "       >>>>>\xB3 ");
    for (int32_t i = 0; i < 50; ++i)
        s.putChar(activeBreakCharacter);
    s.write("\n\r       00300\xB3\n\r       00301\xB3 Another changed region starts here.\n\r");

    s.setCursor(8, 23);
    s.attribute = highlighted;
    s.write("00302");
    s.attribute = normal;
    s.write("\xB3");
    s.write(" This is a ");
    s.attribute = highlighted;
    s.write("changed");
    s.attribute = normal;
    s.write(" word.");
    s.releasePS();
}
