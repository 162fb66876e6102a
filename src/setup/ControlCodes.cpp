#include "setup/ControlCodes.h"

#include "common/MessageLine.h"
#include "console/PromptChoice.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr char escape = 0x1B;

bool allDigits(const std::string& token) {
    return token.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

int32_t parseControlCodes(int32_t& code, int32_t& length, int32_t limit, const char* typed, char* textField,
                          std::size_t textCapacity, uint8_t* codes) {
    // The bytes are built apart and stored only when the whole text is
    // accepted, so a refused text never leaves its bytes beside the old text.
    std::string built;
    const std::string text(typed);
    std::size_t at = 0;
    while (static_cast<int32_t>(built.size()) < limit) {
        at = text.find_first_not_of(' ', at);
        if (at == std::string::npos)
            break;
        const std::size_t end = std::min(text.find(' ', at), text.size());
        std::string token = text.substr(at, end - at);
        at = end;
        if (allDigits(token)) {
            // The value modulo 256, digit by digit: any number of digits
            // gives the byte a small number would give.
            unsigned value = 0;
            for (char c : token)
                value = (value * 10 + static_cast<unsigned>(c - '0')) % 256;
            token.assign(1, static_cast<char>(value));
        } else {
            for (char& c : token)
                if (c == '^')
                    c = escape;
        }
        if (built.size() + token.size() > static_cast<std::size_t>(limit)) {
            setMessageLine("Too many control codes");
            code = 0;
            return 1;
        }
        built += token;
    }
    std::memcpy(codes, built.data(), built.size());
    length = static_cast<int32_t>(built.size());
    copyBounded(textField, textCapacity, text.c_str());
    return 0;
}
