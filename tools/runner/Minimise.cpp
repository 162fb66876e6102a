/*
 * Shortens a failing script by running it again and again with a stretch of lines left out. Each
 * candidate gets a new folder built from the same screen and seed, so the script is what differs
 * between runs. minimiseScript keeps a candidate when faultOfScript gives back exactly the fault
 * text it was asked for.
 */
#include "Minimise.h"

#include "ChildRun.h"

#include <algorithm>

namespace {

// The fault a script gives, in a fresh folder.
std::string faultOfScript(const std::string& program, const std::string& base, Screen screen, uint64_t seed,
                          const std::vector<std::string>& lines, double timeoutSeconds) {
    RunFolder folder;
    // A folder can be half made when this fails, so it is removed here too. The empty result
    // differs from a real fault, so the candidate is not kept.
    if (!makeRunFolder(base, screen, seed, folder) || !writeScript(folder, lines)) {
        removeRunFolder(folder);
        return "";
    }
    const std::string fault = faultOf(runToEnd(program, folder, timeoutSeconds));
    removeRunFolder(folder);
    return fault;
}

}  // namespace

std::vector<std::string> minimiseScript(const std::string& program, const std::string& base, Screen screen,
                                        uint64_t seed, const std::vector<std::string>& lines,
                                        const std::string& fault, const MinimiseLimits& limits) {
    std::vector<std::string> best = lines;
    int runs = 0;
    auto stillFails = [&](const std::vector<std::string>& candidate) {
        ++runs;
        return faultOfScript(program, base, screen, seed, candidate, limits.timeoutSeconds) == fault;
    };
    std::size_t chunks = 2;
    while (best.size() >= 2 && runs < limits.runs) {
        // Rounded up so the chunks cover the whole script: 10 lines in 4 chunks give size 3, with
        // starts at 0, 3, 6 and 9.
        const std::size_t size = (best.size() + chunks - 1) / chunks;
        bool shrunk = false;
        for (std::size_t start = 0; start < best.size() && runs < limits.runs; start += size) {
            std::vector<std::string> without(best.begin(), best.begin() + std::ptrdiff_t(start));
            without.insert(without.end(), best.begin() + std::ptrdiff_t(std::min(best.size(), start + size)),
                           best.end());
            if (!without.empty() && stillFails(without)) {
                best = std::move(without);
                // One chunk fewer keeps the chunk size about the same: 12 lines in 4 chunks become
                // 9 lines in 3.
                chunks = std::max<std::size_t>(chunks - 1, 2);
                shrunk = true;
                break;
            }
        }
        if (!shrunk) {
            if (chunks >= best.size())
                break;
            chunks = std::min(chunks * 2, best.size());
        }
    }
    return best;
}
