#pragma once
// Opening the two files to compare, and telling whether a Print To target
// is one of the files the program has open for reading.

#include <cstdio>
#include <sys/stat.h>

// Opens path for reading in text mode into stream (closing what stream
// held). Only a regular file or the null device is taken, since the
// comparison reads each file more than once; a pipe, a directory or another
// device is refused without waiting on it. Returns false with stream null
// when the file cannot be used.
bool openSourceFile(std::FILE*& stream, const char* path);

// True when the status names the same file (device and inode) as one of
// the open source streams or the open parameter file.
bool isOpenInputFile(const struct stat& status);

// True when path exists and is one of the open input files.
bool pathIsOpenInputFile(const char* path);

// True when the open stream writes to one of the open input files.
bool streamIsOpenInputFile(std::FILE* stream);
