#pragma once
// The print queues of the CUPS server. Every call connects with a short
// timeout and waits a bounded time for the answer, so that a missing or a
// silent server gives a clear status text within seconds and never a hang.
// A server that did not answer is not asked again for a while: the calls
// in between fail at once with the same status.

#include "printing/PrintQueueService.h"

#include <chrono>

#include <cups/cups.h>

class PrintQueueCups : public PrintQueueService {
public:
    std::vector<QueueEntry> listQueues() override;
    bool queryQueue(const std::string& name, QueueEntry& entry) override;
    bool submitDocument(const std::string& queue, const std::string& title, const std::string& options,
                        const std::string& document, std::string& error) override;
    std::string status() override { return lastStatus; }

private:
    // A connection whose answers are awaited for answerTime at most; null
    // with error set when there is none.
    http_t* connectServer(std::string& error, std::chrono::milliseconds answerTime);
    // After a call on the connection: true when the server let the deadline
    // pass; then error says so and the server rests.
    bool silent(std::string& error);
    // The wait for an answer goes on until the deadline (self is the service).
    static int keepWaiting(http_t* http, void* self);

    std::string lastStatus;
    std::chrono::steady_clock::time_point deadline;
    bool deadlinePassed = false;
    std::chrono::steady_clock::time_point restingUntil;
};
