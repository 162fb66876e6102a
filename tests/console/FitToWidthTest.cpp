#include "console/FitToWidth.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FitCase {
    const char* text;
    int32_t position;
    int32_t width;
    std::string shown;
    int32_t offset;
};

const std::string L(1, static_cast<char>(174));
const std::string R(1, static_cast<char>(175));

TEST(FitToWidth, KeepsThePositionInView) {
    const FitCase cases[] = {
        // A text that fits is copied whole, wherever the position.
        {"ABCDEFGHIJ", 9, 10, "ABCDEFGHIJ", 0},
        {"", 0, 6, "", 0},
        // Near the start: the head, with the right end marked.
        {"ABCDEFGHIJ", 0, 6, "ABCDE" + R, 0},
        {"ABCDEFGHIJ", 3, 6, "ABCDE" + R, 0},
        // In the middle: a window around the position, both ends marked.
        {"ABCDEFGHIJ", 5, 6, L + "DEFG" + R, 2},
        {"ABCDEFGHIJ", 4, 6, L + "CDEF" + R, 1},
        // Near the end: the tail, with the left end marked.
        {"ABCDEFGHIJ", 7, 6, L + "FGHIJ", 4},
        {"ABCDEFGHIJ", 10, 6, L + "FGHIJ", 4},
        // Positions outside the text are clamped into it.
        {"ABCDEFGHIJ", -3, 6, "ABCDE" + R, 0},
        {"ABCDEFGHIJ", 99, 6, L + "FGHIJ", 4},
        // No room at all shows nothing.
        {"ABCDEFGHIJ", 5, 0, "", 5},
        {"ABCDEFGHIJ", 5, -4, "", 5},
    };
    for (const FitCase& c : cases) {
        char out[64];
        const int32_t offset = fitToWidth(out, c.text, c.position, c.width);
        EXPECT_EQ(out, c.shown) << c.text << " at " << c.position << " in " << c.width;
        EXPECT_EQ(offset, c.offset) << c.text << " at " << c.position << " in " << c.width;
    }
}

TEST(ShortenInMiddle, KeepsTheStartAndTheLongerEnd) {
    const struct {
        const char* text;
        std::size_t width;
        std::string shown;
    } cases[] = {
        {"/tmp/a/b/c/file.c", 17, "/tmp/a/b/c/file.c"},
        {"/tmp/a/b/c/file.c", 12, "/tmp...ile.c"},
        {"/tmp/a/b/c/file.c", 13, "/tmp/...ile.c"},
        // Never shorter than the least that still shows both ends.
        {"/tmp/a/b/c/file.c", 0, "/t...e.c"},
        {"", 3, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shortenInMiddle(c.text, c.width), c.shown) << c.text << " in " << c.width;
}

}  // namespace
