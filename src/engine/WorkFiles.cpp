/*
 * Keeps the five temporary streams that carry a comparison's result codes from the code that
 * writes them to the code that reads them. One table of pointers in ResultStream order drives
 * opening, writing, checking and rewinding. The order of use is open, write, finish,
 * checkWorkFiles, rewindWorkFiles and then readWorkCode; checking comes before rewindWorkFiles
 * because a rewind clears a stream's error indicator. The rest makes temporary files that have no
 * name left and measures the free space around them.
 */
#include "engine/WorkFiles.h"

#include "common/MessageLine.h"
#include "engine/Comparison.h"
#include "engine/ComparisonPrepare.h"
#include "engine/LineCode.h"

#include <fcntl.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/statvfs.h>
#include <unistd.h>

WorkFiles workFiles;
constinit WorkFileSink workFileSink;

namespace {

// Room for the directory, the separator and the file name pattern.
constexpr std::size_t maxDirectoryLength = 4000;

// In the order of ResultStream.
FILE** const allWorkFiles[] = {
    &workFiles.oldWordCodeFile, &workFiles.newWordCodeFile, &workFiles.alignmentFile,
    &workFiles.oldLineCodeFile, &workFiles.newLineCodeFile,
};

// The enumerator is the index, so its value must match the stream's place in allWorkFiles.
FILE* fileOf(ResultStream stream) {
    return *allWorkFiles[static_cast<int>(stream)];
}

}  // namespace

bool WorkFileSink::open() {
    bool opened = true;
    // Using &= instead of an early return lets the remaining files be tried after one fails.
    for (FILE** file : allWorkFiles)
        opened &= openWorkFile(*file);
    return opened;
}

void WorkFileSink::write(ResultStream stream, const char* bytes, std::size_t count) {
    // A short write goes unreported here; the stream's error indicator holds it until finish asks.
    if (FILE* file = fileOf(stream))
        fwrite_unlocked(bytes, 1, count, file);
}

bool WorkFileSink::finish(ResultStream stream) {
    FILE* file = fileOf(stream);
    if (file == nullptr)
        return true;
    const bool written = fflush(file) == 0 && !ferror(file);
    rewind(file);
    return written;
}

FILE* makeTemporaryFile(const char* tag) {
    std::string path = temporaryDirectory();
    path += "/marblisk-";
    path += tag;
    path += "-XXXXXX";
    // mkostemp puts the real name into path in place of the X's, and unlink needs that name.
    int fd = mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    unlink(path.c_str());
    FILE* stream = fdopen(fd, "w+b");
    // fdopen takes over the descriptor only on success.
    if (stream == nullptr)
        close(fd);
    return stream;
}

const char* temporaryDirectory() {
    const char* dir = std::getenv("TMPDIR");
    if (dir == nullptr || dir[0] == '\0' || std::strlen(dir) > maxDirectoryLength)
        return "/tmp";
    return dir;
}

void failComparison(Comparison& comparison, const char* message) {
    if (!comparison.comparisonFailed)
        setMessageLine("%s", message);
    comparison.comparisonFailed = 1;
}


bool openWorkFile(FILE*& stream) {
    if (stream == nullptr)
        stream = makeTemporaryFile("work");
    if (stream == nullptr) {
        setMessageLine("***   Can't open temporary files   ***");
        return false;
    }
    return true;
}

int32_t checkWorkFiles(const Comparison& comparison) {
    bool missing = false;
    // finish clears the indicators by rewinding, so the comparison's own flag counts as well.
    bool writeError = comparison.workFileWriteFailed != 0;
    for (FILE** file : allWorkFiles) {
        if (*file == nullptr) {
            missing = true;
            continue;
        }
        if (fflush(*file) != 0 || ferror(*file))
            writeError = true;
    }
    // A missing file and a failed comparison have left their own message.
    if (missing || comparison.comparisonFailed)
        return 1;
    if (writeError) {
        setMessageLine(" *** Disk I/O Error - Out of Space? ***");
        return 1;
    }
    return 0;
}

int32_t checkWorkFiles() {
    return checkWorkFiles(theComparison);
}

void rewindWorkFiles(Comparison& comparison) {
    for (FILE** file : allWorkFiles)
        if (*file != nullptr)
            rewind(*file);
    freeComparisonArrays(comparison);
}

void rewindWorkFiles() {
    rewindWorkFiles(theComparison);
}

char readWorkCode(FILE* stream) {
    if (stream == nullptr)
        return codeEnd;
    int c = getc_unlocked(stream);
    if (c == EOF)
        return codeEnd;
    if (c == codeEnd)
        ungetc(c, stream);
    return static_cast<char>(c);
}

void bufferStream(FILE* stream) {
    // setvbuf has to come before any read or write on the stream.
    if (stream != nullptr)
        setvbuf(stream, nullptr, _IOFBF, streamBufferSize);
}

void closeStream(FILE*& stream) {
    if (stream != nullptr)
        fclose(stream);
    stream = nullptr;
}

int32_t freeBytesIn(const char* directory) {
    struct statvfs info;
    if (statvfs(directory, &info) != 0)
        return 0;
    // The product is formed as a double, since blocks times size can pass the int32_t range: 4096
    // * 1000000 is 4096000000, which returns 2147483647.
    double bytes = static_cast<double>(info.f_frsize) * static_cast<double>(info.f_bavail);
    if (bytes > 2147483647.0)
        return 2147483647;
    return static_cast<int32_t>(bytes);
}

int32_t tempDriveFreeBytes() {
    // The directory is found once, on the first call, and kept.
    static const std::string directory = temporaryDirectory();
    return freeBytesIn(directory.c_str());
}
