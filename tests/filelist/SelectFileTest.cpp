/*
 * Drives selectFile where no list is needed: typed text goes in, and a completed path or a refusal
 * comes out. The fixture makes a temporary directory the working directory, so relative names
 * complete against a known place, and its select() copies the text into the buffer that selectFile
 * writes the result to. A success returns the code passed in; a refusal returns 10, explains
 * itself in messageLine and leaves the typed text alone. The later tests fill specs by hand and
 * check how a selection is stored, cleared and remembered. specIdentity, settings and messageLine
 * are global, so tests give them known values before checking that they changed or stayed.
 */
#include "filelist/FileSpecSelect.h"
#include "files/FileSpec.h"
#include "files/SpecIdentity.h"

#include "common/MessageLine.h"
#include "common/SharedState.h"
#include "common/Syndrome.h"
#include "settings/SettingsBlock.h"

#include "files/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

// "/" followed by count copies of c.
std::string rooted(std::size_t count, char c) {
    // Made one character longer than count, then the first is turned into the slash: rooted(3,
    // 'n') is "/nnn".
    std::string text(count + 1, c);
    text[0] = '/';
    return text;
}

// Fixture with one file, src/OLD.C, and an empty directory beside it. Its select() leaves out
// selectFile's last argument, the stored setting, so whatever it passes is treated as typed text;
// tests of stored names call selectFile themselves.
class SelectFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir.makeDir("src/SUB");
        dir.makeFile("src/OLD.C");
        std::filesystem::current_path(dir.path());
        clearMessageLine();
        scanActive = 0;
        scanRequested = 0;
    }
    int32_t select(FileSpec& spec, int32_t code, const std::string& typed, const FileSpec* other) {
        std::strcpy(buffer, typed.c_str());
        return selectFile(spec, code, buffer, sizeof buffer, other);
    }
    TempDir dir;
    char buffer[specSize] = {};
};

// The blanks around the name and the quotes are dropped before the working directory is put in
// front. The identity is computed from the completed path, so the same file typed in another way
// gets the same identity.
TEST_F(SelectFile, PlainNameKeepsTheCodeAndWritesTheCompletedNameBack) {
    for (int32_t code : {0, -1, -2}) {
        FileSpec spec;
        EXPECT_EQ(select(spec, code, "  'src/OLD.C' ", &spec), code);
        const std::string expected = dir / "src/OLD.C";
        EXPECT_EQ(std::string(buffer), expected);
        EXPECT_EQ(std::string(spec.spec), expected);
        EXPECT_EQ(specIdentity, computeSyndrome(expected.c_str(), static_cast<int32_t>(expected.size())));
        EXPECT_STREQ(messageLine, "");
    }
}

// Selecting does not ask whether the file exists; the name is completed and accepted all the same.
TEST_F(SelectFile, MissingFileIsStillAPlainName) {
    FileSpec spec;
    EXPECT_EQ(select(spec, 0, "nothere.c", nullptr), 0);
    EXPECT_EQ(std::string(buffer), dir / "nothere.c");
    EXPECT_STREQ(messageLine, "");
}

// A plain name still leaves a pattern and a key behind: OLD.C becomes "*.C" with the key OLD. What
// the earlier pattern left, OLD*.C, must not survive.
TEST_F(SelectFile, ClearsThePatternFlagOfTheLastSelection) {
    FileSpec spec;
    spec.isPattern = 1;
    std::strcpy(spec.namePattern, "OLD*.C");
    select(spec, 0, "src/OLD.C", nullptr);
    EXPECT_EQ(spec.isPattern, 0);
    EXPECT_STREQ(spec.namePattern, "*.C");
    EXPECT_STREQ(spec.currentKey, "OLD");
}

TEST_F(SelectFile, NewFileIsCompletedFromTheOldFilesDirectory) {
    FileSpec old, neu;
    select(old, 0, "src/OLD.C", &old);
    // The old spec is passed as the other side, so NEW.C lands in src and not in the working
    // directory.
    select(neu, 0, "NEW.C", &old);
    EXPECT_EQ(std::string(buffer), dir / "src/NEW.C");
}

