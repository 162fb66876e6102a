/*
 * Keeps one print queue as a record of fixed-size fields plus a driver data block: a DriverData
 * head followed by the job options as "name=value" lines. query fills the record from the queue
 * service; the form, the device size and the print area are then worked out from the options
 * whenever they are asked for. The device context is made on first use and belongs to the record,
 * so replacing or clearing the record closes it. buildQueueChoices prepares the prompt's texts
 * separately from a fresh listing.
 */
#include "printing/PrintQueue.h"

#include "common/MessageLine.h"
#include "printing/PrintQueueDevice.h"
#include "printing/QueueChoiceTexts.h"

#include <cups/cups.h>
#include <cups/pwg.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

template <std::size_t N>
void copyText(char (&to)[N], const std::string& from) {
    // Text that does not fit is cut to N - 1 characters, and the field always ends in a zero.
    std::snprintf(to, N, "%s", from.c_str());
}

// What the driver data block leaves for options after its head and the terminating zero.
std::size_t optionsRoom() {
    return driverDataRoom - sizeof(DriverData) - 1;
}

// The option's value among "name=value" lines, or empty.
std::string optionValue(const char* options, const char* name) {
    const std::string text = options;
    // The equals sign belongs to the key, so "media" does not match a line such as
    // "media-source=tray". The comparison is made at line starts only, and the first match wins.
    const std::string key = std::string(name) + "=";
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        if (text.compare(at, key.size(), key) == 0)
            return text.substr(at + key.size(), end - at - key.size());
        at = end + 1;
    }
    return {};
}

}  // namespace

PrinterQueue::~PrinterQueue() {
    closeDeviceContext();
}

PrinterQueue::PrinterQueue(const PrinterQueue& other) : drvBytes{} {
    *this = other;
}

PrinterQueue& PrinterQueue::operator=(const PrinterQueue& other) {
    if (this == &other)
        return *this;
    // The device context is not copied: the old one is closed and this record makes its own when
    // needed. Two records holding one pointer would delete it twice.
    closeDeviceContext();
    std::memcpy(name, other.name, sizeof name);
    std::memcpy(description, other.description, sizeof description);
    std::memcpy(driverName, other.driverName, sizeof driverName);
    std::memcpy(deviceName, other.deviceName, sizeof deviceName);
    std::memcpy(printerName, other.printerName, sizeof printerName);
    std::memcpy(drvBytes, other.drvBytes, sizeof drvBytes);
    areaWidth = other.areaWidth;
    areaHeight = other.areaHeight;
    areaLeft = other.areaLeft;
    areaBottom = other.areaBottom;
    return *this;
}

void PrinterQueue::clear() {
    closeDeviceContext();
    name[0] = description[0] = driverName[0] = deviceName[0] = printerName[0] = 0;
    drvData.cblen = 0;
    drvData.version = 0;
    drvData.deviceName[0] = 0;
    // Leaves an empty options text right behind the head.
    drvBytes[sizeof(DriverData)] = 0;
    areaWidth = areaHeight = areaLeft = areaBottom = 0;
}

void PrinterQueue::query(const char* queueName) {
    QueueEntry entry;
    if (queueName[0] != 0 && printQueueService().queryQueue(queueName, entry)) {
        clear();
        copyText(name, entry.name);
        copyText(description, entry.comment);
        // The driver text is split at its first dot: "LASER.Model 5" gives driver "LASER" and
        // device "Model 5". Without a dot the whole text is the driver and the device stays empty.
        const std::size_t dot = entry.driver.find('.');
        copyText(driverName, entry.driver.substr(0, dot));
        copyText(deviceName, dot == std::string::npos ? std::string() : entry.driver.substr(dot + 1));
        copyText(printerName, entry.printers.substr(0, entry.printers.find(',')));
        // The options are kept whole lines at a time, as many as fit.
        std::string options = entry.options;
        while (options.size() > optionsRoom()) {
            // The search starts before the final newline, so it finds the end of the line before:
            // "a=1\nb=2\n" becomes "a=1\n". A single line that is too long leaves no options.
            const std::size_t cut = options.rfind('\n', options.size() - 2);
            options.resize(cut == std::string::npos ? 0 : cut + 1);
        }
        drvData.version = driverDataVersion;
        copyText(drvData.deviceName, deviceName);
        std::memcpy(drvBytes + sizeof(DriverData), options.c_str(), options.size() + 1);
        // Counts the head, the options and their terminating zero, the same parts optionsRoom
        // allows for, so it stays within driverDataRoom.
        drvData.cblen = static_cast<uint32_t>(sizeof(DriverData) + options.size() + 1);
        return;
    }
    clear();
    loadDefault();
}

