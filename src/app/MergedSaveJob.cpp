#include "app/MergedSaveJob.h"

#include "app/WorkerJobs.h"
#include "results/MergedSave.h"

#include <functional>

void runMergedSave(ResultsScreen* screen) {
    runJob(std::function<void()>([screen] { saveMergedFile(*screen); }));
}
