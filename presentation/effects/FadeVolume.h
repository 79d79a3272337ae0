#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/BoxCollider.h"

namespace corvane {

// A box region with a colour and a soft edge: receivers inside tint an overlay with the colour, at the opacity
// the falloff gives at their position.
class FadeVolume : public platform::Behaviour {
public:
    // Its centre and size, in the volume's local space, are the inner box.
    platform::Ref<platform::BoxCollider> InnerBox;
    // Full size of the outer box, centred on the inner box, in the volume's local units.
    platform::Vector3 OuterSize = platform::Vector3(3.0f, 7.0f, 3.0f);
    platform::Color Color;

    const platform::Color& color() const { return Color; }

    // Per axis, 0 at the inner half-extent rising to 1 at the outer one; the smallest axis wins, clamped to
    // [0, 1]. So the result is 0 while the point lies within the inner extent on any axis, and 1 only beyond
    // the outer extent on all three. An axis whose outer size does not exceed the inner size is a hard edge: 0
    // within the inner half-extent, 1 beyond it. A point that is not finite on some axis gives 0. A missing inner
    // box is a null-reference error.
    float Falloff(const platform::Vector3& worldPoint) const;

    static float Remap(float value, const platform::Vector2& from, const platform::Vector2& to) {
        return (to.y - to.x) * (value - from.x) / (from.y - from.x) + to.x;
    }
};

}  // namespace corvane
