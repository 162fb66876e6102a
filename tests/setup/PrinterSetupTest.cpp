// The printer setup and its page printer page on a headless screen: the
// presets, the code fields, Up and Escape through both pages, QUEUED.

#include "SetupFixture.h"

#include "printing/PrintQueueStandIn.h"
#include "printing/PrinterType.h"
#include "printing/QueuedPrinter.h"
#include "settings/SettingsBlock.h"
#include "setup/PrinterSetup.h"
#include "setup/SetupHelpPanel.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

class PrinterSetupTest : public SetupFixture {
protected:
    int32_t run(const std::string& keys) {
        script(keys);
        return editPrinterSetup();
    }
    bool unchanged() { return std::memcmp(&before, &parameterImage, sizeof before) == 0; }
    void SetUp() override {
        SetupFixture::SetUp();
        before = parameterImage;
    }
    ParameterFile before;
};

constexpr const char* acceptCodes = "key enter\nkey enter\nkey enter\nkey enter\nkey enter\n";

TEST_F(PrinterSetupTest, DotMatrixPresetAndItsBytes) {
    EXPECT_EQ(run(std::string("text DOT\nkey enter\n") + acceptCodes), 0);
    EXPECT_STREQ(settings.printerType, "DOT-MATRIX");
    EXPECT_EQ(settings.printerTypeIndex, printerDotMatrix);
    EXPECT_EQ(settings.linesPerPage, 80);
    EXPECT_STREQ(settings.startHighlightText, "^G");
    EXPECT_STREQ(settings.beforePrintText, "15 ^0");
    EXPECT_EQ(std::vector<uint8_t>(settings.beforePrintCodes, settings.beforePrintCodes + settings.beforePrintLength),
              (std::vector<uint8_t>{0x0F, 0x1B, '0'}));
    EXPECT_EQ(settings.afterPrintLength, 0);
    EXPECT_EQ(textAt(31, 10), "15 ^0");
    EXPECT_EQ(textAt(1, 1), "      P r i n t e r   S e t u p   a n d   C o n t r o l   C o d e s");
    EXPECT_EQ(textAt(2, 4), "Print-to-File Control Codes: YES");
    EXPECT_EQ(setupHelpPanel, 9100);
}

TEST_F(PrinterSetupTest, EscapeLaterInThePanelUndoesThePreset) {
    EXPECT_EQ(run("text DOT\nkey enter\nkey enter\nkey enter\nkey esc\n"), 900);
    EXPECT_TRUE(unchanged());
}

TEST_F(PrinterSetupTest, UpGoesBackOneField) {
    // Up at Start Highlight asks Print-to-File again; Up at the first field
    // asks it again too.
    EXPECT_EQ(run(std::string("key up\ntext OTHER\nkey enter\nkey enter\nkey up\ntext NO\nkey enter\n") +
                  "key enter\nkey enter\nkey enter\nkey enter\n"),
              0);
    EXPECT_EQ(settings.printerTypeIndex, printerOther);
    EXPECT_STREQ(settings.printToFileControlCodes, "NO");
    EXPECT_EQ(settings.printToFileControlCodesIndex, 1);
}

TEST_F(PrinterSetupTest, TooManyCodesAsksTheFieldAgain) {
    std::string tokens = "^&";
    for (int i = 0; i < 11; ++i)
        tokens += " ^&";
    EXPECT_EQ(run("text OTHER\nkey enter\nkey enter\ntext " + tokens + "\nkey enter\nkey a\ntext 27 69\nkey enter\n" +
                  "key enter\nkey enter\nkey enter\n"),
              0);
    EXPECT_STREQ(settings.startHighlightText, "27 69");
    EXPECT_EQ(settings.startHighlightLength, 2);
}

