/*
 * Synthesises square-wave tones in memory and queues them on an SDL device that plays without a
 * callback. beep() goes through open(), which makes a single attempt and keeps the outcome in
 * tried and device. The rate found there decides how many samples makeTone() builds, so open() has
 * to come first.
 */
#include "platform/sdl/SdlBeeper.h"

#include <SDL2/SDL.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {
constexpr int16_t amplitude = 6000;
constexpr int fadeMilliseconds = 3;
// Whether the machine has anything to play a tone on: a sound server's
// socket or a sound card. Without one, opening SDL audio only makes the
// sound library complain on standard error.
bool soundDeviceLikely() {
    if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        const std::string dir = runtime;
        for (const char* socket : {"/pulse/native", "/pipewire-0"})
            if (access((dir + socket).c_str(), F_OK) == 0) return true;
    }
    return access("/dev/snd", F_OK) == 0;
}

} // namespace

std::vector<int16_t> makeTone(int frequency, int milliseconds, int sampleRate) {
    frequency = std::clamp(frequency, 37, 32767);
    milliseconds = std::clamp(milliseconds, 0, 5000);
    if (sampleRate <= 0) return {};
    const int64_t count = static_cast<int64_t>(sampleRate) * milliseconds / 1000;
    std::vector<int16_t> samples(static_cast<size_t>(count));
    // Each ramp is capped at half the tone so that the two never overlap: at 22050 Hz a ramp is 66
    // samples, but a 1 ms tone of 22 samples gets 11.
    const int64_t fade = std::max<int64_t>(std::min<int64_t>(static_cast<int64_t>(sampleRate) * fadeMilliseconds / 1000, count / 2), 1);
    for (int64_t i = 0; i < count; ++i) {
        // Which half of its period sample i lies in.
        const bool high = (i * 2 * frequency / sampleRate) % 2 == 0;
        const int64_t edge = std::min(i + 1, count - i);
        const int64_t level = edge < fade ? amplitude * edge / fade : amplitude;
        samples[static_cast<size_t>(i)] = static_cast<int16_t>(high ? level : -level);
    }
    return samples;
}

SdlBeeper::~SdlBeeper() {
    close();
}

void SdlBeeper::close() {
    if (device) SDL_CloseAudioDevice(device);
    device = 0;
    if (audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioStarted = false;
    // Makes a later open() return false instead of starting audio again.
    tried = true;
}

bool SdlBeeper::open() {
    if (tried) return device != 0;
    // Set before the attempt, so a failure is not retried at every beep.
    tried = true;
    if (!soundDeviceLikely() || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    audioStarted = true;
    SDL_AudioSpec wanted{};
    wanted.freq = 22050;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    SDL_AudioSpec obtained{};
    // No format changes are allowed, so SDL converts for the hardware and the samples stay 16-bit
    // mono.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (!device) return false;
    sampleRate = obtained.freq;
    // SDL opens a device paused; queued tones would stay silent without this.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void SdlBeeper::beep(int frequency, int milliseconds) {
    if (milliseconds <= 0 || !open()) return;
    const std::vector<int16_t> tone = makeTone(frequency, milliseconds, sampleRate);
    if (!tone.empty())
        SDL_QueueAudio(device, tone.data(), static_cast<Uint32>(tone.size() * sizeof(int16_t)));
}
