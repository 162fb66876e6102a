#include "printing/ReportText.h"

namespace {

constexpr unsigned char endOfLabel = 0x03;
constexpr unsigned char firstHighControl = 0x80;
constexpr unsigned char lastHighControl = 0x9F;
constexpr unsigned char deleteCharacter = 0x7F;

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

bool isControl(unsigned char byte, PrinterType type) {
    if (byte < 0x20 || byte == deleteCharacter)
        return true;
    return !keepsHighBytes(type) && byte >= firstHighControl && byte <= lastHighControl;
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
        if (reference != nullptr)
            out += reference;
        else
            out += isControl(byte, type) ? '?' : static_cast<char>(byte);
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
