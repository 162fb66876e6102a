#include "results/DisplayPreparationRecords.h"

#include "engine/LineCode.h"
#include "engine/TextReader.h"
#include "engine/WorkFiles.h"
#include "results/DisplayState.h"
#include "settings/SettingsBlock.h"

#include <algorithm>
#include <cstdio>

namespace {

void clearHeader(LineRecord& record) {
    record.lineNumber = 0;
    record.firstTextColumn = noFirstColumn;
    record.firstChangedColumn = noFirstColumn;
    record.lastTextColumn = 0;
    record.lastChangedColumn = 0;
}

char nextWordCode(TextReader& reader) {
    return readWorkCode(reader.codeStream != nullptr ? *reader.codeStream : nullptr);
}

// The column fields of a source-line record from its first cells cells.
void setColumns(LineRecord& record, int32_t cells) {
    int32_t firstText = noFirstColumn;
    for (int32_t k = firstTextCell; k < cells; ++k)
        if (cellCharacter(record.cells[k]) != ' ') {
            firstText = k;
            break;
        }
    int32_t firstChanged = noFirstColumn;
    for (int32_t k = firstText; k < cells; ++k)
        if (cellChanged(record.cells[k])) {
            firstChanged = k;
            break;
        }
    int32_t lastText = 0;
    for (int32_t k = cells - 1; k >= 0; --k)
        if (cellCharacter(record.cells[k]) != ' ') {
            lastText = k;
            break;
        }
    int32_t lastChanged = 0;
    for (int32_t k = lastText; k >= 0; --k)
        if (cellChanged(record.cells[k])) {
            lastChanged = k;
            break;
        }
    record.firstTextColumn = static_cast<uint16_t>(firstText);
    record.firstChangedColumn = static_cast<uint16_t>(firstChanged);
    record.lastTextColumn = static_cast<uint16_t>(lastText);
    record.lastChangedColumn = static_cast<uint16_t>(lastChanged);
}

}  // namespace

void buildMessageRecord(LineRecord& record, const char* text) {
    clearHeader(record);
    std::fill_n(record.cells, rowCells, blankCell);
    for (int32_t k = 0; k < rowCells && text[k] != '\0'; ++k)
        record.cells[k] = makeCell(static_cast<uint8_t>(text[k]));
}

void buildSeparatorRecord(LineRecord& record) {
    clearHeader(record);
    std::fill_n(record.cells, numberCells, makeCell('>'));
    std::fill(record.cells + numberCells, record.cells + rowCells,
              makeCell(static_cast<uint8_t>(activeBreakCharacter)));
}

int32_t formatDisplayLine(LineRecord& record, TextReader& reader, char code, int32_t cells) {
    reader.wordCursor = 0;
    reader.wordCount = 0;
    int32_t result = reader.nextWord();
    if (result != 0)
        return result;

    std::fill_n(record.cells, cells, blankCell);

    // The last five digits of the number, zero-filled (as "%5.5lu" cut to
    // its last five characters).
    bool lineChanged = code != codeMatched && code != codeSuppressed && code != codeBreak;
    unsigned long number = static_cast<unsigned long>(reader.lineNumber);
    for (int32_t k = numberCells - 1; k >= 0; --k, number /= 10)
        record.cells[k] = makeCell(static_cast<uint8_t>('0' + number % 10), lineChanged);

    int32_t textCells = cells - firstTextCell;
    for (int32_t k = 1; k <= reader.wordCount; ++k) {
        // Every word has its code, whether or not it is placed, so that the
        // code stream stays in step with the words.
        char wordCode = nextWordCode(reader);
        const WordRecord& word = reader.words[k];
        int32_t offset = word.offset;
        if (offset >= textCells)
            continue;
        int32_t n = std::min(word.length, textCells - offset);
        bool changed = wordCode != codeMatched;
        for (int32_t j = 0; j < n; ++j)
            record.cells[firstTextCell + offset + j] =
                makeCell(static_cast<uint8_t>(reader.text[offset + j]), changed);
    }

    record.lineNumber = reader.lineNumber;
    setColumns(record, cells);
    return 0;
}

int32_t skipDisplayLine(TextReader& reader) {
    // In the LINE type every line is one word with one code, whatever its
    // text: reading the line is enough. (With tab expansion on, the split
    // also keeps the reader's forceTabExpansion up to date.)
    if (settings.comparisonTypeIndex == 0 && !settings.expandTabStopsIndex) {
        char line[readLineBufferSize];
        const int32_t result = reader.readLine(line);
        if (result == 0)
            nextWordCode(reader);
        return result;
    }
    reader.wordCursor = 0;
    reader.wordCount = 0;
    reader.computeSyndromes = 0;
    int32_t result = reader.nextWord();
    reader.computeSyndromes = 1;
    if (result != 0)
        return result;
    for (int32_t k = 0; k < reader.wordCount; ++k)
        nextWordCode(reader);
    return 0;
}
