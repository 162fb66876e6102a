/*
 * Checks how a source file is cut into pieces, lines and words, and what each word's record then
 * says. A test changes the shared settings first, then calls load, which writes a temporary file
 * and resets the reader, and then takes lines with nextLine or drives nextWord and readLine
 * itself. It compares word texts, Syndromes, flags and the reader's counters with values worked
 * out by hand. The widest and longest line are kept outside the reader and start again with each
 * reset, so they are read after the lines they describe.
 */
#include "engine/Comparison.h"
#include "engine/TextReader.h"
#include "ReaderTestSupport.h"
#include "engine/WordFlags.h"
#include "settings/SettingsBlock.h"
#include "settings/SettingsDefaults.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Holds copies, so a line taken earlier can still be compared after the reader has moved on or
// loaded another file.
struct SplitWord {
    std::string text;
    WordRecord record;
};

// A source file in a fresh temporary directory, read by a reader of its own.
class TextReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no test runs without its
        // directory.
        ASSERT_FALSE(source_.dir.empty());
        // The settings outlive a test; without this the type, number characters or excluded
        // columns of one test would change how the next one splits.
        resetSettingsToDefaults();
        // The reader gets the address of the stream pointer, not the stream itself, so a stream
        // put into source_ later is read without setting this again.
        reader.source = &source_.stream;
    }

    // Writes the file, opens it and resets the reader.
    void load(const std::string& content, ReaderMode mode = comparePass) {
        ASSERT_TRUE(source_.write(content));
        reader.reset(mode);
    }

    // The words of the next line; empty at the end of the file.
    std::vector<SplitWord> nextLine() {
        // Dropping the words of the current line makes nextWord read a new one; otherwise it would
        // move on to the second word of the line already returned.
        reader.wordCount = 0;
        reader.wordCursor = 0;
        std::vector<SplitWord> line;
        // A negative result also stands for a read error or an absent stream, so tests of those
        // look at readError or call nextWord directly. A blank line is not empty here: it gives
        // one word.
        if (reader.nextWord() < 0)
            return line;
        // Words are numbered from 1, and their offsets count from the start of reader.text.
        for (int32_t i = 1; i <= reader.wordCount; ++i) {
            const WordRecord& w = reader.words[i];
            line.push_back({std::string(reader.text + w.offset, size_t(w.length)), w});
        }
        return line;
    }

    // No words and a single empty word both give "", so tests of blank lines look at the records
    // instead.
    static std::string joined(const std::vector<SplitWord>& line) {
        std::string s;
        for (const auto& w : line)
            s += (s.empty() ? "" : "|") + w.text;
        return s;
    }

    // The expected Syndrome of a word. The caller passes the text in the form in which it is
    // compared: "ab" for the line "a  b", "-12" for the number "(12)".
    static Syndrome of(const std::string& s) { return computeSyndrome(s.data(), int32_t(s.size())); }

    TextReader reader;
    TempSourceFile source_;
};

TEST_F(TextReaderTest, SplitTable) {
    struct Case {
        const char* name;
        // 0 takes the line as one word, 1 splits at blanks, 2 splits at blanks and around runs of
        // delimiters.
        uint8_t type;
        const char* numberCharacters;
        const char* line;
        const char* words;
    };
    // A run of number characters becomes a word of its own only if it is a valid number: "1.50" is
    // cut out of "x1.50y", but "1.2.3" stays text. A sign belongs to the number only where no
    // delimiter run is under way: in "a=-1.5;" the run begun by "=" takes the "-", while after a
    // blank the "-" opens the number.
    const Case cases[] = {
        {"PGM: a delimiter run is one word", 2, "", "a+=b;\n", "a|+=|b|;"},
        {"WORD ignores delimiters", 1, "", "a+=b;\n", "a+=b;"},
        {"WORD splits at blanks", 1, "", "  one two\tthree  \n", "one|two|three"},
        {"PGM with brackets", 2, "", "f(x[1]);\n", "f|(|x|[|1|]);"},
        {"a number between letters", 1, "0123456789.", "x1.50y\n", "x|1.50|y"},
        {"an invalid number is text", 1, "0123456789.", "1.2.3\n", "1.2.3"},
        {"a number after a delimiter", 2, "0123456789.", "a=1.5;\n", "a|=|1.5|;"},
        {"a delimiter run runs on over a number's sign", 2, "0123456789.-", "a=-1.5;\n", "a|=-|1.5|;"},
        {"a signed number after a blank", 2, "0123456789.-", "a= -1.5;\n", "a|=|-1.5|;"},
        {"an invalid signed run splits as PGM text", 2, "0123456789.-", "a-b\n", "a|-|b"},
        {"a last line without its line end", 1, "", "last words", "last|words"},
    };
    for (const auto& c : cases) {
        settings.comparisonTypeIndex = c.type;
        // Copied for every case, the empty string too, so that no case inherits the number
        // characters of the one before.
        std::strcpy(settings.numberCharacters, c.numberCharacters);
        load(c.line);
        EXPECT_EQ(joined(nextLine()), c.words) << c.name;
    }
}

