/*
 * Defines the global endMode, which starts blank, not as codeEnd.
 */
#include "engine/LineCode.h"

char endMode = ' ';
