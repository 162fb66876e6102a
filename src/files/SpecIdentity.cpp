/*
 * Both functions bring a caller's int32_t field in line with the shared specIdentity, comparing it
 * as unsigned, so a repeated call with an unchanged identity does nothing.
 */
#include "files/SpecIdentity.h"

#include "settings/SettingsBlock.h"

uint32_t specIdentity = 0;

int32_t specChanged(int32_t* saved) {
    if (static_cast<uint32_t>(*saved) == specIdentity)
        return 0;
    *saved = static_cast<int32_t>(specIdentity);
    return 1;
}

void rememberSpec(int32_t* identityField) {
    if (static_cast<uint32_t>(*identityField) == specIdentity)
        return;
    *identityField = static_cast<int32_t>(specIdentity);
    settings.oldDisplayPosition = 0;
    settings.newDisplayPosition = 0;
}
