#pragma once
// Finding the file of the console font. The screen's fixed-pitch face is
// DejaVu Sans Mono: asked of fontconfig first, then taken from its Debian
// path when fontconfig has no such face.

#include <string>

// The font face every cell is drawn in.
inline constexpr const char* consoleFontFamily = "DejaVu Sans Mono";

// Where Debian's fonts-dejavu-core package puts the face.
inline constexpr const char* consoleFontDebianPath =
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// The path of a readable file of the console face, or "" when there is none.
std::string findConsoleFontFile();

// fontconfig's answer alone: the file of the face when fontconfig knows it
// under exactly that family name (never a substitute face), else "".
std::string askFontconfigForFace(const char* family);
