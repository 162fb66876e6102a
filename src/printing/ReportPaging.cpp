// The job frame of the report device: start, page control and end.

#include "printing/Report.h"

#include "common/JobOutlet.h"
#include "files/PrintStream.h"
#include "printing/PostScriptHeader.h"
#include "printing/PrinterType.h"
#include "printing/QueuedPrinterPort.h"
#include "printing/ReportTime.h"
#include "settings/SettingsBlock.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr uint8_t ESC = 0x1B;
constexpr uint8_t FF = 0x0C;
constexpr uint8_t VT = 0x0B;
constexpr uint8_t ETX = 0x03;

// Sends the first length bytes of a control-code field one by one; a stored
// length beyond the field stops at the field's end.
template <std::size_t N>
void sendCodes(Report& target, const uint8_t (&codes)[N], int32_t length) {
    const int32_t count = length < static_cast<int32_t>(N) ? length : static_cast<int32_t>(N);
    for (int32_t index = 0; index < count; ++index)
        target.putChar(codes[index]);
}

bool isSplit() {
    return settings.splitPage[0] == 'Y';
}

bool isPortrait() {
    return settings.orientation[0] == 'P';
}

}  // namespace

// Page 1 gets no header, as needLines() writes one only after an eject. The queued type is sent no
// before-print codes; its document has to be started before any text reaches the port.
void Report::startJob(const char* callerTitle) {
    page = 1;
    line = 0;
    title[0] = 0;
    const PrinterType type = currentPrinterType();
    if (type == printerQueued)
        queuedPrinterPort().startDocument();
    else if (sendControlCodes && settings.beforePrintLength > 0)
        sendCodes(*this, settings.beforePrintCodes, settings.beforePrintLength);
    if (type == printerPostScript)
        writePostScriptHeader(*this);

    if (callerTitle != nullptr && callerTitle[0] != 0) {
        std::snprintf(title, sizeof title, "%s", callerTitle);
    } else {
        formatReportTime(title, sizeof title);
    }
    // The title goes into every page header: no control character of it
    // reaches the printer.
    for (char& c : title)
        if (c != 0 && (static_cast<unsigned char>(c) < 0x20 || c == 0x7F))
            c = '?';
}

// The parity of the page just ended steers the eject. Where split page applies, an odd page was
// the first half of a sheet: page 2 follows page 1 without an FF, and page 3 needs a new sheet.
void Report::ejectPage(int32_t endingPage) {
    const bool odd = (endingPage & 1) != 0;
    const bool split = isSplit();
    const bool portrait = isPortrait();
    const int32_t width = settings.pageWidth;
    const int32_t height = settings.pageHeight;
    switch (currentPrinterType()) {
    case printerLaser: {
        printf("%c&a0R", ESC);
        int32_t left = 0;
        int32_t top = 0;
        if (odd && split) {
            // The next page goes on the right half of the same sheet.
            if (portrait)
                left = (width - 180) / 2;
            else
                top = (360 - height) / 2;
        } else {
            if (portrait)
                left = 180;
            putChar(FF);
        }
        const int32_t duplex = settings.duplexIndex;
        // True when the next page falls on the back of a sheet. Unsplit, that is after each odd
        // page; split, after pages 2 and 3, so that 3 and 4 share the back, then after 6 and 7.
        // Duplex 1 mirrors the left offset, duplex 2 the top one.
        if (duplex != 0 && ((split ? endingPage & 2 : endingPage & 1) != 0)) {
            if (duplex == 1)
                left = 180 - left;
            else if (duplex == 2)
                top = -top;
        }
        // Sent even when both are 0, so that the offsets of the page before do not stay in force.
        // The lower-case u lets one escape carry both values.
        if (split || duplex != 0)
            printf("%c&l%du%dZ", ESC, left, top);
        break;
    }
    case printerPostScript:
        if (split && odd)
            printf("%c\n", VT);
        else
            printf("%c\nprtpage\n", FF);
        break;
    case printerQueued:
        jobOutlet().progressTick();
        queuedPrinterPort().newPage();
        break;
    case printerHpgl:
        // End the label and go back to PCL.
        printf("%c%c%%0A", ETX, ESC);
        if (split) {
            if (odd && portrait)
                printf("%c&l%dU", ESC, (width - 180) / 2);
            else if (odd)
                printf("%c&l-%dZ", ESC, (height - 360) / 2);
            else if (portrait)
                printf("%c%c&l180U", FF, ESC);
            else
                printf("%c%c&l0Z", FF, ESC);
        } else {
            putChar(FF);
        }
        // Top of the page, back to HP-GL/2, open a new label.
        printf("%c&a0V%c%%1BLB\n", ESC, ESC);
        break;
    case printerHtml:
    case printerRoll:
        break;
    default:
        putChar(FF);
        break;
    }
}

void Report::needLines(int32_t n) {
    const PrinterType type = currentPrinterType();
    if (type == printerHtml || type == printerRoll)
        return;
    // With 60 lines per page and 57 used, a group of 5 makes 62 and ejects; line restarts at 7,
    // the 5 plus two header lines. A group larger than a page is not divided: it is written in
    // full, and the next call ejects again.
    line += n;
    if (line <= settings.linesPerPage)
        return;
    ejectPage(page);
    page += 1;
    line = n + 2;
    // Serves as both width and precision, so the title is padded or cut to fit: at a print width
    // of 80 it takes 70, and " Page " with four digits the other 10.
    headerWidth = printWidthValue - 10;
    printf("%-*.*s Page %4d\n\n", headerWidth, headerWidth, title, page);
}

void Report::endJob() {
    // The queued type gets no after-print codes; its endDocument() draws the last page.
    if (currentPrinterType() == printerQueued) {
        queuedPrinterPort().endDocument();
        return;
    }
    if (sendControlCodes && settings.afterPrintLength > 0)
        sendCodes(*this, settings.afterPrintCodes, settings.afterPrintLength);
    if (listStream.file() != nullptr)
        std::fflush(listStream.file());
}
