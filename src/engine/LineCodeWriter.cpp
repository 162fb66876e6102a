#include "engine/LineCodeWriter.h"

#include "engine/CodeBuffer.h"
#include "engine/LineCode.h"
#include "settings/SettingsBlock.h"

#include <algorithm>

void LineCodeWriter::reset() {
    run = 0;
    lead = 0;
    tail = 0;
    suppressed = 0;
    hiddenAfterRun = 0;
    inRun = 1;
    started = 0;
    afterX = 0;
}

void LineCodeWriter::write(char code, int32_t count) {
    if (codes != nullptr && count > 0)
        codes->put(code, static_cast<uint32_t>(count));
}

void LineCodeWriter::put(char code) {
    if (code == codeMatched) {
        run += 1;
        hiddenAfterRun = 0;
        inRun = 1;
        return;
    }
    if (code == codeHiddenLine) {
        run += 1;
        if (inRun) {
            hiddenAfterRun += 1;
            return;
        }
        // A line of hidden words right after a change: the run, this line
        // included, is written at once.
        code = codeFlush;
    }
    flushRun(code);
}

void LineCodeWriter::flushRun(char code) {
    const int32_t context = contextLines;
    tail = context + hiddenAfterRun;
    lead = (afterX && settings.textFormat == 0) ? std::max(context - 1, 0) : context;

    // Computed wide: a run near the int32 limit must not wrap into a shown run.
    int64_t rest = int64_t{run} - lead - tail;
    if (rest < context) {
        // A short run is shown whole.
        rest = 0;
        lead = 0;
        tail = run;
    }
    suppressed = static_cast<int32_t>(rest);

    if (code == codeEnd) {
        if (started) {
            // After the last change only the leading context shows.
            if (suppressed > 0) {
                suppressed += tail;
                tail = 0;
            }
        } else {
            // No change in this file: every line is suppressed, with no break.
            write(codeSuppressed, run);
            lead = 0;
            suppressed = 0;
            tail = 0;
        }
    }
    if (!started) {
        // Before the first change only the trailing context shows.
        suppressed += lead;
        lead = 0;
    }

    write(codeMatched, lead);
    if (suppressed > 0) {
        write(codeBreak, 1);
        write(codeSuppressed, suppressed - 1);
    }
    write(codeMatched, tail);

    run = 0;
    hiddenAfterRun = 0;
    lead = 0;
    suppressed = 0;
    tail = 0;
    started = 1;

    if (code != codeFlush)
        write(code, 1);
    if (code == codeCrossed) {
        inRun = 1;
        afterX = 1;
    } else {
        inRun = 0;
        afterX = 0;
    }

    if (code == codeEnd) {
        started = 0;
        inRun = 1;
        afterX = 0;
    }
}
