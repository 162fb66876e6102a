#pragma once
// The stream of the Print To target. It opens what a resolved FileSpec
// names: the null device for "NUL", a temporary spool file for "PRN" and the
// LPT names, else the named file for writing. Writers use file(); every
// close goes through close(), which hands a printer's spool to the print
// spooler when anything was written to it.

#include <cstdint>
#include <cstdio>

class FileSpec;

class PrintStream {
public:
    enum class Target { none, file, nullDevice, printer };

    PrintStream() = default;
    // Closes an open target the way close() does, so no printout is lost.
    ~PrintStream();
    PrintStream(const PrintStream&) = delete;
    PrintStream& operator=(const PrintStream&) = delete;

    // Opens the target named by spec (resolved) for writing ("w"); an open
    // target is closed first. Returns 1 when the stream is open, else 0
    // with nothing open.
    int32_t open(const FileSpec& spec);

    // Closes the stream; nothing open is no error. For a printer target
    // with anything written, starts the print spooler ("lp -o raw") on the
    // spooled bytes and waits for it; when the spooler is missing or fails,
    // messageLine tells why. Returns 1 when everything was written and sent,
    // else 0.
    int32_t close();

    // The stream to write to; null when nothing is open.
    std::FILE* file() const { return stream_; }
    bool isOpen() const { return stream_ != nullptr; }
    Target target() const { return target_; }

private:
    std::FILE* stream_ = nullptr;
    Target target_ = Target::none;
};

// The Print To stream of the program.
extern PrintStream listStream;
