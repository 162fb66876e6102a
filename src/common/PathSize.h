#pragma once
// Room of a path field: 259 characters and the NUL. The parameter file holds
// three fields of this size, so the size is part of its format.

#include <cstddef>

inline constexpr std::size_t specSize = 260;
