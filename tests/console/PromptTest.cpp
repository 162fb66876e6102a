// Prompt::ask on a headless screen: result codes, unattended and cascading
// calls, the lower screen area, Space through a choice list, quoting, batch
// mode, the bounded store of F3 and mouse navigation over several prompts.

#include "ConsoleFixture.h"

#include "common/MessageLine.h"
#include "common/PathSize.h"
#include "common/SharedState.h"
#include "console/KeyCode.h"
#include "console/Prompt.h"
#include "console/PromptFieldNavigation.h"

#include <cctype>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* typeList = "LINE@WORD@PGM@";
constexpr const char* widthList = "80@120@130@132@136@155@176@200@240@@";
constexpr const char* numberList =
    "NONE@+1.2345678eE-90@+1.2345678eEdD-90@+-12345.67890@+-123,456.7890@($+-123,456.7890)@123,456.7890@"
    "+-123.456,7890@@";

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

std::string padded(const std::string& s, size_t width = 80) {
    return s + std::string(width - s.size(), ' ');
}

class PromptTest : public ConsoleFixture {
protected:
    void SetUp() override {
        ConsoleFixture::SetUp();
        prompt = std::make_unique<Prompt>();
        thePrompt = prompt.get();
        clearMessageLine();
        batchMode = 0;
        scanActive = 0;
        argumentCount = 1;
        keepCaseOnce = 0;
        longFieldOnce = 0;
        prompt->memoryFigures = [] { return MemoryFigures{16000, 4000}; };
    }
    void TearDown() override {
        thePrompt = nullptr;
        prompt.reset();
        setPromptRows(nullptr);
        clearMessageLine();
        batchMode = 0;
        scanActive = 0;
        keepCaseOnce = 0;
        longFieldOnce = 0;
        ConsoleFixture::TearDown();
    }

    // Asks at (25, row) with the setting text, after giving the script.
    int32_t ask(int32_t code, const char* settingValue, const char* choices, const std::string& script,
                int32_t row = 9) {
        std::strcpy(setting, settingValue);
        screen->setCursor(25, row);
        EXPECT_EQ(backend().setScript(script), "");
        return prompt->ask(code, setting, sizeof setting, work, sizeof work, " Enter Line/Word/Pgm", choices, &index,
                           "\tType:\a pick one\n\r  second line");
    }

    // Runs ask with the BEL of an error box caught.
    int32_t askCatchingBell(int32_t code, const char* settingValue, const char* choices, const std::string& script,
                            std::string& stdoutText) {
        ::testing::internal::CaptureStdout();
        const int32_t result = ask(code, settingValue, choices, script);
        stdoutText = ::testing::internal::GetCapturedStdout();
        return result;
    }

    std::unique_ptr<Prompt> prompt;
    char setting[specSize] = {};
    char work[specSize] = {};
    int32_t index = -99;
};

// ---- Result codes

struct KeyCase {
    const char* script;
    int32_t result;
    const char* value;
    int32_t index;
};

TEST_F(PromptTest, ResultCodesOfTheKeys) {
    const KeyCase cases[] = {
        {"key enter\n", PromptResult::OK, "WORD", 2},
        {"key tab\n", PromptResult::OK, "WORD", 2},
        {"key down\n", PromptResult::OK, "WORD", 2},
        {"key ctrl+enter\n", PromptResult::TAKE_DEFAULTS, "WORD", 2},
        {"key f3\n", PromptResult::DIR_SCAN, "WORD", 2},
        {"key up\n", PromptResult::BACK, "WORD", 2},
        {"key esc\n", PromptResult::ABORT, "WORD", 2},
        {"text p\nkey enter\n", PromptResult::OK, "PGM", 3},
        {"text pgmx\nkey enter\n", PromptResult::OK, "PGM", 3},
        // Up and Escape do not check: the index stays that of the setting.
        {"text q\nkey up\n", PromptResult::BACK, "Q", 2},
        {"text q\nkey esc\n", PromptResult::ABORT, "q", 2},
        // Keys the prompt does not use change nothing.
        {"key f9\nkey pgdn\nkey enter\n", PromptResult::OK, "WORD", 2},
        // An emptied field takes the setting's value.
        {"key right\nkey backspace\nkey enter\n", PromptResult::OK, "WORD", 2},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(ask(0, " word ", typeList, c.script), c.result) << c.script;
        EXPECT_STREQ(work, c.value) << c.script;
        EXPECT_EQ(index, c.index) << c.script;
        // The setting text itself was canonicalised at the start.
        EXPECT_STREQ(setting, "WORD") << c.script;
        EXPECT_TRUE(backend().scriptUsedUp()) << c.script;
        EXPECT_STREQ(messageLine, "") << c.script;
    }
}

