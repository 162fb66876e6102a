/*
 * Stores a resolved spec as prompt text, derives pairing keys from names and maps device names to
 * paths that can be opened. Stored text must resolve to the same file when it comes back through
 * selectFile, so names that cleaning would change are marked literal. Construction, clearScan and
 * nameKey also touch state shared by all specs.
 */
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

namespace {

// Whether typed text would resolve to the same name again: cleaning leaves
// it alone, and a plain name's name part holds no wild card and names no
// device.
bool readsBackAsTyped(std::string_view text, bool pattern) {
    // A leading "*:" would be mistaken for the literal form.
    if (text.starts_with("*:") || cleanPathText(text) != text)
        return false;
    const std::string_view name = namePart(text);
    return pattern || (!hasWildcardChars(name) && !isDeviceName(name));
}

}  // namespace

int32_t FileSpec::storeSetting(char* destination, std::size_t destinationSize) const {
    std::string text(isPattern ? searchPath : spec);
    if (!isDevice && !readsBackAsTyped(text, isPattern != 0)) {
        // A file picked as /d/a*.txt is stored as *:"/d/a*.txt", so its star is not read as a wild
        // card.
        const std::string marked = isPattern ? literalSettingText(directoryPart(text), namePart(text))
                                             : literalSettingText(text, "");
        // A marked name that does not fit is stored as it is.
        if (marked.size() < destinationSize)
            text = marked;
    }
    copyToField(destination, destinationSize, text);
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
    // Run for its side effect: the match leaves the key in the shared variablePortion and
    // variableLength, copied before another match replaces them.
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
    // Constructing the probe also zeroes the shared specIdentity.
    FileSpec probe;
    copyToField(probe.spec, specSize, text);
    probe.normalize();
    probe.resolve(nullptr);
    return probe.tooLong ? 0 : probe.hasWildcard;
}
