#pragma once
// The merged save of the results display (F12) as a worker job.

class ResultsScreen;

// Runs saveMergedFile on screen on a worker thread and waits for its end;
// the results display has opened listStream and the sources before.
void runMergedSave(ResultsScreen& screen);
