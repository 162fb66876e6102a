#include "engine/ResultEmitter.h"

#include "engine/BlockMatcher.h"
#include "engine/Comparison.h"
#include "engine/ComparisonPrepare.h"
#include "engine/EngineOutlet.h"
#include "engine/KeywordTable.h"
#include "engine/LineCode.h"
#include "engine/LineCodeWriter.h"
#include "engine/MemoryPlan.h"
#include "engine/SideBuffer.h"
#include "engine/TextPrimitives.h"
#include "engine/TextReader.h"
#include "engine/Wildcard.h"
#include "engine/WordFlags.h"
#include "engine/WorkFiles.h"
#include "settings/SettingsBlock.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr EmitterSide& oldEmitter = theComparison.oldEmitter;
constexpr EmitterSide& newEmitter = theComparison.newEmitter;
constexpr bool& secondPassOn = theComparison.secondPassOn;
constexpr int32_t& fixupRow = theComparison.fixupRow;

// The token at a cursor, or, for a side that has nothing more settled, the
// stand-in that counts as matched, with no line start or end and Syndrome 0.
struct Token {
    bool present = false;
    bool matched = true;
    bool lineStart = false;
    bool lineEnd = false;
    bool replaced = false;
    bool masked = false;
    Syndrome syndrome = 0;
};

inline void putCode(FILE* stream, char code) {
    if (stream != nullptr)
        putc_unlocked(code, stream);
}

inline int32_t tokenIndex(int32_t token) {
    return std::clamp(token, 0, maxKeywordTokens);
}

void failSecondPass(const TextReader& reader) {
    failComparison(reader.readError ? readErrorMessage : sourceChangedMessage);
    secondPassOn = false;
}

// A hidden word passed by a second reader: its word code, and its line when
// the whole line is hidden.
void codeHiddenWord(EmitterSide& s, const WordRecord& word) {
    char code = codeMatched;
    if (s.groupCount > 0) {
        code = static_cast<char>(s.groupCode);
        s.groupCount -= 1;
    }
    putCode(s.wordCodes, code);
    if (word.flags & wordLineStart)
        s.openLines += 1;
    if (word.flags & wordLineEnd)
        s.writer.put(codeHiddenLine);
}

// Moves the second reader to the word of the next token, coding the hidden
// words on the way.
void advanceSecondReader(EmitterSide& s) {
    if (!secondPassOn || !s.mustAdvance)
        return;
    s.mustAdvance = 0;
    TextReader& reader = s.second;
    for (;;) {
        if (reader.nextWord() != 0) {
            // The file ended before the tokens read from it: it has changed.
            failSecondPass(reader);
            return;
        }
        const WordRecord& word = reader.words[reader.wordCursor];
        if (!(word.flags & wordHidden))
            return;
        codeHiddenWord(s, word);
    }
}

// Inlined, so that the token stays in registers: built bytewise in memory
// and returned as one word, it would stall every call.
[[gnu::always_inline]] inline Token takeToken(EmitterSide& s, uint32_t position) {
    Token t;
    if (s.side.lastSettled < position)
        return t;
    advanceSecondReader(s);
    const uint32_t slot = ringSlotOf(position);
    const uint8_t flags = s.side.flags[slot];
    t.present = true;
    t.matched = flags & wordMatched;
    t.lineStart = flags & wordLineStart;
    t.lineEnd = flags & wordLineEnd;
    t.replaced = flags & wordReplaced;
    t.masked = flags & wordMasked;
    t.syndrome = s.side.syndromes[slot];
    return t;
}

const WordRecord& currentWord(const EmitterSide& s) {
    return s.second.words[s.second.wordCursor];
}

// The head of a replaced keyword run decides the code of the run's hidden
// rest.
void startGroup(EmitterSide& s, const Token& t) {
    if (!secondPassOn || !t.present || !t.replaced)
        return;
    s.groupCode = t.matched ? codeMatched : codeChanged;
    const int32_t token = tokenIndex(currentWord(s).keywordToken);
    s.groupCount = std::max(settings.runLength[token] - 1, 0);
}

void addToLine(EmitterSide& s, const Token& t) {
    if (t.lineStart)
        s.lineSum = t.syndrome;
    else
        s.lineSum += t.syndrome;
}

