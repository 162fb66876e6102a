/*
 * Reopens the two compared files for printing and refuses if either has changed since.
 * openSourcesForPrint sets the shared streams, and its failure paths close both again.
 */
#include "printing/PrintSources.h"

#include "common/MessageLine.h"
#include "engine/Comparison.h"
#include "engine/ComparisonPrepare.h"
#include "engine/WorkFiles.h"
#include "files/FileSpec.h"
#include "printing/ReportFileNames.h"

#include <sys/stat.h>

namespace {

// The path to open for a side: a device's own path, else the path the
// prompt opened.
const char* pathOf(const FileSpec& spec, const char* path) {
    // A null path passes through and then counts as a file that cannot be opened.
    return spec.isDevice ? spec.openPath() : path;
}

// The last-modification time, which a comparison's status was taken with.
bool sameStamp(FILE* stream, const struct stat& then) {
    // Asks the open stream, not the path, so the file checked is the one that will be read.
    struct stat now {};
    if (fstat(fileno(stream), &now) != 0)
        return false;
    // Nanoseconds count too: a file saved again within the same second still differs.
    return now.st_mtim.tv_sec == then.st_mtim.tv_sec && now.st_mtim.tv_nsec == then.st_mtim.tv_nsec;
}

}  // namespace

void closeSourcesForPrint() {
    closeStream(oldSourceStream);
    closeStream(newSourceStream);
}

int32_t openSourcesForPrint() {
    // Streams left from an earlier job are closed before their pointers are overwritten.
    closeSourcesForPrint();
    const char* oldPath = pathOf(oldSpec, reportOldPath);
    const char* newPath = pathOf(newSpec, reportNewPath);
    oldSourceStream = oldPath != nullptr ? std::fopen(oldPath, "r") : nullptr;
    newSourceStream = newPath != nullptr ? std::fopen(newPath, "r") : nullptr;
    if (oldSourceStream == nullptr || newSourceStream == nullptr) {
        setMessageLine(" Can't open OLD and/or NEW file for printing.");
        closeSourcesForPrint();
        return 1;
    }
    bufferStream(oldSourceStream);
    bufferStream(newSourceStream);
    // The time is checked after opening; devices skip the check.
    if ((!oldSpec.isDevice && !sameStamp(oldSourceStream, oldFileStat)) ||
        (!newSpec.isDevice && !sameStamp(newSourceStream, newFileStat))) {
        setMessageLine(" OLD and/or NEW files have changed, print aborted.");
        closeSourcesForPrint();
        return 1;
    }
    return 0;
}