TEST_F(PromptTest, UpWithAValueOfNoItemGoesBackWithoutMessage) {
    argumentCount = 3;
    backend().clearRecord();
    EXPECT_EQ(ask(0, "LINE", typeList, "text xyz\nkey up\n"), PromptResult::BACK);
    EXPECT_STREQ(messageLine, "");
    EXPECT_TRUE(backend().beeps().empty());
    // Command-line values apply once.
    EXPECT_EQ(argumentCount, 1);
}

TEST_F(PromptTest, RefusedValueShowsTheOptionsAndStaysForCorrection) {
    std::string bell;
    // Enter refuses X: the box stays until the next key, which it swallows;
    // then the value is corrected.
    const int32_t result =
        askCatchingBell(0, "LINE", typeList, "text x\nkey enter\nkey q\nkey backspace\ntext w\nkey enter\n", bell);
    EXPECT_EQ(result, PromptResult::OK);
    EXPECT_STREQ(work, "WORD");
    EXPECT_EQ(index, 2);
    EXPECT_EQ(bell, "\a");
}

TEST_F(PromptTest, RefusedBoxShowsTheOptionsCentred) {
    std::string bell;
    ::testing::internal::CaptureStdout();
    // The script ends while the refused value's box is shown; the prompt's
    // loop then stops, and the screen still holds the box.
    ask(0, "LINE", typeList, "text x\nkey enter\n");
    bell = ::testing::internal::GetCapturedStdout();
    const std::string options = "Available options are: LINE WORD PGM ";
    const int32_t column = 40 - int32_t(options.size()) / 2 + 1;
    EXPECT_EQ(rowCharacters(*screen, 18),
              "\u2551\u25BA" + std::string(size_t(column - 3), ' ') + options +
                  std::string(size_t(76 - (column - 3) - int32_t(options.size())), ' ') + "\u25C4\u2551");
    EXPECT_EQ(rowCharacters(*screen, 25),
              padded("   E R R O R   -   P R E S S   A N Y   K E Y   T O   C O N T I N U E"));
}

// ---- Incoming codes

TEST_F(PromptTest, UnattendedCodesAcceptAValidSettingWithoutAKey) {
    for (int32_t code : {PromptResult::TAKE_DEFAULTS, PromptResult::DIR_SCAN}) {
        EXPECT_EQ(ask(code, "pgm", typeList, "key esc\n"), code);
        EXPECT_STREQ(work, "PGM");
        EXPECT_EQ(index, 3);
        EXPECT_FALSE(backend().scriptUsedUp());
        // Help and prompt line were drawn.
        EXPECT_EQ(rowCharacters(*screen, 25).substr(0, 20), " Enter Line/Word/Pgm");
    }
    // Free values are accepted as they are, not upper-cased.
    EXPECT_EQ(ask(-1, "a:\\x y.txt", "PRN@@", ""), -1);
    EXPECT_STREQ(work, "a:\\x y.txt");
    EXPECT_EQ(index, 0);
}

TEST_F(PromptTest, UnattendedCodeWithAnInvalidSettingAsksAfterTheOptions) {
    std::string bell;
    // The check of the setting at the start leaves the options message,
    // which the first box shows; the refused unattended value shows it
    // again; then the prompt is interactive.
    const int32_t result = askCatchingBell(PromptResult::TAKE_DEFAULTS, "XYZ", typeList,
                                           "key q\nkey q\ntext w\nkey enter\n", bell);
    EXPECT_EQ(result, PromptResult::OK);
    EXPECT_STREQ(work, "WORD");
    EXPECT_EQ(bell, "\a\a");
    EXPECT_TRUE(backend().scriptUsedUp());
}

TEST_F(PromptTest, CodeAbove500ReturnsAtOnceAfterDrawing) {
    EXPECT_EQ(ask(PromptResult::ABORT, "LINE", typeList, "key enter\n"), PromptResult::ABORT);
    EXPECT_FALSE(backend().scriptUsedUp());
    EXPECT_EQ(rowCharacters(*screen, 25).substr(0, 20), " Enter Line/Word/Pgm");
    EXPECT_EQ(ask(777, "LINE", typeList, "key enter\n"), 777);
}