// A changed token of one side; the line ends as changed at its line end.
void emitChanged(EmitterSide& s, const Token& t) {
    putCode(s.wordCodes, codeChanged);
    s.wordsChanged += 1;
    if (t.lineStart)
        s.openLines += 1;
    s.lineAllMatched = 0;
    addToLine(s, t);
    s.mustAdvance = 1;
}

void endChangedLine(EmitterSide& s, const Token& t) {
    if (!t.lineEnd)
        return;
    s.linesChanged += 1;
    s.changedOpposite = 0;
    s.writer.put(codeChanged);
}

void putRow(char row) {
    putCode(alignmentFile, row);
}

// Gives the open lines rows once a match joins a line of each file: the
// lines before the current ones side by side as far as they go, the surplus
// alone, then the two current lines together.
void alignOpenLines() {
    if (oldEmitter.openLines <= 0 || newEmitter.openLines <= 0)
        return;
    while (oldEmitter.openLines > 1 || newEmitter.openLines > 1) {
        if (oldEmitter.openLines > 1 && newEmitter.openLines > 1) {
            putRow(codeBothRow);
            oldEmitter.openLines -= 1;
            newEmitter.openLines -= 1;
        } else if (oldEmitter.openLines > 1) {
            putRow(codeOldRow);
            oldEmitter.openLines -= 1;
        } else {
            putRow(codeNewRow);
            newEmitter.openLines -= 1;
        }
    }
    putRow(codeBothRow);
    oldEmitter.openLines = 0;
    newEmitter.openLines = 0;
}

// The line verdict of a matched token that ends its line. Outside the TEXT
// format a line stays fully matched only when it matches exactly one line of
// the other file: that line ends here too, is fully matched, and has the
// same Syndrome sum.
void endMatchedLine(EmitterSide& s, const Token& t, const EmitterSide& other, const Token& otherToken) {
    if (!t.lineEnd)
        return;
    if (!settings.textFormat && s.lineAllMatched &&
        !(otherToken.lineEnd && other.lineAllMatched && s.lineSum == other.lineSum))
        s.lineAllMatched = 0;
    s.linesChanged += 1;
    char code = codeChanged;
    if (s.lineAllMatched)
        code = s.changedOpposite ? codeCrossed : codeMatched;
    s.writer.put(code);
    s.changedOpposite = 0;
}

// The text behind a token for Verify Matches, as the second reader sees it.
struct TokenText {
    const char* bytes = nullptr;
    int32_t length = 0;
    char captured[variablePortionSize] = {};
};

void verificationText(const EmitterSide& s, const Token& t, TokenText& out) {
    const TextReader& reader = s.second;
    const WordRecord& word = currentWord(s);
    if (t.replaced) {
        const int32_t entry = std::clamp(settings.tokenEntry[tokenIndex(word.keywordToken)], 0, maxKeywordEntries);
        const int32_t size = sizeof settings.replacementText;
        const int32_t offset = std::clamp(settings.replacementOffset[entry], 0, size);
        out.bytes = settings.replacementText + offset;
        out.length = std::clamp(settings.replacementLength[entry], 0, size - offset);
    } else if (t.masked) {
        const int32_t token = tokenIndex(word.keywordToken);
        const int32_t size = sizeof settings.keywordText;
        const int32_t offset = std::clamp(settings.tokenOffset[token], 0, size);
        const int32_t length = std::clamp(settings.tokenLength[token], 0, size - offset);
        matchWildcard(settings.keywordText + offset, length, reader.text + word.offset, word.length);
        out.length = std::clamp(variableLength, 0, variablePortionSize - 1);
        std::memcpy(out.captured, variablePortion, out.length);
        out.bytes = out.captured;
    } else {
        out.bytes = reader.text + word.offset;
        out.length = word.length;
    }
}

// Verify Matches: whether the texts behind a matched pair are really equal.
bool pairVerified(const Token& oldToken, const Token& newToken) {
    if (settings.comparisonTypeIndex == 0) {
        char oldLine[lineTextSize];
        char newLine[lineTextSize];
        std::memcpy(oldLine, oldSecondReader.text, lineTextSize);
        std::memcpy(newLine, newSecondReader.text, lineTextSize);
        oldLine[lineTextSize - 1] = '\0';
        newLine[lineTextSize - 1] = '\0';
        return std::strcmp(removeBlanks(oldLine), removeBlanks(newLine)) == 0;
    }
    TokenText oldText;
    TokenText newText;
    verificationText(oldEmitter, oldToken, oldText);
    verificationText(newEmitter, newToken, newText);
    return oldText.length == newText.length && std::memcmp(oldText.bytes, newText.bytes, oldText.length) == 0;
}

