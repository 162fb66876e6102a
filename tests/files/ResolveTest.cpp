/*
 * Checks how a FileSpec turns typed text into a full name, a search path, a pattern and a key. The
 * parameterised suite builds a small directory tree, changes into the row's working directory,
 * resolves the other spec if the row has one, then resolves the typed text and compares the
 * fields. The ResolveState tests cover what one resolution leaves for the next, both in the spec
 * and in the shared path parts. The last test drives joinPath straight from those parts.
 */
#include "files/FileSpec.h"
#include "files/PathParts.h"

#include "CaseNames.h"
#include "files/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

// Replaces "$T" by the test's temporary directory.
std::string expand(const std::string& text, const std::string& root) {
    std::string out = text;
    // The search resumes behind the inserted root, so the root's own text is not expanded in turn.
    // With root /tmp/q, $T/src becomes /tmp/q/src and the search goes on at index 6.
    for (std::size_t at = out.find("$T"); at != std::string::npos; at = out.find("$T", at + root.size()))
        out.replace(at, 2, root);
    return out;
}

// Nothing but the name is overwritten before resolving, so a second call on one spec starts from
// the pattern and scan position already in it, which the ResolveState tests rely on. The text and
// its terminator must fit the spec buffer.
void resolveText(FileSpec& spec, const std::string& text, const FileSpec* other) {
    std::strcpy(spec.spec, text.c_str());
    spec.normalize();
    spec.resolve(other);
}

enum class Other { none, self, oldFile, device };

// One row of the table. $T is expanded in typed, spec and searchPath only. currentKey is compared
// only when hasWildcard is 0, so pattern rows leave it empty.
struct ResolveCase {
    const char* typed;
    const char* cwd;  // relative to $T, or absolute
    Other other;      // oldFile: $T/src/OLD.C; device: PRN
    const char* spec;
    const char* searchPath;
    const char* namePattern;
    const char* currentKey;
    int isDevice;
    int hasWildcard;
    int isPattern;
};

class ResolveTest : public ::testing::TestWithParam<ResolveCase> {
protected:
    void SetUp() override {
        // Both work and src hold an A.C, so the directory in the result shows which one completed
        // the name. SUB has to exist because only an existing directory turns into the pattern of
        // its files.
        dir.makeDir("work");
        dir.makeDir("src/SUB");
        dir.makeFile("work/A.C");
        dir.makeFile("src/OLD.C");
        dir.makeFile("src/A.C");
    }
    TempDir dir;
};

TEST_P(ResolveTest, CompletesAndClassifies) {
    const ResolveCase& c = GetParam();
    const std::string root = dir.path();
    std::string cwd = c.cwd[0] == '/' ? std::string(c.cwd) : dir / c.cwd;
    // Has to come before the resolveText calls, since relative names are completed from here. The
    // destructor of dir changes back.
    std::filesystem::current_path(cwd);

    FileSpec other;
    // The old file is given by its full path, so its directory does not depend on the row's cwd.
    if (c.other == Other::oldFile)
        resolveText(other, root + "/src/OLD.C", nullptr);
    else if (c.other == Other::device)
        resolveText(other, "PRN", nullptr);
    FileSpec spec;
    // For self, resolve gets the spec under test as its own other side, already holding the typed
    // text.
    const FileSpec* otherSpec = c.other == Other::none ? nullptr : c.other == Other::self ? &spec : &other;
    resolveText(spec, expand(c.typed, root), otherSpec);

    SCOPED_TRACE(std::string("typed: ") + c.typed);
    EXPECT_EQ(spec.tooLong, 0);
    EXPECT_EQ(std::string(spec.spec), expand(c.spec, root));
    EXPECT_EQ(std::string(spec.searchPath), expand(c.searchPath, root));
    EXPECT_STREQ(spec.namePattern, c.namePattern);
    EXPECT_EQ(spec.isDevice, c.isDevice);
    EXPECT_EQ(spec.hasWildcard, c.hasWildcard);
    EXPECT_EQ(spec.isPattern, c.isPattern);
    // A plain name is a single match, so the next position must equal the current one. For
    // patterns these fields depend on earlier state, which PatternKeepsTheScanPosition covers.
    if (!c.hasWildcard) {
        EXPECT_STREQ(spec.currentKey, c.currentKey);
        EXPECT_STREQ(spec.nextKey, c.currentKey);
        EXPECT_STREQ(spec.nextName, spec.currentName);
    }
}

