// A report whose bytes do not reach the Print To target is never taken for
// a success: a batch run says why on standard error and ends with exit
// status 2 after its statistics; an interactive run leaves the reason as
// the pending message. A file that this run's merged save wrote is not
// emptied by a later report.

#include "EndToEnd.h"

#include "app/ComparisonCycle.h"
#include "app/ListTarget.h"
#include "app/ReportJobs.h"
#include "common/MessageLine.h"
#include "common/RunStatus.h"
#include "common/SharedState.h"
#include "files/FileSpec.h"
#include "files/MergedSaveTargets.h"
#include "files/PrintStream.h"
#include "printing/PrinterType.h"
#include "settings/SettingsBlock.h"

#include <sys/stat.h>

namespace {

constexpr const char* fullDeviceMessage = "marblisk: *** Print To write failed: No space left on device ***\n";

class PrintToFailureRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir.makeFile("old.c", "int a;\nint b;\n");
        dir.makeFile("new.c", "int a;\nint c;\n");
    }

    void useFormat(const char* format) {
        dir.prepareParameters([format](SettingsBlock& block) { setText(block.comparisonFormat, format); });
    }

    RunDirectory dir;
};

TEST_F(PrintToFailureRun, AFullDeviceFailsABatchRunWithEveryPrintOnlyFormat) {
    // The listings are worker jobs; the directory-scan statistics are
    // written between the cycles.
    for (const char* format : {"PRTONLY", "OLDONLY", "NEWONLY", "PRTSTAT"}) {
        SCOPED_TRACE(format);
        useFormat(format);
        ASSERT_FALSE(HasFatalFailure());
        const ProgramOutcome outcome = dir.run({"/esc=", "old.c", "new.c", "/dev/full"});
        EXPECT_EQ(outcome.status, exitTrouble);
        EXPECT_EQ(outcome.err, fullDeviceMessage);
        // The comparison ran and its statistics are still written.
        EXPECT_NE(outcome.out.find("                      1 DEL      1 MAT      1 INS\n"), std::string::npos)
            << outcome.out;
    }
}

TEST_F(PrintToFailureRun, AWritableTargetEndsTheSameRunNormally) {
    useFormat("PRTONLY");
    ASSERT_FALSE(HasFatalFailure());
    for (const char* target : {"/dev/null", "out.lst"}) {
        SCOPED_TRACE(target);
        const ProgramOutcome outcome = dir.run({"/esc=", "old.c", "new.c", target});
        EXPECT_EQ(outcome.status, exitNormal) << outcome.err;
        EXPECT_EQ(outcome.err, "");
    }
    EXPECT_NE(readWholeFile(dir.path("out.lst")).find("THAT'S ALL FOLKS"), std::string::npos);
}

TEST_F(PrintToFailureRun, APrinterTargetFailsWhenTheSpoolerFails) {
    useFormat("PRTONLY");
    ASSERT_FALSE(HasFatalFailure());
    std::filesystem::create_directory(dir.path("bin"));
    struct SpoolerCase {
        const char* name;
        int exitStatus;
        int runStatus;
    };
    for (const SpoolerCase& c : {SpoolerCase{"lp takes the job", 0, exitNormal},
                                 SpoolerCase{"lp refuses the job", 1, exitTrouble}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir.path("spooled"));
        const std::string spooler = dir.path("bin/lp");
        writeWholeFile(spooler, "#!/bin/sh\n/bin/cat > '" + dir.path("spooled") + "'\n" +
                                    (c.exitStatus != 0 ? "printf 'lp: \\033[31mthe queue is stopped\\033[0m\\n' >&2\n" : "") + "exit " +
                                    std::to_string(c.exitStatus) + "\n");
        chmod(spooler.c_str(), 0755);
        // The program finds the stand-in, and no other spooler, on its PATH.
        const std::string savedPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
        setenv("PATH", dir.path("bin").c_str(), 1);
        const ProgramOutcome outcome = dir.run({"/esc=", "old.c", "new.c", "PRN"});
        setenv("PATH", savedPath.c_str(), 1);
        EXPECT_EQ(outcome.status, c.runStatus) << outcome.err;
        EXPECT_NE(readWholeFile(dir.path("spooled")).find("THAT'S ALL FOLKS"), std::string::npos)
            << "the listing reached the spooler";
        if (c.runStatus == exitTrouble) {
            // One line, which carries what lp said, its colour codes made
            // harmless for the terminal.
            EXPECT_EQ(outcome.err.rfind("marblisk: ", 0), 0u) << outcome.err;
            EXPECT_EQ(countOf(outcome.err, "\n"), 1) << outcome.err;
            EXPECT_NE(outcome.err.find("?[31mthe queue is stopped?[0m"), std::string::npos) << outcome.err;
            EXPECT_EQ(outcome.err.find('\x1b'), std::string::npos) << outcome.err;
        } else {
            EXPECT_EQ(outcome.err, "");
        }
    }
}

