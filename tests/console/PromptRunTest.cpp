// The prompt field between prompts, in the real program: once a prompt has
// been answered (here from the command line, without any key) its field
// takes no click, so a double click on the results display neither ends
// the display nor touches the finished prompt.

#include "app/EndToEnd.h"

namespace {

TEST(PromptBetweenCalls, DoubleClickOnTheResultsDisplayLeavesItOpen) {
    RunDirectory dir;
    const std::string samples = std::string(MARBLISK_SOURCE_DIR) + "/samples/";
    // Three rows marked for bounce, a double click where the Minimum
    // Surround field stood, then Escape: the display must warn about the
    // unsaved bounce and stay.
    for (const char* click : {"dblclick 25 12", "dblclick 26 12", "dblclick 25 12 2"}) {
        SCOPED_TRACE(click);
        const ProgramOutcome outcome = dir.run(
            {samples + "old.c", samples + "new.c"},
            std::string("key c\nkey shift+down shift+down shift+down\n") + click + "\nkey esc\n");
        EXPECT_EQ(outcome.status, 3) << outcome.err;
        EXPECT_EQ(outcome.err.find("AddressSanitizer"), std::string::npos) << outcome.err;
        const std::size_t screenStart = outcome.err.find("screen 80x");
        ASSERT_NE(screenStart, std::string::npos) << outcome.err;
        const CapturedScreen screen = parseScreen(outcome.err.substr(screenStart));
        EXPECT_NE(screen.row(screen.rows).find("Warning: Bounced Lines Have Not Been Saved"), std::string::npos)
            << outcome.err;
    }
}

}  // namespace
