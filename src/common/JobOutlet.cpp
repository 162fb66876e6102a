/*
 * Holds the connected outlet in an atomic pointer, with a do-nothing outlet in its place while
 * that is null.
 */
#include "common/JobOutlet.h"

#include <atomic>

namespace {

class SilentJobOutlet final : public JobOutlet {
public:
    void jobFinished() override {}
    void progressTick() override {}
};

SilentJobOutlet silentJobOutlet;
std::atomic<JobOutlet*> connectedJobOutlet{nullptr};

}  // namespace

void setJobOutlet(JobOutlet* outlet) {
    // The outlet is not owned: it must outlive its connection and any job still using it.
    connectedJobOutlet.store(outlet);
}

JobOutlet& jobOutlet() {
    JobOutlet* outlet = connectedJobOutlet.load();
    return outlet != nullptr ? *outlet : silentJobOutlet;
}
