#pragma once

#include "foundation/utilities/IRandomSource.h"

namespace corvane {

// Draws from the engine's global random generator.
class RandomSource final : public IRandomSource {
public:
    int Range(int min, int maxExclusive) override;
};

}  // namespace corvane
