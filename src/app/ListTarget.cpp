#include "app/ListTarget.h"

#include "common/MessageLine.h"
#include "common/RunStatus.h"
#include "common/SharedState.h"
#include "files/PrintStream.h"
#include "printing/ListStreamControl.h"

#include <cstdio>
#include <string_view>

std::string listTargetPath;

namespace {

// The stream leaves its failure in messageLine; a batch run says it on
// standard error instead, and must not keep it there, or the next prompt's
// error box would end unattended answering and wait for a key.
void sayStreamFailure() {
    const std::string text = messageLine;
    clearMessageLine();
    reportFailure("%s", text.c_str());
}

}  // namespace

void closeListTarget() {
    if (!listStream.close())
        sayStreamFailure();
    listTargetPath.clear();
}

void closeListStream() {
    if (!reports::closeListStream())
        sayStreamFailure();
    if (!listStream.isOpen())
        listTargetPath.clear();
}

void finishListTarget() {
    if (batchMode) {
        closeListTarget();
        return;
    }
    if (!listStream.close()) {
        std::string_view text(messageLine);
        const std::size_t begin = text.find_first_not_of(' ');
        if (begin != std::string_view::npos)
            text = text.substr(begin, text.find_last_not_of(' ') - begin + 1);
        std::fprintf(stderr, "marblisk: %.*s\n", static_cast<int>(text.size()), text.data());
        clearMessageLine();
    }
    listTargetPath.clear();
}

void checkListTarget() {
    if (!listStream.check())
        sayStreamFailure();
}
