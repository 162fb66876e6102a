// The scan list: which entries it takes, their order, the target entry, the
// list screen's limit of 3000 entries, the listings a scan keeps, and
// locating the current key in it.

#include "files/DirectoryScan.h"
#include "files/FileSpec.h"
#include "files/ScanPairing.h"

#include "common/MessageLine.h"
#include "common/SharedState.h"

#include "files/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// The list, its counters and the scan flags are globals shared by all tests here, so the fixture
// resets the flags before and after each test and drops the kept listings at the end.
class ScanList : public ::testing::Test {
protected:
    void SetUp() override {
        clearMessageLine();
        scanActive = 0;
        scanRequested = 0;
    }
    void TearDown() override {
        scanActive = 0;
        forgetScanListings();
    }

    // Resolves the pattern (absolute) into spec and scans it.
    void scan(FileSpec& spec, const std::string& pattern, int32_t addTarget = 0) {
        // The order matters: normalize cleans the typed text, resolve works on the cleaned text,
        // and scanDirectory reads the directory that the resolved spec names.
        std::strcpy(spec.spec, pattern.c_str());
        spec.normalize();
        spec.resolve(nullptr);
        spec.scanDirectory(addTarget);
    }

    // Copies the names into strings, so the result stays valid after the entries are released.
    static std::vector<std::string> names() {
        std::vector<std::string> out;
        for (int32_t i = 0; i < entryCount; ++i)
            out.emplace_back(entries[i].name);
        return out;
    }

    TempDir dir;
};

TEST_F(ScanList, TakesMatchingFilesAndEveryDirectorySortedByKeyIgnoringCase) {
    for (const char* file : {"B.C", "b0.c", "X.TXT", "A.C"})
        dir.makeFile(file);
    dir.makeDir("SUB");
    FileSpec spec;
    scan(spec, dir / "*.C");
    // SUB is listed although it does not match *.C, because the pattern filters files and not
    // directories. The keys A, B, b0 and SUB give the order, with the parent entry in front.
    EXPECT_EQ(names(), (std::vector<std::string>{"..", "A.C", "B.C", "b0.c", "SUB"}));
    EXPECT_EQ(entries[4].attributes & directoryAttribute, directoryAttribute);
    EXPECT_EQ(entries[1].attributes & directoryAttribute, 0);
    // The longest name taken is b0.c with 4 characters; X.TXT would have made it 5.
    EXPECT_EQ(longestEntryName, 4) << "X.TXT is not taken, so it does not count";
    EXPECT_EQ(entriesTruncated, 0);
    EXPECT_STREQ(messageLine, "");
}

TEST_F(ScanList, EqualKeysOfTwoFilesAreKeptForTheScan) {
    dir.makeFile("A-BC.C");
    dir.makeFile("AB-C.C");
    FileSpec spec;
    // Under *-*.C the key is what the wildcards cover, without the hyphen: A and BC, or AB and C,
    // both give ABC. The two files therefore cannot be told apart by key.
    scan(spec, dir / "*-*.C");
    const char* first = nullptr;
    const char* second = nullptr;
    ASSERT_EQ(scanListDuplicate(&first, &second), 1);
    const std::string names = std::string(first) + " " + second;
    // Equal keys leave the order of the two names open, so either one is accepted.
    EXPECT_TRUE(names == "A-BC.C AB-C.C" || names == "AB-C.C A-BC.C") << names;
    EXPECT_STREQ(messageLine, "") << "a scan says it, a pick does not";
}

TEST_F(ScanList, ADirectoryAndAFileWithOneKeyAreNoDuplicate) {
    dir.makeFile("A.C");
    dir.makeDir("A");
    FileSpec spec;
    scan(spec, dir / "*.C");
    // The three entries are the parent, the file A.C and the directory A. The last two share key
    // A, but a duplicate needs two files.
    EXPECT_EQ(entryCount, 3);
    const char* first = nullptr;
    const char* second = nullptr;
    EXPECT_EQ(scanListDuplicate(&first, &second), 0);
}

