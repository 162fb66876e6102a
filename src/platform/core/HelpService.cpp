#include "platform/core/HelpService.h"
#include "platform/core/ProgramDataFiles.h"

#include <string>

void HelpService::open(int32_t panelId) {
    if (!loaded) {
        // Read once; when it cannot be read the viewer says so in the box.
        loaded = true;
        const std::string path = findProgramDataFile(helpFileName, "help");
        file.load(path.empty() ? std::string(helpFileName) : path);
    }
    viewer.open(file, panelId);
}
