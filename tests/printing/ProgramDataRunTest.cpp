// The program finds its PostScript header wherever it was built or
// installed: a build folder outside the source tree, and the prefix that
// "cmake --install" fills.

#include "ToolRun.h"
#include "app/EndToEnd.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// A PostScript listing of a small pair, run as a batch with the program at
// programPath; returns the list file.
std::string postScriptListing(const RunDirectory& dir, const std::string& programPath, tool_run::ToolOutcome& run) {
    dir.makeFile("old.txt", "one\ntwo\n");
    dir.makeFile("new.txt", "one\nthree\n");
    dir.prepareParameters([](SettingsBlock& block) {
        setText(block.comparisonFormat, "PRTONLY");
        setText(block.printerType, "POSTSCRIPT");
        block.printerTypeIndex = 1;
        block.beforePrintLength = 0;
        std::memcpy(block.afterPrintCodes, "\x0c\nend\n\x04", 7);
        block.afterPrintLength = 7;
    });
    setenv("MARBLISK_BACKEND", "headless", 1);
    run = tool_run::runTool({programPath, dir.prmOption(), "/esc=", dir.path("old.txt"), dir.path("new.txt"),
                             dir.path("out.ps")},
                            dir.path("run.out"));
    return readWholeFile(dir.path("out.ps"));
}

const char* const headerLine = "% Marblisk PostScript header.";

TEST(ProgramData, ABuildFolderOutsideTheSourceTreeFindsTheHeader) {
    // The program and what the build put beside it, in a folder that no
    // source tree encloses.
    RunDirectory dir;
    const fs::path built = fs::path(MARBLISK_BINARY_DIR) / "src/app";
    const fs::path bin = dir.path("build/src/app");
    fs::create_directories(bin);
    for (const fs::directory_entry& entry : fs::directory_iterator(built))
        if (entry.is_regular_file() && entry.path().stem() == "marblisk")
            fs::copy_file(entry.path(), bin / entry.path().filename());
    tool_run::ToolOutcome run;
    const std::string listing = postScriptListing(dir, (bin / "marblisk").string(), run);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out.find("Can't Open"), std::string::npos) << run.out;
    EXPECT_EQ(listing.rfind("%!\n", 0), 0u);
    EXPECT_NE(listing.find(headerLine), std::string::npos);
}

TEST(ProgramData, AnInstalledProgramFindsItsFiles) {
    RunDirectory dir;
    const std::string prefix = dir.path("prefix");
    const tool_run::ToolOutcome install =
        tool_run::runTool({MARBLISK_CMAKE_COMMAND, "--install", MARBLISK_BINARY_DIR, "--prefix", prefix},
                          dir.path("install.out"));
    ASSERT_EQ(install.status, 0) << install.out;
    for (const char* file : {"bin/marblisk", "share/marblisk/marblisk.hlp", "share/marblisk/marblisk.bmp",
                             "share/marblisk/marblisk.PSH"})
        EXPECT_TRUE(fs::exists(prefix + "/" + file)) << file;
    tool_run::ToolOutcome run;
    const std::string listing = postScriptListing(dir, prefix + "/bin/marblisk", run);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(listing.find(headerLine), std::string::npos) << run.out;
}

}  // namespace
