/*
 * Stores a volume's weight clamped to its range: 1.5 becomes 1.
 */
#include "platform/render/Volume.h"

#include "platform/math/Mathf.h"

namespace corvane::platform {

void Volume::SetWeight(float weight) {
    weight_ = Mathf::Clamp01(weight);
}

}  // namespace corvane::platform
