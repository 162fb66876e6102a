#include "platform/BackendChoice.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/HeadlessBackend.h"

std::unique_ptr<PlatformBackend> createBackendFromEnvironment() {
    const char* name = std::getenv("MARBLISK_BACKEND");
    if (name && *name && std::strcmp(name, "headless") != 0)
        std::fprintf(stderr, "marblisk: unknown back end \"%s\" in MARBLISK_BACKEND; running headless\n", name);
    return HeadlessBackend::fromEnvironment();
}
