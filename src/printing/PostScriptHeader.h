#pragma once
// The PostScript start of a job: a short prolog with the page settings,
// followed byte for byte by the header file, which defines how the plain
// text after it is printed. The header file is the program file's name with
// the extension ".PSH"; it is looked for beside the program, then where the
// program's other data files are installed (share/marblisk).

#include <string>

class Report;

// The path of the header file beside the program (the name the message of a
// missing file shows).
std::string postScriptHeaderName();

// The header file to read: beside the program, else installed with the
// program's data; empty when there is none.
std::string findPostScriptHeader();

// Writes the prolog and copies the header file to report. When the header
// file cannot be opened, the failure " Can't Open: " and its name is
// reported (RunStatus.h) and nothing is written.
void writePostScriptHeader(Report& report);

// When not empty, the header file to use in place of the search (tests).
extern std::string postScriptHeaderOverride;
