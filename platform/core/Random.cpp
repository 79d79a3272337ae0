/*
 * Draws random numbers from one shared generator state, so every call to value or Range moves the
 * same sequence on and the order of calls decides the results.
 */
#include "platform/core/Random.h"

#include "platform/core/StaticState.h"

namespace corvane::platform {

namespace {
// xorshift128, as small engines use: fast, repeatable, good enough for gameplay draws.
struct RandomState {
    std::uint32_t x = 123456789u, y = 362436069u, z = 521288629u, w = 88675123u;

    // The added 1 keeps x and y from both being zero (seed 0 gives y = 1); an all-zero state would
    // yield zeros forever.
    void Seed(std::uint32_t seed) {
        x = seed;
        y = x * 1812433253u + 1u;
        z = y * 1812433253u + 1u;
        w = z * 1812433253u + 1u;
    }
    std::uint32_t Next() {
        const std::uint32_t t = x ^ (x << 11u);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19u) ^ t ^ (t >> 8u);
        return w;
    }
};

RandomState& State() {
    static StaticHolder<RandomState> holder;
    return holder.Get();
}
}  // namespace

void Random::InitState(std::uint32_t seed) {
    State().Seed(seed);
}

float Random::value() {
    // 23 bits spread over [0, 1] with both ends reachable.
    return static_cast<float>(State().Next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

int Random::Range(int min, int max) {
    // Returns without a draw and avoids a modulo by zero.
    if (min == max) {
        return min;
    }
    const auto span = static_cast<std::uint32_t>(max > min ? max - min : min - max);
    const auto offset = static_cast<int>(State().Next() % span);
    // Range(5, 2) has span 3 and gives 5, 4 or 3.
    return max > min ? min + offset : min - offset;
}

}  // namespace corvane::platform
