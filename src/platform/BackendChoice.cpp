#include "platform/BackendChoice.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/HeadlessBackend.h"
#include "platform/SdlBackend.h"

// MARBLISK_BACKEND=headless picks the headless back end; otherwise the program
// opens its SDL window, and falls back to headless when no display can be
// opened, saying so on standard error.
std::unique_ptr<PlatformBackend> createBackendFromEnvironment() {
    const char* name = std::getenv("MARBLISK_BACKEND");
    if (name && std::strcmp(name, "headless") == 0)
        return HeadlessBackend::fromEnvironment();
    if (name && *name && std::strcmp(name, "sdl") != 0)
        std::fprintf(stderr, "marblisk: unknown back end \"%s\" in MARBLISK_BACKEND; trying the window\n", name);
    std::string reason;
    if (auto sdl = createSdlBackend(reason))
        return sdl;
    std::fprintf(stderr, "marblisk: no display (%s); running headless\n", reason.c_str());
    return HeadlessBackend::fromEnvironment();
}
