// Instantiate copies an effect with its copy constructor: every configuration field must arrive in the copy,
// and none of the original's run-time state.
#include <gtest/gtest.h>

#include "foundation/tags/Tag.h"
#include "platform/core/Instantiate.h"
#include "platform/core/ScriptableObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Shader.h"
#include "platform/render/Volume.h"
#include "platform/tween/Tweens.h"
#include "player/camera/CameraLook.h"
#include "player/exchanger/Exchanger.h"
#include "presentation/effects/BlinkVisual.h"
#include "presentation/effects/BodyStateVisual.h"
#include "presentation/effects/FadingLightningBeam.h"
#include "presentation/effects/GhostCopyEffect.h"
#include "presentation/effects/ZapEffect.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class EffectCopyTest : public EngineFixture {
protected:
    // A prefab that never runs: configured on an inactive object, so neither it nor its copy wakes.
    template <class T>
    Ref<T> MakePrefab() {
        auto object = MakeObject("Prefab");
        object->SetActive(false);
        return object->AddComponent<T>();
    }

    // Objects outside the prefab, so the copy's references point at the same ones.
    Ref<GameObject> scene = MakeObject("Scene");
    Ref<MeshRenderer> renderer = scene->AddComponent<MeshRenderer>();
    Ref<Exchanger> exchanger = MakeComponent<Exchanger>("Player");
    Ref<TrackedObjectSet> selection = MakeComponent<TrackedObjectSet>("Selection");
};

TEST_F(EffectCopyTest, BodyStateVisualAndZapEffectTakeTheirConfigurationButNotTheirBinding) {
    auto visual = MakePrefab<BodyStateVisual>();
    visual->Renderer = renderer;
    visual->FirstMaterialIndex = 3;
    visual->SecondMaterialIndex = 4;
    visual->Anchor = scene->transform();
    visual->MarkDelay = 1.0f;
    visual->MarkDuration = 2.0f;
    visual->ZoneParticles = scene->AddComponent<ParticleSystem>();
    visual->ActivationDuration = 3.0f;
    visual->ActivationDelay = 4.0f;
    visual->ActivationCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
    visual->ActivationVolume = scene->AddComponent<Volume>();
    visual->ActivationSound = SoundEvent("Activation");
    visual->Selection = selection;
    visual->Exchanger = exchanger;
    visual->FirstMaterial = Material::Create(Shader::Create("Plain", {}));
    visual->SecondMaterial = visual->FirstMaterial;
    auto visualCopy = Instantiate(visual);
    EXPECT_TRUE(visualCopy->Renderer == renderer);
    EXPECT_EQ(visualCopy->FirstMaterialIndex, 3);
    EXPECT_EQ(visualCopy->SecondMaterialIndex, 4);
    EXPECT_TRUE(visualCopy->Anchor == scene->transform());
    EXPECT_EQ(visualCopy->MarkDelay, 1.0f);
    EXPECT_EQ(visualCopy->MarkDuration, 2.0f);
    EXPECT_TRUE(visualCopy->ZoneParticles == visual->ZoneParticles);
    EXPECT_EQ(visualCopy->ActivationDuration, 3.0f);
    EXPECT_EQ(visualCopy->ActivationDelay, 4.0f);
    EXPECT_EQ(visualCopy->ActivationCurve.keys().size(), 2u);
    EXPECT_TRUE(visualCopy->ActivationVolume == visual->ActivationVolume);
    EXPECT_EQ(visualCopy->ActivationSound.Name(), "Activation");
    EXPECT_FALSE(visualCopy->Selection);
    EXPECT_FALSE(visualCopy->Exchanger);
    EXPECT_FALSE(visualCopy->FirstMaterial);
    EXPECT_FALSE(visualCopy->SecondMaterial);

    auto zap = MakePrefab<ZapEffect>();
    auto rig = MakeComponent<CameraLook>("Rig");
    zap->RaySource = Ref<IRaySource>(rig.Get());
    zap->BeamPrefab = MakeObject("Beam");
    zap->ImpactPrefab = MakeObject("Impact");
    zap->BeamOrigin = scene->transform();
    zap->GhostTag = ScriptableObject::CreateInstance<Tag>("Ghost");
    zap->ZapSound = SoundEvent("Zap");
    zap->ImpactSound = SoundEvent("Impact");
    zap->Init(exchanger);
    auto zapCopy = Instantiate(zap);
    EXPECT_TRUE(zapCopy->RaySource.Value() == rig.Get());
    EXPECT_TRUE(zapCopy->BeamPrefab == zap->BeamPrefab);
    EXPECT_TRUE(zapCopy->ImpactPrefab == zap->ImpactPrefab);
    EXPECT_TRUE(zapCopy->BeamOrigin == scene->transform());
    EXPECT_TRUE(zapCopy->GhostTag == zap->GhostTag);
    EXPECT_EQ(zapCopy->ZapSound.Name(), "Zap");
    EXPECT_EQ(zapCopy->ImpactSound.Name(), "Impact");
    EXPECT_FALSE(zapCopy->exchanger());
    EXPECT_EQ(exchanger->Fired.Count(), 1u) << "the copy follows no shots of the original's tool";
}

