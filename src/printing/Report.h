#pragma once
// The output device of every printed report. It writes to the Print To
// stream (listStream) and adds the control sequences of the printer type:
// the before-print codes at the start of a job, page ejects and page
// headers, highlight codes, the after-print codes at the end. For the
// QUEUED type nothing goes to the stream: the text goes to the queued
// printer (QueuedPrinterPort.h).
//
// A job is: startJob, then for each group of lines needLines followed by the
// writes, then endJob. Every write is bounded: one formatted text, a byte
// run or a blank run stays below reportBufferSize bytes.

#include <cstddef>
#include <cstdint>

inline constexpr int reportBufferSize = 328;

class Report {
public:
    // Number of the current page; 1 after the start of a job.
    int32_t page = 0;
    // Lines reserved so far on the current page.
    int32_t line = 0;
    // Width of the title field of the page header, printWidthValue - 10.
    int32_t headerWidth = 0;
    // The page-header title: the caller's, or the date and time of the job.
    char title[80] = {};

    // Starts a job: counters reset, the before-print codes, for POSTSCRIPT
    // the prolog and the header file, and the title.
    void startJob(const char* callerTitle);
    // Reserves n lines on the current page; ejects the page and writes the
    // next page's header first when they do not fit.
    void needLines(int32_t n);
    // Ends a job: the after-print codes and a flush; the stream stays open.
    void endJob();

    // Formats into a bounded buffer and writes the result with putString;
    // a text that would not fit is cut.
    void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The text up to its NUL, each LF as the type's line end.
    void putString(const char* text);
    // At most limit characters of a data text in its safe form for the
    // printer type (ReportText.h).
    void putText(const char* text, int32_t limit);
    // count bytes of a source line's text as the printer type writes them.
    void putSource(const char* text, int32_t count);
    // The type's line end.
    void putLineEnd();
    // One byte, a zero byte included (the queued printer drops a zero).
    void putChar(uint8_t byte);
    // Exactly length bytes (at most reportBufferSize - 1); a length of 0 or
    // less is set to 0 in the caller's variable and nothing is written. The
    // queued printer takes the bytes up to the first zero byte.
    void putBytes(const uint8_t* bytes, int32_t& length);
    // n blanks (at most reportBufferSize - 1); nothing when n < 1.
    void putBlanks(int32_t n);
    // Highlighting on and off: the highlight codes when they are to be sent,
    // or the queued page's attribute.
    void highlightOn();
    void highlightOff();

private:
    void writeRaw(const char* bytes, int32_t length);
    void writeText(const char* text, std::size_t length);
    void ejectPage(int32_t endingPage);
};

extern Report report;

// A line end on report.
void reportNewLine();
// n blanks on report.
void reportBlanks(int32_t n);
