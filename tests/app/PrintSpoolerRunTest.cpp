// A batch run that prints to PRN when lp refuses the job (a stand-in lp on
// PATH): what lp says reaches the user as part of the program's own one-line
// message, never as lp's own line on standard error.

#include "EndToEnd.h"

#include <sys/stat.h>

#include <cstdlib>

namespace {

TEST(PrintSpoolerRun, WhatLpSaysIsPartOfTheProgramsMessage) {
    RunDirectory dir;
    dir.makeFile("old.c", "int a;\nint c;\n");
    dir.makeFile("new.c", "int b;\nint c;\n");
    std::filesystem::create_directory(dir.path("bin"));
    dir.makeFile("bin/lp", "#!/bin/sh\n/bin/cat > /dev/null\necho 'lp: Error - No default destination.' >&2\nexit 1\n");
    chmod(dir.path("bin/lp").c_str(), 0755);
    dir.prepareParameters([](SettingsBlock& block) { setText(block.comparisonFormat, "PRTONLY"); });
    ASSERT_FALSE(HasFatalFailure());

    const std::string savedPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    setenv("PATH", (dir.path("bin") + ":" + savedPath).c_str(), 1);
    const ProgramOutcome outcome = dir.run({"/esc=", "old.c", "new.c", "PRN"});
    setenv("PATH", savedPath.c_str(), 1);

    EXPECT_EQ(outcome.err, "marblisk: *** Printout not sent: lp: Error - No default destination. ***\n");
    EXPECT_EQ(outcome.out.find("No default destination"), std::string::npos);
}

}  // namespace
