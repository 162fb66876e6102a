#pragma once
// The letters of the five work files. One byte per word, per line or per
// display row; every file ends with codeEnd.
//
//   word codes      M matched word, C changed word
//   line codes      M matching line shown, C changed line, X a line whose
//                   words all matched while the other file had changed words
//                   opposite it, B first line of a suppressed stretch, S a
//                   further suppressed line
//   alignment rows  B an old and a new line side by side, O an old line
//                   alone, N a new line alone
//
// R and U are given to a LineCodeWriter only and never stored: R is a line of
// hidden words only (it counts as a matching line), U flushes the pending run
// without a code of its own.

enum LineCode : char {
    codeEnd = 'E',
    codeMatched = 'M',
    codeChanged = 'C',
    codeCrossed = 'X',
    codeBreak = 'B',
    codeSuppressed = 'S',
    codeHiddenLine = 'R',
    codeFlush = 'U',
    codeBothRow = 'B',
    codeOldRow = 'O',
    codeNewRow = 'N',
};
