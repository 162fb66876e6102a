/*
 * Turns a scalable font into fixed-size cells of 8-bit coverage. open() derives the cell size from
 * the font; buildGlyphs() then maps each code page 437 byte to its Unicode code point and has
 * renderInto() copy the part of the glyph that falls inside the cell. Without an open font
 * buildGlyphs() returns a default GlyphSet.
 */
#include "platform/sdl/SdlFont.h"

#include "platform/core/CodePage437.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

namespace {
constexpr unsigned screenDpi = 96;
} // namespace

SdlFont::~SdlFont() {
    close();
}

void SdlFont::close() {
    // The font has to be closed while SDL_ttf is still running. ttfStarted pairs one TTF_Quit with
    // each successful TTF_Init.
    if (font) TTF_CloseFont(font);
    font = nullptr;
    if (ttfStarted) TTF_Quit();
    ttfStarted = false;
    fontMetrics = {};
}

bool SdlFont::open(const std::string& file, int pointSize) {
    close();
    if (TTF_Init() != 0) {
        lastError = std::string("cannot start the font renderer: ") + TTF_GetError();
        return false;
    }
    ttfStarted = true;
    // At 96 dpi a 12 point font is 16 pixels to the em (12 * 96 / 72).
    font = TTF_OpenFontDPI(file.c_str(), pointSize, screenDpi, screenDpi);
    if (!font) {
        // The message is taken before close() shuts SDL_ttf down; close() leaves lastError alone.
        lastError = "cannot open the font " + file + ": " + TTF_GetError();
        close();
        return false;
    }
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    TTF_GlyphMetrics32(font, '0', &minX, &maxX, &minY, &maxY, &advance);
    fontMetrics.pointSize = pointSize;
    // If the metrics call fails, advance is still 0 and the cell becomes one pixel wide rather
    // than empty.
    fontMetrics.cellWidth = std::max(advance, 1);
    fontMetrics.cellHeight = std::max(TTF_FontHeight(font), 1);
    // SDL_ttf gives the descent as a negative number: -4 becomes 4.
    fontMetrics.descender = -TTF_FontDescent(font);
    fontMetrics.ascent = TTF_FontAscent(font);
    return true;
}

bool SdlFont::hasGlyph(char32_t codePoint) const {
    return font && TTF_GlyphIsProvided32(font, codePoint) != 0;
}

void SdlFont::renderInto(GlyphSet& glyphs, uint8_t byte, char32_t codePoint) const {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return;
    // The colour is plain white because only the alpha channel, which holds the coverage, is used
    // below.
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) return;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return;

    // The rendered surface starts at the glyph's left bearing when that is
    // negative (box drawing reaches into its neighbours so that lines join),
    // and at its top when the glyph rises above the ascent.
    const int surfaceLeft = std::min(minX, 0);
    const int surfaceTop = std::max(fontMetrics.ascent, maxY);
    // With minX -2 the offset is 2: cell column 0 reads surface column 2, and the part left of the
    // cell is cut off. Likewise, an ascent of 12 and maxY of 14 skip the top two rows.
    const int offsetX = -surfaceLeft;
    const int offsetY = surfaceTop - fontMetrics.ascent;

    const int w = glyphs.cellWidth();
    const int h = glyphs.cellHeight();
    uint8_t* mask = glyphs.glyph(byte);
    SDL_LockSurface(surface);
    for (int cy = 0; cy < h; ++cy) {
        const int sy = cy + offsetY;
        if (sy < 0 || sy >= surface->h) continue;
        // The pitch counts bytes and may include padding, so the row is found by byte arithmetic
        // before the cast.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                            static_cast<size_t>(sy) * surface->pitch);
        for (int cx = 0; cx < w; ++cx) {
            const int sx = cx + offsetX;
            if (sx < 0 || sx >= surface->w) continue;
            mask[cy * w + cx] = static_cast<uint8_t>(row[sx] >> 24);
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
}

GlyphSet SdlFont::buildGlyphs() const {
    if (!font) return {};
    GlyphSet glyphs(fontMetrics.cellWidth, fontMetrics.cellHeight);
    for (int byte = 0; byte < 256; ++byte) {
        char32_t codePoint = cp437ToUnicode(static_cast<uint8_t>(byte));
        if (codePoint == 0x20 || codePoint == 0xA0) continue; // blank cells
        if (!hasGlyph(codePoint)) codePoint = '?';
        renderInto(glyphs, static_cast<uint8_t>(byte), codePoint);
    }
    return glyphs;
}
