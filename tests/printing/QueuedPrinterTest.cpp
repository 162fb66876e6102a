// The queued printer: its geometry from the print area and font, the pages
// drawn on the sheets (split page included), and the documents handed to the
// queue.

#include "PrintQueueStandIn.h"
#include "ReportFixture.h"

#include "common/MessageLine.h"
#include "common/RunStatus.h"
#include "common/SharedState.h"
#include "printing/PrinterType.h"
#include "printing/QueuedPrinter.h"
#include "printing/Report.h"
#include "settings/SettingsBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// PDF pages in a document.
int pageCount(const std::string& pdf) {
    int count = 0;
    // "/Type /Page" is also the start of "/Type /Pages", the page tree node, so a match is counted
    // only if its 12 characters differ from that.
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at, 12, "/Type /Pages") != 0)
            ++count;
    return count;
}

// Gives a test one default queue, "office", with A4 paper, 10-point type, no split page and bold
// highlights. Tests change the global settings or the service before they open the printer or
// start a document.
class QueuedPrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings are global, so they are emptied first; otherwise values from an earlier
        // test would carry over.
        settings = SettingsBlock{};
        std::strcpy(settings.queueName, "office");
        settings.pointSize = 10;
        std::strcpy(settings.splitPage, "NO");
        std::strcpy(settings.boldHighlights, "YES");
        std::strcpy(settings.underlineHighlights, "NO");
        service.queues = {PrintQueueStandIn::queue("office", "Office laser", true)};
        clearMessageLine();
        printer = std::make_unique<Printer>();
    }
    void TearDown() override {
        // Destroying the printer also takes it out of use as the report's port, so the next test
        // starts without it.
        printer.reset();
        clearMessageLine();
    }

    // The left edge, in points, of a page column on the sheet (1 pel =
    // 72/600 points).
    double columnX(int32_t column, bool rightHalf = false) {
        // For example, with areaLeft 300 and charWidth 50, column 2 starts at 400 pels, which is
        // 48 points. The right half adds half the area width, 4511 / 2 = 2255 pels.
        const double pels = printer->queue.areaLeft + column * printer->charWidth +
                            (rightHalf ? printer->queue.areaWidth / 2 : 0);
        return pels * 72.0 / deviceResolution;
    }
    double rowTop(int32_t row) {
        // Rows are counted down from the top of the sheet. The height that is left over after the
        // whole rows lies above the first row, below the half-inch margin of 600 / 2 pels.
        return (printer->queue.areaHeight - printer->rows * printer->charHeight + 600 / 2 + row * printer->charHeight) *
               72.0 / deviceResolution;
    }
    bool inkedCells(int32_t firstColumn, int32_t lastColumn, int32_t row, bool rightHalf = false) {
        // The box is drawn in by a point on both sides so that a neighbour's edge does not count:
        // columns 2 to 3 run from 48 to 60 points and are searched from 49 to 59.
        return service.inked(static_cast<int>(columnX(firstColumn, rightHalf)) + 1, static_cast<int>(rowTop(row)),
                             static_cast<int>(columnX(lastColumn + 1, rightHalf)) - 1,
                             static_cast<int>(rowTop(row + 1)));
    }

    // Declared before the printer, so it is destroyed after it and the printer never outlives its
    // service.
    PrintQueueStandIn service;
    std::unique_ptr<Printer> printer;
};

TEST_F(QueuedPrinterTest, GeometryFollowsTheFormAndSplitPage) {
    printer->open();
    // A4 at 600 dpi, 1/2 inch left, 1/4 inch right; Courier 10 points is
    // 6 points (50 pels) wide.
    EXPECT_EQ(printer->queue.areaLeft, 300);
    EXPECT_EQ(printer->queue.areaWidth, 4961 - 300 - 150);
    EXPECT_EQ(printer->charWidth, 50);
    // 4511 / 50 gives 90 whole columns; the 11 pels left over are not used.
    EXPECT_EQ(printer->columns, (4961 - 450) / 50);
    EXPECT_EQ(printer->rows, printer->queue.areaHeight / printer->charHeight);
    EXPECT_STREQ(printer->faceName, "Courier");
    EXPECT_TRUE(printer->highlightFont.bold);
    EXPECT_FALSE(printer->highlightFont.underline);
    printer->close();

    // Works on a closed printer: it measures the page and writes the width, three characters wide,
    // and the line count into the settings.
    printer->updatePageSettings();
    EXPECT_STREQ(settings.printWidth, " 90");
    const int32_t fullRows = settings.linesPerPage;
    std::strcpy(settings.splitPage, "YES");
    std::strcpy(settings.boldHighlights, "NO");
    std::strcpy(settings.underlineHighlights, "YES");
    printer->updatePageSettings();
    // Half the area is 2255 pels, which holds 45 columns of 50. Splitting halves the width only,
    // so the line count stays.
    EXPECT_STREQ(settings.printWidth, " 45");
    EXPECT_EQ(settings.linesPerPage, fullRows);
    // The measuring must not leave a device context open.
    EXPECT_EQ(printer->queue.deviceContextHandle, nullptr);
    EXPECT_FALSE(printer->highlightFont.bold);
    EXPECT_TRUE(printer->highlightFont.underline);
}

