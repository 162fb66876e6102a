// Showing and hiding the mouse pointer.

#include "console/CellWindow.h"

#include "platform/core/SystemServices.h"

void showPointer(bool show) {
    ThreadInfoBlock* thread = nullptr;
    ProcessInfoBlock* process = nullptr;
    DosGetInfoBlocks(&thread, &process);
    // Only a program with windows has a pointer to show.
    if (process == nullptr || process->processType != 3)
        return;
    if (show) {
        WinShowPointer(HWND_DESKTOP, true);
        return;
    }
    // Hide only a visible pointer, so that any number of hides is undone by
    // one show.
    if (WinQuerySysValue(HWND_DESKTOP, SV_POINTERLEVEL) == 0)
        WinShowPointer(HWND_DESKTOP, false);
}
