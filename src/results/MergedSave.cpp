#include "results/MergedSave.h"

#include "common/MessageLine.h"
#include "console/KeyCode.h"
#include "engine/LineCode.h"
#include "engine/ReaderMode.h"
#include "engine/TextReader.h"
#include "engine/WorkFiles.h"
#include "files/FileSpec.h"
#include "files/PrintStream.h"
#include "platform/IKeyboardEvent.h"
#include "platform/IWindow.h"
#include "results/MergedSaveOutput.h"
#include "settings/SettingsBlock.h"

namespace {

constexpr char bouncedPrefix[] = "<->";

const char* const readErrorText = " *** Merged File Not Saved - Read Error on OLD and/or NEW File *** ";
const char* const shortSourceText =
    " *** Merged File Not Saved - OLD and/or NEW File Has Changed Since the Comparison *** ";

class MergeWalk {
public:
    MergeWalk(BounceRows& rows, uint32_t& cursor, uint8_t displayedSide, MergedSaveOutput& output)
        : rows_(rows), cursor_(cursor), displayedSide_(displayedSide), output_(output),
          prefix_(settings.prefixBouncedLinesIndex == 1) {}

    // Walks the alignment stream to its end; false with messageLine set
    // when a source gave out before the stream did or could not be read.
    bool run() {
        for (;;) {
            const char code = readWorkCode(alignmentFile);
            if (code == codeEnd)
                break;
            const bool hasOld = code != codeNewRow;
            const bool hasNew = code != codeOldRow;
            if (hasOld && !readNext(oldReader, oldLine_))
                return false;
            if (hasNew && !readNext(newReader, newLine_))
                return false;
            if (hasOld)
                place(0, oldReader, oldLine_);
            if (hasNew)
                place(1, newReader, newLine_);
        }
        return copyRestOfDisplayed();
    }

private:
    bool readNext(TextReader& reader, char* buffer) {
        if (reader.readLine(buffer) == 0)
            return true;
        setMessageLine("%s", reader.readError ? readErrorText : shortSourceText);
        return false;
    }

    // Writes the line of side when its row says so: the displayed side's
    // line unless bounced, the other side's line only when bounced.
    void place(int32_t side, const TextReader& reader, const char* text) {
        const bool bounced = isLineBouncedAt(rows_, cursor_, side, reader.lineNumber);
        const bool fromDisplayed = side == displayedSide_;
        if (bounced == fromDisplayed)
            return;
        if (bounced && prefix_ && output_.atLineStart())
            output_.write(bouncedPrefix, sizeof bouncedPrefix - 1);
        output_.write(text, static_cast<std::size_t>(reader.rawLength));
    }

    // A comparison stopped early leaves an alignment stream that ends before
    // the files do; the rest of the displayed file still belongs in the
    // merged file, unbounced, so nothing of it is lost.
    bool copyRestOfDisplayed() {
        TextReader& reader = displayedSide_ == 0 ? oldReader : newReader;
        char* buffer = displayedSide_ == 0 ? oldLine_ : newLine_;
        while (reader.readLine(buffer) == 0)
            output_.write(buffer, static_cast<std::size_t>(reader.rawLength));
        if (reader.readError) {
            setMessageLine("%s", readErrorText);
            return false;
        }
        return true;
    }

    BounceRows& rows_;
    uint32_t& cursor_;
    uint8_t displayedSide_;
    MergedSaveOutput& output_;
    bool prefix_;
    char oldLine_[lineTextSize] = {};
    char newLine_[lineTextSize] = {};
};

}  // namespace

bool writeMergedFile(BounceRows& rows, uint32_t& topRow, uint8_t displayedSide, const char* targetPath) {
    const uint32_t keptTopRow = topRow;
    MergedSaveOutput output;
    bool saved = false;
    if (output.begin(targetPath)) {
        oldReader.reset(displayPass);
        newReader.reset(displayPass);
        rewindWorkFiles();
        topRow = 0;
        MergeWalk walk(rows, topRow, displayedSide, output);
        if (walk.run())
            saved = output.finish();
        else
            output.abandon();
        // Leave the streams at their starts for the next reader.
        rewindWorkFiles();
    }
    topRow = keptTopRow;
    return saved;
}

const char* mergedSaveTargetPath() { return listSpec.isDevice ? nullptr : listSpec.openPath(); }

void postMergedSaveFinished(IWindow* window) {
    if (window != nullptr)
        window->postEvent(PostedKeyEvent::forCharacter(window, jobFinishedKey));
}
