#include "printing/PrintQueueCups.h"

#include <cups/cups.h>

#include <cstring>
#include <sstream>

namespace {

// How long a connection to the server may take, in milliseconds.
constexpr int connectTimeout = 2000;

// The options of a destination that belong to a job.
const char* const jobOptionNames[] = {"media", "sides", "orientation-requested", "print-quality",
                                      "print-color-mode", "output-bin", "number-up", "copies"};

http_t* connectServer(std::string& error) {
    const char* server = cupsServer();
    http_t* http = httpConnect2(server, ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, connectTimeout, nullptr);
    if (http == nullptr)
        error = std::string("No print server answers at ") + server + ".";
    else
        httpSetTimeout(http, 10.0, nullptr, nullptr);
    return http;
}

QueueEntry entryOf(const cups_dest_t& dest) {
    QueueEntry e;
    e.name = dest.name;
    const char* info = cupsGetOption("printer-info", dest.num_options, dest.options);
    // A queue without a description is shown by its name, so that the choice
    // list never gets an empty item.
    e.comment = info != nullptr && info[0] != 0 ? info : dest.name;
    const char* members = cupsGetOption("member-names", dest.num_options, dest.options);
    e.printers = members != nullptr ? members : dest.name;
    const char* model = cupsGetOption("printer-make-and-model", dest.num_options, dest.options);
    e.driver = model != nullptr ? model : "";
    for (const char* option : jobOptionNames) {
        const char* value = cupsGetOption(option, dest.num_options, dest.options);
        if (value != nullptr)
            e.options += std::string(option) + "=" + value + "\n";
    }
    e.appDefault = dest.is_default != 0;
    return e;
}

}  // namespace

std::vector<QueueEntry> PrintQueueCups::listQueues() {
    std::vector<QueueEntry> out;
    lastStatus.clear();
    http_t* http = connectServer(lastStatus);
    if (http == nullptr)
        return out;
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(http, &dests);
    for (int i = 0; i < count; ++i)
        if (dests[i].instance == nullptr)
            out.push_back(entryOf(dests[i]));
    cupsFreeDests(count, dests);
    httpClose(http);
    if (out.empty() && lastStatus.empty())
        lastStatus = "The print server has no printer queues.";
    return out;
}

bool PrintQueueCups::queryQueue(const std::string& name, QueueEntry& entry) {
    std::string error;
    http_t* http = connectServer(error);
    if (http == nullptr)
        return false;
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(http, &dests);
    cups_dest_t* dest = cupsGetDest(name.c_str(), nullptr, count, dests);
    const bool found = dest != nullptr;
    if (found)
        entry = entryOf(*dest);
    cupsFreeDests(count, dests);
    httpClose(http);
    return found;
}

bool PrintQueueCups::submitDocument(const std::string& queue, const std::string& title, const std::string& options,
                                    const std::string& document, std::string& error) {
    http_t* http = connectServer(error);
    if (http == nullptr)
        return false;
    cups_option_t* list = nullptr;
    int listCount = 0;
    std::istringstream lines(options);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos && eq > 0)
            listCount = cupsAddOption(line.substr(0, eq).c_str(), line.substr(eq + 1).c_str(), listCount, &list);
    }
    bool ok = false;
    const int job = cupsCreateJob(http, queue.c_str(), title.c_str(), listCount, list);
    if (job > 0 && cupsStartDocument(http, queue.c_str(), job, title.c_str(), CUPS_FORMAT_PDF, 1) ==
                       HTTP_STATUS_CONTINUE) {
        const bool written = cupsWriteRequestData(http, document.data(), document.size()) == HTTP_STATUS_CONTINUE;
        ok = cupsFinishDocument(http, queue.c_str()) == IPP_STATUS_OK && written;
    }
    if (!ok)
        error = std::string("Printing to ") + queue + " failed: " + cupsLastErrorString();
    cupsFreeOptions(listCount, list);
    httpClose(http);
    return ok;
}