// The directory in front of a device name is thrown away, and lower case is recognised too.
TEST_F(SelectFile, DeviceNamesSelectTheDeviceAlone) {
    FileSpec spec;
    EXPECT_EQ(select(spec, 0, "src/lpt1", nullptr), 0);
    EXPECT_STREQ(buffer, "lpt1");
    EXPECT_EQ(spec.isDevice, 1);
}

// openPath gives a null pointer for a printer, so a caller has to test the result before opening
// it.
TEST_F(SelectFile, OpenPathMapsTheNullDeviceAndRefusesPrinters) {
    FileSpec spec;
    select(spec, 0, "x/nul", nullptr);
    EXPECT_STREQ(spec.openPath(), "/dev/null");
    select(spec, 0, "PRN", nullptr);
    EXPECT_EQ(spec.openPath(), nullptr);
    select(spec, 0, "src/OLD.C", nullptr);
    EXPECT_EQ(std::string(spec.openPath()), dir / "src/OLD.C");
}

TEST_F(SelectFile, NamesLongerThanTheFieldsAreRefusedWithTheirStart) {
    // A working directory so deep that a short name no longer fits.
    std::string deep = dir.path();
    // The loop stops somewhere from 230 to 250 characters. With the slash that leaves 2 to 22 for
    // the last part, so the total is 253 however long the temporary directory's own name is.
    while (deep.size() < 230)
        deep += "/" + std::string(20, 'd');
    deep += '/';
    deep.append(253 - deep.size(), 'e');  // 253 characters
    std::filesystem::create_directories(deep);
    // A directory whose name fills the field to the last byte: its pattern
    // "dir/*" does not fit.
    const std::string full = deep + "/" + std::string(specSize - 2 - deep.size(), 'z');
    std::filesystem::create_directories(full);

    struct Case {
        const char* what;
        std::string typed;
        std::string shown;  // the start of it the message shows
    };
    const Case cases[] = {
        {"completion makes it too long", "short.c", deep + "/short.c"},
        {"name part too long", rooted(fileNameSize, 'n'), rooted(fileNameSize, 'n')},
        {"directory pattern too long", full, full},
    };
    // Changed only after the directories exist. "short.c" now completes to 253 + 1 + 7 = 261
    // characters, too many for a spec.
    std::filesystem::current_path(deep);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearMessageLine();
        FileSpec spec;
        // An arbitrary value: a refused name must not touch the identity of the last selection
        // that worked.
        specIdentity = 12345;
        EXPECT_EQ(select(spec, 0, c.typed, nullptr), 10);
        // The message shows at most the first 60 characters of the name.
        EXPECT_EQ(std::string(messageLine), "File name too long: " + c.shown.substr(0, 60));
        EXPECT_EQ(std::string(buffer), c.typed) << "the prompt keeps what was typed";
        EXPECT_EQ(specIdentity, 12345u);
        EXPECT_EQ(spec.tooLong, 1);
    }
}

// The counterpart of the refusals above: with fileNameSize - 1 characters and the terminator the
// field is exactly full.
TEST_F(SelectFile, LongestNamesThatFitAreAccepted) {
    FileSpec spec;
    const std::string name(fileNameSize - 1, 'n');
    EXPECT_EQ(select(spec, 0, rooted(fileNameSize - 1, 'n'), nullptr), 0);
    EXPECT_EQ(std::string(spec.currentName), name);
    EXPECT_STREQ(messageLine, "");
}

// The limit is what a spec holds, not what the caller's buffer holds: 301 characters fit into 400
// bytes and are refused all the same.
TEST_F(SelectFile, BufferWithMoreThanASpecHoldsIsRefused) {
    char big[400];
    std::string typed = rooted(300, 'b');
    std::strcpy(big, typed.c_str());
    FileSpec spec;
    EXPECT_EQ(selectFile(spec, 0, big, sizeof big, nullptr), 10);
    EXPECT_EQ(std::string(messageLine), "File name too long: " + typed.substr(0, 60));
}

