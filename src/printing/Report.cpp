// The write operations of the report device.

#include "printing/Report.h"

#include "files/PrintStream.h"
#include "printing/PrinterType.h"
#include "printing/QueuedPrinterPort.h"
#include "printing/ReportText.h"
#include "settings/SettingsBlock.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

Report report;

namespace {

bool queued() {
    return currentPrinterType() == printerQueued;
}

// Writes the highlight codes of one of the two code fields. A stored length
// beyond the field is taken as the field's size, so nothing is read past it.
template <std::size_t N>
void putCodeField(Report& target, const uint8_t (&codes)[N], int32_t& length) {
    if (length > static_cast<int32_t>(N)) {
        // putBytes() takes the length by reference and may write to it, so the cut goes through a
        // local and the stored setting stays as it is.
        int32_t bounded = static_cast<int32_t>(N);
        target.putBytes(codes, bounded);
        return;
    }
    target.putBytes(codes, length);
}

}  // namespace

void Report::writeRaw(const char* bytes, int32_t length) {
    // Without an open Print To stream the job's text goes nowhere.
    std::FILE* stream = listStream.file();
    if (stream != nullptr && length > 0)
        std::fwrite(bytes, 1, static_cast<std::size_t>(length), stream);
}

void Report::writeText(const char* text, std::size_t length) {
    if (queued()) {
        // The port takes NUL-terminated text, while the text here is bounded by length alone,
        // hence the copy.
        const std::string copy(text, length);
        queuedPrinterPort().write(copy.c_str());
        return;
    }
    if (!endsLinesWithCr(currentPrinterType())) {
        writeRaw(text, static_cast<int32_t>(length));
        return;
    }
    // Each stretch between LFs is sent raw, with CR LF in the LF's place. From "ab", LF, "cd" come
    // "ab", CR LF and, after the loop, "cd"; a text ending in LF leaves a rest of length 0, which
    // writeRaw() skips.
    std::size_t start = 0;
    for (std::size_t at = 0; at < length; ++at) {
        if (text[at] != '\n')
            continue;
        writeRaw(text + start, static_cast<int32_t>(at - start));
        writeRaw("\r\n", 2);
        start = at + 1;
    }
    writeRaw(text + start, static_cast<int32_t>(length - start));
}

void Report::printf(const char* format, ...) {
    char buffer[reportBufferSize];
    va_list arguments;
    va_start(arguments, format);
    // At most 327 characters survive, and a cut text also loses an LF at its end. Texts that may
    // be longer belong in putText().
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    putString(buffer);
}

void Report::putString(const char* text) {
    writeText(text, std::strlen(text));
}

void Report::putText(const char* text, int32_t limit) {
    std::string safe;
    // limit counts bytes read, not written: in HTML one '<' becomes four characters. The result
    // goes straight to writeText(), so reportBufferSize does not cut it.
    appendDataText(safe, currentPrinterType(), text, limit > 0 ? static_cast<std::size_t>(limit) : 0);
    writeText(safe.data(), safe.size());
}

void Report::putSource(const char* text, int32_t count) {
    if (count <= 0)
        return;
    // Goes round writeText(), so an LF within the text stays a bare LF even for the types that end
    // lines with CR LF.
    std::string written;
    appendSourceText(written, currentPrinterType(), text, static_cast<std::size_t>(count));
    if (queued())
        queuedPrinterPort().write(written.c_str());
    else
        writeRaw(written.data(), static_cast<int32_t>(written.size()));
}

void Report::putLineEnd() {
    putString("\n");
}

void Report::putChar(uint8_t byte) {
    if (queued()) {
        const char text[2] = {static_cast<char>(byte), 0};
        if (byte != 0)
            queuedPrinterPort().write(text);
        return;
    }
    const char text = static_cast<char>(byte);
    writeRaw(&text, 1);
}

void Report::putBytes(const uint8_t* bytes, int32_t& length) {
    if (length <= 0) {
        length = 0;
        return;
    }
    char buffer[reportBufferSize];
    // One byte is kept for the NUL. With a length of 400, 327 bytes are written and the caller's
    // length stays 400.
    const int32_t count = length < reportBufferSize - 1 ? length : reportBufferSize - 1;
    std::memcpy(buffer, bytes, static_cast<std::size_t>(count));
    buffer[count] = 0;
    if (queued())
        queuedPrinterPort().write(buffer);
    else
        writeRaw(buffer, count);
}

void Report::putBlanks(int32_t n) {
    if (n < 1)
        return;
    char buffer[reportBufferSize];
    const int32_t count = n < reportBufferSize - 1 ? n : reportBufferSize - 1;
    std::memset(buffer, ' ', static_cast<std::size_t>(count));
    buffer[count] = 0;
    if (queued())
        queuedPrinterPort().write(buffer);
    else
        writeRaw(buffer, count);
}

void Report::highlightOn() {
    if (queued()) {
        // The attribute applies to all later text until highlightOff() resets it, so the two calls
        // must come in pairs.
        queuedPrinterPort().setAttribute(1);
        return;
    }
    if (sendHighlightCodes)
        putCodeField(*this, settings.startHighlightCodes, settings.startHighlightLength);
}

void Report::highlightOff() {
    if (queued()) {
        queuedPrinterPort().setAttribute(0);
        return;
    }
    if (sendHighlightCodes)
        putCodeField(*this, settings.stopHighlightCodes, settings.stopHighlightLength);
}

void reportNewLine() {
    report.putLineEnd();
}

void reportBlanks(int32_t n) {
    report.putBlanks(n);
}
