// A file picked from the list and locked with F7, run end to end: the name
// is compared as the directory gives it, and the next run takes the stored
// setting as that same file.

#include "EndToEnd.h"

namespace {

TEST(FileListRun, ALockedNameIsComparedAsItIsAlsoInTheNextRun) {
    // Enter at the four prompts after Print To compares; Escape at the next
    // Old File prompt ends the run.
    const std::string compareAndLeave = "key enter\nkey enter\nkey enter\nkey enter\nkey esc\n";
    for (const std::string name : {"a*b.c", "quo'te.c", "back\\slash.c", "#1.c"}) {
        SCOPED_TRACE(name);
        RunDirectory dir;
        preparePlainStatistics(dir);
        ASSERT_FALSE(HasFatalFailure());
        std::filesystem::create_directories(dir.path("src"));
        dir.makeFile("src/" + name, "one\n");
        dir.makeFile("new.c", "one\ntwo\n");
        const std::string key = name.substr(0, name.size() - 2);
        const std::string line = "        0        1        1          0        1        1    " + key + "\n";

        // The pattern opens the list on the one file; F7 takes and locks it.
        const ProgramOutcome picked =
            dir.run({}, "text " + dir.path("src/*.c") + "\nkey enter\nkey f7\ntext " + dir.path("new.c") +
                            "\nkey enter\ntext " + dir.path("out.lst") + "\nkey enter\n" + compareAndLeave);
        EXPECT_EQ(picked.status, 0) << picked.err;
        EXPECT_EQ(picked.err, "");
        EXPECT_NE(readWholeFile(dir.path("out.lst")).find(line), std::string::npos)
            << readWholeFile(dir.path("out.lst"));
        const std::unique_ptr<ParameterFile> stored = dir.readParameters();
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(std::string(stored->block.oldFileSetting), "*:\"" + dir.path("src/" + name) + "\"");

        // The next run takes every setting with Enter.
        std::filesystem::remove(dir.path("out.lst"));
        const ProgramOutcome again = dir.run({}, "key enter\nkey enter\nkey enter\n" + compareAndLeave);
        EXPECT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(again.out.find('\a'), std::string::npos) << "no file failed to open";
        EXPECT_NE(readWholeFile(dir.path("out.lst")).find(line), std::string::npos);
    }
}

TEST(FileListRun, AControlByteInALockedNameShowsAsAQuestionMark) {
    RunDirectory dir;
    preparePlainStatistics(dir);
    ASSERT_FALSE(HasFatalFailure());
    std::filesystem::create_directories(dir.path("src"));
    dir.makeFile("src/new\nline.c", "one\n");
    dir.makeFile("new.c", "one\ntwo\n");
    const std::string screenFile = dir.path("next.screen");
    const ProgramOutcome outcome =
        dir.run({}, "text " + dir.path("src/*.c") + "\nkey enter\nkey f7\ntext " + dir.path("new.c") +
                        "\nkey enter\ntext " + dir.path("out.lst") +
                        "\nkey enter\nkey enter\nkey enter\nkey enter\nkey enter\nscreen " + screenFile +
                        "\nkey esc\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // The next cycle shows the stored name in its row and in the field, and
    // the label below stays whole.
    const CapturedScreen screen = parseScreen(readWholeFile(screenFile));
    EXPECT_NE(screen.row(3).find("/src/new?line.c"), std::string::npos) << screen.row(3);
    EXPECT_NE(screen.row(4).find("/src/new?line.c"), std::string::npos) << screen.row(4);
    EXPECT_EQ(screen.row(5).substr(0, 24), "              New File: ");
    EXPECT_NE(readWholeFile(dir.path("out.lst")).find("    new?line\n"), std::string::npos);
}

}  // namespace
