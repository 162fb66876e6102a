// Locating the current key in the scan list, stepping the sides of a scan,
// and filling a pattern with a key.

#include "files/ScanPairing.h"

#include "common/CompareIgnoringCase.h"
#include "common/SharedState.h"
#include "engine/Wildcard.h"
#include "files/DirectoryScan.h"
#include "files/FileSpec.h"
#include "files/PathParts.h"

#include <cstring>
#include <string>

int32_t fillPattern(const char* pattern, const char* key, char* destination, std::size_t destinationSize) {
    const std::size_t patternLength = std::strlen(pattern);
    const std::size_t keyLength = std::strlen(key);
    std::string built;
    std::size_t pi = 0;
    std::size_t ki = 0;
    // The place of the last '*' that may take more of the key.
    bool remembered = false;
    std::size_t starAt = 0, starKey = 0, starBuilt = 0;
    int32_t result = 0;
    for (;;) {
        bool overrun = false;
        while (pi < patternLength) {
            const char c = pattern[pi];
            if (c == '\\') {
                built.push_back(pi + 1 < patternLength ? pattern[pi + 1] : '\\');
                pi += 2;
            } else if (c == '?' || c == '#') {
                if (ki >= keyLength) {
                    overrun = true;
                    break;
                }
                built.push_back(key[ki++]);
                ++pi;
            } else if (c == '*') {
                remembered = ki < keyLength;
                starAt = pi;
                starKey = ki;
                starBuilt = built.size();
                ++pi;
            } else {
                built.push_back(c);
                ++pi;
            }
        }
        if (!overrun && ki == keyLength &&
            matchWildcard(pattern, static_cast<int32_t>(patternLength), built.c_str(),
                          static_cast<int32_t>(built.size()))) {
            result = 1;
            break;
        }
        if (!remembered)
            break;
        // The last '*' takes one more key character; the walk goes on from
        // that '*'.
        built.resize(starBuilt);
        built.push_back(key[starKey]);
        ki = starKey + 1;
        pi = starAt;
    }
    copyToField(destination, destinationSize, built);
    return result;
}

void FileSpec::locateCurrent() {
    if (isDevice)
        return;
    currentEntry = 0;
    found = 0;
    hasNext = 0;
    nextName[0] = nextKey[0] = '\0';
    const auto isDirectory = [](int32_t i) { return (entries[i].attributes & directoryAttribute) != 0; };
    int32_t at = firstEntryNotBelow(currentKey);
    while (at < entryCount && isDirectory(at))
        ++at;
    if (at >= entryCount)
        return;
    const bool equal = compareIgnoringCase(scanEntryKey(at), currentKey) == 0;
    if (equal) {
        // Names that differ only in case are two files: of those with the
        // key, the one of the current name, else the one spelling the key
        // as it is, else the first.
        int32_t spelled = -1;
        for (int32_t i = at; i < entryCount && compareIgnoringCase(scanEntryKey(i), currentKey) == 0; ++i) {
            if (isDirectory(i))
                continue;
            if (std::strcmp(entries[i].name, currentName) == 0) {
                spelled = i;
                break;
            }
            if (spelled < 0 && std::strcmp(scanEntryKey(i), currentKey) == 0)
                spelled = i;
        }
        if (spelled >= 0)
            at = spelled;
    }
    currentEntry = at;
    // A scan asked for on the command line takes the first file there is.
    if (equal || scanRequested)
        found = 1;
    copyToField(currentName, fileNameSize, entries[at].name);
    copyToField(currentKey, fileNameSize, std::string(scanEntryKey(at)));
    for (int32_t i = at + 1; i < entryCount; ++i) {
        if (isDirectory(i))
            continue;
        hasNext = 1;
        copyToField(nextName, fileNameSize, entries[i].name);
        copyToField(nextKey, fileNameSize, std::string(scanEntryKey(i)));
        break;
    }
}

void FileSpec::stepNext(int32_t& moved) {
    if (hasNext && compareIgnoringCase(nextKey, currentKey) != 0) {
        copyToField(currentKey, fileNameSize, nextKey);
        copyToField(currentName, fileNameSize, nextName);
        moved = 1;
    }
}

void FileSpec::adoptKey(const char* key) {
    // The key may be this side's own field's neighbour; copy it first.
    const std::string taken(key);
    copyToField(currentKey, fileNameSize, taken);
    fillPattern(namePattern, taken.c_str(), currentName, fileNameSize);
}

namespace directoryScan {

int32_t advanceScan(FileSpec& oldFile, FileSpec& newFile) {
    int32_t moved = 0;
    if (oldFile.isPattern && newFile.isPattern) {
        const int32_t order = compareIgnoringCase(oldFile.currentKey, newFile.currentKey);
        if (order <= 0)
            oldFile.stepNext(moved);
        if (order >= 0)
            newFile.stepNext(moved);
        const int32_t after = compareIgnoringCase(oldFile.currentKey, newFile.currentKey);
        if (after < 0)
            oldFile.adoptKey(newFile.currentKey);
        else if (after > 0)
            newFile.adoptKey(oldFile.currentKey);
        if (after != 0)
            moved = 1;
    } else if (oldFile.isPattern) {
        oldFile.stepNext(moved);
    } else if (newFile.isPattern) {
        newFile.stepNext(moved);
    }
    return moved;
}

int32_t commonScanKey(char* destination) {
    if (!oldSpec.isPattern && !newSpec.isPattern)
        return 0;
    if (oldSpec.isPattern && newSpec.isPattern &&
        compareIgnoringCase(oldSpec.currentKey, newSpec.currentKey) != 0)
        return 1;
    const char* key = oldSpec.isPattern ? oldSpec.currentKey : newSpec.currentKey;
    if (destination != nullptr && destination != key)
        copyToField(destination, fileNameSize, std::string(key));
    return 2;
}

}  // namespace directoryScan
