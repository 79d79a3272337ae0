/*
 * Passes each draw straight to the engine's generator and keeps no state of its own.
 */
#include "foundation/utilities/RandomSource.h"

#include "platform/core/Random.h"

namespace corvane {

int RandomSource::Range(int min, int maxExclusive) {
    return platform::Random::Range(min, maxExclusive);
}

}  // namespace corvane
