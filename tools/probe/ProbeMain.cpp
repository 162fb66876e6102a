// marblisk-probe [/prm=FILE] OLD NEW
//
// Compares OLD with NEW on the calling thread, with the settings of FILE (read
// only) or the defaults, and prints to standard output exactly:
//   oldWord: <old word codes up to and including E>
//   newWord: <new word codes>
//   align: <alignment rows>
//   oldLine: <old line codes>
//   newLine: <new line codes>
// and the three statistics lines of the program's exit. Exit status 0 after a
// comparison; 2, with a message on standard error, when a file cannot be read.

#include "ProbeSettings.h"

#include "common/MessageLine.h"
#include "engine/Comparison.h"
#include "engine/ComparisonDriver.h"
#include "engine/ComparisonPrepare.h"
#include "engine/LineCode.h"
#include "engine/WorkFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <vector>

namespace {

void usage() {
    std::fputs("usage: marblisk-probe [/prm=FILE] OLD NEW\n", stderr);
}

// The codes of a work file up to and including its end code, as
// readWorkCode gives them (a file that ends without one reads as if it had
// one), read and written a block at a time.
void printCodes(const char* label, FILE* stream) {
    std::fputs(label, stdout);
    static char block[1 << 16];
    bool ended = false;
    while (!ended && stream != nullptr) {
        const std::size_t got = std::fread(block, 1, sizeof block, stream);
        if (got == 0)
            break;
        const void* end = std::memchr(block, codeEnd, got);
        const std::size_t take = end ? static_cast<std::size_t>(static_cast<const char*>(end) - block) : got;
        std::fwrite(block, 1, take, stdout);
        ended = end != nullptr;
    }
    std::putc(codeEnd, stdout);
    std::putc('\n', stdout);
}

bool openSource(FILE*& stream, const char* path) {
    stream = std::fopen(path, "r");
    if (stream != nullptr)
        return true;
    std::fprintf(stderr, "marblisk-probe: cannot read %s: %s\n", path, std::strerror(errno));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const char* parameterPath = nullptr;
    std::vector<const char*> names;
    for (int i = 1; i < argc; ++i) {
        if (strncasecmp(argv[i], "/prm=", 5) == 0)
            parameterPath = argv[i] + 5;
        else
            names.push_back(argv[i]);
    }
    if (names.size() != 2) {
        usage();
        return 2;
    }
    if (!loadProbeSettings(parameterPath)) {
        std::fprintf(stderr, "marblisk-probe: cannot read %s\n", parameterPath);
        return 2;
    }
    deriveProbeValues();

    if (!openSource(oldSourceStream, names[0]) || !openSource(newSourceStream, names[1]))
        return 2;

    static char outputBuffer[1 << 16];
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);

    prepareCycle();
    prepareType();
    prepareJob(names[0], names[1]);
    runComparison();
    const bool failed = checkWorkFiles() != 0;
    rewindWorkFiles();

    printCodes("oldWord: ", oldWordCodeFile);
    printCodes("newWord: ", newWordCodeFile);
    printCodes("align: ", alignmentFile);
    printCodes("oldLine: ", oldLineCodeFile);
    printCodes("newLine: ", newLineCodeFile);
    char line[128];
    for (int i = 0; i < 3; ++i) {
        formatStatisticsLine(i, line, sizeof line);
        std::fputs(line, stdout);
    }
    std::fflush(stdout);

    closeStream(oldSourceStream);
    closeStream(newSourceStream);
    if (failed) {
        std::fprintf(stderr, "marblisk-probe: %s\n", messageLine);
        return 2;
    }
    return 0;
}
