// The merged save's job body over the results screen.

#include "results/DisplayRows.h"
#include "results/MergedSave.h"
#include "results/ResultsScreen.h"

void saveMergedFile(ResultsScreen& screen) {
    DisplayBounceRows rows(screen.rows, screen.store, screen.rows.count());
    saveMergedRows(rows, screen.displayedSide, screen.bouncedUnsaved);
}
