#include "results/MergedSave.h"

#include "common/JobOutlet.h"
#include "common/RunStatus.h"
#include "engine/Comparison.h"
#include "engine/LineCode.h"
#include "engine/ReaderMode.h"
#include "engine/TextReader.h"
#include "engine/WorkFiles.h"
#include "results/MergedSaveOutput.h"
#include "settings/SettingsBlock.h"

namespace {

constexpr char bouncedPrefix[] = "<->";

const char* const readErrorText = " *** Merged File Not Saved - Read Error on OLD and/or NEW File *** ";
const char* const shortSourceText =
    " *** Merged File Not Saved - OLD and/or NEW File Has Changed Since the Comparison *** ";

// The rows of the display in the order of the alignment stream: the row of
// each letter, and whether its bounce unit is taken. The letters of a
// separator row's folded run are taken only where their lines reach a
// shown row of the unit: those joined to the row before, and the tail that
// goes on into the next row.
class RowCursor {
public:
    explicit RowCursor(BounceRows& rows) : rows_(rows), count_(rows.rowCount()) {}

    // Whether the next letter of the stream is taken. joined: a line of the
    // letter before goes on into this one, so a letter that no row shows
    // follows the letter before.
    bool nextLetterTaken(bool joined) {
        const uint32_t row = row_;
        const uint32_t index = used_;
        if (row >= count_ || rows_.rowCode(row) == codeEnd) {
            // Past the rows, or behind the end row of a display cut short.
            taken_ = joined && taken_;
            return taken_;
        }
        if (!haveUnit_ || !unit_.holds(row)) {
            unit_ = bounceUnitOf(rows_, row);
            unitTaken_ = isUnitTaken(rows_, unit_);
            haveUnit_ = true;
        }
        if (index == 0)
            enterRow(row);
        if (++used_ >= letters_) {
            ++row_;
            used_ = 0;
        }
        if (!separator_) {
            taken_ = unitTaken_;
            return taken_;
        }
        // In a folded run: a line that came in from the row before while
        // every letter since joined it, or one of the tail's lines.
        leading_ = joined && (index == 0 || leading_);
        const bool tail = goesOn_ && index + tailLetters_ >= letters_;
        taken_ = unitTaken_ && (leading_ || tail);
        return taken_;
    }

    // The answer of the last letter.
    bool lastTaken() const { return taken_; }

private:
    // Notes what the walk needs of the row its next letters lie on.
    void enterRow(uint32_t row) {
        letters_ = rows_.rowLetters(row);
        separator_ = rows_.rowIsSeparator(row);
        goesOn_ = rows_.lineGoesOn(row);
        tailLetters_ = rows_.rowTailLetters(row);
        leading_ = false;
    }

    BounceRows& rows_;
    const uint32_t count_;
    uint32_t row_ = 0;   // the row of the next letter
    uint32_t used_ = 0;  // letters of that row already passed
    BounceUnit unit_;
    bool haveUnit_ = false;
    bool unitTaken_ = false;
    bool taken_ = false;
    // Of the row of the next letter.
    uint32_t letters_ = 1;
    uint32_t tailLetters_ = 1;
    bool separator_ = false;
    bool goesOn_ = false;
    bool leading_ = false;  // the last letter belongs to a line from the row before
};

class MergeWalk {
public:
    MergeWalk(BounceRows& rows, uint8_t displayedSide, MergedSaveOutput& output)
        : cursor_(rows), displayedSide_(displayedSide), output_(output),
          prefix_(settings.prefixBouncedLinesIndex == 1) {}

    // Walks the alignment stream to its end; false, with the failure said,
    // when a source gave out before the stream did or could not be read.
    bool run() {
        for (;;) {
            const char code = readWorkCode(alignmentFile);
            if (code == codeEnd)
                break;
            const bool hasOld = code != codeNewRow;
            const bool hasNew = code != codeOldRow;
            if (hasOld && !readNext(0))
                return false;
            if (hasNew && !readNext(1))
                return false;
            const bool taken = cursor_.nextLetterTaken(open_[0] || open_[1]);
            if (hasOld)
                place(0, taken);
            if (hasNew)
                place(1, taken);
        }
        return copyRest();
    }

private:
    TextReader& reader(int32_t side) { return side == 0 ? oldReader : newReader; }

    bool readNext(int32_t side) {
        TextReader& r = reader(side);
        if (r.readLine(line_[side]) == 0)
            return true;
        reportFailure("%s", r.readError ? readErrorText : shortSourceText);
        return false;
    }

    // The piece just read of side, written when its letter says so: the
    // displayed side's piece unless taken, the other side's only when taken.
    void place(int32_t side, bool taken) {
        const TextReader& r = reader(side);
        const char* text = line_[side];
        const int32_t length = r.rawLength;
        const bool startsLine = !open_[side];
        open_[side] = r.pieceContinues != 0;
        const bool endsLine = length > 0 && text[length - 1] == '\n';
        if (endsLine)
            lineEnd_[side] = length >= 2 && text[length - 2] == '\r' ? "\r\n" : "\n";
        if (taken == (side == displayedSide_))
            return;
        if (taken && prefix_ && startsLine)
            output_.write(bouncedPrefix, sizeof bouncedPrefix - 1);
        output_.write(text, static_cast<std::size_t>(length));
        if (!endsLine && !open_[side])
            output_.holdLineEnd(lineEnd_[side]);
    }

    // A comparison stopped early leaves an alignment stream that ends before
    // the files do. The lines that go on past its end are finished as their
    // letters said, and the rest of the displayed file still belongs in the
    // merged file, not taken, so nothing of it is lost.
    bool copyRest() {
        const int32_t other = displayedSide_ == 0 ? 1 : 0;
        const bool taken = cursor_.lastTaken();
        while (open_[other] && reader(other).readLine(line_[other]) == 0)
            place(other, taken);
        while (open_[displayedSide_] && reader(displayedSide_).readLine(line_[displayedSide_]) == 0)
            place(displayedSide_, taken);
        while (reader(displayedSide_).readLine(line_[displayedSide_]) == 0)
            place(displayedSide_, false);
        if (oldReader.readError || newReader.readError) {
            reportFailure("%s", readErrorText);
            return false;
        }
        return true;
    }

    RowCursor cursor_;
    uint8_t displayedSide_;
    MergedSaveOutput& output_;
    bool prefix_;
    // Per side: the last piece read goes on in the next one; the line end
    // of the last line that had one.
    bool open_[2] = {false, false};
    const char* lineEnd_[2] = {"\n", "\n"};
    char line_[2][lineTextSize] = {};
};

}  // namespace

bool writeMergedFile(BounceRows& rows, uint8_t displayedSide, const FileSpec& target) {
    MergedSaveOutput output;
    if (!output.begin(target))
        return false;
    oldReader.reset(displayPass);
    newReader.reset(displayPass);
    rewindWorkFiles();
    MergeWalk walk(rows, displayedSide, output);
    const bool complete = walk.run();
    // Leave the streams at their starts for the next reader.
    rewindWorkFiles();
    if (!complete) {
        output.abandon();
        return false;
    }
    return output.finish();
}

void saveMergedRows(BounceRows& rows, uint8_t displayedSide, int32_t& bouncedUnsaved) {
    if (writeMergedFile(rows, displayedSide, listSpec))
        bouncedUnsaved = 0;
    jobOutlet().jobFinished();
}
