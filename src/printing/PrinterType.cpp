#include "printing/PrinterType.h"

#include "settings/SettingsBlock.h"

PrinterType currentPrinterType() {
    // An index the printer setup never stores counts as OTHER: plain pages.
    const uint8_t index = settings.printerTypeIndex;
    return index <= printerRoll ? static_cast<PrinterType>(index) : printerOther;
}
