#pragma once
// The settings summary: the files, the tab stop, customize and keyword
// settings, printed through report. A worker job body: it ends by posting
// the end of the job.

void printSettingsReport();
