// Control-code texts as the printer set-up parses them into the four code
// fields of the settings. The first byte picks the field; the rest is the
// typed text. The bytes stay within the field's limit, the text field ends
// in a NUL within its width, nothing past the code array is written, and
// the settings check takes what the parser stored.

#include "FuzzCheck.h"
#include "SettingsUse.h"

#include "settings/SettingsBlock.h"
#include "settings/SettingsValidation.h"
#include "setup/ControlCodes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct CodeField {
    char* text;
    std::size_t textCapacity;
    uint8_t* codes;
    std::size_t codeRoom;
    int32_t* length;
    int32_t limit;
};


}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 400)
        return 0;
    startFromFirstRun();
    SettingsBlock& s = settings;
    const CodeField fields[] = {
        {s.startHighlightText, sizeof s.startHighlightText, s.startHighlightCodes, sizeof s.startHighlightCodes,
         &s.startHighlightLength, 23},
        {s.stopHighlightText, sizeof s.stopHighlightText, s.stopHighlightCodes, sizeof s.stopHighlightCodes,
         &s.stopHighlightLength, 23},
        {s.beforePrintText, sizeof s.beforePrintText, s.beforePrintCodes, sizeof s.beforePrintCodes,
         &s.beforePrintLength, 63},
        {s.afterPrintText, sizeof s.afterPrintText, s.afterPrintCodes, sizeof s.afterPrintCodes, &s.afterPrintLength,
         15},
    };
    const CodeField& field = fields[data[0] % 4];
    const std::string typed(reinterpret_cast<const char*>(data) + 1, size - 1);
    const ParameterFile before = parameterImage;

    int32_t code = 7;
    const int32_t refused =
        parseControlCodes(code, *field.length, field.limit, typed.c_str(), field.text, field.textCapacity, field.codes);
    fuzzCheck(*field.length >= 0 && *field.length <= field.limit, "code length outside the field's limit");
    fuzzCheck(std::memchr(field.text, 0, field.textCapacity) != nullptr, "code text without its NUL");
    // Only the field's own text, bytes and length may change; a refused
    // text leaves the text field as it was.
    const auto* base = reinterpret_cast<const uint8_t*>(&s);
    const std::size_t textAt = std::size_t(reinterpret_cast<const uint8_t*>(field.text) - base);
    const std::size_t codesAt = std::size_t(field.codes - base);
    const std::size_t lengthAt = std::size_t(reinterpret_cast<const uint8_t*>(field.length) - base);
    if (refused != 0)
        fuzzCheck(code == 0 && std::memcmp(field.text, reinterpret_cast<const uint8_t*>(&before.block) + textAt,
                                           field.textCapacity) == 0,
                  "a refused text changed the text field");
    ParameterFile expected = before;
    auto* into = reinterpret_cast<uint8_t*>(&expected.block);
    std::memcpy(into + textAt, field.text, field.textCapacity);
    std::memcpy(into + codesAt, field.codes, std::size_t(field.limit));
    std::memcpy(into + lengthAt, field.length, sizeof(int32_t));
    fuzzCheck(std::memcmp(into, base, sizeof s) == 0, "the parser wrote outside its field");
    fuzzCheck(settingsBlockIsSound(s), "the settings check refuses what the parser stored");
    return 0;
}
