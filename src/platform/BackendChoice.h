#pragma once
// Choosing the back end at start from MARBLISK_BACKEND.

#include <memory>

#include "platform/PlatformBackend.h"

// "headless" (and, until a window back end exists, no value at all) gives the
// headless back end configured from the environment. An unknown name gives a
// notice on standard error and the headless back end.
std::unique_ptr<PlatformBackend> createBackendFromEnvironment();
