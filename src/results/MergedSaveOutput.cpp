#include "results/MergedSaveOutput.h"

#include "common/MessageLine.h"
#include "common/RunStatus.h"
#include "common/SharedState.h"
#include "console/FitToWidth.h"
#include "files/FileSpec.h"
#include "files/MergedSaveTargets.h"
#include "files/PathText.h"
#include "files/PrintStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Names tried for the temporary file before giving up.
constexpr int temporaryNameTries = 100;
// The most of the target's name that the temporary file's name repeats.
constexpr std::size_t longestBaseInName = 200;

// The narrowest the message row gets: the results display is never less
// than 80 columns wide.
constexpr std::size_t messageRowWidth = 80;

constexpr char notSaved[] = " *** Merged File Not Saved - ";
constexpr char closing[] = " *** ";

// Says a failure whose text is notSaved, before, path, after and closing. A
// batch run's standard error gets it whole; on the message row the path is
// shortened in its middle so that the whole text fits the row and the
// reason stays in view.
void reportNaming(const std::string& before, const std::string& path, const std::string& after) {
    std::string shown = path;
    if (batchMode == 0) {
        const std::size_t fixed = sizeof notSaved - 1 + before.size() + after.size() + sizeof closing - 1;
        shown = shortenInMiddle(path, fixed < messageRowWidth ? messageRowWidth - fixed : 0);
    }
    reportFailure("%s%s%s%s%s", notSaved, before.c_str(), shown.c_str(), after.c_str(), closing);
}

// "<what>: <path>"
void refuse(const char* what, const std::string& name) { reportNaming(std::string(what) + ": ", name, ""); }

// "<reason>: <path>"
void reportError(int error, const std::string& name) {
    reportNaming(std::string(std::strerror(error)) + ": ", name, "");
}

void reportWriteError(const std::string& name, int error) {
    reportNaming(std::string(std::strerror(error)) + ": ", name, " Is As It Was");
}

// The hidden name of a temporary file beside base: "." base "." tail, with
// base cut so that the name stays within what a directory takes.
std::string hiddenName(const std::string& base, const std::string& tail) {
    std::string name(1, '.');
    name += base.substr(0, longestBaseInName);
    name += '.';
    name += tail;
    return name;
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

// A stream over descriptor, which it owns; null (descriptor closed) when
// none can be had.
std::FILE* streamOver(int descriptor) {
    std::FILE* stream = fdopen(descriptor, "w");
    if (stream == nullptr)
        ::close(descriptor);
    return stream;
}

}  // namespace

MergedSaveOutput::~MergedSaveOutput() {
    if (kind_ == Kind::replacement)
        removeTemporary();
    else if (kind_ == Kind::direct && stream_ != nullptr)
        std::fclose(stream_);
}

bool MergedSaveOutput::begin(const FileSpec& target) {
    writeError_ = 0;
    held_.clear();
    name_ = target.spec;
    if (target.isDevice)
        return beginPrintStream(target);

    const char* path = target.openPath();
    if (path == nullptr || *path == '\0') {
        reportFailure(" *** Merged File Not Saved - No Print To File Was Named *** ");
        return false;
    }
    if (target.isPattern || target.hasWildcard) {
        refuse("Not the Name of One File", name_);
        return false;
    }
    struct stat status {};
    if (stat(path, &status) != 0) {
        if (errno != ENOENT) {
            reportNaming("Can't Reach ", name_, std::string(": ") + std::strerror(errno));
            return false;
        }
        struct stat link {};
        if (lstat(path, &link) == 0 && S_ISLNK(link.st_mode)) {
            refuse("A Link to a Missing File", name_);
            return false;
        }
        return beginReplacement(path, path, false, defaultFileMode(), 0, 0);
    }
    if (S_ISDIR(status.st_mode)) {
        refuse("A Directory", name_);
        return false;
    }
    if (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode))
        return beginDirect(path);
    if (!S_ISREG(status.st_mode)) {
        refuse("Not a Plain File", name_);
        return false;
    }
    if (status.st_nlink > 1) {
        refuse("More Than One Name", name_);
        return false;
    }
    // Follow symbolic links, so the link stays and the file it names gets
    // the new text.
    char* resolved = realpath(path, nullptr);
    if (resolved == nullptr) {
        reportNaming("Can't Reach ", name_, std::string(": ") + std::strerror(errno));
        return false;
    }
    const std::string real = resolved;
    std::free(resolved);
    return beginReplacement(path, real, true, static_cast<unsigned>(status.st_mode & 07777), status.st_uid,
                            status.st_gid);
}

