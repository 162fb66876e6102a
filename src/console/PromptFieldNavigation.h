#pragma once
// Mouse navigation between the prompt rows of a screen, shared by every
// prompt field. A click on another listed row starts it; each prompt that
// becomes active then steps one row nearer by posting Up or Down, until the
// clicked row is reached or the distance stops shrinking.

#include <cstdint>

// Rows of the current prompt screen's fields, ended by 0; at most
// maxPromptRows entries are looked at.
extern const int32_t* promptRowList;
// The empty list.
extern const int32_t noPromptRowList[1];
inline constexpr int32_t maxPromptRows = 20;

// The row clicked on (0: no navigation under way), and the distance between
// the active field and it at the last step.
extern int32_t promptNavTarget;
extern int32_t promptNavDistance;

// Sets the rows of the current prompt screen (null: none) and cancels any
// navigation.
void setPromptRows(const int32_t* rows);

// Ends a navigation under way.
void endPromptNavigation();

// True when the row is in promptRowList.
bool isPromptRow(int32_t row);
