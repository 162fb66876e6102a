/*
 * Formats the three statistics lines into a stream, and at the end of the run also closes standard
 * output and the five work-file streams.
 */
#include "app/ExitStatistics.h"

#include "engine/ComparisonDriver.h"
#include "engine/WorkFiles.h"

void writeExitStatistics(std::FILE* stream) {
    std::fputc('\n', stream);
    char line[160];
    for (int index = 0; index < 3; ++index) {
        formatStatisticsLine(index, line, sizeof line);
        std::fputs(line, stream);
    }
}

void finishRun() {
    writeExitStatistics(stdout);
    std::fclose(stdout);
    closeStream(oldWordCodeFile);
    closeStream(newWordCodeFile);
    closeStream(alignmentFile);
    closeStream(oldLineCodeFile);
    closeStream(newLineCodeFile);
}
