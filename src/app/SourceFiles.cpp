/*
 * Opens the compared files for reading, accepting only regular files and the null device, and
 * tells whether a path or stream is one of the inputs already open. Identity is judged by device
 * and inode number, so a different path or a link to the same file is recognised too.
 */
#include "app/SourceFiles.h"

#include "engine/Comparison.h"
#include "engine/ComparisonPrepare.h"
#include "engine/WorkFiles.h"
#include "settings/ParameterFile.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

bool isNullDevice(const struct stat& status) {
    struct stat null {};
    return S_ISCHR(status.st_mode) && stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode) &&
           status.st_rdev == null.st_rdev;
}

bool sameFile(const struct stat& a, std::FILE* stream) {
    if (stream == nullptr)
        return false;
    struct stat b {};
    return fstat(fileno(stream), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

bool openSourceFile(std::FILE*& stream, const char* path) {
    // The previous stream is closed first, so it is given up even when the new open fails.
    closeStream(stream);
    if (path == nullptr || path[0] == 0)
        return false;
    // Non-blocking, so that opening a pipe without a writer does not hang;
    // such a file is refused below anyway.
    const int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat status {};
    // The check uses the open descriptor, so it judges the very file that will be read, even if
    // the path changes meanwhile.
    if (fstat(descriptor, &status) != 0 || !(S_ISREG(status.st_mode) || isNullDevice(status))) {
        close(descriptor);
        return false;
    }
    // Non-blocking mode served only the open; it is removed before the stream reads.
    const int flags = fcntl(descriptor, F_GETFL);
    if (flags < 0 || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(descriptor);
        return false;
    }
    stream = fdopen(descriptor, "r");
    // Until fdopen succeeds the descriptor belongs to this function, which must close it;
    // afterwards the stream owns it.
    if (stream == nullptr) {
        close(descriptor);
        return false;
    }
    return true;
}

bool isOpenInputFile(const struct stat& status) {
    return sameFile(status, oldSourceStream) || sameFile(status, newSourceStream) ||
           sameFile(status, parameterFileStream);
}

bool pathIsOpenInputFile(const char* path) {
    struct stat status {};
    return path != nullptr && stat(path, &status) == 0 && isOpenInputFile(status);
}

bool streamIsOpenInputFile(std::FILE* stream) {
    struct stat status {};
    return stream != nullptr && fstat(fileno(stream), &status) == 0 && isOpenInputFile(status);
}
