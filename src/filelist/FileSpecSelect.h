#pragma once
// Turning a file prompt's value into a file, with the file list screen when
// the value is a pattern.

#include "files/FileSpec.h"

#include <cstddef>
#include <cstdint>

// Turns a prompt's value (buffer) into file; other is the spec a relative
// name is completed from, setting the stored setting the prompt started from
// (a buffer still equal to a setting in the literal form of
// FileSpec::storeSetting is taken as it stands; anything else is typed
// text). A plain name keeps the incoming code. A pattern (or a directory) is
// scanned: the file for the current key is taken without a list when the
// code is below 0 and it exists, else the file list is shown and its result
// returned; a run in batch mode shows no list but says on standard error why
// nothing was chosen. During a scan a side without a file for the key
// returns 100, and so does one whose file's path would be too long ("File
// name too long: " and the name said), so that the scan passes the pair
// over. Returns 10 when the name is too long ("File name too long: " said,
// buffer unchanged), or nothing could be listed, or, for a scan, when a key
// is duplicated (the scan ends). Otherwise the cleaned, completed or chosen
// name goes back into buffer and its Syndrome into specIdentity.
int32_t selectFile(FileSpec& file, int32_t code, char* buffer, std::size_t bufferSize, const FileSpec* other,
                   const char* setting = nullptr);