bool MergedSaveOutput::beginPrintStream(const FileSpec& target) {
    // What earlier reports left in a printer's spool goes to the printer as
    // it is; the merged text is a printout of its own.
    if (listStream.isOpen())
        listStream.close();
    if (listStream.open(target) != 1) {
        reportNaming("Can't Open ", name_, "");
        return false;
    }
    kind_ = Kind::printStream;
    stream_ = listStream.file();
    return true;
}

bool MergedSaveOutput::beginDirect(const std::string& path) {
    // A FIFO without a reader is refused at once instead of blocking.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    const int flags = descriptor >= 0 ? fcntl(descriptor, F_GETFL) : -1;
    if (descriptor < 0 || flags < 0 || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        const int error = errno;
        if (descriptor >= 0)
            ::close(descriptor);
        reportError(error, name_);
        return false;
    }
    stream_ = streamOver(descriptor);
    if (stream_ == nullptr) {
        reportError(errno, name_);
        return false;
    }
    // What earlier reports wrote to the same device comes first.
    if (listStream.isOpen())
        std::fflush(listStream.file());
    kind_ = Kind::direct;
    return true;
}

bool MergedSaveOutput::beginReplacement(const std::string& path, const std::string& realTarget, bool exists,
                                        unsigned mode, unsigned owner, unsigned group) {
    target_ = realTarget;
    directory_ = folderOf(realTarget);
    if (!openTemporary(directory_, std::string(namePart(realTarget)))) {
        reportNaming("Folder of ", path, std::string(": ") + std::strerror(errno));
        return false;
    }
    kind_ = Kind::replacement;
    mode_ = mode;
    owner_ = owner;
    group_ = group;
    keepOwner_ = exists;
    return true;
}

bool MergedSaveOutput::openTemporary(const std::string& directory, const std::string& base) {
#ifdef O_TMPFILE
    // An unnamed file, given a name only once it is complete: a run that
    // ends while it writes leaves nothing behind. Naming it goes through
    // /proc/self/fd.
    if (access("/proc/self/fd", X_OK) == 0) {
        const int descriptor = ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (descriptor >= 0) {
            stream_ = streamOver(descriptor);
            unnamed_ = stream_ != nullptr;
            return stream_ != nullptr;
        }
        // A file system without unnamed files takes a named one; any other
        // refusal holds for the named one too.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return false;
    }
#endif
    std::string pattern = pathInFolder(directory, hiddenName(base, "XXXXXX"));
    const int descriptor = mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor < 0)
        return false;
    temporary_ = pattern;
    unnamed_ = false;
    stream_ = streamOver(descriptor);
    if (stream_ == nullptr) {
        const int error = errno;
        removeTemporary();
        errno = error;
        return false;
    }
    return true;
}

void MergedSaveOutput::write(const char* bytes, std::size_t length) {
    if (stream_ == nullptr || length == 0)
        return;
    if (!held_.empty()) {
        const std::string lineEnd = std::move(held_);
        held_.clear();
        write(lineEnd.data(), lineEnd.size());
    }
    errno = 0;
    if (std::fwrite(bytes, 1, length, stream_) != length && writeError_ == 0)
        writeError_ = errno != 0 ? errno : EIO;
}

void MergedSaveOutput::holdLineEnd(const char* lineEnd) { held_ = lineEnd; }

