#include "files/PrintStream.h"

#include "common/MessageLine.h"
#include "engine/WorkFiles.h"
#include "files/FileSpec.h"
#include "files/MergedSaveTargets.h"
#include "files/PathText.h"
#include "files/PrintSpooler.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

PrintStream listStream;

struct PrintStream::Channel {
    int descriptor = -1;
    std::string path;          // the named file; empty for a device
    bool makePending = false;  // a name for a new file, made by the first write
    bool emptyPending = false; // a named file that no byte has reached yet
    bool wrote = false;        // bytes reached the descriptor
    int error = 0;             // errno of a failed write not yet said
    bool refused = false;      // a write was refused, not yet said
    bool damaged = false;      // some write since the open failed
};

namespace {

using Channel = PrintStream::Channel;

// The buffer of the stream: reports are written a few bytes at a time.
constexpr std::size_t printStreamBufferSize = 64 * 1024;

bool isRegularFile(int descriptor) {
    struct stat status {};
    return fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

void noteFailure(Channel& channel, int error) {
    if (channel.error == 0)
        channel.error = error != 0 ? error : EIO;
    channel.damaged = true;
}

// Opens a named target for writing without emptying it; create makes a
// missing file (a dangling symbolic link gets the file it names). A FIFO
// without a reader is refused at once instead of blocking the program.
int openNamedTarget(const char* path, bool create) {
    const int descriptor = ::open(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC | (create ? O_CREAT : 0), 0666);
    if (descriptor < 0)
        return -1;
    const int flags = fcntl(descriptor, F_GETFL);
    if (flags < 0 || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

// The most symbolic links followed to the name a new file would get.
constexpr int longestLinkChain = 40;

// Whether a write could make the missing file path: the folder it would be
// made in (that of the file a dangling link names) exists and takes a new
// file.
bool canBeMade(const char* path) {
    std::string name = path;
    for (int links = 0; links < longestLinkChain; ++links) {
        struct stat status {};
        if (lstat(name.c_str(), &status) != 0) {
            if (errno != ENOENT)
                return false;
            struct stat folder {};
            const std::string directory = folderOf(name);
            return stat(directory.c_str(), &folder) == 0 && S_ISDIR(folder.st_mode) &&
                   access(directory.c_str(), W_OK | X_OK) == 0;
        }
        if (!S_ISLNK(status.st_mode))
            return false;
        std::string target(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : PATH_MAX) + 1, '\0');
        const ssize_t length = readlink(name.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size())
            return false;
        target.resize(static_cast<std::size_t>(length));
        name = target.front() == '/' ? target : folderOf(name) + "/" + target;
    }
    return false;
}

// Makes the file of a name that was missing when the stream was opened.
bool makeNamedFile(Channel& channel) {
    const int descriptor = openNamedTarget(channel.path.c_str(), true);
    if (descriptor < 0) {
        noteFailure(channel, errno);
        return false;
    }
    channel.descriptor = descriptor;
    channel.makePending = false;
    return true;
}

// Before the first bytes go to a named file: a file this run's merged save
// wrote is refused; a regular file is emptied. A FIFO or a device named by
// its path has nothing to empty.
bool startNamedFile(Channel& channel) {
    if (isMergedSaveTarget(channel.descriptor)) {
        channel.refused = true;
        channel.damaged = true;
        return false;
    }
    if (isRegularFile(channel.descriptor) && ftruncate(channel.descriptor, 0) != 0) {
        noteFailure(channel, errno);
        return false;
    }
    channel.emptyPending = false;
    return true;
}

ssize_t writeChannel(void* cookie, const char* bytes, std::size_t size) {
    Channel& channel = *static_cast<Channel*>(cookie);
    if (channel.makePending && !makeNamedFile(channel)) {
        errno = channel.error;
        return 0;
    }
    if (channel.emptyPending && !startNamedFile(channel)) {
        errno = channel.refused ? EPERM : channel.error;
        return 0;
    }
    std::size_t done = 0;
    while (done < size) {
        const ssize_t written = ::write(channel.descriptor, bytes + done, size - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            noteFailure(channel, written < 0 ? errno : EIO);
            break;
        }
        done += static_cast<std::size_t>(written);
        channel.wrote = true;
    }
    return static_cast<ssize_t>(done);
}

int seekChannel(void* cookie, off64_t* offset, int whence) {
    Channel& channel = *static_cast<Channel*>(cookie);
    // A file not made yet is empty: its start is all there is to seek to.
    if (channel.makePending && *offset == 0)
        return 0;
    if (channel.makePending && !makeNamedFile(channel)) {
        errno = channel.error;
        return -1;
    }
    const off64_t position = lseek64(channel.descriptor, *offset, whence);
    if (position < 0)
        return -1;
    *offset = position;
    return 0;
}

int closeChannel(void* cookie) {
    Channel& channel = *static_cast<Channel*>(cookie);
    if (channel.descriptor < 0)
        return 0;
    const int result = ::close(channel.descriptor);
    channel.descriptor = -1;
    return result;
}

// The spool of a printer target: a temporary file that nothing leaves behind.
int openSpoolFile() {
    std::FILE* spool = makeTemporaryFile("print");
    if (spool == nullptr)
        return -1;
    const int descriptor = fcntl(fileno(spool), F_DUPFD_CLOEXEC, 0);
    std::fclose(spool);
    return descriptor;
}

}  // namespace

PrintStream::PrintStream() = default;

PrintStream::~PrintStream() { close(); }

int PrintStream::descriptor() const { return channel_ != nullptr ? channel_->descriptor : -1; }

int32_t PrintStream::open(const FileSpec& spec) {
    close();
    const char* path = spec.openPath();
    const Target target = !spec.isDevice ? Target::file : path != nullptr ? Target::nullDevice : Target::printer;
    auto channel = std::make_unique<Channel>();
    channel->descriptor = target == Target::printer ? openSpoolFile() : openNamedTarget(path, false);
    if (channel->descriptor < 0) {
        // A missing file is made by the first write, so a run that prints
        // nothing leaves no file behind; a name no write could make is
        // refused now.
        if (target != Target::file || errno != ENOENT || !canBeMade(path))
            return 0;
        channel->makePending = true;
    }
    if (target == Target::file) {
        channel->path = path;
        channel->emptyPending = true;
    }
    const cookie_io_functions_t functions{nullptr, writeChannel, seekChannel, closeChannel};
    std::FILE* stream = fopencookie(channel.get(), "w", functions);
    if (stream == nullptr) {
        if (channel->descriptor >= 0)
            ::close(channel->descriptor);
        return 0;
    }
    std::setvbuf(stream, nullptr, _IOFBF, printStreamBufferSize);
    stream_ = stream;
    target_ = target;
    channel_ = std::move(channel);
    return 1;
}

bool PrintStream::sayFailure() {
    Channel& channel = *channel_;
    if (std::ferror(stream_) && channel.error == 0 && !channel.refused)
        channel.error = EIO;
    std::clearerr(stream_);
    const bool refused = channel.refused;
    const int error = channel.error;
    channel.refused = false;
    channel.error = 0;
    if (refused) {
        setMessageLine(" *** Report not printed: it would replace the merged file %s *** ", channel.path.c_str());
        return false;
    }
    if (error != 0) {
        setMessageLine(" *** Print To write failed: %s *** ", std::strerror(error));
        return false;
    }
    return true;
}

int32_t PrintStream::check() {
    if (stream_ == nullptr)
        return 1;
    std::fflush(stream_);
    return sayFailure() ? 1 : 0;
}

int32_t PrintStream::close() {
    if (stream_ == nullptr)
        return 1;
    std::fflush(stream_);
    Channel& channel = *channel_;
    if (channel.wrote && target_ == Target::file && isRegularFile(channel.descriptor) &&
        fsync(channel.descriptor) != 0 && errno != EINVAL)
        noteFailure(channel, errno);
    bool good = sayFailure();
    // A spool that lost bytes is not printed; its failure has been said.
    if (good && target_ == Target::printer && !channel.damaged) {
        struct stat status {};
        if (fstat(channel.descriptor, &status) == 0 && status.st_size > 0 && !submitToPrintSpooler(channel.descriptor))
            good = false;
    }
    const int closed = std::fclose(stream_);
    const int closeError = errno;
    stream_ = nullptr;
    target_ = Target::none;
    channel_.reset();
    if (closed != 0 && good) {
        setMessageLine(" *** Print To write failed: %s *** ", std::strerror(closeError));
        good = false;
    }
    return good ? 1 : 0;
}
