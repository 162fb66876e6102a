// The results display of the real program, headless, for part of the probe
// corpus: the first screen and the screen after End must stay the same, byte
// for byte. The screens are kept as hashes in
// tests/engine/probe-corpus/screens.txt; with MARBLISK_RECORD_PROBE_CORPUS=1
// the test writes that file from this build instead. A screen that differs is
// printed whole in the failure.

#include "app/ProgramRun.h"
#include "engine/ProbeCorpus.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

const std::string expectationPath = MARBLISK_SOURCE_DIR "/tests/engine/probe-corpus/screens.txt";

// The cases shown: every tenth random case, every feature pair in the PGM
// type, and two of more than one ring a side.
std::vector<corpus::Case> shownCases() {
    std::vector<corpus::Case> cases;
    const std::vector<corpus::Case> random = corpus::family("random");
    for (size_t i = 0; i < random.size(); i += 10)
        cases.push_back(random[i]);
    for (corpus::Case& c : corpus::family("features"))
        if (c.name.size() > 4 && c.name.compare(c.name.size() - 4, 4, "/pgm") == 0)
            cases.push_back(std::move(c));
    for (corpus::Case& c : corpus::family("big"))
        if (c.name == "big-word" || c.name == "big-line-second-pass")
            cases.push_back(std::move(c));
    return cases;
}

using corpus::writeFile;

struct Shown {
    int status = -1;
    std::string first, end;  // the two screens, the run's directory name made fixed
    std::string err;
};

std::string replacedAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::vector<Shown> showCases(const std::vector<corpus::Case>& cases) {
    std::vector<Shown> shown(cases.size());
    const std::string unique = corpus::runEachCase(cases, "marblisk-dumps", [&](size_t i, const std::string& dir) {
        const std::string script = "screen " + dir + "/first\nkey end\nscreen " + dir + "/end\nkey esc\nkey esc\n";
        const ProgramOutcome outcome = runProgram({"/prm=" + dir + "/case.prm", "old", "new"}, dir, script);
        Shown& s = shown[i];
        s.status = outcome.status;
        s.err = outcome.err;
        s.first = readWholeFile(dir + "/first");
        s.end = readWholeFile(dir + "/end");
    });
    if (unique.empty())
        return {};
    // The screens show the files' full names: the random part of the
    // directory's name is replaced.
    for (Shown& s : shown) {
        s.first = replacedAll(s.first, unique, "XXXXXX");
        s.end = replacedAll(s.end, unique, "XXXXXX");
    }
    return shown;
}

std::string hashOf(const std::string& screen) {
    char text[40];
    std::snprintf(text, sizeof text, "%zu:%016llx", screen.size(),
                  static_cast<unsigned long long>(corpus::fnv1a(screen)));
    return text;
}

TEST(DisplayPreparationDumps, FirstScreenAndEndStayTheSame) {
    const std::vector<corpus::Case> cases = shownCases();
    const std::vector<Shown> shown = showCases(cases);
    ASSERT_EQ(shown.size(), cases.size());

    const char* record = std::getenv("MARBLISK_RECORD_PROBE_CORPUS");
    if (record != nullptr && record[0] == '1') {
        std::string text;
        for (size_t i = 0; i < cases.size(); ++i)
            text += cases[i].name + " status " + std::to_string(shown[i].status) + " first " + hashOf(shown[i].first) +
                    " end " + hashOf(shown[i].end) + "\n";
        writeFile(expectationPath, text);
        GTEST_SKIP() << "recorded " << expectationPath;
    }

    std::map<std::string, std::string> expected;
    std::ifstream in(expectationPath);
    for (std::string line; std::getline(in, line);)
        expected[line.substr(0, line.find(' '))] = line;
    EXPECT_EQ(expected.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const Shown& s = shown[i];
        ASSERT_FALSE(s.first.empty()) << s.err;
        ASSERT_FALSE(s.end.empty()) << s.err;
        const std::string line = cases[i].name + " status " + std::to_string(s.status) + " first " +
                                 hashOf(s.first) + " end " + hashOf(s.end);
        const auto found = expected.find(cases[i].name);
        ASSERT_NE(found, expected.end()) << "no recorded screens";
        const std::string& want = found->second;
        EXPECT_EQ(line.substr(0, line.find(" first")), want.substr(0, want.find(" first"))) << s.err;
        EXPECT_NE(want.find(" first " + hashOf(s.first)), std::string::npos) << "the first screen is now:\n" << s.first;
        EXPECT_NE(want.find(" end " + hashOf(s.end)), std::string::npos) << "the screen after End is now:\n" << s.end;
    }
}

}  // namespace
