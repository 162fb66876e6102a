#include "engine/ComparisonDriver.h"

#include "engine/BlockMatcher.h"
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

int32_t maxPasses = 0;
time_t comparisonTime = 0;
float startSeconds = 0.0f;
float passOneSeconds = 0.0f;
float passTwoSeconds = 0.0f;
float totalSeconds = 0.0f;

namespace {

// Takes the next visible words of a file into its ring until the ring is
// full or the file ends. The shared widestLine and longestLine grow to what
// the file's lines up to the last word taken give (all its lines at its end),
// as if the words were read here.
void fillRing(SideBuffer& side, SideReader& words) {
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
                failComparison(readErrorMessage);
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
    widestLine = std::max(widestLine, widest);
    longestLine = std::max(longestLine, longest);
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

void showProgress() {
    EngineOutlet& outlet = engineOutlet();
    char text[80];
    outlet.setAttribute(attributeReverse);
    std::snprintf(text, sizeof text, " %ld:%ld:%ld", static_cast<long>(wordsDeleted),
                  static_cast<long>(wordsMatched), static_cast<long>(wordsInserted));
    outlet.writeAt(1, 25, attributeReverse, text);
    std::snprintf(text, sizeof text, " %ld:%ld:%ld", static_cast<long>(linesDeleted),
                  static_cast<long>(linesMatched), static_cast<long>(linesInserted));
    outlet.writeAt(20, 25, attributeReverse, text);
}

bool isMatched(const SideBuffer& side, uint32_t position) {
    return side.flags[ringSlotOf(position)] & wordMatched;
}

// Matches the main block of the window: every pending token of both sides.
void matchWindow() {
    for (SideBuffer* side : {&oldSide, &newSide}) {
        side->blockCount = side->pending;
        side->blockStart = side->start;
        side->blockNext = side->next;
        side->blockLast = static_cast<int32_t>(side->lastSettled);
    }
    matcher.found = 0;
    matchBlock();
    for (SideBuffer* side : {&oldSide, &newSide}) {
        side->lastSettled = static_cast<uint32_t>(side->blockLast);
        side->blockStart = side->start;
    }
}

// Walks the settled part of the window and matches every gap between two
// anchors that has tokens on both sides; a gap that yields new anchors is
// walked again, so its smaller gaps are matched in turn.
void matchGaps() {
    int32_t pass = 1;
    uint32_t i = oldSide.start;
    uint32_t j = newSide.start;
    oldSide.blockCount = 0;
    newSide.blockCount = 0;
    for (;;) {
        const bool oldPast = i > oldSide.lastSettled;
        const bool newPast = j > newSide.lastSettled;
        if ((oldPast && newPast) || stopComparison)
            return;
        const bool oldMatched = oldPast || isMatched(oldSide, i);
        const bool newMatched = newPast || isMatched(newSide, j);
        if (!oldMatched && !newMatched) {
            ++i;
            ++j;
            oldSide.blockCount += 1;
            newSide.blockCount += 1;
        } else if (!oldMatched) {
            ++i;
            oldSide.blockCount += 1;
        } else if (!newMatched) {
            ++j;
            newSide.blockCount += 1;
        } else if (oldSide.blockCount == 0 || newSide.blockCount == 0) {
            // No gap, or a gap on one side only, which nothing can match.
            ++i;
            ++j;
            oldSide.blockCount = 0;
            newSide.blockCount = 0;
            oldSide.blockStart = i;
            newSide.blockStart = j;
        } else {
            pass += 1;
            matcher.found = 0;
            matchBlock();
            maxPasses = std::max(maxPasses, pass);
            if (matcher.found) {
                i = oldSide.blockStart;
                j = newSide.blockStart;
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
void checkSourceUnchanged(FILE* stream, const struct stat& before) {
    struct stat now = {};
    if (stream == nullptr || fstat(fileno(stream), &now) != 0 || !S_ISREG(now.st_mode) || !S_ISREG(before.st_mode))
        return;
    if (now.st_size != before.st_size || now.st_mtim.tv_sec != before.st_mtim.tv_sec ||
        now.st_mtim.tv_nsec != before.st_mtim.tv_nsec)
        failComparison(sourceChangedMessage);
}

}  // namespace

float processorSeconds() {
    return static_cast<float>(static_cast<double>(std::clock()) / CLOCKS_PER_SEC);
}

void runComparison() {
    {
        // Each file is read on a thread of its own; the threads end with
        // this block, before anything else touches the readers or sources.
        SideReader oldWords(oldReader);
        SideReader newWords(newReader);
        for (;;) {
            fillRing(oldSide, oldWords);
            fillRing(newSide, newWords);
            rebase(oldSide);
            rebase(newSide);
            showProgress();
            if ((oldSide.pending <= 0 && newSide.pending <= 0) || stopComparison || abortComparison ||
                comparisonFailed)
                break;
            matchWindow();
            matchGaps();
            settleIndex(oldSide);
            settleIndex(newSide);
            emitResults();
        }
    }
    endMode = codeEnd;
    emitResults();
    checkSourceUnchanged(oldSourceStream, oldFileStat);
    checkSourceUnchanged(newSourceStream, newFileStat);

    passOneSeconds = processorSeconds() - startSeconds;
    totalSeconds = passOneSeconds;
    passTwoSeconds = 0.0f;

    engineOutlet().setAttribute(attributeReverse);
    engineOutlet().jobFinished();
}

int formatStatisticsLine(int index, char* buffer, std::size_t size) {
    switch (index) {
    case 0:
        return std::snprintf(buffer, size, "THAT'S ALL FOLKS %6lu DEL %6lu MAT %6lu INS %5d DEP %5d PAS\n",
                             static_cast<unsigned long>(wordsDeleted), static_cast<unsigned long>(wordsMatched),
                             static_cast<unsigned long>(wordsInserted), maxDepth, maxPasses);
    case 1:
        return std::snprintf(buffer, size, "                 %6lu DEL %6lu MAT %6lu INS\n",
                             static_cast<unsigned long>(linesDeleted), static_cast<unsigned long>(linesMatched),
                             static_cast<unsigned long>(linesInserted));
    default:
        return std::snprintf(buffer, size, "%23.2f TOT%7.2f ONE%7.2f TWO\n", static_cast<double>(totalSeconds),
                             static_cast<double>(passOneSeconds), static_cast<double>(passTwoSeconds));
    }
}
