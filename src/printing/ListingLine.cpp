/*
 * Turns a reader's next line into a numbered, clipped and highlighted listing line, or passes over
 * it unprinted. Either way one word code is taken from the code stream for each word, which keeps
 * the stream in step with the text for the line after. Highlighting is worked out first in a
 * column mask and then followed while the words are written.
 */
#include "printing/ListingLine.h"

#include "engine/LineCode.h"
#include "engine/TextReader.h"
#include "engine/WorkFiles.h"
#include "printing/PrinterType.h"
#include "printing/Report.h"
#include "settings/SettingsBlock.h"

#include <algorithm>
#include <cstring>

namespace {

// A reader without a code stream has all its words taken as matched, so nothing in its text is
// highlighted.
char nextWordCode(TextReader& reader) {
    if (reader.codeStream == nullptr || *reader.codeStream == nullptr)
        return codeMatched;
    return readWorkCode(*reader.codeStream);
}

}  // namespace

int32_t formatListingLine(TextReader& reader, char code, int32_t width) {
    reader.wordCount = 0;
    reader.wordCursor = 0;
    const int32_t read = reader.nextWord();
    if (read != 0)
        return read;

    const bool fill = width >= 0;
    if (width < 0)
        width = -width;
    // The line number takes 6 columns; a reader's line holds fewer than
    // lineTextSize characters, so the text width is bounded by it too.
    const int32_t textWidth = std::clamp(width - 6, 0, lineTextSize - 1);
    const int32_t words = std::clamp(reader.wordCount, 0, maxWordsPerLine);
    const char* text = reader.text;

    // The mask marks, column by column, the changed words ('x') and the
    // rest (blank); it starts as the line's text.
    char mask[lineTextSize + 1];
    std::memcpy(mask, text, lineTextSize);
    mask[lineTextSize] = 0;
    const bool markWords = settings.comparisonTypeIndex != 0;
    // The end of word k, and 0 before the first word. A word's stretch of the mask runs from the
    // previous word's end, so it includes the gap before the word: with words at 2 (length 3) and
    // 6 (length 4), the second marks columns 5 to 9.
    auto endOf = [&](int32_t k) {
        return k == 0 ? 0 : std::clamp(reader.words[k].offset + reader.words[k].length, 0, lineTextSize);
    };
    // Runs over words beyond the text width too, since their codes must also leave the stream.
    for (int32_t k = 1; k <= words; ++k) {
        const char wordCode = nextWordCode(reader);
        const char mark = wordCode != codeMatched && markWords ? 'x' : ' ';
        const int32_t from = endOf(k - 1);
        const int32_t to = endOf(k);
        if (to > from)
            std::memset(mask + from, mark, static_cast<std::size_t>(to - from));
    }

    int32_t last = 0;
    for (int32_t k = words; k > 0; --k) {
        if (reader.words[k].offset < textWidth) {
            last = k;
            break;
        }
    }
    // A width of 40 gives a textWidth of 34; a last word at offset 20 with length 5 then leaves 9
    // blanks to fill.
    const int32_t fillCount =
        last == 0 ? textWidth : textWidth - reader.words[last].offset - reader.words[last].length;
    // Blanks at the clip column and after the last word shown make the loop below switch
    // highlighting off there, even when the word is cut.
    mask[textWidth] = ' ';
    mask[endOf(last)] = ' ';

    const bool changedLine = code != codeMatched;
    if (changedLine)
        report.highlightOn();
    report.printf("%5lu.", static_cast<unsigned long>(reader.lineNumber));
    if (changedLine)
        report.highlightOff();

    char state = ' ';
    for (int32_t k = 1; k <= last; ++k) {
        const int32_t gapStart = endOf(k - 1);
        const int32_t offset = std::clamp(reader.words[k].offset, 0, lineTextSize - 1);
        int32_t gap = offset - gapStart;
        if (gap > 0)
            report.putSource(text + gapStart, gap);
        // The gap is written before the switch, so the blank ahead of a first changed word stays
        // plain, while one between two changed words stays highlighted.
        if (mask[gapStart] != state) {
            state = mask[gapStart];
            if (state == 'x')
                report.highlightOn();
            else
                report.highlightOff();
        }
        const int32_t count = std::clamp(std::min(reader.words[k].length, textWidth - offset), 0,
                                         lineTextSize - 1 - offset);
        report.putSource(text + offset, count);
        if (mask[offset + count] == ' ' && state != ' ') {
            state = ' ';
            report.highlightOff();
        }
    }
    if (fill)
        report.putBlanks(fillCount);
    return 0;
}

int32_t skipListingLine(TextReader& reader) {
    reader.wordCount = 0;
    reader.wordCursor = 0;
    reader.computeSyndromes = 0;
    const int32_t read = reader.nextWord();
    // Set back before the result is tested, so the end-of-file return leaves it on as well.
    reader.computeSyndromes = 1;
    if (read != 0)
        return read;
    for (int32_t k = 1, words = std::clamp(reader.wordCount, 0, maxWordsPerLine); k <= words; ++k)
        nextWordCode(reader);
    return 0;
}

void printRegionMarker() {
    if (currentPrinterType() == printerHtml)
        report.printf("&lt;&lt;&lt;&lt;&lt; &gt;&gt;&gt;&gt;&gt;\n\n");
    else
        report.printf("<<<<< >>>>>\n\n");
}
