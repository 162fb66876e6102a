/*
 * Keeps the engine's outlet in one atomic pointer, with a silent object standing in for null.
 */
#include "engine/EngineOutlet.h"

#include <atomic>

namespace {

class SilentOutlet final : public EngineOutlet {
public:
    void comparisonStarted() override {}
    void progress(const ComparisonCounts&) override {}
    void verificationFixup(int32_t, int32_t) override {}
    void comparisonEnded() override {}
};

SilentOutlet silentOutlet;
std::atomic<EngineOutlet*> connectedOutlet{nullptr};

}  // namespace

// Only the pointer is kept, so the outlet must outlive its connection.
void setEngineOutlet(EngineOutlet* outlet) {
    connectedOutlet.store(outlet);
}

EngineOutlet& engineOutlet() {
    EngineOutlet* outlet = connectedOutlet.load();
    return outlet != nullptr ? *outlet : silentOutlet;
}
