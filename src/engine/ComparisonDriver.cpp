#include "engine/ComparisonDriver.h"

#include "engine/BlockMatcher.h"
#include "engine/Comparison.h"
#include "engine/ComparisonPrepare.h"
#include "engine/EngineOutlet.h"
#include "engine/LineCode.h"
#include "engine/MemoryPlan.h"
#include "engine/ResultEmitter.h"
#include "engine/SideBuffer.h"
#include "engine/SideReader.h"
#include "engine/TextReader.h"
#include "engine/WordFlags.h"
#include "engine/WorkFiles.h"

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>

namespace {

// Takes the next visible words of a file into its ring until the ring is
// full or the file ends. The comparison's widestLine and longestLine grow to
// what the file's lines up to the last word taken give (all its lines at its
// end), as if the words were read here.
void fillRing(Comparison& c, SideBuffer& side, SideReader& words) {
    const int32_t ring = ringSize;
    int32_t widest = 0;
    int32_t longest = 0;
    while (!side.atEnd && side.pending < ring) {
        ReadWord word;
        if (!words.take(word)) {
            side.atEnd = 1;
            widest = words.endWidest();
            longest = words.endLongest();
            if (words.readFailed())
                failComparison(c, readErrorMessage);
            break;
        }
        const uint32_t slot = ringSlotOf(side.next);
        side.syndromes[slot] = word.syndrome;
        side.flags[slot] = word.flags;
        side.next += 1;
        side.pending += 1;
        widest = word.widest;
        longest = word.longest;
    }
    c.widths.widestLine = std::max(c.widths.widestLine, widest);
    c.widths.longestLine = std::max(c.widths.longestLine, longest);
}

// Keeps positions below three rings: once next reaches two rings, every
// position of the side moves down by a multiple of the ring, so that no ring
// slot changes.
void rebase(SideBuffer& side) {
    const uint32_t ring = static_cast<uint32_t>(ringSize);
    if (side.next < 2 * ring)
        return;
    const uint32_t newStart = ring + side.start % ring;
    const uint32_t shift = side.start - newStart;
    side.start = newStart;
    side.next -= shift;
    side.lastSettled -= shift;
    // The index remembers the start of its last refresh; it moves with the
    // positions so that what it still holds stays valid.
    if (side.indexPrefix > 0)
        side.indexBase = static_cast<int32_t>(static_cast<uint32_t>(side.indexBase) - shift);
    else
        side.indexBase = static_cast<int32_t>(side.start);
}

bool isMatched(const SideBuffer& side, uint32_t position) {
    return side.flags[ringSlotOf(position)] & wordMatched;
}

// Matches the main block of the window: every pending token of both sides.
void matchWindow(Comparison& c) {
    for (SideBuffer* side : {&c.oldSide, &c.newSide}) {
        side->blockCount = side->pending;
        side->blockStart = side->start;
        side->blockNext = side->next;
        side->blockLast = static_cast<int32_t>(side->lastSettled);
    }
    c.matcher.found = 0;
    matchBlock(c);
    for (SideBuffer* side : {&c.oldSide, &c.newSide}) {
        side->lastSettled = static_cast<uint32_t>(side->blockLast);
        side->blockStart = side->start;
    }
}

// Walks the settled part of the window and matches every gap between two
// anchors that has tokens on both sides; a gap that yields new anchors is
// walked again, so its smaller gaps are matched in turn.
void matchGaps(Comparison& c) {
    int32_t pass = 1;
    uint32_t i = c.oldSide.start;
    uint32_t j = c.newSide.start;
    c.oldSide.blockCount = 0;
    c.newSide.blockCount = 0;
    for (;;) {
        const bool oldPast = i > c.oldSide.lastSettled;
        const bool newPast = j > c.newSide.lastSettled;
        if ((oldPast && newPast) || c.stopComparison)
            return;
        const bool oldMatched = oldPast || isMatched(c.oldSide, i);
        const bool newMatched = newPast || isMatched(c.newSide, j);
        if (!oldMatched && !newMatched) {
            ++i;
            ++j;
            c.oldSide.blockCount += 1;
            c.newSide.blockCount += 1;
        } else if (!oldMatched) {
            ++i;
            c.oldSide.blockCount += 1;
        } else if (!newMatched) {
            ++j;
            c.newSide.blockCount += 1;
        } else if (c.oldSide.blockCount == 0 || c.newSide.blockCount == 0) {
            // No gap, or a gap on one side only, which nothing can match.
            ++i;
            ++j;
            c.oldSide.blockCount = 0;
            c.newSide.blockCount = 0;
            c.oldSide.blockStart = i;
            c.newSide.blockStart = j;
        } else {
            pass += 1;
            c.matcher.found = 0;
            matchBlock(c);
            c.maxPasses = std::max(c.maxPasses, pass);
            if (c.matcher.found) {
                i = c.oldSide.blockStart;
                j = c.newSide.blockStart;
            }
            pass = 1;
        }
    }
}

// What the index holds of the pending tokens shrinks by what was settled.
void settleIndex(SideBuffer& side) {
    const int64_t settled = static_cast<int64_t>(side.lastSettled) - side.start + 1;
    side.indexPrefix = static_cast<int32_t>(std::max<int64_t>(side.indexPrefix - settled, 0));
    side.indexValid = 0;
}

// A source that changed between the start and the end of the comparison
// fails it: its result does not describe the file as it is now.
void checkSourceUnchanged(Comparison& c, FILE* stream, const struct stat& before) {
    struct stat now = {};
    if (stream == nullptr || fstat(fileno(stream), &now) != 0 || !S_ISREG(now.st_mode) || !S_ISREG(before.st_mode))
        return;
    if (now.st_size != before.st_size || now.st_mtim.tv_sec != before.st_mtim.tv_sec ||
        now.st_mtim.tv_nsec != before.st_mtim.tv_nsec)
        failComparison(c, sourceChangedMessage);
}

}  // namespace

