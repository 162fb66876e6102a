// The merged save against what the screen shows, over generated pairs: long
// lines (some with pieces kept and others changed, so that a line can be
// partly folded into a run), CR LF (also against LF in a matching line),
// last lines without their line end, collapsed runs, Minimum Surround 0 to
// 5, each comparison type, either side displayed, random rows marked. The
// expected bytes come from the display's rows and from the marks read off
// the expanded vertical split (a taken row has the double bar); every line
// of either file must come out whole or not at all, and the lines that only
// separator rows hold stay as the displayed file has them.

#include "console/ConsoleFixture.h"
#include "engine/DriverTestFixture.h"
#include "files/FileSpec.h"
#include "platform/core/ScreenText.h"
#include "results/DisplayPreparation.h"
#include "results/DisplayState.h"
#include "results/MergedSave.h"
#include "results/ResultsScreen.h"
#include "results/RowRendering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// One piece of a line as the reader cuts it: at most 312 characters, the
// line end with the last piece (a CR before the LF counts for nothing).
struct Piece {
    std::string bytes;
    bool continues = false;  // the next piece belongs to the same line
    int line = 0;            // the physical line, from 0
};

std::vector<Piece> piecesOf(const std::string& text) {
    std::vector<Piece> pieces;
    int line = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = at;
        int counted = 0;
        while (counted < 312 && at < text.size()) {
            const char c = text[at++];
            if (c == '\n')
                break;
            if (c == '\r' && at < text.size() && text[at] == '\n') {
                ++at;
                break;
            }
            ++counted;
        }
        Piece piece{text.substr(start, at - start), counted == 312 && at < text.size(), line};
        if (!piece.continues)
            ++line;
        pieces.push_back(piece);
    }
    return pieces;
}

bool endsLine(const std::string& bytes) { return !bytes.empty() && bytes.back() == '\n'; }

// A generated pair: the new file is the old one with lines deleted, changed
// and inserted.
struct Pair {
    std::string oldText, newText;
};

class Generator {
public:
    explicit Generator(uint32_t seed) : random_(seed) {}

    Pair pair() {
        // One pair in three is mostly long lines.
        longLineOdds_ = pick(0, 2) == 0 ? 2 : 7;
        std::vector<std::string> oldLines;
        const int count = pick(0, 30);
        for (int i = 0; i < count; ++i)
            oldLines.push_back(line());
        std::vector<std::string> newLines;
        for (const std::string& l : oldLines) {
            const int roll = pick(0, 9);
            if (roll == 0)
                continue;
            if (roll == 1)
                newLines.push_back(line());
            else if (roll == 3 || roll == 4)
                newLines.push_back(changePieces(l));
            else if (roll == 5)
                newLines.push_back(otherLineEnd(l));
            else
                newLines.push_back(l);
            if (roll == 2)
                newLines.push_back(line());
        }
        if (pick(0, 3) == 0)
            newLines.push_back(line());
        return {join(oldLines), join(newLines)};
    }

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

private:
    std::string line() {
        static const char* const words[] = {"alpha", "beta", "gamma", "delta", "  indented", "", "x = 1;", "}"};
        std::string text;
        if (pick(0, longLineOdds_) == 0) {
            static const int lengths[] = {311, 312, 313, 400, 624, 700};
            text.assign(static_cast<std::size_t>(lengths[pick(0, 5)]), static_cast<char>('a' + pick(0, 2)));
        } else {
            text = words[pick(0, 7)];
        }
        return text + (pick(0, 4) == 0 ? "\r\n" : "\n");
    }

    // A long line with some of its pieces changed and the others kept, so
    // that a kept piece can match and be folded into a run while the rest
    // of its line is shown; the last piece may change its length too. A
    // short line stays as it is.
    std::string changePieces(const std::string& l) {
        const std::size_t end = l.find_first_of("\r\n");
        const std::string text = l.substr(0, end);
        const std::string lineEnd = end == std::string::npos ? "" : l.substr(end);
        if (text.size() < 312)
            return l;
        std::string changed;
        for (std::size_t at = 0; at < text.size(); at += 312) {
            std::string piece = text.substr(at, 312);
            const bool last = at + 312 >= text.size();
            if (pick(0, 1) == 0)
                piece.assign(piece.size(), static_cast<char>('p' + pick(0, 2)));
            if (last && pick(0, 1) == 0)
                piece += std::string(static_cast<std::size_t>(pick(0, 3)), 'Q');
            changed += piece;
        }
        return changed + (pick(0, 3) == 0 ? std::string("\r\n") : lineEnd);
    }

    // The line with LF and CR LF swapped: the same line to the comparison,
    // other bytes in the merged file.
    static std::string otherLineEnd(const std::string& l) {
        if (l.size() >= 2 && l.compare(l.size() - 2, 2, "\r\n") == 0)
            return l.substr(0, l.size() - 2) + "\n";
        return l.substr(0, l.size() - 1) + "\r\n";
    }

