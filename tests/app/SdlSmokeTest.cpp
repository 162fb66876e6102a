// The program in its real window, on SDL's offscreen video driver (no
// display needed): batch runs start, compare and end as they do headless.

#include "EndToEnd.h"

namespace {

TEST(SdlProgram, BatchRunsInTheWindow) {
    RunDirectory dir;
    dir.makeFile("old.c", "int a;\nint c;\n");
    dir.makeFile("new.c", "int b;\nint c;\n");
    dir.prepareParameters([](SettingsBlock& block) { setText(block.comparisonFormat, "PRTSTAT"); });
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::string> environment = {
        "SDL_VIDEODRIVER=offscreen",
        "SDL_AUDIODRIVER=dummy",
        // SDL's drivers and fontconfig keep caches for the whole process.
        "LSAN_OPTIONS=suppressions=" + std::string(MARBLISK_SOURCE_DIR) + "/tests/platform/lsan.supp",
    };
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        const char* lines;  // the second statistics line
    } cases[] = {
        {"no comparison", {"/esc="}, "                      0 DEL      0 MAT      0 INS\n"},
        {"a print-only comparison", {"/esc=", "old.c", "new.c", "out.lst"},
         "                      1 DEL      1 MAT      1 INS\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.begin(), dir.prmOption());
        const ProgramOutcome outcome = runProgram(arguments, dir.path(""), "", environment, false);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.out.substr(0, 18), "\nTHAT'S ALL FOLKS ");
        EXPECT_NE(outcome.out.find(c.lines), std::string::npos) << outcome.out;
        // Nothing but the skipped report step: no fallback notice, no
        // sanitizer report.
        EXPECT_EQ(outcome.err.find("headless"), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.err.find("Sanitizer"), std::string::npos) << outcome.err;
    }
}

}  // namespace
