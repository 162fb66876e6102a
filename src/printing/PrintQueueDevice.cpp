/*
 * Draws a document in device pels on a cairo surface, gathers the surface's output in memory and
 * submits it to the queue. The constructor copies what it needs from the queue record and leaves
 * the context null on failure, which endDocument later reports. Drawing and newFrame must come
 * before endDocument, which gives up the context.
 */
#include "printing/PrintQueueDevice.h"

PrintQueueDevice::PrintQueueDevice(const PrinterQueue& queue)
    : queueName(queue.name), options(queue.jobOptions()), caps(queue.deviceCaps()) {
    // At 600 dots per inch a pel is 0.12 points, so 4800 pels make a sheet 576 points wide.
    const double pointsPerPel = 72.0 / caps.hres;
    surface = printQueueService().createSurface(caps.width * pointsPerPel, caps.height * 72.0 / caps.vres,
                                                &PrintQueueDevice::collect, this);
    if (surface == nullptr || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        return;
    cr = cairo_create(surface);
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(cr);
        cr = nullptr;
        return;
    }
    cairo_scale(cr, pointsPerPel, 72.0 / caps.vres);
}

// Destroying an unfinished surface can still call collect; output is alive until this body ends.
PrintQueueDevice::~PrintQueueDevice() {
    if (cr != nullptr)
        cairo_destroy(cr);
    if (surface != nullptr)
        cairo_surface_destroy(surface);
}

cairo_status_t PrintQueueDevice::collect(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<PrintQueueDevice*>(closure)->output.append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

void PrintQueueDevice::startDocument(const char* text) {
    title = text;
    output.clear();
}

void PrintQueueDevice::newFrame() {
    if (cr != nullptr)
        cairo_show_page(cr);
}

bool PrintQueueDevice::endDocument(std::string& error) {
    if (cr == nullptr) {
        error = "The printout could not be drawn.";
        return false;
    }
    cairo_destroy(cr);
    cr = nullptr;
    // Finishing writes the rest of the document through collect, so output is complete only from
    // here on.
    cairo_surface_finish(surface);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        error = std::string("The printout could not be made: ") + cairo_status_to_string(cairo_surface_status(surface));
        return false;
    }
    if (queueName.empty()) {
        error = "No printer queue to print to: " + printQueueService().status();
        if (printQueueService().status().empty())
            error = "No printer queue to print to.";
        return false;
    }
    return printQueueService().submitDocument(queueName, title, options, output, error);
}