TEST_F(TextReaderTest, NumberTokensCompareByTheirNormalizedText) {
    settings.comparisonTypeIndex = 1;
    std::strcpy(settings.numberCharacters, "0123456789,.()");
    load("1,234.50\n(12)\n1234.50\n");
    // The declarators are evaluated from left to right, so a, b and c are the first, second and
    // third line.
    auto a = nextLine(), b = nextLine(), c = nextLine();
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(a[0].text, "1,234.50");  // the line keeps what the file holds
    EXPECT_EQ(a[0].record.syndrome, c[0].record.syndrome);
    EXPECT_EQ(a[0].record.syndrome, of("1234.50"));
    // Parentheses mean a negative number, so "(12)" compares like "-12", just as "1,234.50" loses
    // its comma.
    EXPECT_EQ(b[0].record.syndrome, of("-12"));
}

TEST_F(TextReaderTest, EmptyAndBlankLines) {
    struct Case {
        uint8_t type;
        int32_t ignoreBlankLines;
        int32_t computeSyndromes;
        bool hidden;
    };
    const Case cases[] = {
        {1, 0, 1, false}, {1, 1, 1, true}, {2, 1, 1, true}, {2, 1, 0, true},
        {0, 0, 1, false}, {0, 1, 1, true},
        {0, 1, 0, false},  // a skipped LINE has Syndrome 0 and stays visible
    };
    for (const auto& c : cases) {
        settings.comparisonTypeIndex = c.type;
        settings.ignoreBlankLinesIndex = c.ignoreBlankLines;
        load("   \n");
        // Set after load, so that the value of the case counts whatever the reset leaves in the
        // field.
        reader.computeSyndromes = c.computeSyndromes;
        auto line = nextLine();
        ASSERT_EQ(line.size(), 1u);
        const WordRecord& w = line[0].record;
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " ignore " << c.ignoreBlankLines
                                        << " syndromes " << c.computeSyndromes);
        // Both bits must be set: the only word of the line is its first and its last.
        EXPECT_EQ(w.flags & (wordLineStart | wordLineEnd), wordLineStart | wordLineEnd);
        EXPECT_EQ((w.flags & wordHidden) != 0, c.hidden);
        // A LINE word keeps its blanks as text, so the zero length and the fixed Syndrome hold for
        // the other types only.
        if (c.type != 0) {
            EXPECT_EQ(w.length, 0);
            EXPECT_EQ(w.syndrome, 0xFFFFFFFFu);  // also when syndromes are skipped
        }
    }
}

// Four characters and the blank for the line end make the length 5. Blanks stay in the text but do
// not count for the Syndrome, hence "ab".
TEST_F(TextReaderTest, LineTypeIsOneWordWithTheLineEndAsBlank) {
    settings.comparisonTypeIndex = 0;
    load("a  b\n");
    auto line = nextLine();
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(line[0].text, "a  b ");
    EXPECT_EQ(line[0].record.syndrome, of("ab"));
    EXPECT_EQ(widestLine, 1);
    EXPECT_EQ(longestLine, 5);
}

