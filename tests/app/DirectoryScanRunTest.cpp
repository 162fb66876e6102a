// Directory scans run end to end: two directories of small files on the
// command line, the PRTSTAT format, and what the run leaves: the pairs the
// statistics report lists, the report's bytes (its date line aside),
// standard error and the exit status.

#include "EndToEnd.h"

#include <unistd.h>

#include <cstdio>
#include <random>
#include <set>

namespace {

// Every old file holds one line and every new file one more, so that every
// pair gives the same line of the report.
constexpr const char* oldText = "one\n";
constexpr const char* newText = "one\ntwo\n";
constexpr const char* pairCounts = "        0        1        1          0        1        1    ";

std::string withoutDateLine(const std::string& report) {
    const std::size_t first = report.find('\n');
    const std::size_t second = first == std::string::npos ? first : report.find('\n', first + 1);
    if (second == std::string::npos)
        return report;
    return report.substr(0, first + 1) + report.substr(second + 1);
}

// The report of a scan of the two patterns that compared the pairs of keys
// (the name column), its date line left out.
std::string expectedReport(const std::string& oldPattern, const std::string& newPattern,
                           const std::vector<std::string>& keys) {
    const std::string rule = "  -------  -------  -------    -------  -------  -------    ------------\n";
    std::string text = "Marblisk  File Comparison\n";
    text += "OLD Directory = " + oldPattern + "\n";
    text += "NEW Directory = " + newPattern + "\n\n";
    text += "  wrd del  wrd mat  wrd ins    lin del  lin mat  lin ins    File Mask\n" + rule;
    for (const std::string& key : keys)
        text += pairCounts + key + "\n";
    const long n = static_cast<long>(keys.size());
    char totals[160];
    char files[32];
    std::snprintf(files, sizeof files, "%6ld Files", n);
    std::snprintf(totals, sizeof totals, "%9ld%9ld%9ld  %9ld%9ld%9ld    %s\n", 0L, n, n, 0L, n, n, files);
    return text + rule + totals + "\n";
}

// The name column of the report's pair lines.
std::vector<std::string> listedKeys(const std::string& report) {
    std::vector<std::string> keys;
    std::istringstream in(report);
    std::string line;
    // The pairs stand between the first two rules (the second is followed
    // by the totals).
    int rules = 0;
    while (std::getline(in, line) && rules < 2) {
        if (line.rfind("  -------", 0) == 0)
            ++rules;
        else if (rules == 1 && line.rfind(pairCounts, 0) == 0)
            keys.push_back(line.substr(std::strlen(pairCounts)));
    }
    return keys;
}

class DirectoryScanRun : public ::testing::Test {
protected:
    void SetUp() override {
        preparePlainStatistics(dir);
    }

    // Files of the old side (in old/) and of the new side (in new/), in
    // place of any earlier ones, and no report yet.
    void sides(const std::vector<std::string>& oldNames, const std::vector<std::string>& newNames) const {
        std::filesystem::remove_all(dir.path("old"));
        std::filesystem::remove_all(dir.path("new"));
        std::filesystem::remove(dir.path("out.lst"));
        std::filesystem::create_directories(dir.path("old"));
        std::filesystem::create_directories(dir.path("new"));
        for (const std::string& name : oldNames)
            dir.makeFile("old/" + name, oldText);
        for (const std::string& name : newNames)
            dir.makeFile("new/" + name, newText);
    }

    // A batch run of the two names and the Print To name, all in the run
    // directory.
    ProgramOutcome scan(const std::string& oldName, const std::string& newName,
                        const std::string& printTo = "out.lst") const {
        return dir.run({"/esc=", dir.path(oldName), dir.path(newName), dir.path(printTo)});
    }

    std::string report() const { return readWholeFile(dir.path("out.lst")); }

