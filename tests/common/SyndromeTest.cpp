/*
 * Checks the Syndrome, a CRC-32 that leaves out blanks and TABs, against known values and against
 * a slow bitwise reference. Each method in syndromeMethods(), and computeSyndrome itself, gets the
 * same pseudo-random texts and must agree with referenceSyndrome. The one-step routine for short
 * words is held to the same reference. The generators have fixed seeds, so a failure comes back on
 * the next run.
 */
#include "common/Syndrome.h"
#include "common/SyndromeSteps.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The CRC computed bit by bit, straight from its definition.
uint32_t referenceSyndrome(const std::string& text) {
    if (text.empty())
        return 0xFFFFFFFFu;
    uint32_t h = 0xFFFFFFFFu;
    for (unsigned char b : text) {
        // Skipping before the register is touched makes "a b c" and "abc" give the same value.
        if (b == ' ' || b == '\t')
            continue;
        // The byte enters at the top and bits leave from the left; the result is not inverted at
        // the end.
        h ^= uint32_t(b) << 24;
        for (int i = 0; i < 8; ++i)
            h = (h & 0x80000000u) ? (h << 1) ^ 0x04C11DB7u : (h << 1);
    }
    return h;
}

Syndrome of(const std::string& s) { return computeSyndrome(s.data(), int32_t(s.size())); }

TEST(Syndrome, KnownValues) {
    struct Case { std::string text; uint32_t expected; };
    const Case cases[] = {
        {"", 0xFFFFFFFFu},
        {"   ", 0xFFFFFFFFu},
        {"\t \t", 0xFFFFFFFFu},
        {"123456789", 0x0376E6E7u},
        {"abc", 0x9B73448Cu},
        {"a b c", 0x9B73448Cu},
        {"a\tb\t\tc", 0x9B73448Cu},
    };
    for (const auto& c : cases)
        EXPECT_EQ(of(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Syndrome, ZeroOrNegativeLength) {
    EXPECT_EQ(computeSyndrome("abc", 0), 0xFFFFFFFFu);
    EXPECT_EQ(computeSyndrome("abc", -5), 0xFFFFFFFFu);
}

// Entry 1 is the polynomial itself: 1 << 24 takes seven shifts to reach the top bit, and the
// eighth shifts it out and applies 0x04C11DB7.
TEST(Syndrome, TableEntries) {
    EXPECT_EQ(crcTable[0], 0u);
    EXPECT_EQ(crcTable[1], 0x04C11DB7u);
    EXPECT_EQ(crcTable[255], 0xB1F740B4u);
}

// Every way this processor has, and computeSyndrome itself, against the
// reference: short and long texts (over a block of 256 bytes), at every
// alignment, with many blanks and tabs and with none.
TEST(Syndrome, EveryMethodMatchesTheReference) {
    std::vector<SyndromeMethod> methods(syndromeMethods().begin(), syndromeMethods().end());
    ASSERT_FALSE(methods.empty());
    EXPECT_STREQ(methods.front().name, "portable");
    methods.push_back({"computeSyndrome", computeSyndrome});
    std::mt19937 random(12345);
    const std::string alphabets[] = {"ab \t", "abcdefghijklmnopqrstuvwxyz0123456789 ", "xyz"};
    std::string buffer(1024, '\0');
    for (const auto& alphabet : alphabets) {
        for (int n = 0; n < 1500; ++n) {
            // The first 600 rounds take each length from 0 to 599 once, so no length around a
            // block edge is left to chance.
            const size_t length = n < 600 ? size_t(n) : random() % 700;
            std::string text(length, ' ');
            for (auto& c : text)
                c = alphabet[random() % alphabet.size()];
            if (random() % 4 == 0)
                for (auto& c : text)
                    c = char(random() % 256);
            const size_t offset = random() % 16;
            // The text replaces as many bytes as it has, so the buffer keeps its size; at most 15
            // + 699 = 714 of 1024 bytes are used. What earlier rounds left behind the text would
            // change the result of a method that counted bytes past the length.
            buffer.replace(offset, text.size(), text);
            const uint32_t expected = referenceSyndrome(text);
            for (const SyndromeMethod& m : methods)
                ASSERT_EQ(m.compute(buffer.data() + offset, int32_t(text.size())), expected)
                    << m.name << " on \"" << text << '"';
        }
    }
    for (const SyndromeMethod& m : methods) {
        EXPECT_EQ(m.compute("abc", 0), 0xFFFFFFFFu) << m.name;
        EXPECT_EQ(m.compute("abc", -5), 0xFFFFFFFFu) << m.name;
    }
}

// The one-step Syndrome of short words, for every length it takes, against
// the reference (words hold no blanks or TABs).
TEST(Syndrome, ShortWordsInOneStep) {
    std::mt19937 random(777);
    for (int n = 0; n < 4000; ++n) {
        const size_t length = 1 + random() % 8;
        // The 'q's after the word are there to be ignored: a routine that let them into the sum
        // would differ from the reference.
        std::string padded(16, 'q');
        for (size_t i = 0; i < length; ++i) {
            char c;
            do
                c = char(random() % 256);
            while (c == ' ' || c == '\t');
            padded[i] = c;
        }
        const auto* bytes = reinterpret_cast<const unsigned char*>(padded.data());
        ASSERT_EQ(syndrome_detail::shortSyndrome(bytes, length), referenceSyndrome(padded.substr(0, length)))
            << padded.substr(0, length);
    }
}

}  // namespace
