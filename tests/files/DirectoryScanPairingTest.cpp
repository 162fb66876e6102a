// Pairing the sides of a directory scan: the step and the scan state.

#include "files/DirectoryScan.h"
#include "files/FileSpec.h"
#include "files/ScanPairing.h"

#include "files/ScanPositions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using directoryScan::advanceScan;
using directoryScan::commonScanKey;

// A pattern side with its key and, when next is not empty, a next key.
void side(FileSpec& spec, const char* pattern, const char* key, const char* next) {
    spec.isPattern = 1;
    std::strcpy(spec.namePattern, pattern);
    std::strcpy(spec.currentKey, key);
    std::strcpy(spec.currentName, "name");
    std::strcpy(spec.nextKey, next);
    // The "next-" prefix makes a step visible: after moving to key C, currentName reads "next-C",
    // so a test can tell a name that was stepped to from one that was filled in.
    std::strcpy(spec.nextName, (std::string("next-") + next).c_str());
    spec.hasNext = next[0] != '\0';
}

// The new side is behind (A before B), so it steps to C. Old stays on B, which is now smaller than
// C, so it takes C as its key and its name is built from its own pattern: OLD*.C with C gives
// OLDC.C.
TEST(AdvanceScan, TheSideBehindStepsAndALaggingSideTakesTheOthersKey) {
    FileSpec old, neu;
    side(old, "OLD*.C", "B", "D");
    side(neu, "NEW*.C", "A", "C");
    EXPECT_EQ(advanceScan(old, neu), 1);
    EXPECT_STREQ(neu.currentKey, "C");
    EXPECT_STREQ(neu.currentName, "next-C");
    EXPECT_STREQ(old.currentKey, "C") << "old did not step, then had the smaller key";
    EXPECT_STREQ(old.currentName, "OLDC.C");
}

TEST(AdvanceScan, EqualKeysStepBothAndNothingLeftEndsTheScan) {
    FileSpec old, neu;
    side(old, "OLD*.C", "b", "C");
    side(neu, "NEW*.C", "B", "c");
    EXPECT_EQ(advanceScan(old, neu), 1);
    EXPECT_STREQ(old.currentKey, "C");
    EXPECT_STREQ(neu.currentKey, "c");

    // Neither side can move here: old has no next key, and b equals B when case is ignored. The
    // result is 0 and both current names stay as they were.
    side(old, "OLD*.C", "B", "");
    side(neu, "NEW*.C", "B", "b");  // a next key equal to the current one is no step
    EXPECT_EQ(advanceScan(old, neu), 0);
    EXPECT_STREQ(old.currentName, "name");
    EXPECT_STREQ(neu.currentName, "name");
}

TEST(AdvanceScan, OnlyThePatternSideSteps) {
    FileSpec pattern, plain;
    side(pattern, "OLD*.C", "A", "B");
    side(plain, "*.C", "A", "Z");
    // This overrides the flag set by side(). The plain side keeps key A although it holds a next
    // key Z.
    plain.isPattern = 0;
    EXPECT_EQ(advanceScan(pattern, plain), 1);
    EXPECT_STREQ(pattern.currentKey, "B");
    EXPECT_STREQ(plain.currentKey, "A");
    EXPECT_EQ(advanceScan(plain, pattern), 0) << "no next key left on the pattern side";
}

TEST(CommonScanKey, TellsWhetherAndWhereAScanStarts) {
    struct Case {
        int32_t oldPattern, newPattern;
        const char* oldKey;
        const char* newKey;
        int32_t state;
        const char* common;
    };
    const Case cases[] = {
        {0, 0, "A", "A", 0, "-"},
        {1, 1, "A", "B", 1, "-"},
        {1, 1, "foo", "FOO", 2, "foo"},
        {1, 0, "X", "Y", 2, "X"},
        {0, 1, "X", "Y", 2, "Y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.oldKey) + " " + c.newKey);
        oldSpec.isPattern = c.oldPattern;
        newSpec.isPattern = c.newPattern;
        std::strcpy(oldSpec.currentKey, c.oldKey);
        std::strcpy(newSpec.currentKey, c.newKey);
        // The "-" shows whether the buffer was written. It survives states 0 and 1, and state 2
        // replaces it with the common key, in the old side's spelling when both are patterns.
        char common[fileNameSize] = "-";
        EXPECT_EQ(commonScanKey(common), c.state);
        EXPECT_STREQ(common, c.common);
        EXPECT_EQ(commonScanKey(nullptr), c.state);
    }
    forgetScanPositions();
}

}  // namespace
