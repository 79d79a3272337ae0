/*
 * Follows the exchanger's enabled and disabled events to show or hide the crosshair, and while it
 * is shown picks its colour each frame from what the aim ray hits.
 */
#include "player/animation/CrosshairTint.h"

#include <limits>

#include "platform/core/Debug.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "player/exchange/ExchangeableObject.h"
#include "player/exchanger/Exchanger.h"

namespace corvane {

using namespace corvane::platform;

void CrosshairTint::Init(const Ref<Exchanger>& source) {
    exchanger = source;
    // The events report only later changes, so the current state is copied first.
    crosshairImage->SetEnabled(exchanger->enabled());
    // Drops the previous exchanger's subscriptions, so a repeated Init leaves just the new one in
    // control.
    subscriptions_.Clear();
    subscriptions_ += exchanger->Enabled.Subscribe(this, &CrosshairTint::Show);
    subscriptions_ += exchanger->Disabled.Subscribe(this, &CrosshairTint::Hide);
}

void CrosshairTint::Show() {
    crosshairImage->SetEnabled(true);
}

void CrosshairTint::Hide() {
    crosshairImage->SetEnabled(false);
}

bool CrosshairTint::HasRaySource() {
    if (raySource) {
        runtime_->warnedNoRaySource = false;
        return true;
    }
    if (!runtime_->warnedNoRaySource) {
        runtime_->warnedNoRaySource = true;
        Debug::LogWarning(kNoRaySourceWarning, this);
    }
    return false;
}

void CrosshairTint::Update() {
    // A hidden crosshair returns before the source check, so it raises no warning.
    if (!crosshairImage->enabled() || !HasRaySource()) {
        return;
    }
    // White is the default each frame, which removes the tint once the ray leaves the object.
    crosshairImage->SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
    RaycastHit hit;
    if (Physics::Raycast(raySource->GetRay(), hit, std::numeric_limits<float>::max(), rayMask->mask,
                         QueryTriggerInteraction::Ignore) &&
        hit.collider()->GetComponent<ExchangeableObject>()) {
        crosshairImage->SetColor(tintColor);
    }
}

}  // namespace corvane
