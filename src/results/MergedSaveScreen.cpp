// The merged save's job body over the results screen.

#include "results/DisplayState.h"
#include "results/MergedSave.h"
#include "results/ResultsScreen.h"

void saveMergedFile(ResultsScreen& screen) { saveMergedFileOf(screen, displayRowCount); }
