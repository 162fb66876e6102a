// The result emitter's worked examples: two small files in, the five work
// files and the counters out.

#include "DriverTestFixture.h"

#include "engine/EngineOutlet.h"
#include "engine/KeywordTable.h"

#include <utility>

namespace {

using namespace driver_test;

// Expands a compact spelling of codes: "10M C 2S" is ten M, one C, two S.
std::string expand(const char* compact) {
    // A number applies to the code letter that follows it: "10M C" reads 1, then 10, and appends
    // ten M; C comes with no number and is appended once.
    std::string s;
    int n = 0;
    for (const char* p = compact; *p; ++p) {
        if (*p >= '0' && *p <= '9')
            n = n * 10 + (*p - '0');
        else if (*p != ' ') {
            // Zero means that no number was given, so the code stands once. A spelled-out 0 has
            // the same effect and cannot stand for "none".
            s.append(n == 0 ? 1 : n, *p);
            // Without this reset the next bare letter would repeat by the previous count. A space
            // does not reset it, so "10 M" is also ten M.
            n = 0;
        }
    }
    return s;
}

// Each text gets its own newline, so an element "" makes a blank line. An empty file is therefore
// spelled as an empty string in the table, not as lines({""}).
std::string lines(std::initializer_list<const char*> texts) {
    std::string s;
    for (const char* t : texts)
        s += std::string(t) + "\n";
    return s;
}

// Both ends are included: (1, 10) and (11, 20) together give the twenty equal lines around a
// changed one. A from greater than to gives an empty text.
std::string numberedLines(int from, int to) {
    std::string s;
    for (int i = from; i <= to; ++i)
        s += "line " + std::to_string(i) + "\n";
    return s;
}

// One row of the table. The counters run deleted, matched, inserted, first for words and then for
// lines.
struct Example {
    const char* name;
    Type type;
    bool textFormat;
    int32_t context;
    bool ignoreBlankLines;
    std::string oldText, newText;
    // Compact spellings that go through expand before the comparison. Each ends with E, which is
    // all that remains for an empty file. In align, B is a row with both lines, O one with the old
    // line only and N one with the new line only.
    const char *oldWord, *newWord, *align, *oldLine, *newLine;
    Counters counters;
};

class EmitterExamples : public ::testing::Test {
protected:
    SourceFiles files;
};

TEST_F(EmitterExamples, Table) {
    const Example examples[] = {
        {"ten matching, one changed, ten matching, K=2", LINE, false, 2, false,
         numberedLines(1, 10) + "old\n" + numberedLines(11, 20), numberedLines(1, 10) + "new\n" + numberedLines(11, 20),
         "10M C 10M E", "10M C 10M E", "21B E", "B 7S MM C MM B 7S E", "B 7S MM C MM B 7S E",
         {1, 20, 1, 1, 20, 1}},
        {"three changed old lines and one changed new line before a match", LINE, false, 5, false,
         lines({"p", "q", "r", "m"}), lines({"s", "m"}), "CCCME", "CME", "BOOBE", "CCCME", "CXE", {3, 1, 1, 3, 1, 1}},
        {"a new line right before a matching pair", LINE, false, 5, false, lines({"m"}), lines({"n", "m"}), "ME",
         "CME", "NBE", "XE", "CME", {0, 1, 1, 0, 1, 1}},
        {"TEXT: a line facing an inserted word is X", WORD, true, 5, false, lines({"a b c"}), lines({"a x b c"}),
         "MMME", "MCMME", "BE", "XE", "CE", {0, 3, 1, 1, 0, 1}},
        {"PGM: the same lines are both changed", WORD, false, 5, false, lines({"a b c"}), lines({"a x b c"}), "MMME",
         "MCMME", "BE", "CE", "CE", {0, 3, 1, 1, 0, 1}},
        {"PGM: a line matching two lines is changed", WORD, false, 5, false, lines({"a b"}), lines({"a", "b"}), "MME",
         "MME", "BNE", "CE", "CCE", {0, 2, 0, 1, 0, 2}},
        {"TEXT: a line matching two lines is matched", WORD, true, 5, false, lines({"a b"}), lines({"a", "b"}), "MME",
         "MME", "BNE", "SE", "SSE", {0, 2, 0, 0, 1, 1}},
        {"an added last line, one context line", LINE, false, 1, false, lines({"a", "b", "c"}),
         lines({"a", "b", "c", "x"}), "MMME", "MMMCE", "BBBNE", "BSME", "BSMCE", {0, 3, 1, 0, 3, 1}},
        {"identical files", PGM, false, 5, false, lines({"p(q);", "r = s;"}), lines({"p(q);", "r = s;"}),
         "8M E", "8M E", "BBE", "SSE", "SSE", {0, 8, 0, 0, 2, 0}},
        {"two empty files", WORD, false, 5, false, "", "", "E", "E", "E", "E", "E", {0, 0, 0, 0, 0, 0}},
        {"an empty old file", WORD, false, 5, false, "", lines({"a b", "c"}), "E", "CCCE", "NNE", "E", "CCE",
         {0, 0, 3, 0, 0, 2}},
        {"an empty new file", LINE, false, 5, false, lines({"a", "b"}), "", "CCE", "E", "OOE", "CCE", "E",
         {2, 0, 0, 2, 0, 0}},
        {"a hidden blank line gets a code and a row", LINE, false, 5, true, lines({"a", "", "b"}), lines({"a", "b"}),
         "MMME", "MME", "BOBE", "SSSE", "SSE", {0, 2, 0, 0, 2, 0}},
        {"a hidden last line is drained at the end", LINE, false, 5, true, lines({"a", ""}), lines({"a"}), "MME",
         "ME", "BOE", "SSE", "SE", {0, 1, 0, 0, 1, 0}},
        {"a hidden line right after a change shows", LINE, false, 1, true, lines({"x", "", "a", "b", "c"}),
         lines({"y", "a", "b", "c"}), "CMMMME", "CMMME", "BOBBBE", "CMMBSE", "CMBSE", {1, 3, 1, 1, 3, 1}},
    };
    for (const Example& e : examples) {
        // The examples share one test body, so the name in the trace is what tells which of them
        // failed.
        SCOPED_TRACE(e.name);
        useSettings(e.type, e.textFormat, e.context);
        // Written for both values, so an example that hides blank lines cannot pass the setting on
        // to the next one.
        settings.ignoreBlankLinesIndex = e.ignoreBlankLines ? 1 : 0;
        Codes c = compareTexts(files, e.oldText, e.newText);
        EXPECT_EQ(c.oldWord, expand(e.oldWord));
        EXPECT_EQ(c.newWord, expand(e.newWord));
        EXPECT_EQ(c.align, expand(e.align));
        EXPECT_EQ(c.oldLine, expand(e.oldLine));
        EXPECT_EQ(c.newLine, expand(e.newLine));
        // Hidden words get codes but are not counted: the old file "a", "", "b" has three M in its
        // word codes, while the counters show 2 matched words and 2 matched lines.
        EXPECT_EQ(currentCounters(), e.counters);
    }
}

// Records the fixups the engine reports.
class RecordingOutlet : public EngineOutlet {
public:
    std::vector<std::pair<int32_t, int32_t>> fixups;  // old line, new line
    int finished = 0;
    void comparisonStarted() override {}
    void progress(const ComparisonCounts&) override {}
    void verificationFixup(int32_t oldLine, int32_t newLine) override { fixups.emplace_back(oldLine, newLine); }
    void comparisonEnded() override { ++finished; }
};

TEST_F(EmitterExamples, VerificationFixupsReportTheirLineNumbers) {
    useSettings(WORD, false, 5);
    // Set after useSettings, which chooses the type, format and context for the comparison.
    settings.verifyMatchesIndex = 1;
    std::snprintf(settings.numberCharacters, sizeof settings.numberCharacters, ",.0123456789");
    RecordingOutlet outlet;
    // The engine keeps a pointer to a local object, so it has to be detached before this test
    // returns.
    setEngineOutlet(&outlet);
    // Equal after normalisation (',' is a thousands mark), unequal as text;
    // the last line verifies.
    Codes c = compareTexts(files, lines({"1,000", "1,000", "1,000", "1,000", "1,000", "1,000", "abc"}),
                           lines({"1000", "1000", "1000", "1000", "1000", "1000", "abc"}));
    // Detached ahead of the checks because a failing ASSERT_EQ leaves the test at once and would
    // leave the engine pointing at a destroyed outlet.
    setEngineOutlet(nullptr);
    // The six number lines pair up at first and verification then turns them into changes; only
    // "abc" keeps its M.
    EXPECT_EQ(c.oldWord, "CCCCCCME");
    EXPECT_EQ(c.newWord, "CCCCCCME");
    EXPECT_EQ(c.oldLine, "CCCCCCME");
    // Each undone pair counts on both sides: 6 words deleted and 6 inserted, with 1 of the 7 still
    // matched, and the same for lines.
    EXPECT_EQ(currentCounters(), (Counters{6, 1, 6, 6, 1, 6}));
    // An assertion rather than an expectation, since the loop below indexes six elements.
    ASSERT_EQ(outlet.fixups.size(), 6u);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(outlet.fixups[k], std::make_pair(k + 1, k + 1));
    EXPECT_EQ(outlet.finished, 1);
}

// In LINE a whole line is one word, hence two M for two lines. The pairs differ in a doubled blank
// and in a tab against a blank; a verification by exact text would report both as fixups.
TEST_F(EmitterExamples, VerifyMatchesInLineTypeIgnoresBlanks) {
    useSettings(LINE, false, 5);
    settings.verifyMatchesIndex = 1;
    RecordingOutlet outlet;
    setEngineOutlet(&outlet);
    Codes c = compareTexts(files, lines({"a  b", "c\td"}), lines({"a b", "c d"}));
    setEngineOutlet(nullptr);
    EXPECT_EQ(c.oldWord, "MME");
    EXPECT_TRUE(outlet.fixups.empty());
}

// A REPLACE PHRASE entry "foo bar baz" with the replacement "R".
void useReplaceEntry() {
    // Fills the settings block by hand instead of going through the keyword editor's storing
    // routine. Entry numbers start at 1, so slot 0 of the arrays stays unused here.
    useSettings(WORD, false, 5);
    settings.keywordProcessingIndex = 1;
    std::snprintf(settings.keywordPool, sizeof settings.keywordPool, "foo bar baz ");
    std::snprintf(settings.replacementPool, sizeof settings.replacementPool, "R");
    settings.keywordCount = 1;
    settings.keywordOffset[1] = 0;
    // Nine letters and three blanks: the blank after the last word belongs to the entry's length.
    // The replacement has no such blank and its length is 1.
    settings.keywordLength[1] = 12;
    settings.replacementOffset[1] = 0;
    settings.replacementLength[1] = 1;
    settings.keywordAttributes[1] = keywordAttributesOf(keywordPhrase, actionReplace, wildcardsNo, positionAny);
}

TEST_F(EmitterExamples, ReplacedRunTakesTheCodeOfItsHead) {
    useReplaceEntry();
    settings.verifyMatchesIndex = 1;  // the head verifies by its replacement text
    // The entry turns foo into R, which matches the new file's R. Bar and baz have no partner of
    // their own and copy the M of foo, so five old words get M while the counters show 3 matched.
    Codes matched = compareTexts(files, lines({"x foo bar baz y"}), lines({"x R y"}));
    EXPECT_EQ(matched.oldWord, "MMMMME");
    EXPECT_EQ(matched.newWord, "MMME");
    EXPECT_EQ(matched.oldLine, "SE");
    EXPECT_EQ(currentCounters(), (Counters{0, 3, 0, 0, 1, 0}));

    useReplaceEntry();
    // Now the head compares as R against q and is changed, and its two followers copy the C. The
    // run still counts as one deleted word, against one inserted word.
    Codes changed = compareTexts(files, lines({"x foo bar baz y"}), lines({"x q y"}));
    EXPECT_EQ(changed.oldWord, "MCCCME");
    EXPECT_EQ(changed.newWord, "MCME");
    EXPECT_EQ(changed.oldLine, "CE");
    EXPECT_EQ(currentCounters(), (Counters{1, 2, 1, 1, 0, 1}));
}

}  // namespace
