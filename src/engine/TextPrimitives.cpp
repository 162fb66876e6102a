#include "engine/TextPrimitives.h"

#include <cstring>

char* translateText(char* text, const unsigned char* table) {
    translateInto(text, text, static_cast<int32_t>(std::strlen(text)), table);
    return text;
}

int32_t translateInto(char* output, const char* input, int32_t length, const unsigned char* table) {
    auto* out = reinterpret_cast<unsigned char*>(output);
    const auto* in = reinterpret_cast<const unsigned char*>(input);
    for (int32_t i = 0; i < length; ++i)
        out[i] = table[in[i]];
    if (length > 0 && out[length - 1] != ' ')
        out[length++] = ' ';
    out[length] = '\0';
    return length;
}

int32_t normalizeNumber(char* run, int32_t length, int32_t decimalPoint) {
    const char mark = decimalPoint ? '.' : ',';
    int32_t out = 0;
    int32_t mantissaDigits = 0, exponentDigits = 0, exponentMarks = 0;
    int32_t mantissaSigns = 0, exponentSigns = 0, decimalMarks = 0, balance = 0;
    bool misplaced = false;

    auto sign = [&](char written) {
        run[out++] = written;
        if (exponentMarks) {
            ++exponentSigns;
            misplaced |= exponentDigits > 0;
        } else {
            ++mantissaSigns;
            misplaced |= mantissaDigits > 0 || decimalMarks > 0;
        }
    };

    for (int32_t i = 0; i < length; ++i) {
        char c = run[i];
        if (c >= '0' && c <= '9') {
            run[out++] = c;
            ++(exponentMarks ? exponentDigits : mantissaDigits);
        } else if (c == '+' || c == '-') {
            sign(c);
        } else if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
            run[out++] = (c == 'D') ? 'E' : (c == 'd') ? 'e' : c;
            ++exponentMarks;
        } else if (c == mark) {
            run[out++] = c;
            ++decimalMarks;
        } else if (c == '(') {
            ++balance;
            sign('-');
        } else if (c == ')') {
            --balance;
        }
    }
    for (int32_t i = out; i < length; ++i)
        run[i] = ' ';

    bool valid = mantissaDigits >= 1 && (exponentMarks == 0 || exponentDigits > 0) && exponentDigits <= 3 &&
                 mantissaSigns <= 1 && exponentSigns <= 1 && exponentMarks <= 1 && decimalMarks <= 1 &&
                 balance == 0 && !misplaced;
    return valid ? 1 : 0;
}

char* removeBlanks(char* text) {
    char* to = text;
    for (const char* from = text; *from; ++from)
        if (*from != ' ')
            *to++ = *from;
    *to = '\0';
    return text;
}

const char* skipBlanks(const char* text) {
    while (*text == ' ')
        ++text;
    return *text ? text : nullptr;
}
