// PostScript reports rendered by Ghostscript with the header file the
// program installs: the pages the report counts, and Latin-1 letters.

#include "ReportFixture.h"
#include "ToolRun.h"

#include "printing/PrinterType.h"

using namespace report_test;

namespace {

int pagesDrawn(const std::string& bboxOutput) {
    int count = 0;
    for (std::size_t at = bboxOutput.find("%%BoundingBox"); at != std::string::npos;
         at = bboxOutput.find("%%BoundingBox", at + 1))
        ++count;
    return count;
}

class PostScriptRenderTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        setType(printerPostScript);
        postScriptHeaderOverride = std::string(MARBLISK_SOURCE_DIR) + "/resources/marblisk.PSH";
        // The codes the page printer setup gives POSTSCRIPT: no before-print
        // codes, SO and SI around highlights, and FF LF "end" LF EOT after.
        setCodes(settings.beforePrintCodes, settings.beforePrintLength, "");
        setCodes(settings.startHighlightCodes, settings.startHighlightLength, "\x0e");
        setCodes(settings.stopHighlightCodes, settings.stopHighlightLength, "\x0f");
        setCodes(settings.afterPrintCodes, settings.afterPrintLength, "\x0c\nend\n\x04");
    }

    // Ghostscript's run of the output on a device.
    tool_run::ToolOutcome render(const std::string& device) {
        return tool_run::runTool({tool_run::ghostscript(), "-q", "-dBATCH", "-dNOPAUSE", "-dSAFER",
                                  "-sDEVICE=" + device, "-o", device == "txtwrite" ? "-" : "/dev/null", outputPath},
                                 path("gs.out"));
    }
};

TEST_F(PostScriptRenderTest, EveryPageTheReportCountsIsPrinted) {
    MARBLISK_NEED_TOOL(tool_run::ghostscript(), "ghostscript");
    threePageJob();
    ASSERT_EQ(report.page, 3);
    const tool_run::ToolOutcome bbox = render("bbox");
    EXPECT_EQ(bbox.status, 0) << bbox.out;
    EXPECT_EQ(pagesDrawn(bbox.out), 3) << bbox.out;
}

TEST_F(PostScriptRenderTest, LettersFrom128UpPrintAsLatin1) {
    MARBLISK_NEED_TOOL(tool_run::ghostscript(), "ghostscript");
    report.startJob("");
    report.putString("caf\xe9 ");
    report.highlightOn();
    report.putString("\xfc" "ber");
    report.highlightOff();
    report.putString("\n");
    report.endJob();
    const tool_run::ToolOutcome text = render("txtwrite");
    EXPECT_EQ(text.status, 0) << text.out;
    EXPECT_NE(text.out.find("caf\xc3\xa9 \xc3\xbc" "ber"), std::string::npos) << text.out;
}

}  // namespace
