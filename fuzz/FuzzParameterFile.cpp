// Any bytes as the parameter file: the loader reads them, takes the block
// when its check value matches and it is sound, and the program's code runs
// on whatever it kept. The loader leaves a file of another size than a
// parameter file's untouched and refuses it, so all but the shortest inputs
// are cut or padded with zeros to that size: the fuzzer works on the bytes
// of files the loader reads.

#include "SettingsUse.h"

#include "settings/SettingsBlock.h"

#include <algorithm>
#include <vector>

namespace {
constexpr size_t shortestPadded = 8;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bool loaded = false;
    if (size < shortestPadded) {
        loaded = loadParameterBytes(data, size);
    } else {
        std::vector<uint8_t> file(sizeof(ParameterFile), 0);
        std::copy(data, data + std::min(size, file.size()), file.begin());
        loaded = loadParameterBytes(file.data(), file.size());
    }
    if (loaded)
        useSettings();
    return 0;
}