TEST_F(PrinterSetupTest, ARefusedCodeTextLeavesNoBytesBehindForTheQueuedBranch) {
    PrintQueueStandIn service;
    service.queues = {PrintQueueStandIn::queue("office", "Office laser", true)};
    Printer printer;
    const std::string oldText = settings.startHighlightText;
    const std::vector<uint8_t> oldBytes(settings.startHighlightCodes,
                                        settings.startHighlightCodes + settings.startHighlightLength);
    // Too many codes at Start Highlight, then back up to Printer Type and
    // leave through QUEUED, which keeps the panel's changes.
    std::string keys = "text OTHER\nkey enter\nkey enter\ntext 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 ^&\nkey enter\n"
                       "key a\nkey up\nkey up\ntext QUEUED\nkey enter\n";
    for (int field = 0; field < 6; ++field)
        keys += "key enter\n";
    EXPECT_EQ(run(keys), 0);
    EXPECT_EQ(settings.printerTypeIndex, printerQueued);
    EXPECT_STREQ(settings.startHighlightText, oldText.c_str());
    EXPECT_EQ(std::vector<uint8_t>(settings.startHighlightCodes,
                                   settings.startHighlightCodes + settings.startHighlightLength),
              oldBytes);
}

TEST_F(PrinterSetupTest, LaserRunsThePagePrinterPage) {
    const std::string page =
        "text LASER\nkey enter\n"
        "text LANDSCAPE\nkey enter\ntext LETTER\nkey enter\ntext NO\nkey enter\n"
        "text 31\nkey enter\nkey a\ntext 16.67\nkey enter\n"
        "text YES\nkey enter\ntext YES\nkey enter\ntext OFF\nkey enter\n";
    EXPECT_EQ(run(page + acceptCodes), 0);
    // The code fields store the accepted value, trimmed as every prompt
    // value is; the bytes are the same with or without the last blank.
    EXPECT_STREQ(settings.beforePrintText, "^E ^&l0s1o0u2a5.59c0L ^(s0p16.67h-3b4099T ^)s0p16.67h3b4099T");
    EXPECT_EQ(settings.beforePrintLength, 57);
    EXPECT_STREQ(settings.startHighlightText, "14 ^&d0D");
    EXPECT_STREQ(settings.printWidth, "175");
    EXPECT_EQ(settings.linesPerPage, 64);
    EXPECT_EQ(settings.startHighlightLength, 6);
    // The printer page is drawn again with the new texts.
    EXPECT_EQ(textAt(31, 6), "14 ^&d0D");
}

TEST_F(PrinterSetupTest, UpAndEscapeAtThePagePrinterPage) {
    EXPECT_EQ(run("text LASER\nkey enter\nkey esc\n"), 900);
    EXPECT_TRUE(unchanged());
    // Escape at Pitch runs back through Orientation and Printer Type.
    EXPECT_EQ(run("text HPGL\nkey enter\nkey enter\nkey enter\nkey enter\nkey esc\n"), 900);
    EXPECT_TRUE(unchanged());
    EXPECT_EQ(run(std::string("text POSTSCRIPT\nkey enter\nkey up\ntext ROLL\nkey enter\n") + acceptCodes), 0);
    EXPECT_EQ(settings.printerTypeIndex, printerRoll);
}

TEST_F(PrinterSetupTest, PostScriptAsksNoHighlightQuestions) {
    EXPECT_EQ(run(std::string("text POST\nkey enter\nkey enter\nkey enter\nkey enter\nkey enter\n") + acceptCodes), 0);
    EXPECT_STREQ(settings.afterPrintText, "12 10 end 10 4");
    EXPECT_STREQ(settings.startHighlightText, "14");
    EXPECT_EQ(settings.startHighlightLength, 1);
    EXPECT_EQ(settings.beforePrintLength, 0);
}

TEST_F(PrinterSetupTest, QueuedOpensTheQueuedPrinterSetupAndEndsThePanel) {
    PrintQueueStandIn service;
    service.queues = {PrintQueueStandIn::queue("office", "Office laser", true)};
    Printer printer;
    // Printer Type QUEUED, then the six fields of the queued printer setup.
    std::string keys = "text QUEUED\nkey enter\n";
    for (int field = 0; field < 6; ++field)
        keys += "key enter\n";
    EXPECT_EQ(run(keys), 0);
    EXPECT_EQ(settings.printerTypeIndex, printerQueued);
    EXPECT_STREQ(settings.queueName, "office");
}

}  // namespace
