/*
 * Brings a comparison to the state runComparison expects, in three steps that share the Comparison
 * object and the settings. prepareCycle allocates arrays that c.arrays owns while both sides and
 * matchList merely point to them, so freeComparisonArrays has to clear those pointers too.
 * prepareJob comes last, because the driver measures its time and checks the sources against what
 * is recorded there. Trouble with the sink or a second stream sets stopComparison instead of
 * returning early; only missing memory ends the process.
 */
#include "engine/ComparisonPrepare.h"

#include "common/MessageLine.h"
#include "engine/BlockMatcher.h"
#include "engine/Comparison.h"
#include "engine/ComparisonDriver.h"
#include "engine/KeywordTable.h"
#include "engine/LineCode.h"
#include "engine/MemoryPlan.h"
#include "engine/ResultEmitter.h"
#include "engine/SideBuffer.h"
#include "engine/TextReader.h"
#include "engine/WorkFiles.h"
#include "settings/SettingsBlock.h"

#include <cstdlib>
#include <new>
#include <string>

namespace {

// The empty parentheses zero the elements. A failure only ever clears ok, so one flag can cover a
// row of calls and be tested once after them.
template <typename T>
T* allocate(int32_t count, bool& ok) {
    T* p = new (std::nothrow) T[count]();
    if (p == nullptr)
        ok = false;
    return p;
}

[[noreturn]] void notEnoughMemory() {
    std::fputs(" *** Not enough memory to run *** ", stdout);
    std::fflush(stdout);
    std::exit(0);
}

// A null stream leaves the mode zero, which is no regular file, so checkSourceUnchanged later
// passes over that source.
void takeStatus(FILE* stream, struct stat& status) {
    status = {};
    if (stream != nullptr)
        fstat(fileno(stream), &status);
}

// A new stream on the very file that first reads, with a position of its
// own: the file its descriptor holds, opened again through /proc, so that
// the name it was opened by (a device name such as NUL, a relative name, a
// file renamed since) does not matter. Without /proc the path serves, but
// only while it still names that file. Null when neither does.
FILE* reopenSameFile(FILE* first, const char* path) {
    struct stat opened {};
    if (first == nullptr || fstat(fileno(first), &opened) != 0)
        return nullptr;
    const std::string held = "/proc/self/fd/" + std::to_string(fileno(first));
    for (const char* candidate : {held.c_str(), path}) {
        if (candidate == nullptr)
            continue;
        FILE* stream = std::fopen(candidate, "re");
        if (stream == nullptr)
            continue;
        struct stat now {};
        // Device and inode together identify a file, so a path that now leads to a replacement is
        // refused.
        if (fstat(fileno(stream), &now) == 0 && now.st_dev == opened.st_dev && now.st_ino == opened.st_ino)
            return stream;
        std::fclose(stream);
    }
    return nullptr;
}

// Opens a second stream on the file of first for the second readers; a
// source that can no longer be opened fails the comparison.
void openSecondStream(Comparison& c, FILE*& stream, FILE* first, const char* path) {
    closeStream(stream);
    stream = reopenSameFile(first, path);
    if (stream == nullptr) {
        failComparison(c, sourceChangedMessage);
        // runComparison then leaves its loop before matching the first window.
        c.stopComparison = 1;
        return;
    }
    bufferStream(stream);
}

}  // namespace

// For 524288 and 65000 the rounded value 524200 is larger, so b comes back, itself unrounded.
int32_t roundedCap(int32_t a, int32_t b) {
    int32_t rounded = 100 * (a / 100);
    return rounded < b ? rounded : b;
}

bool comparisonArraysAllocated(const Comparison& c) {
    return c.allocated;
}

void freeComparisonArrays(Comparison& c) {
    if (!c.allocated)
        return;
    delete[] c.arrays.oldSyndromes;
    delete[] c.arrays.newSyndromes;
    delete[] c.arrays.oldFlags;
    delete[] c.arrays.newFlags;
    delete[] c.arrays.matchList;
    c.arrays = {};
    for (SideBuffer* side : {&c.oldSide, &c.newSide}) {
        side->syndromes = nullptr;
        side->flags = nullptr;
    }
    c.matchList = nullptr;
    // Clearing this makes a repeated call harmless, such as the destructor's after an explicit
    // free.
    c.allocated = false;
}

