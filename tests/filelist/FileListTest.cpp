// The file list screen, headless: scripted keys and clicks in, the list's
// cells and the selection's result out.

#include "filelist/FileSpecSelect.h"
#include "files/DirectoryScan.h"
#include "files/FileSpec.h"

#include "common/MessageLine.h"
#include "common/RunStatus.h"
#include "common/SharedState.h"
#include "platform/ScreenText.h"

#include "console/ConsoleFixture.h"
#include "files/TempDir.h"

#include <sys/stat.h>
#include <utime.h>

#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

namespace {

// Attribute values as seen() returns them in the second half of its pair. Listed entries carry
// soft, the entry under the cursor highlighted, and the bottom row reverse.
constexpr int32_t soft = 0x17;
constexpr int32_t highlighted = 0x1E;
constexpr int32_t reverse = 0x70;

// Fixture for the list tests. Each test gets its own directory, but spec and buffer live as long
// as the test. When a test calls select() more than once, the key and name left in spec can
// therefore decide where the next list opens; tests that need a fixed start clear or set
// spec.currentKey first.
class FileList : public ConsoleFixture {
protected:
    // The base class sets up the console first. The flags and the message line are globals, so a
    // value left by another test in the same program would change what selectFile does or what the
    // checks see.
    void SetUp() override {
        ConsoleFixture::SetUp();
        clearMessageLine();
        scanActive = 0;
        scanRequested = 0;
        batchMode = 0;
    }
    // Batch mode shows no list, so a test that turned it on must not hand it to the next one.
    void TearDown() override {
        batchMode = 0;
        ConsoleFixture::TearDown();
    }

    // A file with the modification time 2021-03-04 05:06 local time.
    void file(const std::string& name) {
        dir.makeFile(name);
        std::tm when{};
        // tm_year counts from 1900 and tm_mon from 0, so 121 and 2 mean March 2021. The bottom row
        // shows the result as 03-04-21 05:06.
        when.tm_year = 121;
        when.tm_mon = 2;
        when.tm_mday = 4;
        when.tm_hour = 5;
        when.tm_min = 6;
        // A negative value lets mktime find out whether daylight saving applies, so the hour stays
        // 5 in whatever zone the test runs.
        when.tm_isdst = -1;
        const utimbuf times{std::mktime(&when), std::mktime(&when)};
        utime((dir / name).c_str(), &times);
    }

    // Runs the selection of the typed pattern with the script as input; the
    // list's loop ends with the script when no key ended it.
    int32_t select(const std::string& typed, const std::string& script, int32_t code = 0) {
        // setScript answers with a text that must be empty; anything else is shown by the failed
        // check.
        EXPECT_EQ(backend().setScript(script), "");
        theScreen->setCursor(20, 3);  // the prompt field's first cell
        // The buffer is both input and output: selectFile reads the typed pattern from it and puts
        // the chosen path there, which is why it is filled again before each run. The typed text
        // must be shorter than specSize.
        std::strcpy(buffer, typed.c_str());
        return selectFile(spec, code, buffer, sizeof buffer, nullptr);
    }

    // The text of a whole screen row, blanks included. Characters outside ASCII take several
    // bytes, so a string offset equals the column less one only as long as nothing but ASCII
    // stands to the left.
    std::string row(int32_t r) { return rowCharacters(*screen, r); }
    // The characters of a row from a column on, trailing blanks cut.
    std::string text(int32_t column, int32_t r, std::size_t length) {
        std::string s = row(r).substr(column - 1, length);
        // On a blank stretch find_last_not_of gives npos, and npos + 1 wraps to 0, so the result
        // is the empty string.
        return s.substr(0, s.find_last_not_of(' ') + 1);
    }

