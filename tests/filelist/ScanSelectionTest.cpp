// The selections of a directory scan: which file each side takes for the
// scan's key (no list is shown in any of these).

#include "filelist/FileSpecSelect.h"
#include "files/DirectoryScan.h"
#include "files/FileSpec.h"
#include "files/ScanPairing.h"

#include "common/MessageLine.h"
#include "common/SharedState.h"

#include "files/ScanPositions.h"
#include "files/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using directoryScan::advanceScan;
using directoryScan::commonScanKey;

// Fixture with keys A and B on the old side and B and C on the new side, so B is the one key both
// have. The tests work on the global specs oldSpec, newSpec and listSpec. Result 100 means that a
// side has no file for the scan's key.
class ScanSelection : public ::testing::Test {
protected:
    void SetUp() override {
        // The specs are global, so a key left in them would make the first selection start in the
        // middle.
        forgetScanPositions();
        clearMessageLine();
        scanActive = 0;
        scanRequested = 0;
        dir.makeDir("old");
        dir.makeDir("new");
        dir.makeDir("out");
        for (const char* f : {"old/OLDA.C", "old/OLDB.C", "new/NEWB.C", "new/NEWC.C"})
            dir.makeFile(f);
        // The star's part of a name is its key: OLDB.C under OLD*.C and NEWB.C under NEW*.C both
        // have the key B, which is how differently named files are paired.
        oldPattern = dir / "old/OLD*.C";
        newPattern = dir / "new/NEW*.C";
    }
    // The listings are dropped too, since what was read from this test's directory means nothing
    // to the next test, which has a new one.
    void TearDown() override {
        scanActive = 0;
        forgetScanPositions();
        forgetScanListings();
    }
    int32_t select(FileSpec& spec, int32_t code, const std::string& typed, const FileSpec* other) {
        // Each selection replaces the pattern in the buffer with a file name, so the pattern is
        // copied in again every time.
        std::strcpy(buffer, typed.c_str());
        return selectFile(spec, code, buffer, sizeof buffer, other);
    }

    TempDir dir;
    std::string oldPattern, newPattern;
    char buffer[specSize] = {};
};

TEST_F(ScanSelection, AScanComparesOnlyKeysFoundOnBothSides) {
    // As the prompt screen drives it: the old side starts at A, the new side
    // follows; the keys differ, so the scan starts with a step.
    std::strcpy(oldSpec.currentKey, "A");
    scanActive = 1;
    ASSERT_EQ(select(oldSpec, -2, oldPattern, &oldSpec), -2);
    ASSERT_EQ(select(newSpec, -2, newPattern, &oldSpec), 100) << "no NEWA.C";
    // The sides do not stand on a common key, A against nothing, so 1 asks for a step before the
    // first comparison.
    ASSERT_EQ(commonScanKey(nullptr), 1);

    std::vector<std::pair<std::string, std::string>> compared;
    // The bound of 20 turns a scan that never finishes into a failed check instead of a hanging
    // test.
    for (int32_t steps = 0; steps < 20 && advanceScan(oldSpec, newSpec); ++steps) {
        if (select(oldSpec, -2, oldPattern, &oldSpec) == 100)
            continue;
        // Copied now, because the new side's selection overwrites the same buffer.
        std::string oldName = buffer;
        if (select(newSpec, -2, newPattern, &oldSpec) == 100)
            continue;
        compared.emplace_back(oldName, buffer);
    }
    const std::vector<std::pair<std::string, std::string>> expected{{dir / "old/OLDB.C", dir / "new/NEWB.C"}};
    EXPECT_EQ(compared, expected);
    EXPECT_EQ(scanActive, 1) << "the main loop ends the scan itself";
    EXPECT_STREQ(messageLine, "");
}

