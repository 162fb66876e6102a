#include "common/ControlCharacters.h"

namespace {

constexpr unsigned char firstPrintable = 0x20;
constexpr unsigned char deleteCharacter = 0x7F;
// The lead byte of U+0080..U+00BF and the continuation bytes of U+0080..U+009F.
constexpr unsigned char c1LeadByte = 0xC2;
constexpr unsigned char firstC1Byte = 0x80;
constexpr unsigned char lastC1Byte = 0x9F;

}  // namespace

std::size_t utf8ControlLength(const char* text, std::size_t at, std::size_t count) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < firstPrintable || byte == deleteCharacter)
        return 1;
    // text[at] is no NUL, so text[at + 1] is a byte of the text or its end.
    if (byte != c1LeadByte || at + 1 >= count)
        return 0;
    const auto next = static_cast<unsigned char>(text[at + 1]);
    return next >= firstC1Byte && next <= lastC1Byte ? 2 : 0;
}
