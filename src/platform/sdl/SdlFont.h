#pragma once
// The console font at one point size, opened with SDL_ttf at 96 dpi, with its
// cell metrics and its 256 code page 437 glyphs. Built on the window thread
// at each font change; the glyph set it yields is plain memory.

#include "platform/sdl/GlyphSet.h"

#include <string>

struct _TTF_Font;

struct SdlFontMetrics {
    int pointSize = 0;
    int cellWidth = 0;  // the advance of '0'
    int cellHeight = 0; // the font height
    int descender = 0;  // minus the font descent: the baseline above the cell's bottom
    int ascent = 0;
};

class SdlFont {
public:
    SdlFont() = default;
    ~SdlFont();
    SdlFont(const SdlFont&) = delete;
    SdlFont& operator=(const SdlFont&) = delete;

    // Opens the face file at pointSize; false (with error() set) when the
    // file cannot be opened as a font.
    bool open(const std::string& file, int pointSize);
    void close();
    bool isOpen() const { return font != nullptr; }

    const SdlFontMetrics& metrics() const { return fontMetrics; }
    const std::string& error() const { return lastError; }

    // Renders the 256 cell glyphs, each clipped to one cell. A byte whose
    // glyph the face lacks is drawn as '?'.
    GlyphSet buildGlyphs() const;

    // Whether the face has a glyph of its own for the code point.
    bool hasGlyph(char32_t codePoint) const;

private:
    void renderInto(GlyphSet& glyphs, uint8_t byte, char32_t codePoint) const;

    _TTF_Font* font = nullptr;
    bool ttfStarted = false;
    SdlFontMetrics fontMetrics;
    std::string lastError;
};
