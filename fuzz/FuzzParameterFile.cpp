// Any bytes as the parameter file: the loader reads them, takes the block
// when its check value matches and it is sound, and the program's code runs
// on whatever it kept.

#include "SettingsUse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    loadParameterBytes(data, size);
    useSettings();
    return 0;
}