TEST_F(ScanList, EveryEntryIsKeptAndTheListScreenShows3000) {
    struct Case {
        int32_t files;  // besides ".."
        int32_t truncated;
    };
    // The two cases sit on either side of the limit once the parent entry is counted: 3500 files
    // make 3501 entries, of which 3000 are listed, while 2999 files make exactly 3000 and nothing
    // is cut.
    for (const Case c : {Case{3500, 1}, Case{2999, 0}}) {
        SCOPED_TRACE(c.files);
        TempDir many;
        for (int32_t i = 0; i < c.files; ++i) {
            std::string name = std::to_string(i);
            name += ".C";
            many.makeFile(name, "");
        }
        FileSpec spec;
        scan(spec, many / "*.C");
        EXPECT_EQ(entryCount, c.files + 1);
        EXPECT_EQ(listedEntryCount(), 3000);
        EXPECT_EQ(entriesTruncated, c.truncated);
        // Released inside the loop, so that the next case starts from an empty list.
        releaseEntries();
    }
}

TEST_F(ScanList, AScanReadsADirectoryAgainOnlyWhenItChanged) {
    dir.makeFile("A.C");
    dir.makeFile("B.C");
    // A listing is trusted once the directory has stood still for a while.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    // Set before the first scan, because the reuse of a listing checked below belongs to an active
    // scan.
    scanActive = 1;
    FileSpec spec;
    scan(spec, dir / "*.C");
    const DirEntry* first = entries;
    releaseEntries();
    scan(spec, dir / "*.C");
    // Comparing the pointers, not the names, is what shows the reuse: a second reading of the
    // unchanged directory would give equal names too.
    EXPECT_EQ(entries, first) << "the same listing, not read again";
    releaseEntries();

    // The new file changes the directory, so the kept listing no longer fits and the next scan has
    // to read again.
    dir.makeFile("C.C");
    scan(spec, dir / "*.C");
    EXPECT_EQ(names(), (std::vector<std::string>{"..", "A.C", "B.C", "C.C"}));
    releaseEntries();

    // The Print To target that a selection adds is no file of the directory.
    std::strcpy(spec.currentKey, "T");
    scan(spec, dir / "*.C", 1);
    EXPECT_EQ(names(), (std::vector<std::string>{"..", "A.C", "B.C", "C.C", "T.C"}));
    releaseEntries();
    // Scanning once more without the target shows that T.C went into that one list and did not
    // stay in the kept listing.
    scan(spec, dir / "*.C");
    EXPECT_EQ(names(), (std::vector<std::string>{"..", "A.C", "B.C", "C.C"}));
}

TEST_F(ScanList, TargetEntryIsAddedOnlyWhenTheDirectoryLacksIt) {
    dir.makeFile("BAR.LST");
    FileSpec spec;
    // The target name comes from the current key put into the pattern: FOO in *.LST gives FOO.LST.
    // It sorts behind BAR.LST, which makes it entry 2.
    std::strcpy(spec.currentKey, "FOO");
    scan(spec, dir / "*.LST", 1);
    ASSERT_EQ(names(), (std::vector<std::string>{"..", "BAR.LST", "FOO.LST"}));
    // An added target has no file behind it, so it carries a marker time and no attributes. The
    // marker is what tells it from a real entry, as the last check of this test relies on.
    EXPECT_EQ(entryModified(2), targetEntryTime());
    EXPECT_EQ(entries[2].attributes, 0);
    EXPECT_STREQ(spec.currentName, "FOO.LST");
    EXPECT_EQ(longestEntryName, 7);

    dir.makeFile("foo.lst");
    releaseEntries();
    scan(spec, dir / "*.LST", 1);
    EXPECT_EQ(names(), (std::vector<std::string>{"..", "BAR.LST", "foo.lst"}))
        << "an existing name, case ignored, is the target";
    EXPECT_NE(entryModified(2), targetEntryTime());
}

TEST_F(ScanList, TargetNameOf255CharactersIsNotAdded) {
    FileSpec spec;
    // 251 characters of key and 4 of ".LST" make a name of 255 characters, which is left out of
    // the list without harming the rest of the scan.
    std::strcpy(spec.currentKey, std::string(251, 'k').c_str());
    scan(spec, dir / "*.LST", 1);
    EXPECT_EQ(names(), (std::vector<std::string>{".."}));
}

TEST_F(ScanList, MissingDirectoryGivesAnEmptyList) {
    FileSpec spec;
    scan(spec, dir / "gone/*.C");
    // Not even the parent entry is listed when the directory cannot be read.
    EXPECT_EQ(entryCount, 0);
    EXPECT_EQ(entriesTruncated, 0);
}

TEST_F(ScanList, RootHasNoParentEntry) {
    FileSpec spec;
    scan(spec, "/*");
    // Without this check an empty list would pass the loop below without testing anything.
    ASSERT_GT(entryCount, 0);
    for (const std::string& name : names())
        EXPECT_NE(name, "..");
}

