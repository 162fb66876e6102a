/*
 * Picks the end row's text by precedence: an abort outranks a cut display, which outranks the word
 * counts.
 */
#include "results/DisplayPreparationRows.h"

#include "engine/BlockMatcher.h"
#include "engine/Comparison.h"
#include "engine/ResultEmitter.h"

const char* endRowText(bool cut) {
    if (abortComparison)
        return "-kil- ***   Aborted by Operator   ***";
    if (cut)
        return "-mem- ***   O u t   o f   M e m o r y   ***";
    // Without a matched word, the plain end text is used.
    if (wordsDeleted == 0 && wordsInserted == 0 && wordsMatched != 0)
        return "-eof- *** end of file - no changes ***";
    return "-eof- ***   e n d   o f   f i l e   ***";
}
