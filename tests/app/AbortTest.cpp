// Escape during a long comparison stops it; the cycle goes on with the
// partial result as after a whole comparison (to the print step here), and
// the next prompt waits as usual.

#include "EndToEnd.h"

namespace {

// Many lines of words, every seventh line changed on the new side, so the
// comparison has real work all the way through.
void makeLongPair(const RunDirectory& dir) {
    std::string oldText;
    std::string newText;
    for (int line = 0; line < 200000; ++line) {
        const std::string text = "line " + std::to_string(line) + " alpha beta gamma " + std::to_string(line * 7919 % 1000);
        oldText += text + "\n";
        newText += (line % 7 == 3 ? text + " changed" : text) + "\n";
    }
    dir.makeFile("old.txt", oldText);
    dir.makeFile("new.txt", newText);
}

// The number in front of label in the first statistics line.
long countBefore(const std::string& out, const std::string& label) {
    const std::size_t at = out.find(" " + label + " ");
    if (at == std::string::npos)
        return -1;
    std::size_t start = at;
    while (start > 0 && out[start - 1] == ' ')
        --start;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(out[start - 1])))
        --start;
    return std::atol(out.c_str() + start);
}

TEST(ComparisonAbort, EscapeStopsTheComparisonAndTheCycleGoesOn) {
    RunDirectory dir;
    makeLongPair(dir);
    dir.prepareParameters([](SettingsBlock& block) { setText(block.comparisonFormat, "PRTSTAT"); });
    ASSERT_FALSE(HasFatalFailure());

    // The whole comparison, for comparison.
    const ProgramOutcome whole = dir.run({"/esc=", "old.txt", "new.txt", "out.lst"});
    ASSERT_EQ(whole.status, 0) << whole.err;
    const long wholeMatched = countBefore(whole.out, "MAT");
    ASSERT_GT(wholeMatched, 0);

    // Escape while the job runs; then Escape at the next Old File prompt.
    const ProgramOutcome stopped =
        dir.run({"old.txt", "new.txt", "out.lst"}, "job key esc\nscreen " + dir.path("after.screen") + "\nkey esc\n");
    EXPECT_EQ(stopped.status, 0) << stopped.err;
    const long matched = countBefore(stopped.out, "MAT");
    EXPECT_GE(matched, 0);
    EXPECT_LT(matched, wholeMatched) << stopped.out;
    // The partial result went on to the print step: its statistics line is
    // in the list file.
    EXPECT_EQ(stopped.err, "");
    EXPECT_FALSE(readWholeFile(dir.path("out.lst")).empty());
    const CapturedScreen screen = parseScreen(readWholeFile(dir.path("after.screen")));
    EXPECT_EQ(screen.row(25).substr(0, 32), " Enter Old File Name  or  $SETUP");
}

}  // namespace