TEST_F(PrintToFailureRun, AnInteractiveRunShowsTheFailureWhereItShowsMessages) {
    const std::string message = "*** Print To write failed: No space left on device ***";
    struct ShownCase {
        const char* name;
        const char* format;
        const char* keysBefore;  // up to the screen that shows the message
        const char* keysAfter;   // to the end of the run
        int firstRow, lastRow;   // where the message stands
    };
    const ShownCase cases[] = {
        // The comparison from the command line prints; the next Old File
        // prompt shows the failure in its error box.
        {"a print-only format", "PRTONLY", "", "key esc\nkey esc\n", 15, 23},
        // F9 from the results display: its bottom row.
        {"F9 from the results display", "PGM", "key f9\n", "key esc\nkey esc\n", 0, 0},
    };
    for (const ShownCase& c : cases) {
        SCOPED_TRACE(c.name);
        useFormat(c.format);
        ASSERT_FALSE(HasFatalFailure());
        const std::string screenFile = dir.path("shown.screen");
        const ProgramOutcome outcome = dir.run({"old.c", "new.c", "/dev/full"},
                                               std::string(c.keysBefore) + "screen " + screenFile + "\n" + c.keysAfter);
        EXPECT_EQ(outcome.status, exitNormal) << outcome.err;
        EXPECT_EQ(outcome.err, "");
        const CapturedScreen screen = parseScreen(readWholeFile(screenFile));
        const int first = c.firstRow != 0 ? c.firstRow : screen.rows;
        const int last = c.lastRow != 0 ? c.lastRow : screen.rows;
        bool shown = false;
        for (int r = first; r <= last; ++r)
            shown = shown || screen.row(r).find(message) != std::string::npos;
        EXPECT_TRUE(shown);
    }
}

// How the failure of the stream is said, batch and interactive.
class PrintToFailureSaying : public ::testing::Test {
protected:
    void SetUp() override {
        resetRunStatus();
        clearMessageLine();
        forgetMergedSaveTargets();
        dir.makeFile("merged.txt", "the merged text\n");
    }
    void TearDown() override {
        closeListTarget();
        forgetMergedSaveTargets();
        batchMode = 0;
        resetRunStatus();
        clearMessageLine();
    }

    void openTarget(const std::string& path) {
        std::snprintf(listSpec.spec, sizeof listSpec.spec, "%s", path.c_str());
        listSpec.normalize();
        listSpec.resolve(nullptr);
        ASSERT_EQ(listStream.open(listSpec), 1);
    }

    TempDir dir;
};

TEST_F(PrintToFailureSaying, AReportIntoThisRunsMergedFileIsRefusedNamingIt) {
    const std::string merged = dir / "merged.txt";
    const std::string refusal = "*** Report not printed: it would replace the merged file " + merged + " ***";
    for (const int batch : {1, 0}) {
        SCOPED_TRACE(batch ? "batch" : "interactive");
        resetRunStatus();
        batchMode = batch;
        rememberMergedSaveTarget(merged.c_str());
        openTarget(merged);
        ASSERT_FALSE(HasFatalFailure());
        std::fputs("a report\n", listStream.file());
        testing::internal::CaptureStderr();
        checkListTarget();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(readWholeFile(merged), "the merged text\n");
        if (batch) {
            EXPECT_EQ(err, "marblisk: " + refusal + "\n");
            EXPECT_STREQ(messageLine, "") << "no error box ends the batch run";
            EXPECT_EQ(runExitStatus(), exitTrouble);
        } else {
            EXPECT_EQ(err, "");
            EXPECT_EQ(std::string(messageLine), " " + refusal + " ");
            EXPECT_EQ(runExitStatus(), exitNormal);
        }
        clearMessageLine();
        // Said once: the stream is still open, and closing it adds nothing.
        testing::internal::CaptureStderr();
        closeListTarget();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_STREQ(messageLine, "");
        EXPECT_EQ(readWholeFile(merged), "the merged text\n");
    }
}

TEST_F(PrintToFailureSaying, AReportIntoAnotherFileOfTheRunIsWritten) {
    batchMode = 1;
    rememberMergedSaveTarget((dir / "merged.txt").c_str());
    dir.makeFile("other.txt", "an older report\n");
    openTarget(dir / "other.txt");
    ASSERT_FALSE(HasFatalFailure());
    std::fputs("a report\n", listStream.file());
    checkListTarget();
    closeListTarget();
    EXPECT_EQ(readWholeFile(dir / "other.txt"), "a report\n");
    EXPECT_EQ(runExitStatus(), exitNormal);
}

TEST_F(PrintToFailureSaying, TheCloseAtTheEndOfTheRunSaysAFailureOnStandardError) {
    // No screen is left to show it, batch or not; only a batch run ends
    // with trouble.
    for (const int batch : {1, 0}) {
        SCOPED_TRACE(batch ? "batch" : "interactive");
        resetRunStatus();
        batchMode = batch;
        openTarget("/dev/full");
        ASSERT_FALSE(HasFatalFailure());
        std::fputs("a report\n", listStream.file());
        testing::internal::CaptureStderr();
        finishListTarget();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), fullDeviceMessage);
        EXPECT_FALSE(listStream.isOpen());
        EXPECT_STREQ(messageLine, "");
        EXPECT_EQ(runExitStatus(), batch ? exitTrouble : exitNormal);
    }
}

TEST_F(PrintToFailureSaying, AReportWithoutAnOpenTargetIsNotRunAndSaysSo) {
    batchMode = 1;
    settings.printerTypeIndex = printerLaser;
    std::snprintf(listFilePath, sizeof listFilePath, "%s", "/gone/out.lst");
    ASSERT_FALSE(listStream.isOpen());
    testing::internal::CaptureStderr();
    reports::runSettingsReport();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "marblisk: Can't open list file: /gone/out.lst\n");
    EXPECT_EQ(runExitStatus(), exitTrouble);
}

}  // namespace
