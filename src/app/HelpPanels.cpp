/*
 * Answers help requests that found no panel by showing the current screen's panel.
 */
#include "app/HelpPanels.h"

#include "platform/core/WindowEvents.h"

HelpWindow* helpWindow = nullptr;

HelpWindow::HelpWindow() : helpPart_(*this) {}

bool HelpWindow::helpError(IHelpErrorEvent& event) {
    if (event.errorCode() != HMERR_NO_HELP_PANEL)
        return false;
    // The hook is optional, and calling an empty std::function would throw.
    if (beforeShowingPanel)
        beforeShowingPanel();
    show(helpPanel);
    return true;
}

void placeHelpWindow(HelpWindow& window, const IRectangle& rect) {
    window.moveSizeTo(rect);
}
