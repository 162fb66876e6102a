// The batch command lines of the README, run as written (by the shell, from
// a folder laid out as the top of a clone) do what the README says: the
// parameter file line makes a plain-text print-only parameter file, the
// sample pair's listing goes to report.txt, and a quoted wild card compares
// the pairs two folders have in common into scan.txt.

#include "EndToEnd.h"

#include <cstdlib>

namespace {

// The lines of the README's indented code blocks that run a batch command
// or make its parameter file, in the order they stand.
std::vector<std::string> batchCommandLines() {
    std::istringstream readme(readWholeFile(std::string(MARBLISK_SOURCE_DIR) + "/README.md"));
    std::vector<std::string> lines;
    bool fenced = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.rfind("```", 0) == 0)
            fenced = !fenced;
        if (fenced || line.rfind("    ", 0) != 0)
            continue;
        const std::string command = line.substr(line.find_first_not_of(' '));
        if (command.rfind("build/tools/probe/marblisk-probe-prm ", 0) == 0 || command.find(" /esc=") != std::string::npos)
            lines.push_back(command);
    }
    return lines;
}

TEST(ReadmeCommands, BatchLinesDoWhatTheReadmeSays) {
    const std::vector<std::string> lines = batchCommandLines();
    ASSERT_EQ(lines.size(), 3u) << "the parameter file, the sample pair, the directory scan";

    // The top of a clone: the samples, the built tools, and two folders
    // with C files in common (one.c and two.c differ, three.c is equal).
    RunDirectory clone;
    for (const char* folder : {"samples", "build/src/app", "build/tools/probe", "old", "new"})
        std::filesystem::create_directories(clone.path(folder));
    for (const char* sample : {"samples/old.c", "samples/new.c"})
        std::filesystem::copy_file(std::string(MARBLISK_SOURCE_DIR) + "/" + sample, clone.path(sample));
    std::filesystem::create_symlink(programUnderTest(), clone.path("build/src/app/marblisk"));
    std::filesystem::create_symlink(std::string(MARBLISK_BINARY_DIR) + "/tools/probe/marblisk-probe-prm",
                                    clone.path("build/tools/probe/marblisk-probe-prm"));
    clone.makeFile("old/one.c", "int a;\nint b;\n");
    clone.makeFile("new/one.c", "int a;\nint c;\n");
    clone.makeFile("old/two.c", "x\n");
    clone.makeFile("new/two.c", "y\n");
    clone.makeFile("old/three.c", "same\n");
    clone.makeFile("new/three.c", "same\n");

    const std::vector<std::string> environment = {"XDG_CONFIG_HOME=" + clone.path("config")};
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        // The shell runs the line; the program under test is the one it starts.
        const ProgramOutcome outcome = runProgram({"-c", line}, clone.path(""), "", environment, false, "/bin/sh");
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.err, "");
        if (line.find(" /esc=") != std::string::npos) {
            EXPECT_EQ(outcome.out.rfind("\nTHAT'S ALL FOLKS ", 0), 0u) << outcome.out;
        }
    }

    const std::string report = readWholeFile(clone.path("report.txt"));
    EXPECT_NE(report.find("OLD FILE = " + clone.path("samples/old.c")), std::string::npos) << report;
    EXPECT_NE(report.find("NEW FILE = " + clone.path("samples/new.c")), std::string::npos) << report;
    EXPECT_EQ(report.find('\x1B'), std::string::npos) << "plain text, no printer codes";
    EXPECT_EQ(report.find('\r'), std::string::npos) << "plain text, lines ending in LF";

    const std::string scan = readWholeFile(clone.path("scan.txt"));
    EXPECT_NE(scan.find("OLD FILE = " + clone.path("old/one.c")), std::string::npos) << scan;
    EXPECT_NE(scan.find("OLD FILE = " + clone.path("old/two.c")), std::string::npos) << scan;
    EXPECT_EQ(scan.find("three.c"), std::string::npos) << "equal pairs are skipped";
    EXPECT_EQ(scan.find('\x1B'), std::string::npos);
    EXPECT_EQ(scan.find('\r'), std::string::npos);

    EXPECT_FALSE(std::filesystem::exists(clone.path("config"))) << "only the named parameter file is used";
}

}  // namespace
