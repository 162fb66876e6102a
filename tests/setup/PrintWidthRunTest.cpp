// A parameter file whose Print Width a setup once stored beyond the prompt's
// range: the real program mends it at load, so a batch run prints.

#include "app/EndToEnd.h"

namespace {

TEST(PrintWidthRun, AStoredWidthOutsideTheRangeNoLongerStopsEveryRun) {
    for (const char* stored : {"405", " 15"}) {
        SCOPED_TRACE(stored);
        RunDirectory dir;
        dir.makeFile("old.txt", "one\ntwo\n");
        dir.makeFile("new.txt", "one\nthree\n");
        dir.prepareParameters([&](SettingsBlock& block) {
            setText(block.comparisonFormat, "PRTONLY");
            setText(block.printWidth, stored);
        });
        ASSERT_FALSE(HasFatalFailure());
        const ProgramOutcome outcome = dir.run({"/esc=", dir.path("old.txt"), dir.path("new.txt"), "out.lst"});
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.err.find("Print Width"), std::string::npos) << outcome.err;
        EXPECT_NE(readWholeFile(dir.path("out.lst")).find("THAT'S ALL FOLKS"), std::string::npos);
        const std::unique_ptr<ParameterFile> image = dir.readParameters();
        ASSERT_NE(image, nullptr);
        const int width = std::atoi(image->block.printWidth);
        EXPECT_TRUE(width >= 20 && width <= 324) << image->block.printWidth;
    }
}

}  // namespace
