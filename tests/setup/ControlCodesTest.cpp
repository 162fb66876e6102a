// The control-code text syntax: digit tokens as single bytes, '^' as ESC,
// the byte limits and what a refused text leaves behind.

#include "common/MessageLine.h"
#include "setup/ControlCodes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct Parsed {
    int32_t status;
    std::vector<uint8_t> bytes;
    std::string field;
    int32_t code;
};

Parsed parse(const std::string& typed, int32_t limit) {
    Parsed p;
    // The bytes and the text of an earlier accepted value.
    uint8_t codes[64] = {'o', 'l', 'd'};
    char field[80] = "previous";
    int32_t length = 3;
    p.code = 55;
    p.status = parseControlCodes(p.code, length, limit, typed.c_str(), field, sizeof field, codes);
    p.bytes.assign(codes, codes + length);
    p.field = field;
    return p;
}

std::string repeatToken(const char* token, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += std::string(i ? " " : "") + token;
    return out;
}

TEST(ControlCodes, TokensBecomeBytes) {
    struct Case {
        const char* typed;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"14 ^&d0D", {0x0E, 0x1B, '&', 'd', '0', 'D'}},
        {"15 ^&d@", {0x0F, 0x1B, '&', 'd', '@'}},
        {"12 ^E", {0x0C, 0x1B, 'E'}},
        {"300", {0x2C}},
        {"0 256", {0, 0}},
        {"-5", {'-', '5'}},
        {"12abc", {'1', '2', 'a', 'b', 'c'}},
        {"^^", {0x1B, 0x1B}},
        {"", {}},
        {"   27    27  ", {0x1B, 0x1B}},
        // A TAB is an ordinary character, not a separator.
        {"1\t2", {'1', '\t', '2'}},
        // A number too large for any integer still gives its value modulo 256.
        {"99999999999999999999", {0xFF}},
    };
    for (const Case& c : cases) {
        const Parsed p = parse(c.typed, 63);
        EXPECT_EQ(p.status, 0) << c.typed;
        EXPECT_EQ(p.bytes, c.bytes) << c.typed;
        EXPECT_EQ(p.field, c.typed);
    }
}

TEST(ControlCodes, HtmlPresetKeepsTheBlankAsAByte) {
    const Parsed p = parse("<font 32 color=#0000C0>", 23);
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(std::string(p.bytes.begin(), p.bytes.end()), "<font color=#0000C0>");
    EXPECT_EQ(p.bytes.size(), 20u);
}

TEST(ControlCodes, LimitIsFilledExactlyAndLaterTokensIgnored) {
    Parsed p = parse(repeatToken("1", 23), 23);
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.bytes.size(), 23u);
    p = parse(repeatToken("1", 24), 23);
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.bytes.size(), 23u);
}

TEST(ControlCodes, TooManyCodesKeepsTheTextAndItsBytesAndAsksAgain) {
    clearMessageLine();
    const Parsed p = parse(repeatToken("1", 22) + " ^&", 23);
    EXPECT_EQ(p.status, 1);
    EXPECT_STREQ(messageLine, "Too many control codes");
    EXPECT_EQ(p.field, "previous");
    EXPECT_EQ(p.code, 0);
    EXPECT_EQ(p.bytes, (std::vector<uint8_t>{'o', 'l', 'd'}));
    clearMessageLine();
}

}  // namespace
