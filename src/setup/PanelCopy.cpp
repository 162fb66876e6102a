/*
 * Saves and restores the parameter image through one global copy; a second take overwrites the
 * first.
 */
#include "setup/PanelCopy.h"

ParameterFile panelCopy;

void takePanelCopy() {
    panelCopy = parameterImage;
}

void restorePanelCopy() {
    parameterImage = panelCopy;
}
