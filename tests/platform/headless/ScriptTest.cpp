// The headless input script: parsing, running, the screen written to a file,
// and the end of a script while the program waits.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/HeadlessFixture.h"
#include "app/ProgramRun.h"
#include "files/TempDir.h"

namespace {

// Checks the input script from text to effect: parsing into steps or an error, playing the steps
// against a small echoing program, and how a loop or a process ends when the steps run out. The
// parse tests call parseScript alone and need no windows. The screen tests build EchoScreen on the
// fixture's windows, play a script and compare the screen's text with what is expected. The last
// test starts the real program and looks at its exit status and error output.
TEST(ScriptParse, BadLinesAreReportedWithTheirLineNumber) {
    struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"key esc\nfly away\n", "line 2: unknown step \"fly\""},
        {"key hyper\n", "line 1: unknown key \"hyper\""},
        {"# fine\n\nclick 3\n", "line 3: \"click\" needs a column and a row (or px X Y) and may name button 1, 2 or 3"},
        {"click 3 4 5\n", "line 1: \"click\" needs a column and a row (or px X Y) and may name button 1, 2 or 3"},
        {"wait soon\n", "line 1: \"wait\" needs milliseconds"},
        {"key a\ndesktop 800 600\n", "line 2: \"desktop\" must come before every other step"},
        {"screen\n", "line 1: \"screen\" needs a file name"},
        {"job\n", "line 1: \"job\" needs a step after it"},
        {"numlock maybe\n", "line 1: \"numlock\" needs on or off"},
    };
    for (auto& c : cases) {
        ParsedScript parsed = parseScript(c.script);
        EXPECT_EQ(parsed.error, c.error) << c.script;
        // An error leaves no steps at all, not even the good ones before it, such as key esc in
        // the first case, so a faulty script cannot run halfway.
        EXPECT_TRUE(parsed.steps.empty());
    }
}

// Numbers a step cannot use stop the script at their line rather than
// reaching the window system: a window larger than any desktop, a point far
// off it, a wait of years, or digits beyond 32 bits.
TEST(ScriptParse, NumbersOutsideWhatAStepCanUseAreBadLines) {
    // 8193, 16385 and 86400001 are each one above the largest value accepted. 4294967297 is one
    // more than 32 bits can count and would pass as row 1 if it were cut to that size.
    const char* const bad[] = {
        "resize 100000 100000\n",
        "resize 2147483647 2147483647\n",
        "resize 8193 600\n",
        "resize 0 600\n",
        "moveframe 2147483000 10\n",
        "moveframe 10 -2147483648\n",
        "moveframe 16385 10\n",
        "click -2147483648 5\n",
        "dblclick 5 4294967297\n",
        "mousedown 1000 5\n",
        "move px 16385 1\n",
        "chord px -16385 1\n",
        "wait 86400001\n",
        "wait 9223372036854775807\n",
        "desktop 8193 768\n",
        "desktop 1024 99\n",
    };
    for (const char* script : bad) {
        ParsedScript parsed = parseScript(std::string("# a comment\n") + script);
        EXPECT_EQ(parsed.error.rfind("line 2: ", 0), 0u) << script << parsed.error;
        EXPECT_TRUE(parsed.steps.empty()) << script;
    }
    // The limits themselves are accepted, and cells may lie outside the 80 by 25 screen.
    const char* const good[] = {
        "resize 8192 8192\n", "resize 1 1\n",          "moveframe -8192 16384\n", "click -999 999\n",
        "move px -16384 16384\n", "wait 86400000\n", "desktop 8192 100\n",      "click 0 0 3\n",
    };
    for (const char* script : good)
        EXPECT_EQ(parseScript(script).error, "") << script;
}