    std::string join(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& l : lines)
            text += l;
        // Now and then the last line has no line end.
        if (!text.empty() && pick(0, 2) == 0) {
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
                text.pop_back();
        }
        return text;
    }

    std::mt19937 random_;
    int longLineOdds_ = 7;  // one line in this many plus one is long
};

class MergedSaveRandomTest : public ConsoleFixture {
protected:
    void TearDown() override {
        // The display and the sources of the last pair go before the window.
        delete std::exchange(resultsScreen, nullptr);
        for (FILE** source : {&oldSourceStream, &newSourceStream})
            closeStream(*source);
        ConsoleFixture::TearDown();
    }

    // Which rows the expanded vertical split shows as taken, page by page.
    std::vector<bool> takenOnScreen(ResultsScreen& rs) {
        std::vector<bool> taken(displayRowCount, false);
        const uint32_t height = static_cast<uint32_t>(rs.firstPane.height());
        for (uint32_t top = 0; top < displayRowCount; top += height) {
            rs.topRow = top;
            rs.processKey(1, false);
            for (uint32_t j = 0; j < height && top + j < displayRowCount; ++j) {
                // The bar after the number cells of either pane; a pane with
                // no line in the row shows a plain one.
                for (const int32_t column : {6, rs.secondPane.left + 6}) {
                    const uint8_t bar = readCell(*screen, column, static_cast<int32_t>(2 + j)).character;
                    EXPECT_TRUE(bar == bouncedSeparator || bar == columnSeparator) << "row " << top + j;
                    if (bar == bouncedSeparator)
                        taken[top + j] = true;
                }
            }
        }
        rs.topRow = 0;
        return taken;
    }

    // The row of each letter of the alignment stream: a shown row is the
    // one whose line numbers are the letter's pieces, and a letter whose
    // pieces no row shows lies on the separator row between the rows of
    // the letters around it.
    std::vector<uint32_t> rowsOfLetters(ResultsScreen& rs, const std::string& letters) {
        std::vector<uint32_t> rows;
        int32_t oldPiece = 0;
        int32_t newPiece = 0;
        uint32_t row = 0;
        auto shows = [&](uint32_t r, char letter) {
            if (r >= displayRowCount || rs.rows.code(r) != static_cast<uint8_t>(letter))
                return false;
            if (letter != 'N' && rs.store.lineNumber(rs.rows.sideRecord(r, 0)) != oldPiece)
                return false;
            return letter == 'O' || rs.store.lineNumber(rs.rows.sideRecord(r, 1)) == newPiece;
        };
        for (const char letter : letters) {
            if (letter == 'E')
                break;
            if (letter != 'N')
                ++oldPiece;
            if (letter != 'O')
                ++newPiece;
            const bool separator = row < displayRowCount && (rs.store.firstCell(rs.rows.firstRecord(row)) & 0xFF) == '>';
            if (separator && shows(row + 1, letter))
                ++row;
            rows.push_back(row);
            if (!separator || shows(row, letter))
                ++row;
        }
        return rows;
    }

    // Whether each letter is taken. Letters joined by a line of either file
    // going on from one into the next form a chain, which is taken as its
    // shown rows are (they must agree); a chain that only separator rows
    // hold stays as the displayed file has it.
    std::vector<bool> takenLetters(ResultsScreen& rs, const std::string& letters, const std::vector<uint32_t>& rows,
                                   const std::vector<bool>& taken, const std::vector<Piece> (&pieces)[2]) {
        std::vector<int> chainOf;
        std::vector<int> chainTaken;  // -1 no shown row yet
        std::size_t next[2] = {0, 0};
        bool open = false;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            if (!open)
                chainTaken.push_back(-1);
            chainOf.push_back(static_cast<int>(chainTaken.size()) - 1);
            for (int side = 0; side < 2; ++side)
                if (letters[k] != (side == 0 ? 'N' : 'O') && next[side] < pieces[side].size())
                    ++next[side];
            open = false;
            for (int side = 0; side < 2; ++side)
                open = open || (next[side] > 0 && pieces[side][next[side] - 1].continues);
            if ((rs.store.firstCell(rs.rows.firstRecord(rows[k])) & 0xFF) == '>')
                continue;
            int& chain = chainTaken.back();
            const int shown = taken[rows[k]] ? 1 : 0;
            EXPECT_TRUE(chain == -1 || chain == shown) << "the rows of one line disagree at row " << rows[k];
            chain = shown;
        }
        std::vector<bool> result;
        for (const int chain : chainOf)
            result.push_back(chainTaken[static_cast<std::size_t>(chain)] == 1);
        return result;
    }

    driver_test::SourceFiles files_;
};

