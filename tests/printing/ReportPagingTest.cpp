// The job frame of the report device: start and end codes, page ejects per
// printer type, page headers and line counts.

#include "ReportFixture.h"

#include "printing/ListStreamControl.h"
#include "printing/PrinterType.h"
#include "printing/QueuedPrinterPort.h"

#include <vector>

using namespace report_test;

namespace {

// The page header of the three-page job, with the printer type's line end.
std::string header(int page, const std::string& nl = "\n") {
    char text[64];
    // The title is padded to 20 columns and the number to 4, so the line is 30 wide: 20 + " Page "
    // + 4. This only matches a job whose print width gives the title 20 columns.
    std::snprintf(text, sizeof text, "%-20s Page %4d", "TITLE", page);
    return text + nl + nl;
}

const std::string CRLF = "\r\n";

struct EjectCase {
    const char* name;
    uint8_t type;
    const char* orientation;
    const char* split;
    // 0 in the cases without duplex, 1 in LaserDuplexLong and 2 in LaserSplitLandscapeDuplexShort.
    int32_t duplex;
    int32_t width;
    int32_t height;
    std::string firstEject;   // after page 1
    std::string secondEject;  // after page 2
    // Cases that leave this out expect CR LF; the PostScript cases and Other pass "\n" as the last
    // initializer, so the field has to stay last.
    std::string nl = CRLF;    // the line end the report writes
};

class EjectTest : public ReportTest, public ::testing::WithParamInterface<EjectCase> {};

TEST_P(EjectTest, EachTypeEjectsWithItsSequence) {
    const EjectCase& c = GetParam();
    setType(c.type);
    // Without the start and end codes the output begins with the first text line and can be
    // compared whole.
    sendControlCodes = 0;
    std::snprintf(settings.orientation, sizeof settings.orientation, "%s", c.orientation);
    std::snprintf(settings.splitPage, sizeof settings.splitPage, "%s", c.split);
    settings.duplexIndex = c.duplex;
    settings.pageWidth = c.width;
    settings.pageHeight = c.height;
    // A header file that can't be opened also keeps the PostScript prolog out of the output, so
    // the PostScript cases can share the expectation below with the other types.
    postScriptHeaderOverride = path("missing.psh");
    threePageJob();
    const std::string& nl = c.nl;
    // Page 1 gets no header; each eject is followed by the header of the page it opens, so the
    // numbers start at 2.
    EXPECT_EQ(output(), "a" + nl + "b" + nl + c.firstEject + header(2, nl) + "c" + nl + c.secondEject + header(3, nl) +
                            "d" + nl);
    EXPECT_EQ(report.page, 3);
    // After an eject the count starts again with the two header lines; the other 3 were reserved
    // on page 3. Written text doesn't move the count, needLines does.
    EXPECT_EQ(report.line, 5);
    EXPECT_EQ(report.headerWidth, 20);
}

// HP-GL text is a label that runs from LB to the \x03 terminator. An eject has to close the label
// and go back to PCL with ESC%0A before the form feed and the offset codes, then enter HP-GL again
// and open a new label.
const std::string HPGL_END = "\x03" + ESC + "%0A";
const std::string HPGL_START = ESC + "&a0V" + ESC + "%1BLB" + CRLF;

// With split pages the first eject sends no form feed: it moves to the second half of the same
// sheet, and the next eject feeds the sheet and sets the offset back. For the 6120 x 7920 page the
// portrait move is 2970 (half of 6120, less 90), the landscape move -3780 (half of 7920, less
// 180). Long-edge duplex feeds at both ejects but alternates the offset between 0 and 180. The
// short-edge case expects the same as split landscape without duplex, and the DeskJet case ignores
// the split setting.
INSTANTIATE_TEST_SUITE_P(
    Types, EjectTest,
    ::testing::Values(
        EjectCase{"LaserPlain", printerLaser, "PORTRAIT", "NO", 0, 6120, 7920, ESC + "&a0R" + FF, ESC + "&a0R" + FF},
        EjectCase{"LaserSplitPortrait", printerLaser, "PORTRAIT", "YES", 0, 6120, 7920, ESC + "&a0R" + ESC + "&l2970u0Z",
                  ESC + "&a0R" + FF + ESC + "&l180u0Z"},
        EjectCase{"LaserDuplexLong", printerLaser, "PORTRAIT", "NO", 1, 6120, 7920, ESC + "&a0R" + FF + ESC + "&l0u0Z",
                  ESC + "&a0R" + FF + ESC + "&l180u0Z"},
        EjectCase{"LaserSplitLandscape", printerLaser, "LANDSCAPE", "YES", 0, 6120, 7920,
                  ESC + "&a0R" + ESC + "&l0u-3780Z", ESC + "&a0R" + FF + ESC + "&l0u0Z"},
        EjectCase{"LaserSplitLandscapeDuplexShort", printerLaser, "LANDSCAPE", "YES", 2, 6120, 7920,
                  ESC + "&a0R" + ESC + "&l0u-3780Z", ESC + "&a0R" + FF + ESC + "&l0u0Z"},
        EjectCase{"PostScriptPlain", printerPostScript, "PORTRAIT", "NO", 0, 6120, 7920, FF + "\nprtpage\n",
                  FF + "\nprtpage\n", "\n"},
        EjectCase{"PostScriptSplit", printerPostScript, "PORTRAIT", "YES", 0, 6120, 7920, "\x0b\n", FF + "\nprtpage\n", "\n"},
        EjectCase{"HpglPlain", printerHpgl, "PORTRAIT", "NO", 0, 6120, 7920, HPGL_END + FF + HPGL_START,
                  HPGL_END + FF + HPGL_START},
        EjectCase{"HpglSplitPortrait", printerHpgl, "PORTRAIT", "YES", 0, 6120, 7920,
                  HPGL_END + ESC + "&l2970U" + HPGL_START, HPGL_END + FF + ESC + "&l180U" + HPGL_START},
        EjectCase{"HpglSplitLandscape", printerHpgl, "LANDSCAPE", "YES", 0, 6120, 7920,
                  HPGL_END + ESC + "&l-3780Z" + HPGL_START, HPGL_END + FF + ESC + "&l0Z" + HPGL_START},
        EjectCase{"DotMatrix", printerDotMatrix, "PORTRAIT", "NO", 0, 6120, 7920, FF, FF},
        EjectCase{"UDotMatrix", printerUDotMatrix, "PORTRAIT", "NO", 0, 6120, 7920, FF, FF},
        EjectCase{"DeskJet", printerDeskJet, "PORTRAIT", "YES", 0, 6120, 7920, FF, FF},
        EjectCase{"Other", printerOther, "PORTRAIT", "NO", 0, 6120, 7920, FF, FF, "\n"}),
    [](const ::testing::TestParamInfo<EjectCase>& info) { return std::string(info.param.name); });

TEST_F(ReportTest, HtmlAndRollNeverPage) {
    for (uint8_t type : {uint8_t(printerHtml), uint8_t(printerRoll)}) {
        openOutput(type == printerHtml ? "html.out" : "roll.out");
        setType(type);
        sendControlCodes = 0;
        // A reservation of 3 on a page of 2 lines would eject on every pass with a paging type.
        // Here needLines must neither eject nor count, which is why line is still 0 at the end.
        settings.linesPerPage = 2;
        report.startJob("");
        for (int i = 0; i < 50; ++i) {
            report.needLines(3);
            report.putString("x\n");
        }
        report.endJob();
        std::string expected;
        for (int i = 0; i < 50; ++i)
            expected += "x\n";
        EXPECT_EQ(output(), expected);
        EXPECT_EQ(report.page, 1);
        EXPECT_EQ(report.line, 0);
    }
}

TEST_F(ReportTest, FirstReservationBeyondThePageEjectsAtOnce) {
    sendControlCodes = 0;
    // The reservation of 5 is larger than the whole page, so it ejects although nothing stands on
    // page 1 yet. It is not split or repeated: one eject, then the count is 2 header lines + 5 =
    // 7, above the limit of 3.
    settings.linesPerPage = 3;
    printWidthValue = 30;
    report.startJob("TITLE");
    report.needLines(5);
    report.putString("x\n");
    EXPECT_EQ(output(), ESC + "&a0R" + FF + header(2, CRLF) + "x" + CRLF);
    EXPECT_EQ(report.line, 7);
}

TEST_F(ReportTest, ReservationsOfTheSettingsSummaryEjectWhenTheyPassThePage) {
    sendControlCodes = 0;
    report.startJob("");
    // 5 + 7 + 12 + 4 = 28, then entries of 7: the 9th entry brings the line
    // count to 91 > 85.
    std::vector<int32_t> reservations = {5, 7, 12, 4};
    // The tenth entry shows that counting goes on normally after the eject.
    for (int entry = 0; entry < 10; ++entry)
        reservations.push_back(7);
    std::vector<int32_t> pages;
    std::vector<int32_t> lines;
    for (int32_t n : reservations) {
        report.needLines(n);
        pages.push_back(report.page);
        lines.push_back(report.line);
    }
    EXPECT_EQ(pages, (std::vector<int32_t>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2}));
    // The 8th entry reaches 28 + 8 * 7 = 84 and still fits. The 9th ejects, and its own 7 lines
    // count on the new page together with the 2 header lines: 9, then 16.
    EXPECT_EQ(lines, (std::vector<int32_t>{5, 12, 24, 28, 35, 42, 49, 56, 63, 70, 77, 84, 9, 16}));
}

