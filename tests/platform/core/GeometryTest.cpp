// Geometry at the limits of 32 bits: sums and differences saturate, so a
// frame placed (by a saved placement, say) at the far end of the coordinate
// range keeps its borders on the right side and its size, and nothing
// wraps around to the other end.

#include <limits>

#include "platform/headless/HeadlessFixture.h"

namespace {

constexpr int32_t most = std::numeric_limits<int32_t>::max();
constexpr int32_t least = std::numeric_limits<int32_t>::min();

TEST(Geometry, SumsAndDifferencesStopAtTheLimits) {
    EXPECT_EQ(IPoint(most - 1, least + 1) + IPoint(10, -10), IPoint(most, least));
    EXPECT_EQ(IPoint(least, most) - IPoint(1, -1), IPoint(least, most));
    EXPECT_EQ(ISize(most, 5) + ISize(1, 5), ISize(most, 10));
    EXPECT_EQ(IRectangle(IPoint(most - 5, 0), ISize(100, 10)), IRectangle(most - 5, 0, most, 10));
    EXPECT_EQ(IRectangle(least, least, most, most).width(), most);
    EXPECT_EQ(IRectangle(least, least, most, most).size(), ISize(most, most));
    EXPECT_EQ(IRectangle(0, 0, 10, 10).movedBy(IPoint(least, most)), IRectangle(least, most - 0, least + 10, most));
    // Ordinary values are untouched.
    EXPECT_EQ(IRectangle(IPoint(-5, 7), ISize(20, 30)).movedBy(IPoint(3, -4)), IRectangle(-2, 3, 18, 33));
}

// Mouse messages carry 16-bit positions: one beyond them is held at the end
// on its own side, so a pointer far off a window is still seen off it on
// that side.
TEST(Geometry, MousePositionsBeyondSixteenBitsStayOnTheirSide) {
    const struct {
        IPoint given;
        IPoint carried;
    } cases[] = {
        {{40000, -40000}, {32767, -32768}},
        {{65536, 65536}, {32767, 32767}},
        {{most, least}, {32767, -32768}},
        {{-5, 700}, {-5, 700}},
    };
    for (const auto& c : cases) {
        IMouseEvent event(IEvent(nullptr, WM_MOUSEMOVE, mousePositionParameter(c.given), IEventParameter()));
        EXPECT_EQ(event.mousePosition(), c.carried) << c.given.x << "," << c.given.y;
    }
}

class FrameAtTheLimits : public HeadlessFixture {};

TEST_F(FrameAtTheLimits, BordersAndClientStayInRange) {
    const FrameBorders b = headless->frameBorders();
    const IRectangle far(most - 50, most - 50, most, most);
    EXPECT_EQ(frame->frameRectFor(far), IRectangle(most - 50 - b.left, most - 50 - b.bottom, most, most));
    const IRectangle low(least, least, least + 50, least + 50);
    EXPECT_EQ(frame->clientRectFor(frame->frameRectFor(low)).bottomLeft(), IPoint(least + b.left, least + b.bottom));
    for (const IRectangle& client : {far, low, IRectangle(least, least, most, most)}) {
        frame->moveSizeToClient(client);
        EXPECT_GE(frame->rect().width(), 0);
        EXPECT_GE(canvas->size().width, 0);
        EXPECT_GE(canvas->size().height, 0);
    }
}

}  // namespace
