#pragma once
// The whole run of the program: the command line, the program's objects,
// the settings, the window and the help, the comparison cycle, and the
// statistics at the end. Returns the exit status.

int runProgram(int argc, char** argv);
