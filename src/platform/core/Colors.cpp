/*
 * Converts between colour indexes, RGB values and PC text colours by searching one constant table,
 * so a colour changed there changes in all three functions. The rows for defaults repeat the RGB
 * values of real colours and carry -1 as their PC colour.
 */
#include "platform/core/Colors.h"

namespace {
struct Entry {
    int32_t index;
    uint32_t rgb;
    int32_t pcColor;
};
// The sixteen colours of the PC text palette with their indexes, and the
// three indexes that stand for a default.
constexpr Entry table[] = {
    {CLR_BLACK, 0x000000, 0},     {CLR_DARKBLUE, 0x000080, 1}, {CLR_DARKGREEN, 0x008000, 2},
    {CLR_DARKCYAN, 0x008080, 3},  {CLR_DARKRED, 0x800000, 4},  {CLR_DARKPINK, 0x800080, 5},
    {CLR_BROWN, 0x808000, 6},     {CLR_PALEGRAY, 0xCCCCCC, 7}, {CLR_DARKGRAY, 0x808080, 8},
    {CLR_BLUE, 0x0000FF, 9},      {CLR_GREEN, 0x00FF00, 10},   {CLR_CYAN, 0x00FFFF, 11},
    {CLR_RED, 0xFF0000, 12},      {CLR_PINK, 0xFF00FF, 13},    {CLR_YELLOW, 0xFFFF00, 14},
    {CLR_WHITE, 0xFFFFFF, 15},    {CLR_BACKGROUND, 0xFFFFFF, -1}, {CLR_NEUTRAL, 0x000000, -1},
    {CLR_DEFAULT, 0x000000, -1},
};
}  // namespace

uint32_t pmColorToRgb(int32_t colorIndex) {
    for (const Entry& e : table)
        if (e.index == colorIndex) return e.rgb;
    return 0;
}

int32_t pcColorOfPmColor(int32_t colorIndex) {
    for (const Entry& e : table)
        if (e.index == colorIndex) return e.pcColor;
    return -1;
}

int32_t pmColorOfRgb(uint32_t rgb) {
    // Rows without a PC colour are skipped, so 0xFFFFFF gives CLR_WHITE and not CLR_BACKGROUND.
    // The mask ignores the top byte of rgb.
    for (const Entry& e : table)
        if (e.pcColor >= 0 && e.rgb == (rgb & 0xFFFFFF)) return e.index;
    return CLR_DEFAULT;
}
