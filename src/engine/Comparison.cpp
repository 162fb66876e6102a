#include "engine/Comparison.h"

constinit Comparison theComparison;
