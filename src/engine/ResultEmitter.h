#pragma once
// The result emitter turns the settled part of both sides into the five
// result streams (ResultSink.h): a word code for every word, a line verdict
// for every line (through the two LineCodeWriters), and the rows that align
// old and new lines. It walks the two settled stretches in step, pairing
// matched tokens one to one, counts words and lines, optionally checks each
// matched pair against the real text (Verify Matches), and, with the second
// pass, reads both files a second time so that words hidden from the
// comparison still get their codes.
//
// The driver calls it after every window (endMode blank) and once more with
// endMode codeEnd, which ends all five streams and tells the sink they are
// complete.

#include "engine/CodeBuffer.h"
#include "engine/LineCodeWriter.h"
#include "engine/SideBuffer.h"
#include "engine/TextReader.h"

#include <cstdint>

// One file's view of the emitter: its side, second reader and line-code
// writer, its word codes and counters, and the state it carries from one
// window to the next (rebuilt by reset).
struct EmitterSide {
    SideBuffer& side;
    TextReader& second;
    LineCodeWriter& writer;
    CodeBuffer& wordCodes;
    int64_t& wordsChanged;  // wordsDeleted or wordsInserted
    int64_t& linesChanged;  // linesDeleted or linesInserted

    int32_t openLines = 0;        // lines started that have no display row yet
    int32_t lineAllMatched = 0;   // every token of the current line matched
    uint32_t lineSum = 0;         // sum of the current line's Syndromes
    int32_t changedOpposite = 0;  // the other file changed while this one matched
    uint8_t groupCode = 0;        // code of the hidden rest of a replaced run
    int32_t groupCount = 0;       // hidden words still to take the group code
    int32_t mustAdvance = 1;      // the second reader is due to move to its next visible word

    void reset() {
        openLines = 0;
        lineAllMatched = 0;
        lineSum = 0;
        changedOpposite = 0;
        groupCode = 0;
        groupCount = 0;
        mustAdvance = 1;
    }
};

struct Comparison;

// Emits the settled tokens of the comparison's sides, or finishes the work
// files when its endMode is codeEnd.
void emitResults(Comparison& comparison);
// The same on the program's comparison.
void emitResults();

// The start state of every comparison: counters, open lines, line state,
// group codes, and both second readers due to advance. Also puts both
// line-code writers into their start state.
void resetEmitter(Comparison& comparison);
void resetEmitter();
