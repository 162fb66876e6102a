/*
 * Pins down the text routines by worked rows: byte translation, the character tables behind it,
 * the decimal mark, number normalizing, blank removal and tab expansion. buildCharacterTables
 * fills a CharacterTables from settings and a reader mode, and may also write the decimal mark
 * through its last argument; translateText and translateInto then map bytes with the result. The
 * number, blank and tab routines need no tables and are called directly. The tests share no state,
 * but several build twice into one object, so a rebuild must also clear what the previous one
 * marked.
 */
#include "engine/CharacterTables.h"
#include "engine/TabExpansion.h"
#include "engine/TextPrimitives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The buffer gets two NULs because the result can be one byte longer than the text: the first may
// be overwritten by the added blank ("ab" becomes "ab "), and the second then ends the string. The
// returned std::string is a copy, so it outlives the buffer.
std::string translated(std::string text, const unsigned char* table) {
    text.reserve(text.size() + 2);
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    buffer.push_back('\0');
    return translateText(buffer.data(), table);
}

// The blank is added only when text is left and its last mapped byte is not already one. So ""
// stays empty, "ab " gets no second blank, and a mapped line end serves as the final blank.
TEST(TranslateText, MapsAndEndsInABlank) {
    unsigned char identity[256];
    for (int i = 0; i < 256; ++i)
        identity[i] = static_cast<unsigned char>(i);
    int32_t decimal = 1;
    CharacterTables tables;
    buildCharacterTables(tables, {}, startupReset, decimal);
    struct Case {
        std::string in;
        const unsigned char* table;
        std::string out;
    };
    const Case cases[] = {
        {"", identity, ""},
        {"ab", identity, "ab "},
        {"ab ", identity, "ab "},
        {"ab\n", tables.translateTable, "ab "},      // the line end becomes the final blank
        {"a\tb\r\n", tables.translateTable, "a b  "},  // TAB and CR are blanks too
        {"x\x1a", tables.translateTable, "x "},
        {"x\x1b", tables.translateTable, "x "},
        {"x\x07\x08\x0b\x0c", tables.translateTable, "x    "},
        {"x\x0e", tables.translateTable, "x\x0e "},  // 14 is no blank
    };
    for (const auto& c : cases)
        EXPECT_EQ(translated(c.in, c.table), c.out) << '"' << c.in << '"';
}

// The usual tables are mapped sixteen bytes at a time and any other table
// byte by byte: every way gives what the table says, up to the first NUL, at
// every length and alignment.
TEST(TranslateText, EveryTableFormMapsByteForByte) {
    // Byte 255 maps to 0 here, so a NUL can stand in the middle of valid output; 223 maps to 32,
    // the blank.
    unsigned char reversed[256];
    for (int i = 0; i < 256; ++i)
        reversed[i] = static_cast<unsigned char>(255 - i);
    struct Form {
        const char* name;
        bool fold;
        ReaderMode mode;
        TranslateForm expected;
    };
    // The third row asks for folding in the display pass and must still get the plain form, since
    // folding is left out there.
    const Form forms[] = {{"plain", false, comparePass, translatePlain},
                          {"folding", true, comparePass, translateFolding},
                          {"folding asked in the display pass", true, displayPass, translatePlain}};
    // The fixed seed makes each run use the same inputs, so a failure can be repeated. The shift
    // drops the low bits, which have short periods in a generator of this kind.
    uint64_t seed = 99;
    auto next = [&seed] { return (seed = seed * 6364136223846793005ull + 1442695040888963407ull) >> 33; };
    for (const Form& f : forms) {
        CharacterTables tables;
        int32_t decimal = 1;
        CharacterTableSettings s;
        s.ignoreCapitalization = f.fold;
        buildCharacterTables(tables, s, f.mode, decimal);
        ASSERT_EQ(tables.translateForm, f.expected) << f.name;
        // The built table goes in through the CharacterTables overload, which can see
        // translateForm; the reversed one goes in as a bare pointer.
        for (const unsigned char* table : {static_cast<const unsigned char*>(tables.translateTable),
                                           static_cast<const unsigned char*>(reversed)}) {
            for (int n = 0; n < 400; ++n) {
                // Lengths run from 0 to 329, then from 0 to 69 again with other bytes and offsets.
                const int32_t length = n % 330;
                std::string in(size_t(length), '\0');
                for (char& c : in)
                    c = static_cast<char>(next() % 5 == 0 ? next() % 32 : next() % 256);
                // Every seventh input gets a NUL at a random place, to check that mapping stops
                // there and not at the given length.
                if (n % 7 == 0 && length > 0)
                    in[next() % size_t(length)] = '\0';
                std::string expected;
                for (char c : in) {
                    if (c == '\0')
                        break;
                    expected += static_cast<char>(table[static_cast<unsigned char>(c)]);
                }
                // The test looks at the mapped byte, not the input: with the reversed table a
                // final blank becomes 223 and still needs one added.
                if (!expected.empty() && expected.back() != ' ')
                    expected += ' ';
                const size_t offset = next() % 16;
                // Behind the text stands 'q' and no NUL, so the length alone must stop the reading
                // when the text holds none.
                std::vector<char> input(offset + in.size() + 2, 'q');
                std::copy(in.begin(), in.end(), input.begin() + long(offset));
                // Room for the text, an added blank and the NUL, plus sixteen spare bytes. The 'z'
                // filling ensures that a NUL found at the end was really written.
                std::vector<char> output(in.size() + 2 + 16, 'z');
                const int32_t got = table == tables.translateTable
                                        ? translateInto(output.data(), input.data() + offset, length, tables)
                                        : translateInto(output.data(), input.data() + offset, length, table);
                // Compared by the returned length, because the reversed table can put NULs inside
                // the result.
                ASSERT_EQ(std::string(output.data(), size_t(got)), expected) << f.name << " length " << length;
                ASSERT_EQ(output[size_t(got)], '\0');
            }
        }
    }
}

