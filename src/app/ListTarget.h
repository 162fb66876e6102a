#pragma once
// The Print To target across cycles: listStream (files/PrintStream.h) and
// the path text it was opened with. Every close goes through the stream's
// one close function, so a printer's spool is handed on.

#include <string>

// The path text of the open target; empty while none is open.
extern std::string listTargetPath;

// Closes the target, whatever it is.
void closeListTarget();

// At every Old File step: closes a device target; a plain-file target, and
// any target while a directory scan runs, stays open so that successive
// reports go into it.
void closeListStream();
