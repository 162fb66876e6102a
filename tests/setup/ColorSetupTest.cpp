// The colour page on a headless screen: the schemes, the selected attribute
// and its nibbles, Home, Escape and the clicks.

#include "SetupFixture.h"

#include "settings/SettingsBlock.h"

#include <cstring>
#include <string>

namespace {

class ColorSetupTest : public SetupFixture {
protected:
    // Puts the first attribute in the top byte, so the expected words read in array order on any
    // machine: 1F 1E 70 17 is 0x1F1E7017.
    uint32_t attributes() {
        uint32_t word = 0;
        for (int i = 0; i < 4; ++i)
            word = word << 8 | settings.colorAttributes[i];
        return word;
    }
    // Each script has to end with a key or click that closes the page. Settings carry over to the
    // next run within a test.
    void run(const std::string& keys) {
        script(keys);
        runColorSetup(*colors);
    }
};

TEST_F(ColorSetupTest, SpaceStepsThroughTheSchemes) {
    std::string keys;
    // Eleven steps lead from scheme 0 to 11, the last; the single step in the second run wraps to
    // 0.
    for (int i = 0; i < 11; ++i)
        keys += "key space\n";
    run(keys + "key pgdn\nkey enter\n");
    EXPECT_EQ(settings.colorScheme, 11);
    EXPECT_EQ(attributes(), 0xF7F00FF8u);
    EXPECT_EQ(textAt(1, 1), " C o l o r   S e t u p - 12.1");
    EXPECT_EQ(seen(1, 1).second, 0x0F);
    EXPECT_EQ(seen(8, 9).second, 0xF7);
    run("key space\nkey enter\n");
    EXPECT_EQ(settings.colorScheme, 0);
    EXPECT_EQ(attributes(), 0x1F1E7017u);
}

TEST_F(ColorSetupTest, PageKeysMoveTheMarker) {
    run("key pgup\nkey enter\n");
    EXPECT_EQ(textAt(1, 12), " ===>  This is Soft        text.");
    EXPECT_EQ(textAt(1, 9), "       This is Normal      text.");
    EXPECT_EQ(colors->selectedAttribute, 3);
    run("key pgdn\nkey pgdn\nkey enter\n");
    EXPECT_EQ(colors->selectedAttribute, 2);
    EXPECT_EQ(textAt(1, 11).substr(0, 5), " ===>");
}

TEST_F(ColorSetupTest, ArrowsChangeOneNibbleWithWrap) {
    struct Case {
        const char* keys;
        uint8_t normal;
    } cases[] = {
        {"key up\n", 0x10},
        {"key down\n", 0x1E},
        {"key right\n", 0x2F},
        {"key left\n", 0x0F},
        {"key left\nkey left\n", 0xFF},
    };
    for (const Case& c : cases) {
        // Each case starts from 1F: up and down move the low nibble, F to 0 or E, left and right
        // the high one, 1 to 0 or 2, without a carry into the other.
        settings.colorAttributes[0] = 0x1F;
        run(std::string(c.keys) + "key enter\n");
        EXPECT_EQ(settings.colorAttributes[0], c.normal) << c.keys;
        EXPECT_EQ(settings.colorAttributes[1], 0x1E) << c.keys;
    }
    // The page shows the new Normal colour at once.
    EXPECT_EQ(seen(8, 9).second, 0xFF);
}

TEST_F(ColorSetupTest, HomeRestoresTheSchemeAndEscapeEverything) {
    settings.colorScheme = 3;
    std::memcpy(settings.colorAttributes, colorSchemes[3], 4);
    // Up turns 70 into 71 and Left turns the second attribute 7F into 6F; Home takes back both,
    // not only the selected one.
    run("key up\nkey pgdn\nkey left\nkey home\nkey enter\n");
    EXPECT_EQ(settings.colorScheme, 3);
    EXPECT_EQ(attributes(), 0x707F0778u);
    run("key space\nkey space\nkey up\nkey esc\n");
    EXPECT_EQ(settings.colorScheme, 3);
    EXPECT_EQ(attributes(), 0x707F0778u);
}

TEST_F(ColorSetupTest, Clicks) {
    // Rows 5 to 8 do nothing; the sample lines select; row 3 is Space and
    // row 4 Enter.
    run("click 10 6\nclick 10 11\nkey up\nclick 20 3\nclick 30 4\n");
    EXPECT_EQ(colors->selectedAttribute, 2);
    EXPECT_EQ(settings.colorScheme, 1);
    // The colours of scheme 1 show that the step to it replaced the change made by Up.
    EXPECT_EQ(attributes(), 0x303F7037u);
}

}  // namespace