TEST_F(QueuedPrinterTest, RunsDrawOnlyTheirNonBlankCells) {
    // The ink checks look at the image the service draws into, so this is set before the document
    // starts.
    service.drawIntoImage = true;
    printer->startDocument();
    printer->write("  AB \n\n");
    // The change of attribute splits the third row into two runs: a highlighted "   x" and a plain
    // "y" in column 4. The second run must begin where the first ended.
    printer->setAttribute(1);
    printer->write("   x");
    printer->setAttribute(0);
    printer->write("y");
    // The ink is looked for after this call, which puts the finished page on the sheet.
    printer->newPage();
    EXPECT_FALSE(inkedCells(0, 1, 0));
    EXPECT_TRUE(inkedCells(2, 3, 0));
    EXPECT_FALSE(inkedCells(4, 20, 0));
    EXPECT_FALSE(inkedCells(0, 40, 1));
    // The three blanks belong to the highlighted run, yet they must leave no ink.
    EXPECT_FALSE(inkedCells(0, 2, 2));
    EXPECT_TRUE(inkedCells(3, 3, 2));
    EXPECT_TRUE(inkedCells(4, 4, 2));
    printer->endDocument();
}

TEST_F(QueuedPrinterTest, SplitPageFillsLeftThenRightHalf) {
    std::strcpy(settings.splitPage, "YES");
    service.drawIntoImage = true;
    printer->startDocument();
    // With a split page, columns counts one half of the sheet, not its full width.
    const int32_t half = printer->columns;
    printer->write("left");
    // The first newPage only moves to the right half of the same sheet; the second one below
    // finishes the sheet and goes back to the left.
    printer->newPage();
    EXPECT_TRUE(inkedCells(0, 3, 0));
    EXPECT_FALSE(inkedCells(0, 3, 0, true));
    EXPECT_EQ(printer->rightHalf, 1);
    printer->write("right");
    printer->newPage();
    EXPECT_TRUE(inkedCells(0, 4, 0, true));
    // "left" covers columns 0 to 3, so ink from column 4 on would mean that "right" was drawn in
    // the wrong half.
    EXPECT_FALSE(inkedCells(4, half - 1, 0));
    EXPECT_EQ(printer->rightHalf, 0);
    printer->endDocument();
}

TEST_F(QueuedPrinterTest, DocumentsGoToTheQueueWithTheirSheets) {
    struct Case {
        const char* split;
        int pages;
        int sheets;
    };
    // Split pages share a sheet in pairs, and an odd last page takes one for itself: 3 pages give
    // 2 sheets, as 4 do.
    const Case cases[] = {{"NO", 1, 1}, {"NO", 3, 3}, {"YES", 3, 2}, {"YES", 4, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.split) + " " + std::to_string(c.pages));
        std::strcpy(settings.splitPage, c.split);
        service.documents.clear();
        printer->startDocument();
        for (int p = 1; p <= c.pages; ++p) {
            printer->write(("page " + std::to_string(p)).c_str());
            // newPage stands between pages only, since endDocument puts out the last one.
            if (p < c.pages)
                printer->newPage();
        }
        printer->endDocument();
        ASSERT_EQ(service.documents.size(), 1u);
        EXPECT_EQ(pageCount(service.documents[0]), c.sheets);
        EXPECT_EQ(service.submittedQueue, "office");
        EXPECT_EQ(service.submittedOptions, "media=iso_a4_210x297mm\n");
        EXPECT_EQ(printer->queue.deviceContextHandle, nullptr);
    }
    // An empty document still gives its one sheet.
    service.documents.clear();
    printer->startDocument();
    printer->endDocument();
    ASSERT_EQ(service.documents.size(), 1u);
    EXPECT_EQ(pageCount(service.documents[0]), 1);
    EXPECT_STREQ(messageLine, "");
}