TEST_F(PromptTest, EscapeCascadesThroughASeriesOfPrompts) {
    // Each prompt gets the result of the one before as its incoming code.
    int32_t code = 0;
    std::vector<int32_t> results;
    for (int32_t row : {4, 6, 8}) {
        code = ask(code, "LINE", typeList, row == 4 ? "key esc\n" : "key enter\n", row);
        results.push_back(code);
    }
    EXPECT_EQ(results, (std::vector<int32_t>{900, 900, 900}));
    EXPECT_FALSE(backend().scriptUsedUp());
}

// Between calls the field is attached but inactive, however the call ended:
// a key or a click that reaches it then belongs to another screen.
TEST_F(PromptTest, TheFieldIsInactiveBetweenCallsOnEveryWayOut) {
    auto inactive = [&] {
        return !prompt->field.keyboardPart().isEnabled() && !prompt->field.mousePart().isEnabled();
    };
    EXPECT_TRUE(inactive()) << "after construction";
    const struct {
        int32_t code;
        const char* script;
    } ways[] = {
        {PromptResult::TAKE_DEFAULTS, ""},  // accepted unattended
        {PromptResult::ABORT, ""},          // cascading Escape
        {0, "key enter\n"},
        {0, "key esc\n"},
        {0, "key up\n"},
        {0, "text q\nkey enter\nkey enter\ntext LINE\nkey enter\n"},  // refused, then accepted
    };
    for (const auto& way : ways) {
        ask(way.code, "LINE", typeList, way.script);
        EXPECT_TRUE(inactive()) << way.code << " " << way.script;
        // A click on the finished field's row, and keys, change nothing.
        index = -99;
        EXPECT_EQ(backend().setScript("dblclick 26 9\nkey enter\nkey esc\n"), "");
        runMessageLoop();
        EXPECT_EQ(index, -99);
    }
}

TEST_F(PromptTest, BatchModeAnswersWithEscape) {
    batchMode = 1;
    EXPECT_EQ(ask(0, "LINE", typeList, ""), PromptResult::ABORT);
    EXPECT_EQ(backend().timesScriptEnded(), 0);
    // Unattended prompts are not touched by it.
    EXPECT_EQ(ask(-1, "LINE", typeList, ""), -1);
}

TEST_F(PromptTest, AnErrorEndsBatchMode) {
    batchMode = 1;
    setMessageLine("Can't open old file:  x");
    ::testing::internal::CaptureStdout();
    const int32_t result = ask(0, "LINE", typeList, "key q\nkey enter\n");
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(batchMode, 0);
    EXPECT_EQ(result, PromptResult::OK);
    EXPECT_STREQ(work, "LINE");
}

// ---- The lower area

TEST_F(PromptTest, HelpPromptLineAndMemoryFigures) {
    ask(0, "word", typeList, "key esc\n");
    // Help from row 15 in Soft with the markup's Normal; the prompt line and
    // the figures at column 65 in Reverse; the value Highlighted on row 9.
    std::vector<std::string> characters = {padded("Type: pick one"), padded("  second line")};
    std::vector<std::string> attributes = {repeat("1F", 5) + repeat("17", 75), repeat("17", 80)};
    for (int32_t row = 17; row <= 24; ++row) {
        characters.push_back(padded(""));
        attributes.push_back(repeat("17", 80));
    }
    characters.push_back(padded(padded(" Enter Line/Word/Pgm", 64) + "16000:4000"));
    attributes.push_back(repeat("70", 80));
    for (int32_t row = 15; row <= 25; ++row) {
        EXPECT_EQ(rowCharacters(*screen, row), characters[size_t(row - 15)]) << "row " << row;
        EXPECT_EQ(rowAttributes(*screen, row), attributes[size_t(row - 15)]) << "row " << row;
    }
    EXPECT_EQ(rowCharacters(*screen, 9), padded(std::string(24, ' ') + "WORD"));
    EXPECT_EQ(rowAttributes(*screen, 9), repeat("00", 24) + repeat("1E", 4) + repeat("1F", 52));
    // Row 14 stays as the caller left it (never written: attribute 0).
    EXPECT_EQ(rowAttributes(*screen, 14), repeat("00", 80));
}