void reportFixup() {
    char message[96];
    std::snprintf(message, sizeof message, " Verification fixup at line numbers: %ld:%ld",
                  static_cast<long>(oldSecondReader.lineNumber), static_cast<long>(newSecondReader.lineNumber));
    EngineOutlet& outlet = engineOutlet();
    outlet.writeAt(2, 16 + fixupRow, attributeHighlighted, message);
    fixupRow = (fixupRow + 1) % 5;
    outlet.ringFixupBells();
}

void emitMatchedPair(const Token& oldToken, const Token& newToken) {
    for (EmitterSide* s : {&oldEmitter, &newEmitter}) {
        const Token& t = s == &oldEmitter ? oldToken : newToken;
        if (!t.present)
            continue;
        putCode(s->wordCodes, codeMatched);
        s->mustAdvance = 1;
        if (t.lineStart)
            s->openLines += 1;
    }
    wordsMatched += 1;
    alignOpenLines();
    for (EmitterSide* s : {&oldEmitter, &newEmitter}) {
        const Token& t = s == &oldEmitter ? oldToken : newToken;
        if (t.lineStart)
            s->lineAllMatched = 1;
        addToLine(*s, t);
    }
    endMatchedLine(oldEmitter, oldToken, newEmitter, newToken);
    endMatchedLine(newEmitter, newToken, oldEmitter, oldToken);
    if (oldToken.lineEnd && newToken.lineEnd && oldEmitter.lineAllMatched && newEmitter.lineAllMatched) {
        linesMatched += 1;
        linesDeleted -= 1;
        linesInserted -= 1;
    }
}

// The common case taken in one go: matched pairs inside lines (neither
// token starts or ends a line) while no open lines wait for a row and no
// second pass runs. Each pair is what emitMatchedPair makes of it: 'M' to
// both word-code files, one more matched word, the Syndromes added to the
// line sums.
void emitMatchedRun(uint32_t& i, uint32_t& j) {
    if (secondPassOn || (oldEmitter.openLines > 0 && newEmitter.openLines > 0))
        return;
    constexpr uint8_t inside = wordMatched | wordLineStart | wordLineEnd;
    const uint32_t oldLast = oldSide.lastSettled;
    const uint32_t newLast = newSide.lastSettled;
    uint32_t oldSum = oldEmitter.lineSum;
    uint32_t newSum = newEmitter.lineSum;
    uint32_t count = 0;
    while (oldLast >= i + count && newLast >= j + count) {
        const uint32_t oldSlot = ringSlotOf(i + count);
        const uint32_t newSlot = ringSlotOf(j + count);
        if ((oldSide.flags[oldSlot] & inside) != wordMatched || (newSide.flags[newSlot] & inside) != wordMatched)
            break;
        oldSum += oldSide.syndromes[oldSlot];
        newSum += newSide.syndromes[newSlot];
        ++count;
    }
    if (count == 0)
        return;
    for (FILE* stream : {oldWordCodeFile, newWordCodeFile})
        if (stream != nullptr)
            for (uint32_t k = 0; k < count; ++k)
                putc_unlocked(codeMatched, stream);
    oldEmitter.lineSum = oldSum;
    newEmitter.lineSum = newSum;
    wordsMatched += count;
    oldEmitter.mustAdvance = 1;
    newEmitter.mustAdvance = 1;
    i += count;
    j += count;
}

