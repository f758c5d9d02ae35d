// Counters kept in the preferences (plays, completed levels, eat scenes reached) grow
// by one per event. A stored value may be anything, so the step stops at the largest
// int instead of wrapping round to a negative count.
#pragma once
#include <limits>

inline int SaturatingIncrement(int value) { return value < std::numeric_limits<int>::max() ? value + 1 : value; }