// The lower-case key "b" finds OLDB.C, as keys ignore case. The buffer gets the file, while the
// stored setting keeps the pattern, so a later run can go on scanning.
TEST_F(ScanSelection, FoundFileIsTakenWithoutAListAndThePatternStaysTheSetting) {
    std::strcpy(oldSpec.currentKey, "b");
    EXPECT_EQ(select(oldSpec, -1, oldPattern, &oldSpec), -1);
    EXPECT_EQ(std::string(buffer), dir / "old/OLDB.C");
    EXPECT_EQ(oldSpec.isPattern, 1);
    char setting[specSize];
    oldSpec.storeSetting(setting, sizeof setting);
    EXPECT_EQ(std::string(setting), oldPattern);
    EXPECT_EQ(entries, nullptr) << "the scan list is freed after the selection";
}

// newSpec has no key of its own and takes B from the old side. From then on followsOther makes it
// go along: when the old key becomes C, the new side moves to NEWC.C although its own last file
// was NEWB.C.
TEST_F(ScanSelection, NewSideOpensAtTheOldSidesKeyAndKeepsFollowingIt) {
    std::strcpy(oldSpec.currentKey, "B");
    EXPECT_EQ(select(newSpec, -1, newPattern, &oldSpec), -1);
    EXPECT_EQ(std::string(buffer), dir / "new/NEWB.C");
    EXPECT_EQ(newSpec.followsOther, 1);
    std::strcpy(oldSpec.currentKey, "C");
    EXPECT_EQ(select(newSpec, -1, newPattern, &oldSpec), -1);
    EXPECT_EQ(std::string(buffer), dir / "new/NEWC.C");
}

// The request changes how the new side starts: with a scan already running, a missing NEWA.C gives
// 100, while here the side takes its own first file. The old side then stands at A and the new one
// at B, which again calls for a step.
TEST_F(ScanSelection, CommandLineScanRequestStartsEachSideAtItsOwnFirstFile) {
    scanRequested = 1;
    EXPECT_EQ(select(oldSpec, -2, oldPattern, &oldSpec), -2);
    EXPECT_EQ(std::string(buffer), dir / "old/OLDA.C");
    EXPECT_EQ(select(newSpec, -2, newPattern, &oldSpec), -2) << "no NEWA.C, but a first file";
    EXPECT_EQ(std::string(buffer), dir / "new/NEWB.C");
    EXPECT_EQ(commonScanKey(nullptr), 1) << "the scan steps on to B";
    // TearDown does not clear this flag.
    scanRequested = 0;
}

// A print target is built, not searched for: the star in *.LST is replaced by the key B, and a
// missing file is no reason for 100. An existing name that differs only in case wins over the
// built one, so b.lst is reused.
TEST_F(ScanSelection, PrintToPatternNamesTheTargetForTheCommonKey) {
    std::strcpy(oldSpec.currentKey, "B");
    std::strcpy(newSpec.currentKey, "B");
    scanActive = 1;
    ASSERT_EQ(select(oldSpec, -2, oldPattern, &oldSpec), -2);
    ASSERT_EQ(select(newSpec, -2, newPattern, &oldSpec), -2);
    EXPECT_EQ(select(listSpec, -2, dir / "out/*.LST", &oldSpec), -2);
    EXPECT_EQ(std::string(buffer), dir / "out/B.LST") << "it need not exist";
    dir.makeFile("out/b.lst");
    EXPECT_EQ(select(listSpec, -2, dir / "out/*.LST", &oldSpec), -2);
    EXPECT_EQ(std::string(buffer), dir / "out/b.lst") << "an existing file is used";
}

// OLDB.C and OLDb.C both have the key B, so the scan could not tell which one to pair. The clash
// ends the scan at once, even though it would have started at A.
TEST_F(ScanSelection, DuplicatedKeyEndsTheScanWithItsMessage) {
    dir.makeFile("old/OLDb.C");
    std::strcpy(oldSpec.currentKey, "A");
    scanActive = 1;
    EXPECT_EQ(select(oldSpec, -2, oldPattern, &oldSpec), 10);
    EXPECT_EQ(scanActive, 0);
    // The compared text stops at "OLD", so the test does not depend on which of the two names is
    // given first.
    EXPECT_NE(std::string(messageLine).find(" Variable portion of OLD*.C duplicated for names OLD"),
              std::string::npos)
        << messageLine;
}

}  // namespace
