#pragma once
// Where the merged save writes: the Print To target held by listStream. The
// merged text replaces what the target held. A plain file is written to a
// new temporary file in its own directory, which takes the target's mode
// and then is renamed over it, so a failure leaves the old contents in
// place instead of a half-written file. A device (the spool of a printer,
// the null device), a file that is not a regular file or has more than one
// name, and a file whose directory takes no new file are written through
// listStream from its start and cut to the new length. Either way listStream
// is closed at the end, as after every merged save.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

class MergedSaveOutput {
public:
    MergedSaveOutput() = default;
    // Removes a temporary file that was not committed.
    ~MergedSaveOutput();
    MergedSaveOutput(const MergedSaveOutput&) = delete;
    MergedSaveOutput& operator=(const MergedSaveOutput&) = delete;

    // Starts the merged text. targetPath names the file behind listStream
    // when it is a plain file (unused for devices). Returns false, with the
    // reason in messageLine, when listStream is not open or the target
    // cannot be written; listStream is then left as it is.
    bool begin(const char* targetPath);

    // Appends length bytes (NULs included). A failed write is remembered
    // and reported by finish.
    void write(const char* bytes, std::size_t length);

    // True when the last byte written was a line end, or nothing was
    // written yet.
    bool atLineStart() const { return atLineStart_; }

    // Completes the target and closes listStream. Returns true when the
    // target holds the merged text whole; else false with the reason in
    // messageLine.
    bool finish();

    // Gives the merged text up after a failure whose reason is already in
    // messageLine: the temporary file goes, a target written in place is
    // left as far as it was written, and listStream is closed.
    void abandon();

private:
    bool beginInPlace();
    bool beginReplacement(const std::string& realTarget, unsigned mode, unsigned owner, unsigned group);
    // The first write error, else the error of flushing stream, else 0.
    int flushError(std::FILE* stream) const;
    bool finishReplacement();
    bool finishInPlace();
    void removeTemporary();

    std::FILE* stream_ = nullptr;  // where the bytes go
    bool inPlace_ = false;         // stream_ is listStream's own stream
    int writeError_ = 0;           // errno of the first failed write
    bool atLineStart_ = true;
    std::string target_;           // the file the temporary one replaces
    std::string temporary_;        // the temporary file, while it exists
    unsigned mode_ = 0;            // permission bits the new file takes
    unsigned owner_ = 0, group_ = 0;
    bool keepOwner_ = false;       // the target existed: take its owner
};
