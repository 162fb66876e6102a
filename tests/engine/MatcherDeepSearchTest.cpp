// matchBlock on whole windows of 65000 source-like tokens, where the search
// goes to the end of the window and the index does nearly all of the work:
// unrelated windows, and with Force Deep Search nearly equal and half edited
// ones; with and without Prefer Lines, and a window that wraps round the end
// of the ring. The expected results were recorded from the index search
// alone, which agrees with the direct scan; any change to the
// search that alters a run, a tie or an anchor changes them.

#include "engine/BlockMatcher.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/SharedState.h"
#include "engine/Comparison.h"
#include "engine/MemoryPlan.h"
#include "engine/SideBuffer.h"
#include "engine/WordFlags.h"
#include "settings/SettingsBlock.h"

namespace {

constexpr int32_t windowTokens = 65000;
constexpr int32_t lineTokens = 9;

// Tokens as a tokenizer of program text makes them: a few punctuation tokens
// at a tenth of all positions each, then identifiers of a small vocabulary.
// Only raw mt19937 output is used, which is the same in every library.
struct SourceTokens {
    std::mt19937 random;

    explicit SourceTokens(uint32_t seed) : random(seed) {}
    uint32_t draw(uint32_t below) { return random() % below; }
    Syndrome next() {
        const uint32_t kind = draw(1000);
        if (kind < 110)
            return 0x3B3B3B3Bu;  // ";"
        if (kind < 190)
            return 0xA0282828u;  // "("
        if (kind < 270)
            return 0x29292929u;  // ")"
        if (kind < 330)
            return 0xC02C2C2Cu;  // ","
        return (draw(400) + 1) * 0x9E3779B1u;
    }
};

std::vector<Syndrome> freshText(SourceTokens& tokens) {
    std::vector<Syndrome> text;
    for (int32_t k = 0; k < windowTokens; ++k)
        text.push_back(tokens.next());
    return text;
}

// base with perMille of its tokens edited: deleted, replaced, or preceded by
// an inserted token.
std::vector<Syndrome> editedText(SourceTokens& tokens, const std::vector<Syndrome>& base,
                                 uint32_t perMille) {
    std::vector<Syndrome> text;
    for (size_t k = 0; text.size() < size_t(windowTokens); k = (k + 1) % base.size()) {
        const uint32_t c = tokens.draw(3000);
        if (c < perMille)
            continue;
        if (c < 2 * perMille) {
            text.push_back(tokens.next());
            continue;
        }
        if (c < 3 * perMille)
            text.push_back(tokens.next());
        text.push_back(base[k]);
    }
    text.resize(size_t(windowTokens));
    return text;
}

struct Window {
    std::vector<Syndrome> syndromes;
    std::vector<uint8_t> flags;

    // Loads text as side's pending window from position first, and takes it
    // whole as the block, as the driver does for a window's main block.
    void attach(SideBuffer& side, const std::vector<Syndrome>& text, uint32_t first) {
        syndromes.assign(size_t(ringSize), 0);
        flags.assign(size_t(ringSize), 0);
        side.reset();
        side.syndromes = syndromes.data();
        side.flags = flags.data();
        side.start = side.next = side.lastSettled = first;
        side.indexBase = int32_t(first);
        for (size_t k = 0; k < text.size(); ++k) {
            const uint32_t slot = side.next % uint32_t(ringSize);
            side.syndromes[slot] = text[k];
            side.flags[slot] = uint8_t((k % lineTokens == 0 ? wordLineStart : 0) |
                                       (k % lineTokens == lineTokens - 1 ? wordLineEnd : 0));
            ++side.next;
            ++side.pending;
        }
        side.blockCount = side.pending;
        side.blockStart = side.start;
        side.blockNext = side.next;
        side.blockLast = int32_t(side.lastSettled);
    }

    // FNV-1a over the matched bits of the window, one bit a token.
    uint32_t anchorDigest(const SideBuffer& side) const {
        uint32_t h = 2166136261u;
        for (uint32_t p = side.start; p != side.next; ++p) {
            h ^= (flags[p % uint32_t(ringSize)] & wordMatched) ? 1u : 0u;
            h *= 16777619u;
        }
        return h;
    }
};

struct Case {
    const char* name;
    uint32_t perMille;  // edits of the new window; 0: an unrelated window
    int32_t forceDeep;
    int32_t preferLines;
    uint32_t first;     // position of both windows' first token
    const char* expected;
};

std::string outcome(const Window& o, const Window& n) {
    std::string s = "depth " + std::to_string(matcher.depth);
    s += ", accepted " + std::to_string(matcher.acceptedCount);
    s += ", total " + std::to_string(matcher.total);
    s += ", last " + std::to_string(oldSide.blockLast) + "/" + std::to_string(newSide.blockLast);
    s += ", anchors " + std::to_string(o.anchorDigest(oldSide)) + "/" + std::to_string(n.anchorDigest(newSide));
    return s;
}

TEST(MatcherDeepSearch, WholeWindows) {
    const Case cases[] = {
        {"unrelated", 0, 0, 1, 1,
         "depth 65000, accepted 114, total 369, last 64982/61581, anchors 804053048/697369024"},
        {"unrelated, deep", 0, 1, 0, 1,
         "depth 65000, accepted 36, total 140, last 64881/56366, anchors 1093252328/2914574322"},
        {"unrelated, wrapping the ring", 0, 0, 0, 40001,
         "depth 65000, accepted 67, total 196, last 104743/90483, anchors 2136773015/3706796195"},
        {"1% edited, deep", 10, 1, 1, 1,
         "depth 65000, accepted 703, total 63757, last 64943/64955, anchors 4147229294/350944560"},
        {"50% edited, deep", 500, 1, 0, 1,
         "depth 65000, accepted 6919, total 24272, last 64758/64998, anchors 2592814732/985158210"},
    };
    ringSize = windowTokens;
    listCapacity = windowTokens / 2;
    widestLine = lineTokens;
    abortKey = 0;
    abortComparison = 0;
    std::vector<MatchRecord> list(size_t(listCapacity) + 1);
    matchList = list.data();
    uint32_t seed = 11;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.forceDeepSearchIndex = c.forceDeep;
        settings.preferLinesIndex = c.preferLines;
        SourceTokens tokens(seed++);
        const std::vector<Syndrome> oldText = freshText(tokens);
        const std::vector<Syndrome> newText =
            c.perMille == 0 ? freshText(tokens) : editedText(tokens, oldText, c.perMille);
        Window o, n;
        o.attach(oldSide, oldText, c.first);
        n.attach(newSide, newText, c.first);
        matchBlock();
        EXPECT_EQ(outcome(o, n), c.expected);
    }
    oldSide = SideBuffer{};
    newSide = SideBuffer{};
    matchList = nullptr;
    settings.forceDeepSearchIndex = 0;
    settings.preferLinesIndex = 0;
}

}  // namespace