float processorSeconds() {
    return static_cast<float>(static_cast<double>(std::clock()) / CLOCKS_PER_SEC);
}

void runComparison(Comparison& c) {
    EngineOutlet& outlet = engineOutlet();
    outlet.comparisonStarted();
    {
        // Each file is read on a thread of its own; the threads end with
        // this block, before anything else touches the readers or sources.
        SideReader oldWords(c.oldReader);
        SideReader newWords(c.newReader);
        for (;;) {
            fillRing(c, c.oldSide, oldWords);
            fillRing(c, c.newSide, newWords);
            rebase(c.oldSide);
            rebase(c.newSide);
            outlet.progress(c.counts);
            if ((c.oldSide.pending <= 0 && c.newSide.pending <= 0) || c.stopComparison || c.abortComparison ||
                c.comparisonFailed)
                break;
            matchWindow(c);
            matchGaps(c);
            settleIndex(c.oldSide);
            settleIndex(c.newSide);
            emitResults(c);
        }
    }
    c.endMode = codeEnd;
    emitResults(c);
    checkSourceUnchanged(c, c.oldSourceStream, c.oldFileStat);
    checkSourceUnchanged(c, c.newSourceStream, c.newFileStat);

    c.times.passOneSeconds = processorSeconds() - c.times.startSeconds;
    c.times.totalSeconds = c.times.passOneSeconds;
    c.times.passTwoSeconds = 0.0f;

    outlet.comparisonEnded();
}

int formatStatisticsLine(const Comparison& c, int index, char* buffer, std::size_t size) {
    switch (index) {
    case 0:
        return std::snprintf(buffer, size, "THAT'S ALL FOLKS %6lu DEL %6lu MAT %6lu INS %5d DEP %5d PAS\n",
                             static_cast<unsigned long>(c.counts.wordsDeleted),
                             static_cast<unsigned long>(c.counts.wordsMatched),
                             static_cast<unsigned long>(c.counts.wordsInserted), c.maxDepth, c.maxPasses);
    case 1:
        return std::snprintf(buffer, size, "                 %6lu DEL %6lu MAT %6lu INS\n",
                             static_cast<unsigned long>(c.counts.linesDeleted),
                             static_cast<unsigned long>(c.counts.linesMatched),
                             static_cast<unsigned long>(c.counts.linesInserted));
    default:
        return std::snprintf(buffer, size, "%23.2f TOT%7.2f ONE%7.2f TWO\n",
                             static_cast<double>(c.times.totalSeconds), static_cast<double>(c.times.passOneSeconds),
                             static_cast<double>(c.times.passTwoSeconds));
    }
}

void runComparison() {
    runComparison(theComparison);
}

int formatStatisticsLine(int index, char* buffer, std::size_t size) {
    return formatStatisticsLine(theComparison, index, buffer, size);
}
