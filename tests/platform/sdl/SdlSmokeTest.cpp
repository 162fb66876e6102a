// The SDL back end on SDL's offscreen video driver: no display needed. It
// opens the frame, draws coloured text through a presentation space, reads
// back what the window shows, and sends keys, the help request's overlay
// and the close button through SDL's own event queue.

#include "platform/core/Platform.h"
#include "platform/sdl/SdlBackend.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// LeakSanitizer: SDL's video drivers and fontconfig keep caches for the
// whole process; the suppressions name only those libraries.
extern "C" const char* __lsan_default_suppressions() {
    static std::string text;
    if (text.empty()) {
        if (std::FILE* f = std::fopen(MARBLISK_SOURCE_DIR "/tests/platform/lsan.supp", "r")) {
            char buffer[512];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
            std::fclose(f);
        }
    }
    return text.c_str();
}

namespace {

// Records the characters and commands that reach the client window, and
// ends the message loop at each.
class Recorder : public IHandler {
public:
    std::vector<int> characters;
    std::vector<uint16_t> commands;

protected:
    bool dispatchHandlerEvent(IEvent& event) override {
        if (event.eventId() == WM_CHAR) {
            IKeyboardEvent key(event);
            if (key.isUpTransition() || !key.carriesCharacter()) return false;
            characters.push_back(static_cast<uint8_t>(key.character()));
        } else if (event.eventId() == WM_SYSCOMMAND) {
            commands.push_back(ICommandEvent(event).commandId());
        } else {
            return false;
        }
        IThread::current().stopProcessingMsgs();
        return true;
    }
};

// Ends a loop that would otherwise wait for input that never comes.
class LoopGuard : public ITimerFn {
public:
    void timerExpired(uint64_t) override { IThread::current().stopProcessingMsgs(); }
};

void pushKey(SDL_Scancode scancode, SDL_Keycode sym, const char* text = nullptr) {
    SDL_Event e{};
    e.type = e.key.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = KMOD_NUM;
    SDL_PushEvent(&e);
    if (text) {
        SDL_Event t{};
        t.type = SDL_TEXTINPUT;
        std::snprintf(t.text.text, sizeof t.text.text, "%s", text);
        SDL_PushEvent(&t);
    }
}

bool isYellowish(uint32_t rgb) {
    return ((rgb >> 16) & 0xFF) > 0xC0 && ((rgb >> 8) & 0xFF) > 0xC0 && (rgb & 0xFF) < 0x60;
}

} // namespace

class SdlSmoke : public testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string reason;
        std::unique_ptr<SdlBackend> backend = SdlBackend::open(reason);
        ASSERT_TRUE(backend) << reason;
        sdl = backend.get();
        installBackend(std::move(backend));
    }

    SdlSmoke() : client(1200, &frame, &frame) {
        frame.setClient(&client);
        frame.moveSizeToClient(IRectangle(40, 40, 40 + 80 * cellWidth, 40 + 25 * cellHeight));
        frame.show();
        client.setFocus();
        recorder.handleEventsFor(&client);
    }
    ~SdlSmoke() override { recorder.stopHandlingEventsFor(&client); }

    // Runs the loop until the recorder stops it (or a second has passed).
    void runUntilRecorded() {
        ITimer guard;
        guard.start(std::make_shared<LoopGuard>(), 1000);
        runMessageLoop();
        guard.stop();
    }

    static constexpr int cellWidth = 9, cellHeight = 18, descender = 3; // System VIO, 11 points
    static SdlBackend* sdl;
    IFrameWindow frame{1000};
    IWindow client;
    Recorder recorder;
};
SdlBackend* SdlSmoke::sdl = nullptr;

TEST_F(SdlSmoke, ColouredTextIsShownInTheWindow) {
    ASSERT_TRUE(sdl);
    HPS ps = WinGetPS(&client);
    GpiSetMix(ps, FM_OVERPAINT);
    GpiSetBackMix(ps, BM_OVERPAINT);
    GpiSetColor(ps, CLR_YELLOW);
    GpiSetBackColor(ps, CLR_DARKBLUE);
    // "W", a blank and a full block in the top row.
    GpiCharStringAt(ps, IPoint(0, 24 * cellHeight + descender), 3, "W \xDB");
    WinReleasePS(ps);
    sdl->waitForInput(0);

    int yellow = 0, blue = 0;
    for (int y = 0; y < cellHeight; ++y)
        for (int x = 0; x < cellWidth; ++x) {
            const uint32_t p = sdl->shownPixel(x, y);
            if (p == 0x000080) ++blue;
            else if (isYellowish(p)) ++yellow;
        }
    EXPECT_GT(yellow, 5) << "the W drew its glyph";
    EXPECT_GT(blue, 40) << "on the dark blue background";
    for (int y = 0; y < cellHeight; ++y)
        for (int x = cellWidth; x < 2 * cellWidth; ++x)
            ASSERT_EQ(sdl->shownPixel(x, y), 0x000080u) << "the blank cell is all background, at " << x << "," << y;
    EXPECT_EQ(sdl->shownPixel(2 * cellWidth + 4, cellHeight / 2), 0xFFFF00u) << "the full block is all ink";
    EXPECT_NE(sdl->shownPixel(4, cellHeight + 4), 0x000080u) << "the row below was not drawn";
}

TEST_F(SdlSmoke, TypedKeysReachTheFocusWindowOnce) {
    pushKey(SDL_SCANCODE_A, 'a', "a");
    runUntilRecorded();
    pushKey(SDL_SCANCODE_KP_7, SDLK_KP_7, "7");
    runUntilRecorded();
    pushKey(SDL_SCANCODE_APOSTROPHE, 0xE4, "\xC3\xA4");
    runUntilRecorded();
    runUntilRecorded();
    EXPECT_EQ(recorder.characters, (std::vector<int>{'a', '7', 0xC3, 0xA4}));
}

TEST_F(SdlSmoke, TheHelpOverlayTakesTheEscapeThatClosesIt) {
    sdl->waitForInput(0);
    const uint32_t before = sdl->shownPixel(40 * cellWidth, 12 * cellHeight + 2);
    sdl->helpPanelShown(9000);
    sdl->waitForInput(0);
    EXPECT_TRUE(sdl->helpShown());
    EXPECT_EQ(sdl->shownPixel(40 * cellWidth, 12 * cellHeight + 2), 0xCCCCCCu) << "the box's pale grey";

    pushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    sdl->waitForInput(0);
    EXPECT_FALSE(sdl->helpShown());
    EXPECT_EQ(sdl->shownPixel(40 * cellWidth, 12 * cellHeight + 2), before) << "the screen shows again";

    // The Escape never reached the window below; the next key does.
    pushKey(SDL_SCANCODE_B, 'b', "b");
    runUntilRecorded();
    EXPECT_EQ(recorder.characters, (std::vector<int>{'b'}));
}

TEST_F(SdlSmoke, TheCloseButtonBecomesTheCloseCommand) {
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = sdl->sdlWindowId();
    SDL_PushEvent(&close);
    runUntilRecorded();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    runUntilRecorded();
    EXPECT_EQ(recorder.commands, (std::vector<uint16_t>{SC_CLOSE, SC_CLOSE}));
    EXPECT_TRUE(recorder.characters.empty());
}
