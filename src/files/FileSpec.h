#pragma once
// One file name as the user gives it: the text typed at a file prompt, cleaned and
// completed into a path, classified (plain name, pattern, device), with the
// name pattern and the "variable portion" key that a directory scan pairs
// files by. The same object carries the state of a directory scan, and
// holds the file list screen's parts (filelist/) without knowing them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "common/PathSize.h"

// Room of the name fields (255 characters and the NUL); the path fields have
// specSize.
inline constexpr std::size_t fileNameSize = 256;

// The file list screen of a spec with its keyboard and mouse parts. That
// screen builds them the first time it runs and hands over its own deleter;
// until then a FileSpec holds none.
struct FileListParts;
using FileListPartsDeleter = void (*)(FileListParts*);

class FileSpec {
public:
    // Every text empty, every flag 0; specIdentity := 0. Nothing is attached.
    FileSpec();
    ~FileSpec() = default;
    FileSpec(const FileSpec&) = delete;
    FileSpec& operator=(const FileSpec&) = delete;

    // Cleans spec in place: quotes and surrounding blanks go, '\' becomes
    // '/', "." and ".." components are resolved by the text, doubled
    // separators collapse, "dir/*.*" becomes "dir/*" and a trailing '/' gets
    // a '*'.
    void normalize();

    // Completes a relative spec from the working directory (other null, this
    // object itself, or a device) or from the directory of other's spec,
    // then classifies it and sets searchPath, namePattern, the names, keys
    // and flags. Never fails; a name that is too long for the fields sets
    // tooLong and leaves the rest as it was.
    void resolve(const FileSpec* other);

    // Splits spec into the shared parts pathDrive (always empty here),
    // pathDir, pathName and pathExt.
    void splitPath() const;
    // spec := pathDir + pathName + pathExt, with the separator and the dot
    // added where missing; empty parts add nothing. Returns 0 and leaves
    // spec alone when the result does not fit, else 1.
    int32_t joinPath();

    // Copies searchPath for a pattern, else spec, into the destination (cut
    // to its size). A name that typed text would not give back (one picked
    // from the file list holding quotes, wild cards or the like) is stored
    // in its literal form, *:"NAME" (a pattern: *:"DIRECTORY/"PATTERN), which
    // selectFile takes as it stands when the prompt returns it unedited.
    // Returns the length copied including the NUL.
    int32_t storeSetting(char* destination, std::size_t destinationSize) const;

    // Forgets the scan position of a pattern spec; other specs stay as
    // they are.
    void clearScan();

    // The variable portion of name under namePattern, cut to the
    // destination's size.
    void nameKey(char* destination, std::size_t destinationSize, const char* name) const;

    // ---- Directory scan (DirectoryScan.cpp, ScanPairing.cpp)
    // Makes the shared scan list that of the directory of searchPath: every
    // entry matching namePattern (case ignored) and every directory, sorted
    // by entryKey. With addTarget, the name namePattern gives for currentKey
    // is added when the directory does not hold it. Nothing for a device.
    void scanDirectory(int32_t addTarget);
    // The sort key of a scan list entry: a directory's own name, else the
    // variable portion of its name under namePattern.
    void entryKey(char* destination, std::size_t destinationSize, int32_t entry) const;
    // Settles on the first file entry whose key is not below currentKey and
    // sets currentName, currentKey, found, the next entry and currentEntry.
    void locateCurrent();
    // Moves to the next entry's key when there is one with another key.
    void stepNext(int32_t& moved);
    // Takes the key, and the name namePattern gives for it.
    void adoptKey(const char* key);

    // The path to open for reading or writing: "/dev/null" for the null
    // device, null for a printer device (it opens only as the Print To
    // stream), else spec.
    const char* openPath() const;

    // Takes a name picked from the list, or stored in literal form, as it
    // stands: no cleaning, no completion; a file (pattern empty) is never a
    // pattern or a device.
    void resolveLiteral(const std::string& literal, const std::string& pattern);
    // Sets tooLong for path, which does not fit the fields, and keeps it as
    // overlongName for the refusal message.
    void markTooLong(const std::string& path);
    // The completed name that did not fit.
    const std::string& overlongName() const { return overlongName_; }

    // The file list screen of this spec (filelist/); empty until the list
    // first runs.
    std::unique_ptr<FileListParts, FileListPartsDeleter> listParts{nullptr, nullptr};

    char spec[specSize] = {};
    char searchPath[specSize] = {};
    char namePattern[fileNameSize] = {};
    char currentName[fileNameSize] = {};
    char nextName[fileNameSize] = {};
    char currentKey[fileNameSize] = {};
    char nextKey[fileNameSize] = {};
    int32_t found = 0;
    int32_t hasNext = 0;
    int32_t isDevice = 0;
    int32_t hasWildcard = 0;
    int32_t isPattern = 0;
    int32_t followsOther = 0;
    // 1 when the last resolution produced a path or a name longer than the
    // fields hold.
    int32_t tooLong = 0;
    // 1 when the last resolution found an existing directory and made it
    // the pattern of all its files.
    int32_t namedDirectory = 0;

private:
    void classify(std::string path);
    // Takes path, whose name part is name, as a plain file name.
    void takePlainName(const std::string& path, const std::string& name);

    // The completed name that did not fit, for the refusal message.
    std::string overlongName_;
};

// The four specifications of the program: the two files to compare, the
// Print To target, and the scratch spec of the start-up and the report start.
extern FileSpec oldSpec;
extern FileSpec newSpec;
extern FileSpec listSpec;
extern FileSpec startDirSpec;

// Resolves text without another spec and tells whether it names a pattern
// (wild cards in the name part, or an existing directory).
int32_t isWildcardSpec(const char* text);
