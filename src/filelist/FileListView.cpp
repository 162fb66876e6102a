/*
 * Defines the single shared list state: pages start at column 2, row 15, ten rows deep.
 */
#include "filelist/FileListView.h"

FileListView fileListView{{}, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 15, 10, 0};