TEST_F(QueuedPrinterTest, FailuresReachTheMessageLine) {
    // The service refuses the document with this text, which must reach the user unchanged.
    service.failWith = "Printing to office failed: stopped";
    printer->startDocument();
    printer->write("text");
    printer->endDocument();
    EXPECT_STREQ(messageLine, "Printing to office failed: stopped");

    // No queue at all: the page is still made and measured, and the message
    // says why nothing was printed.
    service.queues.clear();
    // The service's own reason is added after "No printer queue to print to: ".
    service.statusText = "No print server answers at /run/cups/cups.sock.";
    service.documents.clear();
    clearMessageLine();
    printer->startDocument();
    // A report needs a page width even with no queue, so the measures must still be there.
    EXPECT_GT(printer->columns, 0);
    printer->write("text");
    printer->endDocument();
    EXPECT_TRUE(service.documents.empty());
    EXPECT_STREQ(messageLine, "No printer queue to print to: No print server answers at /run/cups/cups.sock.");
}

TEST_F(QueuedPrinterTest, AReportJobPrintsItsPagesOnTheQueue) {
    settings.printerTypeIndex = printerQueued;
    report_test::threePageJob();
    ASSERT_EQ(service.documents.size(), 1u);
    EXPECT_EQ(pageCount(service.documents[0]), 3);
    // The last page stays in the image after it was drawn.
    std::string image;
    // The cells lie row after row, printer->columns apart, with no end marks; the added '|' shows
    // where a row begins.
    for (int32_t r = 0; r < 4; ++r)
        image += std::string(printer->page.cells + r * printer->columns, 30) + "|";
    // Only the third page holds "d", and the '|' before it proves that it stands at the start of a
    // row.
    EXPECT_NE(image.find("|d "), std::string::npos) << image;
    EXPECT_STREQ(messageLine, "");
}

TEST_F(QueuedPrinterTest, ANamesControlCharactersNeverMoveThePage) {
    settings.printerTypeIndex = printerQueued;
    printWidthValue = 40;
    report.startJob("");
    report.putString("OLD FILE = ");
    report.putText("a\nb\rc\x0c\x85\xe9", 20);
    report.putString("|\n");
    // "OLD FILE = " is 11 characters, the name 8 and the bar 1, together 20. Line feed, return,
    // form feed and the control byte 0x85 become '?', while the letter 0xE9 stays.
    EXPECT_EQ(std::string(printer->page.cells, 20), "OLD FILE = a?b?c??\xe9|");
    // Only the line end after the bar may move the cursor down.
    EXPECT_EQ(printer->page.cursorRow, 2);
    report.endJob();
}

TEST_F(QueuedPrinterTest, LinesThePageCannotHoldAreSaid) {
    settings.printerTypeIndex = printerQueued;
    // Opened just to learn how many rows this page has, and closed again so that the job starts
    // from a closed printer.
    printer->open();
    const int32_t rows = printer->rows;
    printer->close();
    // Five lines a page more than the page has rows; a job of one full page
    // and three lines on the next.
    settings.linesPerPage = rows + 5;
    printWidthValue = 40;
    auto job = [&] {
        report.startJob("");
        // needLines(1) ejects the page after linesPerPage lines, here rows + 5. The first page
        // therefore loses 5 lines, and the 3 on the next all fit.
        for (int32_t line = 0; line < rows + 5 + 3; ++line) {
            report.needLines(1);
            report.putString("line\n");
        }
        report.endJob();
    };
    job();
    const std::string said = " The page holds " + std::to_string(rows) + " lines; 5 lines were not printed. ";
    EXPECT_EQ(std::string(messageLine), said);
    // The lost lines do not stop the job: the document still goes to the queue.
    EXPECT_EQ(service.documents.size(), 1u);

    // In a batch run it goes to standard error, and the run ends with trouble.
    clearMessageLine();
    // The run status is global and is cleared first, so the trouble found below comes from this
    // job.
    resetRunStatus();
    batchMode = 1;
    testing::internal::CaptureStderr();
    job();
    const std::string err = testing::internal::GetCapturedStderr();
    // Put back before the checks; a batch flag left on would send later messages to standard
    // error.
    batchMode = 0;
    EXPECT_EQ(err, "marblisk: The page holds " + std::to_string(rows) + " lines; 5 lines were not printed.\n");
    EXPECT_EQ(runExitStatus(), exitTrouble);
    resetRunStatus();

    // A page that holds its lines says nothing.
    settings.linesPerPage = rows;
    // No page now gets more lines than it has rows, so nothing is lost.
    job();
    EXPECT_STREQ(messageLine, "");
}

TEST_F(QueuedPrinterTest, ThePrinterIsTheReportsPort) {
    EXPECT_EQ(&queuedPrinterPort(), printer.get());
    EXPECT_EQ(&currentPrinter(), printer.get());
    printer.reset();
    EXPECT_NE(dynamic_cast<QueuedPrinterStandIn*>(&queuedPrinterPort()), nullptr);
}

}  // namespace