TEST_F(EffectCopyTest, GhostBeamAndBlinkTakeTheirConfigurationButNotTheirTweens) {
    auto ghost = MakePrefab<GhostCopyEffect>();
    ghost->TimingSettings = ScriptableObject::CreateInstance<ExchangeEffectSettings>("Timing");
    ghost->GhostPrefab = MakeObject("Ghost");
    ghost->GhostSound = SoundEvent("Ghost");
    ghost->Spawned.Add(static_cast<const void*>(this), [] {});
    auto ghostCopy = Instantiate(ghost);
    EXPECT_TRUE(ghostCopy->TimingSettings == ghost->TimingSettings);
    EXPECT_TRUE(ghostCopy->GhostPrefab == ghost->GhostPrefab);
    EXPECT_EQ(ghostCopy->GhostSound.Name(), "Ghost");
    EXPECT_FALSE(ghostCopy->Spawned.HasHandlers());

    auto beam = MakePrefab<FadingLightningBeam>();
    beam->PointsPerUnit = 3.0f;
    beam->BeamLine = scene->AddComponent<LineRenderer>();
    beam->FadeCurve = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    beam->FadeDuration = 2.0f;
    beam->FadeTween = Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 5.0f);
    auto beamCopy = Instantiate(beam);
    EXPECT_EQ(beamCopy->PointsPerUnit, 3.0f);
    EXPECT_TRUE(beamCopy->BeamLine == beam->BeamLine);
    EXPECT_EQ(beamCopy->FadeCurve.keys().size(), 2u);
    EXPECT_EQ(beamCopy->FadeDuration, 2.0f);
    EXPECT_FALSE(beamCopy->FadeTween.IsActive());

    auto blink = MakePrefab<BlinkVisual>();
    blink->AppearDelay = 1.0f;
    blink->DisappearDelay = 2.0f;
    blink->FadeDuration = 3.0f;
    blink->ClearDuration = 4.0f;
    blink->Renderer = renderer;
    blink->Tween = Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 5.0f);
    auto blinkCopy = Instantiate(blink);
    EXPECT_EQ(blinkCopy->AppearDelay, 1.0f);
    EXPECT_EQ(blinkCopy->DisappearDelay, 2.0f);
    EXPECT_EQ(blinkCopy->FadeDuration, 3.0f);
    EXPECT_EQ(blinkCopy->ClearDuration, 4.0f);
    EXPECT_TRUE(blinkCopy->Renderer == renderer);
    EXPECT_FALSE(blinkCopy->Tween.IsActive());
    EXPECT_TRUE(blink->Tween.IsActive());
}

}  // namespace
}  // namespace corvane::testing