// A name that typing would alter is stored as *:"path", the others as they are. Quotes,
// backslashes, wildcard characters, a device name and a trailing blank need the mark; a blank
// inside the name does not.
TEST_F(SelectFile, AStoredNameThatTypingWouldChangeIsTakenAsItStandsUntilEdited) {
    struct Case {
        const char* name;
        bool marked;  // stored in the literal form
    };
    const Case cases[] = {
        {"plain.c", false}, {"with blank.c", false}, {"quo'te.c", true}, {"back\\slash.c", true},
        {"a*b.c", true},    {"q?.c", true},          {"prn", true},      {"trailing.c ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir / (std::string("src/") + c.name);
        dir.makeFile(std::string("src/") + c.name);
        // As a file picked from the list and locked leaves its spec.
        FileSpec picked;
        std::strcpy(picked.spec, path.c_str());
        char setting[specSize];
        picked.storeSetting(setting, sizeof setting);
        EXPECT_EQ(std::string(setting), c.marked ? "*:\"" + path + "\"" : path);

        FileSpec next;
        std::strcpy(buffer, setting);
        // The setting is passed beside the buffer. As the two are equal, the field counts as
        // unedited and the name is taken literally, without cleaning and without the device or
        // wildcard checks.
        EXPECT_EQ(selectFile(next, -1, buffer, sizeof buffer, &next, setting), -1);
        EXPECT_EQ(std::string(buffer), path);
        EXPECT_EQ(next.isDevice, 0);
        EXPECT_EQ(next.hasWildcard, 0);
        EXPECT_STREQ(messageLine, "");
    }
    // Edited, the field is typed text: its quotes go.
    char setting[specSize];
    std::snprintf(setting, sizeof setting, "*:\"%s\"", (dir / "src/quo'te.c").c_str());
    std::strcpy(buffer, setting);
    // One added blank makes the buffer differ from the setting, which is enough to have it read as
    // typed text: quo'te.c turns into quote.c.
    std::strcat(buffer, " ");
    FileSpec edited;
    EXPECT_EQ(selectFile(edited, 0, buffer, sizeof buffer, &edited, setting), 0);
    EXPECT_EQ(std::string(buffer), dir / "src/quote.c");
}

// For a pattern the literal form quotes only the directory, as in *:"dir/it's/"*.c. The apostrophe
// is kept while the star behind the closing quote still works as a wildcard, and the key "a" then
// finds a.c without a list.
TEST_F(SelectFile, APatternInADirectoryWithAnOddNameKeepsItsDirectory) {
    dir.makeDir("it's");
    dir.makeFile("it's/a.c");
    FileSpec picked;
    picked.isPattern = 1;
    std::strcpy(picked.searchPath, (dir / "it's/*.c").c_str());
    char setting[specSize];
    picked.storeSetting(setting, sizeof setting);
    EXPECT_EQ(std::string(setting), "*:\"" + dir / "it's/\"*.c");

    FileSpec next;
    std::strcpy(next.currentKey, "a");
    std::strcpy(buffer, setting);
    EXPECT_EQ(selectFile(next, -1, buffer, sizeof buffer, &next, setting), -1);
    EXPECT_EQ(std::string(buffer), dir / "it's/a.c");
    EXPECT_EQ(next.isPattern, 1);
}

// An existing directory counts as a pattern, because it stands for everything in it. A missing
// file does not, and a spec too long to hold gives 0 even though it ends in a star.
TEST(IsWildcardSpec, TrueForPatternsAndDirectoriesOnly) {
    TempDir dir;
    dir.makeDir("src");
    dir.makeFile("src/A.C");
    EXPECT_EQ(isWildcardSpec((dir / "src/*.C").c_str()), 1);
    EXPECT_EQ(isWildcardSpec((dir / "src").c_str()), 1);
    EXPECT_EQ(isWildcardSpec((dir / "src/A.C").c_str()), 0);
    EXPECT_EQ(isWildcardSpec((dir / "src/B.C").c_str()), 0);
    EXPECT_EQ(isWildcardSpec((rooted(300, 'x') + "/*").c_str()), 0);
}

// The result counts the bytes written with the terminator: "/src/OLD*.C" has 11 characters and
// gives 12. In a buffer of 5 the text is cut to four characters and still terminated.
TEST(StoreSetting, PatternStoresThePatternPlainStoresTheFile) {
    FileSpec spec;
    std::strcpy(spec.spec, "/src/OLDA.C");
    std::strcpy(spec.searchPath, "/src/OLD*.C");
    char setting[specSize];
    spec.isPattern = 1;
    EXPECT_EQ(spec.storeSetting(setting, sizeof setting), 12);
    EXPECT_STREQ(setting, "/src/OLD*.C");
    spec.isPattern = 0;
    EXPECT_EQ(spec.storeSetting(setting, sizeof setting), 12);
    EXPECT_STREQ(setting, "/src/OLDA.C");
    char small[5];
    EXPECT_EQ(spec.storeSetting(small, sizeof small), 5);
    EXPECT_STREQ(small, "/src");
}

TEST(ClearScan, ForgetsTheScanPositionOfPatternsOnly) {
    // Gives both specs the same full scan position, so that the flag alone explains the different
    // outcome.
    auto filled = [](FileSpec& spec, int32_t pattern) {
        spec.isPattern = pattern;
        std::strcpy(spec.currentName, "OLDA.C");
        std::strcpy(spec.nextName, "OLDB.C");
        std::strcpy(spec.currentKey, "A");
        std::strcpy(spec.nextKey, "B");
        spec.found = spec.hasNext = 1;
    };
    FileSpec pattern, plain;
    filled(pattern, 1);
    filled(plain, 0);
    specIdentity = 7;
    // The plain spec goes first: clearing the pattern sets specIdentity to 0, after which the 7
    // could no longer show that the plain one left it alone.
    plain.clearScan();
    EXPECT_STREQ(plain.currentName, "OLDA.C");
    EXPECT_EQ(plain.found, 1);
    EXPECT_EQ(specIdentity, 7u);
    pattern.clearScan();
    EXPECT_STREQ(pattern.currentName, "");
    EXPECT_STREQ(pattern.nextName, "");
    EXPECT_STREQ(pattern.currentKey, "");
    EXPECT_STREQ(pattern.nextKey, "");
    EXPECT_EQ(pattern.found, 0);
    EXPECT_EQ(pattern.hasNext, 0);
    EXPECT_EQ(specIdentity, 0u);
}

// specChanged compares the identity with the saved one, stores it when they differ and returns 1;
// the second call therefore returns 0. The saved field is signed, so the value is cast back before
// it is compared.
TEST(SpecIdentity, ChangedAndRememberedOnlyWhenItDiffers) {
    int32_t saved = 0;
    specIdentity = 0xDEADBEEFu;
    EXPECT_EQ(specChanged(&saved), 1);
    EXPECT_EQ(static_cast<uint32_t>(saved), 0xDEADBEEFu);
    EXPECT_EQ(specChanged(&saved), 0);

    settings.oldDisplayPosition = 40;
    settings.newDisplayPosition = 50;
    // A new identity means another file, so the display positions of both sides go back to 0.
    rememberSpec(&settings.oldFileIdentity);
    EXPECT_EQ(static_cast<uint32_t>(settings.oldFileIdentity), 0xDEADBEEFu);
    EXPECT_EQ(settings.oldDisplayPosition, 0);
    EXPECT_EQ(settings.newDisplayPosition, 0);

    settings.oldDisplayPosition = 40;
    settings.newDisplayPosition = 50;
    // The same identity again: the positions stay at 40 and 50, so selecting the same file once
    // more does not lose the place in it.
    rememberSpec(&settings.oldFileIdentity);
    EXPECT_EQ(settings.oldDisplayPosition, 40);
    EXPECT_EQ(settings.newDisplayPosition, 50);
}

}  // namespace
