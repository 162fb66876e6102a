// Choice lists: unique case-insensitive prefixes, free-text lists, the
// options message, the bounded rewrite of the value; and moveString.

#include "console/PromptChoice.h"

#include "common/MessageLine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Items are separated by @, which the last may omit. An empty item, as in the @@ of printList and
// widthList, makes the list free: a value that fits no item is kept and gives index 0 instead of
// -1.
constexpr const char* typeList = "LINE@WORD@PGM@";
constexpr const char* formatList = "PGM@TEXT@PRTONLY@NEWONLY@OLDONLY@PRTSTAT";
constexpr const char* printList = "PRN@@";
constexpr const char* widthList = "80@120@130@132@136@155@176@200@240@@";
constexpr const char* formatOptions = "Available options are: PGM TEXT PRTONLY NEWONLY OLDONLY PRTSTAT ";

// The index counts items from 1; 0 stands for a value taken as typed, -1 for no match in a strict
// list. An empty message means that matchChoice cleared the line.
struct MatchCase {
    const char* name;
    const char* choices;
    const char* value;
    int32_t index;
    const char* rewritten;
    const char* message;  // nullptr: messageLine keeps the text it had
};

class MatchChoiceTable : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchChoiceTable, IndexValueAndMessage) {
    const MatchCase& c = GetParam();
    // The marker text tells a cleared message from an untouched one. The value is copied below
    // because matchChoice rewrites it in place and the table holds string literals.
    setMessageLine("left over");
    char value[80];
    std::strcpy(value, c.value);
    EXPECT_EQ(matchChoice(value, c.choices), c.index);
    EXPECT_STREQ(value, c.rewritten);
    EXPECT_STREQ(messageLine, c.message ? c.message : "left over");
}

// Letters narrow the list position by position until one item is left, and the rest of the value
// is ignored: in "ayq", A keeps AX and AY, Y leaves AY, and q no longer matters, giving 2. In
// "XB", X strikes out AB, so its B cannot count at the second position and nothing is left.
INSTANTIATE_TEST_SUITE_P(
    Lists, MatchChoiceTable,
    ::testing::Values(
        MatchCase{"TrimmedExactWord", typeList, "  word  ", 2, "WORD", ""},
        MatchCase{"OneLetterPrefix", typeList, "P", 3, "PGM", ""},
        MatchCase{"OnlyFirstLetterDecides", typeList, "PGMX", 3, "PGM", ""},
        MatchCase{"NoItemFits", typeList, "X", -1, "X", "Available options are: LINE WORD PGM "},
        MatchCase{"EmptyStrict", typeList, "", -1, "", nullptr},
        MatchCase{"BlanksOnlyStrict", typeList, "   ", -1, "", nullptr},
        MatchCase{"AmbiguousOneLetter", formatList, "P", -1, "P", formatOptions},
        MatchCase{"AmbiguousTwoLetters", formatList, "PR", -1, "PR", formatOptions},
        MatchCase{"DecidedAtFourthLetter", formatList, "prts", 6, "PRTSTAT", ""},
        MatchCase{"LastItemWithoutAt", formatList, "prtstat", 6, "PRTSTAT", ""},
        MatchCase{"FreeValue", printList, "a:\\list.txt", 0, "a:\\list.txt", ""},
        MatchCase{"FreeListItemCase", printList, "prn", 1, "PRN", ""},
        MatchCase{"FreeListEmpty", printList, "", 0, "", nullptr},
        MatchCase{"FreeListNoPrefixMatching", printList, "PR", 0, "PR", ""},
        MatchCase{"FreeListIndexSkipsEmptyItems", widthList, "240", 9, "240", ""},
        MatchCase{"NoList", nullptr, " abc ", 0, "abc", nullptr},
        // An item struck out by an earlier position is not counted later.
        MatchCase{"StruckItemStaysOut", "AB@XA@XC@", "XB", -1, "XB", "Available options are: AB XA XC "},
        MatchCase{"LaterPositionLeavesNone", "AX@AY@", "AZ", -1, "AZ", "Available options are: AX AY "},
        MatchCase{"LaterPositionLeavesOne", "AX@AY@", "ayq", 2, "AY", ""},
        // A quoted item may be typed without its opening quote.
        MatchCase{"QuotedItemWithoutQuote", "\"ALL\"@NONE@", "al", 1, "\"ALL\"", ""},
        // Blanks in the list separate the options with bars.
        MatchCase{"BarSeparators", "ONE TWO@THREE@", "X", -1, "X",
                  "Available options are: ONE TWO | THREE | "}),
    [](const ::testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

TEST(MatchChoice, RewriteStopsAtTheValueCapacity) {
    // A short value buffer with a long item: the rewrite is cut, and the
    // bytes behind the buffer stay as they were.
    struct {
        // The guard lies directly behind value, so a write past the fourth byte would change a G.
        // Four bytes hold three characters and the terminator, hence LON; the index is still 1
        // although the item is cut.
        char value[4];
        char guard[4];
    } block;
    std::strcpy(block.value, "l");
    std::memcpy(block.guard, "GGGG", 4);
    EXPECT_EQ(matchChoice(block.value, sizeof block.value, "LONGITEM@OTHER@"), 1);
    EXPECT_STREQ(block.value, "LON");
    EXPECT_EQ(std::memcmp(block.guard, "GGGG", 4), 0);
}

TEST(MatchChoice, OptionsMessageStaysInsideMessageLine) {
    // The sixty items make a list of 770 characters, and none begins with Q, so the failed match
    // asks for a very long message.
    std::string list;
    for (int i = 0; i < 60; ++i)
        list += "ITEMNUMBER" + std::to_string(i) + "@";
    char value[80] = "Q";
    EXPECT_EQ(matchChoice(value, list.c_str()), -1);
    EXPECT_LT(std::strlen(messageLine), messageLineSize);
    EXPECT_EQ(std::string(messageLine).rfind("Available options are: ITEMNUMBER0 ITEMNUMBER1 ", 0), 0u);
}

TEST(MoveString, OverlapInBothDirections) {
    // The destination comes first. Moving up by one, a plain front-to-back copy would overwrite
    // characters, and the terminator, before reading them; moving down, a back-to-front copy would
    // do so.
    char right[16] = "abcdef";
    moveString(right + 1, right);
    EXPECT_STREQ(right, "aabcdef");
    char left[16] = "abcdef";
    moveString(left, left + 2);
    EXPECT_STREQ(left, "cdef");
}

TEST(CaseHelpers, AsciiFoldingOnly) {
    // The byte 0xE4 is a lower-case letter in Latin-1 but lies outside ASCII, so it must stay. The
    // y behind it also ends the hex escape, which a letter from a to f would extend.
    char text[] = "a:\\x\xe4y";
    toUpperInPlace(text);
    EXPECT_STREQ(text, "A:\\X\xe4Y");
}

}  // namespace
