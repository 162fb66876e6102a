// An existing Print To file is opened at the prompt but emptied only when a
// report writes to it; from then on every report of the run is added to it.

#include "EndToEnd.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>

namespace {

constexpr const char* earlierText = "a file the user keeps\n";

class PrintToTarget : public ::testing::Test {
protected:
    void SetUp() override {
        dir.makeFile("old.c", "int a;\nint b;\n");
        dir.makeFile("new.c", "int a;\nint c;\n");
        dir.makeFile("out.lst", earlierText);
        // An old time stamp, so that any write shows.
        const timespec old[2] = {{946684800, 0}, {946684800, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, dir.path("out.lst").c_str(), old, 0), 0);
    }

    void expectUntouched() const {
        EXPECT_EQ(readWholeFile(dir.path("out.lst")), earlierText);
        struct stat status {};
        ASSERT_EQ(stat(dir.path("out.lst").c_str(), &status), 0);
        EXPECT_EQ(status.st_mtim.tv_sec, 946684800);
    }

    RunDirectory dir;
};

TEST_F(PrintToTarget, RunsThatPrintNothingLeaveTheFileUntouched) {
    struct RunCase {
        const char* name;
        std::vector<std::string> arguments;
        const char* keys;
    };
    const RunCase runs[] = {
        // The default format shows the result; Escape leaves the display
        // and the next Old File prompt.
        {"a display left with Escape", {"old.c", "new.c", "out.lst"}, "key esc\nkey esc\n"},
        {"the same again, with the stored Print To name", {"old.c", "new.c"}, "key esc\nkey esc\n"},
        // Escape at the Type prompt, after Print To opened the file, ends
        // the program.
        {"a visit of the prompts only", {},
         "text old.c\nkey enter\ntext new.c\nkey enter\nkey enter\nkey esc\n"},
    };
    for (const RunCase& run : runs) {
        SCOPED_TRACE(run.name);
        const ProgramOutcome outcome = dir.run(run.arguments, run.keys);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        expectUntouched();
    }
    const std::unique_ptr<ParameterFile> stored = dir.readParameters();
    ASSERT_NE(stored, nullptr);
    EXPECT_STREQ(stored->block.listFileSetting, dir.path("out.lst").c_str()) << "every run used out.lst";
}

TEST_F(PrintToTarget, ANameForANewFileIsMadeOnlyWhenAReportWrites) {
    // A display left with Escape prints nothing: no file is made.
    const ProgramOutcome shown = dir.run({"old.c", "new.c", "new.lst"}, "key esc\nkey esc\n");
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path("new.lst")));
    // F9 prints the listing into it.
    const ProgramOutcome printed = dir.run({"old.c", "new.c", "new.lst"}, "key f9\nkey esc\nkey esc\n");
    EXPECT_EQ(printed.status, 0) << printed.err;
    EXPECT_EQ(countOf(readWholeFile(dir.path("new.lst")), "THAT'S ALL FOLKS"), 1);
}

TEST_F(PrintToTarget, ALinkToAMissingFileStaysSoUntilAReportWrites) {
    std::filesystem::create_symlink("nowhere", dir.path("link.lst"));
    // The merged save refuses it and makes nothing.
    const ProgramOutcome saved = dir.run({"/esc=", "old.c", "new.c", "link.lst"}, "key f12\nkey esc\nkey esc\n");
    EXPECT_EQ(saved.status, 2);
    EXPECT_NE(saved.err.find("A Link to a Missing File: "), std::string::npos) << saved.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path("nowhere")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path("link.lst")));
    // A report writes through it, into the file it names.
    const ProgramOutcome printed = dir.run({"old.c", "new.c", "link.lst"}, "key f9\nkey esc\nkey esc\n");
    EXPECT_EQ(printed.status, 0) << printed.err;
    EXPECT_EQ(countOf(readWholeFile(dir.path("nowhere")), "THAT'S ALL FOLKS"), 1);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path("link.lst")));
}

TEST_F(PrintToTarget, ANameInAMissingFolderIsRefusedAtThePrintToStep) {
    const std::string shot = dir.path("refused.screen");
    const ProgramOutcome outcome =
        dir.run({"old.c", "new.c", "no/such/out.lst"}, "screen " + shot + "\nkey esc\nkey esc\nkey esc\n");
    EXPECT_NE(readWholeFile(shot).find("Can't open list file: "), std::string::npos) << readWholeFile(shot);
    EXPECT_FALSE(std::filesystem::exists(dir.path("no")));
}

TEST_F(PrintToTarget, TheFirstReportReplacesTheFileAndLaterOnesAreAdded) {
    // F9 and F11 from the display print two listings into one stream.
    const ProgramOutcome outcome = dir.run({"old.c", "new.c", "out.lst"}, "key f9\nkey f11\nkey esc\nkey esc\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    const std::string printed = readWholeFile(dir.path("out.lst"));
    EXPECT_EQ(printed.find(earlierText), std::string::npos) << printed;
    EXPECT_EQ(countOf(printed, "THAT'S ALL FOLKS"), 2) << printed;
}

}  // namespace
