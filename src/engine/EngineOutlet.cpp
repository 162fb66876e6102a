#include "engine/EngineOutlet.h"

#include <atomic>

namespace {

class SilentOutlet final : public EngineOutlet {
public:
    void writeAt(int32_t, int32_t, EngineAttribute, const char*) override {}
    void setAttribute(EngineAttribute) override {}
    void ringFixupBells() override {}
    void jobFinished() override {}
};

SilentOutlet silentOutlet;
std::atomic<EngineOutlet*> connectedOutlet{nullptr};

}  // namespace

void setEngineOutlet(EngineOutlet* outlet) {
    connectedOutlet.store(outlet);
}

EngineOutlet& engineOutlet() {
    EngineOutlet* outlet = connectedOutlet.load();
    return outlet != nullptr ? *outlet : silentOutlet;
}