    TempDir dir;
    FileSpec spec;
    char buffer[specSize] = {};
};

// The list fills rows 15 to 24 and row 25 is the bottom line, which makes eleven expected rows.
// X.TXT is absent because the pattern does not match it, while SUB is listed although it does not
// match either.
TEST_F(FileList, ShowsTheListBelowThePromptsWithTheCursorEntryAndItsDate) {
    file("A.C");
    file("B.C");
    file("X.TXT");
    dir.makeDir("SUB");
    EXPECT_EQ(select(dir / "*.C", ""), 0);
    const std::string expected[] = {
        " ../",  // row 15
        " A.C",
        " B.C",
        " SUB/",
        "", "", "", "", "", "",
        " Select File  ENTER-select  F7-Lock  ESC-abort   03-04-21 05:06",
    };
    for (int32_t r = 15; r <= 25; ++r) {
        const std::string shown = row(r);
        EXPECT_EQ(shown.substr(0, shown.find_last_not_of(' ') + 1), expected[r - 15]) << "row " << r;
    }
    // The list opened on the first file, A.C.
    EXPECT_EQ(seen(2, 16), (std::pair<char, int32_t>{'A', highlighted}));
    // The highlight covers the name up to its last character: A.C occupies columns 2 to 4.
    EXPECT_EQ(seen(4, 16).second, highlighted);
    EXPECT_EQ(seen(2, 15).second, soft);
    EXPECT_EQ(seen(2, 17).second, soft);
    EXPECT_EQ(seen(1, 25).second, reverse);
    // The paging text would begin at column 66. Four entries fit on one page, so the cell is blank
    // but still in the bottom row's attribute.
    EXPECT_EQ(seen(66, 25), (std::pair<char, int32_t>{' ', reverse}));
    EXPECT_EQ(screen->cursorColumn, 2);
    EXPECT_EQ(screen->cursorRow, 16);
}

// Page places run down a column of ten rows, then on to the next column. In the first case file 2
// is entry 3 after "..", so it stands at row 15 + 3 = 18. In the second, entry 41 heads column 2,
// which is place 10, so the page begins at entry 31. In the third, entry 15 stands at row 20,
// place 5, so the page begins at entry 10.
TEST_F(FileList, ColumnsFollowTheLongestNameAndACentredPageLeadsTheCursorEntry) {
    struct Case {
        const char* what;
        int32_t nameLength;
        int32_t files;  // besides ".."
        int32_t key;    // the file the list opens at
        int32_t column, row;  // where the cursor entry stands
        int32_t secondColumn;  // where page entry 10 stands (0: none)
    };
    const Case cases[] = {
        {"5 columns of 16, opened near the start", 12, 99, 2, 2, 18, 18},
        {"5 columns, cursor at the top of column 2", 12, 99, 40, 18, 15, 0},
        {"1 column, lead 5", 40, 30, 14, 2, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir many;
        for (int32_t i = 0; i < c.files; ++i) {
            // Four-digit numbers make the sorted order the numeric one, so file i is entry i + 1
            // behind "..". The padding then brings each name to the wanted length, which sets the
            // column width.
            std::string name = std::to_string(1000 + i);
            name.append(c.nameLength - 4, 'n');
            many.makeFile(name);
        }
        std::string key = std::to_string(1000 + c.key);
        key.append(c.nameLength - 4, 'n');
        // With the pattern "*" the key is the whole name, so this opens the list at exactly that
        // file.
        std::strcpy(spec.currentKey, key.c_str());
        select(many / "*", "");
        EXPECT_EQ(text(c.column, c.row, c.nameLength), key);
        EXPECT_EQ(seen(c.column, c.row).second, highlighted);
        if (c.secondColumn != 0) {
            EXPECT_EQ(seen(c.secondColumn, 15).second, soft) << "page entry 10 heads the second column";
        }
        // All three lists are longer than their page: 100 entries against 50 places, and 31
        // against 10.
        EXPECT_EQ(text(66, 25, 14), "Page Up / Down");
        spec.currentKey[0] = '\0';
    }
}

// There are 61 entries, 0 to 60, and a page holds five columns of ten. Right and left move by ten:
// from entry 1, "down right right left" goes 2, 12, 22, 12, which is 111x.c at column 18, row 17.
// The last full page begins at entry 11, so entry 60 stands in its last place, column 66, row 24.
TEST_F(FileList, KeysMoveTheCursorAndPageThroughTheList) {
    for (int32_t i = 0; i < 60; ++i)
        file(std::to_string(100 + i) + "x.c");  // entry i + 1, after ".."
    struct Case {
        const char* keys;
        const char* under;  // the name under the cursor afterwards
        int32_t column, row;
    };
    // Paging down lands on entry 50, 149x.c. The page then begins at entry 11, so the cursor is at
    // place 39, column 50, row 24. One more down is place 40, the top of the last column.
    const Case cases[] = {
        {"up up", "../", 2, 15},  // nothing above the first entry
        {"down right right left", "111x.c", 18, 17},
        {"end", "159x.c", 66, 24},  // the page of the last 50 entries
        // A page further on is the last full page, the cursor on the entry
        // a page down.
        {"pgdn pgdn", "149x.c", 50, 24},  // no second page down
        {"pgdn down", "150x.c", 66, 15},
        {"home pgdn pgup", "../", 2, 15},
        {"end down", "159x.c", 66, 24},  // the page stays full
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Each case is one "key" line of the script; the keys are handled in turn and the list is
        // examined as it stood when the script ran out.
        select(dir / "*.c", std::string("key ") + c.keys);
        EXPECT_EQ(text(c.column, c.row, 6), c.under);
        EXPECT_EQ(seen(c.column, c.row).second, highlighted);
    }
}

TEST_F(FileList, ThePageShowsTheEntriesBeforeTheCursorWhenTheListEndsSoon) {
    for (const char* name : {"a.c", "b.c", "c.c", "d.c"})
        file(name);
    // .., a.c, b.c, c.c, d.c on one page of five columns: opened at any
    // entry, all five stand in their places.
    const std::string shown[] = {"../", "a.c", "b.c", "c.c", "d.c"};
    for (const char* at : {"a", "c", "d"}) {
        SCOPED_TRACE(at);
        // The key is the part of the name the star stands for, so d.c is found by "d".
        std::strcpy(spec.currentKey, at);
        select(dir / "*.c", "");
        for (int32_t r = 15; r <= 19; ++r)
            EXPECT_EQ(text(2, r, 4), shown[r - 15]) << "row " << r;
        // A letter's distance from 'a' plus one for ".." gives its entry: c is 2 + 1 = 3, hence
        // row 18.
        EXPECT_EQ(text(2, 15 + (at[0] - 'a') + 1, 3), std::string(at) + ".c");
        EXPECT_EQ(seen(2, 15 + (at[0] - 'a') + 1).second, highlighted);
        EXPECT_EQ(text(66, 25, 14), "") << "no paging on a list that fits";
    }
}

// The typed letter is matched without regard to case: "m" passes over ALPHA and BETA and stops at
// MIKE. When no key is at or after the letter, the cursor goes to the last entry instead of
// staying put.
TEST_F(FileList, ALetterJumpsToTheFirstKeyNotBelowIt) {
    for (const char* name : {"ALPHA.x", "BETA.x", "MIKE.x", "ZULU.x"})
        file(name);
    EXPECT_EQ(select(dir / "*.x", "text m\nkey enter"), 0);
    EXPECT_EQ(std::string(buffer), dir / "MIKE.x");
    std::filesystem::remove(dir / "ZULU.x");
    EXPECT_EQ(select(dir / "*.x", "text z\nkey enter"), 0);
    EXPECT_EQ(std::string(buffer), dir / "MIKE.x") << "no key at z or after: the last entry";
}

// The key that ends the list decides the result: Enter hands back the code passed in, here 0, F3
// gives -2, Ctrl+Enter -1 and Esc 10. F7 also returns 0 but turns the spec into a plain file, so
// isPattern drops to 0. Esc leaves the typed pattern in the buffer and is the one key here that
// ends a running scan.
TEST_F(FileList, EnterSelectsF7LocksEscapeAborts) {
    file("A.C");
    file("B.C");
    struct Case {
        const char* keys;
        int32_t result;
        const char* chosen;  // empty: the pattern stays
        int32_t isPattern;
    };
    const Case cases[] = {
        {"key down enter", 0, "B.C", 1},
        {"key f7", 0, "A.C", 0},
        {"key f3", -2, "A.C", 1},
        {"key down ctrl+enter", -1, "B.C", 1},
        {"key down esc", 10, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        spec.currentKey[0] = '\0';  // no scan position: the list opens at the first file
        // Set before each case, so that Esc clearing it and the other keys leaving it can both be
        // seen.
        scanActive = 1;
        EXPECT_EQ(select(dir / "*.C", c.keys), c.result);
        EXPECT_EQ(std::string(buffer), dir / (c.chosen[0] ? c.chosen : "*.C"));
        EXPECT_EQ(spec.isPattern, c.isPattern);
        EXPECT_EQ(scanActive, c.result == 10 ? 0 : 1);
        EXPECT_STREQ(messageLine, "");
    }
}

// Entering a directory opens a new list instead of ending the selection, but the key used there
// already fixes the result. Here Ctrl+Enter enters SUB and a plain Enter picks IN.C, and the
// answer is still -1.
TEST_F(FileList, DirectoriesAreEnteredAndLeftAndTheFirstResultKeyStays) {
    file("A.C");
    dir.makeDir("SUB");
    file("SUB/IN.C");
    EXPECT_EQ(select(dir / "*.C", "key down ctrl+enter down enter"), -1);
    EXPECT_EQ(std::string(buffer), dir / "SUB/IN.C");
    char setting[specSize];
    spec.storeSetting(setting, sizeof setting);
    EXPECT_EQ(std::string(setting), dir / "SUB/*.C");

    // Up reaches ".." and Enter opens the parent's list with the cursor on its own "..", so a
    // single down arrives at A.C.
    EXPECT_EQ(select(dir / "SUB/*.C", "key up enter down enter"), 0);
    EXPECT_EQ(std::string(buffer), dir / "A.C") << ".. leads back to the parent";
}

TEST_F(FileList, ChosenNamesAreTakenAsTheDirectoryGivesThem) {
    // Names that typed text would clean, read as a pattern or as a device.
    for (const char* name : {"it's here.c", "a*b.c", "q?.c", "#1.c", "back\\slash.c", "trailing.c ", "prn"}) {
        for (const char* key : {"enter", "f7"}) {
            SCOPED_TRACE(std::string(name) + " " + key);
            // A directory of its own for each name: the list opens on that file at once and the
            // key picks it without any move.
            TempDir one;
            std::ofstream(one / name) << "x\n";
            spec.currentKey[0] = '\0';
            std::strcpy(buffer, (one / "*").c_str());
            // An ASSERT here rather than the EXPECT in select(): without its script the selection
            // would say nothing about the name.
            ASSERT_EQ(backend().setScript(std::string("key ") + key), "");
            theScreen->setCursor(20, 3);
            EXPECT_EQ(selectFile(spec, 0, buffer, sizeof buffer, nullptr), 0);
            EXPECT_EQ(std::string(buffer), one / name);
            // "prn" typed at the prompt would name a device; picked from the list it is a file
            // like the others.
            EXPECT_EQ(spec.isDevice, 0);
            EXPECT_EQ(spec.isPattern, std::string(key) == "enter" ? 1 : 0);
            EXPECT_STREQ(messageLine, "");
        }
    }
}

// Only the picture changes: the buffer keeps the real newline, so the path still opens the file.
// Row 3 is the prompt field's row, and a newline sent to the screen as it is could have continued
// the name on row 4.
TEST_F(FileList, AControlByteInAChosenNameIsShownAsAQuestionMark) {
    file("new\nline.c");
    EXPECT_EQ(select(dir / "*.c", "key enter"), 0);
    EXPECT_EQ(std::string(buffer), dir / "new\nline.c");
    EXPECT_NE(row(3).find("new?line.c"), std::string::npos) << row(3);
    EXPECT_EQ(row(4).substr(0, 20), std::string(20, ' ')) << "nothing drawn on the next row";
}

// A.c and a.c have the same key, as keys ignore case. In a list that is allowed, even when one of
// the two is picked; in a running scan the same clash ends the scan, as the ScanSelection test for
// duplicated keys shows.
TEST_F(FileList, NamesThatDifferOnlyInCaseDoNotHinderAPick) {
    file("A.c");
    file("a.c");
    file("b.c");
    EXPECT_EQ(select(dir / "*.c", "text b\nkey enter"), 0);
    EXPECT_EQ(std::string(buffer), dir / "b.c");
    EXPECT_STREQ(messageLine, "");
    // Either of the two is picked as itself, also when it is taken again
    // without the list.
    for (const char* name : {"A.c", "a.c"}) {
        SCOPED_TRACE(name);
        // The key alone cannot tell the two files apart, so the name has to be set with it; the
        // name decides which one the list opens on.
        std::strcpy(spec.currentName, name);
        spec.nameKey(spec.currentKey, sizeof spec.currentKey, name);
        EXPECT_EQ(select(dir / "*.c", "key enter"), 0);
        EXPECT_EQ(std::string(buffer), dir / name);
        // Code -1 with an empty script: the file is found by the position kept in spec, and no key
        // is needed.
        EXPECT_EQ(select(dir / "*.c", "", -1), -1);
        EXPECT_EQ(std::string(buffer), dir / name);
        EXPECT_STREQ(messageLine, "");
    }
}

// Clicks are given as column and row. The click at 20 17 hits the second column, which starts at
// 18, in its third row: place 12, 111x.c. On the bottom row, column 30 lies in "F7-Lock", 39 in
// "ESC-abort" and 72 in "Page Up / Down".
TEST_F(FileList, MousePicksEntriesAndTheBottomRowTargets) {
    for (int32_t i = 0; i < 60; ++i)
        file(std::to_string(100 + i) + "x.c");
    struct Case {
        const char* script;
        int32_t result;
        const char* under;
        int32_t column, row;
    };
    const Case cases[] = {
        {"click 20 17", 0, "111x.c", 18, 17},
        {"dblclick 20 17", 0, "", 0, 0},  // Enter on it
        {"key pgdn\nclick 72 25", 0, "../", 2, 15},
        {"click 30 25", 0, "", 0, 0},  // F7
        {"click 39 25", 10, "", 0, 0},  // Esc
        {"click 1 17\nclick 40 14", 0, "100x.c", 2, 16},  // no entry there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        spec.currentKey[0] = '\0';
        EXPECT_EQ(select(dir / "*.c", c.script), c.result);
        if (c.under[0] != '\0') {
            EXPECT_EQ(text(c.column, c.row, 6), c.under);
            EXPECT_EQ(seen(c.column, c.row).second, highlighted);
        }
    }
    // The table proves only the result codes for cases without a name. These two runs repeat the
    // double click and the F7 click to see which file was taken.
    spec.currentKey[0] = '\0';
    select(dir / "*.c", "dblclick 20 17");
    EXPECT_EQ(std::string(buffer), dir / "111x.c");
    spec.currentKey[0] = '\0';
    select(dir / "*.c", "click 30 25");
    EXPECT_EQ(std::string(buffer), dir / "100x.c");
    EXPECT_EQ(spec.isPattern, 0);
}

// On a list that fits, the paging target must be dead: had the click moved the cursor off B.C,
// Enter would have picked another entry.
TEST_F(FileList, PagingTargetNeedsPaging) {
    file("A.C");
    file("B.C");
    EXPECT_EQ(select(dir / "*.C", "key down\nclick 72 25\nkey enter"), 0);
    EXPECT_EQ(std::string(buffer), dir / "B.C") << "the click did nothing";
}

TEST_F(FileList, OverlongNamesAreCutWithAMark) {
    const std::string name(90, 'q');
    file(name);
    select(dir / "*", "");
    // It stands after "..".
    const std::string shown = row(16);
    // Column 1 is blank and 77 characters of the name fill columns 2 to 78, which leaves column 79
    // for the mark.
    EXPECT_EQ(shown.substr(0, 1 + 77), std::string(1, ' ').append(77, 'q'));
    // The mark is longer than one byte in UTF-8, so its length is measured instead of taken as 1.
    EXPECT_EQ(shown.substr(78, std::strlen(cp437ToUtf8(175))), cp437ToUtf8(175));
}

// A directory that is missing gives the same result as Esc, 10, but with a message, and the bottom
// row stays blank because no list was drawn.
TEST_F(FileList, NothingToListIsReportedWithoutAList) {
    EXPECT_EQ(select(dir / "gone/*.C", ""), 10);
    EXPECT_STREQ(messageLine, "No Files Found");
    EXPECT_EQ(row(25), std::string(80, ' '));
}

// With nobody to choose, the selection gives up with 10 and writes one line to stderr. The wording
// tells two cases apart: files match but none was chosen, or nothing matches. ".." and
// subdirectories do not count as matches, although a list would show them.
TEST_F(FileList, AnUnattendedRunShowsNoListButSaysWhy) {
    file("A.C");
    dir.makeDir("SUB");
    struct Case {
        const char* typed;
        std::string said;
    };
    const Case cases[] = {
        {"*.C", "marblisk: no file chosen from the list of " + dir / "*.C" + "\n"},
        {"*.X", "marblisk: no files match " + dir / "*.X" + "\n"},  // ".." and SUB only
        {"gone/*.C", "marblisk: no files match " + dir / "gone/*.C" + "\n"},
    };
    batchMode = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        testing::internal::CaptureStderr();
        EXPECT_EQ(select(dir / c.typed, ""), 10);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said);
        EXPECT_EQ(row(25), std::string(80, ' ')) << "no list";
        EXPECT_STREQ(messageLine, "") << "no error box, which would end batch mode";
    }
    // The checks above are EXPECTs, so even after a failed one this reset is reached and the
    // reports do not carry over to later tests.
    resetRunStatus();
}

}  // namespace