TEST_F(ReportTest, LongTitleIsCutAndEmptyTitleIsTheDate) {
    sendControlCodes = 0;
    settings.linesPerPage = 1;
    // " Page " and the 4-digit number take 10 of the 20 columns, which leaves 10 for the title.
    // The cut is made in the header line alone; report.title keeps the full text.
    printWidthValue = 20;
    report.startJob("A title much longer than ten");
    report.needLines(2);
    EXPECT_EQ(output(), ESC + "&a0R" + FF + "A title mu Page    2" + CRLF + CRLF);
    EXPECT_STREQ(report.title, "A title much longer than ten");

    report.startJob("");
    // The expected date is a fixed one, so it must not come from the running clock.
    EXPECT_STREQ(report.title, "Wed Jun 30 23:49:08 1993");
}

TEST_F(ReportTest, DefaultLaserJobSendsTheDefaultCodes) {
    settings.linesPerPage = 1;
    report.startJob("T");
    report.putString("x\n");
    report.needLines(2);
    report.endJob();
    const std::string out = output();
    // The checks below cut the output at byte 59, so a different length has to stop the test here.
    ASSERT_EQ(settings.beforePrintLength, 59);
    EXPECT_EQ(out.substr(0, 59), std::string(reinterpret_cast<const char*>(settings.beforePrintCodes), 59));
    // This string hides the header() function, whose title column is 20 wide. Here the title takes
    // 69 columns, and the 10 of the page number make a line of 79.
    std::string header(69, ' ');
    header[0] = 'T';
    EXPECT_EQ(out.substr(59), "x" + CRLF + ESC + "&a0R" + FF + header + " Page    2" + CRLF + CRLF + FF + ESC + "E");
}

