/*
 * Keeps a piece without collision until Break turns it into a moving body, pushes it and starts
 * its fade. Awake must run before Break, because it looks up the body and collider that Break uses
 * without checking. The fade is a tween sequence held in the runtime state, and its completion
 * destroys the piece.
 */
#include "puzzle/explosives/ShatterPiece.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/ForceMode.h"
#include "platform/render/Renderer.h"
#include "platform/tween/MaterialTweens.h"
#include "platform/tween/Tweens.h"

namespace corvane {

using namespace corvane::platform;

void ShatterPiece::Awake() {
    PieceBody = GetComponent<Rigidbody>();
    PieceCollider = GetComponent<Collider>();
    if (PieceCollider) {
        PieceCollider->SetEnabled(false);
    }
}

Vector3 ShatterPiece::BlastPoint(const Vector3& origin) const {
    const Vector3 parent = transform()->parent()->position();
    // The piece must have a parent. An origin at height 2 and a parent at height 6 give 2 + 0.75 *
    // 4 = 5.
    return {origin.x, origin.y + kBlastHeightShare * (parent.y - origin.y), origin.z};
}

void ShatterPiece::Break(const Vector3& origin, float radius) {
    PieceBody->SetIsKinematic(false);
    PieceCollider->SetEnabled(true);
    // The default limits of 10 and 20 become a force between 10000 and 20000.
    const float force = Random::Range(ForceMin, ForceMax) * kForceUnit;
    PieceBody->AddExplosionForce(force, BlastPoint(origin), 2.0f * radius, 0.0f, ForceMode::Force);
    Fade();
}

void ShatterPiece::Fade() {
    const Ref<GameObject> piece = gameObject();
    const Ref<Renderer> renderer = GetComponent<Renderer>();
    if (!renderer) {
        Destroy(piece, kNoRendererLifetime);
        return;
    }
    const Ref<Material> material = renderer->material();
    Sequence fade = Tweens::NewSequence();
    if (FadeColour) {
        const auto colour =
            TweenColor(material, Color(0.0f, 0.0f, 0.0f, 0.0f), kFadeColourProperty, kColourFadeSeconds);
        if (!colour.IsEmpty()) {
            fade.Append(colour);
        }
    }
    auto dissolve = TweenFloat(material, 1.0f, kDissolveProperty, kDissolveSeconds);
    // The interval follows the colour fade, so the whole takes 2 + 1 + 3 = 6 seconds with it and 4
    // without.
    fade.AppendInterval(kDissolveDelay);
    if (!dissolve.IsEmpty()) {
        fade.Append(dissolve.SetEase(Ease::Linear));
    }
    // Whichever fade of the piece completes first takes it out of play.
    fade.OnComplete([piece] {
        // The piece may already be gone by now, so the captured reference is checked.
        if (piece) {
            Destroy(piece);
        }
    });
    runtime_->fades.emplace_back(fade);
}

}  // namespace corvane
