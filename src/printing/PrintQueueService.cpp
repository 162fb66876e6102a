/*
 * Chooses the service that the print code talks to, and supplies the default PDF surface.
 */
#include "printing/PrintQueueService.h"

#include "printing/PrintQueueCups.h"

#include <cairo-pdf.h>

cairo_surface_t* PrintQueueService::createSurface(double widthPoints, double heightPoints, cairo_write_func_t write,
                                                  void* closure) {
    return cairo_pdf_surface_create_for_stream(write, closure, widthPoints, heightPoints);
}

namespace {
// Not owned: whoever installs a service keeps it alive while it is in use.
PrintQueueService* installed = nullptr;
}  // namespace

PrintQueueService& printQueueService() {
    if (installed != nullptr)
        return *installed;
    // Built on first use and kept, so a server's rest lasts across calls.
    static PrintQueueCups cups;
    return cups;
}

void setPrintQueueService(PrintQueueService* service) {
    installed = service;
}
