/*
 * Writes text at the cursor of theScreen and leaves the cursor ready for the next call, so calls
 * made in order build a panel downwards. The line and label writers note the column before writing
 * and return to it one row lower.
 */
#include "console/ScreenLines.h"

#include "common/PathSize.h"
#include "console/CellWindow.h"
#include "console/FitToWidth.h"

#include <cstring>

void writeLine(const char* text) {
    const int32_t column = theScreen->cursorColumn;
    const int32_t row = theScreen->cursorRow;
    theScreen->write(text);
    theScreen->setCursor(column, row + 1);
}

void writeLineSpaced(const char* text) {
    writeLine(text);
    writeLine("");
}

void writeLabel(const char* label) {
    int32_t column = theScreen->cursorColumn;
    const int32_t row = theScreen->cursorRow;
    const int32_t length = static_cast<int32_t>(std::strlen(label));
    // A 10-character label at column 31 starts at 21 and ends at 30. At column 5 it starts at 1
    // instead, and the cursor column moves right to 11 for the following lines too.
    if (length >= column)
        column = length + 1;
    theScreen->setCursor(column - length, row);
    theScreen->write(label);
    theScreen->setCursor(column, row + 1);
}

void writeLabelSpaced(const char* label) {
    writeLabel(label);
    writeLine("");
}

void writeFittedLine(const char* text, int32_t position) {
    char fitted[specSize];
    // The buffer holds 259 characters; a longer text is cut first so that
    // fitToWidth never writes past it.
    char bounded[specSize];
    std::strncpy(bounded, text, sizeof bounded - 1);
    // strncpy adds no NUL when the text fills the count.
    bounded[sizeof bounded - 1] = 0;
    fitToWidth(fitted, bounded, position, theScreen->columns - theScreen->cursorColumn);
    writeLine(fitted);
}

void writeFittedLineSpaced(const char* text, int32_t position) {
    writeFittedLine(text, position);
    writeLine("");
}

void gotoValueColumn(int32_t row) {
    theScreen->setCursor(31, row);
}

void gotoRowStart(int32_t row) {
    theScreen->setCursor(1, row);
}

void showScreenTitle(const char* text) {
    theScreen->showTitle(text);
}
