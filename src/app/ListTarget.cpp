#include "app/ListTarget.h"

#include "common/SharedState.h"
#include "files/PrintStream.h"
#include "printing/ListStreamControl.h"
#include "settings/SettingsBlock.h"

std::string listTargetPath;

void closeListTarget() {
    listStream.close();
    listTargetPath.clear();
}

void closeListStream() {
    reports::closeListStream();
    if (!listStream.isOpen())
        listTargetPath.clear();
}
