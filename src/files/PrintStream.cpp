#include "files/PrintStream.h"

#include "files/FileSpec.h"
#include "files/PrintSpooler.h"
#include "engine/WorkFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

PrintStream listStream;

namespace {

// The spool of a printer target: a temporary file that nothing leaves behind.
std::FILE* openSpoolFile() { return makeTemporaryFile("print"); }

// Opens a plain target for writing as fopen's "w" does, except that a FIFO
// without a reader is refused at once instead of blocking the program.
std::FILE* openPlainTarget(const char* path) {
    int descriptor = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return nullptr;
    int flags = fcntl(descriptor, F_GETFL);
    if (flags < 0 || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        ::close(descriptor);
        return nullptr;
    }
    std::FILE* stream = fdopen(descriptor, "w");
    if (stream == nullptr)
        ::close(descriptor);
    return stream;
}

}  // namespace

PrintStream::~PrintStream() { close(); }

int32_t PrintStream::open(const FileSpec& spec) {
    close();
    const char* path = spec.openPath();
    Target target = !spec.isDevice ? Target::file : path != nullptr ? Target::nullDevice : Target::printer;
    stream_ = target == Target::printer ? openSpoolFile() : openPlainTarget(path);
    target_ = stream_ != nullptr ? target : Target::none;
    return stream_ != nullptr ? 1 : 0;
}

int32_t PrintStream::close() {
    if (stream_ == nullptr)
        return 1;
    std::FILE* stream = stream_;
    Target target = target_;
    stream_ = nullptr;
    target_ = Target::none;

    int32_t result = std::fflush(stream) == 0 && !std::ferror(stream) ? 1 : 0;
    if (target == Target::printer) {
        struct stat status;
        int descriptor = fileno(stream);
        if (fstat(descriptor, &status) == 0 && status.st_size > 0 && !submitToPrintSpooler(descriptor))
            result = 0;
    }
    if (std::fclose(stream) != 0)
        result = 0;
    return result;
}
