#pragma once
// Mouse scrolling of the results display. While it is on, the screen holds
// the pointer capture and the pointer is hidden: moving the mouse by whole
// cells away from the centre of the desktop gives arrow keys, holding the
// first or second button pages forward or back with auto-repeat, and the
// chord of both buttons switches mouse scrolling on or off. The hooks
// themselves are members of the results screen (ResultsScreen::mouseClicked,
// mouseMoved, mouseRepeatTick).

#include "platform/core/Geometry.h"

#include <cstdint>

class CellWindow;

// The centre of a desktop rectangle, each coordinate truncated toward zero:
// the home position of the hidden pointer.
IPoint desktopCentre(const IRectangle& desktop);

// At every start of the display: on when Initial Mouse Scrolling is YES and
// the screen has the focus, else off.
void startMouseScrolling(CellWindow* screen);

// Before the help window shows a panel: when theScreen holds the capture,
// mouse scrolling goes off with a beep, so the pointer is free for the help.
// The program installs it as the help window's beforeShowingPanel.
void releaseMouseScrollingForHelp();
