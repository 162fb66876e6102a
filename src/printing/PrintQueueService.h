#pragma once
// What the queued printer needs of the system's print queues, behind one small
// interface: the queues with their options, one queue by name, and handing a
// finished document to a queue. The program's service talks to the CUPS
// server (PrintQueueCups); tests install a stand-in.

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

// One print queue as the system describes it.
struct QueueEntry {
    std::string name;
    // The text the user sees and picks (the queue's description).
    std::string comment;
    // The printers of the queue, separated by ",".
    std::string printers;
    // The driver, "driver.device" or just "driver".
    std::string driver;
    // The queue's job options, "name=value" lines.
    std::string options;
    // The queue the system prints to when no queue is named.
    bool appDefault = false;
};

class PrintQueueService {
public:
    virtual ~PrintQueueService() = default;
    // The queues in the system's order; empty when there are none or no
    // print server answers (status then says why).
    virtual std::vector<QueueEntry> listQueues() = 0;
    // The queue of that name; false when no queue has it.
    virtual bool queryQueue(const std::string& name, QueueEntry& entry) = 0;
    // Hands a finished PDF document to the queue with the given job options
    // ("name=value" lines). On failure, false and a text that says why.
    virtual bool submitDocument(const std::string& queue, const std::string& title, const std::string& options,
                                const std::string& document, std::string& error) = 0;
    // Why the last listing found no queues, or empty.
    virtual std::string status() { return {}; }
    // The surface a document is drawn on, widthPoints by heightPoints per
    // sheet, its output going to write. A PDF surface; a stand-in may draw
    // into an image instead.
    virtual cairo_surface_t* createSurface(double widthPoints, double heightPoints, cairo_write_func_t write,
                                           void* closure);
};

// The service in use: the CUPS service unless a stand-in was installed.
PrintQueueService& printQueueService();
// Installs a service (null puts the CUPS service back).
void setPrintQueueService(PrintQueueService* service);
