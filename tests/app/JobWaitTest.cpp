// The wait for a worker job: only the job's own posted character 6 ends it;
// a typed Ctrl+F does not, Escape sets the abort value the job polls, and
// the abort value is 0 again once the wait is over.

#include "console/ConsoleFixture.h"

#include "app/JobWaitHandler.h"
#include "app/WorkerJobs.h"
#include "common/SharedState.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class JobWaitTest : public ConsoleFixture {
protected:
    void SetUp() override {
        ConsoleFixture::SetUp();
        abortKey = 0;
        handler = std::make_unique<JobWaitHandler>();
        jobWaitHandler = handler.get();
        setJobOutlet(&outlet);
    }
    void TearDown() override {
        setJobOutlet(nullptr);
        jobWaitHandler = nullptr;
        handler.reset();
        ConsoleFixture::TearDown();
    }
    std::unique_ptr<JobWaitHandler> handler;
    ScreenJobOutlet outlet;
};

// A job that works until it is asked to stop (or a time limit passes, so a
// broken wait cannot hang the test), then posts its end.
struct AbortableJob {
    std::atomic<bool> posted{false};
    std::atomic<int32_t> abortSeen{0};
    void operator()() {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (abortKey.load() == 0 && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        abortSeen = abortKey.load();
        posted = true;
        jobOutlet().jobFinished();
    }
};

TEST_F(JobWaitTest, ATypedCtrlFDoesNotEndTheWaitAndEscapeAbortsTheJob) {
    ASSERT_EQ(backend().setScript("job key ctrl+f\njob key esc\n"), "");
    AbortableJob job;
    IThread worker;
    worker.setStackSize(jobStackSize);
    worker.start([&job] { job(); });
    waitForJob(*handler);
    // The wait ended only after the job had posted its end, which it did
    // only after Escape: the Ctrl+F before it did not end the wait.
    EXPECT_TRUE(job.posted.load());
    EXPECT_EQ(job.abortSeen.load(), 27);
    EXPECT_EQ(abortKey.load(), 0);
    EXPECT_EQ(handler->abortKey.load(), 0);
    EXPECT_FALSE(handler->isAttachedTo(canvas.get()));
    worker.join();
}

TEST_F(JobWaitTest, RunJobReturnsAfterTheJobAndLeavesNoHandlerAttached) {
    std::atomic<int> steps{0};
    runJob([&steps] {
        for (int k = 0; k < 100; ++k)
            ++steps;
        jobOutlet().jobFinished();
    });
    EXPECT_EQ(steps.load(), 100);
    EXPECT_FALSE(handler->isAttachedTo(canvas.get()));
    EXPECT_EQ(IThread::runningWorkers(), 0);
}

TEST_F(JobWaitTest, KeysDuringTheWaitAreConsumedAndTheTickPassesOn) {
    struct Behind : KeyboardHandler {
        std::vector<int32_t> characters;

    protected:
        bool characterKey(IKeyboardEvent& event) override {
            characters.push_back(static_cast<uint8_t>(event.character()));
            return true;
        }
    } behind;
    behind.handleEventsFor(canvas.get());
    ASSERT_EQ(backend().setScript("job text a\njob key f5\njob key esc\n"), "");
    runJob([] {
        while (abortKey.load() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        jobOutlet().progressTick();
        jobOutlet().jobFinished();
    });
    behind.stopHandlingEventsFor(canvas.get());
    // The typed 'a' and F5 stayed with the wait; only the tick got past it.
    EXPECT_EQ(behind.characters, (std::vector<int32_t>{7}));
}

TEST_F(JobWaitTest, AJobsProgressWritingFromItsWorkerReachesTheScreen) {
    // As the main loop does before the comparison: no blink while the job
    // writes.
    theScreen->setCursorMode(CursorMode::OFF);
    theScreen->attribute = 0x70;
    runJob([] {
        for (int32_t k = 1; k <= 50; ++k) {
            theScreen->setCursor(1, 25);
            theScreen->printf(" %d:%d:%d", k, 2 * k, 3 * k);
        }
        jobOutlet().jobFinished();
    });
    EXPECT_EQ(rowCharacters(*screen, 25).substr(0, 12), " 50:100:150 ");
    EXPECT_EQ(seen(2, 25), std::make_pair('5', 0x70));
}

}  // namespace
