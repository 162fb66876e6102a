#pragma once
// Row rendering: display rows become screen rows in a RowBuffer. A row of a
// pane shows the line number (cells 0-4 of its record), the column
// separator, the visible part of the text with changed cells in the
// Highlighted colour, off-screen indicators at its edges and, on the cursor
// row, inverted number cells. With the line numbers hidden the separator
// takes the first column and the text starts in the second.
//
// LineStore::describeRow and LineStore::renderRow are defined here with the
// renderers; the results screen's own rendering members are in
// RowRenderingScreen.h.
//
// Everything reads the settings at each call: lineNumbers (1 hides the
// numbers), offScreenIndicators and the colour attributes.

#include "results/RowBuffer.h"
#include "results/RowDescriptor.h"
#include "settings/SplitMode.h"

#include <cstdint>

// The display globals that the renderers read; the results screen sets them
// at every layout and scroll.
// The first text column shown, 0-based into a record's text cells.
extern int32_t horizontalOffset;
// The width of the rows of the results screen: its columns, 20 to 200.
extern int32_t screenColumns;
// The widths of the first and the second pane in the vertical splits.
extern int32_t leftPaneWidth;
extern int32_t rightPaneWidth;
// True for the two side-by-side split modes, whose panes have those widths.
inline bool isVerticalSplit(int32_t splitMode) {
    return splitMode == verticalSplit || splitMode == expandedVerticalSplit;
}

// Characters of the rows.
inline constexpr uint8_t columnSeparator = 179;
inline constexpr uint8_t bouncedSeparator = 186;
inline constexpr uint8_t dividerCharacter = 205;

// The off-screen indicators of a setting value (1 or 2): the characters that
// say text or changes lie left or right of the visible part.
uint8_t leftIndicator(int32_t setting);
uint8_t rightIndicator(int32_t setting);

// Width pairs (' ', Normal) into buffer, the characters of text from pair 0
// on (at most width of them), and the column separator when text is not
// empty. Rows past the last record are rendered with the text " ".
void renderPlainRow(int32_t width, RowBuffer& buffer, const char* text);

// The cursor marker: the attributes of the number pairs of buffer (six
// pairs, or the one separator pair with the numbers hidden) swap foreground
// and background; a bright background loses its intensity bit unless that
// would make it equal the foreground.
void invertNumberCells(RowBuffer& buffer);

// Width pairs of text in the Reverse colour, blank-padded or cut: the status
// and hint rows of the results screen.
void renderReverseLine(const char* text, int32_t width, RowBuffer& buffer);

// Width pairs of the double rule in the Soft colour: the row between the
// panes of the horizontal split.
void renderDividerRow(int32_t width, RowBuffer& buffer);
