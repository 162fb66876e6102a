// Escape during a listing printed from the prompt screen, with the real
// program: the listing goes to a pipe that is not read until the listing
// has begun, so Escape is certain to reach the listing rather than the
// comparison before it, as Escape reaches a slow printer's listing.

#include "app/EndToEnd.h"

#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

std::string manyLines(const char* word, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "line " + std::to_string(i) + " " + word + " and some words to fill the listing\n";
    return text;
}

// Reads the pipe once the program has shown what the test waits for (the
// file named ready exists), until the program closes it.
class PipeReader {
public:
    PipeReader(const std::string& fifo, std::string ready) : ready_(std::move(ready)) {
        fd_ = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        // A small pipe holds up the listing early.
        fcntl(fd_, F_SETPIPE_SZ, 4096);
        thread_ = std::thread([this] { run(); });
    }
    ~PipeReader() {
        if (thread_.joinable())
            thread_.join();
        if (fd_ >= 0)
            close(fd_);
    }
    const std::string& finish() {
        thread_.join();
        return text_;
    }

private:
    void run() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(100);
        while (!std::filesystem::exists(ready_) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        fcntl(fd_, F_SETFL, 0);
        char buffer[65536];
        for (ssize_t got; (got = read(fd_, buffer, sizeof buffer)) > 0;)
            text_.append(buffer, static_cast<std::size_t>(got));
    }

    std::string ready_;
    int fd_ = -1;
    std::string text_;
    std::thread thread_;
};

TEST(ListingStopRun, EscapeStopsAPromptScreenListingAndTheScan) {
    RunDirectory dir;
    dir.prepareParameters([](SettingsBlock& block) { setText(block.comparisonFormat, "PRTONLY"); });
    ASSERT_FALSE(HasFatalFailure());
    for (const char* name : {"a.c", "b.c", "c.c"}) {
        std::filesystem::create_directories(dir.path("old"));
        std::filesystem::create_directories(dir.path("new"));
        dir.makeFile(std::string("old/") + name, manyLines("old", 1000));
        dir.makeFile(std::string("new/") + name, manyLines("new", 1000));
    }
    const std::string fifo = dir.path("printer");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    PipeReader reader(fifo, dir.path("ready.screen"));

    // The comparison takes a few of the steps for during a job; the rest
    // meet the listing, held up by the unread pipe. Then Escape, and the
    // screen, whose file tells the reader to read on.
    std::string script;
    for (int i = 0; i < 200; ++i) {
        script += "job screen ";
        script += dir.path("during.screen");
        script += "\n";
    }
    script += "job key esc\njob screen ";
    script += dir.path("ready.screen");
    script += "\nkey esc\n";
    const ProgramOutcome outcome = dir.run({dir.path("old/*.c"), dir.path("new/*.c"), fifo}, script);
    const std::string listing = reader.finish();
    EXPECT_EQ(outcome.status, 0) << outcome.err;

    const CapturedScreen screen = parseScreen(readWholeFile(dir.path("ready.screen")));
    EXPECT_EQ(screen.row(25).substr(0, 26), "   ESC - To Stop Printing ") << screen.row(25);
    EXPECT_EQ(screen.row(25).substr(26, 33), std::string(33, ' '));
    EXPECT_EQ(screen.row(25).substr(59, 18), " Printing  Results");

    // One listing (of the default LASER type), stopped, then whole to its
    // end; the scan went no further.
    EXPECT_EQ(countOf(listing, "OLD FILE = "), 1);
    EXPECT_NE(listing.find("\r\n*** Printing stopped by operator ***\r\nTHAT'S ALL FOLKS "), std::string::npos);
    EXPECT_EQ(listing.substr(listing.size() - 3), "\x0c\x1b" "E");
    EXPECT_EQ(listing.find("  999."), std::string::npos);
}

}  // namespace
