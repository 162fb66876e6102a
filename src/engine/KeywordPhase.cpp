// The keyword phase of TextReader: the compiled keyword runs are matched
// against the words of one split line and their actions applied.

#include "engine/KeywordTable.h"
#include "engine/TextReader.h"
#include "engine/Wildcard.h"
#include "engine/WordFlags.h"
#include "settings/SettingsBlock.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int32_t keywordTextSize = sizeof settings.keywordText;

// A token's text inside keywordText; false when the stored offset and
// length do not lie inside it.
bool tokenText(int32_t token, const char*& text, int32_t& length) {
    int32_t offset = settings.tokenOffset[token];
    length = settings.tokenLength[token];
    // Comparing with the size less the length avoids the sum offset + length, which could
    // overflow.
    if (offset < 0 || length <= 0 || offset > keywordTextSize - length)
        return false;
    text = settings.keywordText + offset;
    return true;
}

int32_t tokenEntryOf(int32_t token) { return std::clamp(settings.tokenEntry[token], 0, maxKeywordEntries); }

}  // namespace

// Takes the words from left to right and tries the runs in table order at those not yet hidden. A
// match does not end the search: later runs are still tried at the same word, so actions can add
// up, until Prune or Zap ends the phase.
void TextReader::runKeywordPhase(int32_t firstVisible, int32_t lastVisible) {
    const int32_t tokens = std::clamp(settings.tokenCount, 0, maxKeywordTokens);

    // Hides word i unless it is hidden already; counts it.
    auto hide = [&](int32_t i, bool clearReplaced) {
        WordRecord& w = words[i];
        if (clearReplaced)
            w.flags &= uint8_t(~wordReplaced);
        // The test keeps hiddenCount at one per word, however many runs hide it.
        if (!(w.flags & wordHidden)) {
            w.flags |= wordHidden;
            ++hiddenCount;
        }
    };

    auto wordMatches = [&](int32_t i, int32_t token, bool wildcards) {
        const char* pattern;
        int32_t patternLength;
        if (!tokenText(token, pattern, patternLength))
            return false;
        const WordRecord& w = words[i];
        if (wildcards) {
            // A pattern that opens with a plain character needs the word to
            // open with it; most words fail here without a full match.
            const char first = pattern[0];
            if (first != '*' && first != '?' && first != '#' && first != '\\' &&
                (w.length == 0 || text[w.offset] != first))
                return false;
            return matchWildcard(pattern, patternLength, text + w.offset, w.length, capture_) != 0;
        }
        if (w.length != patternLength)
            return false;
        // Length and Syndrome are the cheap tests; equal Syndromes do not prove equal text, so the
        // bytes decide.
        if (computeSyndromes && w.syndrome != static_cast<Syndrome>(settings.tokenSyndrome[token]))
            return false;
        return std::memcmp(text + w.offset, pattern, size_t(patternLength)) == 0;
    };

    for (int32_t k = 1; k <= wordCount; ++k) {
        if (words[k].flags & wordHidden)
            continue;
        for (int32_t v = 1; v <= tokens;) {
            // The clamp keeps the step at 1 or more, so the loop ends, and keeps the run inside
            // the table: with 5 tokens and v at 4, n is at most 2.
            const int32_t n = std::clamp(settings.runLength[v], 1, tokens - v + 1);
            const uint16_t attributes = settings.tokenAttributes[v];
            const int32_t run = v;
            // Stepped before the tests, so each continue below goes on with the next run.
            v += n;

            const KeywordPosition position = keywordPositionOf(attributes);
            if (position == positionFirst && k != firstVisible)
                continue;
            if (position == positionLast && k + n - 1 != lastVisible)
                continue;
            if (k + n - 1 > wordCount)
                continue;
            const bool wildcards = keywordWildcardsOf(attributes) != wildcardsNo;
            bool matched = true;
            for (int32_t t = 0; t < n && matched; ++t)
                matched = wordMatches(k + t, run + t, wildcards);
            if (!matched)
                continue;

            const KeywordAction action = keywordActionOf(attributes);
            // Set before the action is looked at; Mask overwrites it with the Syndrome of the
            // captured portion.
            words[k].syndrome = static_cast<Syndrome>(settings.replacementSyndrome[tokenEntryOf(run)]);
            for (int32_t t = 0; t < n; ++t) {
                WordRecord& w = words[k + t];
                if (action == actionAwake)
                    continue;
                if (action == actionMask) {
                    const char* pattern = "";
                    int32_t patternLength = 0;
                    tokenText(run + t, pattern, patternLength);
                    // Matched again because capture_ holds one match only: after a run of several
                    // tokens that is the last word's. A word without a captured portion is hidden
                    // below.
                    matchWildcard(pattern, patternLength, text + w.offset, w.length, capture_);
                    if (capture_.found) {
                        w.flags |= wordMasked;
                        w.keywordToken = run + t;
                        w.syndrome = computeSyndrome(capture_.portion, capture_.length);
                        continue;
                    }
                }
                hide(k + t, false);
            }

            switch (action) {
            case actionPrune:
                for (int32_t i = k; i <= wordCount; ++i)
                    hide(i, true);
                return;
            case actionGraft:
                // Everything up to the run's end goes, replaced words included, but the words
                // after it are still searched.
                for (int32_t i = 1; i <= k + n - 1; ++i)
                    hide(i, true);
                break;
            case actionReplace:
                // The loop above has hidden the whole run, so its head is shown again and taken
                // off the count: a run of 3 leaves 2 words hidden.
                words[k].flags = uint8_t((words[k].flags | wordReplaced) & ~wordHidden);
                words[k].keywordToken = run;
                --hiddenCount;
                break;
            case actionHibernate:
                hibernating = 1;
                break;
            // Both end hibernation; Wakeup's own words were hidden above, Awake's were left as
            // they are.
            case actionWakeup:
            case actionAwake:
                hibernating = 0;
                break;
            case actionZap:
                for (int32_t i = 1; i <= wordCount; ++i)
                    hide(i, true);
                return;
            default:
                break;
            }
        }
        // Done after the runs were tried, so a Wakeup or Awake keyword can still match during
        // hibernation, and word k is then spared.
        if (hibernating)
            words[k].flags = uint8_t((words[k].flags | wordHidden) & ~wordReplaced);
    }
}
