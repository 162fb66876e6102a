#include "platform/sdl/WindowPlacement.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A program that wants its client at a fixed rectangle and asks for it again
// whenever it is told of another one (as the prompt screens refit their
// frame to the grid), against a window manager that answers each placement
// with a rule of its own. Returns how many rounds it took to settle, or -1.
struct Round {
    IRectangle window;  // where the manager shows the window
    IRectangle program; // where the program believes it is
    int placements = 0;
};

int settle(WindowPlacement& placement, Round& r, const IRectangle& wanted,
           const std::function<IRectangle(const IRectangle&)>& manager, bool askFirst = true) {
    for (int round = 0; round < 50; ++round) {
        bool changed = false;
        // The program asks for what it wants.
        if (r.program != wanted || (round == 0 && askFirst)) {
            r.program = wanted;
            if (placement.shouldPlace(wanted, r.window)) {
                r.window = manager(wanted);
                ++r.placements;
            }
            changed = true;
        }
        // The back end looks at where the window is.
        if (placement.shouldReport(r.window, r.program)) {
            r.program = r.window;
            changed = true;
        }
        if (!changed) return round;
    }
    return -1;
}

const IRectangle wanted(100, 300, 820, 750);

} // namespace

TEST(WindowPlacement, TheWindowManagersAnswerIsFinal) {
    const struct {
        const char* name;
        std::function<IRectangle(const IRectangle&)> manager;
        IRectangle expected;
        int placements;
    } managers[] = {
        {"takes the request", [](const IRectangle& r) { return r; }, wanted, 1},
        {"keeps the window 30 pixels lower (decorations)",
         [](const IRectangle& r) { return r.movedBy(IPoint(0, -30)); }, wanted.movedBy(IPoint(0, -30)), 1},
        {"caps the height (a small screen)",
         [](const IRectangle& r) { return IRectangle(r.minX, r.minY, r.maxX, r.minY + 400); },
         IRectangle(100, 300, 820, 700), 1},
        {"tiles it to a fixed cell",
         [](const IRectangle&) { return IRectangle(0, 0, 512, 768); }, IRectangle(0, 0, 512, 768), 1},
    };
    for (const auto& m : managers) {
        WindowPlacement placement;
        Round r{IRectangle(0, 0, 640, 480), IRectangle(0, 0, 640, 480)};
        const int rounds = settle(placement, r, wanted, m.manager);
        EXPECT_GE(rounds, 0) << m.name << ": the program and the manager never settle";
        EXPECT_EQ(r.window, m.expected) << m.name;
        EXPECT_EQ(r.placements, m.placements) << m.name;
    }
}

TEST(WindowPlacement, AUsersChangeIsToldAndTheProgramsAnswerPlacedAgain) {
    WindowPlacement placement;
    auto exact = [](const IRectangle& r) { return r; };
    auto lower = [](const IRectangle& r) { return r.movedBy(IPoint(0, -30)); };
    Round r{IRectangle(0, 0, 640, 480), IRectangle(0, 0, 640, 480)};
    ASSERT_GE(settle(placement, r, wanted, lower), 0);
    EXPECT_EQ(r.window, wanted.movedBy(IPoint(0, -30)));

    // The user drags the window's edge: the program hears of it, refits, and
    // the window is placed again (and the manager's answer holds again).
    r.window = IRectangle(100, 300, 900, 760);
    ASSERT_GE(settle(placement, r, wanted, lower, false), 0);
    EXPECT_EQ(r.window, wanted.movedBy(IPoint(0, -30)));
    EXPECT_EQ(r.placements, 2);

    // A manager that then takes requests as they are: the window comes back
    // to the wanted rectangle after a user's move.
    r.window = IRectangle(0, 0, 720, 450);
    ASSERT_GE(settle(placement, r, wanted, exact, false), 0);
    EXPECT_EQ(r.window, wanted);

    // Nothing asked, nothing changed: no placement, no report.
    EXPECT_FALSE(placement.shouldPlace(wanted, wanted));
    EXPECT_FALSE(placement.shouldReport(wanted, wanted));
    EXPECT_FALSE(placement.shouldPlace(IRectangle(), wanted)) << "an empty client is never placed";
    EXPECT_FALSE(placement.shouldReport(IRectangle(), wanted)) << "nor reported";
}
