#include "app/WorkerJobs.h"
#include "results/DisplayPreparation.h"

// The starter lives with the program's job machinery; the results library
// holds only the job body.
void results::runDisplayPreparation() {
    runJob(std::function<void()>(prepareDisplay));
}
