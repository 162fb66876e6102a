#include "SettingsUse.h"

#include "common/SharedState.h"
#include "engine/ComparisonPrepare.h"
#include "engine/KeywordTable.h"
#include "engine/TextReader.h"
#include "settings/DesktopCheck.h"
#include "settings/LoadSettings.h"
#include "settings/ParameterFile.h"
#include "settings/ParameterFileLocations.h"
#include "settings/SettingsBlock.h"
#include "settings/SettingsDefaults.h"
#include "settings/SettingsValidation.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Enough for every word of the sample; a reader that never ends is a fault.
constexpr int32_t mostWords = 100000;

const std::string& scratchPath() {
    static const std::string path = [] {
        // In memory where there is a memory file system: the file is rewritten
        // for every input.
        const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        return std::string(folder) + "/marblisk-fuzz-" + std::to_string(getpid()) + ".prm";
    }();
    return path;
}

// A sample that reaches tab expansion (stops, intervals, backspaces, a TAB
// near the end of a long line), excluded columns, number characters and the
// keyword phase.
std::string sampleText() {
    std::string text =
        "int\ta = 1;\t// note\n"
        "\n"
        "   \t\n"
        "foo(bar, 3.14e-5)\b\bxy  BEGIN  -12,345.67 end\n"
        "\tID123 ID* abc.txt #.# 3.7 hibernate wakeup awake zap\n";
    // Past the last tab stop column (319), and tabs that run past it.
    text += std::string(330, 'w') + "\tlong\n";
    text += std::string(12, '\t') + "x\b\b\b\b\b\b\b\b\b\b\n";
    text += "no newline at the end";
    return text;
}

void readAll(TextReader& reader, ReaderMode mode, FILE*& stream) {
    reader.source = &stream;
    reader.codeStream = nullptr;
    reader.reset(mode);
    for (int32_t i = 0; i < mostWords && reader.nextWord() >= 0; ++i) {
    }
}

void useInReader() {
    static const std::string text = sampleText();
    FILE* stream = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    if (stream == nullptr)
        return;
    // As a comparison takes them: the reader's reset builds the character
    // tables the keyword compilation reads.
    static TextReader reader;
    reader.source = &stream;
    reader.codeStream = nullptr;
    reader.reset(comparePass);
    compileKeywords();
    readAll(reader, comparePass, stream);
    if (settings.secondPassNeeded)
        readAll(reader, secondPass, stream);
    std::fclose(stream);
}

}  // namespace

void startFromFirstRun() {
    parameterImage = ParameterFile{};
    resetSettingsToDefaults();
    checkDesktopSize(fuzzDesktopWidth, fuzzDesktopHeight);
}

bool loadParameterBytes(const uint8_t* data, std::size_t size) {
    const std::string& path = scratchPath();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
        std::abort();
    std::fclose(file);

    closeParameterFile();
    parameterImage = ParameterFile{};
    static std::string prm;
    prm = "/prm=" + path;
    static char program[] = "marblisk";
    static char* arguments[3];
    arguments[0] = program;
    arguments[1] = prm.data();
    arguments[2] = nullptr;
    argumentCount = 2;
    argumentVector = arguments;
    const bool loaded = loadSettings(fuzzDesktopWidth, fuzzDesktopHeight, ParameterFileLocations{});
    closeParameterFile();
    std::remove(path.c_str());
    if (loaded && !settingsBlockIsSound(settings)) {
        std::fprintf(stderr, "the loaded settings are not sound\n");
        std::abort();
    }
    return loaded;
}

void useSettings() {
    useInReader();
}
