#pragma once

#include <cstdint>

namespace corvane::platform {

// The engine's global random numbers: seedable, reset to a fixed seed with every new engine so runs repeat.
class Random {
public:
    static void InitState(std::uint32_t seed);
    // In [0, 1], both ends included.
    static float value();
    // In [min, max], both ends included.
    static float Range(float min, float max);
    // In [min, max); equal bounds give min; reversed bounds give a value in (max, min].
    static int Range(int min, int max);
};

}  // namespace corvane::platform
