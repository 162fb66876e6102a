#pragma once
// The program's help as the layer shows it: the help file, read when a panel
// is first asked for, and the viewer that shows one panel over the screen. A
// back end that draws opens it for the panels the program asks for, hands it
// the keys while it is open and lays its cells over the screen; one that does
// not draw leaves it closed. Window thread only.

#include "platform/core/HelpFile.h"
#include "platform/core/HelpViewer.h"
#include "platform/core/InputInjection.h"

#include <cstdint>
#include <vector>

class HelpService {
public:
    // Opens the viewer on a panel. When the file cannot be read (or lacks
    // the panel) the viewer says so in its box.
    void open(int32_t panelId);
    void close() { viewer.close(); }
    bool isOpen() const { return viewer.isOpen(); }
    // A key stroke while the viewer is open; true while it stays open.
    bool handleKey(const KeyStroke& key) { return viewer.handleKey(key); }
    // The viewer's cells on a grid of that size (see HelpViewer::layout).
    std::vector<HelpViewer::Cell> layout(int columns, int rows) { return viewer.layout(columns, rows); }

private:
    HelpFile file;
    bool loaded = false;
    HelpViewer viewer;
};
