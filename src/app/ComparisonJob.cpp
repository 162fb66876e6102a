#include "app/ComparisonJob.h"

#include "app/WorkerJobs.h"
#include "engine/ComparisonDriver.h"

void runComparisonJob() {
    // runComparison ends by telling the engine outlet, which posts the job's
    // character 6: its very last action, also after an abort.
    runJob(std::function<void()>([] { runComparison(); }));
}
