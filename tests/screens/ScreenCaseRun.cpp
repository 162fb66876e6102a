// Runs one screen case: a folder with the keys of a headless run, its input
// files and what the run must leave (the screen, and where the case says so
// standard output, standard error, the exit status and files). The real
// program runs in a fresh directory under /tmp; exit status 0 means every
// check held, 1 that one failed (each failure is described on standard
// error), 2 that the case itself is malformed.
//
// With MARBLISK_UPDATE_EXPECTED=1 the case's expected files are written from
// the run first (expected.screen always; expected.out where it exists;
// expected.err and expected.status where they exist or the run needs them).

#include "app/EndToEnd.h"
#include "app/ProgramTitle.h"
#include "common/RunStatus.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int casePassed = 0;
constexpr int caseFailed = 1;
constexpr int caseMalformed = 2;

// The run directory's pattern: always the same length, so a path on the
// screen keeps its columns once its random part is masked.
constexpr const char* runDirectoryStem = "/tmp/marblisk-screen-";
constexpr const char* randomPart = "XXXXXX";

struct Malformed {
    std::string what;
};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A fresh run directory, removed with everything in it at the end.
class RunFolder {
public:
    RunFolder() {
        std::string pattern = std::string(runDirectoryStem) + randomPart;
        if (mkdtemp(pattern.data()) == nullptr)
            throw Malformed{"cannot make a run directory under /tmp"};
        path_ = pattern;
        const std::string canonical = fs::canonical(path_).string();
        if (canonical != path_) {
            fs::remove(path_);
            throw Malformed{"/tmp is not a canonical path here: " + canonical};
        }
    }
    ~RunFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    // The text with the directory's random letters masked. A path cut at
    // the edge of a field keeps as much of the mask as shows.
    std::string masked(std::string text) const {
        const std::string stem = fs::path(runDirectoryStem).filename().string();
        const std::string letters = path_.substr(path_.size() - std::string(randomPart).size());
        for (std::size_t at = text.find(stem); at != std::string::npos; at = text.find(stem, at + 1)) {
            const std::size_t from = at + stem.size();
            for (std::size_t i = 0; i < letters.size() && from + i < text.size() && text[from + i] == letters[i]; ++i)
                text[from + i] = randomPart[i];
        }
        return text;
    }

private:
    std::string path_;
};

// The title row names the version and the day of the build: both become
// runs of '#' of their own length.
std::string maskedTitle(const std::string& screen) {
    const std::string title = programTitleLine();
    std::string masked = title;
    const std::string version = programVersion;
    const std::size_t versionAt = masked.find(version);
    if (versionAt != std::string::npos)
        masked.replace(versionAt, version.size(), version.size(), '#');
    const std::string built = "Built ";
    const std::size_t builtAt = masked.rfind(built);
    if (builtAt != std::string::npos)
        masked.replace(builtAt + built.size(), std::string::npos, masked.size() - builtAt - built.size(), '#');
    return replaceAll(screen, title, masked);
}

// The fields a parameter-file recipe may set, by the names of the settings
// block.
using FieldSetter = std::function<void(SettingsBlock&, const char*)>;
const std::vector<std::pair<std::string, FieldSetter>> recipeFields = {
    {"comparisonFormat", [](SettingsBlock& b, const char* v) { setText(b.comparisonFormat, v); }},
    {"comparisonType", [](SettingsBlock& b, const char* v) { setText(b.comparisonType, v); }},
    {"comparisonTypeIndex",
     [](SettingsBlock& b, const char* v) { b.comparisonTypeIndex = static_cast<uint8_t>(std::stoi(v)); }},
    {"minimumSurround", [](SettingsBlock& b, const char* v) { setText(b.minimumSurround, v); }},
};

// What one case holds, read from its folder.
struct ScreenCase {
    fs::path folder;
    std::string keys;
    std::vector<std::string> arguments;
    std::vector<std::string> recipe;

    fs::path file(const std::string& name) const { return folder / name; }
    bool has(const std::string& name) const { return fs::exists(file(name)); }
    std::string read(const std::string& name) const { return readWholeFile(file(name)); }
};

