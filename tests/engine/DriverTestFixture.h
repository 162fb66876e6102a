#pragma once
// A comparison of two small files through the engine, as the probe and the
// program run it: the three prepare steps, runComparison, then the five work
// files read back. For the driver and emitter tests.

#include "common/MessageLine.h"
#include "common/SharedState.h"
#include "engine/BlockMatcher.h"
#include "engine/Comparison.h"
#include "engine/ComparisonDriver.h"
#include "engine/ComparisonPrepare.h"
#include "engine/LineCode.h"
#include "engine/MemoryPlan.h"
#include "engine/ResultEmitter.h"
#include "engine/TextReader.h"
#include "engine/WordFlags.h"
#include "engine/WorkFiles.h"
#include "settings/SettingsBlock.h"
#include "settings/SettingsDefaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace driver_test {

// The five work files of one comparison, each up to and including its 'E'.
struct Codes {
    std::string oldWord, newWord, align, oldLine, newLine;
};

inline std::string readCodes(FILE* stream) {
    std::string s;
    for (;;) {
        char c = readWorkCode(stream);
        s += c;
        if (c == codeEnd)
            return s;
    }
}

// The counters of a comparison.
struct Counters {
    int64_t wordsDeleted, wordsMatched, wordsInserted, linesDeleted, linesMatched, linesInserted;
    bool operator==(const Counters&) const = default;
};

inline Counters currentCounters() {
    return {wordsDeleted, wordsMatched, wordsInserted, linesDeleted, linesMatched, linesInserted};
}

inline void PrintTo(const Counters& c, std::ostream* os) {
    *os << "{del " << c.wordsDeleted << " mat " << c.wordsMatched << " ins " << c.wordsInserted << " / lines del "
        << c.linesDeleted << " mat " << c.linesMatched << " ins " << c.linesInserted << "}";
}

enum Type : uint8_t { LINE = 0, WORD = 1, PGM = 2 };

// Default settings with the comparison type, the format and the context lines
// that the prompts would set.
inline void useSettings(Type type, bool textFormat, int32_t context) {
    resetSettingsToDefaults();
    static const char* const names[] = {"LINE", "WORD", "PGM"};
    std::snprintf(settings.comparisonType, sizeof settings.comparisonType, "%s", names[type]);
    settings.comparisonTypeIndex = type;
    std::snprintf(settings.comparisonFormat, sizeof settings.comparisonFormat, "%s", textFormat ? "TEXT" : "PGM");
    settings.textFormat = textFormat ? 1 : 0;
    contextLines = context;
}

// A temporary directory for the source files of one test, removed with them.
class SourceFiles {
public:
    SourceFiles() {
        char pattern[] = "/tmp/marblisk-driver-XXXXXX";
        if (mkdtemp(pattern) != nullptr)
            dir_ = pattern;
    }
    ~SourceFiles() {
        for (const std::string& f : files_)
            unlink(f.c_str());
        rmdir(dir_.c_str());
    }
    SourceFiles(const SourceFiles&) = delete;
    SourceFiles& operator=(const SourceFiles&) = delete;

    std::string write(const std::string& name, const std::string& content) {
        std::string path = dir_ + "/" + name;
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(content.data(), 1, content.size(), f);
        std::fclose(f);
        if (std::find(files_.begin(), files_.end(), path) == files_.end())
            files_.push_back(path);
        return path;
    }
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
    std::vector<std::string> files_;
};

// Options of one run beyond the settings.
struct RunOptions {
    int32_t ring = 0;               // a smaller window than the memory plan's, 0 for the plan's
    const char* secondOld = nullptr;  // path for the old second stream, when not the old file
    const char* secondNew = nullptr;
};

// Opens the two files and runs the comparison as the program does; leaves
// the work files rewound for reading and the sources open until the next run.
inline int32_t compareFiles(const std::string& oldPath, const std::string& newPath, const RunOptions& options = {}) {
    closeStream(oldSourceStream);
    closeStream(newSourceStream);
    oldSourceStream = std::fopen(oldPath.c_str(), "r");
    newSourceStream = std::fopen(newPath.c_str(), "r");
    clearMessageLine();
    prepareCycle();
    if (options.ring > 0) {
        ringSize = options.ring;
        listCapacity = options.ring / 2;
    }
    prepareType();
    prepareJob(oldPath.c_str(), newPath.c_str());
    // The second streams reopen the sources themselves; another file in
    // their place stands for a source that changed between the passes.
    for (auto [stream, path] : {std::pair{&oldSecondStream, options.secondOld}, {&newSecondStream, options.secondNew}})
        if (path != nullptr && *stream != nullptr) {
            std::fclose(*stream);
            *stream = std::fopen(path, "r");
        }
    runComparison();
    int32_t failed = checkWorkFiles();
    rewindWorkFiles();
    return failed;
}

inline Codes readAllCodes() {
    Codes c;
    c.oldWord = readCodes(oldWordCodeFile);
    c.newWord = readCodes(newWordCodeFile);
    c.align = readCodes(alignmentFile);
    c.oldLine = readCodes(oldLineCodeFile);
    c.newLine = readCodes(newLineCodeFile);
    rewindWorkFiles();
    return c;
}

inline Codes compareTexts(SourceFiles& files, const std::string& oldText, const std::string& newText,
                          const RunOptions& options = {}) {
    std::string oldPath = files.write("old.txt", oldText);
    std::string newPath = files.write("new.txt", newText);
    compareFiles(oldPath, newPath, options);
    return readAllCodes();
}

// The words of a source as the comparison pass splits them: Syndrome and
// flags, hidden ones included.
inline std::vector<WordRecord> wordsOf(TextReader& reader) {
    reader.reset(comparePass);
    std::vector<WordRecord> words;
    while (reader.nextWord() == 0)
        words.push_back(reader.words[reader.wordCursor]);
    return words;
}

inline int64_t count(const std::string& s, char c) {
    return std::count(s.begin(), s.end(), c);
}

}  // namespace driver_test