TEST_F(PromptTest, MemoryFiguresAreTheOnesCurrentWhenTheRowIsDrawn) {
    // Display preparation may lower the records between two prompts: each
    // prompt shows the figures of its own moment.
    uint32_t records = 4000;
    prompt->memoryFigures = [&records] { return MemoryFigures{16000, records}; };
    ask(0, "word", typeList, "key esc\n");
    EXPECT_EQ(rowCharacters(*screen, 25).substr(64), padded("16000:4000", 16));
    records = 1200;
    ask(0, "word", typeList, "key esc\n");
    EXPECT_EQ(rowCharacters(*screen, 25).substr(64), padded("16000:1200", 16));
}

TEST_F(PromptTest, DirectoryScanLeavesTheLowerAreaAlone) {
    scanActive = 1;
    EXPECT_EQ(ask(PromptResult::DIR_SCAN, "LINE", typeList, ""), PromptResult::DIR_SCAN);
    for (int32_t row = 15; row <= 25; ++row)
        EXPECT_EQ(rowAttributes(*screen, row), repeat("00", 80)) << "row " << row;
    // Escape ends the scan.
    EXPECT_EQ(ask(0, "LINE", typeList, "key esc\n"), PromptResult::ABORT);
    EXPECT_EQ(scanActive, 0);
}

TEST_F(PromptTest, CallersMessageIsShownAndAcknowledgedFirst) {
    setMessageLine("Can't open old file:  a:\\x.txt");
    std::string bell;
    // q only dismisses the box; Enter then takes the setting.
    EXPECT_EQ(askCatchingBell(0, "LINE", typeList, "key q\nkey enter\n", bell), PromptResult::OK);
    EXPECT_EQ(bell, "\a");
    EXPECT_STREQ(work, "LINE");
    EXPECT_STREQ(messageLine, "");
    // The prompt redrew the help rows over the box; the top rule stays.
    EXPECT_EQ(rowCharacters(*screen, 15), padded("Type: pick one"));
    EXPECT_EQ(rowCharacters(*screen, 14), "\u2554" + repeat("\u2550", 78) + "\u2557");
}

TEST_F(PromptTest, F12ShowsTheBuildStamp) {
    const std::string stamp = buildStamp();
    ASSERT_EQ(stamp.size(), 21u);
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(stamp[0])));
    EXPECT_EQ(stamp.substr(11, 2), "  ");
    EXPECT_EQ(stamp[15], ':');
    EXPECT_EQ(stamp[18], ':');
    EXPECT_EQ(ask(0, "LINE", typeList, "key f12\nkey esc\n"), PromptResult::ABORT);
    EXPECT_EQ(rowCharacters(*screen, 25).substr(54), padded(stamp, 26));
}

TEST_F(PromptTest, F6StepsTheFontAndRemembersIt) {
    const int32_t before = screen->pointSize;
    ask(0, "LINE", typeList, "key f6\nkey esc\n");
    EXPECT_EQ(screen->pointSize, before - 1);
    EXPECT_EQ(settings.promptFontSize, screen->pointSize);
    ask(0, "LINE", typeList, "keydown shift\nkey f6\nkeyup shift\nkey esc\n");
    EXPECT_EQ(screen->pointSize, before);
    EXPECT_EQ(settings.promptFontSize, before);
}

// ---- Case and cursor

TEST_F(PromptTest, CaseOfTheAcceptedValue) {
    EXPECT_EQ(ask(0, "", nullptr, "text Mixed\nkey enter\n"), PromptResult::OK);
    EXPECT_STREQ(work, "MIXED");
    keepCaseOnce = 1;
    EXPECT_EQ(ask(0, "", nullptr, "text Mixed\nkey enter\n"), PromptResult::OK);
    EXPECT_STREQ(work, "Mixed");
    EXPECT_EQ(keepCaseOnce, 0);
    // Escape leaves the flag for the next prompt.
    keepCaseOnce = 1;
    EXPECT_EQ(ask(0, "", nullptr, "text Mixed\nkey esc\n"), PromptResult::ABORT);
    EXPECT_STREQ(work, "Mixed");
    EXPECT_EQ(keepCaseOnce, 1);
}

