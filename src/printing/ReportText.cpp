#include "printing/ReportText.h"

#include "common/ControlCharacters.h"

namespace {

constexpr unsigned char endOfLabel = 0x03;
constexpr unsigned char firstHighControl = 0x80;
constexpr unsigned char lastHighControl = 0x9F;

// The reference of an HTML markup character, or null for any other byte.
const char* htmlReference(unsigned char byte, bool quotes) {
    switch (byte) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return quotes ? "&quot;" : nullptr;
    default: return nullptr;
    }
}

// The types whose output is text in the files' own encoding.
bool keepsHighBytes(PrinterType type) {
    return type == printerHtml || type == printerOther || type == printerRoll;
}

// How many bytes of a control character start text[at]: in text, C0, DEL
// and the UTF-8 form of a C1 control; for a printer, that reads single
// bytes, also any byte of the 8-bit control range.
std::size_t controlLength(const char* text, std::size_t at, std::size_t count, PrinterType type) {
    const std::size_t length = utf8ControlLength(text, at, count);
    if (keepsHighBytes(type) || length == 1)
        return length;
    const auto byte = static_cast<unsigned char>(text[at]);
    return byte >= firstHighControl && byte <= lastHighControl ? 1 : 0;
}

}  // namespace

bool endsLinesWithCr(PrinterType type) {
    switch (type) {
    case printerLaser:
    case printerDeskJet:
    case printerHpgl:
    case printerDotMatrix:
    case printerUDotMatrix:
        return true;
    default:
        return false;
    }
}

void appendDataText(std::string& out, PrinterType type, const char* text, std::size_t count) {
    for (std::size_t i = 0; i < count && text[i] != 0; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const char* reference = type == printerHtml ? htmlReference(byte, true) : nullptr;
        const std::size_t control = controlLength(text, i, count, type);
        if (reference != nullptr) {
            out += reference;
        } else if (control > 0) {
            out += '?';
            i += control - 1;
        } else {
            out += static_cast<char>(byte);
        }
    }
}

void appendSourceText(std::string& out, PrinterType type, const char* text, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const char* reference = type == printerHtml ? htmlReference(byte, false) : nullptr;
        if (reference != nullptr)
            out += reference;
        else if (type == printerHpgl && byte == endOfLabel)
            out += '?';
        else
            out += static_cast<char>(byte);
    }
}
