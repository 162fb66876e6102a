#include "app/ListTarget.h"

#include "common/MessageLine.h"
#include "common/RunStatus.h"
#include "files/PrintStream.h"
#include "printing/ListStreamControl.h"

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

void checkListTarget() {
    if (!listStream.check())
        sayStreamFailure();
}
