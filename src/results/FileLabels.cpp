/*
 * Builds the label, name and arrow of either file from the displayed and the controlling side.
 * Both public functions go through labelsOf, where a null display name becomes an empty string.
 */
#include "results/FileLabels.h"

#include "results/ResultsScreenServices.h"

namespace {

inline constexpr uint8_t rightArrow = 16;
inline constexpr uint8_t leftArrow = 17;

FileLabels labelsOf(int32_t side, uint8_t arrow) {
    const char* name = side == 0 ? resultsServices.oldDisplayName : resultsServices.newDisplayName;
    return {side == 0 ? "OLD" : "NEW", name != nullptr ? name : "", arrow};
}

uint8_t displayedArrow(int32_t controllingSide) { return controllingSide == 1 ? rightArrow : leftArrow; }

}  // namespace

FileLabels displayedFileLabels(int32_t displayedSide, int32_t controllingSide) {
    return labelsOf(displayedSide == 0 ? 0 : 1, displayedArrow(controllingSide));
}

// The exclusive or with 1 turns 16 into 17 and back.
FileLabels otherFileLabels(int32_t displayedSide, int32_t controllingSide) {
    return labelsOf(displayedSide == 0 ? 1 : 0, static_cast<uint8_t>(displayedArrow(controllingSide) ^ 1));
}
