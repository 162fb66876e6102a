#pragma once
// The help panel of the setup screens. The help window belongs to the
// application shell; the setup screens name their panel here and the shell
// installs the hook that hands it on to its help window.

#include <cstdint>
#include <functional>

inline constexpr int32_t setupHelpPanelMenu = 9000;
inline constexpr int32_t setupHelpPanelPrinter = 9100;
inline constexpr int32_t setupHelpPanelKeywords = 9200;

// Receives each panel number a setup screen names; empty until the shell
// sets it.
extern std::function<void(int32_t)> setupHelpPanelHook;

// The panel last named by a setup screen (0 before any).
extern int32_t setupHelpPanel;

// Records the panel and passes it to the hook.
void setSetupHelpPanel(int32_t panel);
