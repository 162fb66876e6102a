#pragma once
// The index search, which takes over the run search from the block matcher
// once the depth makes the direct scan expensive. It yields the same
// candidates as the direct scan, in the same order; only the cost differs.
//
// The search walks, for each block, groups of the positions that start with
// the same 1, 2, 3, 4 or 6 tokens (BlockLevels), built the first time a
// search of the block needs them and given up when the tokens in the ring
// change. Each side keeps the bookkeeping of how far its pending tokens are
// covered (indexBase, indexCount, indexPrefix, indexLimit, indexValid):
// SideBuffer::refreshIndex extends it as the depth grows, and what it covers
// decides whether the search or the direct scan runs.

#include <cstdint>

#include "engine/SideBuffer.h"

// The depth from which the matcher builds and uses the index.
inline constexpr int32_t indexDepth = 250;

// True when side's index holds every position of its block from relative 0 to
// relative last, so that a search through it sees all of them.
bool indexCovers(const SideBuffer& side, int32_t last);

// The run search through both sides' indexes at the current depth: fills
// matchCandidates, candidateCount and bestLength exactly as findRunsByScan.
// Both indexes must be valid and cover the frontier of the depth.
void findRunsByIndex(Comparison& comparison);
void findRunsByIndex();

// The hash under which the search groups the positions that start with the
// tokens first, second. Unequal pairs may share a hash; tests build such
// pairs to check that the search tells them apart.
uint32_t tokenPairHash(uint32_t first, uint32_t second);
