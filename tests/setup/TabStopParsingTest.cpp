// The tab stop and exclude column texts: what they parse to, the rebuilt
// texts, and the values refused.

#include "common/MessageLine.h"
#include "settings/SettingsBlock.h"
#include "settings/SettingsDefaults.h"
#include "setup/TabStopParsing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Only the first tabStopCount entries count as stops, so whatever the array holds beyond them
// can't fail a comparison.
std::vector<int32_t> stops() {
    return std::vector<int32_t>(settings.tabStops, settings.tabStops + settings.tabStopCount);
}

// Blanks and commas both separate stops, E stands for EVERY, and a text without an interval gets
// 1. The list ends at ten stops: in the long case the eleventh, 22, is dropped together with the
// EVERY 4 behind it, so the interval is 1. A number after the interval is dropped too, so "4 EVERY
// 6 9" leaves one stop.
TEST(TabStopParsing, AcceptedStops) {
    struct Case {
        const char* typed;
        std::vector<int32_t> stops;
        int32_t interval;
        const char* text;
    } cases[] = {
        {"10 EVERY 5", {10}, 5, "10 EVERY 5"},
        {"EVERY 8", {}, 8, "EVERY 8"},
        {"8,16,24", {8, 16, 24}, 1, "8 16 24 EVERY 1"},
        {"", {}, 1, "EVERY 1"},
        {"E 3", {}, 3, "EVERY 3"},
        {"2 4 6 8 10 12 14 16 18 20 22 EVERY 4", {2, 4, 6, 8, 10, 12, 14, 16, 18, 20}, 1,
         "2 4 6 8 10 12 14 16 18 20 EVERY 1"},
        {"4 EVERY 6 9", {4}, 6, "4 EVERY 6"},
        {"319", {319}, 1, "319 EVERY 1"},
    };
    for (const Case& c : cases) {
        resetSettingsToDefaults();
        EXPECT_TRUE(parseTabStops(c.typed)) << c.typed;
        EXPECT_EQ(stops(), c.stops) << c.typed;
        EXPECT_EQ(settings.tabInterval, c.interval) << c.typed;
        EXPECT_STREQ(settings.tabStopsText, c.text) << c.typed;
        // Without stops the last stop is 1, as for "EVERY 8"; with "8,16,24" it is 24.
        EXPECT_EQ(settings.lastTabStop, c.stops.empty() ? 1 : c.stops.back()) << c.typed;
    }
}

// 1 and 320 lie just outside the accepted range, whose ends 2 and 319 pass above. Stops must rise
// strictly, which rules out both "5 5" and "8 4", and the last text exceeds a 32-bit integer.
TEST(TabStopParsing, RefusedStopsKeepTheText) {
    for (const char* typed : {"1", "5 5", "320", "EVERY 0", "abc", "8 4", "99999999999"}) {
        resetSettingsToDefaults();
        // A copy is needed here, since a pointer to the setting would only be compared with itself
        // afterwards.
        const std::string before = settings.tabStopsText;
        clearMessageLine();
        EXPECT_FALSE(parseTabStops(typed)) << typed;
        EXPECT_STREQ(messageLine, "Bad tab stop") << typed;
        EXPECT_EQ(before, settings.tabStopsText) << typed;
    }
    clearMessageLine();
}

// Texts count columns from 1, the stored values from 0: "73-80" becomes 72 and 79. A pair may
// start on the column where the one before ended, but not earlier, and three numbers leave a pair
// half open. A sixth pair is dropped without an error.
TEST(TabStopParsing, ExcludeColumnPairs) {
    struct Case {
        const char* typed;
        bool ok;
        std::vector<int32_t> values;
        const char* text;
    } cases[] = {
        {"6 6,73-80", true, {5, 5, 72, 79}, "6-6 73-80 "},
        {"6-10 10-12", true, {5, 9, 9, 11}, "6-10 10-12 "},
        {"", true, {}, ""},
        {"6-10-12", false, {}, nullptr},
        {"6-6 5-9", false, {}, nullptr},
        {"10-6", false, {}, nullptr},
        {"0-4", false, {}, nullptr},
        {"x-4", false, {}, nullptr},
        {"1-1 2-2 3-3 4-4 5-5 6-6", true, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4}, "1-1 2-2 3-3 4-4 5-5 "},
    };
    for (const Case& c : cases) {
        resetSettingsToDefaults();
        // With tab expansion off the count would stay 0 and the comparison of the values would see
        // an empty list.
        settings.expandTabStopsIndex = 1;
        clearMessageLine();
        EXPECT_EQ(parseExcludeColumns(c.typed), c.ok) << c.typed;
        if (!c.ok) {
            EXPECT_STREQ(messageLine, "Bad Column Pair Specified.") << c.typed;
            // Refused cases have no expected text, only a null pointer, so the checks below don't
            // apply to them.
            continue;
        }
        EXPECT_EQ(std::vector<int32_t>(settings.excludeColumns, settings.excludeColumns + settings.excludeColumnCount),
                  c.values)
            << c.typed;
        EXPECT_STREQ(settings.excludeColumnPairsText, c.text) << c.typed;
    }
    clearMessageLine();
}

TEST(TabStopParsing, PairsWithoutTabExpansionAreKeptButNotApplied) {
    resetSettingsToDefaults();
    settings.expandTabStopsIndex = 0;
    EXPECT_TRUE(parseExcludeColumns("6-6 73-80"));
    EXPECT_EQ(settings.excludeColumnCount, 0);
    // Entry 2 is the start of the second pair, column 73 counted from 0: the numbers are stored
    // even though the count hides them.
    EXPECT_EQ(settings.excludeColumns[2], 72);
    EXPECT_STREQ(settings.excludeColumnPairsText, "6-6 73-80 ");
}

// With its zeros kept, a pair such as "00001-00002 " takes 12 characters, so the five pairs need
// 60 and the closing NUL.
TEST(TabStopParsing, RebuiltPairTextThatWouldNotFitIsRefused) {
    resetSettingsToDefaults();
    const std::string before = settings.excludeColumnPairsText;
    // Ten numbers written with leading zeros: the rebuilt text keeps them
    // and would need more than the setting holds.
    EXPECT_FALSE(parseExcludeColumns("00001 00002 00003 00004 00005 00006 00007 00008 00009 00010"));
    EXPECT_EQ(before, settings.excludeColumnPairsText);
    clearMessageLine();
}

}  // namespace
