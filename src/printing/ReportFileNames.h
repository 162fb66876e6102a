#pragma once
// The paths of the two compared files as the prompts opened them. The
// program points these at its prompt buffers before a report runs; they
// are never null.

extern const char* reportOldPath;
extern const char* reportNewPath;
