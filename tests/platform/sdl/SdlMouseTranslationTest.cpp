#include "platform/sdl/SdlMouseTranslation.h"

#include <SDL2/SDL_mouse.h>
#include <gtest/gtest.h>

TEST(SdlMouseTranslation, ButtonsAndPositionsInTheLayersTerms) {
    EXPECT_EQ(buttonOf(SDL_BUTTON_LEFT), 0);
    EXPECT_EQ(buttonOf(SDL_BUTTON_RIGHT), 1);
    EXPECT_EQ(buttonOf(SDL_BUTTON_MIDDLE), 2);
    EXPECT_EQ(buttonOf(SDL_BUTTON_X1), -1);
    EXPECT_EQ(buttonOf(SDL_BUTTON_X2), -1);
    // The top pixel row of a 400-pixel client is y 399, the bottom one y 0.
    EXPECT_EQ(clientPointOf(10, 0, 400), IPoint(10, 399));
    EXPECT_EQ(clientPointOf(0, 399, 400), IPoint(0, 0));
    // Outside the window (a captured pointer) the numbers go on.
    EXPECT_EQ(clientPointOf(-5, 410, 400), IPoint(-5, -11));
}

TEST(SdlMouseTranslation, TheVirtualPointerFollowsMovesAndStaysOnTheDesktop) {
    SdlVirtualPointer pointer;
    pointer.setDesktop(IRectangle(0, 0, 1024, 768));
    const IRectangle client(100, 200, 820, 650); // 720 x 450 on the desktop

    pointer.followWindow(0, 449, client);
    EXPECT_EQ(pointer.position(), IPoint(100, 200)) << "the client's lower left pixel";
    EXPECT_EQ(pointer.positionIn(client), IPoint(0, 0));

    // Relative moves: SDL's y grows downward, the layer's upward.
    pointer.moveTo(IPoint(512, 384));
    pointer.moveBy(27, -18);
    EXPECT_EQ(pointer.position(), IPoint(539, 402));
    EXPECT_EQ(pointer.positionIn(client), IPoint(439, 202));

    const struct {
        int dx, dy;
        IPoint expected;
    } pushes[] = {
        {-5000, 0, {0, 402}},
        {0, -5000, {0, 767}},
        {5000, 5000, {1023, 0}},
    };
    for (const auto& p : pushes) {
        pointer.moveBy(p.dx, p.dy);
        EXPECT_EQ(pointer.position(), p.expected) << p.dx << "," << p.dy;
    }
    pointer.moveTo(IPoint(-3, 9999));
    EXPECT_EQ(pointer.position(), IPoint(0, 767)) << "the program's position is kept on the desktop too";
}
