#include "files/FileSpec.h"

#include "engine/Wildcard.h"
#include "files/PathParts.h"
#include "files/PathText.h"
#include "files/SpecIdentity.h"

#include <cstring>

FileSpec oldSpec;
FileSpec newSpec;
FileSpec listSpec;
FileSpec startDirSpec;

FileSpec::FileSpec() { specIdentity = 0; }

int32_t FileSpec::storeSetting(char* destination, std::size_t destinationSize) const {
    const char* source = isPattern ? searchPath : spec;
    copyToField(destination, destinationSize, source);
    return static_cast<int32_t>(std::strlen(destination)) + 1;
}

void FileSpec::clearScan() {
    if (!isPattern)
        return;
    currentName[0] = nextName[0] = currentKey[0] = nextKey[0] = '\0';
    found = hasNext = 0;
    specIdentity = 0;
}

void FileSpec::nameKey(char* destination, std::size_t destinationSize, const char* name) const {
    matchWildcardNoCase(namePattern, static_cast<int32_t>(std::strlen(namePattern)), name,
                        static_cast<int32_t>(std::strlen(name)));
    copyToField(destination, destinationSize, std::string_view(variablePortion, variableLength));
}

const char* FileSpec::openPath() const {
    if (!isDevice)
        return spec;
    return isNullDeviceName(spec) ? "/dev/null" : nullptr;
}

int32_t isWildcardSpec(const char* text) {
    if (std::strlen(text) >= specSize)
        return 0;
    FileSpec probe;
    copyToField(probe.spec, specSize, text);
    probe.normalize();
    probe.resolve(nullptr);
    return probe.tooLong ? 0 : probe.hasWildcard;
}
