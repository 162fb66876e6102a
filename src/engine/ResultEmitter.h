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

// State carried from one window to the next; rebuilt by resetEmitter.
extern int32_t oldOpenLines;        // lines started that have no display row yet
extern int32_t newOpenLines;
extern int32_t oldLineAllMatched;   // every token of the current line matched
extern int32_t newLineAllMatched;
extern uint32_t oldLineSum;         // sum of the current line's Syndromes
extern uint32_t newLineSum;
extern int32_t oldChangedOpposite;  // the other file changed while this one matched
extern int32_t newChangedOpposite;
extern uint8_t oldGroupCode;        // code of the hidden rest of a replaced run
extern uint8_t newGroupCode;
extern int32_t oldGroupCount;       // hidden words still to take the group code
extern int32_t newGroupCount;
extern int32_t fixupRow;            // 0..4: row offset of the next fixup message

// Emits the settled tokens of both sides, or finishes the work files when
// endMode is codeEnd.
void emitResults();

// The start state of every comparison: counters, open lines, line state,
// group codes, fixupRow, and both second readers due to advance. Also puts
// both line-code writers into their start state.
void resetEmitter();
