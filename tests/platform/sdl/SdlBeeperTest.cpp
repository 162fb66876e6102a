/*
 * Judges makeTone by its returned samples alone: vector size stands for duration, sign changes for
 * pitch and peak values for fade and volume, so nothing has to be played. SdlBeeper itself runs in
 * one test, under a driver name SDL does not know, where beep must return normally and leave no
 * device open.
 */
#include "platform/sdl/SdlBeeper.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Zero counts as positive, so 0, -5, 0 gives two changes; an empty vector gives none.
int signChanges(const std::vector<int16_t>& samples) {
    int changes = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        if ((samples[i] < 0) != (samples[i - 1] < 0)) ++changes;
    return changes;
}

} // namespace

TEST(SdlBeeper, TonesHaveTheirLengthAndPitch) {
    const struct {
        int frequency, milliseconds, rate;
        size_t samples;
        int halfPeriods; // sign changes expected, give or take one
    } cases[] = {
        {100, 100, 22050, 2205, 19},     // the mouse chord's beep
        {1000, 50, 44100, 2205, 99},
        {440, 1000, 8000, 8000, 879},
        {1, 100, 22050, 2205, 7},         // below the lowest pitch: 37 Hz
        {11025, 10, 22050, 220, 219},     // half the sample rate: every sample flips
        {100000, 10, 200000, 2000, 655},  // above the highest pitch: 32767 Hz
    };
    for (const auto& c : cases) {
        const std::vector<int16_t> tone = makeTone(c.frequency, c.milliseconds, c.rate);
        EXPECT_EQ(tone.size(), c.samples) << c.frequency;
        // Between n half periods lie n - 1 changes: 100 Hz for 100 ms is 10 periods, 20 halves, 19
        // changes.
        EXPECT_NEAR(signChanges(tone), c.halfPeriods, 1) << c.frequency;
    }
}

TEST(SdlBeeper, TonesFadeAndAreBounded) {
    const std::vector<int16_t> tone = makeTone(500, 200, 22050);
    ASSERT_FALSE(tone.empty());
    EXPECT_LT(std::abs(tone.front()), 200);
    EXPECT_LT(std::abs(tone.back()), 200);
    int loudest = 0;
    for (int16_t s : tone) loudest = std::max(loudest, std::abs(int(s)));
    EXPECT_GT(loudest, 3000);
    EXPECT_LT(loudest, 16000);

    EXPECT_TRUE(makeTone(500, 0, 22050).empty());
    EXPECT_TRUE(makeTone(500, -5, 22050).empty());
    EXPECT_TRUE(makeTone(500, 100, 0).empty());
    EXPECT_EQ(makeTone(500, 60000, 1000).size(), 5000u) << "a long beep is cut to five seconds";
    EXPECT_EQ(makeTone(500, 1, 22050).size(), 22u);
}

TEST(SdlBeeper, WithoutAnAudioDeviceBeepsAreSilent) {
    // Set before the beeper exists, so whichever call opens the device sees the name.
    setenv("SDL_AUDIODRIVER", "marblisk-no-such-driver", 1);
    SdlBeeper beeper;
    beeper.beep(440, 20);
    EXPECT_FALSE(beeper.hasDevice());
    beeper.beep(440, 20);
}