// Tables made without a reset are those of a reset at start-up.
TEST(CharacterTables, MadeInTheStartUpForm) {
    const CharacterTables made;
    CharacterTables built;
    int32_t decimal = 1;
    buildCharacterTables(built, {}, startupReset, decimal);
    // Comparing the whole object byte for byte also covers members this test does not name.
    EXPECT_EQ(std::memcmp(&made, &built, sizeof made), 0);
}

TEST(CharacterTables, CaseFoldingOnlyOutsideTheDisplayPass) {
    CharacterTables tables;
    int32_t decimal = 1;
    CharacterTableSettings s;
    s.ignoreCapitalization = true;
    buildCharacterTables(tables, s, comparePass, decimal);
    EXPECT_EQ(tables.translateTable['a'], 'A');
    EXPECT_EQ(tables.translateTable['z'], 'Z');
    EXPECT_EQ(tables.translateTable[0xE9], 0xE9);  // ASCII only
    // Built over the folded tables, so this also shows that the earlier folding is undone.
    buildCharacterTables(tables, s, displayPass, decimal);
    EXPECT_EQ(tables.translateTable['a'], 'a');
}

TEST(CharacterTables, MasksByModeAndType) {
    CharacterTables tables;
    // 7 is neither of the two values used for the decimal mark, so it shows whether a build wrote
    // to the variable.
    int32_t decimal = 7;
    CharacterTableSettings s;
    s.pgmType = true;
    s.delimiters = "+;";
    s.numberCharacters = "0123456789";
    buildCharacterTables(tables, s, startupReset, decimal);
    EXPECT_EQ(tables.delimiterMask['+'], ' ');
    EXPECT_EQ(tables.numberMask['5'], ' ');
    EXPECT_EQ(decimal, 7);  // left alone at start-up

    buildCharacterTables(tables, s, comparePass, decimal);
    EXPECT_EQ(tables.delimiterMask['+'], 'X');
    EXPECT_EQ(tables.delimiterMask['a'], ' ');
    EXPECT_EQ(tables.numberMask['5'], 'X');
    EXPECT_EQ(decimal, 1);

    s.pgmType = false;  // WORD: numbers, but no delimiters
    // '+' was marked by the build before; it must be blank again now.
    buildCharacterTables(tables, s, secondPass, decimal);
    EXPECT_EQ(tables.delimiterMask['+'], ' ');
    EXPECT_EQ(tables.numberMask['5'], 'X');
}

TEST(CharacterTables, BytesThatTranslateToBlanksAreNeverMarked) {
    CharacterTables tables;
    int32_t decimal = 1;
    CharacterTableSettings s;
    s.pgmType = true;
    const char blanks[] = {' ', 7, 8, 9, 10, 11, 12, 13, 26, 27, 0, '+'};
    // The length is given because the list contains a 0, which would end a C string. '+' stands
    // behind that 0, so its mark proves that the list was read to its end.
    s.delimiters = std::string_view(blanks, sizeof blanks);
    s.numberCharacters = std::string_view(blanks, sizeof blanks);
    buildCharacterTables(tables, s, comparePass, decimal);
    for (char c : blanks) {
        if (c == '+')
            continue;
        EXPECT_EQ(tables.delimiterMask[static_cast<unsigned char>(c)], ' ') << int(c);
        EXPECT_EQ(tables.numberMask[static_cast<unsigned char>(c)], ' ') << int(c);
    }
    EXPECT_EQ(tables.delimiterMask['+'], 'X');
    EXPECT_EQ(tables.numberMask['+'], 'X');
}

