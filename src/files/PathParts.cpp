/*
 * Cuts a path into fixed-size fields and builds one back from the shared fields. splitPath
 * overwrites the fields that joinPath reads, so a caller edits pathName or pathExt between the two
 * calls.
 */
#include "files/PathParts.h"

#include "files/PathText.h"

#include <cstring>

char pathDrive[3];
char pathDir[specSize];
char pathName[fileNameSize];
char pathExt[fileNameSize];

char baseDrive[3];
char baseDir[specSize];
char baseName[fileNameSize];
char baseExt[fileNameSize];

int32_t copyToField(char* field, std::size_t fieldSize, std::string_view text) {
    if (fieldSize == 0)
        return 0;
    // One byte is kept for the NUL: four characters for a field of four are cut to three, and the
    // result is 0.
    std::size_t n = text.size() < fieldSize ? text.size() : fieldSize - 1;
    if (n > 0)
        std::memcpy(field, text.data(), n);
    field[n] = '\0';
    return n == text.size() ? 1 : 0;
}

void splitInto(std::string_view path, char* drive, char* dir, char* name, char* ext) {
    std::string_view directory = directoryPart(path);
    std::string_view whole = namePart(path);
    std::string_view extension = extensionPart(whole);
    drive[0] = '\0';
    copyToField(dir, specSize, directory);
    // "a.tar.gz" gives the name "a.tar" and the extension ".gz".
    copyToField(name, fileNameSize, whole.substr(0, whole.size() - extension.size()));
    copyToField(ext, fileNameSize, extension);
}

void FileSpec::splitPath() const { splitInto(spec, pathDrive, pathDir, pathName, pathExt); }

int32_t FileSpec::joinPath() {
    std::string joined = pathDir;
    if (pathDir[0] != '\0' && joined.back() != '/')
        joined.push_back('/');
    joined += pathName;
    if (pathExt[0] != '\0' && pathExt[0] != '.')
        joined.push_back('.');
    joined += pathExt;
    // A path too long for spec and its NUL leaves spec unchanged.
    if (joined.size() >= specSize)
        return 0;
    copyToField(spec, specSize, joined);
    return 1;
}
