// The results screen's rendering members, over the renderers of the rows.
#include "results/ResultsScreen.h"
#include "results/RowRenderingScreen.h"

namespace {

// Put together anew for each descriptor from the screen's present members, so a change of split
// mode, sides or topRow counts from the next call on.
PaneView paneViewOf(ResultsScreen& screen) {
    return {screen.rows, screen.store, screen.displayedSide, screen.splitMode, screen.controllingSide, screen.topRow};
}

}  // namespace

// Needs no view: the side follows from these three members and the pane, not from the rows or
// topRow.
int32_t ResultsScreen::paneSide(int32_t pane) const {
    return paneSideOf(displayedSide, splitMode, controllingSide, pane);
}

RowDescriptor ResultsScreen::sideRowDescriptor(int32_t pane, SideRowWalk& walk) {
    return sideRowDescriptorOf(paneViewOf(*this), pane, walk);
}

RowDescriptor ResultsScreen::alignedRowDescriptor(int32_t pane, uint32_t r, bool cursor) {
    return alignedRowDescriptorOf(paneViewOf(*this), pane, r, cursor);
}
