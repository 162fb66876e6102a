// Parameter files with a right check value: the input is a list of edits to
// the block a first run saves (the defaults after the desktop check), so the
// fuzzer works on the fields themselves rather than on the check value.
// Each edit is a 16-bit little-endian offset into the block, a length byte
// (1 to 8, taken modulo 8) and that many bytes to store there. The check
// value is computed afresh, the file loaded as the program loads it, and
// the program's code run on what it kept. The seeds hold the extreme values
// of every numeric field.

#include "SettingsUse.h"

#include "common/Syndrome.h"
#include "settings/SettingsBlock.h"

#include <algorithm>
#include <cstring>

namespace {

ParameterFile firstRunImage() {
    startFromFirstRun();
    return parameterImage;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ParameterFile start = firstRunImage();
    ParameterFile image = start;
    auto* block = reinterpret_cast<uint8_t*>(&image.block);
    for (size_t at = 0; at + 3 <= size;) {
        const size_t offset = (data[at] | size_t{data[at + 1]} << 8) % sizeof(SettingsBlock);
        const size_t length = data[at + 2] % 8 + 1;
        at += 3;
        const size_t fits = std::min({length, size - at, sizeof(SettingsBlock) - offset});
        std::memcpy(block + offset, data + at, fits);
        at += fits;
    }
    image.checkValue = computeSyndrome(reinterpret_cast<const char*>(&image.block), sizeof image.block);
    if (loadParameterBytes(reinterpret_cast<const uint8_t*>(&image), sizeof image))
        useSettings();
    return 0;
}
