#pragma once

#include "foundation/core/OwnedTween.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Subscription.h"
#include "platform/core/Transform.h"
#include "platform/math/AnimationCurve.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Volume.h"
#include "platform/sound/SoundEvent.h"
#include "platform/tween/Tween.h"
#include "player/exchange/TrackedObjectSet.h"

namespace corvane {

class Exchanger;

// The exchange tool's state on the player's body, shown on two materials: marks fade a value in and out, a
// disabled tool zeroes a value, an enter zone plays particles, and the level's activation fades in colour,
// value and a post-processing weight. The latest initialised visual is the current one.
class BodyStateVisual : public platform::Behaviour {
public:
    static constexpr const char* kColorProperty = "_StateColor";
    // Shared with the blink visual's clear float.
    static constexpr const char* kStateProperty = "_Clear";
    static constexpr const char* kMarkProperty = "_Marked";

    static int ColorPropertyId();
    static int StatePropertyId();
    // The visual of the latest Init; a destroyed one reads as empty until a later Init replaces it.
    static platform::Ref<BodyStateVisual> Current();

    // Runtime, set by Init; a copy starts without.
    platform::ResetOnCopy<platform::Ref<TrackedObjectSet>> Selection;
    platform::ResetOnCopy<platform::Ref<corvane::Exchanger>> Exchanger;
    // Configuration.
    platform::Ref<platform::Renderer> Renderer;
    int FirstMaterialIndex = 0;
    int SecondMaterialIndex = 1;
    platform::Ref<platform::Transform> Anchor;
    float MarkDelay = 0.1f;
    float MarkDuration = 0.2f;
    platform::Ref<platform::ParticleSystem> ZoneParticles;
    float ActivationDuration = 10.0f;
    float ActivationDelay = 7.0f;
    platform::AnimationCurve ActivationCurve;
    platform::Ref<platform::Volume> ActivationVolume;
    platform::SoundEvent ActivationSound;
    // Runtime.
    platform::ResetOnCopy<platform::Ref<platform::Material>> FirstMaterial;
    platform::ResetOnCopy<platform::Ref<platform::Material>> SecondMaterial;
    OwnedTween<> MarkTween;

    // Subscribes to the tool, the selection, the enter zones and the activation, becomes current, takes its
    // two materials and shows a tool that is already off. A missing tool or selection is a null-reference
    // error; a material index outside the renderer's materials an index error.
    void Init(const platform::Ref<TrackedObjectSet>& selection, const platform::Ref<corvane::Exchanger>& exchanger);

    void OnExchangerDisabled();
    void OnMarked(TrackedObjectSet::MemberView objects);
    void OnUnmarked(TrackedObjectSet::MemberView objects);
    void OnZoneTriggered();
    // The three fades are neither kept nor stopped.
    void OnActivated();

private:
    void FadeMark(float value);

    platform::SubscriptionList subscriptions_;
};

}  // namespace corvane
