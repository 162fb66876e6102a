#include "engine/TextReader.h"

#include "engine/CharacterTables.h"
#include "engine/TabExpansion.h"
#include "engine/WordFlags.h"
#include "settings/SettingsBlock.h"

#include <cstring>
#include <string_view>

TextReader oldReader;
TextReader newReader;
TextReader oldSecondReader;
TextReader newSecondReader;

namespace {

// A text setting up to its NUL, never past its field.
template <std::size_t N>
std::string_view fieldText(const char (&field)[N]) {
    return std::string_view(field, ::strnlen(field, N));
}

}  // namespace

void TextReader::reset(ReaderMode newMode) {
    wordCount = 0;
    wordCursor = 0;
    lineNumber = 0;
    hiddenCount = 0;
    hibernating = 0;
    computeSyndromes = 1;
    rawLength = 0;
    readError = 0;
    pieceContinues = 0;
    widestLine = 0;
    longestLine = 0;
    if (codeStream && *codeStream)
        std::rewind(*codeStream);
    if (source && *source)
        std::rewind(*source);
    mode = newMode;
    if (mode == comparePass)
        forceTabExpansion = 0;
    words[0] = WordRecord{};

    CharacterTableSettings tables;
    tables.ignoreCapitalization = settings.ignoreCapitalizationIndex != 0;
    tables.pgmType = settings.comparisonTypeIndex == 2;
    tables.delimiters = fieldText(settings.delimiters);
    tables.numberCharacters = fieldText(settings.numberCharacters);
    buildCharacterTables(tables, mode, decimalPoint);
}

int32_t TextReader::readLine(char* buffer) {
    ++lineNumber;
    wordCount = 0;
    wordCursor = 0;
    rawLength = 0;
    pieceContinues = 0;
    buffer[0] = '\0';
    FILE* stream = source ? *source : nullptr;
    if (!stream) {
        lineNumber = 0;
        return -1;
    }
    int32_t n = 0;      // bytes stored
    int32_t count = 0;  // bytes that count toward the piece's length
    while (count < maxPieceLength) {
        int c = getc_unlocked(stream);
        if (c == EOF)
            break;
        buffer[n++] = static_cast<char>(c);
        if (c == '\n')
            break;
        if (c == '\r') {
            int next = getc_unlocked(stream);
            if (next == '\n') {
                buffer[n++] = '\n';
                break;
            }
            if (next != EOF)
                ungetc(next, stream);
        }
        ++count;
    }
    buffer[n] = '\0';
    rawLength = n;
    if (count == maxPieceLength) {
        // Cut for its length: the line goes on when anything follows.
        const int next = getc_unlocked(stream);
        if (next != EOF) {
            ungetc(next, stream);
            pieceContinues = 1;
        }
    }
    if (std::ferror(stream)) {
        // A failed read is no end of file: what was read may be incomplete.
        readError = 1;
        n = 0;
    }
    if (n == 0) {
        rawLength = 0;
        pieceContinues = 0;
        buffer[0] = '\0';
        lineNumber = 0;
        std::rewind(stream);
        return -1;
    }
    return 0;
}

void TextReader::expandTabs(char* output, const char* line, int32_t size) {
    TabStopSettings tabs;
    tabs.stops = settings.tabStops;
    tabs.stopCount = settings.tabStopCount;
    tabs.lastTabStop = settings.lastTabStop;
    tabs.tabInterval = settings.tabInterval;
    expandTabsInto(output, line, size, tabs, forceTabExpansion);
}
