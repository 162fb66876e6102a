/*
 * Keeps the row list and navigation state that the prompt fields share; changing the list drops
 * any navigation still under way.
 */
#include "console/PromptFieldNavigation.h"

const int32_t noPromptRowList[1] = {0};
const int32_t* promptRowList = noPromptRowList;
int32_t promptNavTarget = 0;
int32_t promptNavDistance = 0;

void setPromptRows(const int32_t* rows) {
    // Null becomes the empty list, so isPromptRow can read its first entry unchecked.
    promptRowList = rows != nullptr ? rows : noPromptRowList;
    endPromptNavigation();
}

void endPromptNavigation() {
    promptNavTarget = 0;
    promptNavDistance = 0;
}

bool isPromptRow(int32_t row) {
    for (int32_t i = 0; i < maxPromptRows && promptRowList[i] != 0; ++i)
        if (promptRowList[i] == row)
            return true;
    return false;
}
