#pragma once
// The parameter file: the settings block followed by its check value, 9368
// bytes. Once a parameter file is open it stays open, and each save rewrites
// it whole in place.

#include <cstdint>
#include <cstdio>
#include <string>

#include "common/PathSize.h"

// The open parameter file, or null.
extern std::FILE* parameterFileStream;

// The path of the parameter file in use; empty while none is open.
extern char parameterFilePath[specSize];

// How a final symbolic link in a candidate path is taken: followed, or the
// candidate is passed over (a file in a shared folder such as /tmp could be a
// link planted to have another file overwritten).
enum class FinalLink { follow, passOver };

// What became of one candidate path.
enum class CandidateOutcome {
    opened,      // it is the parameter file in use now
    passedOver,  // missing (and not created), read-only, a link not followed,
                 // too long, or a parameter file is open already
    notOne,      // it exists but is no parameter file; it was left untouched
};

struct CandidateResult {
    CandidateOutcome outcome = CandidateOutcome::passedOver;
    std::string reason;  // for notOne: why, as "a directory" or "1234 bytes"
};

// Tries one candidate path. Does nothing when a parameter file is already
// open, when the path is longer than 259 characters, or when the file exists
// but its owner-write bit is clear (a read-only parameter file is never
// used). A file is used only when it is a regular file that is empty or of
// the parameter file's size; it is opened without blocking, so a FIFO or a
// device never holds the start up. A missing file is created when create is
// set. Reads the image from a whole file; an empty one leaves the check value
// 0, so the defaults apply.
CandidateResult openParameterFile(const char* path, bool create, FinalLink link = FinalLink::follow);

// Sets saveTime to now and the check value to the block's Syndrome, then,
// when a parameter file is open, writes the image at the start of the file.
// A failed write leaves " *** Can't write parameter file *** " in the
// message line.
void saveParameterFile();

// Closes the parameter file and forgets its path (at the end of the run, and
// for tests that load more than once).
void closeParameterFile();
