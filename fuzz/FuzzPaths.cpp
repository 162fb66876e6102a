// Path names as the file prompts take them: the input's first line is the
// old file's text, the second the new file's (completed from the old one's
// directory), the third a name to take the variable portion of. The
// cleaning, resolution, split and join run on them; every field they fill
// stays NUL-ended within its size.

#include "FuzzCheck.h"
#include "files/FileSpec.h"
#include "files/PathParts.h"
#include "files/PathText.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t longestTypedName = 300;

template <std::size_t N>
void checkEnded(const char (&field)[N], const char* name) {
    fuzzCheck(std::memchr(field, 0, N) != nullptr, name);
}

void checkSpec(const FileSpec& spec) {
    checkEnded(spec.spec, "spec without its NUL");
    checkEnded(spec.searchPath, "searchPath without its NUL");
    checkEnded(spec.namePattern, "namePattern without its NUL");
    checkEnded(spec.currentName, "currentName without its NUL");
    checkEnded(spec.currentKey, "currentKey without its NUL");
}

void take(FileSpec& spec, std::string_view typed, const FileSpec* other) {
    copyToField(spec.spec, sizeof spec.spec, typed);
    spec.normalize();
    checkSpec(spec);
    spec.resolve(other);
    checkSpec(spec);
    spec.splitPath();
    checkEnded(pathDir, "pathDir without its NUL");
    checkEnded(pathName, "pathName without its NUL");
    checkEnded(pathExt, "pathExt without its NUL");
    spec.joinPath();
    checkSpec(spec);
    char setting[specSize];
    spec.storeSetting(setting, sizeof setting);
    checkEnded(setting, "the stored setting without its NUL");
    spec.openPath();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view lines[3];
    std::size_t at = 0;
    for (std::string_view& line : lines) {
        if (at > input.size())
            break;
        const std::size_t end = std::min(input.find('\n', at), input.size());
        // No prompt field takes more than 254 characters.
        line = input.substr(at, std::min(end - at, longestTypedName));
        at = end + 1;
    }
    for (std::string_view line : lines) {
        const std::string cleaned = cleanPathText(line);
        const std::string_view name = namePart(cleaned);
        directoryPart(cleaned);
        extensionPart(name);
        isDeviceName(name);
        isNullDeviceName(name);
        hasWildcardChars(name);
    }
    static FileSpec first;
    static FileSpec second;
    take(first, lines[0], nullptr);
    take(second, lines[1], &first);
    char key[fileNameSize];
    const std::string name(lines[2].substr(0, fileNameSize - 1));
    second.nameKey(key, sizeof key, name.c_str());
    checkEnded(key, "the name key without its NUL");
    char small[8];
    second.nameKey(small, sizeof small, name.c_str());
    checkEnded(small, "a short name key without its NUL");
    return 0;
}
