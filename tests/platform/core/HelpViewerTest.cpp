/*
 * Follows help text from its file to the screen. HelpFile splits marked text into numbered panels,
 * HelpViewer lays out one panel as a grid of character cells and takes keys while it is open, and
 * HelpService offers a viewer to the installed back end. Most tests parse a short text of their
 * own, open a viewer on it and search the laid-out rows for words; others read the shipped file or
 * a path that does not exist.
 */
#include "platform/core/HelpFile.h"
#include "platform/core/HelpService.h"
#include "platform/core/HelpViewer.h"
#include "platform/core/IHelpWindow.h"
#include "platform/core/WindowCore.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Builds a key going down; a test that needs a release sets that flag itself. NumLock matters for
// the keypad keys, which stand for digits with it on and for movement with it off.
KeyStroke press(KeyStroke::Key key, bool numLock = true) {
    KeyStroke k;
    k.key = key;
    k.numLock = numLock;
    return k;
}

// Cells are stored row after row, so row 1 of an 80-column grid starts at index 80. A cell with
// character 0, which the box does not cover, reads as a dot. The grid must hold at least (row + 1)
// * columns cells, as nothing here checks the index.
std::string rowText(const std::vector<HelpViewer::Cell>& cells, int columns, int row) {
    std::string text;
    for (int c = 0; c < columns; ++c) {
        const uint8_t ch = cells[row * columns + c].character;
        text += ch ? static_cast<char>(ch) : '.';
    }
    return text;
}

// The result of parse is dropped; a text that failed to parse shows up when the test looks for its
// panel.
HelpFile fileOf(const char* text) {
    HelpFile file;
    file.parse(text);
    return file;
}

} // namespace

TEST(HelpFile, PanelsAreReadFromTheirHeaderLines) {
    const HelpFile file = fileOf(
        "# comment before the panels\n"
        "ignored text before the first panel\n"
        ".panel 9000 The prompt screen\r\n"
        "first line\r\n"
        "\n"
        "# not a comment inside a panel\n"
        "\n\n"
        ".panel 9900\n"
        "results\n"
        ".panel 9000 repeated number: ignored\n"
        "other text\n"
        ".panel x9 no number: dropped\n"
        "dropped text\n"
        ".panelled is text\n");
    // The three lines are the first, the blank one between and the '#' line. Only the blank lines
    // at the end of a panel are dropped, and the carriage returns are gone from title and text.
    const HelpPanelText* prompt = file.panel(9000);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->title, "The prompt screen");
    ASSERT_EQ(prompt->lines.size(), 3u); // trailing blank lines dropped, the '#' line kept
    EXPECT_EQ(prompt->lines[0], "first line");
    EXPECT_EQ(prompt->lines[2], "# not a comment inside a panel");
    const HelpPanelText* results = file.panel(9900);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->title, "");
    // Also shows that the text under the repeated 9000 header does not spill into the panel before
    // it.
    ASSERT_EQ(results->lines.size(), 1u);
    // The header with "x9" must not be read as number 9.
    EXPECT_EQ(file.panel(9), nullptr);
    EXPECT_EQ(file.panel(1234), nullptr);

    HelpFile empty;
    // A text without a single panel counts as a failed parse.
    EXPECT_FALSE(empty.parse("# only comments\n"));
    HelpFile missing;
    EXPECT_FALSE(missing.load("/nonexistent/marblisk.hlp"));
    EXPECT_NE(missing.error().find("/nonexistent/marblisk.hlp"), std::string::npos);
}

