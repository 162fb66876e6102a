#pragma once
// The state of a comparison, in one object: its sources and readers, both
// sides' rings and the matcher's state, the emitter's state and counters,
// the flags and clocks that say how it went, and the arrays of its cycle.
// The engine's steps (prepareCycle, prepareType, prepareJob, runComparison,
// matchBlock, emitResults) work on it; what they leave is read afterwards by
// the display pass, the reports, the merged save and the exit statistics.
//
// The program has one, theComparison, made before anything runs and kept for
// the whole run: the prepare steps set it up for each comparison field by
// field, so what a comparison leaves lasts until the next one, and what lasts
// longer (the largest depth and pass, forceTabExpansion of the comparison
// readers, the index bookkeeping from window to window) lasts as it always
// has. Tests may make objects of their own.

#include "common/Syndrome.h"
#include "engine/BlockLevels.h"
#include "engine/BlockMatcher.h"
#include "engine/CharacterTables.h"
#include "engine/CodeBuffer.h"
#include "engine/ComparisonCounts.h"
#include "engine/LineCodeWriter.h"
#include "engine/ResultEmitter.h"
#include "engine/ResultSink.h"
#include "engine/SideBuffer.h"
#include "engine/TextReader.h"
#include "engine/WorkFiles.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <sys/stat.h>

// The size of a cache line. While a comparison runs, each file's reader works
// on a thread of its own: what one thread writes must not share a line with
// what another reads, or every write takes the line from the other core.
inline constexpr std::size_t cacheLineSize = 64;

// When the comparison started (seconds since 1970), and the processor
// seconds of its parts: startSeconds is taken by prepareJob, passOneSeconds
// is the comparison itself, passTwoSeconds the display preparation that
// follows, totalSeconds their sum.
struct ComparisonTimes {
    time_t comparisonTime = 0;
    float startSeconds = 0.0f;
    float passOneSeconds = 0.0f;
    float passTwoSeconds = 0.0f;
    float totalSeconds = 0.0f;
};

// The five comparison arrays of one cycle, allocated by prepareCycle with
// the sizes of the memory plan and handed to the sides and the match list.
struct ComparisonArrays {
    Syndrome* oldSyndromes = nullptr;
    Syndrome* newSyndromes = nullptr;
    uint8_t* oldFlags = nullptr;
    uint8_t* newFlags = nullptr;
    MatchRecord* matchList = nullptr;
};

struct Comparison {
    constexpr Comparison() = default;
    // Frees the arrays of the cycle, if any.
    ~Comparison();
    Comparison(const Comparison&) = delete;
    Comparison& operator=(const Comparison&) = delete;

    // The sources, opened for reading by the caller (the prompts, or the
    // probe) and closed by it at the end of the cycle.
    FILE* oldSourceStream = nullptr;
    FILE* newSourceStream = nullptr;
    // Second streams on the same files for the second readers; opened by
    // prepareJob when the second pass is needed, on the file each source
    // stream holds (not on a name), closed by the result emitter at the end
    // of the comparison.
    FILE* oldSecondStream = nullptr;
    FILE* newSecondStream = nullptr;
    // The status of the two sources when the comparison started.
    struct stat oldFileStat = {};
    struct stat newFileStat = {};

    // The reader side: the tables all four readers translate and split with,
    // and the widths their lines had. oldReader and newReader feed the
    // comparison and later the display, listing and merged save;
    // oldSecondReader and newSecondReader read the files a second time in
    // step with the result emitter. Each on lines of its own (cacheLineSize).
    alignas(cacheLineSize) CharacterTables tables;
    alignas(cacheLineSize) TextReader oldReader{tables, widths};
    alignas(cacheLineSize) TextReader newReader{tables, widths};
    alignas(cacheLineSize) TextReader oldSecondReader{tables, widths};
    alignas(cacheLineSize) TextReader newSecondReader{tables, widths};
    // Raised by the thread that takes the words while the readers run on
    // threads of their own.
    alignas(cacheLineSize) LineWidths widths;

    // The two sides of the matcher, and the index search's levels of each
    // side.
    SideBuffer oldSide;
    SideBuffer newSide;
    block_levels::BlockLevels oldLevels;
    block_levels::BlockLevels newLevels;

    // listCapacity + 1 records. Entry 0 is a zero record; entries 1 ..
    // acceptedCount are the accepted matches in chain order, each wholly
    // before the next in both sides.
    MatchRecord* matchList = nullptr;
    // The tied longest runs of the current depth, entries 1 .. 4 (0 unused).
    MatchRecord matchCandidates[5];
    // The working state of one matchBlock call; rebuilt by every call.
    MatcherState matcher;
    // Deepest depth reached by any matchBlock call, and the largest pass
    // counter at which a gap was matched. Never cleared: over the whole run.
    int32_t maxDepth = 0;
    int32_t maxPasses = 0;

