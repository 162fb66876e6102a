#pragma once
// The copy of the whole parameter-file image (settings block and check
// value) that a setup panel takes on entry and puts back when the user
// leaves it with Escape, so that every change of the panel is undone.

#include "settings/SettingsBlock.h"

extern ParameterFile panelCopy;

// panelCopy := the parameter-file image.
void takePanelCopy();
// The parameter-file image := panelCopy.
void restorePanelCopy();
