// The probe corpus: every case's result must equal, byte for byte, the one
// kept in tests/engine/probe-corpus/FAMILY.txt. With
// MARBLISK_RECORD_PROBE_CORPUS=1 in the environment the test writes those
// files from this build's results instead (only for a change that means to
// alter results).

#include "ProbeCorpus.h"
#include "ProbeRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

const std::string corpusDirectory = MARBLISK_SOURCE_DIR "/tests/engine/probe-corpus";

bool recording() {
    const char* value = std::getenv("MARBLISK_RECORD_PROBE_CORPUS");
    return value != nullptr && value[0] == '1';
}

std::map<std::string, std::string> readExpectations(const std::string& path) {
    std::map<std::string, std::string> cases;
    std::ifstream in(path, std::ios::binary);
    std::string line, name;
    while (std::getline(in, line)) {
        if (line.rfind("== ", 0) == 0) {
            name = line.substr(3);
            cases[name];
        } else if (!name.empty()) {
            cases[name] += line + "\n";
        }
    }
    return cases;
}

using corpus::writeFile;

struct Outcome {
    std::string form;
    std::string out;  // the probe's whole standard output
};

// Runs the probe on every case.
std::vector<Outcome> runCases(const std::vector<corpus::Case>& cases) {
    std::vector<Outcome> outcomes(cases.size());
    const std::string made = corpus::runEachCase(cases, "marblisk-corpus", [&](size_t i, const std::string& dir) {
        const probe_run::Result r = probe_run::runProbe({"/prm=" + dir + "/case.prm", dir + "/old", dir + "/new"});
        outcomes[i] = {corpus::recordedForm(r.status, r.out, r.err), r.out};
    });
    if (made.empty())
        return {};
    return outcomes;
}

// The number in front of label in the probe's first statistics line.
long statistic(const std::string& out, const std::string& label) {
    const size_t at = out.find(" " + label);
    if (at == std::string::npos)
        return -1;
    size_t start = out.rfind(' ', at - 1);
    return std::atol(out.c_str() + (start == std::string::npos ? 0 : start + 1));
}

// Compares (or records) one family. check looks at each case's output, to
// make sure the case still reaches what it was made for.
void checkFamily(const std::string& family,
                 void (*check)(const corpus::Case&, const std::string& out) = nullptr) {
    const std::vector<corpus::Case> cases = corpus::family(family);
    ASSERT_FALSE(cases.empty());
    const std::vector<Outcome> outcomes = runCases(cases);
    ASSERT_EQ(outcomes.size(), cases.size());
    const std::string path = corpusDirectory + "/" + family + ".txt";

    if (recording()) {
        std::string text;
        for (size_t i = 0; i < cases.size(); ++i)
            text += "== " + cases[i].name + "\n" + outcomes[i].form;
        writeFile(path, text);
        GTEST_SKIP() << "recorded " << path;
    }

    const std::map<std::string, std::string> expected = readExpectations(path);
    EXPECT_EQ(expected.size(), cases.size()) << path << " does not hold every case of the family";
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const auto found = expected.find(cases[i].name);
        ASSERT_NE(found, expected.end()) << "no recorded result";
        EXPECT_EQ(outcomes[i].form, found->second);
        if (check)
            check(cases[i], outcomes[i].out);
    }
}

TEST(ProbeCorpus, RandomCases) { checkFamily("random"); }

TEST(ProbeCorpus, FeatureCases) { checkFamily("features"); }

TEST(ProbeCorpus, KeywordCases) { checkFamily("keywords"); }

TEST(ProbeCorpus, DeepCasesReachTheIndexSearch) {
    checkFamily("deep", [](const corpus::Case&, const std::string& out) {
        EXPECT_GE(statistic(out, "DEP"), 250) << out;
    });
}

TEST(ProbeCorpus, BigCasesSpanSeveralWindows) {
    checkFamily("big", [](const corpus::Case&, const std::string& out) {
        // Every token of a side is deleted or matched (inserted for the new
        // side): more than one ring each.
        EXPECT_GT(statistic(out, "DEL") + statistic(out, "MAT"), 130000) << out;
        EXPECT_GT(statistic(out, "INS") + statistic(out, "MAT"), 130000) << out;
    });
}

// The probe reads a parameter file stored by an earlier build; its check
// value is the Syndrome of the block, so it loads only while the Syndrome is
// unchanged. Its settings (LINE, one context line, capitals ignored) show in
// the result.
TEST(ProbeCorpus, StoredParameterFileStillLoads) {
    const std::string stored = corpusDirectory + "/stored.prm";
    ASSERT_TRUE(std::filesystem::exists(stored));
    char pattern[] = "/tmp/marblisk-corpus-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    writeFile(dir + "/old", "a\nB\nc\nd\ne\n");
    writeFile(dir + "/new", "a\nb\nc\nd\ne\nx\n");
    const probe_run::Result r = probe_run::runProbe({"/prm=" + stored, dir + "/old", dir + "/new"});
    std::filesystem::remove_all(dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find("THAT'S")),
              "oldWord: MMMMME\nnewWord: MMMMMCE\nalign: BBBBBNE\noldLine: BSSSME\nnewLine: BSSSMCE\n");
}

}  // namespace
