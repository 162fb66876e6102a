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

inline int32_t tokenIndex(int32_t token) {
    return std::clamp(token, 0, maxKeywordTokens);
}

void failSecondPass(Comparison& c, const TextReader& reader) {
    failComparison(c, reader.readError ? readErrorMessage : sourceChangedMessage);
    c.secondPassOn = false;
}

// A hidden word passed by a second reader: its word code, and its line when
// the whole line is hidden.
void codeHiddenWord(EmitterSide& s, const WordRecord& word) {
    char code = codeMatched;
    if (s.groupCount > 0) {
        code = static_cast<char>(s.groupCode);
        s.groupCount -= 1;
    }
    s.wordCodes.put(code);
    if (word.flags & wordLineStart)
        s.openLines += 1;
    if (word.flags & wordLineEnd)
        s.writer.put(codeHiddenLine);
}

// Moves the second reader to the word of the next token, coding the hidden
// words on the way.
void advanceSecondReader(Comparison& c, EmitterSide& s) {
    if (!c.secondPassOn || !s.mustAdvance)
        return;
    s.mustAdvance = 0;
    TextReader& reader = s.second;
    for (;;) {
        if (reader.nextWord() != 0) {
            // The file ended before the tokens read from it: it has changed.
            failSecondPass(c, reader);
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
[[gnu::always_inline]] inline Token takeToken(Comparison& c, EmitterSide& s, uint32_t position) {
    Token t;
    if (s.side.lastSettled < position)
        return t;
    advanceSecondReader(c, s);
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
void startGroup(const Comparison& c, EmitterSide& s, const Token& t) {
    if (!c.secondPassOn || !t.present || !t.replaced)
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
    s.wordCodes.put(codeChanged);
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

void putRow(Comparison& c, char row) {
    c.alignmentCodes.put(row);
}

// Gives the open lines rows once a match joins a line of each file: the
// lines before the current ones side by side as far as they go, the surplus
// alone, then the two current lines together.
void alignOpenLines(Comparison& c) {
    if (c.oldEmitter.openLines <= 0 || c.newEmitter.openLines <= 0)
        return;
    while (c.oldEmitter.openLines > 1 || c.newEmitter.openLines > 1) {
        if (c.oldEmitter.openLines > 1 && c.newEmitter.openLines > 1) {
            putRow(c, codeBothRow);
            c.oldEmitter.openLines -= 1;
            c.newEmitter.openLines -= 1;
        } else if (c.oldEmitter.openLines > 1) {
            putRow(c, codeOldRow);
            c.oldEmitter.openLines -= 1;
        } else {
            putRow(c, codeNewRow);
            c.newEmitter.openLines -= 1;
        }
    }
    putRow(c, codeBothRow);
    c.oldEmitter.openLines = 0;
    c.newEmitter.openLines = 0;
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
    WildcardCapture captured;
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
        matchWildcard(settings.keywordText + offset, length, reader.text + word.offset, word.length, out.captured);
        out.length = std::clamp(out.captured.length, 0, variablePortionSize - 1);
        out.bytes = out.captured.portion;
    } else {
        out.bytes = reader.text + word.offset;
        out.length = word.length;
    }
}

// Verify Matches: whether the texts behind a matched pair are really equal.
bool pairVerified(const Comparison& c, const Token& oldToken, const Token& newToken) {
    if (settings.comparisonTypeIndex == 0) {
        char oldLine[lineTextSize];
        char newLine[lineTextSize];
        std::memcpy(oldLine, c.oldSecondReader.text, lineTextSize);
        std::memcpy(newLine, c.newSecondReader.text, lineTextSize);
        oldLine[lineTextSize - 1] = '\0';
        newLine[lineTextSize - 1] = '\0';
        return std::strcmp(removeBlanks(oldLine), removeBlanks(newLine)) == 0;
    }
    TokenText oldText;
    TokenText newText;
    verificationText(c.oldEmitter, oldToken, oldText);
    verificationText(c.newEmitter, newToken, newText);
    return oldText.length == newText.length && std::memcmp(oldText.bytes, newText.bytes, oldText.length) == 0;
}

void emitMatchedPair(Comparison& c, const Token& oldToken, const Token& newToken) {
    for (EmitterSide* s : {&c.oldEmitter, &c.newEmitter}) {
        const Token& t = s == &c.oldEmitter ? oldToken : newToken;
        if (!t.present)
            continue;
        s->wordCodes.put(codeMatched);
        s->mustAdvance = 1;
        if (t.lineStart)
            s->openLines += 1;
    }
    c.counts.wordsMatched += 1;
    alignOpenLines(c);
    for (EmitterSide* s : {&c.oldEmitter, &c.newEmitter}) {
        const Token& t = s == &c.oldEmitter ? oldToken : newToken;
        if (t.lineStart)
            s->lineAllMatched = 1;
        addToLine(*s, t);
    }
    endMatchedLine(c.oldEmitter, oldToken, c.newEmitter, newToken);
    endMatchedLine(c.newEmitter, newToken, c.oldEmitter, oldToken);
    if (oldToken.lineEnd && newToken.lineEnd && c.oldEmitter.lineAllMatched && c.newEmitter.lineAllMatched) {
        c.counts.linesMatched += 1;
        c.counts.linesDeleted -= 1;
        c.counts.linesInserted -= 1;
    }
}

// The common case taken in one go: matched pairs inside lines (neither
// token starts or ends a line) while no open lines wait for a row and no
// second pass runs. Each pair is what emitMatchedPair makes of it: 'M' to
// both word-code files, one more matched word, the Syndromes added to the
// line sums.
void emitMatchedRun(Comparison& c, uint32_t& i, uint32_t& j) {
    if (c.secondPassOn || (c.oldEmitter.openLines > 0 && c.newEmitter.openLines > 0))
        return;
    constexpr uint8_t inside = wordMatched | wordLineStart | wordLineEnd;
    const uint32_t oldLast = c.oldSide.lastSettled;
    const uint32_t newLast = c.newSide.lastSettled;
    const uint8_t* const oldFlags = c.oldSide.flags;
    const uint8_t* const newFlags = c.newSide.flags;
    const Syndrome* const oldSyndromes = c.oldSide.syndromes;
    const Syndrome* const newSyndromes = c.newSide.syndromes;
    const uint32_t oldFirst = i;
    const uint32_t newFirst = j;
    uint32_t oldSum = c.oldEmitter.lineSum;
    uint32_t newSum = c.newEmitter.lineSum;
    uint32_t count = 0;
    while (oldLast >= oldFirst + count && newLast >= newFirst + count) {
        const uint32_t oldSlot = ringSlotOf(oldFirst + count);
        const uint32_t newSlot = ringSlotOf(newFirst + count);
        if ((oldFlags[oldSlot] & inside) != wordMatched || (newFlags[newSlot] & inside) != wordMatched)
            break;
        oldSum += oldSyndromes[oldSlot];
        newSum += newSyndromes[newSlot];
        ++count;
    }
    if (count == 0)
        return;
    c.oldWordCodes.put(codeMatched, count);
    c.newWordCodes.put(codeMatched, count);
    c.oldEmitter.lineSum = oldSum;
    c.newEmitter.lineSum = newSum;
    c.counts.wordsMatched += count;
    c.oldEmitter.mustAdvance = 1;
    c.newEmitter.mustAdvance = 1;
    i += count;
    j += count;
}

void emitSettled(Comparison& c) {
    uint32_t i = c.oldSide.start;
    uint32_t j = c.newSide.start;
    while (c.oldSide.lastSettled >= i || c.newSide.lastSettled >= j) {
        emitMatchedRun(c, i, j);
        if (c.oldSide.lastSettled < i && c.newSide.lastSettled < j)
            break;
        Token oldToken = takeToken(c, c.oldEmitter, i);
        Token newToken = takeToken(c, c.newEmitter, j);

        if (oldToken.matched && newToken.matched && oldToken.present && newToken.present &&
            settings.verifyMatchesIndex && c.secondPassOn && !pairVerified(c, oldToken, newToken)) {
            engineOutlet().verificationFixup(c.oldSecondReader.lineNumber, c.newSecondReader.lineNumber);
            oldToken.matched = false;
            newToken.matched = false;
        }
        startGroup(c, c.oldEmitter, oldToken);
        startGroup(c, c.newEmitter, newToken);

        if (!oldToken.matched && !newToken.matched) {
            emitChanged(c.oldEmitter, oldToken);
            emitChanged(c.newEmitter, newToken);
            ++i;
            ++j;
            endChangedLine(c.oldEmitter, oldToken);
            endChangedLine(c.newEmitter, newToken);
        } else if (!oldToken.matched) {
            emitChanged(c.oldEmitter, oldToken);
            ++i;
            endChangedLine(c.oldEmitter, oldToken);
            c.newEmitter.changedOpposite = 1;
        } else if (!newToken.matched) {
            emitChanged(c.newEmitter, newToken);
            ++j;
            endChangedLine(c.newEmitter, newToken);
            c.oldEmitter.changedOpposite = 1;
        } else {
            emitMatchedPair(c, oldToken, newToken);
            if (oldToken.present)
                ++i;
            if (newToken.present)
                ++j;
        }
    }
    c.oldSide.pending -= static_cast<int32_t>(i - c.oldSide.start);
    c.oldSide.start = i;
    c.newSide.pending -= static_cast<int32_t>(j - c.newSide.start);
    c.newSide.start = j;
}

// Reads a second reader to the end of its file: only hidden words may be
// left. A visible one means the comparison was cut short, or the file has
// changed since it was read.
void drainSecondReader(Comparison& c, EmitterSide& s) {
    const bool cutShort = c.abortComparison || c.stopComparison || c.comparisonFailed;
    // The reader stands on a word whose token was never emitted.
    if (!s.mustAdvance) {
        if (!cutShort)
            failSecondPass(c, s.second);
        return;
    }
    TextReader& reader = s.second;
    for (;;) {
        if (reader.nextWord() != 0) {
            if (reader.readError)
                failComparison(c, readErrorMessage);
            return;
        }
        const WordRecord& word = reader.words[reader.wordCursor];
        if (!(word.flags & wordHidden)) {
            if (!cutShort)
                failSecondPass(c, reader);
            return;
        }
        codeHiddenWord(s, word);
    }
}

void finishWorkFiles(Comparison& c) {
    if (c.secondPassOn) {
        drainSecondReader(c, c.oldEmitter);
        if (c.secondPassOn)
            drainSecondReader(c, c.newEmitter);
    }
    while (c.oldEmitter.openLines > 0 && c.newEmitter.openLines > 0) {
        putRow(c, codeBothRow);
        c.oldEmitter.openLines -= 1;
        c.newEmitter.openLines -= 1;
    }
    for (; c.oldEmitter.openLines > 0; --c.oldEmitter.openLines)
        putRow(c, codeOldRow);
    for (; c.newEmitter.openLines > 0; --c.newEmitter.openLines)
        putRow(c, codeNewRow);
    c.oldEmitter.openLines = 0;
    c.newEmitter.openLines = 0;

    c.oldWordCodes.put(codeEnd);
    c.newWordCodes.put(codeEnd);
    c.alignmentCodes.put(codeEnd);

    // The last lines of a file that face changes are flushed with the
    // context before them.
    if (c.oldEmitter.changedOpposite)
        c.oldLineWriter.put(codeFlush);
    if (c.newEmitter.changedOpposite)
        c.newLineWriter.put(codeFlush);
    c.oldEmitter.changedOpposite = 0;
    c.newEmitter.changedOpposite = 0;

    c.oldLineWriter.put(codeEnd);
    c.newLineWriter.put(codeEnd);

    // Each stream has its end code: the sink takes what is held of it.
    for (CodeBuffer* codes : {&c.oldWordCodes, &c.newWordCodes, &c.alignmentCodes, &c.oldLineCodes, &c.newLineCodes})
        if (!codes->finish())
            c.workFileWriteFailed = 1;

    closeStream(c.oldSecondStream);
    closeStream(c.newSecondStream);
}

}  // namespace

void resetEmitter(Comparison& c) {
    c.counts.wordsDeleted = 0;
    c.counts.wordsMatched = 0;
    c.counts.wordsInserted = 0;
    c.counts.linesDeleted = 0;
    c.counts.linesMatched = 0;
    c.counts.linesInserted = 0;
    c.oldEmitter.reset();
    c.newEmitter.reset();
    c.secondPassOn = settings.secondPassNeeded != 0;
    c.oldLineWriter.reset();
    c.newLineWriter.reset();
}

void emitResults(Comparison& c) {
    if (c.endMode == codeEnd)
        finishWorkFiles(c);
    else
        emitSettled(c);
}

void resetEmitter() {
    resetEmitter(theComparison);
}

void emitResults() {
    emitResults(theComparison);
}
