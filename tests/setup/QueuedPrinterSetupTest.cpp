// The Queued Printer Setup screen on a headless screen: the queue list, the
// point size check, Up and Escape, the stored job properties and the
// measured page.

#include "printing/PrintQueueStandIn.h"

#include "common/MessageLine.h"
#include "common/SharedState.h"
#include "console/ConsoleFixture.h"
#include "console/Prompt.h"
#include "console/PromptFieldNavigation.h"
#include "printing/PrintQueueCups.h"
#include "printing/QueuedPrinter.h"
#include "settings/SettingsBlock.h"
#include "settings/SettingsDefaults.h"
#include "setup/QueuedPrinterSetup.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>

namespace {

class QueuedPrinterSetupTest : public ConsoleFixture {
protected:
    void SetUp() override {
        ConsoleFixture::SetUp();
        resetSettingsToDefaults();
        activeBreakCharacter = settings.breakCharacter;
        prompt = std::make_unique<Prompt>();
        thePrompt = prompt.get();
        printer = std::make_unique<Printer>();
        clearMessageLine();
        batchMode = 0;
        scanActive = 0;
        service.queues = {PrintQueueStandIn::queue("draft", "Draft printer", false, "media=na_letter_8.5x11in\n"),
                          PrintQueueStandIn::queue("office", "Office laser", true)};
    }
    void TearDown() override {
        printer.reset();
        thePrompt = nullptr;
        prompt.reset();
        setPromptRows(nullptr);
        clearMessageLine();
        ConsoleFixture::TearDown();
    }

    int32_t run(const std::string& keys) {
        EXPECT_EQ(backend().setScript(keys), "");
        return queuedPrinterSetup();
    }

    std::string textAt(int32_t column, int32_t row) {
        std::string text;
        for (int32_t c = column; c <= screen->columns; ++c)
            text += seen(c, row).first;
        return text.erase(text.find_last_not_of(' ') + 1);
    }

    bool shown(const std::string& text) {
        for (const auto& d : drawn())
            if (d.text.find(text) != std::string::npos)
                return true;
        return false;
    }

