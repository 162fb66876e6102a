#pragma once
// The result emitter turns the settled part of both sides into the work
// files: a word code for every word, a line verdict for every line (through
// the two LineCodeWriters), and the rows that align old and new lines. It
// walks the two settled stretches in step, pairing matched tokens one to one,
// counts words and lines, optionally checks each matched pair against the
// real text (Verify Matches), and, with the second pass, reads both files a
// second time so that words hidden from the comparison still get their codes.
//
// The driver calls it after every window (endMode blank) and once more with
// endMode codeEnd, which finishes all five work files.

#include <cstdint>

// The statistics of the comparison, cleared before each one.
extern int64_t wordsDeleted;
extern int64_t wordsMatched;
extern int64_t wordsInserted;
extern int64_t linesDeleted;
extern int64_t linesMatched;
extern int64_t linesInserted;

// Emits the settled tokens of both sides, or finishes the work files when
// endMode is codeEnd.
void emitResults();

// The start state of every comparison: counters, open lines, line state,
// group codes, the fixup row, and both second readers due to advance. Also
// puts both line-code writers into their start state.
void resetEmitter();
