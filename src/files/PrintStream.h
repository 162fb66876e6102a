#pragma once
// The stream of the Print To target. It opens what a resolved FileSpec
// names: the null device for "NUL", a temporary spool file for "PRN" and the
// LPT names, else the named file. Writers use file(); every close goes
// through close(), which hands a printer's spool to the print spooler when
// anything was written to it.
//
// A named file is opened without emptying it: opening the target at the
// Print To prompt must not cost the user a file that nothing is printed
// into. A missing one is not made then either, only when the first bytes
// go to it (through a dangling symbolic link, the file it names is made);
// a name that no write could make, in a missing folder or one that takes
// no new file, is refused by open(). The file is emptied when the first
// bytes reach it, and from then on
// what follows is added behind them, so one open stream collects every
// report. A regular file that this run's merged save wrote is never emptied
// that way: its first write is refused, the merged text stays, and check()
// or close() says so.
//
// Every write lands in a channel of the stream's own, which keeps the error
// of a failed write (the write may run on a worker thread) until check() or
// close() says it. file() is no descriptor-backed stream: use descriptor().

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

class FileSpec;

class PrintStream {
public:
    enum class Target { none, file, nullDevice, printer };

    PrintStream();
    // Closes an open target the way close() does, so no printout is lost.
    ~PrintStream();
    PrintStream(const PrintStream&) = delete;
    PrintStream& operator=(const PrintStream&) = delete;

    // Opens the target named by spec (resolved) for writing; an open target
    // is closed first. A named file is left as it is, or missing, until the
    // first write. Returns 1 when the stream is open, else 0 with nothing
    // open.
    int32_t open(const FileSpec& spec);

    // Closes the stream; nothing open is no error. Everything written is
    // flushed, and a regular file is synced to its disk. For a printer
    // target with anything written and no failed write, starts the print
    // spooler ("lp -o raw") on the spooled bytes and waits for it. Returns 1
    // when everything was written and sent, else 0 with the reason in
    // messageLine (a failure that check() already said is not said again).
    int32_t close();

    // Flushes what was written and tells whether all of it reached the
    // target since the last check: 1 when it did, else 0 with the reason in
    // messageLine (" *** Print To write failed: <reason> *** ", or the
    // refusal to empty a merged file). A failure is said once; the stream
    // stays open and later writes try again.
    int32_t check();

    // The stream to write to; null when nothing is open.
    std::FILE* file() const { return stream_; }
    bool isOpen() const { return stream_ != nullptr; }
    Target target() const { return target_; }
    // The open descriptor behind file(); -1 when nothing is open or the
    // named file is not made yet.
    int descriptor() const;

    // The state of one open target, shared with the stream's write function.
    struct Channel;

private:
    // Says the failure the channel holds, if any; returns false then.
    bool sayFailure();

    std::FILE* stream_ = nullptr;
    Target target_ = Target::none;
    std::unique_ptr<Channel> channel_;
};

// The Print To stream of the program.
extern PrintStream listStream;