TEST(ScriptParse, StepsOfOneLineAndTheirDetails) {
    ParsedScript parsed = parseScript("KEY esc ctrl+F x\r\njob text \xC3\xA9 b\nclick px 10 20 3\n");
    ASSERT_EQ(parsed.error, "");
    // Three keys, three characters and one click: 3 + 3 + 1. The step name may be in capitals and
    // a line may end in CR LF.
    ASSERT_EQ(parsed.steps.size(), 7u);
    EXPECT_EQ(parsed.steps[0].stroke.key, KeyStroke::Key::escape);
    EXPECT_EQ(parsed.steps[1].stroke.character, 'F');
    // A capital letter implies Shift, though the script names ctrl only.
    EXPECT_TRUE(parsed.steps[1].stroke.ctrl && parsed.steps[1].stroke.shift);
    EXPECT_EQ(parsed.steps[2].stroke.character, 'x');
    // "é b": the two-byte character, the blank and b, each one step.
    EXPECT_EQ(parsed.steps[3].text, "\xC3\xA9");
    EXPECT_EQ(parsed.steps[4].text, " ");
    EXPECT_EQ(parsed.steps[5].text, "b");
    EXPECT_TRUE(parsed.steps[3].duringJob && parsed.steps[5].duringJob);
    EXPECT_FALSE(parsed.steps[0].duringJob);
    const ScriptStep& click = parsed.steps.back();
    EXPECT_EQ(click.kind, ScriptStep::Kind::click);
    EXPECT_TRUE(click.pixels);
    EXPECT_EQ(click.point, IPoint(10, 20));
    // Buttons are numbered from 1 in the script and from 0 in the step, so 3 becomes 2.
    EXPECT_EQ(click.button, 2);
    EXPECT_EQ(click.line, 3);
}

// A small program on the layer: it echoes typed characters from the upper
// left corner, marks a clicked cell with '*' and blinks an underline cursor
// behind the text every 225 ms.
class EchoScreen : public KeyboardHandler, public MouseHandler {
public:
    // Keys are taken at the client, which holds the focus, and clicks at the screen. Filling row 1
    // with blanks makes its 80 cells count as drawn in white on dark blue before anything is
    // typed.
    EchoScreen(IWindow* screen, IWindow* client) : screen_(screen) {
        KeyboardHandler::handleEventsFor(client);
        MouseHandler::handleEventsFor(screen);
        blink_.start([this] { blink(); }, 225);
        draw(1, 1, std::string(80, ' ').c_str(), CLR_WHITE, CLR_DARKBLUE, BM_OVERPAINT, 80);
    }
    ~EchoScreen() override {
        // Looks the client up again through the screen, so the fixture's windows must still exist.
        // They do for an EchoScreen that is local to a test, since it goes before TearDown.
        KeyboardHandler::stopHandlingEventsFor(clientOf(screen_));
        MouseHandler::stopHandlingEventsFor(screen_);
    }

protected:
    bool characterKey(IKeyboardEvent& e) override {
        char c = e.character();
        draw(column_++, 1, &c, CLR_WHITE, CLR_DARKBLUE, BM_OVERPAINT);
        return true;
    }
    bool mouseClicked(IMouseClickEvent& e) override {
        if (e.mouseAction() != IMouseClickEvent::down) return false;
        IFont f(screen_);
        // The reverse of the cell arithmetic in draw. With cells of 9 by 18 pixels, a click at 22,
        // 423 gives 22 / 9 + 1 = column 3 and 25 - 423 / 18 = row 2.
        int column = e.mousePosition().x / f.averageCharWidth() + 1;
        int row = 25 - e.mousePosition().y / f.maxBaselineExtent();
        draw(column, row, "*", CLR_YELLOW, CLR_DARKRED, BM_OVERPAINT);
        return true;
    }

private:
    void blink() {
        shown_ = !shown_;
        // With the background left alone, the underline goes over the cell as an overlay; the
        // blank of the other phase overpaints the cell and removes it.
        if (shown_) draw(column_, 1, "_", CLR_WHITE, CLR_DARKBLUE, BM_LEAVEALONE);
        else draw(column_, 1, " ", CLR_WHITE, CLR_DARKBLUE, BM_OVERPAINT);
    }
    void draw(int column, int row, const char* text, int32_t fg, int32_t bg, int32_t backMix, int32_t length = 1) {
        IFont f(screen_);
        HPS ps = WinGetPS(screen_);
        GpiSetMix(ps, FM_OVERPAINT);
        GpiSetBackMix(ps, backMix);
        GpiSetColor(ps, fg);
        GpiSetBackColor(ps, bg);
        // The point is on the baseline, so the descender's height is added to the bottom of the
        // cell.
        GpiCharStringAt(ps, IPoint((column - 1) * f.averageCharWidth(), (25 - row) * f.maxBaselineExtent() + f.maxDescender()),
                        length, text);
        WinReleasePS(ps);
    }
    IWindow* screen_;
    ITimer blink_;
    int column_ = 1;
    bool shown_ = false;
};

