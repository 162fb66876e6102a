#pragma once
// The parameter file: the settings block followed by its check value, 9368
// bytes. Once a parameter file is open it stays open, and each save rewrites
// it whole in place.

#include <cstdint>
#include <cstdio>

// The open parameter file, or null.
extern std::FILE* parameterFileStream;

// The path of the parameter file in use; empty while none is open.
extern char parameterFilePath[260];

// Tries one candidate path. Does nothing when a parameter file is already
// open, when the path is longer than 259 characters, or when the file exists
// but its owner-write bit is clear (a read-only parameter file is never
// used). Otherwise opens the file and reads the image from it; a file shorter
// than the image is emptied (the bytes read stay in the block, the check value
// becomes 0). A missing file is created when create is set.
void openParameterFile(const char* path, bool create);

// Sets saveTime to now and the check value to the block's Syndrome, then,
// when a parameter file is open, writes the image at the start of the file.
// A failed write leaves " *** Can't write parameter file *** " in the
// message line.
void saveParameterFile();

// Closes the parameter file and forgets its path (at the end of the run, and
// for tests that load more than once).
void closeParameterFile();
