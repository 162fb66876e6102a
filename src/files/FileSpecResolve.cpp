// Cleaning, completion and classification of a typed file name.

#include "files/FileSpec.h"

#include "files/PathParts.h"
#include "files/PathText.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace {

// The working directory followed by '/', or empty when it cannot be found
// (a removed directory): the name then stays relative and the kernel's
// meaning of it holds.
std::string workingDirectory() {
    std::error_code error;
    std::string path = std::filesystem::current_path(error).string();
    if (error || path.empty())
        return {};
    if (path.back() != '/')
        path.push_back('/');
    return path;
}

bool isDirectory(const std::string& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

void FileSpec::normalize() {
    std::string cleaned = cleanPathText(spec);
    if (cleaned.size() >= specSize) {
        markTooLong(cleaned);
        return;
    }
    copyToField(spec, specSize, cleaned);
}

void FileSpec::markTooLong(const std::string& path) {
    tooLong = 1;
    isDevice = 0;
    hasWildcard = 0;
    overlongName_ = path;
}

void FileSpec::resolve(const FileSpec* other) {
    tooLong = 0;
    std::string path = spec;
    if (path.starts_with("*:")) {
        // The name is used as typed, without completion.
        path.erase(0, 2);
    } else {
        std::string base;
        if (other != nullptr && other != this && !other->isDevice)
            base = directoryPart(other->spec);
        if (!base.empty()) {
            splitInto(base, baseDrive, baseDir, baseName, baseExt);
        } else {
            // The last component of the working directory is split off as a
            // name, as a path split of it gives.
            base = workingDirectory();
            std::string_view baseText(base);
            if (baseText.size() > 1)
                baseText.remove_suffix(1);
            splitInto(baseText, baseDrive, baseDir, baseName, baseExt);
        }
        if (!path.starts_with('/'))
            path = base + path;
        path = cleanPathText(path);
    }
    classify(std::move(path));
    if (!tooLong)
        splitPath();
}

void FileSpec::classify(std::string path) {
    namedDirectory = 0;
    for (;;) {
        const std::string name(namePart(path));
        isDevice = isDeviceName(name) ? 1 : 0;
        if (isDevice)
            path = name;
        if (path.size() >= specSize || name.size() >= fileNameSize) {
            markTooLong(path);
            return;
        }
        if (hasWildcardChars(name)) {
            hasWildcard = 1;
            isPattern = 1;
            copyToField(spec, specSize, path);
            copyToField(searchPath, specSize, path);
            copyToField(namePattern, fileNameSize, name);
            nextName[0] = nextKey[0] = '\0';
            return;
        }
        if (!isDevice && isDirectory(path)) {
            path += path.ends_with('/') ? "*" : "/*";
            namedDirectory = 1;
            continue;
        }
        takePlainName(path, name);
        return;
    }
}

void FileSpec::takePlainName(const std::string& path, const std::string& name) {
    // A plain name is keyed under the pattern of all names with its
    // extension, unless it was chosen from a pattern that stays.
    std::string pattern(isPattern ? std::string_view(namePattern) : std::string_view("*"));
    if (!isPattern)
        pattern.append(extensionPart(name));
    std::string search(isDevice ? std::string_view() : directoryPart(path));
    search.append(pattern);
    if (pattern.size() >= fileNameSize || search.size() >= specSize) {
        markTooLong(path);
        return;
    }
    hasWildcard = 0;
    copyToField(spec, specSize, path);
    copyToField(currentName, fileNameSize, name);
    copyToField(nextName, fileNameSize, name);
    copyToField(namePattern, fileNameSize, pattern);
    nameKey(currentKey, fileNameSize, currentName);
    copyToField(nextKey, fileNameSize, currentKey);
    copyToField(searchPath, specSize, search);
}

void FileSpec::resolveLiteral(const std::string& literal, const std::string& pattern) {
    tooLong = 0;
    if (!pattern.empty()) {
        classify(literal + pattern);
    } else {
        const std::string name(namePart(literal));
        namedDirectory = 0;
        isDevice = 0;
        if (literal.size() >= specSize || name.size() >= fileNameSize)
            markTooLong(literal);
        else
            takePlainName(literal, name);
    }
    if (!tooLong)
        splitPath();
}
