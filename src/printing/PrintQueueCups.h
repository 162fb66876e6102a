#pragma once
// The print queues of the CUPS server. Every call connects with a short
// timeout, so that a missing server gives a clear status text at once and
// never a hang.

#include "printing/PrintQueueService.h"

class PrintQueueCups : public PrintQueueService {
public:
    std::vector<QueueEntry> listQueues() override;
    bool queryQueue(const std::string& name, QueueEntry& entry) override;
    bool submitDocument(const std::string& queue, const std::string& title, const std::string& options,
                        const std::string& document, std::string& error) override;
    std::string status() override { return lastStatus; }

private:
    std::string lastStatus;
};
