#pragma once
// The files this run's merged saves wrote. A report that would empty one of
// them (a Print To file that is also a merged file) is refused, so the
// merged text is never lost to a later printout without the user being told.

#include <sys/types.h>

// Remembers the file now at path (by its device and inode, read after the
// save renamed it into place). A path that cannot be read, or that names no
// regular file, is not remembered.
void rememberMergedSaveTarget(const char* path);

// True when the open file behind descriptor is one this run's merged save
// wrote.
bool isMergedSaveTarget(int descriptor);

// True when the file at path is one this run's merged save wrote.
bool isMergedSaveTargetPath(const char* path);

// Forgets every remembered file (tests).
void forgetMergedSaveTargets();
