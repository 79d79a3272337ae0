/*
 * Init wires the visual to its event sources, publishes it in a static slot and picks two
 * materials from the renderer; the handlers then write to those materials. The first material
 * carries only the activation colour, while the second holds the state float and the mark float.
 * The handlers need the materials Init takes, so Init has to come before any of them.
 */
#include "presentation/effects/BodyStateVisual.h"

#include <string>

#include "foundation/materials/ShaderPropertyId.h"
#include "platform/core/Errors.h"
#include "platform/core/StaticState.h"
#include "platform/tween/MaterialTweens.h"
#include "platform/tween/Tweens.h"
#include "player/exchanger/Exchanger.h"
#include "presentation/effects/ActivationSequence.h"
#include "puzzle/zones/EnterZone.h"

namespace corvane {

using namespace corvane::platform;

namespace {
// The one storage place behind Current, created on first use; Init writes it through the returned
// reference.
Ref<BodyStateVisual>& CurrentSlot() {
    static StaticHolder<Ref<BodyStateVisual>> current;
    return *current;
}

// Checks the index before the cast to an unsigned type: with two materials, 0 and 1 pass, while -1
// and 2 throw.
Ref<Material> MaterialAt(std::vector<Ref<Material>> materials, int index) {
    if (index < 0 || index >= static_cast<int>(materials.size())) {
        throw IndexOutOfRangeError("Material index " + std::to_string(index) + " is outside the renderer's " +
                                   std::to_string(materials.size()) + " materials.");
    }
    return materials[static_cast<std::size_t>(index)];
}
}  // namespace

int BodyStateVisual::ColorPropertyId() {
    return ShaderPropertyId<kColorProperty>();
}

int BodyStateVisual::StatePropertyId() {
    return ShaderPropertyId<kStateProperty>();
}

Ref<BodyStateVisual> BodyStateVisual::Current() {
    return CurrentSlot();
}

void BodyStateVisual::Init(const Ref<TrackedObjectSet>& selection, const Ref<corvane::Exchanger>& exchanger) {
    Selection = selection;
    Exchanger = exchanger;
    // Drops the subscriptions of an earlier Init, so a repeated call does not make each event run
    // its handler twice.
    subscriptions_.Clear();
    subscriptions_ += Exchanger->Disabled.Subscribe(this, &BodyStateVisual::OnExchangerDisabled);
    subscriptions_ += Selection->Added.Subscribe(this, &BodyStateVisual::OnMarked);
    subscriptions_ += Selection->Removed.Subscribe(this, &BodyStateVisual::OnUnmarked);
    subscriptions_ += EnterZone::ZoneTriggered.Subscribe(this, &BodyStateVisual::OnZoneTriggered);
    subscriptions_ += ActivationSequence::Activated.Subscribe(this, &BodyStateVisual::OnActivated);
    // The latest spawn's visual wins: an earlier one may belong to a scene that is being unloaded.
    CurrentSlot() = Ref<BodyStateVisual>(this);
    const std::vector<Ref<Material>> materials = Renderer->materials();
    FirstMaterial = MaterialAt(materials, FirstMaterialIndex);
    SecondMaterial = MaterialAt(materials, SecondMaterialIndex);
    // A tool switched off before the subscription will not raise Disabled for this visual, so its
    // state is applied by hand. This must follow the material lookup, because the handler writes
    // to the second material.
    if (!Exchanger->enabled()) {
        OnExchangerDisabled();
    }
}

void BodyStateVisual::OnExchangerDisabled() {
    SecondMaterial->SetFloat(StatePropertyId(), 0.0f);
}

void BodyStateVisual::OnMarked(TrackedObjectSet::MemberView) {
    FadeMark(1.0f);
}

void BodyStateVisual::OnUnmarked(TrackedObjectSet::MemberView) {
    FadeMark(0.0f);
}

// With the default timing the float starts to move 0.1 seconds after the mark changes and reaches
// its value at 0.3 seconds.
void BodyStateVisual::FadeMark(float value) {
    MarkTween = TweenFloat(SecondMaterial, value, kMarkProperty, MarkDuration).SetDelay(MarkDelay);
}

void BodyStateVisual::OnZoneTriggered() {
    ZoneParticles->Play(true);
}

void BodyStateVisual::OnActivated() {
    // Red, green and blue are read back and kept, so the tween changes nothing but the alpha, up
    // to 1.
    const Color color = FirstMaterial->GetColor(ColorPropertyId());
    TweenColor(FirstMaterial, Color(color.r, color.g, color.b, 1.0f), ColorPropertyId(), ActivationDuration)
        .SetEase(ActivationCurve);
    // Brings back the float that a disabled tool set to 0. By default it waits 7 seconds and runs
    // for 1, so it ends at 8 seconds, before the 10-second colour fade.
    TweenFloat(SecondMaterial, 1.0f, StatePropertyId(), 1.0f).SetDelay(ActivationDelay);
    // Checked only here, so without a volume the two material fades above have already started,
    // while the weight fade and the sound never do.
    if (!ActivationVolume) {
        throw NullReferenceError("The body state visual has no activation volume.");
    }
    // The lambdas hold their own reference to the volume and so do not depend on this object's
    // field while the tween runs.
    const Ref<Volume> volume = ActivationVolume;
    Tweens::To([volume] { return volume->weight(); }, [volume](float weight) { volume->SetWeight(weight); }, 1.0f,
               ActivationDuration)
        .SetEase(ActivationCurve)
        .SetTarget(volume);
    ActivationSound.Post(gameObject());
}

}  // namespace corvane
