/*
 * Turns the events of a trigger zone into visuals and sound. Entering and leaving act on the
 * visual found on the collider's own object, while a signal change acts on this switch's sound and
 * indicator. OnEnable gathers the subscriptions in one list and OnDisable drops them together, so
 * enabling again does not handle an event twice.
 */
#include "presentation/effects/VfxZoneSwitch.h"

#include "foundation/materials/ShaderPropertyId.h"
#include "platform/core/GameObject.h"
#include "presentation/effects/VfxStateVisual.h"

namespace corvane {

using namespace corvane::platform;

int VfxZoneSwitch::IndicatorPropertyId() {
    // The state visual's shown float: one name serves both.
    return ShaderPropertyId<VfxStateVisual::kShownProperty>();
}

void VfxZoneSwitch::OnEntered(Collider& collider) {
    const Ref<VfxStateVisual> visual = collider.gameObject()->GetComponent<VfxStateVisual>();
    if (visual) {
        visual->Show(BindTarget);
    }
}

void VfxZoneSwitch::OnLeft(const Ref<Collider>& collider) {
    if (!collider) {
        return;
    }
    const Ref<VfxStateVisual> visual = collider->gameObject()->GetComponent<VfxStateVisual>();
    if (visual) {
        visual->Hide();
    }
}

void VfxZoneSwitch::OnStateChanged(bool on) {
    const SoundEvent& sound = on ? OnSound : OffSound;
    // Posted on this switch's object, not on a collider in the zone.
    sound.Post(gameObject());
    runtime_->indicatorMaterial->SetFloat(IndicatorPropertyId(), on ? 1.0f : 0.0f);
}

void VfxZoneSwitch::OnEnable() {
    zoneEvents_ += Zone->Entered.Subscribe(this, &VfxZoneSwitch::OnEntered);
    zoneEvents_ += Zone->Left.Subscribe(this, &VfxZoneSwitch::OnLeft);
    zoneEvents_ += Zone->StateChanged.Subscribe(this, &VfxZoneSwitch::OnStateChanged);
    // OnStateChanged writes the indicator through this reference.
    runtime_->indicatorMaterial = IndicatorRenderer->material();
}

void VfxZoneSwitch::OnDisable() {
    zoneEvents_.Clear();
}

}  // namespace corvane
