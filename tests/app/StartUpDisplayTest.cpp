// A start where no display answers (over ssh, say): an interactive run says
// what it needs and ends, while batch runs and input scripts run headless.
// DISPLAY and WAYLAND_DISPLAY are unset for the program and SDL is held to
// X11, so no display of the machine is found.

#include "EndToEnd.h"
#include "common/RunStatus.h"

namespace {

TEST(StartWithoutDisplay, OnlyUnattendedRunsGoOnHeadless) {
    const std::string noDisplay = "SDL_VIDEODRIVER=x11";
    const std::string suppressions =
        "LSAN_OPTIONS=suppressions=" + std::string(MARBLISK_SOURCE_DIR) + "/tests/platform/lsan.supp";
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string script;
        bool headless;  // MARBLISK_BACKEND=headless asked for
        int status;
    } cases[] = {
        {"interactive", {"old.c", "new.c"}, "", false, exitTrouble},
        {"batch", {"/esc="}, "", false, exitNormal},
        {"an input script", {}, "key esc\n", false, exitNormal},
        {"headless asked for, with nothing to answer the prompt", {}, "", true, exitScriptUsedUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunDirectory dir;
        dir.makeFile("old.c", "a\n");
        dir.makeFile("new.c", "b\n");
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.begin(), dir.prmOption());
        const ProgramOutcome outcome =
            runProgram(arguments, dir.path(""), c.script, {noDisplay, suppressions}, c.headless);
        EXPECT_EQ(outcome.status, c.status) << outcome.err;
        if (c.status == exitTrouble) {
            EXPECT_EQ(outcome.out, "");
            EXPECT_EQ(countOf(outcome.err, "\n"), 2) << outcome.err;
            EXPECT_NE(outcome.err.find("interactive use needs one"), std::string::npos) << outcome.err;
            EXPECT_NE(outcome.err.find("/esc="), std::string::npos) << outcome.err;
            EXPECT_EQ(outcome.err.find("screen 80x25"), std::string::npos) << "no screen dump";
            EXPECT_FALSE(std::filesystem::exists(dir.parameterFile())) << "nothing was written";
        } else if (c.status == exitNormal) {
            EXPECT_EQ(outcome.out, zeroStatistics);
            EXPECT_NE(outcome.err.find("running headless"), std::string::npos) << outcome.err;
        }
    }
}

}  // namespace