TEST_F(ReportTest, ControlCodesGoOutWithTheirZeroBytes) {
    setType(printerOther);
    // The explicit lengths are needed because a string built from the bare literal would end at
    // the first zero byte.
    setCodes(settings.beforePrintCodes, settings.beforePrintLength, std::string("B\0b", 3));
    setCodes(settings.afterPrintCodes, settings.afterPrintLength, std::string("A\0a", 3));
    setCodes(settings.startHighlightCodes, settings.startHighlightLength, std::string("[\0", 2));
    setCodes(settings.stopHighlightCodes, settings.stopHighlightLength, std::string("\0]", 2));
    report.startJob("");
    report.highlightOn();
    report.putString("w");
    report.highlightOff();
    report.putChar(0);
    report.endJob();
    // The 12 bytes are 3 start codes, 2 highlight codes, "w", 2 codes to stop it, the zero from
    // putChar and 3 end codes. On a stream putChar(0) writes its byte, unlike on the queued
    // printer.
    EXPECT_EQ(output(), std::string("B\0b[\0w\0]\0A\0a", 12));
}

TEST_F(ReportTest, CodesAreLeftOutWhenNotToBeSent) {
    setType(printerOther);
    // Each code is a visible letter, so one sent by mistake would show up next to the "w".
    setCodes(settings.beforePrintCodes, settings.beforePrintLength, "B");
    setCodes(settings.afterPrintCodes, settings.afterPrintLength, "A");
    setCodes(settings.startHighlightCodes, settings.startHighlightLength, "[");
    setCodes(settings.stopHighlightCodes, settings.stopHighlightLength, "]");
    sendControlCodes = 0;
    sendHighlightCodes = 0;
    report.startJob("");
    report.highlightOn();
    report.putString("w");
    report.highlightOff();
    report.endJob();
    EXPECT_EQ(output(), "w");
}

