// The help window: a help request that the help manager finds no panel for
// shows the panel of the current screen.

#include "console/ConsoleFixture.h"

#include "app/HelpPanels.h"

namespace {

// Attaches a help window to the fixture's frame, so a test can reach it through scripted keys or
// call its error handler directly; the backend's list of shown panels is the result checked.
class HelpPanelsTest : public ConsoleFixture {
protected:
    void SetUp() override {
        ConsoleFixture::SetUp();
        help = std::make_unique<HelpWindow>();
        help->setAssociatedWindow(frame.get());
        help->helpHandler().handleEventsFor(frame.get());
    }
    // Undoes SetUp in reverse: the handler is detached while the help window it belongs to still
    // exists.
    void TearDown() override {
        help->helpHandler().stopHandlingEventsFor(frame.get());
        help.reset();
        ConsoleFixture::TearDown();
    }
    std::unique_ptr<HelpWindow> help;
};

TEST_F(HelpPanelsTest, F1ShowsTheCurrentScreensPanel) {
    int32_t before = 0;
    help->beforeShowingPanel = [&before] { ++before; };
    help->helpPanel = helpPanelPrompt;
    runScript("key f1\n");
    help->helpPanel = helpPanelResults;
    runScript("key f1\n");
    // Each F1 reads helpPanel afresh: 9000 for the prompt, then 9900 for the results.
    EXPECT_EQ(backend().helpPanels(), (std::vector<int32_t>{9000, 9900}));
    EXPECT_EQ(before, 2);
}

TEST_F(HelpPanelsTest, OtherHelpErrorsAreLeftToTheDefault) {
    IHelpErrorEvent other(IEvent(frame.get(), HM_ERROR, IEventParameter(uint64_t(0x1001))));
    EXPECT_FALSE(help->helpError(other));
    IHelpErrorEvent missing(IEvent(frame.get(), HM_ERROR, IEventParameter(uint64_t(HMERR_NO_HELP_PANEL))));
    help->helpPanel = helpPanelKeywordSetup;
    EXPECT_TRUE(help->helpError(missing));
    // Only the missing-panel error adds an entry; 0x1001 returned false and showed nothing.
    EXPECT_EQ(backend().helpPanels(), (std::vector<int32_t>{9200}));
}

}  // namespace