bool MergedSaveOutput::finish() {
    held_.clear();
    switch (kind_) {
    case Kind::replacement: return finishReplacement();
    case Kind::direct: return finishDirect();
    case Kind::printStream: return finishPrintStream();
    default: return false;
    }
}

int MergedSaveOutput::flushError() {
    if (writeError_ != 0)
        return writeError_;
    errno = 0;
    if (std::fflush(stream_) != 0 || std::ferror(stream_))
        return errno != 0 ? errno : EIO;
    return 0;
}

bool MergedSaveOutput::finishReplacement() {
    const int descriptor = fileno(stream_);
    int error = flushError();
    if (error == 0 && fchmod(descriptor, static_cast<mode_t>(mode_)) != 0)
        error = errno;
    // Only the owner itself or root can hand a file to another owner; a
    // file that cannot keep its owner still gets the text.
    if (error == 0 && keepOwner_ && fchown(descriptor, owner_, group_) != 0)
        errno = 0;
    if (error == 0 && fsync(descriptor) != 0 && errno != EINVAL && errno != EROFS)
        error = errno;
    if (error == 0 && unnamed_ && !linkTemporary(descriptor))
        error = errno;
    const int closed = std::fclose(stream_);
    stream_ = nullptr;
    if (closed != 0 && error == 0)
        error = errno;
    if (error != 0) {
        removeTemporary();
        reportWriteError(name_, error);
        return false;
    }
    // Whatever earlier reports left buffered goes to the old file, which the
    // rename then replaces; a later report opens the new file afresh.
    listStream.close();
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        error = errno;
        removeTemporary();
        reportWriteError(name_, error);
        return false;
    }
    temporary_.clear();
    kind_ = Kind::none;
    syncDirectory(directory_);
    rememberMergedSaveTarget(target_.c_str());
    return true;
}

bool MergedSaveOutput::linkTemporary(int descriptor) {
    const std::string self = "/proc/self/fd/" + std::to_string(descriptor);
    const std::string stem = std::to_string(getpid()) + "-";
    for (int attempt = 0; attempt < temporaryNameTries; ++attempt) {
        const std::string name = pathInFolder(directory_, hiddenName(std::string(namePart(target_)), stem + std::to_string(attempt)));
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temporary_ = name;
            unnamed_ = false;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool MergedSaveOutput::finishDirect() {
    int error = flushError();
    if (std::fclose(stream_) != 0 && error == 0)
        error = errno;
    stream_ = nullptr;
    kind_ = Kind::none;
    if (error != 0) {
        reportError(error, name_);
        return false;
    }
    listStream.close();
    return true;
}

bool MergedSaveOutput::finishPrintStream() {
    const int error = flushError();
    if (error != 0) {
        abandon();
        reportError(error, name_);
        return false;
    }
    stream_ = nullptr;
    kind_ = Kind::none;
    // A printer's spool is handed to the spooler here; when that fails the
    // spooler's reason is in messageLine already.
    const std::string before = messageLine;
    if (listStream.close() != 1) {
        const std::string reason = before != messageLine ? std::string(messageLine) : std::string();
        if (reason.empty())
            reportNaming("", name_, " Did Not Take It");
        else
            reportFailure("%s", reason.c_str());
        return false;
    }
    return true;
}

void MergedSaveOutput::abandon() {
    switch (kind_) {
    case Kind::replacement:
        removeTemporary();
        break;
    case Kind::direct:
        std::fclose(stream_);
        break;
    case Kind::printStream: {
        // Nothing of a text given up is printed: the spool is emptied.
        struct stat status {};
        if (listStream.isOpen()) {
            std::fflush(listStream.file());
            const int descriptor = listStream.descriptor();
            if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && ftruncate(descriptor, 0) != 0)
                errno = 0;
        }
        listStream.close();
        break;
    }
    default:
        break;
    }
    stream_ = nullptr;
    kind_ = Kind::none;
}

void MergedSaveOutput::removeTemporary() {
    if (stream_ != nullptr) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    if (!temporary_.empty()) {
        unlink(temporary_.c_str());
        temporary_.clear();
    }
    unnamed_ = false;
}
