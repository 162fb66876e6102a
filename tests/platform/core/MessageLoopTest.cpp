// The message queue, nested loops, timers on the virtual clock and worker
// threads.
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/headless/HeadlessFixture.h"

namespace {

// Records each character it sees with the loop depth at that moment and
// runs the action the test gives it.
class CharacterLog : public KeyboardHandler {
public:
    std::vector<std::string> log;
    std::function<void(char)> action;

protected:
    bool characterKey(IKeyboardEvent& e) override {
        std::string entry(1, e.character());
        entry += char('0' + IThread::current().loopDepth());
        log.push_back(entry);
        if (action) action(e.character());
        return true;
    }
};

class MessageLoopTest : public HeadlessFixture {
protected:
    void post(char c) { screen->postEvent(PostedKeyEvent::forCharacter(screen.get(), uint8_t(c))); }
    CharacterLog keys;
    void SetUp() override {
        HeadlessFixture::SetUp();
        keys.handleEventsFor(canvas.get());
    }
};

// A nested loop started by one event takes the events after it; stopping it
// returns to the outer loop, and stop ends only the innermost loop.
TEST_F(MessageLoopTest, NestedLoopsEndInnermostFirst) {
    keys.action = [&](char c) {
        if (c == 'a') {
            post('b');
            runMessageLoop();  // nested: sees b and c
            post('d');
        } else if (c == 'c' || c == 'd') {
            IThread::current().stopProcessingMsgs();
        }
    };
    post('a');
    post('c');
    runMessageLoop();
    EXPECT_EQ(keys.log, (std::vector<std::string>{"a1", "c2", "b2", "d1"}));
    EXPECT_EQ(IThread::current().loopDepth(), 0);
}

// Stopping a loop acts like a posted quit: what was posted before it is still
// dispatched by that loop, what is posted after it by the loop outside.
TEST_F(MessageLoopTest, EventsPostedBeforeTheStopAreStillDispatchedByThatLoop) {
    keys.action = [&](char c) {
        if (c == 'a') {
            post('x');
            runMessageLoop();
        } else if (c == 'x') {
            post('y');
            IThread::current().stopProcessingMsgs();
            post('z');
        } else if (c == 'z') {
            IThread::current().stopProcessingMsgs();
        }
    };
    post('a');
    runMessageLoop();
    EXPECT_EQ(keys.log, (std::vector<std::string>{"a1", "x2", "y2", "z1"}));
}

// Typed keys wait behind posted events and, after a stop, go to the outer
// loop.
TEST_F(MessageLoopTest, PostedEventsComeBeforeTypedInput) {
    keys.action = [&](char c) {
        if (c == 'p') IThread::current().stopProcessingMsgs();
    };
    ASSERT_EQ(headless->setScript("text q\n"), "");
    post('p');
    runMessageLoop();
    EXPECT_EQ(keys.log, (std::vector<std::string>{"p1"}));
    runMessageLoop();  // q, then the script is used up
    EXPECT_EQ(keys.log, (std::vector<std::string>{"p1", "q1"}));
}

TEST_F(MessageLoopTest, PostsFromManyThreadsKeepEachThreadsOrder) {
    constexpr int perThread = 300;
    std::vector<int> lastSeen(4, -1);
    bool inOrder = true;
    int total = 0;
    class Counter : public KeyboardHandler {
    public:
        std::function<void(uint32_t)> seen;
        bool key(IKeyboardEvent&) override { return false; }
        bool characterKey(IKeyboardEvent& e) override {
            seen(uint32_t(e.parameter2().asUnsignedLong() >> 32));
            return true;
        }
    } counter;
    counter.seen = [&](uint32_t tag) {
        int thread = int(tag >> 16), n = int(tag & 0xFFFF);
        if (n != lastSeen[thread] + 1) inOrder = false;
        lastSeen[thread] = n;
        if (++total == 4 * perThread) IThread::current().stopProcessingMsgs();
    };
    keys.stopHandlingEventsFor(canvas.get());
    counter.handleEventsFor(canvas.get());
    std::vector<std::unique_ptr<IThread>> threads;
    for (int t = 0; t < 4; ++t) {
        threads.push_back(std::make_unique<IThread>());
        threads.back()->start([this, t] {
            for (int n = 0; n < perThread; ++n) {
                IEvent e = PostedKeyEvent::forCharacter(screen.get(), 'k');
                // The thread and sequence number ride in the parameter's
                // upper half, which the key layout leaves unused.
                e.setParameters(e.parameter1(), IEventParameter(uint64_t('k') | (uint64_t((t << 16) | n) << 32)));
                screen->postEvent(e);
            }
        });
    }
    runMessageLoop();
    for (auto& t : threads) t->join();
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(total, 4 * perThread);
}

TEST_F(MessageLoopTest, SendFromAWorkerWaitsForTheWindowThread) {
    class Answer : public IHandler {
    public:
        bool dispatchHandlerEvent(IEvent& e) override {
            if (e.eventId() != WM_COMMAND) return false;
            e.setResult(e.parameter1().asUnsignedLong() * 2);
            IThread::current().stopProcessingMsgs();
            return true;
        }
    } answer;
    answer.handleEventsFor(screen.get());
    std::atomic<uint64_t> result{0};
    IThread worker;
    worker.start([&] { result = screen->sendEvent(WM_COMMAND, IEventParameter(21)); });
    runMessageLoop();
    worker.join();
    EXPECT_EQ(result.load(), 42u);
}

// Steps of the script wait while a worker runs, unless marked for a job.
TEST_F(MessageLoopTest, ScriptStepsAreHeldBackWhileAWorkerRuns) {
    struct Case {
        const char* script;
        std::vector<std::string> expected;
    } cases[] = {
        {"key a\n", {"F1", "a1"}},
        {"job key a\n", {"a1", "F1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        keys.log.clear();
        std::atomic<bool> sawA{false};
        keys.action = [&](char ch) {
            if (ch == 'a') sawA = true;
        };
        ASSERT_EQ(headless->setScript(c.script), "");
        IThread worker;
        bool markedForJob = std::string(c.script).rfind("job", 0) == 0;
        worker.start([&] {
            // A marked step arrives during the job; an unmarked one cannot,
            // so give it every chance to slip through first.
            if (markedForJob)
                while (!sawA) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
            post('F');
        });
        runMessageLoop();
        worker.join();
        EXPECT_EQ(keys.log, c.expected);
    }
}

TEST_F(MessageLoopTest, WorkerStacksAreAtLeastOneMebibyte) {
    IThread worker;
    worker.setStackSize(65000);
    size_t size = 0;
    worker.start([&] {
        pthread_attr_t attributes;
        pthread_getattr_np(pthread_self(), &attributes);
        pthread_attr_getstacksize(&attributes, &size);
        pthread_attr_destroy(&attributes);
    });
    worker.join();
    EXPECT_GE(size, size_t(1) << 20);
    EXPECT_FALSE(worker.isRunning());
}

class TimerTest : public HeadlessFixture {
protected:
    std::vector<int64_t> fired;
    ITimer timer;
    void record() { fired.push_back(headless->nowMs()); }
};

TEST_F(TimerTest, ATimerFiresEveryIntervalOfTheVirtualClock) {
    timer.start([this] { record(); }, 225);
    run("wait 224\n");
    EXPECT_TRUE(fired.empty());
    run("wait 1\nwait 1000\n");
    EXPECT_EQ(fired, (std::vector<int64_t>{225, 450, 675, 900, 1125}));
    EXPECT_TRUE(timer.isStarted());
}

TEST_F(TimerTest, ChangingTheIntervalRestartsTheTimer) {
    // Changed from outside at 50 ms: the next call comes 600 ms later.
    timer.start([this] { record(); }, 100);
    class Changer : public KeyboardHandler {
    public:
        ITimer* timer;
        bool characterKey(IKeyboardEvent&) override {
            timer->setInterval(600);
            return true;
        }
    } changer;
    changer.timer = &timer;
    changer.handleEventsFor(canvas.get());
    run("wait 50\ntext x\nwait 1300\n");
    EXPECT_EQ(fired, (std::vector<int64_t>{650, 1250}));
}

TEST_F(TimerTest, ACallbackMayChangeTheIntervalOrStopItsTimer) {
    // The auto-repeat pattern: first call after 100 ms, then every 600 ms.
    timer.start([this] {
        record();
        if (timer.interval() != 600) timer.setInterval(600);
        if (fired.size() == 3) timer.stop();
    }, 100);
    run("wait 5000\n");
    EXPECT_EQ(fired, (std::vector<int64_t>{100, 700, 1300}));
    EXPECT_FALSE(timer.isStarted());
}

TEST_F(TimerTest, TimersFireOnTheWindowThread) {
    std::thread::id firedOn;
    IThread worker;
    worker.start([&] { timer.start([&] { firedOn = std::this_thread::get_id(); timer.stop(); }, 10); });
    worker.join();
    run("wait 10\n");
    EXPECT_EQ(firedOn, std::this_thread::get_id());
}

}  // namespace
