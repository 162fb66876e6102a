/*
 * Opens, reads, saves and closes the one parameter file. openParameterFile takes a candidate
 * through a chain of tests on its descriptor, and only a file that passes them becomes
 * parameterFileStream and fills parameterImage. From then on further candidates are passed over
 * until closeParameterFile clears the stream. Saves go through the same open stream and do not use
 * the path again.
 */
#include "settings/ParameterFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "common/RunStatus.h"
#include "common/Syndrome.h"
#include "settings/SettingsBlock.h"

std::FILE* parameterFileStream = nullptr;
char parameterFilePath[specSize] = {};

namespace {

// Opens the candidate for reading and writing without blocking on a FIFO or
// a device; creates it only when it does not exist, never through a link.
// Returns the descriptor, or -1 with errno set.
int openCandidate(const char* path, bool create, FinalLink link) {
    const int noFollow = link == FinalLink::passOver ? O_NOFOLLOW : 0;
    const int descriptor = ::open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC | noFollow);
    if (descriptor >= 0 || errno != ENOENT || !create) return descriptor;
    // O_EXCL makes this fail if the path has come into being since the first open. A dangling
    // link, which gives ENOENT above, also fails here instead of having its target created.
    return ::open(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

// Takes over the descriptor and closes it. The caller builds the reason first, so the close cannot
// change the errno it was made from.
CandidateResult notOne(int descriptor, std::string reason) {
    ::close(descriptor);
    return {CandidateOutcome::notOne, std::move(reason)};
}

}  // namespace

CandidateResult openParameterFile(const char* path, bool create, FinalLink link) {
    if (parameterFileStream != nullptr) return {};
    const std::size_t length = std::strlen(path);
    if (length == 0 || length >= sizeof parameterFilePath) return {};

    const int descriptor = openCandidate(path, create, link);
    if (descriptor < 0) {
        // Opening a directory for writing already fails, so it is told apart here from a path that
        // is merely passed over.
        if (errno == EISDIR) return {CandidateOutcome::notOne, "a directory"};
        return {};  // missing, not writable, or a link passed over
    }
    struct stat status;
    if (::fstat(descriptor, &status) != 0) return notOne(descriptor, std::strerror(errno));
    if (S_ISDIR(status.st_mode)) return notOne(descriptor, "a directory");
    if (!S_ISREG(status.st_mode)) return notOne(descriptor, "not a regular file");
    // A privileged user can open a file for writing whose write bit is clear, so success of the
    // open is not enough.
    if ((status.st_mode & S_IWUSR) == 0) {
        ::close(descriptor);
        return {};
    }
    if (status.st_size != 0 && status.st_size != static_cast<off_t>(sizeof parameterImage))
        return notOne(descriptor, std::to_string(status.st_size) + " bytes; a parameter file holds " +
                                      std::to_string(sizeof parameterImage));
    // O_NONBLOCK was wanted only for the open; the stream works on an ordinary blocking
    // descriptor.
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(descriptor);
        return {};
    }
    // On success the stream owns the descriptor and fclose closes it; on failure it must be closed
    // here.
    parameterFileStream = ::fdopen(descriptor, "r+b");
    if (parameterFileStream == nullptr) {
        ::close(descriptor);
        return {};
    }
    // An empty file (or one that could not be read whole) gives the
    // defaults; the next save writes the whole image.
    if (status.st_size == 0 ||
        std::fread(&parameterImage, sizeof parameterImage, 1, parameterFileStream) != 1) {
        std::clearerr(parameterFileStream);
        checkValue = 0;
    }
    // Copied only once the file is in use; the length test above guarantees room for the NUL.
    std::memcpy(parameterFilePath, path, length + 1);
    return {CandidateOutcome::opened, {}};
}

void saveParameterFile() {
    settings.saveTime = static_cast<int32_t>(std::time(nullptr));
    // Must follow the change of saveTime, which the check value covers. Both are updated even when
    // no file is open.
    checkValue = computeSyndrome(reinterpret_cast<const char*>(&settings), sizeof settings);
    if (parameterFileStream == nullptr) return;

    bool written = std::fseek(parameterFileStream, 0, SEEK_SET) == 0;
    written = written &&
              std::fwrite(&parameterImage, sizeof parameterImage, 1, parameterFileStream) == 1;
    // Flushing brings out write errors that fwrite may have left in the buffer. The call stands
    // before && so that it runs even after a failed step.
    written = std::fflush(parameterFileStream) == 0 && written;
    written = std::fseek(parameterFileStream, 0, SEEK_SET) == 0 && written;
    if (!written) {
        std::clearerr(parameterFileStream);
        reportFailure(" *** Can't write parameter file *** ");
    }
}

void closeParameterFile() {
    if (parameterFileStream != nullptr) std::fclose(parameterFileStream);
    // Lets openParameterFile accept a candidate again and makes a second close harmless.
    parameterFileStream = nullptr;
    parameterFilePath[0] = '\0';
}
