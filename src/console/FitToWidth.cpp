/*
 * Shortens text in two ways: fitToWidth copies a window of it around a position and overwrites cut
 * ends with marks, while shortenInMiddle builds a new string from its two ends.
 */
#include "console/FitToWidth.h"

#include <cstring>

namespace {
constexpr char leftMark = static_cast<char>(174);
constexpr char rightMark = static_cast<char>(175);
constexpr char middleMark[] = "...";
}  // namespace

int32_t fitToWidth(char* destination, const char* text, int32_t position, int32_t width) {
    const int32_t n = static_cast<int32_t>(std::strlen(text));
    if (width < 0)
        width = 0;
    const int32_t p = position < 0 ? 0 : (position > n ? n : position);
    const int32_t h = width / 2;

    if (n <= width) {
        std::memcpy(destination, text, static_cast<size_t>(n) + 1);
        return 0;
    }
    int32_t offset;
    bool markLeft;
    bool markRight;
    // For n = 20 and width = 10, positions from 15 show the tail and positions up to 5 the head;
    // position 10 gives offset 5.
    if (p >= n - h) {
        offset = n - width;
        markLeft = true;
        markRight = false;
    } else if (p <= h) {
        offset = 0;
        markLeft = false;
        markRight = true;
    } else {
        offset = p - h;
        markLeft = true;
        markRight = true;
    }
    std::memcpy(destination, text + offset, static_cast<size_t>(width));
    destination[width] = '\0';
    // With width 0 there is no cell to mark, and width - 1 would index before the buffer.
    if (width > 0) {
        if (markLeft)
            destination[0] = leftMark;
        if (markRight)
            destination[width - 1] = rightMark;
    }
    return offset;
}

std::string shortenInMiddle(const std::string& text, std::size_t width) {
    if (width < shortestMiddleCut)
        width = shortestMiddleCut;
    if (text.size() <= width)
        return text;
    // At width 12, 9 characters are kept: 4 from the start and 5 from the end.
    const std::size_t kept = width - (sizeof middleMark - 1);
    // The end (the file name) gets the larger half.
    const std::size_t head = kept / 2;
    const std::size_t tail = kept - head;
    return text.substr(0, head) + middleMark + text.substr(text.size() - tail);
}
