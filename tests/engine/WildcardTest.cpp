#include "engine/Wildcard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    const char* pattern;
    const char* text;
    int32_t matches;
    const char* captured;  // checked when the pattern matches
    int32_t found;         // variableFound, checked when the pattern matches
};

void check(const Case& c, bool noCase) {
    std::string p = c.pattern, t = c.text;
    int32_t r = noCase ? matchWildcardNoCase(p.data(), int32_t(p.size()), t.data(), int32_t(t.size()))
                       : matchWildcard(p.data(), int32_t(p.size()), t.data(), int32_t(t.size()));
    SCOPED_TRACE("pattern '" + p + "' text '" + t + "'");
    EXPECT_EQ(r, c.matches);
    EXPECT_EQ(variableLength, int32_t(std::string(variablePortion).size()));
    if (r) {
        EXPECT_STREQ(variablePortion, c.captured);
        EXPECT_EQ(variableFound, c.found);
    }
}

TEST(Wildcard, ExactCaseTable) {
    const Case cases[] = {
        // The documented examples.
        {"ID*", "ID123", 1, "123", 1},
        {"#.#", "3.7", 1, "37", 1},
        {"A*C", "ABCBC", 1, "BCB", 1},
        // Empty pattern and empty text.
        {"", "", 1, "", 0},
        {"", "a", 0, "", 0},
        {"a", "", 0, "", 0},
        {"*", "", 1, "", 1},
        {"*", "any text", 1, "any text", 1},
        // Literal characters.
        {"abc", "abc", 1, "", 0},
        {"abc", "abd", 0, "", 0},
        {"abc", "ab", 0, "", 0},
        {"ab", "abc", 0, "", 0},
        {"abc", "ABC", 0, "", 0},
        // '?' and '#' capture what differs from them.
        {"a?c", "abc", 1, "b", 1},
        {"a?c", "a?c", 1, "", 0},
        {"a#c", "a5c", 1, "5", 1},
        {"a#c", "a#c", 1, "", 0},
        {"a#c", "abc", 0, "", 0},
        // Escapes.
        {"\\*", "*", 1, "", 0},
        {"\\*", "x", 0, "", 0},
        {"\\?", "?", 1, "", 0},
        {"\\?", "x", 0, "", 0},
        {"\\#", "5", 0, "", 0},
        {"\\#", "#", 1, "", 0},
        {"a\\", "a\\", 1, "", 0},   // a trailing backslash is literal
        {"a\\m", "am", 1, "", 0},   // "\m" at the end is a literal 'm'
        {"\\\\", "\\", 1, "", 0},
        // Capture toggles.
        {"\\m?\\m*", "xyz", 1, "yz", 1},
        {"A\\m*", "ABCD", 1, "", 1},
        {"\\m*\\m.txt", "name.txt", 1, "", 1},
        {"*\\m.\\m*", "ab.cd", 1, "abcd", 1},
        {"\\m#\\m#", "12", 1, "2", 1},
        // Restarts: the last '*' retries at the next anchor occurrence.
        {"*.c", "a.b.c", 1, "a.b", 1},
        {"*a", "banana", 1, "banan", 1},
        {"*ab", "aab", 1, "a", 1},
        {"a*b*c", "axbybzc", 1, "xybz", 1},  // anchors are not captured
        {"*x", "abc", 0, "", 0},
        {"*.c", "a.cd", 0, "", 0},
        // A '#' anchor finds a digit or '#', and takes the digit.
        {"*#", "ab7", 1, "ab7", 1},
        {"V*#.#", "V12.5", 1, "125", 1},
        {"*\\#", "ab#", 1, "ab", 1},
        // Capture stays off through a restart and comes back on after.
        {"\\m*\\mX", "aXbX", 1, "", 1},
    };
    for (const auto& c : cases)
        check(c, false);
}

TEST(Wildcard, NoCaseTable) {
    const Case cases[] = {
        {"A*.TXT", "abc.txt", 1, "bc", 1},
        {"abc", "ABC", 1, "", 0},
        {"*.c", "FILE.C", 1, "FILE", 1},
        {"\\M?\\M*", "xYz", 1, "Yz", 1},  // upper-case toggle too
        {"\\m?\\m*", "xYz", 1, "Yz", 1},
        {"a?c", "AbC", 1, "b", 1},
        {"OLD*.C", "olda.c", 1, "a", 1},
        {"OLD*.C", "new.c", 0, "", 0},
    };
    for (const auto& c : cases)
        check(c, true);
}

TEST(Wildcard, ExactMatcherKeepsToggleLowerCaseOnly) {
    // In the case-exact matcher "\M" escapes an 'M'.
    check({"\\M*", "Mab", 1, "ab", 1}, false);
    check({"\\M*", "xab", 0, "", 0}, false);
}

TEST(Wildcard, NoCaseIgnoresOnlyAsciiLetters) {
    // Bytes above 127 compare as they are, whatever the locale says.
    std::string p = "\xe9", t = "\xc9";
    EXPECT_EQ(matchWildcardNoCase(p.data(), 1, t.data(), 1), 0);
    EXPECT_EQ(matchWildcardNoCase(p.data(), 1, p.data(), 1), 1);
    std::string at = "@", bracket = "`";  // neighbours of the letters
    EXPECT_EQ(matchWildcardNoCase(at.data(), 1, bracket.data(), 1), 0);
}

TEST(Wildcard, LengthsBoundTheTexts) {
    // Only the given lengths count, not the NUL terminator.
    const char* p = "ab*zzz";
    const char* t = "abcdef";
    EXPECT_EQ(matchWildcard(p, 3, t, 4), 1);
    EXPECT_STREQ(variablePortion, "cd");
    EXPECT_EQ(matchWildcard(p, 0, t, 0), 1);
    EXPECT_EQ(matchWildcard(p, -1, t, -5), 1);
}

TEST(Wildcard, CaptureIsCutAtItsBuffer) {
    std::string text(1000, 'x');
    EXPECT_EQ(matchWildcard("*", 1, text.data(), int32_t(text.size())), 1);
    EXPECT_EQ(variableLength, variablePortionSize - 1);
    EXPECT_EQ(std::string(variablePortion), std::string(variablePortionSize - 1, 'x'));
}

TEST(Wildcard, EveryCallResetsTheResult) {
    EXPECT_EQ(matchWildcard("*", 1, "abc", 3), 1);
    EXPECT_EQ(variableFound, 1);
    EXPECT_EQ(matchWildcard("abc", 3, "abc", 3), 1);
    EXPECT_EQ(variableFound, 0);
    EXPECT_EQ(variableLength, 0);
    EXPECT_STREQ(variablePortion, "");
}

}  // namespace