// The key is the part of the name that the star stands for. The last dot starts the extension, so
// a.tar.gz gives *.gz and a.tar, but a leading dot starts none, so .profile is keyed whole under
// *. In the LPT rows a single digit makes a device, while LPTX and LPT12 are completed as ordinary
// files.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResolveTest,
    ::testing::Values(
        // Completion from the working directory.
        ResolveCase{"A.C", "work", Other::none, "$T/work/A.C", "$T/work/*.C", "*.C", "A", 0, 0, 0},
        ResolveCase{"../B.C", "work", Other::none, "$T/B.C", "$T/*.C", "*.C", "B", 0, 0, 0},
        ResolveCase{"A.C", "/", Other::none, "/A.C", "/*.C", "*.C", "A", 0, 0, 0},
        ResolveCase{"../../../../../../../../../../../../../../../../../../../../x", "work", Other::none, "/x", "/*",
                    "*", "x", 0, 0, 0},
        // The Old File prompt resolves against itself: the working directory.
        ResolveCase{"A.C", "work", Other::self, "$T/work/A.C", "$T/work/*.C", "*.C", "A", 0, 0, 0},
        // New File and Print To: from the old file's directory.
        ResolveCase{"A.C", "work", Other::oldFile, "$T/src/A.C", "$T/src/*.C", "*.C", "A", 0, 0, 0},
        ResolveCase{"OUT.LST", "work", Other::oldFile, "$T/src/OUT.LST", "$T/src/*.LST", "*.LST", "OUT", 0, 0, 0},
        ResolveCase{"../x.c", "work", Other::oldFile, "$T/x.c", "$T/*.c", "*.c", "x", 0, 0, 0},
        ResolveCase{"$T/work/A.C", "/", Other::oldFile, "$T/work/A.C", "$T/work/*.C", "*.C", "A", 0, 0, 0},
        // A device as the other side completes from the working directory.
        ResolveCase{"A.C", "work", Other::device, "$T/work/A.C", "$T/work/*.C", "*.C", "A", 0, 0, 0},
        // "*:" keeps the name as typed, without completion.
        ResolveCase{"*:A.C", "work", Other::oldFile, "A.C", "*.C", "*.C", "A", 0, 0, 0},
        ResolveCase{"*:sub/../A.C", "work", Other::none, "A.C", "*.C", "*.C", "A", 0, 0, 0},
        ResolveCase{"*:../A.C", "work", Other::none, "../A.C", "../*.C", "*.C", "A", 0, 0, 0},
        // A plain name is keyed under all names with its extension.
        ResolveCase{"$T/src/A.C", "/", Other::none, "$T/src/A.C", "$T/src/*.C", "*.C", "A", 0, 0, 0},
        ResolveCase{"Makefile", "work", Other::none, "$T/work/Makefile", "$T/work/*", "*", "Makefile", 0, 0, 0},
        ResolveCase{".profile", "work", Other::none, "$T/work/.profile", "$T/work/*", "*", ".profile", 0, 0, 0},
        ResolveCase{"a.tar.gz", "work", Other::none, "$T/work/a.tar.gz", "$T/work/*.gz", "*.gz", "a.tar", 0, 0,
                    0},
        ResolveCase{"x.", "work", Other::none, "$T/work/x.", "$T/work/*.", "*.", "x", 0, 0, 0},
        // ".." by the text, never above the root.
        ResolveCase{"$T/src/SUB/../../F", "/", Other::none, "$T/F", "$T/*", "*", "F", 0, 0, 0},
        // Patterns: wild cards in the name part only.
        ResolveCase{"$T/src/*.C", "/", Other::none, "$T/src/*.C", "$T/src/*.C", "*.C", "", 0, 1, 1},
        ResolveCase{"OLD?#.c", "work", Other::none, "$T/work/OLD?#.c", "$T/work/OLD?#.c", "OLD?#.c", "", 0, 1, 1},
        ResolveCase{"$T/s*/A.C", "/", Other::none, "$T/s*/A.C", "$T/s*/*.C", "*.C", "A", 0, 0, 0},
        ResolveCase{"$T/src/*.*", "/", Other::none, "$T/src/*", "$T/src/*", "*", "", 0, 1, 1},
        // An existing directory becomes the pattern of all its files.
        ResolveCase{"$T/src", "/", Other::none, "$T/src/*", "$T/src/*", "*", "", 0, 1, 1},
        ResolveCase{"SUB", "src", Other::none, "$T/src/SUB/*", "$T/src/SUB/*", "*", "", 0, 1, 1},
        ResolveCase{"", "work", Other::none, "$T/work/*", "$T/work/*", "*", "", 0, 1, 1},
        ResolveCase{"/", "work", Other::none, "/*", "/*", "*", "", 0, 1, 1},
        // Devices: the name part alone, keyed under "*".
        ResolveCase{"prn", "work", Other::none, "prn", "*", "*", "prn", 1, 0, 0},
        ResolveCase{"$T/out/PRN", "/", Other::none, "PRN", "*", "*", "PRN", 1, 0, 0},
        ResolveCase{"NUL", "work", Other::oldFile, "NUL", "*", "*", "NUL", 1, 0, 0},
        ResolveCase{"LPT2", "work", Other::none, "LPT2", "*", "*", "LPT2", 1, 0, 0},
        ResolveCase{"lpt1", "work", Other::none, "lpt1", "*", "*", "lpt1", 1, 0, 0},
        ResolveCase{"LPTX", "work", Other::none, "$T/work/LPTX", "$T/work/*", "*", "LPTX", 0, 0, 0},
        ResolveCase{"LPT12", "work", Other::none, "$T/work/LPT12", "$T/work/*", "*", "LPT12", 0, 0, 0},
        ResolveCase{"PRN.TXT", "work", Other::none, "$T/work/PRN.TXT", "$T/work/*.TXT", "*.TXT", "PRN", 0, 0, 0},
        ResolveCase{"NULL", "work", Other::none, "$T/work/NULL", "$T/work/*", "*", "NULL", 0, 0, 0}),
    indexedCaseName([](const ResolveCase& c) { return c.typed; }));

