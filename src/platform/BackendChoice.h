#pragma once
// Choosing the back end at start from MARBLISK_BACKEND.

#include <memory>
#include <string>

#include "platform/PlatformBackend.h"

// "headless" gives the headless back end configured from the environment;
// otherwise the SDL window is opened, and when no display answers the
// headless back end stands in for it. An unknown name gives a notice on
// standard error and the window is tried.
std::unique_ptr<PlatformBackend> createBackendFromEnvironment();

// Why the window could not be opened, when the headless back end was chosen
// only because no display answered; empty otherwise. The start-up decides
// what to say about it, since only it knows whether the run can do without
// a display.
const std::string& displayFallbackReason();

// True when no key can ever reach the run: the headless back end was chosen
// and has no input script. Valid once the back end has been chosen.
bool backendTakesNoInput();
