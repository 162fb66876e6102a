// marblisk-probe-prm makes a parameter file in one line: every comparison
// format the prompt takes, the printer type and the print-to-file control
// codes; and it never replaces a file that is not a parameter file.

#include "EndToEnd.h"

namespace {

// Runs the probe tool instead of the program, with dir as its working directory, so a bare name
// such as old.c is looked up there. With an empty script and headless false, runProgram adds
// neither MARBLISK_SCRIPT nor MARBLISK_BACKEND to the environment.
ProgramOutcome makeParameterFile(const RunDirectory& dir, std::vector<std::string> arguments) {
    return runProgram(arguments, dir.path(""), "", {}, false,
                      std::string(MARBLISK_BINARY_DIR) + "/tools/probe/marblisk-probe-prm");
}

TEST(ProbeParameterFile, StoresWhatItIsToldAsTheProgramWould) {
    // Each text setting is paired with its stored index, and both must agree: "roll" is expected
    // as ROLL with 9, "no" as NO with 1. Options left out expect LASER, YES and format PGM, and
    // lower-case words are expected in upper case.
    struct Case {
        std::vector<std::string> arguments;
        const char* format;
        uint8_t textFormat;
        const char* printer;
        uint8_t printerIndex;
        const char* codes;
        uint8_t codesIndex;
    } cases[] = {
        {{"LINE"}, "PGM", 0, "LASER", 0, "YES", 0},
        {{"WORD", "text"}, "TEXT", 1, "LASER", 0, "YES", 0},
        {{"PGM", "prtonly", "--codes", "no"}, "PRTONLY", 0, "LASER", 0, "NO", 1},
        {{"--printer", "OTHER", "PGM", "NEWONLY"}, "NEWONLY", 0, "OTHER", 8, "YES", 0},
        {{"PGM", "OLDONLY", "3", "--printer", "roll", "--codes", "HIGHLIGHT"}, "OLDONLY", 0, "ROLL", 9, "HIGHLIGHT", 3},
        {{"PGM", "PRTSTAT", "--codes", "INIT"}, "PRTSTAT", 0, "LASER", 0, "INIT", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // A new directory for each case, so the tool makes the file afresh and no earlier settings
        // can satisfy the checks.
        RunDirectory dir;
        std::vector<std::string> arguments = c.arguments;
        // The parameter file's path has to come first, ahead of formats and options.
        arguments.insert(arguments.begin(), dir.parameterFile());
        const ProgramOutcome outcome = makeParameterFile(dir, arguments);
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        const std::unique_ptr<ParameterFile> image = dir.readParameters();
        ASSERT_NE(image, nullptr);
        const SettingsBlock& s = image->block;
        // The check value covers every byte of the block, so a field changed without recomputing
        // it fails here.
        EXPECT_EQ(image->checkValue, computeSyndrome(reinterpret_cast<const char*>(&s), sizeof s));
        EXPECT_STREQ(s.comparisonFormat, c.format);
        EXPECT_EQ(s.textFormat, c.textFormat);
        EXPECT_STREQ(s.printerType, c.printer);
        EXPECT_EQ(s.printerTypeIndex, c.printerIndex);
        EXPECT_STREQ(s.printToFileControlCodes, c.codes);
        EXPECT_EQ(s.printToFileControlCodesIndex, c.codesIndex);
        // The program takes the file as it is: a run stores it back unchanged
        // but for the time of the save.
        ASSERT_EQ(dir.run({"/esc="}).status, 0);
        EXPECT_STREQ(dir.readParameters()->block.comparisonFormat, c.format);
    }
}

TEST(ProbeParameterFile, RefusesWhatItCannotStoreAndLeavesOtherFilesAlone) {
    RunDirectory dir;
    // Seven bytes with the newline, the size quoted in the first refusal.
    dir.makeFile("old.c", "int a;\n");
    struct Case {
        std::vector<std::string> arguments;
        const char* said;
    } cases[] = {
        {{"old.c", "PGM", "PRTONLY"}, "not a parameter file, left untouched: old.c (7 bytes"},
        {{"p.prm", "PGM", "LISTING"}, "the format must be"},
        {{"p.prm", "PGM", "--printer", "POSTSCRIPT"}, "the printer type must be"},
        {{"p.prm", "PGM", "--codes", "MAYBE"}, "the control codes must be"},
        {{"p.prm", "PGM", "PGM", "5", "extra"}, "usage:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        const ProgramOutcome outcome = makeParameterFile(dir, c.arguments);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_NE(outcome.err.find(c.said), std::string::npos) << outcome.err;
    }
    // Checked after all the cases: the four bad argument lists name p.prm, so none of them may
    // leave even a partial file behind.
    EXPECT_EQ(readWholeFile(dir.path("old.c")), "int a;\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path("p.prm")));
}

}  // namespace
