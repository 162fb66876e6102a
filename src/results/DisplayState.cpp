/*
 * Defines the shared display figures; until preparation sets them, a record has the full 318 cells
 * and takes 648 bytes.
 */
#include "results/DisplayState.h"

int32_t rowCells = maxRowCells;
int32_t recordSize = 2 * maxRowCells + recordHeaderSize;
uint32_t displayRowCount = 0;
uint32_t recordCount = 0;
int32_t storePaged = 0;
int32_t spillFileUsed = 0;
int32_t spillSpaceBytes = 0;
int32_t storeWindowRecords = 0;

void clearDisplayStoreState() {
    storePaged = 0;
    spillFileUsed = 0;
    storeWindowRecords = 0;
    spillSpaceBytes = 0;
}
