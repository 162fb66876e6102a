#pragma once
// Where the merged save writes: the Print To target. Nothing of what the
// target holds is touched before the merged text is complete.
//
// - A file (or a name for a new one) is written to a temporary file in its
//   own directory, which takes the target's mode, is flushed and synced, and
//   only then is renamed over the target; a symbolic link stays and the file
//   it names gets the text. Any failure leaves the target as it was and no
//   temporary file. A file that a rename cannot replace safely is refused
//   with a message naming it: one with more than one name (the others would
//   keep the old text), one whose directory takes no new file, a directory,
//   a link to a missing file, and anything else that is no regular file.
// - A FIFO or a character device named by its path holds nothing to lose:
//   the text is written to it directly.
// - A device of the Print To prompt (PRN, the LPT names, NUL) is written
//   through listStream, opened afresh for the save.
// After a save that replaced a file listStream is closed, so a later report
// opens the new file by its path; after a refused or failed save it is left
// as it was. Every failure is said with reportFailure.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

class FileSpec;

class MergedSaveOutput {
public:
    MergedSaveOutput() = default;
    // Removes a temporary file that was not committed.
    ~MergedSaveOutput();
    MergedSaveOutput(const MergedSaveOutput&) = delete;
    MergedSaveOutput& operator=(const MergedSaveOutput&) = delete;

    // Starts the merged text for the target (listSpec as the Print To step
    // resolved it). Returns false, with the reason said, when the target
    // cannot take it; the target is then left as it was.
    bool begin(const FileSpec& target);

    // Appends length bytes (NULs included). A failed write is remembered
    // and reported by finish.
    void write(const char* bytes, std::size_t length);

    // Holds a line end back: it is written before whatever is written next,
    // and dropped when nothing follows.
    void holdLineEnd(const char* lineEnd);

    // Completes the target. Returns true when it holds the merged text
    // whole; else false with the reason said and the target as it was.
    bool finish();

    // Gives the merged text up after a failure that was already said: the
    // target stays as it was (a printer's spool is emptied, so nothing of
    // the text is printed).
    void abandon();

private:
    enum class Kind { none, replacement, direct, printStream };

    bool beginPrintStream(const FileSpec& target);
    bool beginDirect(const std::string& path);
    bool beginReplacement(const std::string& path, const std::string& realTarget, bool exists, unsigned mode,
                          unsigned owner, unsigned group);
    bool openTemporary(const std::string& directory, const std::string& base);
    // The first write error, else the error of flushing stream_, else 0.
    int flushError();
    bool finishReplacement();
    bool finishDirect();
    bool finishPrintStream();
    bool linkTemporary(int descriptor);
    void removeTemporary();

    Kind kind_ = Kind::none;
    std::FILE* stream_ = nullptr;  // where the bytes go
    int writeError_ = 0;           // errno of the first failed write
    std::string held_;             // a line end held back
    std::string name_;             // the target as the user named it
    std::string target_;           // the file the temporary one replaces
    std::string directory_;        // the target's directory
    std::string temporary_;        // the temporary file's name, while it has one
    bool unnamed_ = false;         // the temporary file has no name yet
    unsigned mode_ = 0;            // permission bits the new file takes
    unsigned owner_ = 0, group_ = 0;
    bool keepOwner_ = false;       // the target existed: take its owner
};
