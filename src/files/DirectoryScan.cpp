// Reading a directory into the scan list, sorting it by key, and keeping the
// listings of the directories a scan pairs.

#include "files/DirectoryScan.h"

#include "common/CompareIgnoringCase.h"
#include "common/SharedState.h"
#include "engine/Wildcard.h"
#include "files/PathParts.h"
#include "files/PathText.h"
#include "files/ScanPairing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

DirEntry* entries = nullptr;
int32_t entryCount = 0;
int32_t currentEntry = 0;
int32_t entriesTruncated = 0;
int32_t longestEntryName = 0;

namespace {

// How long a directory must have stood unchanged before a listing of it is
// trusted while the directory's times stay the same: a change within the
// same tick of the file system's clock (two seconds on the coarsest) would
// leave them alone.
constexpr int64_t settledNanoseconds = 2'000'000'000;

// Listings kept at once: the old, the new and the Print To directory, and
// one more.
constexpr std::size_t keptListings = 4;

int64_t nanoseconds(const timespec& t) { return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

// One directory read under one name pattern, sorted by key.
struct Listing {
    std::string directory;
    std::string pattern;
    // The directory as it was when it was read.
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    timespec changed{};
    // It had been unchanged long enough before the read.
    bool settled = false;
    // A target entry was put in, so the listing is not the directory's.
    bool holdsTarget = false;
    int32_t readError = 0;
    int32_t longestName = 0;
    std::vector<DirEntry> entries;
    std::vector<std::string> keys;
    std::string duplicateFirst;
    std::string duplicateSecond;

    // The directory still looks as it did when it was read.
    bool stillCurrent() const {
        if (!settled || holdsTarget)
            return false;
        struct stat now;
        return ::stat(directory.c_str(), &now) == 0 && now.st_dev == device && now.st_ino == inode &&
               nanoseconds(now.st_mtim) == nanoseconds(modified) && nanoseconds(now.st_ctim) == nanoseconds(changed);
    }
};

std::vector<std::unique_ptr<Listing>> listings;  // the most recently used last
Listing* current = nullptr;

bool isDirectoryEntry(int32_t index) { return (entries[index].attributes & directoryAttribute) != 0; }

bool matchesNoCase(const char* pattern, const char* name) {
    return matchWildcardNoCase(pattern, static_cast<int32_t>(std::strlen(pattern)), name,
                               static_cast<int32_t>(std::strlen(name))) != 0;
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

void publish(Listing* listing) {
    current = listing;
    entries = listing->entries.data();
    entryCount = static_cast<int32_t>(listing->entries.size());
    entriesTruncated = entryCount > listedEntryLimit;
    longestEntryName = listing->longestName;
}

// Whether a directory entry is a directory; links are followed.
bool namesDirectory(const std::string& directory, const dirent& found) {
    if (found.d_type == DT_DIR)
        return true;
    if (found.d_type != DT_LNK && found.d_type != DT_UNKNOWN)
        return false;
    struct stat status;
    return ::stat(pathInFolder(directory, found.d_name).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Reads the directory of the listing: every entry matching the spec's name
// pattern and every directory, with their keys, sorted.
void readListing(Listing& listing, const FileSpec& spec) {
    struct stat before;
    timespec readAt{};
    ::clock_gettime(CLOCK_REALTIME, &readAt);
    if (::stat(listing.directory.c_str(), &before) == 0) {
        listing.device = before.st_dev;
        listing.inode = before.st_ino;
        listing.modified = before.st_mtim;
        listing.changed = before.st_ctim;
        const int64_t latest = std::max(nanoseconds(before.st_mtim), nanoseconds(before.st_ctim));
        listing.settled = nanoseconds(readAt) - latest > settledNanoseconds;
    }

    std::vector<DirEntry> read;
    std::vector<std::string> keys;
    const bool isRoot = listing.directory == "/";
    DIR* stream = ::opendir(listing.directory.c_str());
    if (stream == nullptr) {
        listing.settled = false;
        listing.readError = errno == ENOENT || errno == ENOTDIR ? 0 : errno;
        return;
    }
    char key[fileNameSize];
    while (const dirent* found = ::readdir(stream)) {
        const char* name = found->d_name;
        const std::size_t length = std::strlen(name);
        // The root has no parent to go up to.
        if (length >= fileNameSize || std::strcmp(name, ".") == 0 || (isRoot && std::strcmp(name, "..") == 0))
            continue;
        const bool directoryFound = namesDirectory(listing.directory, *found);
        if (!directoryFound && !matchesNoCase(spec.namePattern, name))
            continue;
        DirEntry& entry = read.emplace_back();
        std::memcpy(entry.name, name, length + 1);
        entry.modified = 0;
        entry.attributes = directoryFound ? directoryAttribute : 0;
        entry.isTarget = 0;
        if (directoryFound) {
            keys.emplace_back(name);
        } else {
            spec.nameKey(key, sizeof key, name);
            keys.emplace_back(key);
        }
        if (static_cast<int32_t>(length) > listing.longestName)
            listing.longestName = static_cast<int32_t>(length);
    }
    ::closedir(stream);

    // Comb sort of the entries' places by key, case ignored. Equal keys of
    // two files cannot be paired; the last such pair compared is kept.
    const int32_t count = static_cast<int32_t>(read.size());
    std::vector<int32_t> order(read.size());
    for (int32_t i = 0; i < count; ++i)
        order[static_cast<std::size_t>(i)] = i;
    const auto at = [&](int32_t i) { return order[static_cast<std::size_t>(i)]; };
    int32_t gap = count - 1;
    for (;;) {
        gap = nextGap(gap);
        bool swapped = false;
        for (int32_t i = 0; i + gap < count; ++i) {
            const int32_t a = at(i);
            const int32_t b = at(i + gap);
            const int32_t comparison = compareIgnoringCase(keys[static_cast<std::size_t>(a)].c_str(),
                                                           keys[static_cast<std::size_t>(b)].c_str());
            if (comparison > 0) {
                std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(i + gap)]);
                swapped = true;
            } else if (comparison == 0 && read[static_cast<std::size_t>(a)].attributes == 0 &&
                       read[static_cast<std::size_t>(b)].attributes == 0) {
                listing.duplicateFirst = read[static_cast<std::size_t>(a)].name;
                listing.duplicateSecond = read[static_cast<std::size_t>(b)].name;
            }
        }
        if (gap == 1 && !swapped)
            break;
    }
    listing.entries.reserve(read.size());
    listing.keys.reserve(read.size());
    for (int32_t place : order) {
        listing.entries.push_back(read[static_cast<std::size_t>(place)]);
        listing.keys.push_back(std::move(keys[static_cast<std::size_t>(place)]));
    }
}

}  // namespace

int32_t listedEntryCount() { return entryCount < listedEntryLimit ? entryCount : listedEntryLimit; }

const char* scanEntryKey(int32_t index) { return current->keys[static_cast<std::size_t>(index)].c_str(); }

int32_t firstEntryNotBelow(const char* key) {
    int32_t low = 0;
    int32_t high = entryCount;
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (compareIgnoringCase(scanEntryKey(middle), key) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

std::time_t entryModified(int32_t index) {
    const DirEntry& entry = entries[index];
    if (entry.isTarget)
        return entry.modified;
    struct stat status;
    const std::string path = pathInFolder(current->directory, entry.name);
    if (::stat(path.c_str(), &status) == 0 || ::lstat(path.c_str(), &status) == 0)
        return status.st_mtime;
    return 0;
}

int32_t scanListDuplicate(const char** first, const char** second) {
    if (current == nullptr || current->duplicateFirst.empty())
        return 0;
    *first = current->duplicateFirst.c_str();
    *second = current->duplicateSecond.c_str();
    return 1;
}

int32_t scanReadError() { return current != nullptr ? current->readError : 0; }

void releaseEntries() {
    current = nullptr;
    entries = nullptr;
    entryCount = 0;
}

void forgetScanListings() {
    releaseEntries();
    listings.clear();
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
    copyToField(destination, destinationSize, scanEntryKey(entry));
}

void FileSpec::scanDirectory(int32_t addTarget) {
    if (isDevice)
        return;
    const std::string directory = folderOf(searchPath);
    // A kept listing serves the selections of a scan; anything else, such as
    // a list the user is about to see, reads the directory afresh.
    const bool scanning = scanActive || scanRequested;
    Listing* listing = nullptr;
    for (std::size_t i = 0; i < listings.size(); ++i) {
        Listing& kept = *listings[i];
        if (kept.directory != directory || kept.pattern != namePattern)
            continue;
        std::unique_ptr<Listing> held = std::move(listings[i]);
        listings.erase(listings.begin() + static_cast<std::ptrdiff_t>(i));
        if (scanning && held->stillCurrent())
            listing = listings.emplace_back(std::move(held)).get();
        break;
    }
    if (listing == nullptr) {
        if (listings.size() >= keptListings)
            listings.erase(listings.begin());
        auto fresh = std::make_unique<Listing>();
        fresh->directory = directory;
        fresh->pattern = namePattern;
        readListing(*fresh, *this);
        listing = listings.emplace_back(std::move(fresh)).get();
    }
    publish(listing);

    if (!addTarget)
        return;
    char candidate[fileNameSize + 64];
    fillPattern(namePattern, currentKey, candidate, sizeof candidate);
    if (std::strlen(candidate) >= fileNameSize - 1)
        return;
    copyToField(currentName, fileNameSize, candidate);
    // An entry of that name, case ignored, is the target itself; its key is
    // the current key.
    int32_t place = firstEntryNotBelow(currentKey);
    for (int32_t i = place; i < entryCount && compareIgnoringCase(scanEntryKey(i), currentKey) == 0; ++i)
        if (compareIgnoringCase(entries[i].name, currentName) == 0)
            return;
    for (int32_t i = 0; i < entryCount; ++i)
        if (isDirectoryEntry(i) && compareIgnoringCase(entries[i].name, currentName) == 0)
            return;
    DirEntry target{};
    copyToField(target.name, fileNameSize, currentName);
    target.modified = targetEntryTime();
    target.attributes = 0;
    target.isTarget = 1;
    char key[fileNameSize];
    nameKey(key, sizeof key, target.name);
    place = firstEntryNotBelow(key);
    listing->entries.insert(listing->entries.begin() + place, target);
    listing->keys.insert(listing->keys.begin() + place, key);
    listing->holdsTarget = true;
    publish(listing);
}