TEST_F(TextReaderTest, LongLinesAreReadInPieces) {
    settings.comparisonTypeIndex = 0;
    // end[1] is the terminator for LF and the LF itself for CR LF, so below it adds the one extra
    // character of the CR.
    for (const char* end : {"\n", "\r\n"}) {
        load(std::string(699, 'x') + end + "next" + end);
        std::vector<int32_t> lengths, numbers;
        for (auto line = nextLine(); !line.empty(); line = nextLine()) {
            lengths.push_back(line[0].record.length);
            numbers.push_back(reader.lineNumber);
        }
        // 312 + 312 + 75 characters and the line end; the text of a piece
        // without a line end gets a blank appended.
        EXPECT_EQ(lengths, (std::vector<int32_t>{313, 313, 76 + (end[1] ? 1 : 0), 5 + (end[1] ? 1 : 0)}))
            << (end[1] ? "CR LF" : "LF");
        // Each piece counts as a line: the three pieces of the long line take 1 to 3, and "next"
        // is 4 although it is the second line of the file.
        EXPECT_EQ(numbers, (std::vector<int32_t>{1, 2, 3, 4}));
    }
}

TEST_F(TextReaderTest, CrLfFileSplitsLikeItsLfCopy) {
    // Lines around the piece limit, where a CR could push the LF over.
    const std::vector<std::string> lines = {std::string(311, 'a'), std::string(312, 'b'), std::string(313, 'c'),
                                            "x = y;", "", "tab\there"};
    for (uint8_t type : {0, 1, 2}) {
        settings.comparisonTypeIndex = type;
        std::string lf, crlf;
        for (const auto& l : lines) {
            lf += l + "\n";
            crlf += l + "\r\n";
        }
        std::vector<std::vector<SplitWord>> a, b;
        load(lf);
        for (auto line = nextLine(); !line.empty(); line = nextLine())
            a.push_back(line);
        load(crlf);
        for (auto line = nextLine(); !line.empty(); line = nextLine())
            b.push_back(line);
        // If a CR pushed its LF into a piece of its own, the CR LF copy would have more lines and
        // fail here. Equal sizes are also needed before b is indexed with a's positions.
        ASSERT_EQ(a.size(), b.size()) << int(type);
        for (size_t i = 0; i < a.size(); ++i) {
            ASSERT_EQ(a[i].size(), b[i].size()) << "type " << int(type) << " line " << i;
            for (size_t j = 0; j < a[i].size(); ++j)
                EXPECT_EQ(a[i][j].record.syndrome, b[i][j].record.syndrome) << "line " << i;
        }
    }
}

TEST_F(TextReaderTest, RawPieceKeepsCrLfAndNuls) {
    // The length 9 is given because a string built from the literal alone would end at the NUL.
    load(std::string("ab\0cd\r\nef", 9));
    char buffer[readLineBufferSize];
    ASSERT_EQ(reader.readLine(buffer), 0);
    EXPECT_EQ(reader.rawLength, 7);
    EXPECT_EQ(std::string(buffer, 7), std::string("ab\0cd\r\n", 7));
    ASSERT_EQ(reader.readLine(buffer), 0);
    EXPECT_EQ(reader.rawLength, 2);
    EXPECT_STREQ(buffer, "ef");
    EXPECT_EQ(reader.readLine(buffer), -1);
    // The end of the file sets the line number back to 0, so another pass counts from 1 again.
    EXPECT_EQ(reader.lineNumber, 0);
    EXPECT_EQ(reader.readError, 0);
}

