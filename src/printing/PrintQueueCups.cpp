/*
 * Lists the CUPS server's queues, looks one up by name and sends finished PDF documents as jobs.
 * These calls each get a connection of their own from connectServer, which sets a deadline that
 * keepWaiting checks while an answer is awaited. Afterwards silent turns a missed deadline into an
 * error text and a rest of 60 seconds, during which connectServer fails before it touches the
 * network. Deadline and flag are members, so an object serves one connection at a time.
 */
#include "printing/PrintQueueCups.h"

#include <cups/cups.h>

#include <cstring>
#include <sstream>

namespace {

// How long a connection to the server may take, in milliseconds.
constexpr int connectTimeout = 1500;
// How long the server may take to answer the requests of one call (a
// document takes its time to go over), and how often the wait looks at the
// clock.
constexpr auto answerTimeout = std::chrono::milliseconds(1500);
constexpr auto documentTimeout = std::chrono::seconds(30);
constexpr double answerPoll = 0.1;
// How long a server that did not answer is left alone.
constexpr auto restAfterSilence = std::chrono::seconds(60);

const char* const silentServerText = " Print server did not answer ";

// The options of a destination that belong to a job.
const char* const jobOptionNames[] = {"media", "sides", "orientation-requested", "print-quality",
                                      "print-color-mode", "output-bin", "number-up", "copies"};

// Copies a destination into strings of its own, so the entry outlives cupsFreeDests. cupsGetOption
// gives null for an option that is not set, hence the fallback before each assignment. With media
// A4 and sides one-sided set, options becomes "media=A4\nsides=one-sided\n", the form
// submitDocument splits again.
QueueEntry entryOf(const cups_dest_t& dest) {
    QueueEntry e;
    e.name = dest.name;
    const char* info = cupsGetOption("printer-info", dest.num_options, dest.options);
    e.comment = info != nullptr ? info : "";
    const char* members = cupsGetOption("member-names", dest.num_options, dest.options);
    // Only a class of printers has member names; a plain queue counts as its own single printer.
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

// Both null returns set error. A failed connection, unlike a silent server, starts no rest, so the
// next call tries again.
http_t* PrintQueueCups::connectServer(std::string& error, std::chrono::milliseconds answerTime) {
    if (std::chrono::steady_clock::now() < restingUntil) {
        error = silentServerText;
        return nullptr;
    }
    const char* server = cupsServer();
    http_t* http = httpConnect2(server, ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, connectTimeout, nullptr);
    if (http == nullptr) {
        error = std::string("No print server answers at ") + server + ".";
        return nullptr;
    }
    // The time starts once the connection stands and covers the whole call, not each request: a
    // listing gets up to 1.5 seconds to connect and then 1.5 seconds for its answers.
    deadline = std::chrono::steady_clock::now() + answerTime;
    deadlinePassed = false;
    httpSetTimeout(http, answerPoll, &PrintQueueCups::keepWaiting, this);
    return http;
}

// CUPS calls this whenever 0.1 seconds pass without data: 1 waits on, 0 gives up. The flag lets
// silent tell a timeout from other failures.
int PrintQueueCups::keepWaiting(http_t*, void* self) {
    PrintQueueCups& cups = *static_cast<PrintQueueCups*>(self);
    if (std::chrono::steady_clock::now() < cups.deadline)
        return 1;
    cups.deadlinePassed = true;
    return 0;
}

bool PrintQueueCups::silent(std::string& error) {
    if (!deadlinePassed)
        return false;
    error = silentServerText;
    restingUntil = std::chrono::steady_clock::now() + restAfterSilence;
    return true;
}

std::vector<QueueEntry> PrintQueueCups::listQueues() {
    std::vector<QueueEntry> out;
    lastStatus.clear();
    http_t* http = connectServer(lastStatus, answerTimeout);
    if (http == nullptr)
        return out;
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(http, &dests);
    // An entry with an instance is a saved set of options under the same queue name, so taking it
    // would list that name twice.
    for (int i = 0; i < count; ++i)
        if (dests[i].instance == nullptr)
            out.push_back(entryOf(dests[i]));
    cupsFreeDests(count, dests);
    httpClose(http);
    // A list cut short by the deadline is dropped whole, so callers get either a complete listing
    // or a status text.
    if (silent(lastStatus))
        out.clear();
    else if (out.empty())
        lastStatus = "The print server has no printer queues.";
    return out;
}

bool PrintQueueCups::queryQueue(const std::string& name, QueueEntry& entry) {
    std::string error;
    http_t* http = connectServer(error, answerTimeout);
    if (http == nullptr)
        return false;
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(http, &dests);
    cups_dest_t* dest = cupsGetDest(name.c_str(), nullptr, count, dests);
    // dest points into dests, so the entry has to be filled before the array is freed.
    const bool found = dest != nullptr;
    if (found)
        entry = entryOf(*dest);
    cupsFreeDests(count, dests);
    httpClose(http);
    return found && !silent(error);
}

bool PrintQueueCups::submitDocument(const std::string& queue, const std::string& title, const std::string& options,
                                    const std::string& document, std::string& error) {
    http_t* http = connectServer(error, documentTimeout);
    if (http == nullptr)
        return false;
    cups_option_t* list = nullptr;
    int listCount = 0;
    std::istringstream lines(options);
    std::string line;
    while (std::getline(lines, line)) {
        // The first "=" splits the line, so a value may hold more of them. Lines without one, or
        // with nothing before it, are skipped.
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos && eq > 0)
            listCount = cupsAddOption(line.substr(0, eq).c_str(), line.substr(eq + 1).c_str(), listCount, &list);
    }
    bool ok = false;
    // A job number of 0 means that the job was not created; no document is started then.
    const int job = cupsCreateJob(http, queue.c_str(), title.c_str(), listCount, list);
    if (job > 0 && cupsStartDocument(http, queue.c_str(), job, title.c_str(), CUPS_FORMAT_PDF, 1) ==
                       HTTP_STATUS_CONTINUE) {
        const bool written = cupsWriteRequestData(http, document.data(), document.size()) == HTTP_STATUS_CONTINUE;
        // The finishing call stands first so that it runs even after a failed write and closes the
        // request that was begun.
        ok = cupsFinishDocument(http, queue.c_str()) == IPP_STATUS_OK && written;
    }
    // A missed deadline overrides the result and its text; otherwise the message comes from CUPS's
    // last error.
    if (silent(error))
        ok = false;
    else if (!ok)
        error = std::string("Printing to ") + queue + " failed: " + cupsLastErrorString();
    cupsFreeOptions(listCount, list);
    httpClose(http);
    return ok;
}