TEST_F(ScanList, LocateCurrentSettlesOnTheFirstFileNotBelowTheKey) {
    for (const char* file : {"A.C", "B.C", "D.C"})
        dir.makeFile(file);
    dir.makeDir("SUB");
    struct Case {
        const char* key;
        int32_t requested;
        const char* name;  // currentName afterwards
        const char* currentKey;
        int32_t found;
        const char* next;
        int32_t entry;
    };
    // The list is "..", A.C, B.C, D.C, SUB, so the entry numbers 1 to 3 are the files. Key C has
    // no file and settles on D.C at entry 3. With nothing at or after E but a directory, the name
    // and key stay and the entry is 0.
    const Case cases[] = {
        {"", 0, "A.C", "A", 0, "B.C", 1},
        {"b", 0, "B.C", "B", 1, "D.C", 2},
        {"C", 0, "D.C", "D", 0, "", 3},
        {"C", 1, "D.C", "D", 1, "", 3},  // a requested scan takes the first file there
        {"E", 1, "kept", "E", 0, "", 0},  // SUB is a directory: skipped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.requested ? " requested" : ""));
        FileSpec spec;
        scan(spec, dir / "*.C");
        // Key and name are set after the scan, so that locateCurrent starts from exactly these
        // values. A key typed as "b" comes back as "B", in the spelling of the file found.
        std::strcpy(spec.currentKey, c.key);
        std::strcpy(spec.currentName, "kept");
        scanRequested = c.requested;
        spec.locateCurrent();
        EXPECT_STREQ(spec.currentName, c.name);
        EXPECT_STREQ(spec.currentKey, c.currentKey);
        EXPECT_EQ(spec.found, c.found);
        EXPECT_STREQ(spec.nextName, c.next);
        EXPECT_EQ(spec.hasNext, c.next[0] != '\0');
        EXPECT_EQ(currentEntry, c.entry);
        EXPECT_EQ(scanRequested, c.requested) << "the request lasts for the other side";
        releaseEntries();
    }
    scanRequested = 0;
}

TEST_F(ScanList, LocateCurrentKeepsToTheNameOfTwoThatDifferOnlyInCase) {
    // This needs a file system that tells case apart; elsewhere the first two names would be one
    // file.
    for (const char* file : {"a.c", "A.c", "b.c"})
        dir.makeFile(file);
    for (const char* name : {"a.c", "A.c"}) {
        SCOPED_TRACE(name);
        FileSpec spec;
        scan(spec, dir / "*.c");
        std::strcpy(spec.currentName, name);
        // Both names give keys that are equal when case is ignored, so the key alone would settle
        // on the same file twice. The current name has to decide between them.
        spec.nameKey(spec.currentKey, sizeof spec.currentKey, name);
        spec.locateCurrent();
        EXPECT_STREQ(spec.currentName, name);
        EXPECT_EQ(spec.found, 1);
        releaseEntries();
    }
}

TEST(FillPattern, BuildsTheNameAPatternGivesForAKey) {
    struct Case {
        const char* pattern;
        const char* key;
        const char* name;
        int32_t result;
    };
    // In the first case '?' takes B and '#' takes 7, giving AB7.X. A result of 0 can still leave
    // text behind: OLD?.C with no key stops at OLD, and with AB it yields OLDA.C and leaves B
    // over.
    const Case cases[] = {
        {"A?#.X", "B7", "AB7.X", 1},
        {"A?#.X", "BX", "ABX.X", 0},  // '#' needs a digit
        {"NEW*.C", "ABC", "NEWABC.C", 1},
        {"*-*.C", "A-B-C", "-A-B-C.C", 1},  // the last '*' takes the rest
        {"*.LST", "FOO", "FOO.LST", 1},
        {"*.C", "", ".C", 1},
        {"OLD?.C", "", "OLD", 0},
        {"OLD?.C", "AB", "OLDA.C", 0},  // key left over, no '*' to take it
        {"*", "", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " / " + c.key);
        // The old content makes sure that an empty result is really written and not just left
        // over.
        char name[fileNameSize] = "junk";
        EXPECT_EQ(fillPattern(c.pattern, c.key, name, sizeof name), c.result);
        EXPECT_STREQ(name, c.name);
    }
    // Room for three characters and the terminator: NEWABC.C is cut to NEW, yet the result stays
    // 1, so the return value tells about the match and not about the fit.
    char small[4];
    EXPECT_EQ(fillPattern("NEW*.C", "ABC", small, sizeof small), 1);
    EXPECT_STREQ(small, "NEW");
}

}  // namespace
