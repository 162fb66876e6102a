#pragma once
// The file list screen: the scan list of one file spec shown as pages of
// columns below the prompts, from which the user picks a file or enters a
// directory.

#include "files/FileSpec.h"

#include <cstdint>

class IMouseClickEvent;

class FileListScreen {
public:
    explicit FileListScreen(FileSpec& spec) : spec_(spec) {}

    // Shows the scan list and lets the user pick; returns 0 (Enter, F7), -1
    // (Ctrl+Enter), -2 (F3) or 10 (Escape, or nothing to list).
    int32_t show();
    // Draws the page; centred puts the entry firstShown names further into
    // the page.
    void drawList(int32_t centred);
    // The list's key member; key 0 only redraws the cursor entry.
    void listKey(int32_t key);
    // The list's mouse hook.
    bool mouseClicked(IMouseClickEvent& event);
    // The shown text of a scan list entry.
    const char* displayName(int32_t entry);

private:
    // The list's selection of the cursor entry (Enter and the like).
    void selectCursorEntry(int32_t key);
    // Ends the list's nested loop.
    void endList();

    FileSpec& spec_;
};

// The file list screen of spec, built with its keyboard and mouse parts the
// first time it is asked for and kept by the spec from then on.
FileListScreen& fileListOf(FileSpec& spec);

// Puts spec's currentName into its path without showing the list, and shows
// the new path at the screen cursor. Returns 0, leaving the path alone, when
// it would be too long.
int32_t acceptCurrent(FileSpec& spec);