TEST(HelpFile, TheShippedFileHasEveryPanelTheScreensName) {
    HelpFile file;
    // Reads from the source tree, so the build has to define MARBLISK_SOURCE_DIR and the tree must
    // be there when the test runs.
    ASSERT_TRUE(file.load(std::string(MARBLISK_SOURCE_DIR) + "/help/" + helpFileName)) << file.error();
    for (int number : {9000, 9090, 9100, 9200, 9900, 9999}) {
        const HelpPanelText* panel = file.panel(number);
        ASSERT_NE(panel, nullptr) << number;
        EXPECT_FALSE(panel->title.empty()) << number;
        EXPECT_GT(panel->lines.size(), 3u) << number;
        for (const std::string& line : panel->lines) {
            // The length in bytes equals the width in cells only because the next check allows
            // nothing but printable ASCII.
            EXPECT_LE(line.size(), 74u) << number << ": " << line;
            for (unsigned char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << number << ": " << line;
        }
    }
}

TEST(HelpViewer, EscapeClosesAndEveryOtherKeyIsTaken) {
    const HelpFile file = fileOf(".panel 9000 Prompt\nline\n");
    HelpViewer viewer;
    viewer.open(file, 9000);
    // handleKey gives true while the viewer stays open. The key that closes it gives false, the
    // same answer as from a viewer already closed, so the result alone does not tell a caller
    // whether the key was used.
    KeyStroke letter = press(KeyStroke::Key::character);
    letter.character = 'a';
    EXPECT_TRUE(viewer.handleKey(letter));
    EXPECT_TRUE(viewer.handleKey(press(KeyStroke::Key::f10)));
    KeyStroke release = press(KeyStroke::Key::escape);
    release.release = true;
    EXPECT_TRUE(viewer.handleKey(release)) << "a release closes nothing";
    EXPECT_TRUE(viewer.isOpen());
    EXPECT_FALSE(viewer.handleKey(press(KeyStroke::Key::escape)));
    EXPECT_FALSE(viewer.isOpen());
    EXPECT_FALSE(viewer.handleKey(letter)) << "a closed viewer takes nothing";

    viewer.open(file, 9000);
    EXPECT_FALSE(viewer.handleKey(press(KeyStroke::Key::f1))) << "F1 again closes";
}

TEST(HelpViewer, TheBoxFitsTheGridAndScrollsWithinTheText) {
    // The heading and 40 lines make 41 lines of text, more than the 21 that fit, so the view can
    // scroll down by at most 20.
    std::string text = ".panel 9900 Results\n= Heading\n";
    for (int i = 1; i <= 40; ++i) text += "line " + std::to_string(i) + "\n";
    const HelpFile file = fileOf(text.c_str());
    HelpViewer viewer;
    viewer.open(file, 9900);

    const int columns = 80, rows = 25;
    auto cells = viewer.layout(columns, rows);
    // Frame corners inside the grid, with one row free above and below.
    const int visible = HelpViewer::visibleRows(rows);
    // Of 25 rows, two stay free and two go to the frame. Text therefore fills rows 2 to 22, and
    // the last one is 2 + visible - 1.
    EXPECT_EQ(visible, 21);
    const std::string topRow = rowText(cells, columns, 1);
    EXPECT_NE(topRow.find(" Results "), std::string::npos) << topRow;
    EXPECT_EQ(rowText(cells, columns, 0), std::string(columns, '.'));
    EXPECT_EQ(rowText(cells, columns, rows - 1), std::string(columns, '.'));
    const std::string first = rowText(cells, columns, 2);
    EXPECT_NE(first.find("Heading"), std::string::npos);
    EXPECT_EQ(first.find("= "), std::string::npos) << "the heading mark is not shown";

    viewer.handleKey(press(KeyStroke::Key::end));
    cells = viewer.layout(columns, rows);
    EXPECT_NE(rowText(cells, columns, 2 + visible - 1).find("line 40 "), std::string::npos);
    viewer.handleKey(press(KeyStroke::Key::keypad2, false));
    cells = viewer.layout(columns, rows);
    EXPECT_NE(rowText(cells, columns, 2 + visible - 1).find("line 40 "), std::string::npos)
        << "scrolling stops at the last line";
    // Together these ask for more than the 20 lines there are to go back, so the view has to stop
    // at the heading.
    viewer.handleKey(press(KeyStroke::Key::pageUp));
    viewer.handleKey(press(KeyStroke::Key::pageUp));
    viewer.handleKey(press(KeyStroke::Key::up));
    cells = viewer.layout(columns, rows);
    EXPECT_NE(rowText(cells, columns, 2).find("Heading"), std::string::npos) << "and at the first";

    // Grids too small for a box, and the smallest the screen allows.
    for (auto [c, r] : {std::pair{0, 0}, {3, 2}, {20, 5}}) {
        // Even where no box fits, the result must have c * r cells, because callers index it by
        // row and column.
        const auto small = viewer.layout(c, r);
        EXPECT_EQ(small.size(), static_cast<size_t>(c * r));
    }
}

TEST(HelpViewer, AMissingPanelSaysSo) {
    HelpFile file;
    // The failed load is left unchecked on purpose of the case: the file object keeps the error
    // text, and the viewer shows it in place of the panel.
    file.load("/nonexistent/marblisk.hlp");
    HelpViewer viewer;
    viewer.open(file, 9090);
    const auto cells = viewer.layout(80, 25);
    std::string all;
    for (int r = 0; r < 25; ++r) all += rowText(cells, 80, r);
    // Rows are joined end to end, but frame cells stand between them, so a phrase is found only if
    // it fits on one row of the box.
    EXPECT_NE(all.find("Help panel 9090 is not available."), std::string::npos);
    EXPECT_NE(all.find("/nonexistent/marblisk.hlp"), std::string::npos);
}

// The layer's help viewer: only a back end that draws opens it (the headless
// one records the panel), it reads the shipped file, and a newly installed
// back end starts with it closed.
TEST(HelpService, OpensOnlyWhenABackEndDrawsItAndClosesForANewBackEnd) {
    installBackend(std::make_unique<HeadlessBackend>());
    HelpService& help = WindowCore::get().help();
    IHelpWindow window;
    // This goes through the back end, which records the number and leaves the viewer closed.
    window.show(9000);
    EXPECT_FALSE(help.isOpen());
    EXPECT_EQ(HeadlessBackend::active()->helpPanels(), std::vector<int32_t>{9000});

    // Opens the viewer directly, so the layout can be checked without a back end that draws.
    help.open(9000);
    ASSERT_TRUE(help.isOpen());
    const auto cells = help.layout(80, 25);
    std::string all;
    for (int r = 0; r < 25; ++r) all += rowText(cells, 80, r);
    EXPECT_NE(all.find("The prompt screen and the setup menu"), std::string::npos);
    EXPECT_EQ(all.find("is not available"), std::string::npos);

    // The same help reference is used after the change, so the service has to outlive the back end
    // that was installed when it was fetched.
    installBackend(std::make_unique<HeadlessBackend>());
    EXPECT_FALSE(help.isOpen());
}
