#pragma once
// Plain functions that write on theScreen at its cursor: columns of lines,
// labels that end just left of the cursor column, fitted lines and the
// cursor moves of the setup panels.

#include <cstdint>

// Writes the text and puts the cursor one row below where it started, so
// successive calls make a column of lines.
void writeLine(const char* text);
void writeLineSpaced(const char* text);

// Writes a label that ends just left of the cursor column (from column 1 when
// it does not fit), then puts the cursor below the cursor column.
void writeLabel(const char* label);
void writeLabelSpaced(const char* label);

// writeLine of the text fitted (fitToWidth) to the room between the cursor
// and the second-to-last column, keeping position in view. The text is at
// most 259 characters.
void writeFittedLine(const char* text, int32_t position);
void writeFittedLineSpaced(const char* text, int32_t position);

// Cursor to (31, row), the value column of the setup panels.
void gotoValueColumn(int32_t row);
// Cursor to (1, row).
void gotoRowStart(int32_t row);

// CellWindow::showTitle on theScreen.
void showScreenTitle(const char* text);
