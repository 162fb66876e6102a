#pragma once
// Test helper: the prompt specs back at the start of a scan.

#include "files/FileSpec.h"

// The three prompt specs without a scan position.
inline void forgetScanPositions() {
    for (FileSpec* spec : {&oldSpec, &newSpec, &listSpec}) {
        spec->isPattern = 1;
        spec->clearScan();
        spec->isPattern = 0;
        spec->followsOther = 0;
    }
}
