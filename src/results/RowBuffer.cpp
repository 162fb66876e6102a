/*
 * Defines a static row buffer of 400 bytes, zero until written.
 */
#include "results/RowBuffer.h"

uint8_t rowBuffer[2 * rowBufferPairs];
