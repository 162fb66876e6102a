/*
 * Turns line records and plain texts into rows of (character, attribute) pairs, using the current
 * settings and horizontalOffset. Record rows, whether drawn by renderRow or sampled by describeRow
 * for their edge cells, go through renderRecordInto, so both agree on what a row looks like. The
 * public renderers clamp the width to the row buffer first; the helpers below them rely on that
 * and do not check it again.
 */
#include "results/RowRendering.h"

#include "results/DisplayState.h"
#include "results/LineStore.h"
#include "settings/SettingsBlock.h"

#include <algorithm>
#include <cstring>

int32_t horizontalOffset = 0;
int32_t screenColumns = 80;
int32_t leftPaneWidth = 80;
int32_t rightPaneWidth = 80;

namespace {

uint8_t normalColor() { return settings.colorAttributes[0]; }
uint8_t highlightedColor() { return settings.colorAttributes[1]; }
uint8_t reverseColor() { return settings.colorAttributes[2]; }
uint8_t softColor() { return settings.colorAttributes[3]; }

bool numbersHidden() { return settings.lineNumbers != 0; }

// Pairs a renderer may write: the width it is given, within a row buffer.
int32_t clampWidth(int32_t width) { return std::clamp(width, 0, rowBufferPairs); }

// The offset of the first text column shown; never left of the text.
int32_t shownOffset() { return std::max(horizontalOffset, 0); }

void setPair(uint8_t* buffer, int32_t k, uint8_t character, uint8_t attribute) {
    buffer[2 * k] = character;
    buffer[2 * k + 1] = attribute;
}

void setCellPair(uint8_t* buffer, int32_t k, uint16_t cell) {
    setPair(buffer, k, cellCharacter(cell), cellChanged(cell) ? highlightedColor() : normalColor());
}

void fillBlank(uint8_t* buffer, int32_t width, uint8_t character, uint8_t attribute) {
    for (int32_t k = 0; k < width; ++k)
        setPair(buffer, k, character, attribute);
}

// Swaps the two halves of each attribute: 0x1E becomes background 14 on foreground 1, and the
// background then drops to 6, giving 0x61. With 0x6E the drop would leave 6 on 6, unreadable, so
// it stays 0xE6.
void invertNumberCellsIn(uint8_t* buffer, int32_t width) {
    const int32_t count = std::min(numbersHidden() ? 1 : 6, width);
    for (int32_t k = 0; k < count; ++k) {
        const uint8_t attribute = buffer[2 * k + 1];
        const uint8_t foreground = attribute >> 4;
        uint8_t background = attribute & 0x0F;
        if (background >= 9 && (background & 7) != foreground)
            background &= 7;
        buffer[2 * k + 1] = static_cast<uint8_t>(background << 4 | foreground);
    }
}

// The row of record r at the given width into buffer: number cells,
// separator, visible text, indicators, and the cursor marker when flagged.
void renderRecordInto(const LineRecord& r, int32_t width, uint8_t flags, uint8_t* buffer) {
    // With the numbers hidden, everything after the separator moves five pairs to the left; f is
    // that shift and enters each conversion between pairs and record cells.
    const int32_t f = numbersHidden() ? 5 : 0;
    const int32_t offset = shownOffset();
    fillBlank(buffer, width, ' ', normalColor());
    for (int32_t k = 0; k < std::min(6, width); ++k)
        setCellPair(buffer, k, r.cells[k]);
    const int32_t separatorPair = f != 0 ? 0 : 5;
    if (separatorPair < width)
        setPair(buffer, separatorPair, (flags & rowBouncedFlag) != 0 ? bouncedSeparator : columnSeparator,
                normalColor());

    // The text pairs follow the separator; the blanks behind a short record
    // are already there.
    const int32_t textStart = 6 - f;
    // Bounded by the row's width and by the record's end. At width 80 and offset 0 this gives 74
    // text pairs, or 79 with the numbers hidden; a count below zero draws nothing.
    const int32_t textCount = std::min(f + width, rowCells - offset) - 6;
    for (int32_t j = 0; j < textCount; ++j)
        setCellPair(buffer, textStart + j, r.cells[6 + offset + j]);

    // Separator rows never show indicators.
    if (settings.offScreenIndicators != 0 && cellCharacter(r.cells[0]) != '>' && width > textStart) {
        // The record cell under the last pair: at width 80 and offset 10 it is cell 89, or 94 with
        // the numbers hidden. Hidden text replaces only an edge pair's character and hidden
        // changes only its attribute, so one pair can report both.
        const int32_t lastVisible = f + offset + width - 1;
        if (r.firstTextColumn < offset + 6)
            buffer[2 * textStart] = leftIndicator(settings.offScreenIndicators);
        if (r.firstChangedColumn < offset + 6)
            buffer[2 * textStart + 1] = highlightedColor();
        if (r.lastTextColumn > lastVisible)
            buffer[2 * (width - 1)] = rightIndicator(settings.offScreenIndicators);
        if (r.lastChangedColumn > lastVisible)
            buffer[2 * (width - 1) + 1] = highlightedColor();
    }
    if ((flags & rowCursorFlag) != 0)
        invertNumberCellsIn(buffer, width);
}

}  // namespace

