#pragma once
// A text reader reads one source file line by line and splits each line into
// words, each with its Syndrome. A comparison has four (see Comparison.h),
// which share its character tables and line widths. Every pass over a file
// splits each line into the same words, with the same offsets and lengths:
// the word codes written by the comparison are read back one per word.

#include "engine/ReaderMode.h"
#include "engine/Wildcard.h"
#include "engine/WordRecord.h"

#include <cstdint>
#include <cstdio>

struct CharacterTables;

// Characters of one piece of a line: a longer physical line is read as
// several lines. A CR right before the LF does not count toward it.
inline constexpr int32_t maxPieceLength = 312;
// The least buffer that readLine fills: a full piece, the CR that may stand
// before its LF, and the NUL.
inline constexpr int32_t readLineBufferSize = maxPieceLength + 2;
// Words of one line; a line with more puts the rest into the last one.
inline constexpr int32_t maxWordsPerLine = 223;
// Size of the reader's line text (after tab expansion and translation).
inline constexpr int32_t lineTextSize = 320;
// Size of the tab expansion output that the splitter asks for.
inline constexpr int32_t expandedLineSize = 319;

// The most visible words one line had (1 in LINE) and the largest end column
// (offset plus length) of a line's last word, kept by the word splitter over
// all lines split since the last reset of any reader that shares them.
struct LineWidths {
    int32_t widestLine = 0;
    int32_t longestLine = 0;
};

class TextReader {
public:
    // A reader that translates and splits with tables and keeps its line
    // widths in widths, both shared with the other readers of its comparison.
    constexpr TextReader(CharacterTables& tables, LineWidths& widths) : tables_(&tables), widths_(&widths) {}
    // A reader that shares the tables and widths of the program's comparison.
    TextReader();

    // Index of the current word, 1-based; 0 right after a line was read.
    int32_t wordCursor = 0;
    // Words in the current line, 1..223 once split; 0 right after a line was read.
    int32_t wordCount = 0;
    // 1: compute the Syndrome of each word (set by every reset); 0: store 0
    // instead (set around one call to skip a line quickly; the split is the same).
    int32_t computeSyndromes = 1;
    // Set when tab expansion met a backspace or cut a line after a TAB;
    // cleared only by a reset in comparePass.
    int32_t forceTabExpansion = 0;
    // 1 when '.' is the decimal mark of number tokens, 0 when ',' is.
    int32_t decimalPoint = 1;
    // Words of the current line hidden by excluded columns and keywords
    // (hibernation is not counted); 0 when a new line is read.
    int32_t hiddenCount = 0;
    // 1 between a HIBERNATE keyword and a WAKEUP or AWAKE keyword; survives
    // from line to line.
    int32_t hibernating = 0;
    ReaderMode mode = startupReset;
    // Number of the current line, from 1; 0 after the end of the file.
    int32_t lineNumber = 0;
    // The variable that holds the source file's stream, so the reader
    // follows the stream opened for each comparison. May be null.
    FILE** source = nullptr;
    // The variable that holds the word-code work file read in step with this
    // reader; the reader only rewinds it. May be null.
    FILE** codeStream = nullptr;
    // Entries 1..wordCount are the words of the current line; entry 0 is
    // zeroed by a reset.
    WordRecord words[maxWordsPerLine + 1] = {};
    // The current line after tab expansion and translation, NUL-terminated;
    // a non-empty line always ends in a blank.
    char text[lineTextSize] = {};

    // Bytes of the piece that readLine read last, NULs included (the raw
    // text may hold NULs; for splitting a line ends at its first NUL).
    int32_t rawLength = 0;
    // 1 once reading the source failed; such an end of file is no real end
    // and the comparison must fail. Cleared by a reset.
    int32_t readError = 0;
    // 1 when the piece that readLine read last ended without its line end
    // (it was cut at maxPieceLength characters) and more of the file
    // follows: the next piece continues the same physical line. 0 otherwise.
    int32_t pieceContinues = 0;

    // What this reader's lines gave widestLine and longestLine since its
    // reset: the most visible words of a line, the largest end column.
    int32_t widestSeen = 0;
    int32_t longestSeen = 0;
    // true: each line split also raises the shared widestLine and
    // longestLine. A reader on a thread of its own leaves them to the
    // thread that takes its words.
    bool sharesLineWidths = true;

    // Prepares the reader for a pass over its file from the start: clears the
    // line state and the shared line widths, rewinds both streams and
    // rebuilds the shared character tables from the settings for the mode.
    void reset(ReaderMode newMode);

    // Reads the next piece of a line into buffer (at least readLineBufferSize
    // bytes): at most 312 characters, the line end included when it is
    // reached, NUL-terminated; rawLength tells its length. Returns 0, or -1
    // at the end of the file (or on a read error, with readError set); the
    // stream is then rewound and the next call starts at the first line.
    int32_t readLine(char* buffer);

    // Advances to the next word, reading and splitting a new line when the
    // current one is used up. Returns 0 with words[wordCursor] the new word,
    // or -1 at the end of the file. A caller that wants the next line
    // whatever remains of this one sets wordCount and wordCursor to 0 first;
    // the whole line is then in words[1..wordCount].
    int32_t nextWord() {
        if (++wordCursor <= wordCount)
            return 0;
        return nextLine();
    }

    // Copies line into output (size bytes) expanding tabs and backspaces by
    // the tab stop settings; may set forceTabExpansion. Returns the length
    // of the output.
    int32_t expandTabs(char* output, const char* line, int32_t size);

private:
    // Reads and splits the next line for nextWord.
    int32_t nextLine();
    void splitLine();
    void splitAsLine(int32_t length);
    void splitWords(int32_t length);
    void runKeywordPhase(int32_t firstVisible, int32_t lastVisible);
    void setLineMarks();
    void noteLineWidths(int32_t widest, int32_t longest);

    CharacterTables* tables_;
    LineWidths* widths_;

    // The keyword phase's wildcard matches capture here.
    WildcardCapture capture_;

    char raw_[readLineBufferSize] = {};
};