ScreenCase readCase(const fs::path& folder, const RunFolder& run) {
    ScreenCase c;
    c.folder = folder;
    if (!c.has("keys"))
        throw Malformed{"no keys file"};
    c.keys = replaceAll(c.read("keys"), "$DIR", run.path());
    if (c.has("args")) {
        for (const std::string& line : linesOf(c.read("args")))
            c.arguments.push_back(replaceAll(line, "$DIR", run.path()));
    } else if (c.has("old") && c.has("new")) {
        c.arguments = {"old", "new"};
    }
    if (c.has("prm"))
        c.recipe = linesOf(c.read("prm"));
    if (!c.has("expected.screen") && std::getenv("MARBLISK_UPDATE_EXPECTED") == nullptr)
        throw Malformed{"no expected.screen (MARBLISK_UPDATE_EXPECTED=1 records it)"};
    return c;
}

// The file that the one "screen FILE" step of the keys writes.
std::string screenStepFile(const ScreenCase& c, const RunFolder& run) {
    std::vector<std::string> files;
    for (const std::string& line : linesOf(c.keys)) {
        std::istringstream words(line);
        std::string step, file;
        words >> step >> file;
        for (char& ch : step)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (step == "screen")
            files.push_back(file);
    }
    if (files.size() != 1)
        throw Malformed{"the keys must hold exactly one \"screen FILE\" step"};
    return fs::path(files.front()).is_absolute() ? files.front() : run / files.front();
}

std::string prmOption(const RunFolder& run) { return "/prm=" + run / "test.prm"; }

// The parameter file of a run that only started and ended, with the
// recipe's fields set and a fresh check value.
void prepareParameters(const ScreenCase& c, const RunFolder& run) {
    const ProgramOutcome first = runProgram({prmOption(run), "/esc="}, run.path());
    if (first.status != exitNormal)
        throw Malformed{"the run that makes the parameter file ended with status " + std::to_string(first.status) +
                        ": " + first.err};
    const std::unique_ptr<ParameterFile> image = readParameterImage(run / "test.prm");
    if (image == nullptr)
        throw Malformed{"the parameter file is not a whole image"};
    for (const std::string& line : c.recipe) {
        if (line.empty())
            continue;
        const std::size_t blank = line.find(' ');
        const std::string field = line.substr(0, blank);
        const std::string value = blank == std::string::npos ? "" : line.substr(blank + 1);
        auto setter = std::find_if(recipeFields.begin(), recipeFields.end(),
                                   [&](const auto& entry) { return entry.first == field; });
        if (setter == recipeFields.end())
            throw Malformed{"prm: no field " + field + " (add it to recipeFields)"};
        setter->second(image->block, value.c_str());
    }
    writeParameterImage(run / "test.prm", *image);
}

void copyInputs(const ScreenCase& c, const RunFolder& run) {
    for (const char* name : {"old", "new"})
        if (c.has(name))
            fs::copy_file(c.file(name), run / name);
    if (c.has("files"))
        fs::copy(c.file("files"), run.path(), fs::copy_options::recursive);
}

// Collects what differs, each with a line or two of detail.
class Verdict {
public:
    void fail(const std::string& what) { failures_.push_back(what); }
    bool passed() const { return failures_.empty(); }
    void print(const std::string& name) const {
        for (const std::string& f : failures_)
            std::cerr << name << ": " << f << "\n";
    }

private:
    std::vector<std::string> failures_;
};

// Which part of a screen text line i is: the size line, a row of
// characters or of attributes, or an overlay.
std::string screenLineName(std::size_t i, int rows) {
    const std::size_t r = static_cast<std::size_t>(rows);
    if (i == 0)
        return "size line";
    if (i <= r)
        return "row " + std::to_string(i) + " characters";
    if (i == r + 1)
        return "\"attributes\" line";
    if (i <= 2 * r + 1)
        return "row " + std::to_string(i - r - 1) + " attributes";
    return "overlay line " + std::to_string(i - 2 * r - 1);
}

