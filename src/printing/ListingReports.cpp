/*
 * Walks the alignment stream row by row and prints the source lines that each row stands for.
 * RowReader reads the line codes in step with the rows and tells which rows belong to a suppressed
 * run; the bodies then move each reader they use by exactly one line per row that has its side,
 * printed or skipped. The report functions put header, body, statistics and job end in that order,
 * and the header must come first because it rewinds the readers and work files.
 */
#include "printing/ListingReports.h"

#include "common/JobOutlet.h"
#include "common/SharedState.h"
#include "engine/BlockMatcher.h"
#include "engine/Comparison.h"
#include "engine/ComparisonDriver.h"
#include "engine/LineCode.h"
#include "engine/TextReader.h"
#include "engine/WorkFiles.h"
#include "printing/ListingLine.h"
#include "printing/Report.h"
#include "printing/ReportBanner.h"
#include "printing/ReportFileNames.h"
#include "settings/SettingsBlock.h"

#include <atomic>

namespace {

// The characters of a path the header shows.
constexpr int32_t shownPathLength = 250;

bool isSuppressedCode(char code) {
    return code == codeBreak || code == codeSuppressed;
}

bool isMatchingCode(char code) {
    return code == codeMatched || isSuppressedCode(code);
}

// One row of the alignment stream with the line codes of its sides, read
// in step as the results display reads them.
struct Row {
    // The alignment says which sides the row has; a both-sided row answers true to hasOld and
    // hasNew alike.
    char alignment = codeEnd;
    char oldCode = codeMatched;
    char newCode = codeMatched;
    bool hasOld() const { return alignment != codeNewRow; }
    bool hasNew() const { return alignment != codeOldRow; }
};

class RowReader {
public:
    // Reads the next row; false at the end of the alignment stream.
    bool next(Row& row) {
        row.alignment = readWorkCode(alignmentFile);
        if (row.alignment != codeBothRow && row.alignment != codeOldRow && row.alignment != codeNewRow)
            return false;
        // A code is read only for a side that is present, as the code files hold nothing for an
        // absent one.
        if (row.hasOld())
            row.oldCode = readWorkCode(oldLineCodeFile);
        if (row.hasNew())
            row.newCode = readWorkCode(newLineCodeFile);
        // The missing side borrows the other's code, so tests that look at both codes also work
        // for one-sided rows.
        if (!row.hasOld())
            row.oldCode = row.newCode;
        if (!row.hasNew())
            row.newCode = row.oldCode;
        return true;
    }

