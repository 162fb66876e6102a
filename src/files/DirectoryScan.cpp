// Reading a directory into the scan list and sorting it by key.

#include "files/DirectoryScan.h"

#include "common/MessageLine.h"
#include "console/PromptChoice.h"
#include "engine/Wildcard.h"
#include "files/PathParts.h"
#include "files/ScanPairing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

DirEntry* entries = nullptr;
int32_t entryCount = 0;
int32_t currentEntry = 0;
int32_t entriesTruncated = 0;
int32_t longestEntryName = 0;

namespace {

// Slots of the array entries points to.
int32_t allocatedCapacity = 0;

bool isDirectoryEntry(int32_t index) { return (entries[index].attributes & directoryAttribute) != 0; }

bool matchesNoCase(const char* pattern, const char* name) {
    return matchWildcardNoCase(pattern, static_cast<int32_t>(std::strlen(pattern)), name,
                               static_cast<int32_t>(std::strlen(name))) != 0;
}

// The directory to list: everything of searchPath before its last '/'
// ("/" for a name in the root, "." for a name without a directory).
std::string listedDirectory(const char* searchPath) {
    const char* slash = std::strrchr(searchPath, '/');
    if (slash == nullptr)
        return ".";
    if (slash == searchPath)
        return "/";
    return std::string(searchPath, slash);
}

// The comb sort's next gap.
int32_t nextGap(int32_t gap) {
    gap = gap * 10 / 13;
    if (gap < 2)
        return 1;
    if (gap == 9 || gap == 10)
        return 11;
    return gap;
}

}  // namespace

void releaseEntries() {
    delete[] entries;
    entries = nullptr;
    allocatedCapacity = 0;
    entryCount = 0;
}

std::time_t targetEntryTime() {
    std::tm when{};
    when.tm_year = 1999 - 1900;
    when.tm_mon = 9;
    when.tm_mday = 9;
    when.tm_hour = 9;
    when.tm_min = 9;
    when.tm_isdst = -1;
    return std::mktime(&when);
}

void FileSpec::entryKey(char* destination, std::size_t destinationSize, int32_t entry) const {
    if (isDirectoryEntry(entry))
        copyToField(destination, destinationSize, entries[entry].name);
    else
        nameKey(destination, destinationSize, entries[entry].name);
}

void FileSpec::scanDirectory(int32_t addTarget, int32_t capacity) {
    if (isDevice)
        return;
    if (capacity < 2)
        capacity = 2;
    if (entries != nullptr && allocatedCapacity < capacity)
        releaseEntries();
    if (entries == nullptr) {
        entries = new DirEntry[capacity];
        allocatedCapacity = capacity;
    }

    if (addTarget) {
        char candidate[fileNameSize + 64];
        fillPattern(namePattern, currentKey, candidate, sizeof candidate);
        if (std::strlen(candidate) >= fileNameSize - 1)
            addTarget = 0;
        else
            copyToField(currentName, fileNameSize, candidate);
    }

    entryCount = 0;
    longestEntryName = 0;
    entriesTruncated = 0;
    const std::string directory = listedDirectory(searchPath);
    const bool isRoot = directory == "/";
    if (DIR* stream = ::opendir(directory.c_str())) {
        while (const dirent* found = ::readdir(stream)) {
            const char* name = found->d_name;
            const std::size_t length = std::strlen(name);
            // The root has no parent to go up to.
            if (length >= fileNameSize || (isRoot && std::strcmp(name, "..") == 0))
                continue;
            std::string path = directory;
            if (!isRoot)
                path += '/';
            path += name;
            struct stat status;
            bool known = ::stat(path.c_str(), &status) == 0;
            if (!known)
                known = ::lstat(path.c_str(), &status) == 0;
            const bool directoryFound = known && S_ISDIR(status.st_mode);
            if (!directoryFound && !matchesNoCase(namePattern, name))
                continue;
            if (entryCount >= capacity - 1) {
                // A further entry that would have been listed: the list is
                // cut. (A directory with exactly as many entries as the list
                // holds is not.)
                if (std::strcmp(name, ".") != 0) {
                    entriesTruncated = 1;
                    break;
                }
                continue;
            }
            DirEntry& entry = entries[entryCount];
            std::memcpy(entry.name, name, length + 1);
            entry.modified = known ? status.st_mtime : 0;
            entry.attributes = directoryFound ? directoryAttribute : 0;
            if (static_cast<int32_t>(length) > longestEntryName)
                longestEntryName = static_cast<int32_t>(length);
            if (addTarget && compareIgnoringCase(name, currentName) == 0)
                addTarget = 0;
            if (std::strcmp(name, ".") != 0)
                ++entryCount;
        }
        ::closedir(stream);
    }

    if (addTarget) {
        DirEntry& target = entries[entryCount++];
        copyToField(target.name, fileNameSize, currentName);
        target.modified = targetEntryTime();
        target.attributes = 0;
    }

    // Comb sort by key, case ignored. Equal keys of two files cannot be
    // paired; the last such pair compared is reported.
    char first[fileNameSize];
    char second[fileNameSize];
    int32_t gap = entryCount - 1;
    for (;;) {
        gap = nextGap(gap);
        bool swapped = false;
        for (int32_t i = 0; i + gap < entryCount; ++i) {
            entryKey(first, sizeof first, i);
            entryKey(second, sizeof second, i + gap);
            const int32_t order = compareIgnoringCase(first, second);
            if (order > 0) {
                const DirEntry held = entries[i];
                entries[i] = entries[i + gap];
                entries[i + gap] = held;
                swapped = true;
            } else if (order == 0 && !isDirectoryEntry(i) && !isDirectoryEntry(i + gap)) {
                setMessageLine(" Variable portion of %s duplicated for names %s and %s", namePattern,
                               entries[i].name, entries[i + gap].name);
            }
        }
        if (gap == 1 && !swapped)
            break;
    }
}