    // The arrays of the cycle, while allocated.
    ComparisonArrays arrays;
    bool allocated = false;

    // Where the results go (the program's work files unless told otherwise
    // before prepareJob), and the five streams on their way there.
    ResultSink* sink = &workFileSink;
    CodeBuffer oldWordCodes;
    CodeBuffer newWordCodes;
    CodeBuffer alignmentCodes;
    CodeBuffer oldLineCodes;
    CodeBuffer newLineCodes;

    ComparisonCounts counts;
    // The emitter: the line-code writers, each file's emitter side, and
    // whether the second pass runs (given up when a second reader can no
    // longer follow its file; the comparison has failed then).
    LineCodeWriter oldLineWriter{.codes = &oldLineCodes};
    LineCodeWriter newLineWriter{.codes = &newLineCodes};
    EmitterSide oldEmitter{oldSide, oldSecondReader, oldLineWriter, oldWordCodes, counts.wordsDeleted,
                           counts.linesDeleted};
    EmitterSide newEmitter{newSide, newSecondReader, newLineWriter, newWordCodes, counts.wordsInserted,
                           counts.linesInserted};
    bool secondPassOn = false;

    // Set once Escape was seen during the comparison.
    int32_t abortComparison = 0;
    // Set when a work file could not be made: the comparison does not run.
    int32_t stopComparison = 0;
    // Set when the comparison failed on its sources (a read error, a source
    // that changed while it was compared); the reason is in messageLine. The
    // work files are still well formed, but the result must not be shown.
    int32_t comparisonFailed = 0;
    // Set when the sink lost bytes of a stream (a work file that could not
    // be written: its error indicator is cleared by the rewind at its end).
    int32_t workFileWriteFailed = 0;
    // Blank while the comparison runs; the driver sets it to codeEnd for the
    // final call of the result emitter.
    char endMode = ' ';

    ComparisonTimes times;
};

// The program's comparison.
extern constinit Comparison theComparison;
inline Comparison& currentComparison() {
    return theComparison;
}

// The program's comparison under the names the rest of the program reads.
inline constexpr FILE*& oldSourceStream = theComparison.oldSourceStream;
inline constexpr FILE*& newSourceStream = theComparison.newSourceStream;
inline constexpr FILE*& oldSecondStream = theComparison.oldSecondStream;
inline constexpr FILE*& newSecondStream = theComparison.newSecondStream;
inline constexpr struct stat& oldFileStat = theComparison.oldFileStat;
inline constexpr struct stat& newFileStat = theComparison.newFileStat;

inline constexpr int32_t& widestLine = theComparison.widths.widestLine;
inline constexpr int32_t& longestLine = theComparison.widths.longestLine;
inline constexpr TextReader& oldReader = theComparison.oldReader;
inline constexpr TextReader& newReader = theComparison.newReader;
inline constexpr TextReader& oldSecondReader = theComparison.oldSecondReader;
inline constexpr TextReader& newSecondReader = theComparison.newSecondReader;

inline constexpr SideBuffer& oldSide = theComparison.oldSide;
inline constexpr SideBuffer& newSide = theComparison.newSide;
inline constexpr MatchRecord*& matchList = theComparison.matchList;
inline constexpr MatchRecord (&matchCandidates)[5] = theComparison.matchCandidates;
inline constexpr MatcherState& matcher = theComparison.matcher;
inline constexpr int32_t& maxDepth = theComparison.maxDepth;

inline constexpr int64_t& wordsDeleted = theComparison.counts.wordsDeleted;
inline constexpr int64_t& wordsMatched = theComparison.counts.wordsMatched;
inline constexpr int64_t& wordsInserted = theComparison.counts.wordsInserted;
inline constexpr int64_t& linesDeleted = theComparison.counts.linesDeleted;
inline constexpr int64_t& linesMatched = theComparison.counts.linesMatched;
inline constexpr int64_t& linesInserted = theComparison.counts.linesInserted;
inline constexpr LineCodeWriter& oldLineWriter = theComparison.oldLineWriter;
inline constexpr LineCodeWriter& newLineWriter = theComparison.newLineWriter;

inline constexpr int32_t& abortComparison = theComparison.abortComparison;
inline constexpr int32_t& stopComparison = theComparison.stopComparison;
inline constexpr int32_t& comparisonFailed = theComparison.comparisonFailed;
inline constexpr int32_t& workFileWriteFailed = theComparison.workFileWriteFailed;
inline constexpr char& endMode = theComparison.endMode;

inline constexpr float& startSeconds = theComparison.times.startSeconds;
inline constexpr float& passOneSeconds = theComparison.times.passOneSeconds;
inline constexpr float& passTwoSeconds = theComparison.times.passTwoSeconds;
inline constexpr float& totalSeconds = theComparison.times.totalSeconds;
