#pragma once
// The record of one print queue: its names, the job options kept in the
// driver-data form, its open document (the device context) and the print
// area that the queued printer's page image fills.

#include <cstddef>
#include <cstdint>

class PrintQueueDevice;

// The driver data: its whole length, a version, the device name, then the
// queue's job options as "name=value" lines.
struct DriverData {
    uint32_t cblen = 0;
    uint32_t version = 0;
    char deviceName[32] = {};
};
inline constexpr std::size_t driverDataRoom = 4140;
inline constexpr uint32_t driverDataVersion = 1;

// A sheet form: sizes and the clip margins that the device cannot print, in
// millimetres.
struct QueueForm {
    float width = 0;
    float height = 0;
    float leftClip = 0;
    float bottomClip = 0;
    float rightClip = 0;
    float topClip = 0;
};

// What the device reports of itself: its printable area in pels and its
// resolution in dots per inch.
struct DeviceCaps {
    int32_t width = 0;
    int32_t height = 0;
    int32_t hres = 0;
    int32_t vres = 0;
};

// The resolution of the documents the queued printer makes.
inline constexpr int32_t deviceResolution = 600;

struct PrinterQueue {
    char name[256] = {};
    char description[48] = {};
    char driverName[16] = {};
    char deviceName[32] = {};
    char printerName[32] = {};
    union {
        DriverData drvData;
        uint8_t drvBytes[driverDataRoom];
    };
    int32_t areaWidth = 0;
    int32_t areaHeight = 0;
    int32_t areaLeft = 0;
    int32_t areaBottom = 0;
    PrintQueueDevice* deviceContextHandle = nullptr;

    PrinterQueue() : drvBytes{} {}
    ~PrinterQueue();
    // A copy takes the names, options and area, never the open document.
    PrinterQueue(const PrinterQueue& other);
    PrinterQueue& operator=(const PrinterQueue& other);

    void clear();
    void query(const char* queueName);
    void loadDefault();
    void load(const char* queueName);
    PrintQueueDevice* deviceContext();
    void closeDeviceContext();
    void restoreJobProperties(const char* savedName, const uint8_t* saved);
    void saveJobProperties(uint8_t* saved) const;
    // Posts the job properties; the queue's options stay as the system keeps
    // them (there is no driver dialog to edit them here).
    void editJobProperties();
    // The form the job options select (media and orientation).
    QueueForm currentForm() const;
    DeviceCaps deviceCaps() const;
    void queryPrintArea();
    // The job options held in the driver data, "name=value" lines.
    const char* jobOptions() const;
};

// The print area of a device and form: margins of 1/2 inch left (1/4 inch on
// a form wider than high), 1/4 inch right and 1/2 inch top and bottom, where
// the device's borders allow.
void computePrintArea(PrinterQueue& queue, const DeviceCaps& caps, const QueueForm& form);

// The queues offered by the setup screen: choices holds each queue's text
// (QueueChoiceTexts.h) in the order of names.
struct QueueChoices {
    int32_t count = 0;
    int32_t defaultIndex = 0;
    char defaultDescription[48] = {};
    char choices[512] = {};
    char help[512] = {};
    char names[10][256] = {};
    // The choice text of each queue, in the order of names.
    char texts[10][48] = {};
};

int32_t buildQueueChoices(QueueChoices& out);

#include "printing/PrintQueueService.h"
#include <vector>
// The system's queues (the service's list); returns their number.
int32_t enumPrinterQueues(std::vector<QueueEntry>& out);
