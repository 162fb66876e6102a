// Every setup path that stores a Print Width stores one that the Print Width
// prompt accepts, 20..324: a wider page stores 324 and says so, a page that
// holds fewer than 20 characters is refused where its size was chosen, and a
// stored width outside the range is mended when the settings are loaded.

#include "SetupFixture.h"

#include "printing/PrintQueueStandIn.h"
#include "printing/PrinterType.h"
#include "printing/QueuedPrinter.h"
#include "settings/PrintWidthRange.h"
#include "setup/PrinterSetup.h"
#include "setup/QueuedPrinterSetup.h"

#include <cstring>
#include <string>

namespace {

class PrintWidthTest : public SetupFixture {
protected:
    bool shown(const std::string& text) {
        for (const auto& d : drawn())
            if (d.text.find(text) != std::string::npos)
                return true;
        return false;
    }
};

// The page printer page of LASER up to its Pitch field.
std::string laserPage(const char* orientation, const char* paper, const char* split) {
    return std::string("text LASER\nkey enter\ntext ") + orientation + "\nkey enter\ntext " + paper +
           "\nkey enter\ntext " + split + "\nkey enter\n";
}

// Bold, Underline and Duplex, then the printer setup's remaining fields.
constexpr const char* afterPitch = "key enter\nkey enter\nkey enter\n";
constexpr const char* codeFields = "key enter\nkey enter\nkey enter\nkey enter\nkey enter\n";

TEST_F(PrintWidthTest, PagePrinterHoldsAWidePageAndRefusesANarrowOne) {
    // LEGAL landscape at 30 characters per inch: 405 characters. The next
    // prompt shows the message; a key dismisses it.
    script(laserPage("LANDSCAPE", "LEGAL", "NO") + "text 30\nkey enter\n" + afterPitch + "key space\n" + codeFields);
    EXPECT_EQ(editPrinterSetup(), 0);
    EXPECT_STREQ(settings.printWidth, "324");
    EXPECT_TRUE(shown("The page holds 405 characters; Print Width is held at 324."));

    // LETTER portrait split at 5 characters per inch: 19 characters a half.
    resetSettingsToDefaults();
    script(laserPage("PORTRAIT", "LETTER", "YES") + "text 5\nkey enter\nkey space\ntext 10\nkey enter\n" + afterPitch +
           codeFields);
    EXPECT_EQ(editPrinterSetup(), 0);
    EXPECT_TRUE(shown("Page holds only 19 characters"));
    EXPECT_STREQ(settings.printWidth, " 38");
    EXPECT_FLOAT_EQ(settings.pitchValue, 10.0f);
}

TEST_F(PrintWidthTest, QueuedPrinterHoldsAWidePageAndRefusesANarrowOne) {
    PrintQueueStandIn service;
    service.queues = {PrintQueueStandIn::queue("wide", "A3 across", true,
                                               "media=iso_a3_297x420mm\norientation-requested=4\n")};
    Printer printer;
    // A3 landscape at 5 points: 384 characters. The next prompt says so; a
    // key dismisses the message.
    script("key enter\ntext NO\nkey enter\ntext 5\nkey enter\nkey space\nkey enter\nkey enter\ntext NO\nkey enter\n");
    EXPECT_EQ(queuedPrinterSetup(), 0);
    EXPECT_STREQ(settings.printWidth, "324");
    EXPECT_TRUE(shown("The page holds 384 characters; Print Width is held at 324."));
    EXPECT_GT(settings.linesPerPage, 0);
    EXPECT_LE(settings.linesPerPage * 324, 34020);

    // A4 split at 30 points: 15 characters a half.
    clearMessageLine();
    service.queues = {PrintQueueStandIn::queue("a4", "A4 upright", true)};
    script("key enter\ntext YES\nkey enter\ntext 30\nkey enter\nkey space\ntext 12\nkey enter\nkey enter\nkey enter\n"
           "text NO\nkey enter\n");
    EXPECT_EQ(queuedPrinterSetup(), 0);
    EXPECT_TRUE(shown("Page holds only 15 characters"));
    EXPECT_EQ(settings.pointSize, 12);
    EXPECT_STREQ(settings.printWidth, " 37");
}

TEST(PrintWidthMend, StoredWidthsOutsideTheRangeAreHeld) {
    const struct {
        const char* stored;
        const char* mended;
    } cases[] = {{"405", "324"}, {" 15", " 20"}, {"-3", " 20"}, {"99999", "324"}, {"129", "129"},
                 {" 37", " 37"}, {"20", "20"},   {"324", "324"}, {"abc", "abc"},   {"", ""}};
    for (const auto& c : cases) {
        SettingsBlock block;
        std::memset(block.printWidth, 0, sizeof block.printWidth);
        std::strcpy(block.printWidth, c.stored);
        mendStoredPrintWidth(block);
        EXPECT_STREQ(block.printWidth, c.mended) << c.stored;
    }
}

}  // namespace
