// The command line as a user types it in a shell: names relative to the
// working directory, a wild card the shell expanded, and names that are too
// long once the working directory is put in front of them or once stored.

#include "EndToEnd.h"

namespace {

// The second statistics line of a comparison of "int a;\nint c;\n" with
// "int b;\nint c;\n".
const char* const oneOfEachLines = "                      1 DEL      1 MAT      1 INS\n";

class CommandLineNames : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(dir.path("a"));
        std::filesystem::create_directory(dir.path("b"));
        dir.makeFile("a/x.c", "int a;\nint c;\n");
        dir.makeFile("b/x.c", "int b;\nint c;\n");
        dir.makeFile("a/y.c", "int b;\nint c;\n");
    }
    RunDirectory dir;
};

TEST_F(CommandLineNames, RelativeNamesAreTakenFromTheWorkingDirectory) {
    // The results display opens; Escape leaves it and Escape at the next
    // Old File prompt ends the run.
    const ProgramOutcome outcome = dir.run({"a/x.c", "b/x.c"}, "key esc\nkey esc\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(countOf(outcome.out, "\a"), 0) << "no file failed to open";
    EXPECT_NE(outcome.out.find(oneOfEachLines), std::string::npos) << outcome.out;
    const std::unique_ptr<ParameterFile> stored = dir.readParameters();
    ASSERT_NE(stored, nullptr);
    EXPECT_STREQ(stored->block.oldFileSetting, dir.path("a/x.c").c_str());
    EXPECT_STREQ(stored->block.newFileSetting, dir.path("b/x.c").c_str());
}

TEST_F(CommandLineNames, NamesTypedAtThePromptAreTakenFromTheOldFilesDirectory) {
    // y.c typed at the New File prompt is a/y.c; Enter through the rest of
    // the prompts compares.
    const std::string script =
        "text a/x.c\nkey enter\ntext y.c\nkey enter\n"
        "key enter\nkey enter\nkey enter\nkey enter\nkey enter\nkey esc\nkey esc\n";
    const ProgramOutcome outcome = dir.run({}, script);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.out.find(oneOfEachLines), std::string::npos) << outcome.out;
    const std::unique_ptr<ParameterFile> stored = dir.readParameters();
    ASSERT_NE(stored, nullptr);
    EXPECT_STREQ(stored->block.newFileSetting, dir.path("a/y.c").c_str());
}

// The shell has already taken away the quoting the user typed: quotes,
// backslashes and blanks that reach the program belong to the names, and a
// comparison, a scan and the Print To file all take them as they are.
TEST_F(CommandLineNames, NamesKeepTheQuotesBackslashesAndBlanksTheShellPassed) {
    std::filesystem::create_directories(dir.path("q\"d/o"));
    std::filesystem::create_directories(dir.path("q\"d/n"));
    std::filesystem::create_directory(dir.path("a(b)\\c"));
    dir.makeFile("it's.c", "int a;\nint c;\n");
    dir.makeFile("x\".c", "int b;\nint c;\n");
    dir.makeFile(" lead.c", "int a;\nint c;\n");
    dir.makeFile("a(b)\\c/new.c", "int b;\nint c;\n");
    dir.makeFile("q\"d/o/one.c", "int a;\nint c;\n");
    dir.makeFile("q\"d/n/one.c", "int b;\nint c;\n");
    dir.prepareParameters([](SettingsBlock& block) {
        setText(block.comparisonFormat, "PRTSTAT");
        block.printToFileControlCodesIndex = 1;
    });
    ASSERT_FALSE(HasFatalFailure());
    const struct {
        std::vector<std::string> arguments;
        const char* report;
    } cases[] = {
        {{"it's.c", "x\".c", "out'1.txt"}, "out'1.txt"},
        {{" lead.c", "a(b)\\c/new.c", "out2.txt"}, "out2.txt"},
        {{"q\"d/o/*.c", "q\"d/n/*.c", "out3.txt"}, "out3.txt"},
        {{"q\"d/o", "q\"d/n/", "out4.txt"}, "out4.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        std::vector<std::string> arguments{"/esc="};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ProgramOutcome outcome = dir.run(arguments);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.err, "");
        EXPECT_NE(outcome.out.find(oneOfEachLines), std::string::npos) << outcome.out;
        const std::string report = readWholeFile(dir.path(c.report));
        EXPECT_NE(report.find("OLD Directory = " + dir.path(c.arguments[0])), std::string::npos) << report;
    }
}

TEST_F(CommandLineNames, AnUnquotedWildCardIsRefusedBeforeAnyFileIsOpened) {
    const std::string refusal =
        "marblisk: more than three file names; quote a wild card ('*.c') so the program sees it\n";
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        bool refused;
    } cases[] = {
        {"four names", {"a/x.c", "b/x.c", "a/y.c", "b/x.c"}, true},
        {"four names among options", {"/esc=", "a/x.c", "/esc", "b/x.c", "a/y.c", "b/z.c"}, true},
        {"three names and the options", {"/esc", "/ESC=", "a/x.c", "b/x.c", "/prm", "a/y.c"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string kept = readWholeFile(dir.path("a/y.c"));
        // A run that is not refused compares and prints to a/y.c in batch
        // mode; one Escape leaves the results display.
        const ProgramOutcome outcome = dir.run(c.arguments, "key esc\n");
        if (c.refused) {
            EXPECT_EQ(outcome.status, 2);
            EXPECT_EQ(outcome.err, refusal);
            EXPECT_EQ(outcome.out, "");
            EXPECT_EQ(readWholeFile(dir.path("a/y.c")), kept) << "the third name is not opened";
            EXPECT_FALSE(std::filesystem::exists(dir.parameterFile())) << "nothing was opened";
        } else {
            EXPECT_EQ(outcome.status, 0) << outcome.err;
            EXPECT_NE(outcome.out.find(oneOfEachLines), std::string::npos) << outcome.out;
        }
    }
}

TEST_F(CommandLineNames, ANameTooLongWithTheWorkingDirectoryIsRefused) {
    // Short enough as typed, too long once the working directory is in front.
    const std::string name = std::string(259 - 4, 'n') + ".c";
    ASSERT_LE(name.size(), 259u);
    const ProgramOutcome outcome = dir.run({"a/x.c", name});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find(dir.path(name)), std::string::npos) << outcome.err;
    EXPECT_FALSE(std::filesystem::exists(dir.parameterFile()));
}

TEST_F(CommandLineNames, ANameWhoseStoredFormIsTooLongIsRefused) {
    // A quote makes the name stored in its literal form, which takes four
    // characters more than the path: the path fits, the stored form does not.
    const std::string front = dir.path("q'");
    const std::string path = front + std::string(258 - front.size() - 2, 'n') + ".c";
    ASSERT_EQ(path.size(), 258u);
    dir.makeFile(path.substr(path.rfind('/') + 1), "int b;\nint c;\n");
    const ProgramOutcome outcome = dir.run({dir.path("a/x.c"), path});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find("as it is stored: " + path), std::string::npos) << outcome.err;
    EXPECT_FALSE(std::filesystem::exists(dir.parameterFile()));
}

}  // namespace
