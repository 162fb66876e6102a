// What each printer type writes for a hostile data text, a source text and a
// line end: control characters never reach a printer, HTML gets its markup
// characters as references, and the PCL, HP-GL and dot-matrix printers get
// CR LF.

#include "ReportFixture.h"

#include "printing/PrinterType.h"

using namespace report_test;

namespace {

// A name as a file name may hold it: markup, a PCL reset and a page eject,
// a line end, a code of the 8-bit control range and a Latin-1 letter.
const char* const hostileName = "a<b>&\"c\x1b" "E\x0c\n\x85\xe9z";

// A UTF-8 name: NEL and CSI (U+0085, U+009B, control characters to a UTF-8
// reader), a no-break space, a euro sign (whose middle byte is 0x82) and a
// lead byte with nothing after it.
const char* const utf8Name = "n\xc2\x85" "c\xc2\x9b" "s\xc2\xa0" "e\xe2\x82\xac" "\xc2";

struct TextCase {
    const char* name;
    uint8_t type;
    std::string data;    // what the data text becomes
    std::string source;  // what the source text "x\x03<y" becomes
    std::string nl;      // the line end
    std::string utf8;    // what utf8Name becomes
};

class ReportTextTest : public ReportTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ReportTextTest, DataSourceAndLineEnd) {
    const TextCase& c = GetParam();
    setType(c.type);
    sendControlCodes = 0;
    writeWhole(path("empty.psh"), "");
    postScriptHeaderOverride = path("empty.psh");
    report.startJob("");
    const std::size_t start = output().size();
    report.putText(hostileName, 100);
    reportNewLine();
    report.putText(utf8Name, 100);
    reportNewLine();
    report.putSource("x\x03<y", 4);
    report.putString("|\n");
    EXPECT_EQ(output().substr(start), c.data + c.nl + c.utf8 + c.nl + c.source + "|" + c.nl);
}

const std::string CRLF = "\r\n";
const std::string printerForm = "a<b>&\"c?E???\xe9z";
const std::string textForm = "a<b>&\"c?E??\x85\xe9z";
// The printer languages see single bytes; text keeps UTF-8 whole but for its
// control characters.
const std::string printerUtf8 = "n\xc2?c\xc2?s\xc2\xa0" "e\xe2?\xac\xc2";
const std::string textUtf8 = "n?c?s\xc2\xa0" "e\xe2\x82\xac\xc2";

INSTANTIATE_TEST_SUITE_P(
    Types, ReportTextTest,
    ::testing::Values(TextCase{"Laser", printerLaser, printerForm, "x\x03<y", CRLF, printerUtf8},
                      TextCase{"DeskJet", printerDeskJet, printerForm, "x\x03<y", CRLF, printerUtf8},
                      TextCase{"Hpgl", printerHpgl, printerForm, "x?<y", CRLF, printerUtf8},
                      TextCase{"DotMatrix", printerDotMatrix, printerForm, "x\x03<y", CRLF, printerUtf8},
                      TextCase{"UDotMatrix", printerUDotMatrix, printerForm, "x\x03<y", CRLF, printerUtf8},
                      TextCase{"PostScript", printerPostScript, printerForm, "x\x03<y", "\n", printerUtf8},
                      TextCase{"Html", printerHtml, "a&lt;b&gt;&amp;&quot;c?E??\x85\xe9z", "x\x03&lt;y", "\n", textUtf8},
                      TextCase{"Other", printerOther, textForm, "x\x03<y", "\n", textUtf8},
                      TextCase{"Roll", printerRoll, textForm, "x\x03<y", "\n", textUtf8}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST_F(ReportTest, DataTextLimitCountsTheTextsOwnCharacters) {
    setType(printerHtml);
    sendControlCodes = 0;
    report.putText("<<<<", 2);
    report.putText("abc\0def", 10);
    report.putText("\xc2\x85", 1);  // the limit leaves a lone lead byte
    EXPECT_EQ(output(), "&lt;&lt;abc\xc2");
}

TEST_F(ReportTest, ControlCharactersOfTheTitleNeverReachThePageHeader) {
    setType(printerOther);
    sendControlCodes = 0;
    settings.linesPerPage = 1;
    printWidthValue = 20;
    report.startJob("T\x1b" "E\x0c");
    report.needLines(2);
    EXPECT_EQ(output(), FF + "T?E?       Page    2\n\n");
}

}  // namespace