TEST_F(PromptTest, FileNameIsEditedAtItsNamePart) {
    const struct {
        const char* setting;
        const char* value;
    } cases[] = {{"/home/u/old.txt", "/home/u/X"},
                 {"dir\\old.txt", "dir\\X"},
                 {"a/b\\c/old.txt", "a/b\\c/X"},
                 {"a:old.txt", "X"},
                 {"old.txt", "X"}};
    for (const auto& c : cases) {
        keepCaseOnce = 1;
        EXPECT_EQ(ask(0, c.setting, "@@", "text X\nkey enter\n"), PromptResult::OK);
        EXPECT_STREQ(work, c.value);
    }
}

TEST_F(PromptTest, HintIsNeverAValue) {
    EXPECT_EQ(ask(0, "\x19 old file", "$SETUP@@", "key enter\n"), PromptResult::OK);
    EXPECT_STREQ(work, "");
    EXPECT_EQ(index, 0);
    EXPECT_EQ(rowAttributes(*screen, 9).substr(48, 4), "1F1F");
}

// ---- Space through the list

struct CycleCase {
    const char* name;
    const char* choices;
    const char* setting;
    std::vector<const char*> shown;  // after 1, 2, ... Spaces
};

TEST_F(PromptTest, SpaceWalksThroughTheList) {
    const CycleCase cases[] = {
        {"free value comes back", widthList, "133",
         {"80", "120", "130", "132", "136", "155", "176", "200", "240", "133", "80"}},
        {"item: empty item skipped", widthList, "120",
         {"130", "132", "136", "155", "176", "200", "240", "80", "120", "130"}},
        // The item after the accepted one, not after the first place its
        // text occurs in the list (inside "+-123,456.7890").
        {"by index, not by text", numberList, "123,456.7890", {"+-123.456,7890", "NONE"}},
        {"strict list wraps", typeList, "pgm", {"LINE", "WORD", "PGM"}},
        {"hint shows nothing", "PRN@@", "\x19hint", {"PRN", ""}},
    };
    for (const CycleCase& c : cases) {
        for (size_t n = 1; n <= c.shown.size(); ++n) {
            keepCaseOnce = 1;
            std::string script;
            for (size_t i = 0; i < n; ++i)
                script += "key space\n";
            ask(0, c.setting, c.choices, script + "key esc\n");
            EXPECT_STREQ(work, c.shown[n - 1]) << c.name << ", " << n << " Spaces";
        }
    }
}

TEST_F(PromptTest, SpaceInsideQuotesIsTyped) {
    keepCaseOnce = 1;
    EXPECT_EQ(ask(0, "", "PRN@@", "text \"a\nkey space\ntext b\"\nkey enter\n"), PromptResult::OK);
    EXPECT_STREQ(work, "\"a b\"");
}

// ---- Quoting of long values

TEST_F(PromptTest, LongFieldNamesWithBlanksAreQuoted) {
    const std::string name254 = std::string(250, 'n') + " x.c";
    const struct {
        int32_t longField;
        const char* choices;
        std::string setting;
        std::string value;
    } cases[] = {
        {1, "@@", "my file.txt", "\"my file.txt\""},
        {1, "@@", "it's here", "it's here"},
        {1, "@@", "\"a b\"", "\"a b\""},
        {1, "@@", "nofile", "nofile"},
        {1, "@@", name254, name254},
        {1, nullptr, "my file.txt", "my file.txt"},
        {0, "@@", "my file.txt", "my file.txt"},
    };
    for (const auto& c : cases) {
        longFieldOnce = c.longField;
        keepCaseOnce = 1;
        EXPECT_EQ(ask(0, c.setting.c_str(), c.choices, "key enter\n"), PromptResult::OK) << c.setting;
        EXPECT_EQ(std::string(work), c.value) << c.setting;
    }
}

// ---- Bounds

