// The keyword list: entries stored as the keyword editor stores them,
// compiled into the token table, and the reader's keyword phase run over a
// text made of the entries' own words (so that they match) and a sample;
// the wildcard matchers on every pair of an entry's text and a word.
//
// Input: one byte of options (bit 0 ignore capitalisation, bits 1-2 the
// comparison type, bit 3 keyword processing off, bit 4 verify matches),
// then entries separated by '\n': two bytes of attributes (each field taken
// modulo its number of choices), the keyword text, and after a '|' the
// replacement text.

#include "SettingsUse.h"

#include "engine/KeywordTable.h"
#include "engine/TextReader.h"
#include "engine/Wildcard.h"
#include "settings/SettingsBlock.h"
#include "settings/SettingsValidation.h"
#include "setup/KeywordEntries.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

uint16_t attributesFrom(uint8_t low, uint8_t high) {
    const uint16_t raw = uint16_t(low | high << 8);
    return keywordAttributesOf(KeywordType((raw & 0x3) % 2), KeywordAction(((raw >> 2) & 0x1F) % 9),
                               KeywordWildcards(((raw >> 7) & 0x7) % 3), KeywordPosition(((raw >> 10) & 0x7) % 3));
}

std::vector<std::string_view> wordsOf(std::string_view text) {
    std::vector<std::string_view> out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find_first_of(" \n\t", at), text.size());
        if (end > at)
            out.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    startFromFirstRun();
    const uint8_t options = data[0];
    settings.ignoreCapitalizationIndex = options & 1;
    settings.comparisonTypeIndex = uint8_t(((options >> 1) & 3) % 3);
    settings.keywordProcessingIndex = (options & 8) ? 0 : 1;
    settings.verifyMatchesIndex = (options >> 4) & 1;

    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string source;
    size_t at = 0;
    for (int32_t tries = 0; at < input.size() && tries <= maxKeywordEntries; ++tries) {
        const size_t end = std::min(input.find('\n', at), input.size());
        std::string_view line = input.substr(at, end - at);
        at = end + 1;
        if (line.size() < 2)
            continue;
        KeywordEntry entry;
        entry.attributes = attributesFrom(uint8_t(line[0]), uint8_t(line[1]));
        line.remove_prefix(2);
        const size_t bar = line.find('|');
        entry.keywords = std::string(line.substr(0, bar));
        if (bar != std::string_view::npos)
            entry.replacement = std::string(line.substr(bar + 1));
        const int32_t number = addKeywordEntry();
        if (number > settings.keywordCount)
            break;
        storeKeywordEntry(number, entry);
        source += entry.keywords + " " + entry.replacement + "\n" + entry.keywords + "\n";
    }
    // What the editor stores, the settings check takes.
    if (!settingsBlockIsSound(settings)) {
        std::fprintf(stderr, "the keyword editor stored entries the settings check refuses\n");
        std::abort();
    }

    source += "begin end foo foobar ID123 abc.txt 3.7 #.# * ? \\ \\m\n";
    FILE* stream = fmemopen(source.data(), source.size(), "r");
    if (stream == nullptr)
        return 0;
    static TextReader reader;
    reader.source = &stream;
    reader.codeStream = nullptr;
    reader.reset(comparePass);
    compileKeywords();
    for (int32_t i = 0; i < 100000 && reader.nextWord() >= 0; ++i) {
    }
    std::fclose(stream);

    const std::vector<std::string_view> words = wordsOf(source);
    for (int32_t e = 1; e <= settings.keywordCount; ++e) {
        const char* pattern = settings.keywordPool + settings.keywordOffset[e];
        const int32_t length = settings.keywordLength[e];
        for (size_t w = 0; w < words.size() && w < 64; ++w) {
            matchWildcard(pattern, length, words[w].data(), int32_t(words[w].size()));
            matchWildcardNoCase(pattern, length, words[w].data(), int32_t(words[w].size()));
        }
    }
    return 0;
}