void prepareCycle(Comparison& c) {
    memoryBudget = 16777216;
    maxPositions = roundedCap(524288, 65000);
    ringSize = maxPositions;
    listCapacity = maxPositions / 2;
    if (maxPositions < 100)
        notEnoughMemory();
    // Both quotients, 2097100 and 209700 once rounded, exceed 200000, so that is the result.
    maxDisplayRecords = roundedCap(memoryBudget / 8, roundedCap(memoryBudget / 80, 200000));

    // A cycle that went back to the prompts without a comparison still holds
    // its arrays.
    freeComparisonArrays(c);
    const int32_t n = maxPositions;
    bool ok = true;
    c.arrays.oldSyndromes = allocate<Syndrome>(n, ok);
    c.arrays.newSyndromes = allocate<Syndrome>(n, ok);
    c.arrays.oldFlags = allocate<uint8_t>(n, ok);
    c.arrays.newFlags = allocate<uint8_t>(n, ok);
    c.arrays.matchList = allocate<MatchRecord>(listCapacity + 1, ok);
    // Set before the check so that a partial allocation is freed too; delete[] accepts the null
    // pointers among them.
    c.allocated = true;
    if (!ok) {
        freeComparisonArrays(c);
        notEnoughMemory();
    }

    c.oldSide.syndromes = c.arrays.oldSyndromes;
    c.oldSide.flags = c.arrays.oldFlags;
    c.newSide.syndromes = c.arrays.newSyndromes;
    c.newSide.flags = c.arrays.newFlags;
    c.matchList = c.arrays.matchList;
    c.oldSide.reset();
    c.newSide.reset();
}

void prepareType(Comparison& c) {
    c.oldReader.reset(comparePass);
    c.newReader.reset(comparePass);
    compileKeywords(c.tables);
    // prepareJob opens the second streams by the same setting, so it has to keep its value between
    // the two steps.
    if (settings.secondPassNeeded) {
        c.oldSecondReader.reset(secondPass);
        c.newSecondReader.reset(secondPass);
    }
}

void prepareJob(Comparison& c, const char* oldPath, const char* newPath) {
    c.times.comparisonTime = std::time(nullptr);
    c.times.startSeconds = processorSeconds();

    c.counts.wordsInserted = 0;
    c.counts.wordsMatched = 0;
    c.counts.wordsDeleted = 0;
    c.counts.linesInserted = 0;
    c.counts.linesMatched = 0;
    c.counts.linesDeleted = 0;
    // Cleared before the sink and the second streams are opened, since a failure there raises them
    // again.
    c.abortComparison = 0;
    c.stopComparison = 0;
    c.comparisonFailed = 0;
    c.workFileWriteFailed = 0;
    c.endMode = ' ';
    resetEmitter(c);

    // The wiring goes on after a failure, because runComparison still calls emitResults once with
    // codeEnd.
    if (!c.sink->open())
        c.stopComparison = 1;
    c.oldWordCodes.attach(*c.sink, ResultStream::oldWords);
    c.newWordCodes.attach(*c.sink, ResultStream::newWords);
    c.alignmentCodes.attach(*c.sink, ResultStream::alignment);
    c.oldLineCodes.attach(*c.sink, ResultStream::oldLines);
    c.newLineCodes.attach(*c.sink, ResultStream::newLines);

    bufferStream(c.oldSourceStream);
    bufferStream(c.newSourceStream);
    if (settings.secondPassNeeded) {
        openSecondStream(c, c.oldSecondStream, c.oldSourceStream, oldPath);
        openSecondStream(c, c.newSecondStream, c.newSourceStream, newPath);
    }

    // A reader holds the address of the stream pointer, not the stream, so a later change of the
    // pointer reaches it.
    c.oldReader.source = &c.oldSourceStream;
    c.oldReader.codeStream = &oldWordCodeFile;
    c.newReader.source = &c.newSourceStream;
    c.newReader.codeStream = &newWordCodeFile;
    c.oldSecondReader.source = &c.oldSecondStream;
    c.newSecondReader.source = &c.newSecondStream;

    takeStatus(c.oldSourceStream, c.oldFileStat);
    takeStatus(c.newSourceStream, c.newFileStat);
}

bool comparisonArraysAllocated() {
    return comparisonArraysAllocated(theComparison);
}

void freeComparisonArrays() {
    freeComparisonArrays(theComparison);
}

void prepareCycle() {
    prepareCycle(theComparison);
}

void prepareType() {
    prepareType(theComparison);
}

void prepareJob(const char* oldPath, const char* newPath) {
    prepareJob(theComparison, oldPath, newPath);
}