TEST(CharacterTables, IgnoringCapitalizationMarksBothCases) {
    CharacterTables tables;
    int32_t decimal = 1;
    CharacterTableSettings s;
    s.pgmType = true;
    s.ignoreCapitalization = true;
    s.delimiters = "x";
    s.numberCharacters = "0123456789E";
    // The display pass does not fold the translate table, yet the masks must mark both cases there
    // too.
    for (ReaderMode mode : {comparePass, displayPass}) {
        buildCharacterTables(tables, s, mode, decimal);
        EXPECT_EQ(tables.delimiterMask['x'], 'X');
        EXPECT_EQ(tables.delimiterMask['X'], 'X');
        EXPECT_EQ(tables.numberMask['E'], 'X');
        EXPECT_EQ(tables.numberMask['e'], 'X');
    }
    s.ignoreCapitalization = false;
    buildCharacterTables(tables, s, comparePass, decimal);
    EXPECT_EQ(tables.delimiterMask['X'], ' ');
    EXPECT_EQ(tables.numberMask['e'], ' ');
}

TEST(CharacterTables, DecimalMark) {
    struct Case {
        const char* characters;
        int32_t decimalPoint;
    };
    // 1 means the point is the decimal mark, 0 the comma. With both present, the first places
    // count: in ".,." the point first appears at 0 and the comma at 1, so the comma wins although
    // a point comes last. Without a comma the answer is 1.
    const Case cases[] = {
        {"", 1}, {"0123456789", 1}, {"0123456789.", 1}, {"0123456789,", 0},
        {".,0123456789", 0},  // the later one is the decimal mark
        {",.0123456789", 1},
        {".,.", 0},
        {",.,", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decimalPointFor(c.characters), c.decimalPoint) << c.characters;
}

// normalized is left empty in rows with valid 0, where it is not compared.
struct NumberCase {
    std::string run;
    int32_t decimalPoint;
    int32_t valid;
    std::string normalized;
};

TEST(NormalizeNumber, Table) {
    // The number is rewritten in place and padded with blanks to its old length: "(12)" becomes
    // "-12 ". Grouping marks go, the decimal mark stays as it is, even a comma, and D turns into E
    // in its own case.
    const NumberCase cases[] = {
        {"1,234.50", 1, 1, "1234.50 "},
        {"(12)", 1, 1, "-12 "},
        {"1.5D3", 1, 1, "1.5E3"},
        {"1.5d3", 1, 1, "1.5e3"},
        {"1.234,5", 0, 1, "1234,5 "},
        {"1.2.3", 1, 0, ""},
        {"12-", 1, 0, ""},
        {"1E", 1, 0, ""},
        {"1E1000", 1, 0, ""},
        {"1E100", 1, 1, "1E100"},
        {"+5", 1, 1, "+5"},
        {"-.5", 1, 1, "-.5"},
        {".-5", 1, 0, ""},    // a sign after the decimal mark
        {"1E-5", 1, 1, "1E-5"},
        {"1E5-", 1, 0, ""},   // exponent sign after exponent digits
        {"1E+-5", 1, 0, ""},  // two exponent signs
        {"--5", 1, 0, ""},
        {"1E5E5", 1, 0, ""},
        {"((1)", 1, 0, ""},   // unbalanced
        {"1)", 1, 0, ""},
        {".", 1, 0, ""},      // no digit
        {",,,", 1, 0, ""},
        {"12$", 1, 1, "12 "},  // other number characters are dropped
    };
    for (const auto& c : cases) {
        // A copy, since the routine writes into the run and the row is needed for the comparison.
        std::string run = c.run;
        int32_t r = normalizeNumber(run.data(), int32_t(run.size()), c.decimalPoint);
        EXPECT_EQ(r, c.valid) << c.run;
        EXPECT_EQ(run.size(), c.run.size());
        if (c.valid) {
            EXPECT_EQ(run, c.normalized) << c.run;
        }
    }
}

TEST(BlankRoutines, RemoveAndSkip) {
    std::string t = " a b ";
    EXPECT_STREQ(removeBlanks(t.data()), "ab");
    std::string tabs = "\ta b\t";
    EXPECT_STREQ(removeBlanks(tabs.data()), "\tab\t");
    std::string empty;
    EXPECT_STREQ(removeBlanks(empty.data()), "");

    // Null means that nothing but blanks was found, the empty string included, so callers must
    // test for it. Otherwise the result points into the given text.
    EXPECT_EQ(skipBlanks(""), nullptr);
    EXPECT_EQ(skipBlanks("   "), nullptr);
    const char* text = "  x y";
    EXPECT_EQ(skipBlanks(text), text + 2);
    EXPECT_EQ(skipBlanks("\tx")[0], '\t');  // only blanks are skipped
}

// Stops are columns counted from 1, and lastTabStop is the column from which the interval counts
// on. force is the flag expected after the call.
struct TabCase {
    const char* name;
    std::vector<int32_t> stops;
    int32_t lastTabStop;
    int32_t interval;
    std::string in;
    std::string out;
    int32_t force;
};

TEST(ExpandTabs, Table) {
    const std::string cut318(318, ' ');
    // With stops 5 and 10, then every 4, "a" lands in column 5, "b" in 10, "c" in 14 and "d" in
    // 18. In the second row the tab is met in column 9, itself a stop (1 + 8), so it moves on to
    // 17.
    const TabCase cases[] = {
        {"every 8", {}, 1, 8, "a\tb\tc", "a       b       c", 0},
        {"tab at a stop moves a whole interval", {}, 1, 8, "12345678\tx", "12345678        x", 0},
        {"every 4", {}, 1, 4, "\tx", "    x", 0},
        {"explicit stops then every 4", {5, 10}, 10, 4, "\ta\tb\tc\td",
         "    a    b   c   d", 0},
        {"stops passed by the text", {5, 10}, 10, 4, "abcdef\tg", "abcdef   g", 0},
        {"interval of one after the stops", {3}, 3, 1, "\t\t\tx", "  " " " " x", 0},
        {"backspace overwrites", {}, 1, 8, "ab\bc", "ac", 1},
        {"backspace at the start writes nothing", {}, 1, 8, "\bx", "x", 1},
        {"no tabs, nothing forced", {}, 1, 8, "plain text", "plain text", 0},
        {"cut after a tab", {}, 1, 8, std::string(40, '\t') + "x", cut318, 1},
    };
    for (const auto& c : cases) {
        char out[319];
        // Starts at 0 for each row, so a 1 from an earlier row cannot carry over.
        int32_t force = 0;
        TabStopSettings tabs;
        // The settings only point at the row's stops, so the row must outlive the call.
        tabs.stops = c.stops.data();
        tabs.stopCount = int32_t(c.stops.size());
        tabs.lastTabStop = c.lastTabStop;
        tabs.tabInterval = c.interval;
        expandTabsInto(out, c.in.c_str(), sizeof out, tabs, force);
        EXPECT_EQ(std::string(out), c.out) << c.name;
        EXPECT_EQ(force, c.force) << c.name;
    }
}

TEST(ExpandTabs, CutLinesAndForcing) {
    TabStopSettings tabs;
    tabs.tabInterval = 8;
    char out[319];
    // A long line without tabs fills the output without forcing.
    int32_t force = 0;
    std::string plain(400, 'a');
    expandTabsInto(out, plain.c_str(), sizeof out, tabs, force);
    EXPECT_EQ(std::string(out).size(), 318u);
    EXPECT_EQ(force, 0);
    // A tab early in the line, and text that no longer fits: forced.
    std::string tabbed = "\t" + std::string(312, 'a');
    // The tab fills 8 columns, and 8 + 312 = 320 is two more than the 318 that fit beside the NUL,
    // so 310 letters remain.
    expandTabsInto(out, tabbed.c_str(), sizeof out, tabs, force);
    EXPECT_EQ(std::string(out), std::string(8, ' ') + std::string(310, 'a'));
    EXPECT_EQ(force, 1);
}

TEST(ExpandTabs, SurvivesUnsoundStoredStops) {
    // Values no editor writes: stops beyond the count, a zero interval, a
    // last stop out of range. The expansion stays inside its output.
    const int32_t stops[10] = {400, 3, 2, 1, 0, -5, 7, 9, 11, 13};
    TabStopSettings tabs;
    tabs.stops = stops;
    char out[319];
    // Counts below zero and beyond the ten entries are combined with a negative, zero and unit
    // interval and with both ends of the int32_t range as last stop, where adding an interval
    // could overflow.
    for (int32_t count : {-3, 0, 4, 10, 99})
        for (int32_t interval : {-8, 0, 1})
            for (int32_t last : {-2147483647 - 1, -5, 1, 2147483647}) {
                tabs.stopCount = count;
                tabs.tabInterval = interval;
                tabs.lastTabStop = last;
                int32_t force = 0;
                expandTabsInto(out, "\ta\tb\t\t\tc", sizeof out, tabs, force);
                // Only the length is checked: a NUL must lie within the output. What text such
                // settings give is left open.
                EXPECT_LT(std::string(out).size(), sizeof out);
            }
}

}  // namespace
