#pragma once
// The scan list: the matching entries of one directory, sorted by their
// "variable portion" (the characters the wild cards of the name pattern
// matched). One list is shared by all FileSpec objects; it lives from the
// first scan of a selection to the end of that selection.

#include "files/FileSpec.h"

#include <cstdint>
#include <ctime>

struct DirEntry {
    char name[fileNameSize];  // as the directory gives it
    std::time_t modified;     // last write, seconds
    uint16_t attributes;      // directoryAttribute for a directory
};

inline constexpr uint16_t directoryAttribute = 0x10;

// Slots of a scan list: 3000 directory entries and one for the target entry.
inline constexpr int32_t scanCapacity = 3001;

extern DirEntry* entries;
extern int32_t entryCount;
// The entry FileSpec::locateCurrent settled on.
extern int32_t currentEntry;
// The directory held more matching entries than the list took.
extern int32_t entriesTruncated;
// The longest name read from the directory (the target entry left out).
extern int32_t longestEntryName;

// Frees the scan list; entries := null, entryCount := 0.
void releaseEntries();

// The time the list shows for a target entry that does not exist yet:
// 1999-10-09 09:09:00 local time.
std::time_t targetEntryTime();
