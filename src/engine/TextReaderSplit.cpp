// Word splitting of TextReader: one line read, expanded, translated and cut
// into words.

#include "common/InternalCheck.h"
#include "common/SyndromeSteps.h"
#include "engine/CharacterTables.h"
#include "engine/TextPrimitives.h"
#include "engine/TextReader.h"
#include "engine/WordFlags.h"
#include "settings/SettingsBlock.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr Syndrome blankSyndrome = 0xFFFFFFFFu;

// The excluded column pairs, bounded by the settings' array whatever the
// stored count says.
struct ExcludedPairs {
    int32_t count = 0;
    const int32_t* columns = nullptr;  // first, last, first, last, ...

    static ExcludedPairs fromSettings() {
        ExcludedPairs p;
        p.count = std::clamp(settings.excludeColumnCount, 0, 10) / 2;
        p.columns = settings.excludeColumns;
        return p;
    }
    int32_t first(int32_t i) const { return columns[2 * i]; }
    int32_t last(int32_t i) const { return columns[2 * i + 1]; }
};

// The Syndrome of a word without blanks; room: bytes readable from its start.
inline Syndrome wordSyndrome(const unsigned char* word, int32_t length, int32_t room) {
    constexpr int32_t shortWord = 8;
    if (length <= shortWord && room >= shortWord)
        return syndrome_detail::shortSyndrome(word, static_cast<std::size_t>(length));
    return syndrome_detail::stepAll(0xFFFFFFFFu, word, static_cast<std::size_t>(length));
}

}  // namespace

int32_t TextReader::nextLine() {
    hiddenCount = 0;
    if (readLine(raw_) < 0)
        return -1;
    words[1].flags = 0;
    splitLine();
    return 0;
}

void TextReader::splitLine() {
    // Tabs are expanded in every pass whenever expansion is on, so the
    // quick skip of a display pass splits as the comparison did.
    // The line ends at its first NUL; translation stops there.
    int32_t length = rawLength;
    const char* line = raw_;
    if (settings.expandTabStopsIndex) {
        length = expandTabs(text, raw_, expandedLineSize);
        line = text;
    }
    // raw_ holds at most maxPieceLength + 1 characters before its NUL, an
    // expanded line at most expandedLineSize - 1: room for the blank.
    length = translateInto(text, line, length, *tables_);
    if (settings.comparisonTypeIndex == 0)
        splitAsLine(length);
    else
        splitWords(length);
}

void TextReader::splitAsLine(int32_t length) {
    wordCount = 1;
    wordCursor = 1;
    WordRecord& w = words[1];
    w.offset = 0;
    w.length = length;
    w.keywordToken = 0;
    w.syndrome = computeSyndromes ? computeSyndrome(text, length) : 0;
    w.flags = wordLineStart | wordLineEnd;
    if (settings.ignoreBlankLinesIndex && w.syndrome == blankSyndrome)
        w.flags |= wordHidden;
    noteLineWidths(1, length);
}

void TextReader::noteLineWidths(int32_t widest, int32_t longest) {
    widestSeen = std::max(widestSeen, widest);
    longestSeen = std::max(longestSeen, longest);
    if (sharesLineWidths) {
        widths_->widestLine = std::max(widths_->widestLine, widest);
        widths_->longestLine = std::max(widths_->longestLine, longest);
    }
}

