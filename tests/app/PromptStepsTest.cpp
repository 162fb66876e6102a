// The steps of the prompt screen typed by hand: the checks of Print Width
// and Minimum Surround, going back with Up, and "$SETUP", also from a field
// that holds a name.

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

TEST_F(PromptSteps, RefusedWidthShowsItsMessage) {
    const std::string screenFile = dir.path("width.screen");
    const ProgramOutcome outcome =
        dir.run({}, toWidthPrompt + "text 19\nkey enter\nscreen " + screenFile + "\nkey esc\nkey esc\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    const CapturedScreen screen = parseScreen(readWholeFile(screenFile));
    EXPECT_NE(screen.row(18).find("Print Width must be between 20 and 324."), std::string::npos) << screen.row(18);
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

TEST_F(PromptSteps, UpAndSetupLeadBackToTheOldFilePrompt) {
    struct Case {
        const char* name;
        std::string keys;  // then the screen is taken, then Escape
        const char* errors;
    } cases[] = {
        {"Up at the Old File prompt", "key up\n", ""},
        {"Up at the New File prompt", "text old.c\nkey enter\nkey up\n", ""},
        {"Up at Print To, then Up at New File", "text old.c\nkey enter\ntext new.c\nkey enter\nkey up\nkey up\n", ""},
        {"$setup in lower case, the menu left with Escape", "text $setup\nkey enter\nkey esc\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string screenFile = dir.path("back.screen");
        const ProgramOutcome outcome = dir.run({}, c.keys + "screen " + screenFile + "\nkey esc\n");
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.out, zeroStatistics);
        EXPECT_EQ(outcome.err, c.errors);
        const CapturedScreen screen = parseScreen(readWholeFile(screenFile));
        EXPECT_EQ(screen.row(25).substr(0, 32), " Enter Old File Name  or  $SETUP");
        EXPECT_EQ(screen.row(3).substr(0, 24), "              Old File: ");
    }
}

TEST_F(PromptSteps, SetupIsReachedFromAnOldFileFieldThatHoldsAName) {
    // The comparison from the command line leaves its path in the Old File
    // field; Escape from the results display goes back to that prompt.
    struct Case {
        const char* name;
        const char* keys;
        bool menu;  // else the error box names the typed name in the old file's folder
    } cases[] = {
        {"Space shows $SETUP, Enter takes it", "key space\nkey enter\n", true},
        {"Home, then $SETUP typed over the whole name", "key home\ntext $SETUP\nkey enter\n", true},
        {"typed text replaces only the name part", "text $SETUP\nkey enter\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string screenFile = dir.path("setup.screen");
        const ProgramOutcome outcome = dir.run(
            {"old.c", "new.c"}, std::string("key esc\n") + c.keys + "screen " + screenFile + "\nkey esc\nkey esc\n");
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        const CapturedScreen screen = parseScreen(readWholeFile(screenFile));
        if (c.menu) {
            EXPECT_EQ(screen.row(1).substr(0, 20), " S e t u p   M e n u") << screen.row(1);
        } else {
            EXPECT_NE(screen.row(18).find("Can't open old file:  " + dir.path("$SETUP")), std::string::npos)
                << screen.row(18);
        }
    }
}

TEST_F(PromptSteps, SourceThatCannotBeReadIsRefusedAtItsPrompt) {
    ASSERT_EQ(mkfifo(dir.path("pipe.c").c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string keys;
        std::string message;
    } cases[] = {
        {"a missing old file", "text missing.c\nkey enter\n", "Can't open old file:  " + dir.path("missing.c")},
        {"a pipe as the old file", "text pipe.c\nkey enter\n", "Can't open old file:  " + dir.path("pipe.c")},
        {"a directory's file that is missing as the new file", "text old.c\nkey enter\ntext nothing.c\nkey enter\n",
         "Can't open new file: " + dir.path("nothing.c")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string screenFile = dir.path("refused.screen");
        const ProgramOutcome outcome = dir.run({}, c.keys + "screen " + screenFile + "\nkey esc\nkey esc\n");
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.out, std::string("\a\a") + zeroStatistics);
        const CapturedScreen screen = parseScreen(readWholeFile(screenFile));
        EXPECT_NE(screen.row(18).find(c.message), std::string::npos) << screen.row(18);
    }
}

}  // namespace
