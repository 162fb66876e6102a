#include "files/MergedSaveTargets.h"

#include <sys/stat.h>

#include <mutex>
#include <utility>
#include <vector>

namespace {

using FileIdentity = std::pair<dev_t, ino_t>;

std::mutex targetsLock;
std::vector<FileIdentity> targets;

bool isRemembered(const struct stat& status) {
    const std::lock_guard<std::mutex> hold(targetsLock);
    for (const FileIdentity& target : targets)
        if (target.first == status.st_dev && target.second == status.st_ino)
            return true;
    return false;
}

}  // namespace

void rememberMergedSaveTarget(const char* path) {
    struct stat status {};
    // Only a regular file holds a merged text; a device or a FIFO that a
    // save went through keeps no text a report could replace.
    if (path == nullptr || stat(path, &status) != 0 || !S_ISREG(status.st_mode))
        return;
    if (isRemembered(status))
        return;
    const std::lock_guard<std::mutex> hold(targetsLock);
    targets.emplace_back(status.st_dev, status.st_ino);
}

bool isMergedSaveTarget(int descriptor) {
    struct stat status {};
    return descriptor >= 0 && fstat(descriptor, &status) == 0 && isRemembered(status);
}

bool isMergedSaveTargetPath(const char* path) {
    struct stat status {};
    return path != nullptr && stat(path, &status) == 0 && isRemembered(status);
}

void forgetMergedSaveTargets() {
    const std::lock_guard<std::mutex> hold(targetsLock);
    targets.clear();
}