void PrinterQueue::loadDefault() {
    std::vector<QueueEntry> queues;
    enumPrinterQueues(queues);
    for (const QueueEntry& q : queues)
        if (q.appDefault) {
            PrinterQueue found;
            // A default queue that vanished since the listing leaves the
            // record cleared, never a loop back here.
            if (!q.name.empty())
                found.query(q.name.c_str());
            *this = found;
            return;
        }
}

void PrinterQueue::load(const char* queueName) {
    // The query runs on a temporary record, so this one changes only when the result is complete,
    // and queueName may point into this record.
    PrinterQueue temporary;
    temporary.query(queueName);
    *this = temporary;
}

PrintQueueDevice* PrinterQueue::deviceContext() {
    // The record keeps ownership. The pointer handed out ends with closeDeviceContext, which
    // clear, assignment and the destructor also call.
    if (deviceContextHandle == nullptr)
        deviceContextHandle = new PrintQueueDevice(*this);
    return deviceContextHandle;
}

void PrinterQueue::closeDeviceContext() {
    delete deviceContextHandle;
    deviceContextHandle = nullptr;
}

void PrinterQueue::restoreJobProperties(const char* savedName, const uint8_t* saved) {
    DriverData head;
    // Copied out first because saved is plain bytes and need not be aligned for DriverData; it
    // must hold at least a whole head. Properties saved for another queue, length or version are
    // ignored.
    std::memcpy(&head, saved, sizeof head);
    if (std::strcmp(savedName, name) != 0 || head.cblen != drvData.cblen || head.version != drvData.version)
        return;
    // The length agrees with the record's own, which never exceeds its room.
    std::memcpy(drvBytes, saved, head.cblen);
}

void PrinterQueue::saveJobProperties(uint8_t* saved) const {
    // The caller's buffer needs room for cblen bytes, which can be as many as driverDataRoom.
    std::memcpy(saved, drvBytes, drvData.cblen <= driverDataRoom ? drvData.cblen : driverDataRoom);
}

void PrinterQueue::editJobProperties() {
    setMessageLine("The job properties of %s are set with the system's printer settings.",
                   name[0] != 0 ? name : "the printer queue");
}

const char* PrinterQueue::jobOptions() const {
    // A cleared record has length 0 and so answers with an empty text.
    if (drvData.cblen <= sizeof(DriverData))
        return "";
    return reinterpret_cast<const char*>(drvBytes + sizeof(DriverData));
}

QueueForm PrinterQueue::currentForm() const {
    const std::string media = optionValue(jobOptions(), "media");
    pwg_media_t* found = nullptr;
    if (!media.empty()) {
        // The media name is tried as a PWG name, then as a legacy one, then as a PPD one; a
        // missing or unknown name falls back to A4.
        found = pwgMediaForPWG(media.c_str());
        if (found == nullptr)
            found = pwgMediaForLegacy(media.c_str());
        if (found == nullptr)
            found = pwgMediaForPPD(media.c_str());
    }
    if (found == nullptr)
        found = pwgMediaForPWG("iso_a4_210x297mm");
    QueueForm form;
    // CUPS gives sizes in hundredths of a millimetre, so A4's 21000 becomes 210 mm.
    form.width = found->width / 100.0f;
    form.height = found->length / 100.0f;
    const std::string orientation = optionValue(jobOptions(), "orientation-requested");
    // In IPP, 4 is landscape and 5 reverse landscape; both turn the sheet on its side.
    if (orientation == "4" || orientation == "5")
        std::swap(form.width, form.height);
    return form;
}

DeviceCaps PrinterQueue::deviceCaps() const {
    // The documents are PDF: the whole sheet is printable.
    const QueueForm form = currentForm();
    DeviceCaps caps;
    caps.hres = caps.vres = deviceResolution;
    // Millimetres to inches to dots, rounded to the nearest: 210 mm at 300 dots per inch would
    // give 2480.
    caps.width = static_cast<int32_t>(form.width / 25.4f * deviceResolution + 0.5f);
    caps.height = static_cast<int32_t>(form.height / 25.4f * deviceResolution + 0.5f);
    return caps;
}

