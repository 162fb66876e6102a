#pragma once
// The shared split parts of a path. FileSpec::splitPath writes them and
// FileSpec::joinPath reads them, so a caller can build a sibling file name in
// the directory of the last split (replace pathName and pathExt, join).
// There are no drive letters: pathDrive and baseDrive stay empty.

#include "files/FileSpec.h"

#include <string_view>

extern char pathDrive[3];
extern char pathDir[specSize];
extern char pathName[fileNameSize];
extern char pathExt[fileNameSize];

// The split of the directory that a relative name was last completed from.
extern char baseDrive[3];
extern char baseDir[specSize];
extern char baseName[fileNameSize];
extern char baseExt[fileNameSize];

// Copies text into a fixed field, cut to its size and always NUL-ended.
// Returns 1 when it fitted whole, else 0.
int32_t copyToField(char* field, std::size_t fieldSize, std::string_view text);

// Splits path into the four parts given (drive always empty). A part that
// does not fit its field is cut.
void splitInto(std::string_view path, char* drive, char* dir, char* name, char* ext);
