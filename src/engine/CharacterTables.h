#pragma once
// The three byte tables through which every source line passes before it is
// split into words. The readers of a comparison share one set; each reader's
// reset rebuilds them for its mode, so the reset done last decides how the
// next lines are translated.

#include "engine/ReaderMode.h"

#include <cstdint>
#include <string_view>

// The bits of wordBreak: a blank, and a delimiter (delimiterMask 'X').
inline constexpr unsigned char breakBlank = 1;
inline constexpr unsigned char breakDelimiter = 2;

// The form of translateTable: every byte to itself but the control bytes
// 7..13, 26 and 27 to a blank, and with the letters a..z upper-cased too;
// or another table (only a table not built here).
enum TranslateForm : uint8_t { translatePlain, translateFolding, translateOther };

// The control bytes that translation turns into blanks.
constexpr bool isControlBlank(int c) {
    return (c >= 7 && c <= 13) || c == 26 || c == 27;
}

struct CharacterTables {
    // Maps each source byte: letters upper-cased when ignoring capitalisation
    // (outside the display pass), the control bytes 7..13, 26 and 27 to a
    // blank.
    unsigned char translateTable[256] = {};
    // 'X' for a delimiter character (PGM only), blank for every other byte.
    unsigned char delimiterMask[256] = {};
    // 'X' for a number character, blank for every other byte.
    unsigned char numberMask[256] = {};

    // What the tables above say, in the forms the splitter reads fastest;
    // built with them.
    unsigned char wordBreak[256] = {};
    // true when numberMask marks any byte.
    bool anyNumberCharacter = false;
    TranslateForm translateForm = translateOther;

    // The start-up form, what a reset in startupReset builds: every byte to
    // itself but the control bytes to a blank, no delimiters, no numbers.
    constexpr CharacterTables() {
        for (int i = 0; i < 256; ++i) {
            translateTable[i] = static_cast<unsigned char>(isControlBlank(i) ? ' ' : i);
            delimiterMask[i] = ' ';
            numberMask[i] = ' ';
            wordBreak[i] = i == ' ' ? breakBlank : 0;
        }
        translateForm = translatePlain;
    }
};

// The settings the tables are built from. The texts are the bytes of the
// Delimiters and Number Characters settings, without their NUL.
struct CharacterTableSettings {
    bool ignoreCapitalization = false;
    bool pgmType = false;
    std::string_view delimiters;
    std::string_view numberCharacters;
};

// Rebuilds the three tables (and their forms) for a reader reset in the given
// mode. Outside startupReset it also chooses the decimal mark of number
// tokens: decimalPoint becomes 1 for '.', 0 for ','.
//
// A byte that translation turns into a blank (or a NUL) is never marked in a
// mask: such a byte can never start or continue a word. With capitalisation
// ignored both cases of every letter are marked, so a folded pass and an
// unfolded pass over the same line split it alike.
void buildCharacterTables(CharacterTables& tables, const CharacterTableSettings& settings, ReaderMode mode,
                          int32_t& decimalPoint);

// The decimal mark that a Number Characters text implies: 0 (',') when it
// holds a ',' and either no '.' or its first '.' stands before its first ',';
// else 1 ('.').
int32_t decimalPointFor(std::string_view numberCharacters);