TEST_F(ReportTest, BadStoredLengthsWriteNothingOrStopAtTheField) {
    setType(printerOther);
    settings.startHighlightLength = -4;
    settings.beforePrintLength = 5000;
    // The whole field is filled, so the output shows where writing stopped: at the field's size
    // and not at the stored 5000.
    std::memset(settings.beforePrintCodes, 'b', sizeof settings.beforePrintCodes);
    report.startJob("");
    report.highlightOn();
    // The negative length is corrected in the settings themselves, not just skipped.
    EXPECT_EQ(settings.startHighlightLength, 0);
    EXPECT_EQ(output(), std::string(sizeof settings.beforePrintCodes, 'b'));
}

TEST_F(ReportTest, BoundedWrites) {
    setType(printerOther);
    sendControlCodes = 0;
    report.putBlanks(0);
    report.putBlanks(-3);
    report.putBlanks(1000);
    // putBytes takes the length by reference and sets a negative one to 0, so it needs a variable
    // rather than a literal.
    int32_t zero = 0;
    report.putBytes(reinterpret_cast<const uint8_t*>("abc"), zero);
    int32_t negative = -2;
    report.putBytes(reinterpret_cast<const uint8_t*>("abc"), negative);
    EXPECT_EQ(negative, 0);
    std::string longText(400, 'y');
    report.printf("%s", longText.c_str());
    // One call writes at most 327 characters: 1000 blanks and 400 letters are both cut there, and
    // the zero and negative requests add nothing.
    EXPECT_EQ(output(), std::string(327, ' ') + std::string(327, 'y'));
}

TEST_F(ReportTest, WithoutAnOpenStreamAJobRunsAndWritesNothing) {
    listStream.close();
    settings.linesPerPage = 1;
    report.startJob("");
    for (int i = 0; i < 5; ++i) {
        report.needLines(2);
        report.putString("x\n");
    }
    report.endJob();
    // Each reservation of 2 passes the page of 1 line, so five ejects lead from page 1 to page 6
    // even though no byte can be written.
    EXPECT_EQ(report.page, 6);
}

// Records what the report hands the queued printer.
class RecordingPort : public QueuedPrinterPort {
public:
    void startDocument() override { log += "<start>"; }
    void newPage() override { log += "<page>"; }
    void endDocument() override { log += "<end>"; }
    void write(const char* text) override { log += text; }
    void setAttribute(uint8_t attribute) override { log += attribute ? "<on>" : "<off>"; }
    // Calls and text go into one string, so the order between them is checked as well.
    std::string log;
};

