#pragma once
// What the reader and keyword tests share: a source file in a fresh
// temporary directory, and keyword entries stored in the settings block as
// the keyword editor stores them.

#include "engine/KeywordTable.h"
#include "settings/SettingsBlock.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

// One file, removed with its directory at the end of the test.
class TempSourceFile {
public:
    TempSourceFile() {
        char pattern[] = "/tmp/marblisk-source-XXXXXX";
        if (mkdtemp(pattern) != nullptr) {
            dir = pattern;
            path = dir + "/source.txt";
        }
    }
    ~TempSourceFile() {
        if (stream)
            std::fclose(stream);
        std::remove(path.c_str());
        rmdir(dir.c_str());
    }
    TempSourceFile(const TempSourceFile&) = delete;
    TempSourceFile& operator=(const TempSourceFile&) = delete;

    // Writes the content and opens the file for reading as the program does
    // ("r"); false when that fails.
    bool write(const std::string& content) {
        if (stream)
            std::fclose(stream);
        stream = nullptr;
        FILE* f = std::fopen(path.c_str(), "wb");
        if (f == nullptr)
            return false;
        std::fwrite(content.data(), 1, content.size(), f);
        std::fclose(f);
        stream = std::fopen(path.c_str(), "r");
        return stream != nullptr;
    }

    FILE* stream = nullptr;
    std::string dir;
    std::string path;
};

struct KeywordEntry {
    std::string text;
    uint16_t attributes;
    std::string replacement;
};

inline uint16_t keywordAttrs(KeywordType type, KeywordAction action, KeywordWildcards wildcards = wildcardsNo,
                             KeywordPosition position = positionAny) {
    return keywordAttributesOf(type, action, wildcards, position);
}

// Stores the entries (1 to n) in the keyword pool and the replacement pool.
inline void storeKeywordEntries(const std::vector<KeywordEntry>& entries) {
    std::string pool, replacements;
    settings.keywordCount = int32_t(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const int e = int(i + 1);
        settings.keywordOffset[e] = int32_t(pool.size());
        settings.keywordLength[e] = int32_t(entries[i].text.size() + 1);
        settings.keywordAttributes[e] = entries[i].attributes;
        settings.replacementOffset[e] = int32_t(replacements.size());
        settings.replacementLength[e] = int32_t(entries[i].replacement.size());
        pool += entries[i].text + " ";
        replacements += entries[i].replacement;
    }
    std::memset(settings.keywordPool, 0, sizeof settings.keywordPool);
    std::memcpy(settings.keywordPool, pool.data(), std::min(pool.size(), sizeof settings.keywordPool));
    std::memset(settings.replacementPool, 0, sizeof settings.replacementPool);
    std::memcpy(settings.replacementPool, replacements.data(),
                std::min(replacements.size(), sizeof settings.replacementPool));
}
