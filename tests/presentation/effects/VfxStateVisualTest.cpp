/*
 * Drives a state visual through its flag, its Show and Hide calls and its destruction, reading
 * results from the material, the effect and the log. The constructor builds the object tree while
 * it is inactive, then activates it. Setting the flag starts a timed change of the effect value,
 * which the tests step through with ticks of chosen length. Show and Hide are called directly and
 * act on the effect object, the shown property and the position binders.
 */
#include "presentation/effects/VfxStateVisual.h"

#include <gtest/gtest.h>

#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/VFXPropertyBinder.h"
#include "platform/render/VisualEffectAsset.h"
#include "presentation/effects/PositionPropertyBinder.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class VfxStateVisualTest : public EngineFixture {
protected:
    VfxStateVisualTest() {
        flag = MakeComponent<StateFlag>("Exchanging");
        auto object = MakeObject("Visual");
        // The visual's fields must be set before it wakes, so its object stays inactive until they
        // are.
        object->SetActive(false);
        object->transform()->SetPosition(Vector3(1.0f, 0.0f, 0.0f));
        vfxObject = MakeObject("Vfx", object);
        vfxObject->SetActive(false);
        effect = vfxObject->AddComponent<VisualEffect>();
        effect->SetVisualEffectAsset(
            VisualEffectAsset::Create("Link", {{VfxStateVisual::kSourceBinderProperty, VFXValueType::Vector3, {}},
                                               {VfxStateVisual::kTargetBinderProperty, VFXValueType::Vector3, {}},
                                               {VfxStateVisual::kEffectValueProperty, VFXValueType::Float, {}}}));
        binders = vfxObject->AddComponent<VFXPropertyBinder>();
        auto renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(Material::Create(
            Shader::Create("Vfx", {{VfxStateVisual::kShownProperty}, {VfxStateVisual::kReadyProperty}})));
        visual = object->AddComponent<VfxStateVisual>();
        visual->VfxObject = vfxObject;
        visual->StateSource = flag;
        visual->VfxRenderer = renderer;
        object->SetActive(true);
        // Starting halfway lets a test see both a fall to 0 and a rise to 1.
        visual->SetEffectValue(0.5f);
    }

    float Shown() const { return visual->VfxMaterial()->GetFloat(VfxStateVisual::ShownPropertyId()); }

    Ref<StateFlag> flag;
    Ref<GameObject> vfxObject;
    Ref<VisualEffect> effect;
    Ref<VFXPropertyBinder> binders;
    Ref<VfxStateVisual> visual;
};

TEST_F(VfxStateVisualTest, AwakeMarksTheMaterialReadyAndFindsTheEffect) {
    EXPECT_EQ(visual->VfxMaterial()->GetFloat(VfxStateVisual::ReadyPropertyId()), 1.0f);
    // Only VfxObject was assigned, so the visual has to find the effect on that object although it
    // is inactive.
    EXPECT_EQ(visual->Effect(), effect);
}

TEST_F(VfxStateVisualTest, TheFlagOnFadesTheEffectValueDownAndEverySetRestartsTheTween) {
    flag->SetValue(true);
    EXPECT_TRUE(log().Contains(LogType::Log, VfxStateVisual::kTurnedOnText));
    TickSeconds(0.0625f);
    EXPECT_GT(visual->EffectValue(), 0.0f);
    const Tween first = visual->StateTween();
    flag->SetValue(true);  // the same value still counts
    EXPECT_FALSE(first.IsActive());
    Tick(1, 0.25f);  // a long frame past the end
    EXPECT_EQ(visual->EffectValue(), 0.0f);
}

TEST_F(VfxStateVisualTest, TheFlagOffDropsTheValueToZeroHoldsThenRisesToOne) {
    flag->SetValue(false);
    EXPECT_EQ(visual->EffectValue(), 0.0f);
    EXPECT_TRUE(log().Contains(LogType::Log, VfxStateVisual::kTurnedOffText));
    // The waits add up: still 0 after 0.09375 s, above 0 after 0.125 s, and the last frame makes
    // 0.25 s, by which the rise is over.
    TickSeconds(0.09375f);
    EXPECT_EQ(visual->EffectValue(), 0.0f) << "held through the delay";
    TickSeconds(0.03125f);
    EXPECT_GT(visual->EffectValue(), 0.0f);
    Tick(1, 0.125f);
    EXPECT_EQ(visual->EffectValue(), 1.0f);

    flag->SetValue(false);
    // The set dropped the value to 0 again, so reaching 1 needs the time left over from the delay
    // to count towards the fade within the same frame.
    Tick(1, 0.3f);  // one long frame through delay and fade
    EXPECT_EQ(visual->EffectValue(), 1.0f);
}

TEST_F(VfxStateVisualTest, ShowBindsTwoMoreBindersEachTimeAndHideHidesTheObject) {
    auto target = MakeObject("Target")->transform();
    target->SetPosition(Vector3(0.0f, 3.0f, 0.0f));
    visual->Show(target);
    EXPECT_TRUE(vfxObject->activeSelf());
    EXPECT_EQ(Shown(), 1.0f);
    EXPECT_EQ(binders->GetPropertyBinders<PositionPropertyBinder>().size(), 2u);
    Tick();
    EXPECT_EQ(effect->GetVector3(VfxStateVisual::kSourceBinderProperty), Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(effect->GetVector3(VfxStateVisual::kTargetBinderProperty), Vector3(0.0f, 3.0f, 0.0f));

    // Show does not reuse binders: a second call for the same target adds another pair, 2 + 2 = 4.
    visual->Show(target);
    EXPECT_EQ(binders->GetPropertyBinders<PositionPropertyBinder>().size(), 4u);
    visual->Hide();
    EXPECT_FALSE(vfxObject->activeSelf());
    EXPECT_EQ(Shown(), 0.0f);
}

TEST_F(VfxStateVisualTest, DestroyingTheVisualMidTweenOrTheFlagFirstIsQuiet) {
    flag->SetValue(false);
    Destroy(visual->gameObject());
    // Half a second outlasts the delay and the fade, so a tween still alive would have touched the
    // dead visual by now.
    TickSeconds(0.5f);
    EXPECT_EQ(log().Count(LogType::Exception), 0);
    EXPECT_FALSE(flag->Changed.HasHandlers()) << "its subscription ended with it";
}

}  // namespace
}  // namespace corvane::testing
