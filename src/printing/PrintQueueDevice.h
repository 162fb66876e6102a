#pragma once
// The open document of a print queue: a cairo surface of the queue's sheet
// size whose output collects in memory, and that goes to the queue when the
// document ends. Drawing is in device pels from the upper left corner of the
// sheet (the surface's context is scaled accordingly).

#include "printing/PrintQueue.h"

#include <cairo.h>

#include <string>

class PrintQueueDevice {
public:
    explicit PrintQueueDevice(const PrinterQueue& queue);
    ~PrintQueueDevice();
    PrintQueueDevice(const PrintQueueDevice&) = delete;
    PrintQueueDevice& operator=(const PrintQueueDevice&) = delete;

    // A context to draw on, in pels; null when the surface failed.
    cairo_t* context() const { return cr; }
    int32_t sheetHeight() const { return caps.height; }

    void startDocument(const char* title);
    // The sheet is finished; the next drawing goes on a new sheet.
    void newFrame();
    // Finishes the document and hands it to the queue; false with error set
    // when it could not be printed.
    bool endDocument(std::string& error);

private:
    static cairo_status_t collect(void* closure, const unsigned char* data, unsigned int length);

    std::string queueName;
    std::string options;
    std::string title;
    DeviceCaps caps;
    std::string output;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
};
