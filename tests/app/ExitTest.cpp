// The ways the program ends without a comparison: batch mode, Escape at the
// first prompt, closing the window, and Escape cascading back from the last
// prompt. Each prints the zero statistics and nothing else, and exits 0;
// a batch run that cannot open its names exits 2.

#include "EndToEnd.h"

namespace {

struct ExitCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string script;
};

TEST(ProgramExit, EveryEndPrintsTheStatisticsAndExitsZero) {
    const ExitCase cases[] = {
        {"batch mode", {"/esc="}, ""},
        {"Escape at the Old File prompt", {}, "key esc\n"},
        {"closing the window", {}, "close\n"},
        {"Up at the Old File prompt, then Escape", {}, "key up\nkey esc\n"},
        // Two names, typed; Escape at the New File prompt goes back through
        // the Old File prompt, which ends the program.
        {"Escape at the New File prompt", {}, "text old.c\nkey enter\nkey esc\n"},
        {"Escape at the Minimum Surround prompt",
         {},
         "text old.c\nkey enter\ntext new.c\nkey enter\nkey enter\nkey enter\nkey enter\nkey enter\nkey esc\n"},
        // Interactively a name that cannot be opened shows its error box;
        // the prompt then asks again.
        {"names that cannot be opened", {"missing-old.c", "missing-new.c"}, "key esc\nkey esc\n"},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunDirectory dir;
        dir.makeFile("old.c", "a\nb\n");
        dir.makeFile("new.c", "a\nc\n");
        const ProgramOutcome outcome = dir.run(c.arguments, c.script);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        std::string out = outcome.out;
        // A name that cannot be opened rings the bell before its message.
        if (c.arguments.size() > 1) {
            EXPECT_EQ(countOf(out, "\a"), 2) << "one bell for the failed open, one for its error box";
            out.erase(std::remove(out.begin(), out.end(), '\a'), out.end());
        }
        EXPECT_EQ(out, zeroStatistics);
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(readWholeFile(dir.path("old.c")), "a\nb\n");
    }
}

// A batch run that cannot open what its command line names says so on
// standard error, shows no error box (which would wait for a key), and ends
// with status 2 after the zero statistics.
TEST(ProgramExit, ABatchRunThatCannotOpenItsNamesSaysWhyAndEndsWithTrouble) {
    const struct {
        std::vector<std::string> arguments;
        const char* said;
    } cases[] = {
        {{"missing-old.c", "new.c", "out.lst"}, "marblisk: Can't open old file:  "},
        {{"old.c", "missing-new.c", "out.lst"}, "marblisk: Can't open new file: "},
        {{"old.c", "new.c", "no-such-folder/out.lst"}, "marblisk: Can't open list file: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        RunDirectory dir;
        dir.makeFile("old.c", "a\nb\n");
        dir.makeFile("new.c", "a\nc\n");
        std::vector<std::string> arguments{"/esc="};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ProgramOutcome outcome = dir.run(arguments);
        EXPECT_EQ(outcome.status, 2) << outcome.err;
        EXPECT_EQ(outcome.out, zeroStatistics);
        EXPECT_EQ(countOf(outcome.err, "\n"), 1) << outcome.err;
        EXPECT_EQ(outcome.err.rfind(c.said, 0), 0u) << outcome.err;
        EXPECT_FALSE(std::filesystem::exists(dir.path("out.lst")));
    }
}

// A batch run that would open the results display with no window and no
// input script says why instead of waiting for keys, and ends with status
// 2 after the comparison's statistics; with a script the display opens.
TEST(ProgramExit, ABatchRunWithADisplayFormatAndNoInputSaysWhy) {
    RunDirectory dir;
    dir.makeFile("old.c", "a\nb\n");
    dir.makeFile("new.c", "a\nc\n");
    const ProgramOutcome outcome = dir.run({"/esc=", "old.c", "new.c"});
    EXPECT_EQ(outcome.status, 2) << outcome.err;
    EXPECT_EQ(outcome.err.rfind("marblisk: the results display needs a window or an input script", 0), 0u)
        << outcome.err;
    EXPECT_NE(outcome.out.find("      1 DEL      1 MAT      1 INS"), std::string::npos) << outcome.out;
    const ProgramOutcome scripted = dir.run({"/esc=", "old.c", "new.c"}, "key esc\n");
    EXPECT_EQ(scripted.status, 0) << scripted.err;
    EXPECT_EQ(scripted.err, "");
}

TEST(ProgramExit, AnOverlongArgumentIsRefusedBeforeAnyWindow) {
    RunDirectory dir;
    const ProgramOutcome outcome = dir.run({std::string(300, 'x')});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err, "");
}

TEST(ProgramExit, ARunWithoutAComparisonCreatesAValidParameterFile) {
    RunDirectory dir;
    const ProgramOutcome outcome = dir.run({"/esc="});
    ASSERT_EQ(outcome.status, 0);
    const std::unique_ptr<ParameterFile> image = dir.readParameters();
    ASSERT_NE(image, nullptr) << "the parameter file holds 9368 bytes";
    EXPECT_EQ(image->checkValue,
              computeSyndrome(reinterpret_cast<const char*>(&image->block), sizeof(SettingsBlock)));
    EXPECT_STREQ(image->block.listFileSetting, "PRN");
    EXPECT_NE(image->block.saveTime, 0);
}

TEST(ProgramExit, BatchRunsThroughAScanOrTheSetupMenuEndUnattended) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        const char* statistics;  // the first line of the statistics
    } cases[] = {
        // The scan pairs new.c with itself: an equal pair, neither shown nor
        // printed, and then the scan is over.
        {"a pattern starts a directory scan", {"/esc=", "*.c", "new.c"},
         "\nTHAT'S ALL FOLKS      0 DEL      1 MAT      0 INS     1 DEP     0 PAS\n"},
        {"the setup menu answers itself with Escape", {"/esc=", "$SETUP", "new.c"},
         "\nTHAT'S ALL FOLKS      0 DEL      0 MAT      0 INS     0 DEP     0 PAS\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunDirectory dir;
        dir.makeFile("new.c", "a\n");
        const ProgramOutcome outcome = dir.run(c.arguments);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.out.substr(0, std::string(c.statistics).size()), c.statistics) << outcome.out;
        EXPECT_EQ(outcome.err.find("used up"), std::string::npos) << outcome.err;
    }
}

}  // namespace