TEST_F(ReportTest, QueuedJobGoesToThePrinterAndNotToTheStream) {
    RecordingPort port;
    setQueuedPrinterPort(&port);
    setType(printerQueued);
    settings.linesPerPage = 2;
    printWidthValue = 20;
    report.startJob("T");
    report.highlightOn();
    report.putString("ab");
    report.highlightOff();
    // The port takes zero-terminated text, so a zero character adds nothing to the log, and of the
    // 4 bytes of "cd\0e" below only "cd" arrives.
    report.putChar(0);
    report.putChar('\n');
    int32_t length = 4;
    report.putBytes(reinterpret_cast<const uint8_t*>("cd\0e"), length);
    report.putBlanks(2);
    report.needLines(3);
    report.endJob();
    // The port is a local object; the report must let go of it before the test returns, or the
    // registered pointer would outlive it.
    setQueuedPrinterPort(nullptr);
    EXPECT_EQ(port.log, "<start><on>ab<off>\ncd  <page>T          Page    2\n\n<end>");
    EXPECT_EQ(output(), "");
}

TEST_F(ReportTest, PostScriptStartsWithThePrologAndTheHeaderFile) {
    setType(printerPostScript);
    setCodes(settings.beforePrintCodes, settings.beforePrintLength, "<B>");
    writeWhole(path("header.psh"), "%header\n/prtpage { } def\n");
    postScriptHeaderOverride = path("header.psh");
    report.startJob("");
    // The order matters: printer codes first, then the prolog, then the header file's text as it
    // stands.
    EXPECT_EQ(output(), "<B>%!\n/tindrove 30 dict def\ntindrove begin\n16.67 (P) (N) (2)\n%header\n/prtpage { } def\n");

    // Without control codes the prolog and header still come.
    openOutput("empty.out");
    writeWhole(path("empty.psh"), "");
    postScriptHeaderOverride = path("empty.psh");
    sendControlCodes = 0;
    report.startJob("");
    EXPECT_EQ(output(), "%!\n/tindrove 30 dict def\ntindrove begin\n16.67 (P) (N) (2)\n");
    // A header file that opens but is empty is no error, unlike a missing one.
    EXPECT_STREQ(messageLine, "");
}

TEST_F(ReportTest, MissingPostScriptHeaderIsReportedAndTheJobGoesOn) {
    setType(printerPostScript);
    setCodes(settings.beforePrintCodes, settings.beforePrintLength, "<B>");
    postScriptHeaderOverride = path("nowhere.psh");
    report.startJob("");
    report.putString("text\n");
    // The prolog is left out together with the header, while the start codes and the report text
    // still go out.
    EXPECT_EQ(output(), "<B>text\n");
    EXPECT_EQ(std::string(messageLine), " Can't Open: " + path("nowhere.psh"));
}

TEST_F(ReportTest, HeaderNameIsTheProgramWithThePshExtension) {
    const std::string name = postScriptHeaderName();
    // The expected name is that of the test executable, so renaming the binary breaks this test.
    // Without a slash, rfind gives npos, and npos + 1 is 0, which keeps the whole name.
    EXPECT_EQ(name.substr(name.rfind('/') + 1), "test_printing_ReportPagingTest.PSH");
}

TEST_F(ReportTest, PlainFileTargetStaysOpenAcrossJobs) {
    setType(printerOther);
    sendControlCodes = 0;
    settings.listIsFile = 1;
    report.startJob("");
    report.putString("first\n");
    report.endJob();
    reports::closeListStream();
    // The second job writes to this same stream, so going on makes no sense if it was closed.
    ASSERT_TRUE(listStream.isOpen());
    report.startJob("");
    report.putString("second\n");
    report.endJob();
    EXPECT_EQ(output(), "first\nsecond\n");

    // With a target that is not a plain file, an active scan still holds the stream open; it
    // closes once both flags are 0.
    settings.listIsFile = 0;
    scanActive = 1;
    reports::closeListStream();
    EXPECT_TRUE(listStream.isOpen());
    scanActive = 0;
    reports::closeListStream();
    EXPECT_FALSE(listStream.isOpen());
}

}  // namespace
