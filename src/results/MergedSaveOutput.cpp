#include "results/MergedSaveOutput.h"

#include "common/MessageLine.h"
#include "files/PrintStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

void reportWriteError(const std::string& name, int error) {
    setMessageLine(" *** Merged File Not Saved - Can't Write %s: %s *** ", name.c_str(), std::strerror(error));
}

// The directory part of path ("." when it has none, "/" for the root).
std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename of a new file into directory durable, as far as the
// file system allows; failing to is no loss of the text.
void syncDirectory(const std::string& directory) {
    const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        fsync(descriptor);
        ::close(descriptor);
    }
}

unsigned defaultFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666u & ~static_cast<unsigned>(mask);
}

}  // namespace

MergedSaveOutput::~MergedSaveOutput() { removeTemporary(); }

bool MergedSaveOutput::begin(const char* targetPath) {
    writeError_ = 0;
    atLineStart_ = true;
    target_ = targetPath != nullptr ? targetPath : "";
    if (!listStream.isOpen()) {
        setMessageLine(" *** Merged File Not Saved - Print To File Is Not Open *** ");
        return false;
    }
    if (listStream.target() != PrintStream::Target::file || target_.empty())
        return beginInPlace();

    // Follow symbolic links, so the link stays and the file it names gets
    // the new text.
    std::string real;
    bool exists = true;
    if (char* resolved = realpath(target_.c_str(), nullptr)) {
        real = resolved;
        std::free(resolved);
    } else if (errno == ENOENT) {
        real = target_;
        exists = false;
    } else {
        return beginInPlace();
    }
    struct stat status {};
    if (exists && stat(real.c_str(), &status) != 0)
        return beginInPlace();
    if (exists && (!S_ISREG(status.st_mode) || status.st_nlink > 1))
        return beginInPlace();
    const unsigned mode = exists ? static_cast<unsigned>(status.st_mode & 07777) : defaultFileMode();
    keepOwner_ = exists;
    if (beginReplacement(real, mode, status.st_uid, status.st_gid))
        return true;
    return beginInPlace();
}

bool MergedSaveOutput::beginInPlace() {
    stream_ = listStream.file();
    inPlace_ = true;
    std::fflush(stream_);
    std::rewind(stream_);
    return true;
}

bool MergedSaveOutput::beginReplacement(const std::string& realTarget, unsigned mode, unsigned owner,
                                        unsigned group) {
    const std::size_t slash = realTarget.rfind('/');
    const std::string base = slash == std::string::npos ? realTarget : realTarget.substr(slash + 1);
    std::string pattern = directoryOf(realTarget);
    if (pattern != "/")
        pattern += '/';
    pattern += "." + base + ".XXXXXX";
    const int descriptor = mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor < 0)
        return false;
    stream_ = fdopen(descriptor, "w");
    if (stream_ == nullptr) {
        ::close(descriptor);
        unlink(pattern.c_str());
        return false;
    }
    temporary_ = pattern;
    target_ = realTarget;
    inPlace_ = false;
    mode_ = mode;
    owner_ = owner;
    group_ = group;
    return true;
}

void MergedSaveOutput::write(const char* bytes, std::size_t length) {
    if (stream_ == nullptr || length == 0)
        return;
    errno = 0;
    if (std::fwrite(bytes, 1, length, stream_) != length && writeError_ == 0)
        writeError_ = errno != 0 ? errno : EIO;
    atLineStart_ = bytes[length - 1] == '\n';
}

bool MergedSaveOutput::finish() {
    if (stream_ == nullptr)
        return false;
    return inPlace_ ? finishInPlace() : finishReplacement();
}

int MergedSaveOutput::flushError(std::FILE* stream) const {
    if (writeError_ != 0)
        return writeError_;
    errno = 0;
    if (std::fflush(stream) != 0 || std::ferror(stream))
        return errno != 0 ? errno : EIO;
    return 0;
}

bool MergedSaveOutput::finishReplacement() {
    std::FILE* stream = stream_;
    stream_ = nullptr;
    const int descriptor = fileno(stream);
    int error = flushError(stream);
    if (error == 0 && fchmod(descriptor, static_cast<mode_t>(mode_)) != 0)
        error = errno;
    // Only the owner itself or root can hand a file to another owner; a
    // file that cannot keep its owner still gets the text.
    if (error == 0 && keepOwner_ && fchown(descriptor, owner_, group_) != 0)
        errno = 0;
    if (error == 0 && fsync(descriptor) != 0 && errno != EINVAL && errno != EROFS)
        error = errno;
    if (std::fclose(stream) != 0 && error == 0)
        error = errno;
    // Whatever earlier reports left buffered goes to the old file, which the
    // rename then replaces.
    listStream.close();
    if (error == 0 && std::rename(temporary_.c_str(), target_.c_str()) != 0)
        error = errno;
    if (error != 0) {
        removeTemporary();
        reportWriteError(target_, error);
        return false;
    }
    temporary_.clear();
    syncDirectory(directoryOf(target_));
    return true;
}

bool MergedSaveOutput::finishInPlace() {
    std::FILE* stream = stream_;
    stream_ = nullptr;
    int error = flushError(stream);
    // Cut off what earlier reports wrote behind the merged text.
    struct stat status {};
    const int descriptor = listStream.descriptor();
    if (error == 0 && fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        const off_t end = ftello(stream);
        if (end < 0 || ftruncate(descriptor, end) != 0)
            error = errno != 0 ? errno : EIO;
    }
    if (error != 0) {
        listStream.close();
        setMessageLine(" *** Write Error on Merged File %s: %s - It May Be Incomplete *** ", target_.c_str(),
                       std::strerror(error));
        return false;
    }
    // A printer's spool is handed to the spooler here; when that fails the
    // spooler's reason is in messageLine already.
    const std::string before = messageLine;
    if (!listStream.close()) {
        if (before == messageLine)
            setMessageLine(" *** Write Error on Merged File %s - It May Be Incomplete *** ", target_.c_str());
        return false;
    }
    return true;
}

void MergedSaveOutput::abandon() {
    if (!inPlace_)
        removeTemporary();
    stream_ = nullptr;
    listStream.close();
}

void MergedSaveOutput::removeTemporary() {
    if (!inPlace_ && stream_ != nullptr) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    if (!temporary_.empty()) {
        unlink(temporary_.c_str());
        temporary_.clear();
    }
}
