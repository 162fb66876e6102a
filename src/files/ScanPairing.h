#pragma once
// Pairing the two sides of a directory scan by key, and building the name a
// pattern gives for a key.

#include <cstddef>
#include <cstdint>

class FileSpec;

// Builds the name that pattern gives for key: '?' and '#' take one key
// character each, the last '*' takes what is left (earlier ones stay
// empty), other characters are copied ('\' copies the character after it).
// Returns 1 when the key is used up exactly and the name matches the pattern
// (case kept), else 0; the destination then holds the last attempt, cut to
// its size.
int32_t fillPattern(const char* pattern, const char* key, char* destination, std::size_t destinationSize);

namespace directoryScan {

// One step of a directory scan: the side with the smaller key (both on
// equal keys) moves to its next key, and a side left behind takes the
// other's key. Returns 1 when anything moved; 0 ends the scan.
int32_t advanceScan(FileSpec& oldFile, FileSpec& newFile);

// The state of a requested scan from oldSpec and newSpec: 0 when neither is
// a pattern; 1 when both are and their keys differ (case ignored); else 2,
// and the common key is copied to destination (when not null; it holds a
// file name field).
int32_t commonScanKey(char* destination);

}  // namespace directoryScan
