/*
 * Defines two global integers, widestLine and longestLine, both starting at zero.
 */
#include "engine/WordFlags.h"

int32_t widestLine = 0;
int32_t longestLine = 0;
