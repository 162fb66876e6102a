#pragma once
// Turns the per-line verdicts of the result emitter into one line-code file,
// showing only contextLines matching lines around each change and folding the
// rest of every run of matching lines into a break (B) and suppressed lines
// (S). Matching lines are held back as a run until the next verdict that is
// not a match decides how many of them show.

#include <cstdint>

class CodeBuffer;

struct LineCodeWriter {
    int32_t run = 0;             // matching lines not yet written
    int32_t lead = 0;            // lines of the run shown after the previous change
    int32_t tail = 0;            // lines of the run shown before the next change
    int32_t suppressed = 0;      // lines of the run suppressed
    int32_t hiddenAfterRun = 0;  // lines of hidden words at the end of the run
    int32_t inRun = 1;           // a run is open
    int32_t started = 0;         // a change has been written
    uint8_t afterX = 0;          // the last code written was X
    CodeBuffer* codes = nullptr; // the line-code stream; none: nothing is written

    // Takes the verdict of the next line of the file: codeMatched,
    // codeHiddenLine, codeChanged, codeCrossed, codeFlush or codeEnd. After
    // codeEnd the writer is ready for the next comparison.
    void put(char code);

    // The start state: every counter 0, inRun 1, not started, not after X.
    // The codes stay.
    void reset();

private:
    void flushRun(char code);
    void write(char code, int32_t count);
};
