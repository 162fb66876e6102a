// The steps of the prompt screen typed by hand: the checks of Print Width
// and Minimum Surround, and a pipe refused as the old file. Going back with
// Up, "$SETUP" and the refused names are screen cases (tests/screens).

#include "EndToEnd.h"

namespace {

// Typed up to the Print Width prompt: both names, then Enter at Print To
// (PRN), Type and Format.
const std::string toWidthPrompt =
    "text old.c\nkey enter\ntext new.c\nkey enter\nkey enter\nkey enter\nkey enter\n";

// One value typed at a prompt and accepted with Enter; a refused value
// brings the error box, which the next Enter takes away.
std::string typed(const std::vector<std::string>& values, int refusals) {
    std::string script;
    for (std::size_t i = 0; i < values.size(); ++i) {
        script += "text " + values[i] + "\nkey enter\n";
        if (static_cast<int>(i) < refusals)
            script += "key enter\n";
    }
    return script;
}

class PromptSteps : public ::testing::Test {
protected:
    void SetUp() override {
        dir.makeFile("old.c", "int a;\n");
        dir.makeFile("new.c", "int b;\n");
    }
    RunDirectory dir;
};

TEST_F(PromptSteps, PrintWidthTakesOnlyNumbersFrom20To324) {
    struct Case {
        std::vector<std::string> values;  // the last one is accepted
        const char* stored;
    } cases[] = {
        {{"abc", "19", "325", "20"}, "20"},
        {{"324"}, "324"},
        {{"12abc", "300xyz"}, "300"},
        {{"99999999999", "-5", "132"}, "132"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values.front());
        const int refusals = static_cast<int>(c.values.size()) - 1;
        // After the width: Enter at Minimum Surround compares, Escape leaves
        // the results display, and Escape at the next Old File prompt ends.
        const ProgramOutcome outcome =
            dir.run({}, toWidthPrompt + typed(c.values, refusals) + "key enter\nkey esc\nkey esc\n");
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(countOf(outcome.out, "\a"), refusals) << "one error box per refused value";
        EXPECT_NE(outcome.out.find("                      1 DEL      0 MAT      1 INS\n"), std::string::npos)
            << "the comparison ran";
        const std::unique_ptr<ParameterFile> stored = dir.readParameters();
        ASSERT_NE(stored, nullptr);
        EXPECT_STREQ(stored->block.printWidth, c.stored);
    }
}

TEST_F(PromptSteps, MinimumSurroundKeepsItsValueForTextAndRefusesOutOfRange) {
    struct Case {
        const char* setting;              // before the run
        std::vector<std::string> values;  // the last one is accepted
        const char* stored;
    } cases[] = {
        // No number: the value of before the first cycle, 5, stays.
        {"10", {"abc"}, "   5"},
        {"10", {"-1", "10000", "99999999999", "9999"}, "9999"},
        {"10", {"0"}, "   0"},
        {"  5", {"15"}, "  15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values.front());
        dir.prepareParameters([&](SettingsBlock& block) { setText(block.minimumSurround, c.setting); });
        ASSERT_FALSE(HasFatalFailure());
        const int refusals = static_cast<int>(c.values.size()) - 1;
        const ProgramOutcome outcome =
            dir.run({}, toWidthPrompt + "key enter\n" + typed(c.values, refusals) + "key esc\nkey esc\n");
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(countOf(outcome.out, "\a"), refusals);
        const std::unique_ptr<ParameterFile> stored = dir.readParameters();
        ASSERT_NE(stored, nullptr);
        EXPECT_STREQ(stored->block.minimumSurround, c.stored);
    }
}

TEST_F(PromptSteps, APipeAsTheOldFileIsRefusedAtItsPrompt) {
    // A missing old or new file is the screen case prompt-missing-old-file
    // or prompt-missing-new-file; a pipe cannot be kept in a case folder.
    ASSERT_EQ(mkfifo(dir.path("pipe.c").c_str(), 0600), 0);
    const std::string screenFile = dir.path("refused.screen");
    const ProgramOutcome outcome =
        dir.run({}, "text pipe.c\nkey enter\nscreen " + screenFile + "\nkey esc\nkey esc\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, std::string("\a\a") + zeroStatistics);
    const CapturedScreen screen = parseScreen(readWholeFile(screenFile));
    const std::string message = "Can't open old file:  " + dir.path("pipe.c");
    EXPECT_NE(screen.row(18).find(message), std::string::npos) << screen.row(18);
}

}  // namespace
