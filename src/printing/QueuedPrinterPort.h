#pragma once
// Where the report sends its pages for the QUEUED printer type. The queued
// printer (Printer) plugs itself in here while it exists; without one the
// stand-in below takes the document and drops its text, so a QUEUED job
// still runs to its end and writes nothing to the Print To stream.

#include <cstdint>

class QueuedPrinterPort {
public:
    virtual ~QueuedPrinterPort() = default;
    virtual void startDocument() = 0;
    virtual void newPage() = 0;
    virtual void endDocument() = 0;
    // A NUL-terminated text at the page image's cursor.
    virtual void write(const char* text) = 0;
    // The page image's current attribute: 0 normal, 1 highlighted.
    virtual void setAttribute(uint8_t attribute) = 0;
};

// The stand-in for the queued printer: accepts everything, prints nothing.
class QueuedPrinterStandIn : public QueuedPrinterPort {
public:
    void startDocument() override {}
    void newPage() override {}
    void endDocument() override {}
    void write(const char*) override {}
    void setAttribute(uint8_t) override {}
};

// The port the report uses; never null (the stand-in while no queued
// printer exists).
QueuedPrinterPort& queuedPrinterPort();
void setQueuedPrinterPort(QueuedPrinterPort* port);