    PrintQueueStandIn service;
    std::unique_ptr<Prompt> prompt;
    std::unique_ptr<Printer> printer;
};

constexpr const char* enter = "key enter\n";

TEST_F(QueuedPrinterSetupTest, AcceptedValuesAndTheMeasuredPage) {
    const std::string keys = std::string(enter) + "text YES\nkey enter\ntext 12\nkey enter\n" + enter + enter +
                             "text NO\nkey enter\n";
    EXPECT_EQ(run(keys), 0);
    EXPECT_EQ(textAt(1, 1), "      Q u e u e d   P r i n t e r   S e t u p");
    EXPECT_EQ(textAt(1, 3), "               Printer Queue: Office laser");
    EXPECT_EQ(textAt(1, 4), "                  Split Page: YES");
    EXPECT_EQ(textAt(1, 5), "                  Point Size: 12");
    EXPECT_EQ(textAt(1, 6), "");
    EXPECT_EQ(textAt(1, 7), "                        Bold: YES");
    EXPECT_EQ(textAt(1, 9), "              Job Properties: NO");
    EXPECT_STREQ(settings.queueName, "office");
    EXPECT_STREQ(settings.queueDescription, "Office laser");
    EXPECT_STREQ(settings.pointSizeText, "12");
    EXPECT_EQ(settings.pointSize, 12);
    EXPECT_STREQ(settings.showJobProperties, "NO");
    // A4, 12 points: 60 pels a character, 4511 pels of print width, halved.
    EXPECT_STREQ(settings.printWidth, " 37");
    EXPECT_GT(settings.linesPerPage, 50);
    EXPECT_STREQ(reinterpret_cast<const char*>(settings.jobProperties + sizeof(DriverData)),
                 "media=iso_a4_210x297mm\n");

    // Another queue picked by its description, full width.
    EXPECT_EQ(run(std::string("text Draft\nkey enter\ntext NO\nkey enter\n") + enter + enter + enter +
                  "text NO\nkey enter\n"),
              0);
    EXPECT_STREQ(settings.queueName, "draft");
    // Letter is 5100 pels wide: 4650 pels of print width.
    EXPECT_STREQ(settings.printWidth, " 77");
}

TEST_F(QueuedPrinterSetupTest, PointSizeOutsideTheRangeIsAskedAgain) {
    const std::string keys = std::string(enter) + enter + "text 31\nkey enter\nkey space\ntext many\nkey enter\nkey space\n" +
                             "text 4\nkey enter\nkey space\ntext 14\nkey enter\n" + enter + enter + "text NO\nkey enter\n";
    EXPECT_EQ(run(keys), 0);
    EXPECT_TRUE(shown("Point Size must be between 5 and 30."));
    EXPECT_EQ(settings.pointSize, 14);
    EXPECT_STREQ(settings.pointSizeText, "14");
}

TEST_F(QueuedPrinterSetupTest, UpAndEscape) {
    // Up at Bold asks the point size again.
    EXPECT_EQ(run(std::string(enter) + enter + enter + "key up\ntext 18\nkey enter\n" + enter + enter +
                  "text NO\nkey enter\n"),
              0);
    EXPECT_EQ(settings.pointSize, 18);

    // Escape cascades back through the fields and leaves the screen; the
    // Split Page answer stays in the settings, the queue is not stored.
    resetSettingsToDefaults();
    EXPECT_EQ(run(std::string(enter) + "text YES\nkey enter\n" + enter + "key esc\n"), 900);
    EXPECT_STREQ(settings.splitPage, "YES");
    EXPECT_STREQ(settings.queueName, "");
}

TEST_F(QueuedPrinterSetupTest, SavedQueueAndItsJobProperties) {
    // The saved properties of draft with another media, same length.
    std::strcpy(settings.queueName, "draft");
    PrinterQueue record;
    record.load("draft");
    record.saveJobProperties(settings.jobProperties);
    std::memset(settings.jobProperties + sizeof(DriverData), 0, record.drvData.cblen - sizeof(DriverData));
    std::memcpy(settings.jobProperties + sizeof(DriverData), "media=na_legal_8.5x14in\n", 24);
    const std::string rest = std::string(enter) + enter + enter + enter + "text NO\nkey enter\n";
    EXPECT_EQ(run(std::string(enter) + rest), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(settings.jobProperties + sizeof(DriverData)),
                 "media=na_legal_8.5x14in\n");

    // A queue that is gone opens on the default queue.
    std::strcpy(settings.queueName, "gone");
    EXPECT_EQ(run(std::string(enter) + rest), 0);
    EXPECT_EQ(textAt(31, 3), "Office laser");
    EXPECT_STREQ(settings.queueName, "office");

    // Job Properties YES says where the properties are set.
    EXPECT_EQ(run(std::string(enter) + enter + enter + enter + enter + "text YES\nkey enter\n"), 0);
    EXPECT_STREQ(messageLine, "The job properties of office are set with the system's printer settings.");
}

TEST_F(QueuedPrinterSetupTest, QueuesThatLookAlikeCanBeToldApart) {
    service.queues = {PrintQueueStandIn::queue("first", "Office laser", true),
                      PrintQueueStandIn::queue("second", "Office laser"),
                      PrintQueueStandIn::queue("lab", "Lab @ 2nd floor"), PrintQueueStandIn::queue("raw", "")};
    const std::string rest = std::string(enter) + enter + enter + enter + "text NO\nkey enter\n";
    // The Space Bar steps from the shown choice to the next: the second queue.
    EXPECT_EQ(run("key space\nkey enter\n" + rest), 0);
    EXPECT_STREQ(settings.queueName, "second");
    EXPECT_STREQ(settings.queueDescription, "Office laser");

    // The saved queue is shown by its own choice, and Enter keeps it.
    EXPECT_EQ(run(enter + rest), 0);
    EXPECT_EQ(textAt(31, 3), "Office laser (second)");
    EXPECT_STREQ(settings.queueName, "second");

    // An '@' in a description is one choice; a queue without a description
    // is shown by its name, and keeps its empty description.
    EXPECT_EQ(run("key space\nkey enter\n" + rest), 0);
    EXPECT_TRUE(shown("Lab   2nd floor"));
    EXPECT_STREQ(settings.queueName, "lab");
    EXPECT_STREQ(settings.queueDescription, "Lab @ 2nd floor");
    EXPECT_EQ(run("text raw\nkey enter\n" + rest), 0);
    EXPECT_STREQ(settings.queueName, "raw");
    EXPECT_STREQ(settings.queueDescription, "");
    EXPECT_EQ(run(enter + rest), 0);
    EXPECT_EQ(textAt(31, 3), "raw");
}

TEST_F(QueuedPrinterSetupTest, NoPrintServer) {
    service.queues.clear();
    service.statusText = "No print server answers at /run/cups/cups.sock.";
    // The first key dismisses the message's box.
    EXPECT_EQ(run(std::string("key space\n") + enter + enter + enter + enter + enter + "text NO\nkey enter\n"), 0);
    EXPECT_TRUE(shown("No print server answers at /run/cups/cups.sock."));
    EXPECT_STREQ(settings.queueName, "");
    // The page is still measured on the default sheet.
    EXPECT_GT(settings.linesPerPage, 0);
}

TEST_F(QueuedPrinterSetupTest, ASilentPrintServerIsGivenUpWithinSeconds) {
    // A server on this machine that takes connections (the kernel accepts
    // them into the backlog) and never answers.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 16), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    cupsSetServer(("127.0.0.1:" + std::to_string(ntohs(address.sin_port))).c_str());
    PrintQueueCups cups;
    setPrintQueueService(&cups);

    const auto start = std::chrono::steady_clock::now();
    // The first key dismisses the message's box.
    const int32_t result = run(std::string("key space\n") + enter + enter + enter + enter + enter + "text NO\nkey enter\n");
    const auto took = std::chrono::steady_clock::now() - start;
    setPrintQueueService(&service);
    cupsSetServer(nullptr);
    close(listener);

    EXPECT_EQ(result, 0);
    EXPECT_LT(took, std::chrono::seconds(5));
    EXPECT_TRUE(shown(" Print server did not answer "));
    EXPECT_STREQ(settings.queueName, "");
}

}  // namespace