// The expected screen: rows of text and of attributes, blank cells shown as
// never drawn.
std::string expectedScreen(const std::vector<std::pair<int, std::string>>& rows,
                           const std::vector<std::pair<int, std::string>>& attributes, const std::string& overlays) {
    std::string out = "screen 80x25\n";
    for (int r = 1; r <= 25; ++r) {
        std::string line(80, ' ');
        for (auto& [row, text] : rows)
            if (row == r) line.replace(0, text.size(), text);
        out += line + "\n";
    }
    out += "attributes\n";
    for (int r = 1; r <= 25; ++r) {
        std::string line(160, '.');
        for (auto& [row, text] : attributes)
            if (row == r) line.replace(0, text.size(), text);
        out += line + "\n";
    }
    return out + overlays;
}

class ScriptRunTest : public HeadlessFixture {};

TEST_F(ScriptRunTest, KeysAClickAndABlinkLeaveTheExpectedScreen) {
    EchoScreen echo(screen.get(), canvas.get());
    std::string blueRow;
    for (int i = 0; i < 80; ++i) blueRow += "1F";
    run("text hi\nclick 3 2\nwait 225\n");
    // After hi the next column is 3, so the first blink at 225 ms puts its underline there. The
    // four dots before the star's attribute are two undrawn cells of two characters each.
    EXPECT_EQ(screenText(*screen),
              expectedScreen({{1, "hi"}, {2, "  *"}}, {{1, blueRow}, {2, "....4E"}}, "overlay 3 1 _ F\n"));
    run("wait 225\n");  // the hidden phase draws the cell as it is
    EXPECT_EQ(screenText(*screen), expectedScreen({{1, "hi"}, {2, "  *"}}, {{1, blueRow}, {2, "....4E"}}, ""));
}

TEST_F(ScriptRunTest, TheScreenStepWritesTheScreenToAFile) {
    // mkdtemp writes the unique name over the X characters, so this must be an array that can be
    // changed, not a pointer to a literal.
    char directory[] = "/tmp/marblisk-script-XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    std::string file = std::string(directory) + "/screen.txt";
    EchoScreen echo(screen.get(), canvas.get());
    run(("text ok\nscreen " + file + "\n").c_str());
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), screenText(*screen));
    // rmdir removes an empty directory only, so the file goes first.
    std::remove(file.c_str());
    rmdir(directory);
}

// With the screen's content on standard error and status 3, a test or batch
// run that wants more input than its script gives never hangs.
TEST_F(ScriptRunTest, AUsedUpScriptEndsTheProcessWithTheScreen) {
    // This style starts the test binary afresh for the child instead of only forking, which suits
    // a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EchoScreen echo(screen.get(), canvas.get());
    // The statement runs in a child process, so the exit setting does not reach the fixture in
    // this one. The pattern is searched for in the child's standard error; Zq is the start of row
    // 1.
    EXPECT_EXIT(
        {
            headless->setWhenScriptEnds(HeadlessBackend::WhenScriptEnds::exitProcess);
            headless->setScript("text Zq\n");
            runMessageLoop();
        },
        ::testing::ExitedWithCode(HeadlessBackend::exitStatusScriptUsedUp),
        "used up while the program waits for input\nscreen 80x25\nZq ");
}

TEST_F(ScriptRunTest, WithoutAnExitTheUsedUpScriptStopsTheLoop) {
    run("key a\n");
    EXPECT_TRUE(headless->scriptUsedUp());
    EXPECT_EQ(headless->timesScriptEnded(), 1);
}

// The real program stops before it starts on a script or desktop it cannot
// use, with status 2 and the line.
TEST(ScriptInTheProgram, ABadNumberStopsTheRunWithItsLine) {
    TempDir dir;
    const std::string prm = "/prm=" + (dir / "p.prm");
    struct Case {
        std::string script;
        std::vector<std::string> environment;
        const char* said;
    } cases[] = {
        {"key a\nresize 100000 100000\n", {}, "line 2: \"resize\" needs a width and a height in pixels (1 to 8192)"},
        {"click -2147483648 5\n", {}, "line 1: \"click\" takes cells from -999 to 999"},
        {"moveframe 2147483600 0\n", {}, "line 1: \"moveframe\" needs a point on or near the desktop"},
        {"key esc\n", {"MARBLISK_DESKTOP=99999999999x768"}, "MARBLISK_DESKTOP \"99999999999x768\" is not a size"},
    };
    for (const Case& c : cases) {
        // The run is refused as a whole, even where a good step comes before the bad one or only
        // the desktop size in the environment is wrong.
        const ProgramOutcome outcome = runProgram({prm}, dir.path(), c.script, c.environment);
        EXPECT_EQ(outcome.status, 2) << c.script << outcome.err;
        EXPECT_NE(outcome.err.find(c.said), std::string::npos) << outcome.err;
    }
}

}  // namespace