TEST_F(PromptTest, F3StoresIntoAnEightByteSettingWithinItsSize) {
    const SettingsBlock before = settings;
    const size_t at = offsetof(SettingsBlock, comparisonType);
    std::strcpy(settings.comparisonType, "LINE");
    char buffer[256] = {};
    screen->setCursor(25, 9);
    // F3 stores the value first; the strict list then refuses it, the box
    // waits for a key, and Escape ends the prompt.
    ASSERT_EQ(backend().setScript("text ABCDEFGHIJKLMNOPQRSTUVWXYZ\nkey f3\nkey q\nkey esc\n"), "");
    ::testing::internal::CaptureStdout();
    const int32_t result =
        prompt->ask(0, settings.comparisonType, buffer, " Enter Line/Word/Pgm", typeList, &index, "");
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, PromptResult::ABORT);
    EXPECT_STREQ(settings.comparisonType, "ABCDEFG");
    const auto* now = reinterpret_cast<const unsigned char*>(&settings);
    const auto* old = reinterpret_cast<const unsigned char*>(&before);
    EXPECT_EQ(std::memcmp(now, old, at), 0);
    EXPECT_EQ(std::memcmp(now + at + 8, old + at + 8, sizeof(SettingsBlock) - at - 8), 0);
}

TEST_F(PromptTest, ShortWorkBufferHoldsTheFieldsText) {
    // A long field on an 80-byte buffer edits at most 78 characters.
    struct {
        char work[80];
        char guard[8];
    } block;
    std::memcpy(block.guard, "GUARDGU", 8);
    char longSetting[300];
    std::memset(longSetting, 'v', 299);
    longSetting[299] = 0;
    longFieldOnce = 1;
    keepCaseOnce = 1;
    screen->setCursor(2, 9);
    ASSERT_EQ(backend().setScript("key end\ntext abc\nkey enter\n"), "");
    EXPECT_EQ(prompt->ask(0, longSetting, block.work, " P", nullptr, &index, ""), PromptResult::OK);
    EXPECT_EQ(std::strlen(block.work), 79u);
    EXPECT_EQ(std::memcmp(block.guard, "GUARDGU", 8), 0);
}

// ---- Mouse navigation over a prompt screen

class PromptNavigationTest : public PromptTest {
protected:
    // A prompt screen with its fields at the given rows: 0 goes to the next
    // field, BACK to the previous one, ABORT ends.
    std::vector<int32_t> runScreen(const std::vector<int32_t>& rows, const std::string& script) {
        rowList.assign(rows.begin(), rows.end());
        rowList.push_back(0);
        setPromptRows(rowList.data());
        EXPECT_EQ(backend().setScript(script), "");
        std::vector<int32_t> asked;
        size_t i = 0;
        // At most 20 prompts: a script used up while a prompt waits stops
        // its loop with a stale result.
        while (i < fieldRows.size() && asked.size() < 20) {
            asked.push_back(fieldRows[i]);
            std::strcpy(setting, "LINE");
            screen->setCursor(25, fieldRows[i]);
            const int32_t result =
                prompt->ask(0, setting, sizeof setting, work, sizeof work, " P", typeList, &index, "");
            if (result >= PromptResult::ABORT)
                break;
            if (result == PromptResult::BACK)
                i = i > 0 ? i - 1 : 0;
            else
                ++i;
        }
        return asked;
    }
    std::vector<int32_t> rowList;
    std::vector<int32_t> fieldRows;
};

TEST_F(PromptNavigationTest, DownStepsToTheClickedRow) {
    fieldRows = {4, 6, 8, 10, 12};
    const std::vector<int32_t> asked = runScreen(fieldRows, "click 30 10\nkey esc\n");
    EXPECT_EQ(asked, (std::vector<int32_t>{4, 6, 8, 10}));
    EXPECT_EQ(promptNavTarget, 0);
    EXPECT_TRUE(backend().scriptUsedUp());
}

TEST_F(PromptNavigationTest, UpStepsBack) {
    fieldRows = {4, 6, 8, 10};
    // Enter three times to row 10, then a click on row 4.
    const std::vector<int32_t> asked = runScreen(fieldRows, "key enter\nkey enter\nkey enter\nclick 26 4\nkey esc\n");
    EXPECT_EQ(asked, (std::vector<int32_t>{4, 6, 8, 10, 8, 6, 4}));
}

TEST_F(PromptNavigationTest, EndsWhenTheDistanceStopsShrinking) {
    // The field after row 4 lies on row 12, off the listed rows: the
    // distance to row 8 does not shrink there, so row 12 waits for a key.
    fieldRows = {4, 12, 8};
    const std::vector<int32_t> asked = runScreen({4, 8}, "click 30 8\nkey esc\n");
    EXPECT_EQ(asked, (std::vector<int32_t>{4, 12}));
    EXPECT_EQ(promptNavTarget, 0);
}

}  // namespace
