#include "engine/TextReader.h"

#include "engine/CharacterTables.h"
#include "engine/Comparison.h"
#include "engine/TabExpansion.h"
#include "engine/WordFlags.h"
#include "settings/SettingsBlock.h"

#include <cstring>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

TextReader::TextReader() : TextReader(theComparison.tables, theComparison.widths) {}

namespace {

// A text setting up to its NUL, never past its field.
template <std::size_t N>
std::string_view fieldText(const char (&field)[N]) {
    return std::string_view(field, ::strnlen(field, N));
}

}  // namespace

void TextReader::reset(ReaderMode newMode) {
    wordCount = 0;
    wordCursor = 0;
    lineNumber = 0;
    hiddenCount = 0;
    hibernating = 0;
    computeSyndromes = 1;
    rawLength = 0;
    readError = 0;
    pieceContinues = 0;
    widths_->widestLine = 0;
    widths_->longestLine = 0;
    widestSeen = 0;
    longestSeen = 0;
    if (codeStream && *codeStream)
        std::rewind(*codeStream);
    if (source && *source)
        std::rewind(*source);
    mode = newMode;
    if (mode == comparePass)
        forceTabExpansion = 0;
    words[0] = WordRecord{};

    CharacterTableSettings tables;
    tables.ignoreCapitalization = settings.ignoreCapitalizationIndex != 0;
    tables.pgmType = settings.comparisonTypeIndex == 2;
    tables.delimiters = fieldText(settings.delimiters);
    tables.numberCharacters = fieldText(settings.numberCharacters);
    buildCharacterTables(*tables_, tables, mode, decimalPoint);
}

namespace {

// The piece length of a line whose first bytes lie in [p, p + available):
// the bytes up to and including the first LF, when fewer than 312 bytes
// that count stand before it (a CR right before the LF does not count), else
// 312 bytes. 0 when the bytes in hand cannot tell: the piece may go on past
// them.
// The first LF among the first n bytes of p, or null. Lines are mostly
// short: sixteen bytes at a time from the start finds their end sooner than
// a library call. readable: bytes from p that may be read.
const char* firstLineFeed(const char* p, std::size_t n, std::size_t readable) {
#if defined(__SSE2__)
    constexpr std::size_t chunk = 16;
    const std::size_t chunks = (n + chunk - 1) / chunk;
    if (chunks * chunk <= readable) {
        const __m128i lf = _mm_set1_epi8('\n');
        for (std::size_t i = 0; i < chunks; ++i) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i * chunk));
            const unsigned found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)));
            if (found != 0) {
                const std::size_t at = i * chunk + static_cast<std::size_t>(__builtin_ctz(found));
                return at < n ? p + at : nullptr;
            }
        }
        return nullptr;
    }
#endif
    (void)readable;
    return static_cast<const char*>(std::memchr(p, '\n', n));
}

int32_t pieceLengthIn(const char* p, std::size_t available) {
    // 312 bytes and the LF that may follow a CR among them.
    constexpr std::size_t wholePiece = maxPieceLength + 1;
    if (available < wholePiece)
        return 0;
    const char* lf = firstLineFeed(p, wholePiece, available);
    if (lf != nullptr) {
        const auto k = static_cast<int32_t>(lf - p);
        if (k < maxPieceLength || p[k - 1] == '\r')
            return k + 1;
    }
    return maxPieceLength;
}

// Takes the next piece straight from the stream's buffer when the buffer
// holds all of it; returns its length, or 0 when the piece must be read byte
// by byte. glibc's buffer pointers are public fields; other C libraries take
// the byte loop.
int32_t takeBufferedPiece(FILE* stream, char* buffer) {
#if defined(__GLIBC__)
    char* p = stream->_IO_read_ptr;
    const int32_t n = pieceLengthIn(p, static_cast<std::size_t>(stream->_IO_read_end - p));
    if (n > 0) {
        std::memcpy(buffer, p, static_cast<std::size_t>(n));
        stream->_IO_read_ptr = p + n;
    }
    return n;
#else
    (void)stream;
    (void)buffer;
    return 0;
#endif
}

// The piece byte by byte, as a buffer of any size allows.
int32_t readPieceBytes(FILE* stream, char* buffer) {
    int32_t n = 0;      // bytes stored
    int32_t count = 0;  // bytes that count toward the piece's length
    while (count < maxPieceLength) {
        int c = getc_unlocked(stream);
        if (c == EOF)
            break;
        buffer[n++] = static_cast<char>(c);
        if (c == '\n')
            break;
        if (c == '\r') {
            int next = getc_unlocked(stream);
            if (next == '\n') {
                buffer[n++] = '\n';
                break;
            }
            if (next != EOF)
                ungetc(next, stream);
        }
        ++count;
    }
    return n;
}

}  // namespace

int32_t TextReader::readLine(char* buffer) {
    ++lineNumber;
    wordCount = 0;
    wordCursor = 0;
    rawLength = 0;
    pieceContinues = 0;
    buffer[0] = '\0';
    FILE* stream = source ? *source : nullptr;
    if (!stream) {
        lineNumber = 0;
        return -1;
    }
    int32_t n = takeBufferedPiece(stream, buffer);
    if (n == 0)
        n = readPieceBytes(stream, buffer);
    buffer[n] = '\0';
    rawLength = n;
    if (n > 0 && buffer[n - 1] != '\n') {
        // Cut for its length, or the last line without its line end: the
        // line goes on when anything follows.
        const int next = getc_unlocked(stream);
        if (next != EOF) {
            ungetc(next, stream);
            pieceContinues = 1;
        }
    }
    if (ferror_unlocked(stream)) {
        // A failed read is no end of file: what was read may be incomplete.
        readError = 1;
        n = 0;
    }
    if (n == 0) {
        rawLength = 0;
        pieceContinues = 0;
        buffer[0] = '\0';
        lineNumber = 0;
        std::rewind(stream);
        return -1;
    }
    return 0;
}

int32_t TextReader::expandTabs(char* output, const char* line, int32_t size) {
    TabStopSettings tabs;
    tabs.stops = settings.tabStops;
    tabs.stopCount = settings.tabStopCount;
    tabs.lastTabStop = settings.lastTabStop;
    tabs.tabInterval = settings.tabInterval;
    return expandTabsInto(output, line, size, tabs, forceTabExpansion);
}
