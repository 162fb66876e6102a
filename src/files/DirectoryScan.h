#pragma once
// The scan list: the matching entries of one directory, sorted by their
// "variable portion" (the characters the wild cards of the name pattern
// matched). One list is shared by all FileSpec objects; it is current from
// the first scan of a selection to the end of that selection.
//
// A directory is read once and kept with the keys of its entries, so that
// the selections of a directory scan, one pair after another, find their
// files without reading it again; while a scan runs, a kept listing is read
// again only when the directory changed since.

#include "files/FileSpec.h"

#include <cstdint>
#include <ctime>

struct DirEntry {
    char name[fileNameSize];  // as the directory gives it
    std::time_t modified;     // the target entry's time; others: entryModified
    uint16_t attributes;      // directoryAttribute for a directory
    uint8_t isTarget;         // the name the Print To pattern gives, not in the directory
};

inline constexpr uint16_t directoryAttribute = 0x10;

// The file list screen shows at most this many entries of a scan list; a
// directory scan pairs them all.
inline constexpr int32_t listedEntryLimit = 3000;

extern DirEntry* entries;
extern int32_t entryCount;
// The entry FileSpec::locateCurrent settled on.
extern int32_t currentEntry;
// The list holds more entries than the file list screen shows.
extern int32_t entriesTruncated;
// The longest name read from the directory (the target entry left out).
extern int32_t longestEntryName;

// The entries the file list screen shows: the first listedEntryLimit.
int32_t listedEntryCount();

// The sort key of entry index (FileSpec::entryKey's text).
const char* scanEntryKey(int32_t index);

// The index of the first entry whose key is not below key (case ignored);
// entryCount when there is none.
int32_t firstEntryNotBelow(const char* key);

// The modification time the list shows for an entry: the target entry's
// fixed time, else the file's own as it is now (0 when it cannot be read).
std::time_t entryModified(int32_t index);

// Two files of the current list whose keys are equal (the last such pair the
// sort compared): 1 with their names, else 0.
int32_t scanListDuplicate(const char** first, const char** second);

// The error (an errno value) that kept the directory of the current list
// from being read, other than its not existing; 0 when it was read.
int32_t scanReadError();

// The current list is no longer current; the kept listings stay.
void releaseEntries();

// Forgets every kept listing (when a directory scan ends).
void forgetScanListings();

// The time the list shows for a target entry that does not exist yet:
// 1999-10-09 09:09:00 local time.
std::time_t targetEntryTime();
