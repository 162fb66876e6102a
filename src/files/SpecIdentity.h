#pragma once
// The identity of a selected name: the Syndrome of the spec text of the last
// FileSpec selected, as the parameter file's identity fields store it.

#include <cstdint>

extern uint32_t specIdentity;

// When specIdentity differs from *saved: stores it there and returns 1;
// else 0.
int32_t specChanged(int32_t* saved);

// When specIdentity differs from *identityField (a settings identity field):
// stores it and sets both display positions of the settings to 0, so the
// results display starts at the top again.
void rememberSpec(int32_t* identityField);
