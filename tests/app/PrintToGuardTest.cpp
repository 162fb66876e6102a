// A Print To name that is one of the files the program reads is refused and
// the file is left as it was, however the name reaches it; other names are
// opened as the target, which nothing empties until a report writes to it.

#include "EndToEnd.h"

#include <unistd.h>

namespace {

struct GuardCase {
    const char* name;
    const char* target;  // the Print To name, in the run directory
    const char* file;    // the file whose content must stay
    bool refused;
};

class PrintToGuard : public ::testing::Test {
protected:
    void SetUp() override {
        dir.makeFile("old.c", "int a;\n");
        dir.makeFile("new.c", "int b;\n");
        dir.makeFile("other.lst", "earlier report\n");
        ASSERT_EQ(symlink(dir.path("old.c").c_str(), dir.path("soft.lst").c_str()), 0);
        ASSERT_EQ(link(dir.path("new.c").c_str(), dir.path("hard.lst").c_str()), 0);
        std::filesystem::create_directory(dir.path("sub"));
        // A first run creates the parameter file, so that it too is open
        // while the second runs.
        ASSERT_EQ(dir.run({"/esc="}).status, 0);
    }

    RunDirectory dir;
};

TEST_F(PrintToGuard, SourcesAndTheParameterFileAreNeverTargets) {
    const GuardCase cases[] = {
        {"the old file itself", "old.c", "old.c", true},
        {"the new file by another spelling", "sub/../new.c", "new.c", true},
        {"a symbolic link to the old file", "soft.lst", "old.c", true},
        {"a hard link to the new file", "hard.lst", "new.c", true},
        {"the parameter file", "test.prm", "test.prm", true},
        {"another file", "other.lst", "other.lst", false},
    };
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = readWholeFile(dir.path(c.file));
        const std::string screenFile = dir.path("refused.screen");
        std::filesystem::remove(screenFile);
        // After a refusal the error box waits; the first Escape takes the
        // box away, the second leaves the Print To prompt and so the
        // program. (A batch run says the refusal on standard error instead.)
        const ProgramOutcome outcome =
            dir.run({"old.c", "new.c", c.target}, "screen " + screenFile + "\nkey esc\nkey esc\n");
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        if (c.refused) {
            // The program itself saves the parameter file (its save time, the
            // names of the run), so of that one only its wholeness is checked,
            // below; a source must keep every byte.
            if (std::string(c.file) != "test.prm") {
                EXPECT_EQ(readWholeFile(dir.path(c.file)), before);
            }
            EXPECT_EQ(outcome.out, std::string("\a\a") + zeroStatistics);
            const CapturedScreen screen = parseScreen(readWholeFile(screenFile));
            // The name as the prompt cleaned it.
            const std::string message =
                "Can't open list file: " + std::filesystem::path(dir.path(c.target)).lexically_normal().string();
            bool shown = false;
            for (int r = 15; r <= 23; ++r)
                shown = shown || screen.row(r).find(message) != std::string::npos;
            EXPECT_TRUE(shown) << "the error box shows \"" << message << '"';
        } else {
            // The results display was left without a print.
            EXPECT_EQ(readWholeFile(dir.path(c.file)), before);
            EXPECT_EQ(outcome.out.find('\a'), std::string::npos);
            EXPECT_NE(outcome.out.find("                      1 DEL      0 MAT      1 INS\n"), std::string::npos)
                << outcome.out;
        }
        EXPECT_EQ(readWholeFile(dir.path("old.c")), "int a;\n");
        EXPECT_EQ(readWholeFile(dir.path("new.c")), "int b;\n");
        ASSERT_NE(dir.readParameters(), nullptr) << "the parameter file is whole";
    }
}

TEST_F(PrintToGuard, ATargetStillOpenFromTheLastCycleIsClosedWhenItBecomesASource) {
    // An earlier report, so that out.lst is there to be read.
    dir.makeFile("out.lst", "earlier report\n");
    ASSERT_EQ(symlink(dir.path("out.lst").c_str(), dir.path("report-link.c").c_str()), 0);
    // The first cycle runs from the command line and leaves out.lst open;
    // Escape leaves its results display; the second names out.lst, through a
    // link, as the old file and keeps the Print To name.
    const std::string screenFile = dir.path("second.screen");
    const ProgramOutcome outcome = dir.run({"old.c", "new.c", "out.lst"},
                                           "key esc\ntext report-link.c\nkey enter\nkey enter\nkey enter\n"
                                           "screen " + screenFile + "\nkey esc\nkey esc\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(countOf(outcome.out, "\a"), 2) << "the refused open and its error box";
    const CapturedScreen screen = parseScreen(readWholeFile(screenFile));
    bool shown = false;
    for (int r = 15; r <= 23; ++r)
        shown = shown || screen.row(r).find("Can't open list file: " + dir.path("out.lst")) != std::string::npos;
    EXPECT_TRUE(shown);
}

}  // namespace