// A line is taken from the stream's buffer when the buffer holds a whole
// piece, else byte by byte: both ways cut the same pieces, at every place of
// a piece against the buffer's end.
TEST_F(TextReaderTest, PiecesDoNotDependOnTheStreamBuffer) {
    // Runs of 0 to 693 characters, each with four ends; after an empty end the next run continues
    // the same line. Lengths divisible by 3, such as 0, 21 and 42, also get a NUL and an "a"
    // before the end, so NULs fall at many places of a piece.
    std::string content;
    for (int length = 0; length < 700; length += 7)
        for (const char* end : {"\n", "\r\n", "\r", ""}) {
            content += std::string(size_t(length), 'x');
            content += length % 3 ? std::string(end) : std::string("\0a", 2) + end;
        }
    // Lengths around the 312 characters of a piece, so that the CR and the LF fall on either side
    // of the limit.
    for (int tail : {310, 311, 312, 313})
        content += std::string(size_t(tail), 'y') + "\r\n";

    // The pieces of the file read through a stream with the given buffering.
    auto pieces = [&](int bufferMode, std::size_t bufferSize) {
        std::vector<std::string> out;
        // A lambda that returns a value cannot use ASSERT; the empty result fails the comparison
        // with the content or with the reference below.
        if (!source_.write(content))
            return out;
        // The C standard allows setvbuf only before other operations on a stream, so the file is
        // written anew for each buffering and read only after this call.
        setvbuf(source_.stream, nullptr, bufferMode, bufferSize);
        reader.reset(comparePass);
        char buffer[readLineBufferSize];
        while (reader.readLine(buffer) == 0)
            out.emplace_back(buffer, size_t(reader.rawLength));
        return out;
    };
    const std::vector<std::string> byteByByte = pieces(_IONBF, 0);
    std::string whole;
    for (const std::string& p : byteByByte)
        whole += p;
    // Joined again, the pieces must give the whole file, so nothing is lost or doubled at a cut.
    // Only then do they serve as the reference for the buffered runs.
    ASSERT_EQ(whole, content);
    for (std::size_t size : {65536, 1000, 400, 313})
        EXPECT_EQ(pieces(_IOFBF, size), byteByByte) << "buffer of " << size;
}

TEST_F(TextReaderTest, NulEndsTheTextButNotTheLine) {
    settings.comparisonTypeIndex = 1;
    load(std::string("ab\0cd ef\nnext\n", 14));
    EXPECT_EQ(joined(nextLine()), "ab");
    EXPECT_EQ(joined(nextLine()), "next");
    EXPECT_EQ(reader.lineNumber, 2);
    EXPECT_TRUE(nextLine().empty());
}

TEST_F(TextReaderTest, EndOfFileStartsOver) {
    settings.comparisonTypeIndex = 1;
    load("one\ntwo\n");
    std::vector<std::string> seen;
    int32_t ends = 0;
    // Each line has one word, so each call reads a new line: one, two, end, one, two, end, one.
    // That makes two ends and five words in seven calls.
    for (int i = 0; i < 7; ++i) {
        if (reader.nextWord() < 0) {
            ++ends;
            EXPECT_EQ(reader.lineNumber, 0);
            continue;
        }
        const WordRecord& w = reader.words[reader.wordCursor];
        seen.push_back(std::string(reader.text + w.offset, size_t(w.length)) + "@" +
                       std::to_string(reader.lineNumber));
    }
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"one@1", "two@2", "one@1", "two@2", "one@1"}));
}

TEST_F(TextReaderTest, ReadErrorIsNoEndOfFile) {
    // Reading a directory fails.
    if (source_.stream)
        std::fclose(source_.stream);
    // Opening a directory for reading succeeds on Linux and the first read fails. nextWord then
    // returns -1 as at the end of a file, and only readError tells the two apart.
    source_.stream = std::fopen(source_.dir.c_str(), "r");
    ASSERT_NE(source_.stream, nullptr);
    reader.reset(comparePass);
    EXPECT_EQ(reader.nextWord(), -1);
    EXPECT_EQ(reader.readError, 1);
    reader.reset(comparePass);
    EXPECT_EQ(reader.readError, 0);

    // The same reader works again once it has a readable stream and a reset.
    load("fine\n");
    EXPECT_EQ(reader.nextWord(), 0);
    EXPECT_EQ(reader.readError, 0);
}

