/*
 * Builds lists of comparison cases from seeded generators, runs a caller's function over them in
 * temporary directories, and reduces what a run printed to text that can be compared. A name given
 * to family selects a list of Case values; runEachCase turns their settings into parameter file
 * images, writes the files and calls the function from up to four threads; recordedForm then
 * shapes the output that function collected. The draws from a Random form one sequence, so adding,
 * removing or reordering a draw changes the later text and settings of that generator.
 * parameterFileOf works through the global settings block, which is why runEachCase makes its
 * images before it starts a thread.
 */
#pragma once
// The probe corpus: input pairs and settings from a fixed seed, each
// comparison's result as the probe prints it kept in the tree, so that any
// change to the engine that changes a single byte of a result is caught.
//
// Families (each its own expectation file in tests/engine/probe-corpus/):
//   random    random texts and settings
//   features  chosen texts: empty files, CR LF, NULs, control bytes, tabs and
//             backspaces, long lines, many words, excluded columns, numbers,
//             Verify Matches, ignored case and blank lines
//   keywords  every keyword action, wildcards and positions
//   deep      windows whose search goes past depth 250 (the index search)
//   big       more than one ring of words a side: several windows, rebases,
//             keywords and the second pass across window boundaries
// Everything is made by the code below from its seed; nothing depends on the
// standard library's random distributions, so every machine makes the same
// files.

#include "ReaderTestSupport.h"
#include "common/Syndrome.h"
#include "engine/KeywordTable.h"
#include "settings/SettingsBlock.h"
#include "settings/SettingsDefaults.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace corpus {

// splitmix64: small, fast and the same everywhere.
class Random {
public:
    // The seed is the whole state, so a generator made anew with the same number repeats its
    // sequence from the start.
    explicit Random(uint64_t seed) : state_(seed) {}
    // The state moves on by a fixed odd step, and the shifts and multiplications only scramble a
    // copy of it. Unsigned arithmetic wraps, so the overflow is well defined.
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n - 1 (n > 0).
    int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
    // true in percent cases of 100.
    bool chance(int percent) { return below(100) < percent; }
    // Takes exactly one draw, and N comes from the array's type, so lengthening a word list
    // changes what the same draw selects. The reference points into the array passed in.
    template <class T, std::size_t N>
    const T& pick(const T (&items)[N]) {
        return items[below(static_cast<int>(N))];
    }

private:
    // Advanced by each call of next, so a Random must be passed by reference; a copy would repeat
    // the draws of its source.
    uint64_t state_;
};

// The numbers are used as well as the names: they index the type names in parameterFileOf, enter
// the seeds and names of the deep cases, and are the bounds of loops from LINE to PGM.
enum Type { LINE = 0, WORD = 1, PGM = 2 };

// The settings of one case, applied over the defaults.
struct CaseSettings {
    // Must be 0, 1 or 2, as parameterFileOf indexes an array of three names with it unchecked.
    int type = WORD;
    bool textFormat = false;
    int surround = 5;
    bool ignoreCase = false;
    bool ignoreBlankLines = false;
    bool preferLines = true;
    bool verifyMatches = false;
    bool forceDeepSearch = false;
    bool expandTabs = false;
    // Only the first 10 reach the parameter file, and the last of those is also stored on its own,
    // which is why the order matters.
    std::vector<int32_t> tabStops;  // 1-based, increasing
    int32_t tabInterval = 8;
    // Kept flat, so {3, 9, 20, 24} is two pairs. At most 10 numbers are used, and an odd one at
    // the end is dropped.
    std::vector<int32_t> excluded;  // 0-based first and last column of each pair
    std::string numberCharacters;
    std::string delimiters = "()*+-,./:;<=>[]{}\\";
    // When empty, the keyword fields keep what resetSettingsToDefaults gave them.
    std::vector<KeywordEntry> keywords;
};

// One comparison: two whole files and the settings to compare them with. The texts are byte
// strings that may hold NULs, so they must be handled by size and not as C strings.
struct Case {
    std::string name;
    std::string oldText;
    std::string newText;
    CaseSettings settings;
};