void TextReader::splitWords(int32_t length) {
    // N: 'X' where a number character stands; blanked in excluded columns
    // and where a run is no valid number. P: the text with number runs
    // normalised, for their Syndromes. Neither is needed when no byte is a
    // number character.
    char numbers[lineTextSize];
    char normalized[lineTextSize];
    bool anyNumber = false;
    if (tables_->anyNumberCharacter) {
        const unsigned char* const numberMask = tables_->numberMask;
        for (int32_t i = 0; i < length; ++i) {
            numbers[i] = static_cast<char>(numberMask[static_cast<unsigned char>(text[i])]);
            anyNumber |= numbers[i] == 'X';
        }
        numbers[length] = ' ';
    }

    const ExcludedPairs pairs = ExcludedPairs::fromSettings();
    if (anyNumber) {
        for (int32_t p = 0; p < pairs.count; ++p) {
            int32_t from = std::max(pairs.first(p), 0);
            int32_t to = std::min(pairs.last(p), length - 1);
            for (int32_t i = from; i <= to; ++i)
                numbers[i] = ' ';
        }
        std::memcpy(normalized, text, size_t(length) + 1);
        for (int32_t i = 0; i < length;) {
            if (numbers[i] != 'X') {
                ++i;
                continue;
            }
            int32_t end = i;
            while (end < length && numbers[end] == 'X')
                ++end;
            MARBLISK_CHECK(end < length, "end < length", 1575);
            if (!normalizeNumber(normalized + i, end - i, decimalPoint))
                std::memset(numbers + i, ' ', size_t(end - i));
            i = end;
        }
    }

    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    int32_t pair = 0;
    int32_t firstVisible = 0;
    int32_t lastVisible = 0;
    int32_t s = 0;
    for (;;) {
        while (s < length && bytes[s] == ' ')
            ++s;
        if (s >= length)
            break;
        const bool numberToken = anyNumber && numbers[s] == 'X';
        int32_t e = s + 1;
        if (numberToken) {
            while (numbers[e] == 'X')
                ++e;
        } else if (tables_->wordBreak[bytes[s]] & breakDelimiter) {
            while (e < length && (tables_->wordBreak[bytes[e]] & breakDelimiter))
                ++e;
        } else if (anyNumber) {
            while (e < length && !tables_->wordBreak[bytes[e]] && numbers[e] != 'X')
                ++e;
        } else {
            while (e < length && !tables_->wordBreak[bytes[e]])
                ++e;
        }

        bool hidden = false;
        while (pair < pairs.count && pairs.last(pair) < s)
            ++pair;
        if (pair < pairs.count) {
            const int32_t first = pairs.first(pair);
            if (first >= e) {
                // the pair lies behind the word
            } else if (first > s) {
                e = first;
            } else {
                e = std::min(e, pairs.last(pair) + 1);
                hidden = true;
                ++hiddenCount;
            }
        }

        ++wordCount;
        WordRecord& w = words[wordCount];
        const bool last = wordCount == maxWordsPerLine;
        if (last)
            e = length;
        w.offset = s;
        w.length = e - s;
        w.keywordToken = 0;
        w.flags = hidden ? wordHidden : 0;
        if (!computeSyndromes)
            w.syndrome = 0;
        else if (numberToken && !last)
            w.syndrome = computeSyndrome(normalized + s, e - s);
        else if (last)
            w.syndrome = computeSyndrome(text + s, e - s);
        else
            // An ordinary or delimiter word holds no blank (a TAB is a blank
            // after translation): every byte is taken.
            w.syndrome = wordSyndrome(bytes + s, e - s, lineTextSize - s);
        if (!hidden) {
            if (!firstVisible)
                firstVisible = wordCount;
            lastVisible = wordCount;
        }
        if (last)
            break;
        s = e;
    }

    if (settings.keywordProcessingIndex && mode != displayPass && wordCount > 0)
        runKeywordPhase(firstVisible, lastVisible);

    if (wordCount == 0) {
        wordCount = 1;
        WordRecord& w = words[1];
        w.syndrome = blankSyndrome;
        w.offset = 0;
        w.length = 0;
        w.keywordToken = 0;
        w.flags = settings.ignoreBlankLinesIndex ? wordHidden : 0;
    }

    setLineMarks();
    wordCursor = 1;
    noteLineWidths(wordCount - hiddenCount, words[wordCount].offset + words[wordCount].length);
}

void TextReader::setLineMarks() {
    // The marks go to the first and last visible words; a line whose words
    // are all hidden keeps them on its first and last word. The flags are
    // scanned, since hibernation hides words without counting them.
    int32_t start = 1;
    while (start <= wordCount && (words[start].flags & wordHidden))
        ++start;
    int32_t end = wordCount;
    while (end >= 1 && (words[end].flags & wordHidden))
        --end;
    if (start > wordCount) {
        start = 1;
        end = wordCount;
    }
    words[start].flags |= wordLineStart;
    words[end].flags |= wordLineEnd;
}
