// matchBlock on one full window per side (65000 tokens): nearly equal
// windows (1% of the tokens edited), half edited, and unrelated windows; each
// with the normal stop rule and with Force Deep Search, which searches the
// whole window. The words are drawn evenly from a vocabulary, or as in
// program text, where a few punctuation tokens stand at a tenth of all
// positions each: the case that makes the deep search expensive.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/BlockMatcher.h"
#include "engine/Comparison.h"
#include "engine/MemoryPlan.h"
#include "engine/SideBuffer.h"
#include "engine/WordFlags.h"
#include "settings/SettingsBlock.h"

namespace {

constexpr int32_t windowTokens = 65000;
constexpr int32_t vocabulary = 4000;  // distinct words of the texts
constexpr int32_t lineWords = 8;      // words per line

struct Window {
    std::vector<Syndrome> syndromes;
    std::vector<uint8_t> flags;
};

bool sourceLike = false;  // how randomWord draws

// One word: from the vocabulary evenly, or source-like: ";" at 11%, "(" and
// ")" at 8% each, "," at 6%, else one of 400 identifiers.
Syndrome randomWord(std::mt19937& random) {
    if (!sourceLike)
        return std::uniform_int_distribution<uint32_t>(0, vocabulary - 1)(random) * 0x9E3779B1u;
    const uint32_t kind = random() % 1000;
    if (kind < 110)
        return 0x3B3B3B3Bu;
    if (kind < 190)
        return 0xA0282828u;
    if (kind < 270)
        return 0x29292929u;
    if (kind < 330)
        return 0xC02C2C2Cu;
    return (random() % 400 + 1) * 0x9E3779B1u;
}

// A text of random words, in lines of lineWords words.
std::vector<Syndrome> randomText(std::mt19937& random, int32_t tokens) {
    std::vector<Syndrome> text;
    for (int32_t k = 0; k < tokens; ++k)
        text.push_back(randomWord(random));
    return text;
}

// base with a share of its tokens edited: each edit deletes a token, replaces
// it by another word, or inserts one before it. Cut to the window size.
std::vector<Syndrome> edited(std::mt19937& random, const std::vector<Syndrome>& base, double share) {
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    std::vector<Syndrome> text;
    for (size_t k = 0; text.size() < size_t(windowTokens); k = (k + 1) % base.size()) {
        const double c = chance(random);
        if (c < share / 3)
            continue;
        if (c < 2 * share / 3) {
            text.push_back(randomWord(random));
            continue;
        }
        if (c < share)
            text.push_back(randomWord(random));
        text.push_back(base[k]);
    }
    text.resize(windowTokens);
    return text;
}

void attach(SideBuffer& side, Window& w, const std::vector<Syndrome>& text) {
    w.syndromes.assign(size_t(ringSize), 0);
    w.flags.assign(size_t(ringSize), 0);
    side.reset();
    side.syndromes = w.syndromes.data();
    side.flags = w.flags.data();
    for (int32_t k = 0; k < int32_t(text.size()); ++k) {
        const uint32_t slot = side.next % uint32_t(ringSize);
        side.syndromes[slot] = text[size_t(k)];
        side.flags[slot] = uint8_t((k % lineWords == 0 ? wordLineStart : 0) |
                                   (k % lineWords == lineWords - 1 ? wordLineEnd : 0));
        ++side.next;
        ++side.pending;
    }
}

// A fresh window: the whole of both sides is the block, no index yet.
void takeWindow(SideBuffer& side) {
    side.blockCount = side.pending;
    side.blockStart = side.start;
    side.blockNext = side.next;
    side.blockLast = int32_t(side.lastSettled);
    side.indexValid = 0;
    side.indexPrefix = 0;
}

// range(0): percent of the new window edited; 100 means unrelated windows.
// range(1): Force Deep Search. range(2): source-like words.
void matchWindow(benchmark::State& state) {
    sourceLike = state.range(2) != 0;
    ringSize = windowTokens;
    listCapacity = windowTokens / 2;
    widestLine = lineWords;
    settings.preferLinesIndex = 1;
    settings.forceDeepSearchIndex = int32_t(state.range(1));
    std::mt19937 random(12345);
    const std::vector<Syndrome> oldText = randomText(random, windowTokens);
    const std::vector<Syndrome> newText =
        state.range(0) >= 100 ? randomText(random, windowTokens)
                              : edited(random, oldText, double(state.range(0)) / 100.0);
    Window oldWindow, newWindow;
    std::vector<MatchRecord> list(static_cast<size_t>(listCapacity) + 1);
    attach(oldSide, oldWindow, oldText);
    attach(newSide, newWindow, newText);
    matchList = list.data();

    for (auto _ : state) {
        takeWindow(oldSide);
        takeWindow(newSide);
        matchBlock();
        benchmark::DoNotOptimize(matcher.total);
    }
    state.counters["depth"] = matcher.depth;
    state.counters["accepted"] = matcher.acceptedCount;
    state.counters["total"] = matcher.total;
}

}  // namespace

BENCHMARK(matchWindow)
    ->ArgsProduct({{1, 50, 100}, {0, 1}, {0, 1}})
    ->ArgNames({"edited%", "deep", "source"})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