    RunDirectory dir;
};

TEST_F(DirectoryScanRun, ComparesThePairsBothSidesHaveAndSaysWhyWhenNone) {
    struct Case {
        const char* what;
        std::vector<std::string> oldNames, newNames;
        std::string oldArg, newArg, printTo;
        std::vector<std::string> compared;
        int status;
        std::string err;  // standard error; "$D" stands for the run directory
    };
    const std::string root = std::filesystem::path(dir.path("x")).parent_path().string();
    // A name that fits a name but not a path in the run directory.
    const std::string longKey = "k" + std::string(226, 'x');
    const std::string tooLong = "marblisk: File name too long: " + longKey.substr(0, 60) + "\n";
    const Case cases[] = {
        {"sides that start on different names", {"a.c", "b.c", "c.c"}, {"b.c", "c.c", "d.c"},
         "old/*.c", "new/*.c", "out.lst", {"b", "c"}, 0, ""},
        {"OLD*.C against NEW*.C", {"OLDA.C", "OLDB.C"}, {"NEWB.C", "NEWC.C"},
         "old/OLD*.C", "new/NEW*.C", "out.lst", {"B"}, 0, ""},
        {"the first old name has no partner", {"only.c", "x.c", "y.c"}, {"x.c", "y.c"},
         "old/*.c", "new/*.c", "out.lst", {"x", "y"}, 0, ""},
        {"names paired without regard to case", {"A.c", "b.c"}, {"a.c", "B.c"},
         "old/*.c", "new/*.c", "out.lst", {"a", "B"}, 0, ""},
        {"directories stand for all their files", {"a.c", "b.txt"}, {"b.txt", "c"},
         "old", "new", "out.lst", {"b.txt"}, 0, ""},
        {"a plain new file against every old file", {"a.c", "b.c"}, {"k.c"},
         "old/*.c", "new/k.c", "out.lst", {"a", "b"}, 0, ""},
        {"a control byte in a name", {"t\x01u.c"}, {"t\x01u.c"},
         "old/*.c", "new/*.c", "out.lst", {"t?u"}, 0, ""},
        {"no name in common", {"a.c"}, {"b.c"}, "old/*.c", "new/*.c", "out.lst", {}, 2,
         "marblisk: no file names in common: $D/old/*.c and $D/new/*.c\n"},
        {"a pattern that matches nothing", {"a.c"}, {"a.c"}, "old/*.x", "new/*.c", "out.lst", {}, 2,
         "marblisk: no files match $D/old/*.x\n"},
        {"a directory that does not exist", {}, {"a.c"}, "gone/*.c", "new/*.c", "out.lst", {}, 2,
         "marblisk: no files match $D/gone/*.c\n"},
        {"Print To names a directory", {"a.c"}, {"a.c"}, "old/a.c", "new/a.c", "new", {}, 2,
         "marblisk: Print To is a directory: $D/new\n"},
        {"a name too long for a path is passed over", {"a.c", longKey + ".c", "z.c"}, {"a.c", longKey + ".c", "z.c"},
         "old/*.c", "new/*.c", "out.lst", {"a", "z"}, 2, tooLong},
        {"the first name too long for a path", {longKey + ".c", "z.c"}, {longKey + ".c", "z.c"},
         "old/*.c", "new/*.c", "out.lst", {"z"}, 2, tooLong + tooLong},  // both sides' first file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sides(c.oldNames, c.newNames);
        const ProgramOutcome outcome = scan(c.oldArg, c.newArg, c.printTo);
        std::string err = c.err;
        for (std::size_t at; (at = err.find("$D")) != std::string::npos;)
            err.replace(at, 2, root);
        EXPECT_EQ(outcome.err, err);
        EXPECT_EQ(outcome.status, c.status);
        if (c.compared.empty()) {
            EXPECT_EQ(report(), "") << "no pair, no report";
            continue;
        }
        // The header names the patterns as the run stored them.
        const std::string oldPattern = c.oldArg.find('*') != std::string::npos ? dir.path(c.oldArg)
                                                                                : dir.path(c.oldArg + "/*");
        const std::string newPattern = c.newArg.find('*') != std::string::npos ? dir.path(c.newArg)
                                       : c.newArg.ends_with(".c")              ? dir.path(c.newArg)
                                                                               : dir.path(c.newArg + "/*");
        EXPECT_EQ(withoutDateLine(report()), expectedReport(oldPattern, newPattern, c.compared));
    }
}

TEST_F(DirectoryScanRun, AFileThatCannotBeOpenedIsSaidAndTheScanGoesOn) {
    struct Case {
        const char* what;
        std::vector<std::string> oldNames, newNames;
        const char* broken;  // a link to nowhere, in the run directory
        std::vector<std::string> compared;
        const char* said;
    };
    const Case cases[] = {
        {"an old file in the middle", {"a.c", "c.c"}, {"a.c", "b.c", "c.c"}, "old/b.c", {"a", "c"},
         "Can't open old file:  "},
        {"a new file in the middle", {"a.c", "b.c", "c.c"}, {"a.c", "c.c"}, "new/b.c", {"a", "c"},
         "Can't open new file: "},
        {"the first old file, the only name in common", {"x.c"}, {"b.c"}, "old/b.c", {}, "Can't open old file:  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sides(c.oldNames, c.newNames);
        ASSERT_EQ(symlink(dir.path("nowhere").c_str(), dir.path(c.broken).c_str()), 0);
        const ProgramOutcome outcome = scan("old/*.c", "new/*.c");
        EXPECT_EQ(outcome.err, "marblisk: " + std::string(c.said) + dir.path(c.broken) + "\n");
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(listedKeys(report()), c.compared);
    }
}

TEST_F(DirectoryScanRun, NamesThatDifferOnlyInCaseStopTheScanWithTheirMessage) {
    sides({"A.c", "a.c", "b.c"}, {"a.c", "b.c"});
    const ProgramOutcome outcome = scan("old/*.c", "new/*.c");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_TRUE(outcome.err == "marblisk: Variable portion of *.c duplicated for names A.c and a.c\n" ||
                outcome.err == "marblisk: Variable portion of *.c duplicated for names a.c and A.c\n")
        << outcome.err;
    EXPECT_EQ(report(), "");
}

TEST_F(DirectoryScanRun, RandomNameSetsCompareExactlyTheirCommonNames) {
    const std::vector<std::string> pool{"a", "b", "c", "d", "e", "f", "g", "h"};
    std::mt19937 random(20261227);
    for (int round = 0; round < 24; ++round) {
        std::vector<std::string> oldNames, newNames, common;
        for (const std::string& name : pool) {
            const unsigned draw = random() % 4;  // old only, new only, both, neither
            if (draw == 0 || draw == 2)
                oldNames.push_back(name + ".c");
            if (draw == 1 || draw == 2)
                newNames.push_back(name + ".c");
            if (draw == 2)
                common.push_back(name);
        }
        if (oldNames.empty() || newNames.empty())
            continue;
        std::string sets;
        for (const std::string& n : oldNames)
            sets += n + " ";
        sets += "/ ";
        for (const std::string& n : newNames)
            sets += n + " ";
        SCOPED_TRACE(sets);
        sides(oldNames, newNames);
        const ProgramOutcome outcome = scan("old/*.c", "new/*.c");
        EXPECT_EQ(listedKeys(report()), common);
        EXPECT_EQ(outcome.status, common.empty() ? 2 : 0) << outcome.err;
    }
}

TEST_F(DirectoryScanRun, AnInteractiveRunScansWithoutAList) {
    sides({"a.c", "b.c", "c.c"}, {"b.c", "c.c", "d.c"});
    // The scan runs by itself; Escape at the Old File prompt after it ends
    // the program.
    const ProgramOutcome outcome =
        dir.run({dir.path("old/*.c"), dir.path("new/*.c"), dir.path("out.lst")}, "key esc\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(listedKeys(report()), (std::vector<std::string>{"b", "c"}));
}

TEST_F(DirectoryScanRun, ThousandsOfFilesArePairedWhateverTheirNumber) {
    // 3,500 files a side, 3,000 names in common.
    std::filesystem::create_directories(dir.path("old"));
    std::filesystem::create_directories(dir.path("new"));
    std::vector<std::string> common;
    for (int i = 0; i < 4000; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "f%04d", i);
        if (i >= 500)
            dir.makeFile(std::string("old/") + key + ".c", oldText);
        if (i < 3500)
            dir.makeFile(std::string("new/") + key + ".c", newText);
        if (i >= 500 && i < 3500)
            common.push_back(key);
    }
    const ProgramOutcome outcome = scan("old/*.c", "new/*.c");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    const std::string listed = report();
    EXPECT_EQ(listedKeys(listed), common);
    // The report runs over many pages; its end is the totals of them all.
    const std::string expected = expectedReport(dir.path("old/*.c"), dir.path("new/*.c"), common);
    const std::size_t totals = expected.rfind("  -------");
    ASSERT_GE(listed.size(), expected.size() - totals);
    EXPECT_EQ(listed.substr(listed.size() - (expected.size() - totals)), expected.substr(totals));
}

}  // namespace
