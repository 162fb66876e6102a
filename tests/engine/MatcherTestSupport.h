#pragma once
// The comparison arrays of both sides for one ring size, attached to oldSide,
// newSide and matchList for the lifetime of the object, with the matcher's
// inputs in a known state; the matcher and index tests share it.

#include <cstdint>
#include <vector>

#include "common/SharedState.h"
#include "common/Syndrome.h"
#include "engine/BlockMatcher.h"
#include "engine/Comparison.h"
#include "engine/MemoryPlan.h"
#include "engine/SideBuffer.h"
#include "engine/WordFlags.h"
#include "settings/SettingsBlock.h"

struct MatcherArrays {
    std::vector<Syndrome> oldSyndromes, newSyndromes;
    std::vector<uint8_t> oldFlags, newFlags;
    std::vector<MatchRecord> list;

    explicit MatcherArrays(int32_t ring)
        : oldSyndromes(ring), newSyndromes(ring), oldFlags(ring), newFlags(ring),
          list(ring / 2 + 1) {
        ringSize = ring;
        listCapacity = ring / 2;
        oldSide.reset();
        newSide.reset();
        oldSide.syndromes = oldSyndromes.data();
        newSide.syndromes = newSyndromes.data();
        oldSide.flags = oldFlags.data();
        newSide.flags = newFlags.data();
        matchList = list.data();
        abortKey = 0;
        abortComparison = 0;
        settings.preferLinesIndex = 0;
        settings.forceDeepSearchIndex = 0;
        widestLine = 1;
    }
    ~MatcherArrays() {
        oldSide = SideBuffer{};
        newSide = SideBuffer{};
        matchList = nullptr;
        abortKey = 0;
        abortComparison = 0;
        ringSize = 65000;
        listCapacity = 32500;
    }
    MatcherArrays(const MatcherArrays&) = delete;
    MatcherArrays& operator=(const MatcherArrays&) = delete;
};
