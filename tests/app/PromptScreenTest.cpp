// The prompt screen, cell for cell: what the first prompt shows on a fresh
// parameter file, and the names a comparison leaves on the next screen.

#include "EndToEnd.h"

#include "app/ProgramTitle.h"

namespace {

// Attributes of the default colours: N Normal, H Highlighted, R Reverse,
// S Soft.
std::string hexAttributes(const std::string& letters) {
    std::string hex;
    for (char letter : letters)
        hex += letter == 'N' ? "1F" : letter == 'H' ? "1E" : letter == 'R' ? "70" : "17";
    return hex;
}

// An 80-cell row of attribute letters: base everywhere, other in the given
// 1-based column ranges.
std::string letters(char base, std::initializer_list<std::pair<int, int>> spans = {}, char other = 'N') {
    std::string row(80, base);
    for (auto [column, length] : spans)
        row.replace(column - 1, length, length, other);
    return row;
}

// The text padded with blanks to 80 characters (UTF-8 characters, not
// bytes).
std::string padded(std::string text) {
    int characters = 0;
    for (unsigned char byte : text)
        characters += (byte & 0xC0) != 0x80;
    if (characters < 80)
        text.append(80 - characters, ' ');
    return text;
}

TEST(PromptScreen, FirstPromptShowsTheLayoutCellForCell) {
    std::string ruleRow;
    for (int i = 0; i < 80; ++i)
        ruleRow += "\u2550";
    const std::vector<std::string> expectedCharacters = {
        padded(programTitleLine()),
        padded(""),
        padded("              Old File: \u2193 enter old file name below:  or enter $SETUP"),
        padded(""),
        padded("              New File: \u2193 enter new file name below:"),
        padded(""),
        padded("              Print To: PRN"),
        padded(""),
        padded("     Comparison   Type: PGM"),
        padded("     Comparison Format: PGM"),
        padded("           Print Width: 129"),
        padded("      Minimum Surround:   5"),
        padded(""),
        ruleRow,
        padded(" Old File: The name of the old text file.  Binary files are not supported."),
        padded("   You may use extended wild cards to see a list of available files."),
        padded("   Use quotes around names with embedded blanks."),
        padded(""),
        padded(" $SETUP - Transfers to a setup menu.  Where you may customize the comparison,"),
        padded("   set printers, colors, tab stops, keywords etc.  HINT: Press the space bar."),
        padded(""),
        padded(" ESC-Exit.             Ctrl-Enter takes defaults.   F1-Help."),
        padded(" SPC-Toggle options.   F3-Directory Scan."),
        padded(""),
        padded(" Enter Old File Name  or  $SETUP                                65000:200000"),
    };
    const std::vector<std::string> expectedAttributes = {
        letters('R'),
        letters('N'),
        letters('N', {{25, 45}}, 'S'),
        letters('N'),  // the empty Old File field: Normal to the end of the row
        letters('N', {{25, 28}}, 'S'),
        letters('N'),
        letters('N', {{25, 3}}, 'S'),
        letters('N'),
        letters('N', {{25, 3}}, 'S'),
        letters('N', {{25, 3}}, 'S'),
        letters('N', {{25, 3}}, 'S'),
        letters('N', {{25, 3}}, 'S'),
        letters('N'),
        letters('S'),
        letters('S', {{2, 9}}),
        letters('S'),
        letters('S'),
        letters('S'),
        letters('S', {{2, 6}}),
        letters('S', {{52, 5}}),
        letters('S'),
        letters('S', {{2, 3}, {24, 10}, {53, 2}}),
        letters('S', {{2, 3}, {24, 2}}),
        letters('S'),
        letters('R'),
    };

    RunDirectory dir;
    const ProgramOutcome outcome = dir.run({}, "screen " + dir.path("prompt.screen") + "\nkey esc\n");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const CapturedScreen screen = parseScreen(readWholeFile(dir.path("prompt.screen")));
    ASSERT_EQ(screen.columns, 80);
    ASSERT_EQ(screen.rows, 25);
    for (int r = 0; r < 25; ++r) {
        EXPECT_EQ(screen.characters[r], expectedCharacters[r]) << "row " << r + 1;
        EXPECT_EQ(screen.attributes[r], hexAttributes(expectedAttributes[r])) << "row " << r + 1;
    }
    EXPECT_LE(std::strlen(programTitleLine()), 80u);
    EXPECT_EQ(std::string(programTitleLine()).rfind(" Marblisk", 0), 0u);
}

TEST(PromptScreen, AfterAComparisonTheScreenShowsTheNamesAsResolved) {
    RunDirectory dir;
    dir.makeFile("old.c", "int a;\n");
    dir.makeFile("new.c", "int b;\n");
    // The names are completed: the old one from the working directory, the
    // new one and the list file from the old file's directory. Escape leaves
    // the results display first.
    const ProgramOutcome outcome =
        dir.run({"old.c", "new.c", "out.lst"}, "key esc\nscreen " + dir.path("next.screen") + "\nkey esc\n");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const CapturedScreen screen = parseScreen(readWholeFile(dir.path("next.screen")));
    ASSERT_EQ(screen.rows, 25);
    const std::string field = "                        ";
    EXPECT_EQ(screen.row(3), padded("              Old File: " + dir.path("old.c")));
    EXPECT_EQ(screen.row(5), padded("              New File: " + dir.path("new.c")));
    EXPECT_EQ(screen.row(7), padded("              Print To: " + dir.path("out.lst")));
    // The Old File field holds the setting, ready to be accepted again.
    EXPECT_EQ(screen.row(4), padded(field + dir.path("old.c")));
    EXPECT_EQ(screen.row(25).substr(0, 32), " Enter Old File Name  or  $SETUP");
    EXPECT_EQ(readWholeFile(dir.path("out.lst")), "");
}

}  // namespace
