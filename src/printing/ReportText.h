#pragma once
// What the reports write for each printer type besides the control codes:
// their line ends, and the safe form of the texts they print.
//
// A data text (a path, a scanned name, a setting's text) may hold any byte a
// file name can. Its control characters would act on the printer (ESC E is a
// reset, FF a page eject, an LF in a PostScript line ends it), so they are
// written as '?'. The printer languages read the bytes from 128 up as an
// 8-bit character set, whose codes 128..159 are control codes too; those
// become '?' as well. HTML, OTHER and ROLL are text in the files' own
// encoding: bytes from 128 up go out as they are, so UTF-8 names stay whole,
// except the UTF-8 forms of the C1 controls (U+0080..U+009F), which a UTF-8
// reader takes as control characters: each becomes one '?'.
// In HTML the markup characters are written as character references.
//
// A source line's text is written as read, except that HTML escapes its
// markup characters and HP-GL, whose label a byte 3 would end, gets '?'.

#include "printing/PrinterType.h"

#include <cstddef>
#include <string>

// True when the type's line ends are CR LF (the PCL, HP-GL and dot-matrix
// printers); the others end lines with LF alone.
bool endsLinesWithCr(PrinterType type);

// Appends at most count bytes of text (ending early at a NUL) to out, in the
// safe form of a data text for the type.
void appendDataText(std::string& out, PrinterType type, const char* text, std::size_t count);

// Appends count bytes of a source line's text to out as the type writes
// them.
void appendSourceText(std::string& out, PrinterType type, const char* text, std::size_t count);
