/*
 * Builds the title line on the first call and returns the same static buffer afterwards.
 */
#include "app/ProgramTitle.h"

#include <cstdio>

const char* programTitleLine() {
    static char line[81];
    if (line[0] == 0)
        std::snprintf(line, sizeof line, " Marblisk  File Comparison   Version %s   Built %s", programVersion, __DATE__);
    return line;
}
