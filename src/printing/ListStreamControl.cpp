/*
 * Opens listStream only when it is not open yet, and at a report's end chooses between checking it
 * and closing it, so several reports can share one target.
 */
#include "printing/ListStreamControl.h"

#include "common/SharedState.h"
#include "files/FileSpec.h"
#include "files/PrintStream.h"
#include "settings/SettingsBlock.h"

namespace reports {

void openListStream() {
    if (!listStream.isOpen())
        listStream.open(listSpec);
}

int32_t closeListStream() {
    if (settings.listIsFile || scanActive)
        return listStream.check();
    return listStream.close();
}

}  // namespace reports
