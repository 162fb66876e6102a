// The results screen's rendering members, over the renderers of the rows.
#include "results/ResultsScreen.h"
#include "results/RowRenderingScreen.h"

int32_t ResultsScreen::paneSide(int32_t pane) const {
    return paneSideOf(*this, pane);
}

RowDescriptor ResultsScreen::sideRowDescriptor(int32_t pane, uint32_t r) {
    return sideRowDescriptorOf(*this, pane, r);
}

RowDescriptor ResultsScreen::alignedRowDescriptor(int32_t pane, uint32_t r, bool cursor) {
    return alignedRowDescriptorOf(*this, pane, r, cursor);
}

void ResultsScreen::renderTextLine() {
    renderTextLineOf(*this);
}

void ResultsScreen::renderSeparatorRow() {
    renderSeparatorRowOfScreen();
}