void emitSettled() {
    uint32_t i = oldSide.start;
    uint32_t j = newSide.start;
    while (oldSide.lastSettled >= i || newSide.lastSettled >= j) {
        emitMatchedRun(i, j);
        if (oldSide.lastSettled < i && newSide.lastSettled < j)
            break;
        Token oldToken = takeToken(oldEmitter, i);
        Token newToken = takeToken(newEmitter, j);

        if (oldToken.matched && newToken.matched && oldToken.present && newToken.present &&
            settings.verifyMatchesIndex && secondPassOn && !pairVerified(oldToken, newToken)) {
            reportFixup();
            oldToken.matched = false;
            newToken.matched = false;
        }
        startGroup(oldEmitter, oldToken);
        startGroup(newEmitter, newToken);

        if (!oldToken.matched && !newToken.matched) {
            emitChanged(oldEmitter, oldToken);
            emitChanged(newEmitter, newToken);
            ++i;
            ++j;
            endChangedLine(oldEmitter, oldToken);
            endChangedLine(newEmitter, newToken);
        } else if (!oldToken.matched) {
            emitChanged(oldEmitter, oldToken);
            ++i;
            endChangedLine(oldEmitter, oldToken);
            newEmitter.changedOpposite = 1;
        } else if (!newToken.matched) {
            emitChanged(newEmitter, newToken);
            ++j;
            endChangedLine(newEmitter, newToken);
            oldEmitter.changedOpposite = 1;
        } else {
            emitMatchedPair(oldToken, newToken);
            if (oldToken.present)
                ++i;
            if (newToken.present)
                ++j;
        }
    }
    oldSide.pending -= static_cast<int32_t>(i - oldSide.start);
    oldSide.start = i;
    newSide.pending -= static_cast<int32_t>(j - newSide.start);
    newSide.start = j;
}

// Reads a second reader to the end of its file: only hidden words may be
// left. A visible one means the comparison was cut short, or the file has
// changed since it was read.
void drainSecondReader(EmitterSide& s) {
    const bool cutShort = abortComparison || stopComparison || comparisonFailed;
    // The reader stands on a word whose token was never emitted.
    if (!s.mustAdvance) {
        if (!cutShort)
            failSecondPass(s.second);
        return;
    }
    TextReader& reader = s.second;
    for (;;) {
        if (reader.nextWord() != 0) {
            if (reader.readError)
                failComparison(readErrorMessage);
            return;
        }
        const WordRecord& word = reader.words[reader.wordCursor];
        if (!(word.flags & wordHidden)) {
            if (!cutShort)
                failSecondPass(reader);
            return;
        }
        codeHiddenWord(s, word);
    }
}

void finishWorkFiles() {
    if (secondPassOn) {
        drainSecondReader(oldEmitter);
        if (secondPassOn)
            drainSecondReader(newEmitter);
    }
    while (oldEmitter.openLines > 0 && newEmitter.openLines > 0) {
        putRow(codeBothRow);
        oldEmitter.openLines -= 1;
        newEmitter.openLines -= 1;
    }
    for (; oldEmitter.openLines > 0; --oldEmitter.openLines)
        putRow(codeOldRow);
    for (; newEmitter.openLines > 0; --newEmitter.openLines)
        putRow(codeNewRow);
    oldEmitter.openLines = 0;
    newEmitter.openLines = 0;

    putCode(oldWordCodeFile, codeEnd);
    putCode(newWordCodeFile, codeEnd);
    putCode(alignmentFile, codeEnd);

    // The last lines of a file that face changes are flushed with the
    // context before them.
    if (oldEmitter.changedOpposite)
        oldLineWriter.put(codeFlush);
    if (newEmitter.changedOpposite)
        newLineWriter.put(codeFlush);
    oldEmitter.changedOpposite = 0;
    newEmitter.changedOpposite = 0;
    fixupRow = 0;

    oldLineWriter.put(codeEnd);
    newLineWriter.put(codeEnd);

    closeStream(oldSecondStream);
    closeStream(newSecondStream);
}

}  // namespace

void resetEmitter() {
    wordsDeleted = 0;
    wordsMatched = 0;
    wordsInserted = 0;
    linesDeleted = 0;
    linesMatched = 0;
    linesInserted = 0;
    oldEmitter.reset();
    newEmitter.reset();
    fixupRow = 0;
    secondPassOn = settings.secondPassNeeded != 0;
    oldLineWriter.reset();
    newLineWriter.reset();
}

void emitResults() {
    oldLineWriter.stream = oldLineCodeFile;
    newLineWriter.stream = newLineCodeFile;
    if (endMode == codeEnd)
        finishWorkFiles();
    else
        emitSettled();
}
