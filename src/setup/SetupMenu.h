#pragma once
// The setup menu: the hub of the setup panels. It edits the break character
// (the fill of the suppressed-region rows of the results display) and shows
// a sample of the results display; the digits 1 to 6 (or F1 to F6) open the
// panels; Enter keeps the settings and writes the parameter file, Escape
// leaves without writing it.

#include "setup/ModalHandler.h"

#include <cstdint>

class SetupMenuHandler : public ModalHandler<SetupMenuHandler> {
public:
    // Sets setupMenuHandler for as long as it lives.
    SetupMenuHandler();
    ~SetupMenuHandler() override;
    SetupMenuHandler(const SetupMenuHandler&) = delete;
    SetupMenuHandler& operator=(const SetupMenuHandler&) = delete;

    // The key member: Space and the arrows step the break character; the
    // digits, F1 to F6, Enter and Escape end the wait.
    void handleKey(int32_t key);

    // The last key code handleKey received.
    int32_t lastKey = 0;

protected:
    // Clicks on the menu lines (columns 8..30, rows 3..10) act as their keys.
    bool mouseClicked(IMouseClickEvent& event) override;
};

// The one menu handler, set while it lives.
extern SetupMenuHandler* setupMenuHandler;

// Runs the menu until Enter or Escape.
void runSetupMenu(SetupMenuHandler& handler);

// Draws the whole menu screen.
void drawSetupMenu();

// The break character that follows the given one: blank, '-', TAB, blank.
char nextBreakCharacter(char current);
