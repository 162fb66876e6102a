#pragma once
// A small seeded generator (splitmix64) with the few draws the runner
// needs. Its own arithmetic, so a seed gives the same script on every
// machine and standard library.

#include <cstdint>
#include <string>
#include <vector>

class RandomSource {
public:
    explicit RandomSource(uint64_t seed) : state_(seed) {}

    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // A number from low to high, both included.
    int64_t between(int64_t low, int64_t high) {
        return low + int64_t(next() % uint64_t(high - low + 1));
    }
    // True with a chance of percent in 100.
    bool chance(int percent) { return between(1, 100) <= percent; }
    template <class T>
    const T& pick(const std::vector<T>& from) {
        return from[size_t(next() % from.size())];
    }

private:
    uint64_t state_;
};