// Covers both ways to have no stream: a pointer to a null stream, and no pointer at all.
TEST_F(TextReaderTest, NoStreamReadsAsEndOfFile) {
    FILE* none = nullptr;
    reader.source = &none;
    reader.reset(comparePass);
    EXPECT_EQ(reader.nextWord(), -1);
    reader.source = nullptr;
    reader.reset(comparePass);
    EXPECT_EQ(reader.nextWord(), -1);
}

TEST_F(TextReaderTest, WordLimitPutsTheRestIntoTheLastWord) {
    settings.comparisonTypeIndex = 2;
    std::string text;
    for (int i = 0; i < 150; ++i)
        text += "a+";
    load(text + "\n");
    auto line = nextLine();
    ASSERT_EQ(line.size(), size_t(maxWordsPerLine));
    const WordRecord& last = line.back().record;
    // The words "a" and "+" are one character each, so word k starts at offset k - 1. Offset 222
    // is thus word 223, which takes the remaining 78 characters and the blank for the line end:
    // 222 + 79 = 301.
    EXPECT_EQ(last.offset, 222);
    EXPECT_EQ(last.offset + last.length, 301);  // to the end, the line-end blank included
    EXPECT_EQ(line.back().record.syndrome, of(text.substr(222)));
    EXPECT_TRUE(last.flags & wordLineEnd);
    EXPECT_EQ(widestLine, maxWordsPerLine);
}

TEST_F(TextReaderTest, LastWordAtTheLimitIsNoNumberToken) {
    settings.comparisonTypeIndex = 2;
    std::strcpy(settings.numberCharacters, "0123456789()");
    std::string text;
    // 111 times "w+" makes 222 words, so "(1)" starts the last word allowed. As a number it would
    // end at the parenthesis and compare as "-1"; as the last word it takes the rest of the line
    // as plain text.
    for (int i = 0; i < 111; ++i)
        text += "w+";
    load(text + " (1) x\n");
    auto line = nextLine();
    ASSERT_EQ(line.size(), size_t(maxWordsPerLine));
    EXPECT_EQ(line.back().text, "(1) x ");
    EXPECT_EQ(line.back().record.syndrome, of("(1)x"));  // not "-1x"
}

TEST_F(TextReaderTest, ExcludedColumnsCutAndHide) {
    struct Case {
        const char* name;
        // Pairs of first and last column, counted from 0, both included: {3, 5} cuts "abcdefgh"
        // into abc, def and gh and hides def.
        std::vector<int32_t> columns;
        const char* line;
        const char* words;
        const char* hidden;  // 'h' for each hidden word
        // The marks go to the first and last visible word: with "ab" hidden in "abcd ef" the line
        // starts at word 2. If all words are hidden, they stay on the first and last word.
        int32_t start, end;  // 1-based words with the line marks
    };
    const Case cases[] = {
        {"a word straddling a pair's start", {3, 5}, "abcdefgh\n", "abc|def|gh", ".h.", 1, 3},
        {"a word starting inside", {0, 1}, "abcd ef\n", "ab|cd|ef", "h..", 2, 3},
        {"the pair at the end", {4, 50}, "ab cd ef\n", "ab|c|d|ef", "..hh", 1, 2},
        {"all hidden", {0, 50}, "ab cd\n", "ab|cd", "hh", 1, 2},
        {"two pairs", {1, 1, 4, 4}, "abcdef\n", "a|b|cd|e|f", ".h.h.", 1, 5},
        {"pairs between words", {2, 2, 6, 7}, "ab cd\n", "ab|cd", "..", 1, 2},
    };
    settings.comparisonTypeIndex = 1;
    for (const auto& c : cases) {
        // Counts the numbers, not the pairs: one pair gives 2.
        settings.excludeColumnCount = int32_t(c.columns.size());
        for (size_t i = 0; i < c.columns.size(); ++i)
            settings.excludeColumns[i] = c.columns[i];
        load(c.line);
        auto line = nextLine();
        SCOPED_TRACE(c.name);
        EXPECT_EQ(joined(line), c.words);
        std::string hidden;
        // Start and end begin at 0, which is no word number, so a missing mark fails the
        // comparison.
        int32_t hiddenWords = 0, start = 0, end = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            bool h = line[i].record.flags & wordHidden;
            hidden += h ? 'h' : '.';
            hiddenWords += h;
            if (line[i].record.flags & wordLineStart)
                start = int32_t(i + 1);
            if (line[i].record.flags & wordLineEnd)
                end = int32_t(i + 1);
        }
        EXPECT_EQ(hidden, c.hidden);
        EXPECT_EQ(reader.hiddenCount, hiddenWords);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
    }
}

