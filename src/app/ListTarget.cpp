#include "app/ListTarget.h"

#include "common/SharedState.h"
#include "files/PrintStream.h"
#include "settings/SettingsBlock.h"

std::string listTargetPath;

void closeListTarget() {
    listStream.close();
    listTargetPath.clear();
}

void closeListStream() {
    if (settings.listIsFile || scanActive)
        return;
    closeListTarget();
}
