#pragma once
// The ways of computing the Syndrome that use x86 vector instructions, when
// the processor has them; none on other processors.

#include "common/Syndrome.h"

#include <vector>

std::vector<SyndromeMethod> x86SyndromeMethods();