    // Follows the suppressed runs: returns true while the row belongs to
    // one (its lines are left out); starting sets started.
    bool inRun(const Row& row, bool& started) {
        started = false;
        const bool suppressed = isSuppressedCode(row.oldCode) && isSuppressedCode(row.newCode);
        if (!inRun_) {
            // Only a row with both sides can begin a run. Once in a run, one-sided suppressed rows
            // continue it, and the first row that is not suppressed ends it and is printed.
            if (suppressed && row.alignment == codeBothRow) {
                inRun_ = true;
                started = true;
            }
        } else if (!suppressed) {
            inRun_ = false;
        }
        return inRun_;
    }

private:
    bool inRun_ = false;
};

bool aborted() {
    return abortKey.load(std::memory_order_relaxed) == escapeKey;
}

// Atomic because listings run as worker jobs, so the question may come from another thread.
std::atomic<bool> stoppedByOperator{false};

// One line of its own that says why the listing ends where it does.
void printEndNote(const char* text) {
    report.needLines(1);
    report.putString(text);
    reportNewLine();
}

// After the body: a stop at Escape, or the place where an aborted
// comparison stopped, as the display shows it.
void finishBody(bool stopped) {
    // Stored for every body that ends, so a complete listing clears the mark of a stopped one
    // before it. Escape takes precedence, and at most one of the two notes is printed.
    stoppedByOperator = stopped;
    if (stopped)
        printEndNote("*** Printing stopped by operator ***");
    else if (abortComparison)
        printEndNote("***   Aborted by Operator   ***");
}

void markRegion() {
    report.needLines(2);
    printRegionMarker();
}

void printThreeColumnBody() {
    // A print width of 132 gives columns of 43: the centre text starts after 44 blanks and the
    // right after 88.
    const int32_t column = (printWidthValue - 2) / 3;
    RowReader rows;
    Row row;
    while (!aborted() && rows.next(row)) {
        bool started = false;
        if (rows.inRun(row, started)) {
            if (started)
                markRegion();
            // The readers still have to pass the lines left out, or later rows would print the
            // wrong text.
            if (row.hasOld())
                skipListingLine(oldReader);
            if (row.hasNew())
                skipListingLine(newReader);
            continue;
        }
        report.needLines(1);
        if (row.alignment == codeBothRow && isMatchingCode(row.oldCode) && isMatchingCode(row.newCode)) {
            report.putBlanks(column + 1);
            formatListingLine(oldReader, row.oldCode, -column);
            // The line is shown once, from the old file, but the new reader must move past its own
            // copy.
            skipListingLine(newReader);
        } else if (row.alignment == codeBothRow) {
            // At the end of the file nothing has been written, so blanks stand in for the column
            // and the right-hand text keeps its place.
            if (formatListingLine(oldReader, row.oldCode, column) != 0)
                report.putBlanks(column);
            report.putBlanks(column + 2);
            formatListingLine(newReader, row.newCode, -column);
        } else if (row.alignment == codeOldRow) {
            formatListingLine(oldReader, row.oldCode, -column);
        } else {
            report.putBlanks(2 * column + 2);
            formatListingLine(newReader, row.newCode, -column);
        }
        reportNewLine();
    }
    finishBody(aborted());
}

void printOneColumnBody(int32_t side) {
    TextReader& reader = side == 0 ? oldReader : newReader;
    RowReader rows;
    Row row;
    while (!aborted() && rows.next(row)) {
        bool started = false;
        const bool skipped = rows.inRun(row, started);
        // The marker comes before the test for the listed side, and started is set for one row of
        // a run only, so each run gets one marker.
        if (started)
            markRegion();
        if (side == 0 ? !row.hasOld() : !row.hasNew())
            continue;
        if (skipped) {
            skipListingLine(reader);
            continue;
        }
        report.needLines(1);
        // The negative width asks for no trailing blanks; a print width of 80 leaves 74 columns
        // for text after the number.
        formatListingLine(reader, side == 0 ? row.oldCode : row.newCode, -printWidthValue);
        reportNewLine();
    }
    finishBody(aborted());
}

}  // namespace

// Until the body of a running listing has ended, this still answers for the listing before it.
bool listingWasStopped() {
    return stoppedByOperator;
}

void printListingHeader(int32_t kind) {
    report.startJob("");
    // Text, alignment and codes start over together, because they are matched by position alone.
    oldReader.reset(displayPass);
    newReader.reset(displayPass);
    rewindWorkFiles();
    // The unmarked name gets a blank so that both names line up; kind 2 marks neither and adds no
    // column.
    const char* oldMarker = kind == 0 ? "*" : kind == 1 ? " " : "";
    const char* newMarker = kind == 0 ? " " : kind == 1 ? "*" : "";
    report.needLines(5);
    writeReportBanner(report);
    report.printf("%sOLD FILE = ", oldMarker);
    report.putText(reportOldPath, shownPathLength);
    report.printf("\n%sNEW FILE = ", newMarker);
    report.putText(reportNewPath, shownPathLength);
    report.putString("\n\n");
}

void printComparisonStats() {
    report.needLines(3);
    char line[reportBufferSize];
    for (int index = 0; index < 3; ++index) {
        formatStatisticsLine(index, line, sizeof line);
        report.putString(line);
    }
}

void printThreeColumnReport() {
    printListingHeader(2);
    printThreeColumnBody();
    printComparisonStats();
    report.endJob();
    jobOutlet().jobFinished();
}

void printOneColumnReport(const uint8_t* side) {
    // A null side lists the old file, and any nonzero byte the new one.
    const int32_t which = side != nullptr && *side != 0 ? 1 : 0;
    printListingHeader(which);
    printOneColumnBody(which);
    printComparisonStats();
    report.endJob();
    jobOutlet().jobFinished();
}
