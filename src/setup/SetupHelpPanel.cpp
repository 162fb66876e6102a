/*
 * Stores the panel number before calling the hook, if one is set.
 */
#include "setup/SetupHelpPanel.h"

std::function<void(int32_t)> setupHelpPanelHook;
int32_t setupHelpPanel = 0;

void setSetupHelpPanel(int32_t panel) {
    setupHelpPanel = panel;
    if (setupHelpPanelHook)
        setupHelpPanelHook(panel);
}
