#pragma once
// The program's help window and the help panel of each screen. No window of
// the program has a help panel of its own, so every help request ends in the
// help-error hook, which shows the panel of the current screen.

#include "platform/core/IHelpWindow.h"

#include <cstdint>
#include <functional>

// Help panels per screen.
inline constexpr int32_t helpPanelPrompt = 9000;       // prompt screen, setup menu and its panels
inline constexpr int32_t helpPanelComparison = 9090;   // a comparison is running
inline constexpr int32_t helpPanelPrinterSetup = 9100;
inline constexpr int32_t helpPanelKeywordSetup = 9200;
inline constexpr int32_t helpPanelResults = 9900;

class HelpWindow : public IHelpWindow {
public:
    HelpWindow();

    // The help-handler part, attached to the frame by the start-up.
    IHelpHandler& helpHandler() { return helpPart_; }

    // The help-error hook: a request the help manager found no panel for
    // shows helpPanel. Other errors are left to the default handling.
    bool helpError(IHelpErrorEvent& event);

    // The help panel of the current screen; 0 at construction.
    int32_t helpPanel = 0;

    // Run before the panel is shown (the results display releases its
    // mouse capture there); empty by default.
    std::function<void()> beforeShowingPanel;

private:
    class HelpPart : public IHelpHandler {
    public:
        explicit HelpPart(HelpWindow& window) : window_(window) {}

    protected:
        bool helpError(IHelpErrorEvent& event) override { return window_.helpError(event); }

    private:
        HelpWindow& window_;
    };
    HelpPart helpPart_;
};

// Gives the help window a position and size in desktop pixels.
void placeHelpWindow(HelpWindow& window, const IRectangle& rect);

// The one help window, set by the start-up when it builds it.
extern HelpWindow* helpWindow;