// Every line where the screens differ, up to a few.
void compareScreens(const std::string& expected, const std::string& actual, Verdict& verdict) {
    if (expected == actual)
        return;
    constexpr int shownDifferences = 4;
    const std::vector<std::string> want = linesOf(expected);
    const std::vector<std::string> got = linesOf(actual);
    const int rows = parseScreen(expected).rows;
    int shown = 0;
    for (std::size_t i = 0; i < std::max(want.size(), got.size()) && shown < shownDifferences; ++i) {
        const std::string* w = i < want.size() ? &want[i] : nullptr;
        const std::string* g = i < got.size() ? &got[i] : nullptr;
        if (w != nullptr && g != nullptr && *w == *g)
            continue;
        ++shown;
        verdict.fail("screen, " + screenLineName(i, rows) + ":\n  expected |" + (w ? *w + "|" : "(none)") +
                     "\n  actual   |" + (g ? *g + "|" : "(none)"));
    }
    if (shown == 0)
        verdict.fail("screen: the line ends differ");
}

void compareText(const std::string& what, const std::string& expected, const std::string& actual, Verdict& verdict) {
    if (expected != actual)
        verdict.fail(what + ":\n  expected |" + expected + "|\n  actual   |" + actual + "|");
}

void compareFiles(const ScreenCase& c, const RunFolder& run, Verdict& verdict) {
    if (c.has("expect-missing"))
        for (const std::string& name : linesOf(c.read("expect-missing")))
            if (!name.empty() && fs::exists(fs::symlink_status(run / name)))
                verdict.fail("file " + name + " is there, expected none");
    if (!c.has("expect-files"))
        return;
    const fs::path root = c.file("expect-files");
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        const std::string name = fs::relative(entry.path(), root).string();
        if (!fs::exists(run / name)) {
            verdict.fail("file " + name + " is missing");
            continue;
        }
        compareText("file " + name, readWholeFile(entry.path()), readWholeFile(run / name), verdict);
    }
}

int statusOf(const ScreenCase& c) { return c.has("expected.status") ? std::stoi(c.read("expected.status")) : 0; }

// Writes the expected files from the masked outcome.
void record(const ScreenCase& c, const ProgramOutcome& outcome, const std::string& screen, const RunFolder& run) {
    writeWholeFile(c.file("expected.screen"), screen);
    if (c.has("expected.out"))
        writeWholeFile(c.file("expected.out"), run.masked(outcome.out));
    if (c.has("expected.err") || !outcome.err.empty())
        writeWholeFile(c.file("expected.err"), run.masked(outcome.err));
    if (c.has("expected.status") || outcome.status != 0)
        writeWholeFile(c.file("expected.status"), std::to_string(outcome.status) + "\n");
}

int runCase(const fs::path& folder) {
    const std::string name = folder.filename().string();
    RunFolder run;
    const ScreenCase c = readCase(folder, run);
    const std::string screenFile = screenStepFile(c, run);
    copyInputs(c, run);
    if (!c.recipe.empty())
        prepareParameters(c, run);

    std::vector<std::string> arguments{prmOption(run)};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ProgramOutcome outcome = runProgram(arguments, run.path(), c.keys);
    const bool shown = fs::exists(screenFile);
    const std::string screen = maskedTitle(run.masked(readWholeFile(screenFile)));
    if (std::getenv("MARBLISK_UPDATE_EXPECTED") != nullptr) {
        if (!shown)
            throw Malformed{"nothing recorded: the run wrote no screen (status " + std::to_string(outcome.status) +
                            "): " + outcome.err};
        record(c, outcome, screen, run);
    }

    Verdict verdict;
    if (outcome.status != statusOf(c))
        verdict.fail("exit status " + std::to_string(outcome.status) + ", expected " + std::to_string(statusOf(c)));
    compareText("standard error", c.has("expected.err") ? c.read("expected.err") : "", run.masked(outcome.err),
                verdict);
    if (c.has("expected.out"))
        compareText("standard output", c.read("expected.out"), run.masked(outcome.out), verdict);
    compareFiles(c, run, verdict);
    if (!shown)
        verdict.fail("the run wrote no screen");
    else
        compareScreens(c.read("expected.screen"), screen, verdict);
    verdict.print(name);
    return verdict.passed() ? casePassed : caseFailed;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: screen_case_runner CASE-FOLDER\n";
        return caseMalformed;
    }
    try {
        return runCase(fs::absolute(argv[1]));
    } catch (const Malformed& m) {
        std::cerr << argv[1] << ": " << m.what << "\n";
    } catch (const std::exception& e) {
        std::cerr << argv[1] << ": " << e.what() << "\n";
    }
    return caseMalformed;
}
