#pragma once
// The five work files of a comparison and the small stream routines of the
// engine.
//
// A comparison leaves its result in five temporary files, one letter (see
// LineCode.h) per word, per line or per display row, each ended by codeEnd:
//   oldWordCodeFile, newWordCodeFile  one code per word of each file, in file
//                                     order, hidden words included when the
//                                     second pass runs: M or C
//   alignmentFile                     one code per display row: B, O or N;
//                                     every line of each file has one row
//   oldLineCodeFile, newLineCodeFile  one code per line: M, X, C, B or S
// The files are made once, kept open and rewritten from the start by every
// comparison, so bytes of an earlier comparison may stand behind the end
// code; readers stop at it (readWorkCode). The comparison writes them through
// the program's result sink, workFileSink.

#include "engine/ResultSink.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

struct WorkFiles {
    FILE* oldWordCodeFile = nullptr;
    FILE* newWordCodeFile = nullptr;
    FILE* alignmentFile = nullptr;
    FILE* oldLineCodeFile = nullptr;
    FILE* newLineCodeFile = nullptr;
};
extern WorkFiles workFiles;

inline constexpr FILE*& oldWordCodeFile = workFiles.oldWordCodeFile;
inline constexpr FILE*& newWordCodeFile = workFiles.newWordCodeFile;
inline constexpr FILE*& alignmentFile = workFiles.alignmentFile;
inline constexpr FILE*& oldLineCodeFile = workFiles.oldLineCodeFile;
inline constexpr FILE*& newLineCodeFile = workFiles.newLineCodeFile;

// The result sink over the five work files: each stream goes to its file, in
// the order of ResultStream; a missing file takes nothing.
class WorkFileSink final : public ResultSink {
public:
    // Makes every work file that is missing (openWorkFile).
    bool open() override;
    void write(ResultStream stream, const char* bytes, std::size_t count) override;
    // Flushes the file and rewinds it; false when a write to it failed (the
    // rewind clears the stream's error indicator, so it is noted first).
    bool finish(ResultStream stream) override;
};
extern constinit WorkFileSink workFileSink;

struct Comparison;

// Fails the comparison with message, unless it has failed already (the first
// reason is the one shown).
void failComparison(Comparison& comparison, const char* message);
inline constexpr const char* readErrorMessage = " *** Read error on OLD and/or NEW file *** ";
inline constexpr const char* sourceChangedMessage = " OLD and/or NEW files have changed, comparison aborted.";

// Makes stream a new temporary file, unless it already holds one. The file
// is made in $TMPDIR (or /tmp) and unlinked at once, so it goes away with the
// process. On failure messageLine says so and the result is false.
bool openWorkFile(FILE*& stream);

// After a comparison: returns 1 when its result must not be used, else 0.
// Flushes the five streams first. A stream that is missing, a failed flush or
// write, or a stream's error indicator is an error, as is a failed
// comparison; a message already left by the failure is kept, a write error
// leaves " *** Disk I/O Error - Out of Space? ***".
int32_t checkWorkFiles(const Comparison& comparison);
int32_t checkWorkFiles();

// Rewinds the five work files for reading (a missing one is skipped) and
// frees the comparison arrays.
void rewindWorkFiles(Comparison& comparison);
void rewindWorkFiles();

// The next code of a work file for a reader. The end code is returned again
// and again without advancing, and a file that ends without one reads as if
// it had one, so no byte behind the end is ever taken as a code.
char readWorkCode(FILE* stream);

// Gives stream full buffering with a buffer of streamBufferSize bytes: large
// enough that the text reader takes nearly every line straight from it.
inline constexpr std::size_t streamBufferSize = 65536;
void bufferStream(FILE* stream);

// Closes the stream held in stream, if any, and clears the variable.
void closeStream(FILE*& stream);

// Free bytes in the directory of the temporary files, at most 2147483647;
// 0 when it cannot be asked.
int32_t tempDriveFreeBytes();

// Free bytes available to the user in the file system of directory, computed
// as tempDriveFreeBytes does.
int32_t freeBytesIn(const char* directory);

// The directory in which temporary files are made: $TMPDIR when it is set,
// not empty and short enough for a file name, else "/tmp".
const char* temporaryDirectory();

// A new temporary file in temporaryDirectory(), open for update ("w+b"),
// unlinked at once so that nothing is left behind whatever happens to the
// program, and closed in programs it starts. Its name begins "marblisk-" and
// the tag. Null when it cannot be made.
FILE* makeTemporaryFile(const char* tag);
