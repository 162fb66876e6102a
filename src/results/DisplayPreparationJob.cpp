#include "app/WorkerJobs.h"
#include "results/DisplayPreparation.h"

// Kept apart from the job body: the starter belongs to the program's job
// machinery, which the results library's own users need not link.
void results::runDisplayPreparation() {
    runJob(std::function<void()>(prepareDisplay));
}