uint8_t leftIndicator(int32_t setting) { return setting == 2 ? 17 : 174; }

uint8_t rightIndicator(int32_t setting) { return setting == 2 ? 16 : 175; }

bool rowDescriptorsDiffer(const RowDescriptor& a, const RowDescriptor& b) {
    const uint8_t flags = rowBouncedFlag | rowCursorFlag;
    return a.recordIndex != b.recordIndex || (a.rowFlags & flags) != (b.rowFlags & flags);
}

void renderPlainRow(int32_t width, RowBuffer& buffer, const char* text) {
    width = clampWidth(width);
    fillBlank(buffer.bytes, width, ' ', normalColor());
    for (int32_t k = 0; k < width && text[k] != '\0'; ++k)
        buffer.bytes[2 * k] = static_cast<uint8_t>(text[k]);
    // Written after the text, so the separator replaces whatever character of the text fell on its
    // pair.
    const int32_t separatorPair = numbersHidden() ? 0 : 5;
    if (text[0] != '\0' && separatorPair < width)
        buffer.bytes[2 * separatorPair] = columnSeparator;
}

void invertNumberCells(RowBuffer& buffer) { invertNumberCellsIn(buffer.bytes, rowBufferPairs); }

void renderReverseLine(const char* text, int32_t width, RowBuffer& buffer) {
    width = clampWidth(width);
    fillBlank(buffer.bytes, width, ' ', reverseColor());
    for (int32_t k = 0; k < width && text[k] != '\0'; ++k)
        buffer.bytes[2 * k] = static_cast<uint8_t>(text[k]);
}

void renderDividerRow(int32_t width, RowBuffer& buffer) {
    fillBlank(buffer.bytes, clampWidth(width), dividerCharacter, softColor());
}

RowDescriptor LineStore::describeRow(uint32_t index, int32_t width) {
    width = clampWidth(width);
    RowDescriptor descriptor;
    descriptor.recordIndex = index;
    for (int32_t k = 0; k < 4; ++k)
        setPair(descriptor.edgeCells, k, ' ', normalColor());
    if (index >= recordCount)
        return descriptor;

    // The edge cells are taken from the row as it is drawn, so that a pane
    // that redraws only its edges puts exactly those cells there.
    RowBuffer row;
    // Flags can be 0 here: the double separator and the cursor marker touch only pairs before the
    // text, never the edge cells.
    renderRecordInto(get(index), width, 0, row.bytes);
    const int32_t textStart = numbersHidden() ? 1 : 6;
    const int32_t edgePairs[4] = {textStart, textStart + 1, width - 2, width - 1};
    for (int32_t k = 0; k < 4; ++k) {
        const int32_t pair = edgePairs[k];
        // Keeps narrow rows in bounds: at width 7 with numbers shown the candidates are pairs 6,
        // 7, 5 and 6, and the second and third stay blank.
        if (pair >= textStart && pair < width)
            setPair(descriptor.edgeCells, k, row.bytes[2 * pair], row.bytes[2 * pair + 1]);
    }
    return descriptor;
}

// Draws from the record again and ignores the descriptor's edge cells, so a changed offset or
// setting shows even with an old descriptor.
void LineStore::renderRow(const RowDescriptor& descriptor, int32_t width, RowBuffer& into) {
    width = clampWidth(width);
    // The text " " rather than an empty one keeps the column separator running down past the last
    // record.
    if (descriptor.recordIndex >= recordCount) {
        renderPlainRow(width, into, " ");
        if ((descriptor.rowFlags & rowCursorFlag) != 0)
            invertNumberCellsIn(into.bytes, width);
        return;
    }
    renderRecordInto(get(descriptor.recordIndex), width, descriptor.rowFlags, into.bytes);
}
