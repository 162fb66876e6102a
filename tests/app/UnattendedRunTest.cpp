// A comparison named on the command line runs without a key: in batch mode
// with a print-only format it ends by itself with that comparison's
// statistics, and a missing parameter file is created with what the run
// stored.

#include "EndToEnd.h"

#include <stddef.h>

namespace {

std::string probeStatistics(const std::string& oldPath, const std::string& newPath) {
    const std::string probe = std::string(MARBLISK_BINARY_DIR) + "/tools/probe/marblisk-probe";
    std::vector<std::string> argv{probe, oldPath, newPath};
    // The probe prints the five work streams, then the statistics lines.
    ProgramOutcome outcome;
    {
        std::vector<char*> pointers;
        for (std::string& a : argv)
            pointers.push_back(a.data());
        pointers.push_back(nullptr);
        int fds[2];
        if (pipe(fds) != 0)
            return "";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        pid_t child = 0;
        if (posix_spawn(&child, probe.c_str(), &actions, nullptr, pointers.data(), environ) != 0)
            return "";
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        char buffer[4096];
        for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;)
            outcome.out.append(buffer, static_cast<size_t>(got));
        close(fds[0]);
        waitpid(child, nullptr, 0);
    }
    const std::size_t at = outcome.out.find("THAT'S ALL FOLKS");
    return at == std::string::npos ? "" : outcome.out.substr(at);
}

// The first two statistics lines (counts); the third holds times.
std::string countLines(const std::string& statistics) {
    const std::size_t first = statistics.find('\n');
    const std::size_t second = first == std::string::npos ? first : statistics.find('\n', first + 1);
    return second == std::string::npos ? "" : statistics.substr(0, second + 1);
}

class UnattendedRun : public ::testing::Test {
protected:
    void SetUp() override {
        oldText = readWholeFile(std::string(MARBLISK_SOURCE_DIR) + "/samples/old.c");
        newText = readWholeFile(std::string(MARBLISK_SOURCE_DIR) + "/samples/new.c");
        ASSERT_FALSE(oldText.empty());
        dir.makeFile("old.c", oldText);
        dir.makeFile("new.c", newText);
        expected = probeStatistics(dir.path("old.c"), dir.path("new.c"));
        ASSERT_FALSE(expected.empty()) << "the engine probe gives the counts to expect";
    }

    RunDirectory dir;
    std::string oldText;
    std::string newText;
    std::string expected;
};