TEST_F(MergedSaveRandomTest, TheSavedBytesAreWhatTheScreenShowsAsTaken) {
    Generator generate(20240613);
    const std::string target = files_.dir() + "/merged.txt";
    int pairs = 0;
    for (int round = 0; round < 300; ++round) {
        const Pair pair = generate.pair();
        // No surround, which folds the most, half again as often.
        const int surround = std::max(0, generate.pick(-2, 5));
        static const driver_test::Type types[] = {driver_test::LINE, driver_test::WORD, driver_test::PGM};
        driver_test::useSettings(types[generate.pick(0, 2)], false, surround);
        settings.splitMode = expandedVerticalSplit;
        // The frame around an 80 x 25 grid.
        const IRectangle client = frame->clientRectFor(frame->rect());
        const IRectangle area = frame->frameRectFor(IRectangle(client.bottomLeft(), screen->minimumSize()));
        settings.framePlacement.resultsArea = {area.minX, area.minY, area.maxX, area.maxY};
        settings.prefixBouncedLinesIndex = generate.pick(0, 3) == 0 ? 1 : 0;
        activeBreakCharacter = '-';
        abortComparison = 0;
        const driver_test::Codes codes = driver_test::compareTexts(files_, pair.oldText, pair.newText);
        prepareDisplay();
        ASSERT_NE(resultsScreen, nullptr);
        ResultsScreen& rs = *resultsScreen;
        ASSERT_EQ(backend().setScript(""), "");
        rs.run();
        const uint8_t displayed = static_cast<uint8_t>(generate.pick(0, 1));
        rs.displayedSide = displayed;
        for (uint32_t row = 0; row < displayRowCount; ++row)
            if (generate.pick(0, 4) == 0)
                rs.toggleBounce(row);

        const std::vector<bool> taken = takenOnScreen(rs);
        const std::vector<uint32_t> rows = rowsOfLetters(rs, codes.align);
        const std::vector<Piece> pieces[2] = {piecesOf(pair.oldText), piecesOf(pair.newText)};
        std::vector<bool> letterTaken;
        {
            SCOPED_TRACE("round " + std::to_string(round));
            letterTaken = takenLetters(rs, codes.align, rows, taken, pieces);
        }
        std::string expected;
        std::string held;
        const char* lineEnd[2] = {"\n", "\n"};
        std::size_t next[2] = {0, 0};
        // Per side and line: whether its pieces were written (-1 none yet).
        std::vector<int> written[2] = {std::vector<int>(pieces[0].size() + 1, -1),
                                       std::vector<int>(pieces[1].size() + 1, -1)};
        auto write = [&](const std::string& bytes) {
            expected += held;
            held.clear();
            expected += bytes;
        };
        for (std::size_t k = 0; k < rows.size(); ++k) {
            ASSERT_LT(rows[k], displayRowCount);
            ASSERT_NE(rs.rows.code(rows[k]), 'E') << "round " << round;
            const char letter = codes.align[k];
            for (int side = 0; side < 2; ++side) {
                if (letter == (side == 0 ? 'N' : 'O'))
                    continue;
                ASSERT_LT(next[side], pieces[side].size()) << "round " << round;
                const Piece& piece = pieces[side][next[side]];
                const bool startsLine = next[side] == 0 || !pieces[side][next[side] - 1].continues;
                ++next[side];
                if (endsLine(piece.bytes))
                    lineEnd[side] = piece.bytes.size() >= 2 && piece.bytes[piece.bytes.size() - 2] == '\r' ? "\r\n" : "\n";
                const bool takenRow = letterTaken[k];
                const bool writes = takenRow != (side == displayed);
                int& mark = written[side][static_cast<std::size_t>(piece.line)];
                EXPECT_TRUE(mark == -1 || mark == (writes ? 1 : 0))
                    << "round " << round << ": a line of side " << side << " is split between the files";
                mark = writes ? 1 : 0;
                if (!writes)
                    continue;
                if (takenRow && startsLine && settings.prefixBouncedLinesIndex == 1)
                    write("<->");
                write(piece.bytes);
                if (!endsLine(piece.bytes) && !piece.continues)
                    held = lineEnd[side];
            }
        }
        // A comparison of the whole files reads every piece.
        ASSERT_EQ(next[0], pieces[0].size()) << "round " << round;
        ASSERT_EQ(next[1], pieces[1].size()) << "round " << round;

        std::snprintf(listSpec.spec, sizeof listSpec.spec, "%s", target.c_str());
        listSpec.normalize();
        listSpec.resolve(nullptr);
        DisplayBounceRows bounceRows(rs.rows, rs.store, displayRowCount);
        ASSERT_TRUE(writeMergedFile(bounceRows, displayed, listSpec)) << messageLine;
        std::ifstream in(target, std::ios::binary);
        const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_EQ(saved, expected) << "round " << round << ", surround " << surround << ", side " << int(displayed)
                                   << "\nold:\n" << pair.oldText << "\nnew:\n" << pair.newText;
        ++pairs;
    }
    EXPECT_EQ(pairs, 300);
}

}  // namespace
