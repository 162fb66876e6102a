// The print queue records: the queue list offered to the user, looking a
// queue up (and falling back to the default one), the saved job properties
// and the print area.

#include "PrintQueueStandIn.h"

#include "printing/PrintQueue.h"
#include "printing/QueueChoiceTexts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

DriverData head0(const uint8_t* saved) {
    DriverData head;
    // Copied rather than cast, since a plain byte array need not be aligned for a DriverData.
    std::memcpy(&head, saved, sizeof head);
    return head;
}

class PrintQueueTest : public ::testing::Test {
protected:
    PrintQueueStandIn service;
};

TEST_F(PrintQueueTest, ChoicesListTenQueuesTwoPerHelpLine) {
    for (int i = 1; i <= 12; ++i) {
        const std::string number = std::to_string(i);
        // Only queue 4 is marked as the default, so the zero-based index expected below is 3.
        service.queues.push_back(PrintQueueStandIn::queue(std::string("q").append(number),
                                                          std::string("Queue number ").append(number), i == 4));
    }
    auto list = std::make_unique<QueueChoices>();
    // Twelve queues are offered but ten are taken; numbers 11 and 12 must be missing from both the
    // choices and the help.
    EXPECT_EQ(buildQueueChoices(*list), 10);
    const std::string choices = list->choices;
    // A choice ends in '@', the last one included. "Queue number 10@" has 16 characters, so
    // finding it at size minus 16 proves that nothing follows the tenth.
    EXPECT_EQ(choices.rfind("Queue number 10@"), choices.size() - 16);
    EXPECT_EQ(choices.find("Queue number 11"), std::string::npos);
    EXPECT_STREQ(list->names[9], "q10");
    EXPECT_EQ(list->defaultIndex, 3);
    EXPECT_STREQ(list->defaultDescription, "Queue number 4");
    const std::string header = " Press the Space Bar to select from the following Printer Queues: \n\r \n\r";
    const std::string help = list->help;
    // This has to stop the test on failure: the substr below starts at header.size() and would
    // throw on a shorter help text.
    ASSERT_EQ(help.compare(0, header.size(), header), 0);
    const std::string firstLine = help.substr(header.size(), help.find("\r\n", header.size()) - header.size());
    // A help line holds two cells of 39 characters, each a description after three blanks and
    // padded on the right.
    EXPECT_EQ(firstLine, "   Queue number 1                      " "   Queue number 2                      ");
    EXPECT_EQ(help.find("Queue number 11"), std::string::npos);

    // Cutting the list to three drops the default queue and leaves an odd count. The same record
    // is filled again, so the old default index 3 must give way to 0, and the last help line holds
    // one cell: 39 characters plus the line end make the 41 compared.
    service.queues.resize(3);
    EXPECT_EQ(buildQueueChoices(*list), 3);
    const std::string three = list->help;
    EXPECT_EQ(three.substr(three.size() - 41), "   Queue number 3                      \r\n");
    EXPECT_EQ(list->defaultIndex, 0);
}

