#pragma once
// Beeps as short tones through SDL audio. The audio device is opened at the
// first beep; when there is none the beeps are silent. Window thread only.

#include <cstdint>
#include <vector>

// The samples (signed 16-bit, one channel) of a square-wave tone, faded in
// and out over a few milliseconds so it starts and ends without a click.
// The frequency is kept within 37..32767 Hz and the length within 0..5000 ms.
std::vector<int16_t> makeTone(int frequency, int milliseconds, int sampleRate);

class SdlBeeper {
public:
    SdlBeeper() = default;
    ~SdlBeeper();
    SdlBeeper(const SdlBeeper&) = delete;
    SdlBeeper& operator=(const SdlBeeper&) = delete;

    // Queues the tone and returns at once; tones queued one after another
    // play one after another.
    void beep(int frequency, int milliseconds);
    bool hasDevice() const { return device != 0; }
    // Closes the device (before SDL itself stops); a later beep opens none.
    void close();

private:
    bool open();

    bool tried = false;
    bool audioStarted = false;
    uint32_t device = 0;
    int sampleRate = 0;
};
