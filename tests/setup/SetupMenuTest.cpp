// The setup menu on a headless screen: the break character and its sample
// row, Enter and Escape, the panel keys and the clicks on the menu lines.

#include "SetupFixture.h"

#include "settings/SettingsBlock.h"
#include "setup/SetupHelpPanel.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

namespace {

class SetupMenuTest : public SetupFixture {
protected:
    // The character the sample row repeats after ">>>>>" and the line.
    std::string sampleBreakRow() { return rowText(20).substr(7, 7 + 50); }
};

TEST_F(SetupMenuTest, MenuScreen) {
    script("key esc\n");
    runSetupMenu(*menu);
    EXPECT_EQ(textAt(1, 1), " S e t u p   M e n u");
    EXPECT_EQ(seen(1, 1).second, 0x70);
    EXPECT_EQ(textAt(1, 3), " Press 1 ...  to change Printer control codes.");
    EXPECT_EQ(textAt(1, 10), "       ENTER  to accept current setups");
    EXPECT_EQ(textAt(1, 25), " ENTER-Accept   1-6 See Menu   SPACE-break");
    // The sample: a changed line whose gaps keep the Normal colour.
    EXPECT_EQ(textAt(8, 16), "00122\xB3 This is a changed line.");
    EXPECT_EQ(seen(8, 16).second, 0x1E);
    EXPECT_EQ(seen(13, 16).second, 0x1F);
    EXPECT_EQ(seen(15, 16).second, 0x1E);
    EXPECT_EQ(seen(19, 16).second, 0x1F);
    EXPECT_EQ(textAt(8, 23), "00302\xB3 This is a changed word.");
    EXPECT_EQ(seen(24, 23).second, 0x1F);
    EXPECT_EQ(seen(25, 23).second, 0x1E);
    EXPECT_EQ(setupHelpPanel, 9000);
}

TEST_F(SetupMenuTest, SpaceStepsTheBreakCharacterAndEscapeDropsIt) {
    struct Case {
        const char* keys;
        char shown;
    } cases[] = {
        {"key space\n", '\t'},
        {"key space\nkey space\n", ' '},
        {"key space\nkey space\nkey space\n", '-'},
        {"key down\n", '\t'},
        {"key left\nkey up\n", ' '},
        {"key f9\n", '-'},
    };
    for (const Case& c : cases) {
        settings.breakCharacter = '-';
        activeBreakCharacter = '-';
        script(std::string(c.keys) + "key esc\n");
        runSetupMenu(*menu);
        EXPECT_EQ(sampleBreakRow(), ">>>>>\xB3 " + std::string(50, c.shown)) << c.keys;
        EXPECT_EQ(activeBreakCharacter, '-') << c.keys;
        EXPECT_EQ(settings.breakCharacter, '-') << c.keys;
    }
}

TEST_F(SetupMenuTest, EnterStoresTheBreakCharacterAndWritesTheParameterFile) {
    char directory[] = "/tmp/marblisk-setup-XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    const std::string path = std::string(directory) + "/ksilbram.prm";
    openParameterFile(path.c_str(), true);
    settings.breakCharacter = '-';
    activeBreakCharacter = '-';
    script("key space\nkey enter\n");
    runSetupMenu(*menu);
    EXPECT_EQ(settings.breakCharacter, '\t');
    closeParameterFile();
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), sizeof(ParameterFile));
    EXPECT_EQ(bytes[offsetof(SettingsBlock, breakCharacter)], '\t');
    std::filesystem::remove_all(directory);
}

TEST_F(SetupMenuTest, FunctionKeysOpenThePanelsLikeDigits) {
    // F2 opens the colour page: Space there picks the next scheme.
    script("key f2\nkey space\nkey enter\nkey esc\n");
    runSetupMenu(*menu);
    EXPECT_EQ(settings.colorScheme, 1);
    // '6' and F6 open the keyword setup, whose Escape undoes its changes.
    for (const char* key : {"key 6\n", "key f6\n"}) {
        script(std::string(key) + "text YES\nkey enter\nkey esc\nkey esc\nkey esc\n");
        runSetupMenu(*menu);
        EXPECT_STREQ(settings.keywordProcessing, "NO") << key;
    }
    // A panel left with its last field keeps its values in memory.
    script("key 3\ntext NO\nkey enter\nkey enter\nkey esc\n");
    runSetupMenu(*menu);
    EXPECT_STREQ(settings.initialMouseScrolling, "NO");
}

TEST_F(SetupMenuTest, ClicksOnTheMenuLines) {
    settings.breakCharacter = '-';
    activeBreakCharacter = '-';
    // Column 31 of the SPACE line is outside the menu's lines.
    script("click 31 9\nclick 10 9\nclick 30 10\n");
    runSetupMenu(*menu);
    EXPECT_EQ(settings.breakCharacter, '\t');
    // Row 4 is the colour item.
    script("click 8 4\nkey space\nkey space\nkey enter\nkey esc\n");
    runSetupMenu(*menu);
    EXPECT_EQ(settings.colorScheme, 2);
}

TEST_F(SetupMenuTest, BatchModeLeavesTheMenuAsEscape) {
    batchMode = 1;
    settings.breakCharacter = '-';
    activeBreakCharacter = '\t';
    script("");
    runSetupMenu(*menu);
    EXPECT_EQ(activeBreakCharacter, '-');
    batchMode = 0;
}

}  // namespace
