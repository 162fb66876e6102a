#pragma once
// The command line: the options "/esc=" (batch mode) and "/prm=" (the
// parameter file) and up to three positional names (old, new, print to).
//
// An argument is an option when its text up to its first '=' (the whole
// argument when it has none) is "/esc" or "/prm", case ignored; "/esc" and
// "/prm" without '=' are options that do nothing. Every other argument is
// positional, also one that begins with '/' (an absolute path). Positional
// arguments are numbered from 1, options not counted.

#include <cstddef>
#include <cstdint>

// The widest value a name setting or the parameter-file path can hold.
inline constexpr std::size_t longestArgumentValue = 259;

// True when the argument is one of the options, with or without '='.
bool isCommandOption(const char* argument);

// Searches argumentVector[1 .. argumentCount - 1] in order. With a non-empty
// name it looks for the option "/name=" (case ignored) and copies what follows
// the '='; otherwise it looks for positional argument number position (0 never
// matches) and copies it whole. Returns 1 when found and copied. Returns 0,
// leaving destination unchanged, when nothing matched or when the value does
// not fit destinationSize bytes with its NUL. A null destination only asks
// whether the argument is there, whatever its length.
int32_t findCommandArgument(char* destination, int32_t position, const char* name,
                            std::size_t destinationSize = longestArgumentValue + 1);

// The first positional argument or "/prm=" value longer than
// longestArgumentValue characters, or null when there is none. The value of
// "/esc=" may be of any length.
const char* findOverlongArgument(int32_t count, char* const* vector);

// The most positional arguments a command line can use: old, new, print to.
inline constexpr int32_t mostPositionalArguments = 3;

// How many positional arguments vector[1 .. count - 1] holds.
int32_t countPositionalArguments(int32_t count, char* const* vector);

// For the main routine, before anything is opened: a command line with more
// than three positional arguments (the shell expanded an unquoted wild card)
// or with a value too long to hold is refused with one line on standard
// error, and the run is marked as troubled. Returns true when the command
// line can be used.
bool acceptCommandLine(int32_t count, char* const* vector);
