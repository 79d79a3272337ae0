#pragma once

#include <vector>

#include "foundation/core/OwnedTween.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Sequence.h"

namespace corvane {

// One loose piece of a breakable: held in place and without collision until it breaks, then a free body
// pushed away from the blast that fades and disappears.
class ShatterPiece : public platform::Behaviour {
public:
    static constexpr const char* kFadeColourProperty = "_FadeColor";
    static constexpr const char* kDissolveProperty = "_Dissolve";
    static constexpr float kColourFadeSeconds = 2.0f;
    static constexpr float kDissolveDelay = 1.0f;
    static constexpr float kDissolveSeconds = 3.0f;
    static constexpr float kNoRendererLifetime = 5.0f;
    static constexpr float kForceUnit = 1000.0f;
    static constexpr float kBlastHeightShare = 0.75f;

    platform::Ref<platform::Rigidbody> PieceBody;
    float ForceMin = 10.0f;  // thousands of force units
    float ForceMax = 20.0f;
    platform::Ref<platform::Collider> PieceCollider;
    bool FadeColour = true;

    // Frees the piece and pushes it away from `origin` with an explosion of twice `radius`, then fades it out.
    void Break(const platform::Vector3& origin, float radius);
    // Where the push comes from: the origin raised or lowered three quarters of the way to the parent's height.
    platform::Vector3 BlastPoint(const platform::Vector3& origin) const;

    void Awake() override;

private:
    struct Runtime {
        // Each fade's completion reaches the piece's object, so the fades end with the piece.
        std::vector<OwnedTween<platform::Sequence>> fades;
    };

    void Fade();

    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