// Without the excluded columns, "123456" would be one number. The cuts at columns 2 and 3 come
// first and leave three words.
TEST_F(TextReaderTest, NoNumberInsideExcludedColumns) {
    settings.comparisonTypeIndex = 1;
    std::strcpy(settings.numberCharacters, "0123456789");
    settings.excludeColumnCount = 2;
    settings.excludeColumns[0] = 2;
    settings.excludeColumns[1] = 3;
    load("123456\n");
    EXPECT_EQ(joined(nextLine()), "12|34|56");
}

TEST_F(TextReaderTest, WidestAndLongestLineSinceTheReset) {
    settings.comparisonTypeIndex = 1;
    settings.excludeColumnCount = 2;
    settings.excludeColumns[0] = 0;
    settings.excludeColumns[1] = 0;
    load("a b c d\nlong-word-here\n");
    nextLine();
    EXPECT_EQ(widestLine, 3);  // one of four words hidden
    EXPECT_EQ(longestLine, 7);
    // Column 0 cuts the "l" off and hides it, which leaves one visible word; the widest line stays
    // 3 while the longest grows from 7 to 14 characters.
    nextLine();
    EXPECT_EQ(widestLine, 3);
    EXPECT_EQ(longestLine, 14);
    reader.reset(displayPass);
    EXPECT_EQ(widestLine, 0);
    EXPECT_EQ(longestLine, 0);
}

// With a tab interval of 8, "bcd" starts at column 8, so columns 8 and 9 cut out "bc". Unexpanded,
// "b" would be at column 2 and nothing would be cut, so the result shows that columns count after
// expansion.
TEST_F(TextReaderTest, TabsExpandInEveryPass) {
    settings.comparisonTypeIndex = 1;
    settings.expandTabStopsIndex = 1;
    settings.tabInterval = 8;
    settings.excludeColumnCount = 2;
    settings.excludeColumns[0] = 8;
    settings.excludeColumns[1] = 9;
    for (int32_t syndromes : {1, 0}) {
        load("a\tbcd\n", displayPass);
        reader.computeSyndromes = syndromes;
        auto line = nextLine();
        EXPECT_EQ(joined(line), "a|bc|d") << syndromes;
    }
}

TEST_F(TextReaderTest, ForceTabExpansionOutlivesADisplayReset) {
    settings.comparisonTypeIndex = 1;
    settings.expandTabStopsIndex = 1;
    settings.tabInterval = 8;
    // The line holds a backspace and no tab; reading it is what sets the flag. The reset for
    // comparePass is tried last because it alone clears the flag.
    load("a\bb\n");
    nextLine();
    EXPECT_EQ(reader.forceTabExpansion, 1);
    reader.reset(displayPass);
    EXPECT_EQ(reader.forceTabExpansion, 1);
    reader.reset(secondPass);
    EXPECT_EQ(reader.forceTabExpansion, 1);
    reader.reset(comparePass);
    EXPECT_EQ(reader.forceTabExpansion, 0);
}

// The compare pass changes the text of the line itself to upper case, not just its Syndrome; the
// display pass keeps the letters as the file has them.
TEST_F(TextReaderTest, CaseFoldingAndItsAbsenceInTheDisplayPass) {
    settings.comparisonTypeIndex = 1;
    settings.ignoreCapitalizationIndex = 1;
    load("Hello\n");
    auto compare = nextLine();
    load("Hello\n", displayPass);
    auto display = nextLine();
    EXPECT_EQ(compare[0].text, "HELLO");
    EXPECT_EQ(display[0].text, "Hello");
    EXPECT_EQ(compare[0].record.syndrome, of("HELLO"));
}

}  // namespace