TEST(QueueChoiceTexts, EveryQueueGetsAChoiceOfItsOwn) {
    const std::string longText(60, 'd');
    // The rules by example: '@' separates choices, so it becomes a blank and outer blanks are
    // trimmed; equal descriptions, ignoring case, get the queue name in brackets; a description of
    // nothing but white space gives way to the name.
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> queues;  // name, description
        std::vector<std::string> texts;
    } cases[] = {
        {"plain descriptions", {{"a", "Office"}, {"b", "Lab"}}, {"Office", "Lab"}},
        {"the separator", {{"a", "Lab @ 2nd floor"}, {"b", "@home@"}}, {"Lab   2nd floor", "home"}},
        {"duplicates", {{"first", "Laser"}, {"second", "laser"}, {"third", "Ink"}},
         {"Laser (first)", "laser (second)", "Ink"}},
        {"no description", {{"raw", ""}, {"tabs", "\t\n"}}, {"raw", "tabs"}},
        {"long duplicates", {{"x", longText}, {"y", longText}},
         {std::string(43, 'd') + " (x)", std::string(43, 'd') + " (y)"}},
        {"names cut", {{longText + "1", "P"}, {longText + "2", "P"}},
         {"P (" + std::string(44, 'd'), "P (" + std::string(41, 'd') + " #2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<QueueEntry> queues;
        for (const auto& [name, description] : c.queues)
            queues.push_back(PrintQueueStandIn::queue(name, description));
        // 47 is the longest text allowed. Two 60-character duplicates keep 43 characters so that "
        // (x)" still fits. Where the cut names are equal too, the second keeps 41 after "P (" so
        // that " #2" fits: 3 + 41 + 3 = 47.
        EXPECT_EQ(queueChoiceTexts(queues, 47), c.texts);
    }
}

TEST_F(PrintQueueTest, QueryFillsTheRecordOrFallsBackToTheDefault) {
    service.queues = {PrintQueueStandIn::queue("draft", "Draft printer"),
                      PrintQueueStandIn::queue("office", "Office laser", true)};
    service.queues[0].driver = "LASERJET";
    auto record = std::make_unique<PrinterQueue>();
    record->query("draft");
    EXPECT_STREQ(record->name, "draft");
    EXPECT_STREQ(record->description, "Draft printer");
    EXPECT_STREQ(record->driverName, "LASERJET");
    EXPECT_STREQ(record->deviceName, "");
    EXPECT_STREQ(record->printerName, "draft");
    EXPECT_STREQ(record->jobOptions(), "media=iso_a4_210x297mm\n");

    // The record is used again without clearing, so query must replace the driver and device names
    // of "draft".
    record->query("office");
    EXPECT_STREQ(record->driverName, "PSCRIPT");
    EXPECT_STREQ(record->deviceName, "Generic PostScript");

    // An unknown name and an empty one both end at the queue marked as default.
    for (const char* name : {"deleted", ""}) {
        SCOPED_TRACE(name);
        record->query(name);
        EXPECT_STREQ(record->name, "office");
        EXPECT_STREQ(record->description, "Office laser");
    }

    // With no default left there is nothing to fall back to: the record must come out empty, not
    // keep "office" from the query before.
    service.queues[1].appDefault = false;
    record->query("deleted");
    EXPECT_STREQ(record->name, "");
    EXPECT_EQ(record->drvData.cblen, 0u);
}

TEST_F(PrintQueueTest, OptionsTooLongForTheDriverDataAreCutAtALine) {
    std::string options;
    // Builds whole option lines until the text is at least twice the room, so the cut falls inside
    // it.
    for (int i = 0; options.size() < 2 * driverDataRoom; ++i)
        options += "option" + std::to_string(i) + "=" + std::string(50, 'v') + "\n";
    service.queues = {PrintQueueStandIn::queue("big", "Big", true, options)};
    auto record = std::make_unique<PrinterQueue>();
    record->load("big");
    EXPECT_LE(record->drvData.cblen, driverDataRoom);
    const std::string kept = record->jobOptions();
    // What is kept must be an unchanged beginning of the options and end with a complete line;
    // half an option would be read as a different one.
    EXPECT_EQ(options.compare(0, kept.size(), kept), 0);
    EXPECT_EQ(kept.back(), '\n');
    // The length covers the head, the kept text and its closing zero byte.
    EXPECT_EQ(record->drvData.cblen, sizeof(DriverData) + kept.size() + 1);
}

TEST_F(PrintQueueTest, SavedJobPropertiesComeBackOnlyForTheSameQueueAndLayout) {
    service.queues = {PrintQueueStandIn::queue("office", "Office", true, "media=na_letter_8.5x11in\n"),
                      PrintQueueStandIn::queue("draft", "Draft", false, "media=na_legal_8.5x14in\n")};
    auto record = std::make_unique<PrinterQueue>();
    record->load("office");
    // The user's saved copy: same length, other media.
    uint8_t saved[driverDataRoom] = {};
    record->saveJobProperties(saved);
    // Clears the option text but leaves the head alone, so cblen still matches. The A5 line is 23
    // bytes against 25 for the letter line, and the zeros left behind it end the string.
    std::memset(saved + sizeof(DriverData), 0, head0(saved).cblen - sizeof(DriverData));
    std::memcpy(saved + sizeof(DriverData), "media=iso_a5_148x210mm\n", 23);
    // Loads the queue again before a restore, so that a refused restore shows the queue's own
    // options and not those of an earlier step.
    auto fresh = [&](const char* name) {
        record->load(name);
        return record.get();
    };
    // The saved copy is said to belong to "office" while the record holds "draft", so the draft's
    // legal paper must stay.
    fresh("draft")->restoreJobProperties("office", saved);
    EXPECT_STREQ(record->jobOptions(), "media=na_legal_8.5x14in\n");
    fresh("office")->restoreJobProperties("office", saved);
    EXPECT_STREQ(record->jobOptions(), "media=iso_a5_148x210mm\n");
    EXPECT_NEAR(record->currentForm().width, 148.0f, 0.01f);

    DriverData head;
    std::memcpy(&head, saved, sizeof head);
    // One mismatch at a time: another version, a length one too big, and a length far beyond the
    // buffer. The list is built before the loop changes head, so its values come from the original
    // head.
    for (const auto& [cblen, version] : {std::pair<uint32_t, uint32_t>{head.cblen, head.version + 1},
                                         {head.cblen + 1, head.version}, {0xFFFFFFFFu, head.version}}) {
        head.cblen = cblen;
        head.version = version;
        std::memcpy(saved, &head, sizeof head);
        fresh("office")->restoreJobProperties("office", saved);
        EXPECT_STREQ(record->jobOptions(), "media=na_letter_8.5x11in\n");
    }
}

TEST_F(PrintQueueTest, PrintAreaMargins) {
    struct Case {
        const char* name;
        DeviceCaps caps;
        QueueForm form;
        int32_t left, bottom, width, height;
    };
    // 600 dpi: 1/2 inch 300 pels, 1/4 inch 150; a millimetre is 23.622 pels.
    const Case cases[] = {
        {"portrait, whole sheet printable", {5100, 6600, 600, 600}, {215.9f, 279.4f, 0, 0, 0, 0}, 300, 300,
         5100 - 300 - 150, 6600 - 600},
        {"landscape gets 1/4 inch left", {6600, 5100, 600, 600}, {279.4f, 215.9f, 0, 0, 0, 0}, 150, 300,
         6600 - 150 - 150, 5100 - 600},
        // Unprintable borders of 5 mm (118 pels) left and bottom, the device
        // 10 mm narrower and lower than the form.
        {"device borders count against the margins", {5100 - 236, 6600 - 236, 600, 600},
         {215.9f, 279.4f, 5, 5, 5, 5}, 300 - 118, 300 - 118, 5100 - 236 - 182 - 32, 6600 - 236 - 182 - 182},
        // Borders wider than the margins leave margins of 0.
        {"borders beyond the margins", {5100 - 1000, 6600 - 1000, 600, 600}, {215.9f, 279.4f, 20, 20, 20, 20}, 0,
         0, 5100 - 1000, 6600 - 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = std::make_unique<PrinterQueue>();
        // The third case by numbers: the device is 5100 - 236 = 4864 pels wide, the left margin
        // 300 - 118 = 182 and the right one 150 - 118 = 32, which leaves 4650. In the last case 20
        // mm is 472 pels, more than any margin, so the whole device area is used.
        computePrintArea(*record, c.caps, c.form);
        EXPECT_EQ(record->areaLeft, c.left);
        EXPECT_EQ(record->areaBottom, c.bottom);
        EXPECT_EQ(record->areaWidth, c.width);
        EXPECT_EQ(record->areaHeight, c.height);
    }
}

TEST_F(PrintQueueTest, FormFromTheJobOptions) {
    struct Case {
        const char* options;
        float width, height;
    };
    // Both the long media names and a plain "Legal" are understood, orientation 4 swaps width and
    // height, and an unknown or missing medium gives A4.
    const Case cases[] = {{"media=na_letter_8.5x11in\n", 215.9f, 279.4f},
                          {"media=Legal\n", 215.9f, 355.6f},
                          {"media=iso_a4_210x297mm\norientation-requested=4\n", 297.0f, 210.0f},
                          {"media=unheard-of\n", 210.0f, 297.0f},
                          {"", 210.0f, 297.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        service.queues = {PrintQueueStandIn::queue("q", "Q", true, c.options)};
        auto record = std::make_unique<PrinterQueue>();
        record->load("q");
        EXPECT_NEAR(record->currentForm().width, c.width, 0.01f);
        EXPECT_NEAR(record->currentForm().height, c.height, 0.01f);
    }
}

}  // namespace