class ResolveState : public ::testing::Test {
protected:
    void SetUp() override {
        dir.makeDir("src");
        dir.makeFile("src/OLDX.C");
        std::filesystem::current_path(dir.path());
    }
    TempDir dir;
};

// OLDX.C fits the OLD*.C left by the first call, so the star stands for X. A fresh spec would put
// the same name under *.C with the key OLDX.
TEST_F(ResolveState, PlainNameChosenFromAPatternKeepsThePatternsKey) {
    FileSpec spec;
    resolveText(spec, "src/OLD*.C", nullptr);
    ASSERT_EQ(spec.isPattern, 1);
    resolveText(spec, "src/OLDX.C", nullptr);
    EXPECT_EQ(spec.hasWildcard, 0);
    EXPECT_EQ(spec.isPattern, 1);
    EXPECT_STREQ(spec.namePattern, "OLD*.C");
    EXPECT_STREQ(spec.currentKey, "X");
    EXPECT_EQ(std::string(spec.searchPath), dir / "src/OLD*.C");
}

// The position is set by hand, as no scan runs here. Resolving a pattern keeps the current entry
// and empties the next one.
TEST_F(ResolveState, PatternKeepsTheScanPosition) {
    FileSpec spec;
    std::strcpy(spec.currentName, "OLDB.C");
    std::strcpy(spec.currentKey, "B");
    std::strcpy(spec.nextName, "OLDC.C");
    std::strcpy(spec.nextKey, "C");
    resolveText(spec, "src/OLD*.C", nullptr);
    EXPECT_STREQ(spec.currentName, "OLDB.C");
    EXPECT_STREQ(spec.currentKey, "B");
    EXPECT_STREQ(spec.nextName, "");
    EXPECT_STREQ(spec.nextKey, "");
}

// The link counts as a directory, but its own name stays in the result instead of src.
TEST_F(ResolveState, SymbolicLinkToADirectoryIsADirectory) {
    std::filesystem::create_directory_symlink(dir / "src", dir / "link");
    FileSpec spec;
    resolveText(spec, "link", nullptr);
    EXPECT_EQ(std::string(spec.spec), dir / "link/*");
    EXPECT_EQ(spec.hasWildcard, 1);
}

// joinPath reads the same globals that resolve fills, so a caller can swap name and extension and
// stay in the directory, as long as no other resolution comes between.
TEST_F(ResolveState, LastResolutionLeavesItsSplitInTheSharedParts) {
    FileSpec spec;
    resolveText(spec, "src/OLDX.C", nullptr);
    EXPECT_EQ(std::string(pathDir), dir / "src/");
    EXPECT_STREQ(pathName, "OLDX");
    EXPECT_STREQ(pathExt, ".C");
    EXPECT_STREQ(pathDrive, "");

    // A sibling name in the same directory.
    std::strcpy(pathName, "ksilbram");
    // Given without a dot, which joinPath must add. The directory already ends in a slash and must
    // not get a second one.
    std::strcpy(pathExt, "prm");
    ASSERT_EQ(spec.joinPath(), 1);
    EXPECT_EQ(std::string(spec.spec), dir / "src/ksilbram.prm");
}

TEST(JoinPath, AddsSeparatorAndDotOnlyWhereMissingAndRefusesOverlongResults) {
    FileSpec spec;
    // All four parts are set, because these globals may still hold what an earlier test left.
    std::strcpy(pathDrive, "");
    std::strcpy(pathDir, "/a");
    std::strcpy(pathName, "b");
    std::strcpy(pathExt, "");
    ASSERT_EQ(spec.joinPath(), 1);
    EXPECT_STREQ(spec.spec, "/a/b");

    std::strcpy(pathDir, "");
    std::strcpy(pathExt, ".x");
    ASSERT_EQ(spec.joinPath(), 1);
    EXPECT_STREQ(spec.spec, "b.x");

    // The joined name would need 200 + 1 + 100 + 2 = 303 characters, counting the slash and the .x
    // still in pathExt.
    std::string longDir(200, 'd');
    std::string longName(100, 'n');
    std::strcpy(pathDir, longDir.c_str());
    std::strcpy(pathName, longName.c_str());
    EXPECT_EQ(spec.joinPath(), 0);
    // A refused join leaves the previous name in place.
    EXPECT_STREQ(spec.spec, "b.x");
}

}  // namespace