// N is taken from the field's own array type, so a plain pointer does not compile here. Text of N
// bytes or more is cut to N - 1 to keep the ending NUL: "WORD" in a field of 4 becomes "WOR".
template <std::size_t N>
void putField(char (&field)[N], const std::string& text) {
    // The whole field is cleared, not just ended, because the check value is computed over every
    // byte of the block and leftovers of an earlier case would change it.
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// The parameter file image of a case's settings, with its check value.
inline ParameterFile parameterFileOf(const CaseSettings& c) {
    // The settings block is global and still holds the case before, so it must go back to the
    // defaults first. For the same reason this function must not run on two threads at once.
    resetSettingsToDefaults();
    SettingsBlock& s = settings;
    static const char* const types[] = {"LINE", "WORD", "PGM"};
    putField(s.comparisonType, types[c.type]);
    s.comparisonTypeIndex = static_cast<uint8_t>(c.type);
    putField(s.comparisonFormat, c.textFormat ? "TEXT" : "PGM");
    char surround[16];
    // Right-aligned in four places, so 5 is written as three blanks and "5".
    std::snprintf(surround, sizeof surround, "%4d", c.surround);
    putField(s.minimumSurround, surround);
    // Sets the index and the text together so that the two forms of one setting cannot disagree.
    // The field is an auto reference because putField needs its array size.
    auto yesNo = [](auto& field, int32_t& index, bool on) {
        index = on ? 1 : 0;
        putField(field, on ? "YES" : "NO");
    };
    yesNo(s.ignoreCapitalization, s.ignoreCapitalizationIndex, c.ignoreCase);
    yesNo(s.ignoreBlankLines, s.ignoreBlankLinesIndex, c.ignoreBlankLines);
    yesNo(s.preferLines, s.preferLinesIndex, c.preferLines);
    yesNo(s.verifyMatches, s.verifyMatchesIndex, c.verifyMatches);
    yesNo(s.forceDeepSearch, s.forceDeepSearchIndex, c.forceDeepSearch);
    yesNo(s.expandTabStops, s.expandTabStopsIndex, c.expandTabs);
    // The count is capped at 10 before the loop, which bounds both the writes to s.tabStops and
    // the reads of c.tabStops.
    s.tabStopCount = static_cast<int32_t>(std::min<std::size_t>(c.tabStops.size(), 10));
    std::string stopsText;
    for (int32_t i = 0; i < s.tabStopCount; ++i) {
        s.tabStops[i] = c.tabStops[size_t(i)];
        stopsText += std::to_string(c.tabStops[size_t(i)]) + " ";
    }
    // With no stops the last stop is column 1. With stops {5, 12} it is 12, and an interval of 4
    // makes the text "5 12 EVERY 4".
    s.lastTabStop = s.tabStopCount > 0 ? s.tabStops[s.tabStopCount - 1] : 1;
    s.tabInterval = c.tabInterval;
    stopsText += "EVERY " + std::to_string(c.tabInterval);
    putField(s.tabStopsText, stopsText);
    // Dividing by 2 and multiplying again rounds down to whole pairs: 7 numbers give 6, and 12 are
    // first capped to 10.
    s.excludeColumnCount = static_cast<int32_t>(std::min<std::size_t>(c.excluded.size(), 10)) / 2 * 2;
    std::string pairsText;
    for (int32_t i = 0; i < s.excludeColumnCount; ++i) {
        s.excludeColumns[i] = c.excluded[size_t(i)];
        // The array keeps 0-based columns while the text shows them from 1. Even positions are
        // followed by a dash and odd ones by a blank, so {3, 9, 20, 24} becomes "4-10 21-25 ".
        pairsText += std::to_string(c.excluded[size_t(i)] + 1) + (i % 2 ? " " : "-");
    }
    putField(s.excludeColumnPairsText, pairsText);
    putField(s.numberCharacters, c.numberCharacters);
    putField(s.delimiters, c.delimiters);
    // The switch, its text and the entries are set together, and only when there are entries.
    if (!c.keywords.empty()) {
        s.keywordProcessingIndex = 1;
        putField(s.keywordProcessing, "YES");
        storeKeywordEntries(c.keywords);
    }
    // Copied out after the last setting is stored, so that the result no longer depends on the
    // global block, which the next call overwrites.
    ParameterFile image = parameterImage;
    // Must come last: a change to image.block after this line would leave a check value that does
    // not match.
    image.checkValue = computeSyndrome(reinterpret_cast<const char*>(&image.block), sizeof image.block);
    return image;
}

// ---------------------------------------------------------------------------
// Text pieces.

inline const char* const identifiers[] = {"count", "index", "buffer", "length", "result", "value", "node",
                                          "next",  "first", "last",   "total",  "offset", "stream", "Count",
                                          "COUNT", "i",     "j",      "x",      "y",      "tmp"};
// Signs, parentheses, exponents and thousands separators are mixed on purpose, so that different
// sets of number characters accept different parts of the list.
inline const char* const numbers[] = {"12",  "0",    "1,234.50", "(12)", "1E5",  "1.2.3",  "12-",   "+5",
                                      "0.5", "1.5D3", "-12",     "1000", "1,000", "3.7",  "1E1000", "7e-3"};
// Strings without blanks that mix letters, digits and delimiters, so where a word ends depends on
// the comparison type and the delimiters in use. "f(x)" is also a keyword template.
inline const char* const pieces[] = {"a+=b;", "f(x)", "x[i]", "{", "}", "->", "::", "a.b", "(void)", "*p++",
                                     "==",    "!=",   "/*",   "*/", ";", ",", "x1y2", "12ab", "q-1"};
// Holds words the keyword templates name, in several spellings, and near misses such as "awake"
// beside "wake" or "foobar" beside "foo".
inline const char* const keywordWords[] = {"BEGIN", "begin", "end",   "rem",  "graft", "old",   "a",   "b",
                                           "c",     "sleep", "wake",  "awake", "ID12", "ID7",  "v3",  "zap",
                                           "foobar", "foo",  "ABCBC", "*",     "id9x", "Sleep", "WAKE"};

// Words of a random line: mostly identifiers, with numbers, program pieces
// and keyword words.
inline std::string randomWord(Random& r) {
    // One draw chooses the group and a second the word: 50 in 100 are identifiers, 15 numbers, 20
    // program pieces and 15 keyword words.
    const int kind = r.below(100);
    if (kind < 50)
        return r.pick(identifiers);
    if (kind < 65)
        return r.pick(numbers);
    if (kind < 85)
        return r.pick(pieces);
    return r.pick(keywordWords);
}

// What a random line may hold besides words.
struct LineKinds {
    // A flag that is off also skips its draw where it is tested before chance, so switching one on
    // changes the rest of the text made from the same seed.
    bool tabs = false;        // TABs between words and in the indentation
    bool backspaces = false;  // backspaces
    bool controls = false;    // control bytes, high bytes and NULs
    bool longLines = false;   // lines over 312 bytes and over 223 words
};

// No path puts a line feed into the result, so a returned string is one line once joined adds the
// ends. The controls kind may add a carriage return or a NUL.
inline std::string randomLine(Random& r, const LineKinds& kinds) {
    std::string line;
    // One draw sets the shape: 0 to 5 gives an empty line, 6 to 8 a line of blanks or TABs, and 9
    // to 12 a long line if those are allowed. Without long lines, 9 to 12 fall through to an
    // ordinary line.
    const int shape = r.below(100);
    if (shape < 6)
        return line;  // empty
    if (shape < 9)
        return std::string(size_t(1 + r.below(6)), r.chance(50) && kinds.tabs ? '\t' : ' ');
    if (kinds.longLines && shape < 13) {
        if (r.chance(50)) {
            // Over 223 tokens in one piece: letters and delimiters, or letters
            // and digits.
            const char* unit = r.chance(50) ? "a+" : "x1";
            // From 120 to 179 units of two characters make 240 to 358 bytes without a blank, so
            // even the shortest has more than 223 pieces where each character counts as one.
            for (int i = 0, n = 120 + r.below(60); i < n; ++i)
                line += unit;
        } else {
            // The limit is drawn again on every pass, between 320 and 819, so the line ends at the
            // first pass whose draw is not above its size. It has at least 320 bytes.
            while (line.size() < size_t(320 + r.below(500))) {
                line += randomWord(r);
                line += ' ';
            }
        }
        return line;
    }
    const int indent = r.below(4);
    for (int i = 0; i < indent; ++i)
        line += kinds.tabs && r.chance(40) ? "\t" : "    ";
    const int words = 1 + r.below(9);
    for (int w = 0; w < words; ++w) {
        if (w > 0) {
            // Of ten values, 0 means a TAB if TABs are allowed, 1 means two blanks, and the others
            // one blank. Without TABs, 0 also gives one blank.
            const int gap = r.below(10);
            line += kinds.tabs && gap == 0 ? "\t" : gap == 1 ? "  " : " ";
        }
        line += randomWord(r);
        if (kinds.backspaces && r.chance(8))
            line += r.chance(50) ? "\b" : "\b\b_";
        if (kinds.controls && r.chance(5)) {
            // Listed as single characters, so the array has no hidden terminator and the NUL at
            // its end is a real choice. Appending a char keeps it, where appending a C string
            // would add nothing.
            static const char controlBytes[] = {'\x07', '\x0b', '\x0c', '\r', '\x1a', '\x1b', '\x01', '\xe9', '\xff', '\0'};
            line += r.pick(controlBytes);
        }
    }
    return line;
}

// A small edit of a line, as a programmer would make it.
inline std::string editedLine(Random& r, const std::string& line, const LineKinds& kinds) {
    switch (r.below(6)) {
    case 0:
        return randomLine(r, kinds);
    case 1:
        return line + " " + randomWord(r);
    case 2: {
        // Change the case of one letter.
        std::string s = line;
        // Each lower-case letter has a chance of 30 in 100 and the first one chosen ends the loop.
        // A line without lower-case letters comes back as it was.
        for (char& c : s)
            if (c >= 'a' && c <= 'z' && r.chance(30)) {
                c = char(c - 'a' + 'A');
                break;
            }
        return s;
    }
    case 3: {
        // Blanks changed.
        std::string s;
        // Each blank is doubled with a chance of 30 in 100, so the words stay the same and only
        // the spacing differs. An empty line turns into two blanks.
        for (char c : line) {
            s += c;
            if (c == ' ' && r.chance(30))
                s += ' ';
        }
        return s.empty() ? std::string("  ") : s;
    }
    case 4: {
        // Replaces the text before the first blank: "count + x" may become "tmp + x". On a line
        // indented with blanks the position is 0, so the word goes in front of the indentation; a
        // line without blanks is replaced whole.
        const size_t at = line.find(' ');
        return at == std::string::npos ? randomWord(r) : randomWord(r) + line.substr(at);
    }
    default:
        // Keeps the first half, rounded down: 7 bytes become 3, and a single byte leaves an empty
        // line.
        return line.empty() ? line : line.substr(0, line.size() / 2);
    }
}

// The new file from the old one: lines kept, deleted, changed and inserted,
// sometimes a block moved.
inline std::vector<std::string> editedLines(Random& r, const std::vector<std::string>& old, const LineKinds& kinds,
                                            int changePercent) {
    std::vector<std::string> out;
    for (const std::string& line : old) {
        // A line that passes this test is copied untouched. The others are split evenly between
        // deletion, an edit in place, 1 to 3 new lines after it, and an edited copy in front of
        // it.
        if (!r.chance(changePercent)) {
            out.push_back(line);
            continue;
        }
        switch (r.below(4)) {
        case 0:
            break;  // deleted
        case 1:
            out.push_back(editedLine(r, line, kinds));
            break;
        case 2:
            out.push_back(line);
            for (int i = 0, n = 1 + r.below(3); i < n; ++i)
                out.push_back(randomLine(r, kinds));
            break;
        default:
            out.push_back(editedLine(r, line, kinds));
            out.push_back(line);
            break;
        }
    }
    // The bound of 20 keeps the move inside the list: with 21 lines the block starts at 9 at most
    // and is at most 10 long, so it ends by 19.
    if (out.size() > 20 && r.chance(25)) {
        const size_t from = size_t(r.below(int(out.size()) / 2));
        const size_t length = 3 + size_t(r.below(8));
        // The block is copied before the erase, which would otherwise destroy its lines.
        std::vector<std::string> block(out.begin() + long(from), out.begin() + long(from + length));
        out.erase(out.begin() + long(from), out.begin() + long(from + length));
        // Drawn from the shortened list, which still has lines because more than 20 were there and
        // at most 10 left. It can equal the old position, and then the move changes nothing.
        const size_t to = size_t(r.below(int(out.size())));
        out.insert(out.begin() + long(to), block.begin(), block.end());
    }
    return out;
}

// The lines as a file: LF, CR LF or a mix, and the last line end sometimes
// missing.
inline std::string joined(const std::vector<std::string>& lines, int crlfPercent, bool lastLineEnd) {
    std::string text;
    uint64_t mix = 0x2545F4914F6CDD1Dull;
    for (size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        mix = mix * 6364136223846793005ull + 1442695040888963407ull;
        // Values run from 0 to 99, so 0 percent never gives CR LF and 100 percent gives it on each
        // line.
        const bool crlf = int((mix >> 33) % 100) < crlfPercent;
        // Lines before the last need an end to stay separate; lastLineEnd decides only about the
        // last one. An empty list gives an empty file either way.
        if (i + 1 < lines.size() || lastLineEnd)
            text += crlf ? "\r\n" : "\n";
    }
    return text;
}

// A case's files: lines random lines, and the same with changePercent of
// them edited.
inline void makeEditedPair(Case& c, Random& r, const LineKinds& kinds, int lines, int changePercent) {
    std::vector<std::string> old;
    for (int i = 0; i < lines; ++i)
        old.push_back(randomLine(r, kinds));
    c.oldText = joined(old, 0, true);
    c.newText = joined(editedLines(r, old, kinds, changePercent), 0, true);
}

// ---------------------------------------------------------------------------
// Keyword entries.

inline std::vector<KeywordEntry> keywordTemplates() {
    using K = KeywordEntry;
    // The order is part of the corpus: keywordCases uses the position for the name, the seed and
    // the partner keyword, and randomSettings picks by position. A new entry, even at the end,
    // also changes the size both of them divide by.
    return {
        K{"BEGIN", keywordAttrs(keywordCollection, actionIgnore), ""},
        K{"begin end", keywordAttrs(keywordPhrase, actionIgnore), ""},
        K{"rem", keywordAttrs(keywordCollection, actionPrune), ""},
        K{"graft", keywordAttrs(keywordCollection, actionGraft), ""},
        K{"old", keywordAttrs(keywordCollection, actionReplace), "new"},
        K{"a b c", keywordAttrs(keywordPhrase, actionReplace), "x"},
        K{"sleep", keywordAttrs(keywordCollection, actionHibernate), ""},
        K{"wake", keywordAttrs(keywordCollection, actionWakeup), ""},
        K{"awake", keywordAttrs(keywordCollection, actionAwake), "up"},
        K{"ID*", keywordAttrs(keywordCollection, actionMask, wildcardsTight), ""},
        K{"v#", keywordAttrs(keywordCollection, actionMask, wildcardsTight), ""},
        K{"zap", keywordAttrs(keywordCollection, actionZap), ""},
        K{"foo*", keywordAttrs(keywordCollection, actionIgnore, wildcardsLoose), ""},
        K{"x", keywordAttrs(keywordCollection, actionIgnore, wildcardsNo, positionFirst), ""},
        K{"y", keywordAttrs(keywordCollection, actionIgnore, wildcardsNo, positionLast), ""},
        K{"A*C", keywordAttrs(keywordCollection, actionMask, wildcardsLoose), ""},
        K{"\\*", keywordAttrs(keywordCollection, actionIgnore, wildcardsTight), ""},
        K{"id\\m#\\mx", keywordAttrs(keywordCollection, actionMask, wildcardsTight), ""},
        K{"count", keywordAttrs(keywordCollection, actionReplace), ""},
        K{"f(x)", keywordAttrs(keywordCollection, actionMask, wildcardsTight), ""},
    };
}

// ---------------------------------------------------------------------------
// The families.

inline CaseSettings randomSettings(Random& r) {
    // Runs before the text of a random case is made and from the same generator, so a further draw
    // here changes that case's files as well as its settings.
    CaseSettings c;
    c.type = r.below(3);
    c.textFormat = r.chance(30);
    c.surround = r.below(7);
    c.ignoreCase = r.chance(25);
    c.ignoreBlankLines = r.chance(25);
    c.preferLines = r.chance(70);
    c.verifyMatches = r.chance(20);
    c.forceDeepSearch = r.chance(5);
    if (r.chance(30)) {
        c.expandTabs = true;
        c.tabInterval = 1 + r.below(8);
        // Starts at column 1 and grows by 2 to 9 each time, so the stops are strictly increasing
        // and the first is at least 3. Draws of 0 and 3 give stops 3 and 8.
        int stop = 1;
        for (int i = 0, n = r.below(4); i < n; ++i)
            c.tabStops.push_back(stop += 2 + r.below(8));
    }
    if (r.chance(20)) {
        int column = r.below(10);
        for (int i = 0, n = 1 + r.below(3); i < n; ++i) {
            // A pair covers 1 to 6 columns, and the next starts at least two past its end, so
            // pairs are in order and never touch. After 4 to 7 the next starts at 9 or later,
            // leaving column 8 compared.
            const int last = column + r.below(6);
            c.excluded.push_back(column);
            c.excluded.push_back(last);
            column = last + 2 + r.below(10);
        }
    }
    static const char* const numberSets[] = {"", "0123456789.", "0123456789,.", "0123456789.,+-()EeDd",
                                             "0123456789,"};
    if (r.chance(40))
        c.numberCharacters = r.pick(numberSets);
    if (r.chance(10))
        c.delimiters = "+;";
    if (r.chance(30)) {
        const std::vector<KeywordEntry> all = keywordTemplates();
        // Picks with repetition, so one keyword may be listed twice in a case.
        for (int i = 0, n = 1 + r.below(4); i < n; ++i)
            c.keywords.push_back(all[size_t(r.below(int(all.size())))]);
    }
    return c;
}

inline std::vector<Case> randomCases() {
    std::vector<Case> cases;
    for (int n = 0; n < 200; ++n) {
        // A generator for each case keeps the cases independent: raising the number of cases
        // leaves the earlier ones as they were.
        Random r(1000 + uint64_t(n));
        Case c;
        c.name = "random-" + std::to_string(n);
        c.settings = randomSettings(r);
        LineKinds kinds;
        kinds.tabs = r.chance(40);
        kinds.backspaces = r.chance(15);
        kinds.controls = r.chance(15);
        kinds.longLines = r.chance(15);
        std::vector<std::string> old;
        // The inner chance is drawn first and sets the bound, so one case in five may have up to
        // 400 lines and the rest up to 60. There is at least one line.
        for (int i = 0, lines = 1 + r.below(r.chance(20) ? 400 : 60); i < lines; ++i)
            old.push_back(randomLine(r, kinds));
        const std::vector<std::string> changed = editedLines(r, old, kinds, 2 + r.below(40));
        // Both files get the same percentage. Since 0 is among the choices, some of these cases
        // still use plain LF.
        const int crlf = r.chance(15) ? r.pick({0, 50, 100}) : 0;
        c.oldText = joined(old, crlf, !r.chance(10));
        c.newText = joined(changed, crlf, !r.chance(10));
        cases.push_back(std::move(c));
    }
    return cases;
}

inline std::vector<Case> featureCases() {
    // The texts are std::string so that a row can hold a NUL; the names are plain literals.
    struct Pair {
        const char* name;
        std::string oldText, newText;
    };
    std::string longOld, longNew;
    for (int i = 0; i < 90; ++i)
        longOld += "word" + std::to_string(i) + " ";
    longNew = longOld;
    // The text is 620 bytes and "word58" starts at 396, so the six bytes replaced are "58 wor" and
    // the result reads "wordCHANGEDd59". Two words become one, well beyond byte 312.
    longNew.replace(400, 6, "CHANGED");
    std::string manyOld, manyNew;
    for (int i = 0; i < 150; ++i)
        manyOld += "a+";
    manyNew = manyOld;
    // Position 280 is even and so holds an "a". The line has 300 bytes, under 312, yet counts 300
    // pieces if each character is one, so the change lies past the 223rd.
    manyNew[280] = 'b';
    std::string digitsOld;
    for (int i = 0; i < 150; ++i)
        digitsOld += "x" + std::to_string(i % 10);
    std::string digitsNew = digitsOld;
    // Position 250 holds the "x" of an "x5", which becomes "75", so a digit now follows the digit
    // before it and the boundary between letters and digits moves.
    digitsNew[250] = '7';
    // The explicit length is needed, as a constructor from a C string would stop at the NUL and
    // keep only "a".
    const std::string nul("a\0b c\n", 6);
    const std::string nulChanged("a\0z c\n", 6);
    // Some literals are split after a hex escape because the escape takes all hex digits that
    // follow: "\x07b" would be one character. In the row with 311 letters "p" the CR is byte 312
    // and the LF byte 313.
    const Pair pairs[] = {
        {"identical", "a b\nc d\ne f\n", "a b\nc d\ne f\n"},
        {"empty-both", "", ""},
        {"empty-old", "", "a\nb\n"},
        {"empty-new", "a\nb\n", ""},
        {"blank-lines", "a\n\n   \n\t\nb\n", "a\nb\n\n\n"},
        {"crlf-against-lf", "a b\r\nc d\r\ne\r\n", "a b\nc d\ne\n"},
        {"crlf-at-the-piece-end", std::string(311, 'p') + "\r\nq\n", std::string(311, 'p') + "\r\nr\n"},
        {"lone-cr", "a\rb\nc\n", "a\rb\nd\n"},
        {"nul-inside-a-line", nul + "d\n", nulChanged + "d\n"},
        {"control-bytes", "a\x07" "b\x0b\x0c" "c\x1a\x1b" "d\n", "a b c d\n"},
        {"high-bytes", "caf\xe9 \xff\xfe\nx\n", "caf\xe9 \xff\nx\n"},
        {"no-last-line-end", "a\nb", "a\nb\n"},
        {"tabs-and-backspaces", "\ta\tb\n  \tc\b\bd\n\b\tx\n", "        a       b\n   \td\n\t x\n"},
        {"tab-at-the-limit", std::string(300, 'k') + "\t\t\tz\n", std::string(300, 'k') + "\t\t\ty\n"},
        {"long-line-over-312", longOld + "\n" + longOld + "\n", longNew + "\n" + longOld + "\n"},
        {"line-of-700", std::string(700, 'w') + "\n", std::string(650, 'w') + "\n"},
        {"over-223-words-pgm", manyOld + "\n", manyNew + "\n"},
        {"over-223-words-digits", digitsOld + "\n", digitsNew + "\n"},
        {"case-change", "Alpha beta\nGAMMA\n", "alpha BETA\ngamma\n"},
        {"numbers", "x 1,234.50 y\n(12) 1.5D3\n1E1000 12-\n", "x 1234.50 y\n-12 1.5E3\n1E1000 12-\n"},
        {"thousands-verify", "v 1,000 w\nk\n", "v 1000 w\nk\n"},
        {"excluded-area-change", "0123456789 abc\nline two here\n", "0123456xyz abc\nline two here\n"},
        {"moved-lines", "1\n2\n3\n4\n5\n6\n7\n8\n", "5\n6\n7\n1\n2\n3\n4\n8\n"},
        {"context-runs", "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\nl\n", "a\nb\nc\nd\ne\nX\ng\nh\ni\nj\nk\nl\nm\n"},
        {"changed-words-in-line", "a b c\nd e f\n", "a x b c\nd e\n"},
        {"only-blank-lines", "\n\n\n", "  \n\t\n"},
    };
    // The function changes only what its variant needs and leaves the rest at the CaseSettings
    // defaults. The lambdas capture nothing, which lets them convert to a plain function pointer.
    struct Variant {
        const char* name;
        void (*apply)(CaseSettings&);
    };
    const Variant variants[] = {
        {"line", [](CaseSettings& c) { c.type = LINE; }},
        {"word", [](CaseSettings& c) { c.type = WORD; }},
        {"pgm", [](CaseSettings& c) { c.type = PGM; }},
        {"pgm-text-s1", [](CaseSettings& c) { c.type = PGM; c.textFormat = true; c.surround = 1; }},
        {"word-options",
         [](CaseSettings& c) {
             c.type = WORD;
             c.ignoreCase = true;
             c.ignoreBlankLines = true;
             c.verifyMatches = true;
             c.numberCharacters = "0123456789.,";
             c.surround = 0;
         }},
        {"pgm-tabs-excluded",
         [](CaseSettings& c) {
             c.type = PGM;
             c.expandTabs = true;
             c.tabStops = {5, 12};
             c.tabInterval = 4;
             // Written in the file as "4-10 21-25", with stops 5 and 12 and every 4 after them.
             c.excluded = {3, 9, 20, 24};
             c.preferLines = false;
             c.numberCharacters = "0123456789";
         }},
        {"line-options",
         [](CaseSettings& c) {
             c.type = LINE;
             c.ignoreCase = true;
             c.ignoreBlankLines = true;
             c.verifyMatches = true;
             c.expandTabs = true;
             c.excluded = {0, 3};
         }},
    };
    std::vector<Case> cases;
    // Every text meets every variant, also where they seem unrelated. The slash in the resulting
    // name is harmless because runEachCase names its directories by number.
    for (const Pair& p : pairs)
        for (const Variant& v : variants) {
            Case c;
            c.name = std::string(p.name) + "/" + v.name;
            c.oldText = p.oldText;
            c.newText = p.newText;
            v.apply(c.settings);
            cases.push_back(std::move(c));
        }
    return cases;
}

inline std::vector<Case> keywordCases() {
    std::vector<Case> cases;
    const std::vector<KeywordEntry> all = keywordTemplates();
    LineKinds kinds;
    kinds.tabs = true;
    for (size_t k = 0; k < all.size(); ++k)
        for (int variant = 0; variant < 3; ++variant) {
            // The step of 10 leaves room for the three variants, so no two of these cases share a
            // seed: keyword 3 in variant 2 uses 5032.
            Random r(5000 + 10 * k + uint64_t(variant));
            Case c;
            c.name = "keyword-" + std::to_string(k) + "-" + std::to_string(variant);
            // Variant 0 tests the keyword alone in a WORD comparison, 1 with a partner in PGM with
            // the TEXT format, and 2 with a partner in WORD with case ignored and matches
            // verified.
            c.settings.type = variant == 1 ? PGM : WORD;
            c.settings.ignoreCase = variant == 2;
            c.settings.verifyMatches = variant == 2;
            c.settings.textFormat = variant == 1;
            c.settings.keywords.push_back(all[k]);
            if (variant > 0)
                c.settings.keywords.push_back(all[(k + 7 * size_t(variant)) % all.size()]);
            makeEditedPair(c, r, kinds, 40, 25);
            cases.push_back(std::move(c));
        }
    return cases;
}

// A line of n words from r, each a numbered identifier, so that lines
// differ.
inline std::string numberedLine(Random& r, int n) {
    std::string line;
    for (int w = 0; w < n; ++w) {
        if (w)
            line += ' ';
        line += r.pick(identifiers);
        line += std::to_string(r.below(1000));
    }
    return line;
}

inline std::vector<Case> deepCases() {
    std::vector<Case> cases;
    for (int type = LINE; type <= PGM; ++type)
        for (int gap : {260, 600, 1500}) {
            Random r(7000 + uint64_t(type * 10 + gap));
            // The same head and tail go into both files, so matching text encloses the stretch
            // that differs.
            std::vector<std::string> head, oldGap, newGap, tail;
            for (int i = 0; i < 50; ++i)
                head.push_back(numberedLine(r, 4));
            // Depth counts tokens: a LINE gap needs as many lines, a word gap
            // fewer lines of several words.
            const int lines = type == LINE ? gap : gap / 4;
            for (int i = 0; i < lines; ++i) {
                oldGap.push_back(numberedLine(r, 4));
                // One line in ten repeats an old line already made, so the gap holds scattered
                // matches, some out of order. The old line is added first, so the list is never
                // empty here.
                newGap.push_back(r.chance(10) ? oldGap[size_t(r.below(int(oldGap.size())))] : numberedLine(r, 4));
            }
            for (int i = 0; i < 50; ++i)
                tail.push_back(numberedLine(r, 4));
            Case c;
            c.name = "deep-" + std::to_string(type) + "-" + std::to_string(gap);
            c.settings.type = type;
            auto join = [&](const std::vector<std::string>& middle) {
                std::vector<std::string> all = head;
                all.insert(all.end(), middle.begin(), middle.end());
                all.insert(all.end(), tail.begin(), tail.end());
                return joined(all, 0, true);
            };
            c.oldText = join(oldGap);
            c.newText = join(newGap);
            cases.push_back(std::move(c));
        }
    // Many equal tokens: the index walk over thousands of entries of one
    // Syndrome, and gaps of them.
    for (int type = LINE; type <= PGM; ++type) {
        Random r(7500 + uint64_t(type));
        std::vector<std::string> old, changed;
        for (int i = 0; i < 1200; ++i) {
            // About 60 in 100 lines are "}", 20 are empty and 20 have two numbered words, so few
            // lines can serve as a unique anchor.
            const std::string line = r.chance(60) ? "}" : r.chance(50) ? "" : numberedLine(r, 2);
            old.push_back(line);
            if (!r.chance(15))
                changed.push_back(line);
            if (r.chance(10))
                changed.push_back(r.chance(50) ? "}" : numberedLine(r, 2));
            // A stretch that differs on both sides takes the search deep.
            if (i == 600)
                for (int k = 0; k < 300; ++k) {
                    old.push_back(numberedLine(r, 1));
                    changed.push_back(numberedLine(r, 1));
                }
        }
        Case c;
        c.name = "repeated-" + std::to_string(type);
        c.settings.type = type;
        c.settings.preferLines = type != PGM;
        c.oldText = joined(old, 0, true);
        c.newText = joined(changed, 0, true);
        cases.push_back(std::move(c));
    }
    // Unrelated files, and a forced deep search over files that match.
    for (int type = LINE; type <= PGM; ++type) {
        Random r(7600 + uint64_t(type));
        std::vector<std::string> a, b;
        for (int i = 0; i < 700; ++i) {
            a.push_back(numberedLine(r, 3));
            b.push_back(numberedLine(r, 3));
        }
        Case unrelated;
        unrelated.name = "unrelated-" + std::to_string(type);
        unrelated.settings.type = type;
        unrelated.oldText = joined(a, 0, true);
        unrelated.newText = joined(b, 0, true);
        cases.push_back(unrelated);

        // Continues with the generator that made the unrelated files, so their length or word
        // count also changes this case's text.
        Case forced;
        forced.name = "forced-deep-" + std::to_string(type);
        forced.settings.type = type;
        forced.settings.forceDeepSearch = true;
        makeEditedPair(forced, r, LineKinds{}, 300, 10);
        cases.push_back(std::move(forced));
    }
    return cases;
}

// Files of more than one ring (65000 tokens) a side, made at test time.
inline std::vector<Case> bigCases() {
    std::vector<Case> cases;
    struct Big {
        const char* name;
        int type;
        int lines;
        int wordsPerLine;
        int changePercent;
        bool keywords;
        bool secondPass;
    };
    // Sizes are chosen to pass two rings a side: 36000 lines of 1 to 7 words average 4 words,
    // about 144000 in all, while a LINE case has 140000 lines.
    const Big bigs[] = {
        {"big-line", LINE, 140000, 3, 1, false, false},
        {"big-word", WORD, 36000, 7, 1, false, false},
        {"big-pgm", PGM, 40000, 6, 2, false, false},
        {"big-word-identical", WORD, 32000, 8, 0, false, false},
        {"big-word-keywords", WORD, 40000, 7, 1, true, false},
        {"big-pgm-keywords", PGM, 45000, 6, 1, true, true},
        {"big-word-second-pass", WORD, 36000, 7, 2, false, true},
        {"big-line-second-pass", LINE, 140000, 2, 1, false, true},
    };
    for (const Big& b : bigs) {
        // Cases with equal lines, type and words per line start from the same old file: "big-word"
        // and "big-word-second-pass" differ only in the edits and settings.
        Random r(9000 + uint64_t(b.lines) + uint64_t(b.type));
        std::vector<std::string> old;
        old.reserve(size_t(b.lines));
        // Counts the numbered words only, not the keyword words added to a line, so the place in
        // the ring is an estimate. The window of 3000 words on either side of a boundary allows
        // for that.
        int64_t words = 0;
        int wakeAt = -1;  // the line that ends a hibernation
        for (int i = 0; i < b.lines; ++i) {
            const int n = 1 + r.below(b.wordsPerLine);
            std::string line = numberedLine(r, n);
            if (b.keywords) {
                // Masked words everywhere, and hibernation around the ends
                // of the rings (every 65000 tokens).
                if (r.chance(5))
                    line += " ID" + std::to_string(r.below(50));
                if (r.chance(3))
                    line += " v" + std::to_string(r.below(10));
                const int64_t inRing = words % 65000;
                if (wakeAt == i) {
                    line += " wake";
                } else if (wakeAt < i && (inRing > 62000 || inRing < 3000) && r.chance(4)) {
                    line += " sleep";
                    wakeAt = i + 5 + r.below(100);
                }
                if (r.chance(1))
                    line = "old " + line;
            }
            words += n;
            old.push_back(line);
        }
        // With a percentage of 0 no line changes and the block below is skipped, so the two files
        // are identical. Otherwise a replaced line may have held "sleep" or "wake", so hibernation
        // can differ between the sides.
        std::vector<std::string> changed = old;
        for (std::string& line : changed)
            if (r.chance(b.changePercent))
                line = r.chance(50) ? numberedLine(r, 2) : line + " x";
        // A moved block, and some lines inserted and deleted.
        if (b.changePercent > 0) {
            const size_t from = changed.size() / 3;
            std::vector<std::string> block(changed.begin() + long(from), changed.begin() + long(from + 40));
            changed.erase(changed.begin() + long(from), changed.begin() + long(from + 40));
            // The place is taken from the shortened list: of 36000 lines the block leaves 12000
            // and goes in at 23973. The 30 lines deleted and 30 inserted afterwards bring the
            // count back to 36000.
            changed.insert(changed.begin() + long(changed.size() * 2 / 3), block.begin(), block.end());
            changed.erase(changed.begin() + 100, changed.begin() + 130);
            for (int i = 0; i < 30; ++i)
                changed.insert(changed.begin() + long(changed.size() / 2), numberedLine(r, 3));
        }
        Case c;
        c.name = b.name;
        c.settings.type = b.type;
        if (b.keywords)
            c.settings.keywords = {
                KeywordEntry{"ID*", keywordAttrs(keywordCollection, actionMask, wildcardsTight), ""},
                KeywordEntry{"v#", keywordAttrs(keywordCollection, actionMask, wildcardsTight), ""},
                KeywordEntry{"sleep", keywordAttrs(keywordCollection, actionHibernate), ""},
                KeywordEntry{"wake", keywordAttrs(keywordCollection, actionWakeup), ""},
                KeywordEntry{"old", keywordAttrs(keywordCollection, actionReplace), "new"},
            };
        if (b.secondPass) {
            c.settings.verifyMatches = true;
            c.settings.ignoreBlankLines = true;
            // The first three columns are left out for WORD and PGM only; a LINE case keeps all
            // its columns.
            if (b.type != LINE)
                c.settings.excluded = {0, 2};
        }
        c.oldText = joined(old, 0, true);
        c.newText = joined(changed, 0, true);
        cases.push_back(std::move(c));
    }
    return cases;
}

// Makes the whole list anew on each call, which for "big" means many megabytes. An unknown name
// gives an empty list and no error, so a caller should treat an empty result as a wrong name.
inline std::vector<Case> family(const std::string& name) {
    if (name == "random")
        return randomCases();
    if (name == "features")
        return featureCases();
    if (name == "keywords")
        return keywordCases();
    if (name == "deep")
        return deepCases();
    if (name == "big")
        return bigCases();
    return {};
}

// ---------------------------------------------------------------------------
// Running the cases.

inline void writeFile(const std::string& path, const std::string& bytes) {
    // Binary mode keeps CR LF and NUL bytes as they are. The stream is a temporary, closed at the
    // end of this statement, so the file is complete before the case is run.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Calls run(i, directory) for every case i, a few at a time, each in a
// directory of its own that holds the case's files old, new and case.prm.
// The directories are /tmp/PREFIX-XXXXXX/NNN, names of one length whatever
// the run (so a screen that shows them keeps its layout); they are removed
// at the end. Returns the random part XXXXXX of the name, empty when no
// directory could be made.
template <class Run>
std::string runEachCase(const std::vector<Case>& cases, const std::string& prefix, Run run) {
    // Finished on the calling thread, as parameterFileOf writes the global settings. The workers
    // then only read images and cases.
    std::vector<ParameterFile> images;
    for (const Case& c : cases)
        images.push_back(parameterFileOf(c.settings));
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    // mkdtemp writes the random letters over the X's in the string itself, so it needs the
    // writable buffer. On failure run has not been called for any case.
    if (mkdtemp(pattern.data()) == nullptr)
        return "";
    const std::string root = pattern;

    std::atomic<size_t> nextCase{0};
    auto work = [&] {
        // The atomic increment hands each index to one worker, so no case is run twice or left
        // out, but the order in which cases finish is not fixed. Calls of run overlap, so it must
        // guard what it shares, and an exception leaving it would end the process.
        for (size_t i; (i = nextCase++) < cases.size();) {
            char name[32];
            // Three digits keep the names equally long up to case 999.
            std::snprintf(name, sizeof name, "/%03zu", i);
            const std::string dir = root + name;
            std::filesystem::create_directory(dir);
            writeFile(dir + "/old", cases[i].oldText);
            writeFile(dir + "/new", cases[i].newText);
            writeFile(dir + "/case.prm", std::string(reinterpret_cast<const char*>(&images[i]), sizeof images[i]));
            run(i, dir);
        }
    };
    std::vector<std::thread> workers;
    // hardware_concurrency may return 0 when the number is unknown, and then one worker is used.
    const unsigned count = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    for (unsigned t = 0; t < count; ++t)
        workers.emplace_back(work);
    // All workers must be done before the directory is removed, since they still use its files.
    // What run wants to keep it must have taken out by the time it returns.
    for (std::thread& t : workers)
        t.join();
    std::filesystem::remove_all(root);
    return root.substr(root.size() - 6);
}

// ---------------------------------------------------------------------------
// The recorded form of a result.

inline uint64_t fnv1a(const std::string& s) {
    uint64_t h = 0xcbf29ce484222325ull;
    // Read as unsigned so that bytes from 0x80 up are not sign-extended before the exclusive or;
    // recorded hashes depend on it.
    for (unsigned char c : s) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

// Runs of one code as the code and, above one, the run's length: "MMMC" is
// "M3C". Codes are letters, so the counts read back unambiguously.
inline std::string runLengths(const std::string& codes) {
    std::string out;
    for (size_t i = 0; i < codes.size();) {
        size_t j = i;
        // The inner loop takes at least the character at i, so i advances on each pass. A run of
        // one gets no number.
        while (j < codes.size() && codes[j] == codes[i])
            ++j;
        out += codes[i];
        if (j - i > 1)
            out += std::to_string(j - i);
        i = j;
    }
    return out;
}

inline std::string escaped(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        // Doubling the backslash keeps a literal "\x09" in the output distinct from an escaped
        // TAB.
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c >= 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += char(c);
        }
    }
    return out;
}

// Longest run-length form kept as it is; a longer one is kept as its length
// and hash.
inline constexpr size_t longestKeptCodes = 200;

// The probe's output as recorded: each line escaped, the code lines as run
// lengths (or hashed when long), the times line left out (it differs from
// run to run), then the exit status and standard error.
inline std::string recordedForm(int status, const std::string& out, const std::string& err) {
    static const char* const labels[] = {"oldWord: ", "newWord: ", "align: ", "oldLine: ", "newLine: "};
    std::string form;
    size_t at = 0;
    while (at < out.size()) {
        size_t end = out.find('\n', at);
        // A last line without a line feed is still recorded. When the output does end with one,
        // the loop stops there and adds no empty line.
        if (end == std::string::npos)
            end = out.size();
        const std::string line = out.substr(at, end - at);
        at = end + 1;
        float total, one, two;
        char tail[8] = {};
        // Only a line with all three numbers and the closing TWO is dropped, so one that merely
        // starts with a number is kept. The width of 3 keeps the word inside tail.
        if (std::sscanf(line.c_str(), "%f TOT%f ONE%f %3s", &total, &one, &two, tail) == 4 &&
            std::string(tail) == "TWO")
            continue;
        bool coded = false;
        for (const char* label : labels) {
            const size_t n = std::strlen(label);
            if (line.compare(0, n, label) == 0) {
                const std::string codes = line.substr(n);
                std::string kept = runLengths(codes);
                // The limit applies to the shortened form: 50000 equal codes become a letter and
                // "50000", six characters, and are kept. Codes that alternate do not shrink, so
                // they are the ones hashed.
                if (kept.size() > longestKeptCodes) {
                    char hash[64];
                    // Length and hash are both of the full codes, not of the shortened form, so
                    // changing runLengths does not alter the hashes already recorded.
                    std::snprintf(hash, sizeof hash, "#%zu:%016llx", codes.size(),
                                  static_cast<unsigned long long>(fnv1a(codes)));
                    kept = hash;
                }
                form += label + escaped(kept) + "\n";
                coded = true;
                break;
            }
        }
        if (!coded)
            form += escaped(line) + "\n";
    }
    form += "status " + std::to_string(status) + "\n";
    // Standard error becomes a single line, its line feeds shown as "\x0A", and is left out when
    // empty. The status line is always there, so a run that printed nothing still has a record.
    if (!err.empty())
        form += "err " + escaped(err) + "\n";
    return form;
}

}  // namespace corpus
