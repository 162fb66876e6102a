/*
 * While an object of this class lives, it is the registered print queue service. A test fills in
 * the queues, the status text and any failure first, lets the printing code run, then looks at the
 * recorded submission or at the drawn pixels.
 */
#pragma once
// A print queue service for tests: a list of queues, the documents handed to
// them, and optionally an image surface in place of the PDF document so that
// drawn pixels can be checked.

#include "printing/PrintQueueService.h"

#include <string>
#include <vector>

class PrintQueueStandIn : public PrintQueueService {
public:
    // Use one object at a time and keep it alive during printing, as the destructor clears the
    // registration whichever object was set last.
    PrintQueueStandIn() { setPrintQueueService(this); }
    ~PrintQueueStandIn() override {
        setPrintQueueService(nullptr);
        if (image != nullptr)
            cairo_surface_destroy(image);
    }

    std::vector<QueueEntry> listQueues() override { return queues; }
    // The first entry with exactly this name wins; without a match, entry stays as it was.
    bool queryQueue(const std::string& name, QueueEntry& entry) override {
        for (const QueueEntry& q : queues)
            if (q.name == name) {
                entry = q;
                return true;
            }
        return false;
    }
    bool submitDocument(const std::string& queue, const std::string&, const std::string& options,
                        const std::string& document, std::string& error) override {
        submittedQueue = queue;
        submittedOptions = options;
        // Recorded before failWith is looked at, so a refused document is in the list too.
        documents.push_back(document);
        if (failWith.empty())
            return true;
        error = failWith;
        return false;
    }
    std::string status() override { return statusText; }
    // With drawIntoImage set, write and closure go unused and no document bytes are produced.
    cairo_surface_t* createSurface(double w, double h, cairo_write_func_t write, void* closure) override {
        if (!drawIntoImage)
            return PrintQueueService::createSurface(w, h, write, closure);
        // One pixel per point; the test keeps a reference to look at it.
        if (image != nullptr)
            cairo_surface_destroy(image);
        // Adding 0.5 rounds to the nearest pixel: 841.9 points give 842.
        image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(w + 0.5), static_cast<int>(h + 0.5));
        // A new image starts out black, which inked() would take for ink, so it is painted white
        // first.
        cairo_t* cr = cairo_create(image);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_destroy(cr);
        // The caller gets a reference of its own; destroying it leaves the image alive for
        // inked().
        return cairo_surface_reference(image);
    }

    // Whether any pixel in the rectangle (points, from the upper left) is dark.
    bool inked(int x0, int y0, int x1, int y1) {
        // Needs an image, so createSurface must have run with drawIntoImage set. The flush
        // completes pending drawing before the bytes are read.
        cairo_surface_flush(image);
        const unsigned char* data = cairo_image_surface_get_data(image);
        const int stride = cairo_image_surface_get_stride(image);
        const int w = cairo_image_surface_get_width(image);
        const int h = cairo_image_surface_get_height(image);
        // The rectangle is clipped to the image, and x1 and y1 lie just outside it. Pixels are
        // four bytes wide, and one colour byte below 128 counts as dark.
        for (int y = y0 < 0 ? 0 : y0; y < y1 && y < h; ++y)
            for (int x = x0 < 0 ? 0 : x0; x < x1 && x < w; ++x)
                if (data[y * stride + x * 4 + 1] < 128)
                    return true;
        return false;
    }

    static QueueEntry queue(const std::string& name, const std::string& comment, bool appDefault = false,
                            const std::string& options = "media=iso_a4_210x297mm\n") {
        QueueEntry e;
        e.name = name;
        e.comment = comment;
        // A queue "lp" gets the printers "lp,spare", so the list has more than one name.
        e.printers = name + ",spare";
        e.driver = "PSCRIPT.Generic PostScript";
        e.options = options;
        e.appDefault = appDefault;
        return e;
    }

    std::vector<QueueEntry> queues;
    std::string statusText;
    std::string failWith;
    bool drawIntoImage = false;
    // Owned here: the next createSurface replaces it, so only the latest image can be checked.
    cairo_surface_t* image = nullptr;
    std::string submittedQueue;
    std::string submittedOptions;
    std::vector<std::string> documents;
};
