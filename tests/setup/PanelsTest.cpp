// The tab stop, video, customize and keyword panels on a headless screen.

#include "SetupFixture.h"

#include "settings/SettingsBlock.h"
#include "setup/CustomizeSetup.h"
#include "setup/KeywordSetup.h"
#include "setup/TabStopSetup.h"
#include "setup/VideoSetup.h"

#include <cstring>
#include <string>

namespace {

// Plays scripted keys into four setup panels and checks the stored settings and the drawn screen.
// A script has to be queued before its panel is opened, because the panel call reads keys until it
// ends. A bare Enter accepts the value shown, while a text line replaces it first. SetUp keeps a
// copy of the parameter image, against which the Escape tests compare the result.
class PanelsTest : public SetupFixture {
protected:
    void SetUp() override {
        // The base class prepares the settings first; a copy taken earlier would not match what
        // the panels start from.
        SetupFixture::SetUp();
        before = parameterImage;
    }
    bool unchanged() { return std::memcmp(&before, &parameterImage, sizeof before) == 0; }
    ParameterFile before;
};

TEST_F(PanelsTest, TabStopPanel) {
    script("text YES\nkey enter\ntext 1\nkey enter\nkey a\ntext 10 every 5\nkey enter\n"
           "text 6-10-12\nkey enter\nkey a\ntext 6 6,73-80\nkey enter\nkey enter\n");
    // The entries "1" and "6-10-12" are refused, and the "key a" after each dismisses the message
    // before the field is asked again.
    editTabStopSetup();
    EXPECT_STREQ(settings.tabStopsText, "10 EVERY 5");
    // Only the 10 counts as a tab stop; the repeat of 5 is kept apart in tabInterval.
    EXPECT_EQ(settings.tabStopCount, 1);
    EXPECT_EQ(settings.tabInterval, 5);
    EXPECT_STREQ(settings.excludeColumnPairsText, "6-6 73-80 ");
    // The count is of column numbers, not pairs: 6, 6, 73 and 80 make four.
    EXPECT_EQ(settings.excludeColumnCount, 4);
    EXPECT_EQ(textAt(1, 1), "      T a b   S t o p   S e t u p");
    EXPECT_EQ(textAt(1, 8), " Skip Equal Dir Scan Members: YES");
}

TEST_F(PanelsTest, EscapeAtTheLastFieldUndoesThePanel) {
    script("text YES\nkey enter\ntext 4 8\nkey enter\ntext 2-3\nkey enter\nkey esc\n");
    editTabStopSetup();
    EXPECT_TRUE(unchanged());
    // This Escape comes at the fifth field, before the number characters are reached, and after
    // accepting only the values shown.
    script("key enter\nkey enter\nkey enter\nkey enter\nkey esc\n");
    editCustomizeSetup();
    EXPECT_TRUE(unchanged());
}

TEST_F(PanelsTest, VideoResetsTheResultsLayout) {
    // These three start at values other than the expected ones, so the checks pass only if the
    // panel writes them.
    settings.splitMode = 1;
    settings.lineNumbers = 1;
    settings.controllingSide = 1;
    script("text NO\nkey enter\ntext YES\nkey enter\n");
    editVideoSetup();
    EXPECT_EQ(settings.initialMouseScrollingIndex, 0);
    EXPECT_STREQ(settings.resultsScrollBar, "YES");
    EXPECT_EQ(settings.splitMode, 3);
    EXPECT_EQ(settings.lineNumbers, 0);
    EXPECT_EQ(settings.controllingSide, 0);
}

TEST_F(PanelsTest, CustomizeNumberCharacters) {
    // Seven Enters pass the fields ahead of the number characters.
    const std::string fields = "key enter\nkey enter\nkey enter\nkey enter\nkey enter\nkey enter\nkey enter\n";
    script(fields + "text +-123.456,7890\nkey enter\n");
    editCustomizeSetup();
    EXPECT_STREQ(settings.numberCharacters, "+-123.456,7890");
    // The word "none" is stored as an empty text, not as typed.
    script(fields + "text none\nkey enter\n");
    editCustomizeSetup();
    EXPECT_STREQ(settings.numberCharacters, "");
    // Ctrl+Enter accepts the remaining fields at once, so no further Enters are scripted.
    script("text YES\nkey enter\nkey ctrl+enter\n");
    editCustomizeSetup();
    EXPECT_EQ(settings.ignoreCapitalizationIndex, 1);
}

TEST_F(PanelsTest, KeywordEntriesThroughThePanel) {
    // A first entry; the next, new one is left with Escape at Keyword(s)
    // and dropped by END.
    script("text YES\nkey enter\nkey enter\ntext BEGIN END\nkey enter\nkey enter\nkey enter\nkey enter\nkey enter\n"
           "key esc\nkey enter\n");
    editKeywordSetup();
    EXPECT_EQ(settings.keywordCount, 1);
    EXPECT_EQ(settings.keywordProcessingIndex, 1);
    // The keywords were typed without a trailing blank; the stored text has one, which makes the
    // length 10.
    EXPECT_EQ(std::string(settings.keywordPool), "BEGIN END ");
    EXPECT_EQ(settings.keywordLength[1], 10);
    // A REPLACE entry after it asks for its replacement.
    script("key enter\nkey enter\nkey enter\nkey enter\nkey enter\nkey enter\nkey enter\n"
           "text Old\nkey enter\nkey enter\ntext REPLACE\nkey enter\nkey enter\nkey enter\ntext New\nkey enter\n"
           "key esc\nkey enter\n");
    // The first seven Enters pass the two leading fields and the five of entry 1, which brings up
    // a new entry 2.
    editKeywordSetup();
    EXPECT_EQ(settings.keywordCount, 2);
    EXPECT_EQ(std::string(settings.keywordPool), "BEGIN END Old ");
    EXPECT_EQ(std::string(settings.replacementPool), "New");
    // The action is the five-bit field from bit 2, and 3 is REPLACE.
    EXPECT_EQ(settings.keywordAttributes[2] >> 2 & 0x1F, 3);
    // The panel had already moved on to a new third entry, which is shown in the count but not
    // kept.
    EXPECT_EQ(textAt(55, 1), "- 3 of 3");
    // Escape at Command undoes the panel.
    const ParameterFile kept = parameterImage;
    script("key enter\nkey enter\ntext CHANGED\nkey enter\nkey enter\nkey enter\nkey enter\nkey enter\nkey esc\n"
           "key esc\n");
    // The first Escape leaves the next entry for Command, and the second undoes the change to
    // entry 1.
    editKeywordSetup();
    EXPECT_EQ(std::memcmp(&kept, &parameterImage, sizeof kept), 0);
}

TEST_F(PanelsTest, NewKeywordPanelShowsAnEmptyEntry) {
    script("key enter\nkey enter\nkey up\nkey enter\n");
    // Up at Keyword(s) returns to Command, where Enter takes END.
    editKeywordSetup();
    EXPECT_EQ(textAt(55, 1), "- 1 of 1");
    EXPECT_EQ(textAt(31, 7), "COLLECTION");
    EXPECT_EQ(textAt(31, 8), "IGNORE");
    EXPECT_EQ(textAt(31, 4), "END");
    // The empty entry was shown as 1 of 1, yet leaving the panel drops it.
    EXPECT_EQ(settings.keywordCount, 0);
}

}  // namespace
