// F12 in the results display of the running program writes the merged file
// to the Print To target: with nothing bounced, the displayed file as it is.

#include "EndToEnd.h"

namespace {

TEST(MergedSaveRun, F12WritesTheDisplayedFileToPrintTo) {
    RunDirectory dir;
    dir.makeFile("old.c", "int a;\nint b;\nint c;\n");
    dir.makeFile("new.c", "int a;\nint x;\nint c;\nint d;\n");
    dir.makeFile("merged.c", "what the target held before\n");
    // The display opens on the new file; F12 saves, Escape leaves the
    // display, Escape at the next Old File prompt ends the run.
    const ProgramOutcome outcome = dir.run({"old.c", "new.c", "merged.c"}, "key f12\nkey esc\nkey esc\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(readWholeFile(dir.path("merged.c")), "int a;\nint x;\nint c;\nint d;\n");
    EXPECT_EQ(readWholeFile(dir.path("old.c")), "int a;\nint b;\nint c;\n");
    EXPECT_EQ(readWholeFile(dir.path("new.c")), "int a;\nint x;\nint c;\nint d;\n");
}

}  // namespace