void computePrintArea(PrinterQueue& queue, const DeviceCaps& caps, const QueueForm& form) {
    // Dots per millimetre, as one millimetre is 0.03937 inch.
    const float hmm = static_cast<float>(caps.hres) * 0.03937f;
    const float vmm = static_cast<float>(caps.vres) * 0.03937f;
    const auto pels = [](float mm, float perMm) { return static_cast<int32_t>(mm * perMm + 0.5f); };
    const int32_t left = pels(form.leftClip, hmm);
    const int32_t formWidth = pels(form.width, hmm);
    const int32_t bottom = pels(form.bottomClip, vmm);
    const int32_t formHeight = pels(form.height, vmm);
    // Aims at margins measured from the sheet's edge: a quarter inch right, half an inch at top
    // and bottom, and on the left half an inch, or a quarter in landscape. What the device cannot
    // print counts towards them. Unclipped A4 at 300 dots per inch (2480 x 3508) gets left 150,
    // right 75, top and bottom 150, so an area of 2255 x 3208.
    int32_t right = left + caps.hres / 4 + caps.width - formWidth;
    int32_t top = bottom + caps.vres / 2 + caps.height - formHeight;
    int32_t areaBottom = caps.vres / 2 - bottom;
    int32_t areaLeft = (formHeight < formWidth ? caps.hres / 4 : caps.hres / 2) - left;
    // Where the unprintable strip is wider than the margin wanted, the difference is negative and
    // the area starts at the printable edge.
    for (int32_t* v : {&right, &top, &areaBottom, &areaLeft})
        if (*v < 0)
            *v = 0;
    queue.areaLeft = areaLeft;
    queue.areaBottom = areaBottom;
    queue.areaWidth = caps.width - areaLeft - right;
    queue.areaHeight = caps.height - areaBottom - top;
}

void PrinterQueue::queryPrintArea() {
    computePrintArea(*this, deviceCaps(), currentForm());
}

int32_t enumPrinterQueues(std::vector<QueueEntry>& out) {
    out = printQueueService().listQueues();
    return static_cast<int32_t>(out.size());
}

int32_t buildQueueChoices(QueueChoices& out) {
    std::vector<QueueEntry> queues;
    const int32_t listed = enumPrinterQueues(queues);
    // At most ten queues are offered. A default queue further down the list is not marked, which
    // leaves index 0 and an empty default description.
    out.count = listed < 10 ? listed : 10;
    out.defaultIndex = 0;
    out.defaultDescription[0] = 0;
    out.choices[0] = 0;
    std::snprintf(out.help, sizeof out.help, "%s",
                  " Press the Space Bar to select from the following Printer Queues: \n\r \n\r");
    queues.resize(static_cast<std::size_t>(out.count));
    // Each text fits the description field the prompt answers into.
    const std::vector<std::string> texts = queueChoiceTexts(queues, sizeof out.defaultDescription - 1);
    for (int32_t i = 0; i < out.count; ++i) {
        const QueueEntry& q = queues[static_cast<std::size_t>(i)];
        copyText(out.names[i], q.name);
        copyText(out.texts[i], texts[static_cast<std::size_t>(i)]);
        const char* comment = out.texts[i];
        std::size_t used = std::strlen(out.choices);
        // Each choice is appended at the current end and closed by '@'; the size passed is the
        // room left, so the text cannot run over the field.
        std::snprintf(out.choices + used, sizeof out.choices - used, "%s@", comment);
        used = std::strlen(out.help);
        std::snprintf(out.help + used, sizeof out.help - used, "   %-36.36s", comment);
        // Two queues share a help line, and the last one always ends its line: with three queues,
        // breaks follow the second and the third.
        if (i % 2 == 1 || i == out.count - 1) {
            used = std::strlen(out.help);
            std::snprintf(out.help + used, sizeof out.help - used, "\r\n");
        }
        if (q.appDefault) {
            out.defaultIndex = i;
            copyText(out.defaultDescription, comment);
        }
    }
    return out.count;
}
