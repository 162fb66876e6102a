#include "printing/QueuedPrinterPort.h"

namespace {
QueuedPrinterStandIn standIn;
QueuedPrinterPort* port = &standIn;
}  // namespace

QueuedPrinterPort& queuedPrinterPort() {
    return *port;
}

void setQueuedPrinterPort(QueuedPrinterPort* newPort) {
    port = newPort != nullptr ? newPort : &standIn;
}
