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

constexpr ComparisonArrays& arrays = theComparison.arrays;
constexpr bool& allocated = theComparison.allocated;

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
        if (fstat(fileno(stream), &now) == 0 && now.st_dev == opened.st_dev && now.st_ino == opened.st_ino)
            return stream;
        std::fclose(stream);
    }
    return nullptr;
}

// Opens a second stream on the file of first for the second readers; a
// source that can no longer be opened fails the comparison.
void openSecondStream(FILE*& stream, FILE* first, const char* path) {
    closeStream(stream);
    stream = reopenSameFile(first, path);
    if (stream == nullptr) {
        failComparison(sourceChangedMessage);
        stopComparison = 1;
        return;
    }
    bufferStream(stream);
}

}  // namespace

int32_t roundedCap(int32_t a, int32_t b) {
    int32_t rounded = 100 * (a / 100);
    return rounded < b ? rounded : b;
}

bool comparisonArraysAllocated() {
    return allocated;
}

void freeComparisonArrays() {
    if (!allocated)
        return;
    delete[] arrays.oldSyndromes;
    delete[] arrays.newSyndromes;
    delete[] arrays.oldFlags;
    delete[] arrays.newFlags;
    delete[] arrays.mergeScratch;
    delete[] arrays.oldIndex;
    delete[] arrays.newIndex;
    delete[] arrays.matchList;
    arrays = {};
    for (SideBuffer* side : {&oldSide, &newSide}) {
        side->syndromes = nullptr;
        side->flags = nullptr;
        side->sortedIndex = nullptr;
    }
    theComparison.mergeScratch = nullptr;
    matchList = nullptr;
    allocated = false;
}

void prepareCycle() {
    memoryBudget = 16777216;
    maxPositions = roundedCap(524288, 65000);
    ringSize = maxPositions;
    listCapacity = maxPositions / 2;
    if (maxPositions < 100)
        notEnoughMemory();
    maxDisplayRecords = roundedCap(memoryBudget / 8, roundedCap(memoryBudget / 80, 200000));

    // A cycle that went back to the prompts without a comparison still holds
    // its arrays.
    freeComparisonArrays();
    const int32_t n = maxPositions;
    bool ok = true;
    arrays.oldSyndromes = allocate<Syndrome>(n, ok);
    arrays.newSyndromes = allocate<Syndrome>(n, ok);
    arrays.oldFlags = allocate<uint8_t>(n, ok);
    arrays.newFlags = allocate<uint8_t>(n, ok);
    arrays.mergeScratch = allocate<int32_t>(n, ok);
    arrays.oldIndex = allocate<int32_t>(n, ok);
    arrays.newIndex = allocate<int32_t>(n, ok);
    arrays.matchList = allocate<MatchRecord>(listCapacity + 1, ok);
    allocated = true;
    if (!ok) {
        freeComparisonArrays();
        notEnoughMemory();
    }

    oldSide.syndromes = arrays.oldSyndromes;
    oldSide.flags = arrays.oldFlags;
    oldSide.sortedIndex = arrays.oldIndex;
    newSide.syndromes = arrays.newSyndromes;
    newSide.flags = arrays.newFlags;
    newSide.sortedIndex = arrays.newIndex;
    theComparison.mergeScratch = arrays.mergeScratch;
    matchList = arrays.matchList;
    oldSide.reset();
    newSide.reset();
}

void prepareType() {
    oldReader.reset(comparePass);
    newReader.reset(comparePass);
    compileKeywords();
    if (settings.secondPassNeeded) {
        oldSecondReader.reset(secondPass);
        newSecondReader.reset(secondPass);
    }
}

void prepareJob(const char* oldPath, const char* newPath) {
    comparisonTime = std::time(nullptr);
    startSeconds = processorSeconds();

    wordsInserted = 0;
    wordsMatched = 0;
    wordsDeleted = 0;
    linesInserted = 0;
    linesMatched = 0;
    linesDeleted = 0;
    abortComparison = 0;
    stopComparison = 0;
    comparisonFailed = 0;
    workFileWriteFailed = 0;
    endMode = ' ';
    resetEmitter();

    openWorkFile(oldWordCodeFile);
    openWorkFile(newWordCodeFile);
    openWorkFile(alignmentFile);
    openWorkFile(oldLineCodeFile);
    openWorkFile(newLineCodeFile);

    bufferStream(oldSourceStream);
    bufferStream(newSourceStream);
    if (settings.secondPassNeeded) {
        openSecondStream(oldSecondStream, oldSourceStream, oldPath);
        openSecondStream(newSecondStream, newSourceStream, newPath);
    }

    oldReader.source = &oldSourceStream;
    oldReader.codeStream = &oldWordCodeFile;
    newReader.source = &newSourceStream;
    newReader.codeStream = &newWordCodeFile;
    oldSecondReader.source = &oldSecondStream;
    newSecondReader.source = &newSecondStream;

    takeStatus(oldSourceStream, oldFileStat);
    takeStatus(newSourceStream, newFileStat);
}
