/*
 * Picks one of several equivalent checksum routines. Texts of up to shortText bytes take the byte
 * loop directly, while longer ones go to the last routine in a list built on first use. The
 * portable routine opens that list and the x86 ones follow.
 */
#include "common/Syndrome.h"

#include "common/SyndromeSteps.h"
#include "common/SyndromeX86.h"

#include <vector>

namespace {

using namespace syndrome_detail;

// The portable way: each block's kept bytes are gathered without a branch,
// then taken eight at a time.
Syndrome portableSyndrome(const char* text, int32_t length) {
    // Repeated here because callers of syndromeMethods reach this routine directly; a length of
    // zero or less falls through to syndromeByBlocks, which returns 0xFFFFFFFF.
    if (length > 0 && length <= shortText)
        return stepSkipping(0xFFFFFFFFu, reinterpret_cast<const unsigned char*>(text), static_cast<std::size_t>(length));
    return syndromeByBlocks(text, length, gatherKept);
}

std::vector<SyndromeMethod> findMethods() {
    std::vector<SyndromeMethod> methods{{"portable", portableSyndrome}};
    for (const SyndromeMethod& m : x86SyndromeMethods())
        methods.push_back(m);
    return methods;
}

const std::vector<SyndromeMethod>& methodList() {
    static const std::vector<SyndromeMethod> methods = findMethods();
    return methods;
}

}  // namespace

std::span<const SyndromeMethod> syndromeMethods() {
    return methodList();
}

Syndrome computeSyndrome(const char* text, int32_t length) {
    if (length <= shortText)
        return length <= 0 ? 0xFFFFFFFFu
                           : stepSkipping(0xFFFFFFFFu, reinterpret_cast<const unsigned char*>(text),
                                          static_cast<std::size_t>(length));
    // Chosen once; when no x86 routine was added, back() is the portable one.
    static const auto chosen = methodList().back().compute;
    return chosen(text, length);
}
