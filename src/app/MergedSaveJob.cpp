/*
 * Wraps saveMergedFile in a closure for runJob, passing the screen by pointer.
 */
#include "app/MergedSaveJob.h"

#include "app/WorkerJobs.h"
#include "results/MergedSave.h"

#include <functional>

void runMergedSave(ResultsScreen& screen) {
    ResultsScreen* target = &screen;
    runJob(std::function<void()>([target] { saveMergedFile(*target); }));
}
