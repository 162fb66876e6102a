/*
 * Picks one back end from environment variables and records the outcome in two file-level
 * variables, which the query functions read afterwards. Each new choice resets both before
 * anything is tried, so an earlier result does not linger.
 */
#include "platform/BackendChoice.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/HeadlessBackend.h"
#include "platform/SdlBackend.h"

namespace {

std::string fallbackReason;
bool headlessChosen = false;

bool hasInputScript() {
    const char* script = std::getenv("MARBLISK_SCRIPT");
    return script != nullptr && script[0] != '\0';
}

}  // namespace

std::unique_ptr<PlatformBackend> createBackendFromEnvironment() {
    fallbackReason.clear();
    // Assumed until the SDL window really opens, since the requested and the fallback path both
    // return a headless back end.
    headlessChosen = true;
    const char* name = std::getenv("MARBLISK_BACKEND");
    if (name && std::strcmp(name, "headless") == 0)
        return HeadlessBackend::fromEnvironment();
    if (name && *name && std::strcmp(name, "sdl") != 0)
        std::fprintf(stderr, "marblisk: unknown back end \"%s\" in MARBLISK_BACKEND; trying the window\n", name);
    std::string reason;
    if (auto sdl = createSdlBackend(reason)) {
        headlessChosen = false;
        return sdl;
    }
    fallbackReason = reason.empty() ? "the window could not be opened" : reason;
    return HeadlessBackend::fromEnvironment();
}

const std::string& displayFallbackReason() { return fallbackReason; }

bool backendTakesNoInput() { return headlessChosen && !hasInputScript(); }
