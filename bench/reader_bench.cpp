// Splitting speed of TextReader::nextWord for each comparison type, over a
// generated program source read from a temporary file.

#include "engine/KeywordTable.h"
#include "engine/TextReader.h"
#include "settings/SettingsBlock.h"
#include "settings/SettingsDefaults.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <random>
#include <string>
#include <unistd.h>

namespace {

// About 20000 lines of C-like text.
std::string generateSource() {
    static const char* const names[] = {"index", "count", "buffer", "result", "length", "value", "next", "i"};
    // The seed is fixed and the draws use plain remainders, so each run builds the same text and
    // timings of different builds can be compared.
    std::mt19937 random(7);
    std::string text;
    auto put = [&](std::initializer_list<const char*> parts) {
        for (const char* part : parts)
            text.append(part);
    };
    // The 8 is the number of entries in names and has to change with it. A braced list is
    // evaluated left to right, so the draws follow the order of the written text.
    auto name = [&] { return names[random() % 8]; };
    for (int i = 0; i < 20000; ++i) {
        // Drawn for each line, though only the loop header uses it; the named string keeps c_str()
        // valid until put has copied it.
        const std::string number = std::to_string(random() % 1000);
        switch (random() % 5) {
        case 0:
            put({"    for (", name(), " = 0; ", name(), " < ", number.c_str(), "; ++", name(), ") {\n"});
            break;
        case 1:
            put({"\t", name(), "[", name(), "] = ", name(), " * 3.25 + ", name(), ";\n"});
            break;
        case 2:
            put({"        /* ", name(), " holds the ", name(), " of the ", name(), " */\n"});
            break;
        case 3:
            put({"\n"});
            break;
        default:
            put({"    }\n"});
            break;
        }
    }
    return text;
}

class SourceFile {
public:
    SourceFile() {
        // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
        // array, not a pointer to a literal.
        char pattern[] = "/tmp/marblisk-bench-XXXXXX";
        if (!mkdtemp(pattern))
            std::abort();
        dir_ = pattern;
        path_ = dir_ + "/source.c";
        const std::string text = generateSource();
        FILE* f = std::fopen(path_.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        // Closing flushes the buffered text; opened for reading before that, the file could look
        // shorter than bytes_ says.
        std::fclose(f);
        bytes_ = int64_t(text.size());
        stream = std::fopen(path_.c_str(), "r");
    }
    // The file goes before its directory, because rmdir removes an empty directory only.
    ~SourceFile() {
        std::fclose(stream);
        std::remove(path_.c_str());
        rmdir(dir_.c_str());
    }
    int64_t bytes() const { return bytes_; }
    FILE* stream = nullptr;

private:
    std::string dir_, path_;
    int64_t bytes_ = 0;
};

// Entries count from 1, and a length includes the blank after the word: "for " is offset 0, length
// 4, and "ID* " is offset 4, length 4. A change to the pool text has to be carried into these
// numbers.
void setKeywords() {
    const char* pool = "for ID* ";
    std::memcpy(settings.keywordPool, pool, std::strlen(pool) + 1);
    settings.keywordCount = 2;
    settings.keywordOffset[1] = 0;
    settings.keywordLength[1] = 4;
    settings.keywordAttributes[1] = keywordAttributesOf(keywordCollection, actionIgnore, wildcardsNo, positionAny);
    settings.keywordOffset[2] = 4;
    settings.keywordLength[2] = 4;
    settings.keywordAttributes[2] = keywordAttributesOf(keywordCollection, actionMask, wildcardsTight, positionAny);
    settings.keywordProcessingIndex = 1;
}

// Arguments: comparison type (0 LINE, 1 WORD, 2 PGM), keyword processing,
// number characters.
void nextWordPass(benchmark::State& state) {
    // Static, so the file is written once, on the first call, and shared by all argument sets
    // until the program exits.
    static SourceFile file;
    // The settings are global: without the reset, keywords or number characters of one argument
    // set would stay in force for the next.
    resetSettingsToDefaults();
    settings.comparisonTypeIndex = uint8_t(state.range(0));
    if (state.range(1))
        setKeywords();
    if (state.range(2))
        std::strcpy(settings.numberCharacters, "0123456789.");
    settings.expandTabStopsIndex = 1;
    settings.tabInterval = 8;

    TextReader reader;
    reader.source = &file.stream;
    reader.reset(comparePass);
    // Compiles the entries found in the settings, so it has to come after setKeywords.
    compileKeywords();
    int64_t words = 0;
    for (auto _ : state) {
        while (reader.nextWord() == 0)
            ++words;
        benchmark::DoNotOptimize(reader.words[1].syndrome);
    }
    state.SetItemsProcessed(words);
    state.SetBytesProcessed(int64_t(state.iterations()) * file.bytes());
}

// Keywords and number characters are switched on together, for WORD and PGM; the plain rows of the
// same types are their baseline.
BENCHMARK(nextWordPass)
    ->ArgNames({"type", "keywords", "numbers"})
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Args({2, 0, 0})
    ->Args({1, 1, 1})
    ->Args({2, 1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