TEST_F(UnattendedRun, PrintOnlyFormatComparesWritesAndEnds) {
    dir.prepareParameters([](SettingsBlock& block) { setText(block.comparisonFormat, "PRTSTAT"); });
    ASSERT_FALSE(HasFatalFailure());
    const ProgramOutcome outcome = dir.run({"/esc=", "old.c", "new.c", "out.lst"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    ASSERT_EQ(outcome.out.substr(0, 1), "\n");
    const std::string statistics = outcome.out.substr(1);
    EXPECT_EQ(countLines(statistics), countLines(expected));
    // No display preparation ran, so its time stays 0.
    EXPECT_NE(statistics.find(" 0.00 TWO\n"), std::string::npos) << statistics;
    EXPECT_EQ(outcome.err, "");
    EXPECT_TRUE(std::filesystem::exists(dir.path("out.lst")));
    EXPECT_EQ(readWholeFile(dir.path("old.c")), oldText);
    EXPECT_EQ(readWholeFile(dir.path("new.c")), newText);
}

TEST_F(UnattendedRun, MissingParameterFileIsCreatedWithWhatTheRunStored) {
    // The defaults as a run without a comparison leaves them.
    RunDirectory defaultsDir;
    ASSERT_EQ(defaultsDir.run({"/esc="}).status, 0);
    const std::unique_ptr<ParameterFile> defaults = defaultsDir.readParameters();
    ASSERT_NE(defaults, nullptr);

    // The default format shows the result, which batch mode leaves to the
    // user: one Escape leaves the display, and the next prompt ends the run.
    const ProgramOutcome outcome = dir.run({"/esc=", "old.c", "new.c", "out.lst"}, "key esc\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    ASSERT_FALSE(outcome.out.empty());
    EXPECT_EQ(countLines(outcome.out.substr(1)), countLines(expected));
    EXPECT_EQ(outcome.err, "");

    const std::unique_ptr<ParameterFile> stored = dir.readParameters();
    ASSERT_NE(stored, nullptr) << "9368 bytes";
    const SettingsBlock& s = stored->block;
    EXPECT_EQ(stored->checkValue, computeSyndrome(reinterpret_cast<const char*>(&s), sizeof s));
    EXPECT_STREQ(s.oldFileSetting, dir.path("old.c").c_str());
    EXPECT_STREQ(s.newFileSetting, dir.path("new.c").c_str());
    EXPECT_STREQ(s.listFileSetting, dir.path("out.lst").c_str());
    EXPECT_NE(s.oldFileIdentity, 0);
    EXPECT_NE(s.newFileIdentity, 0);
    EXPECT_NE(s.oldFileIdentity, s.newFileIdentity);
    EXPECT_STREQ(s.minimumSurround, "   5");  // rewritten in its "%4d" form
    EXPECT_STREQ(s.printWidth, "129");
    EXPECT_EQ(s.listIsFile, 1);

    // Everything else is as the defaults have it.
    ParameterFile merged = *defaults;
    SettingsBlock& m = merged.block;
    std::memcpy(m.oldFileSetting, s.oldFileSetting, sizeof s.oldFileSetting);
    std::memcpy(m.newFileSetting, s.newFileSetting, sizeof s.newFileSetting);
    std::memcpy(m.listFileSetting, s.listFileSetting, sizeof s.listFileSetting);
    std::memcpy(m.minimumSurround, s.minimumSurround, sizeof s.minimumSurround);
    m.oldFileIdentity = s.oldFileIdentity;
    m.newFileIdentity = s.newFileIdentity;
    m.listIsFile = s.listIsFile;
    m.framePlacement = s.framePlacement;
    m.saveTime = s.saveTime;
    // Leaving the results display keeps where it stood and its font size.
    m.oldDisplayPosition = s.oldDisplayPosition;
    m.newDisplayPosition = s.newDisplayPosition;
    m.resultsFontSize = s.resultsFontSize;
    for (std::size_t at = 0; at < sizeof(SettingsBlock); ++at)
        ASSERT_EQ(reinterpret_cast<const uint8_t*>(&m)[at], reinterpret_cast<const uint8_t*>(&s)[at])
            << "settings byte " << at << " differs from the defaults";
}

}  // namespace

// A batch run whose parameter file cannot be written says so on standard
// error and ends with status 2, without an error box that would end batch
// mode and wait for a key; its report is still written and checked.
TEST_F(UnattendedRun, AParameterFileThatCannotBeWrittenTroublesTheBatchRun) {
    dir.prepareParameters([](SettingsBlock& block) {
        setText(block.comparisonFormat, "PRTSTAT");
        block.printToFileControlCodesIndex = 1;
    });
    ASSERT_FALSE(HasFatalFailure());
    // The limit lies inside the parameter file's 9,368 bytes, beyond the
    // small report; SIGXFSZ ignored, the write fails with EFBIG.
    const std::vector<std::string> arguments{"-c", "trap '' XFSZ; ulimit -f 8; exec \"$0\" \"$@\"",
                                             programUnderTest(), dir.prmOption(), "/esc=", "old.c", "new.c",
                                             "out.lst"};
    const ProgramOutcome outcome = runProgram(arguments, dir.path(""), "", {}, true, "/bin/sh");
    EXPECT_EQ(outcome.status, 2) << outcome.err;
    EXPECT_NE(outcome.err.find("marblisk: *** Can't write parameter file ***"), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.err.find("input script is used up"), std::string::npos) << outcome.err;
    EXPECT_FALSE(readWholeFile(dir.path("out.lst")).empty()) << outcome.err;
}
