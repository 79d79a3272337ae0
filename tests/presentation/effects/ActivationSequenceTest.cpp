/*
 * Runs an activation sequence against real components and checks its steps, their order and where
 * it stops on failure. The order matters because a step that throws leaves the earlier ones done:
 * the achievement and the hidden barrier come before the animator, then the two binders are added,
 * then the effect is shown, and the static Activated event comes last. The second binder needs the
 * anchor of the current body visual, which the tests provide by initialising one or more visuals
 * beforehand.
 */
#include "presentation/effects/ActivationSequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/levels/LevelStarted.h"
#include "platform/core/Errors.h"
#include "platform/core/ScriptableObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/sound/SoundBank.h"
#include "platform/store/StoreTestView.h"
#include "player/exchanger/Exchanger.h"
#include "player/exchanger/ExchangerActivator.h"
#include "presentation/effects/BodyStateVisual.h"
#include "presentation/effects/PositionPropertyBinder.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class ActivationSequenceTest : public EngineFixture {
protected:
    ActivationSequenceTest() {
        SoundBank::RegisterEvent("Play_Activation", 1);
        auto root = MakeObject("Activation");
        root->transform()->SetPosition({1, 2, 3});
        sequence = root->AddComponent<ActivationSequence>();
        sequence->HiddenObject = MakeObject("Barrier");
        sequence->ExchangerActivator = MakeComponent<ExchangerActivator>("Activator");
        sequence->Animator = MakeComponent<Animator>("Machine");
        auto effectObject = MakeObject("Burst");
        // The effect starts hidden, so finding it active later proves that the sequence showed it.
        effectObject->SetActive(false);
        sequence->Effect = effectObject->AddComponent<VisualEffect>();
        effectObject->AddComponent<VFXPropertyBinder>();
        sequence->Achievement = ScriptableObject::CreateInstance<Achievement>("Activated", "ACH_ACTIVATED");
        // Stores the effect's state at the moment of the event, so one vector tells both how often
        // Activated was raised and whether the effect was visible by then.
        ActivationSequence::Activated.Add(
            this, [this] { activatedWhileEffectShown.push_back(sequence->Effect->gameObject()->activeSelf()); });
    }
    // The event is static and outlives the fixture, so a handler left behind would run with a
    // dangling this in a later test.
    ~ActivationSequenceTest() override { ActivationSequence::Activated.Remove(this); }

    // A body visual initialised as the spawner does it, with its anchor at the given height.
    Ref<BodyStateVisual> SpawnBodyVisual(float anchorHeight) {
        auto rig = MakeObject("Rig");
        auto visual = rig->AddComponent<BodyStateVisual>();
        auto renderer = rig->AddComponent<MeshRenderer>();
        auto shader = Shader::Create("Body");
        // Init looks up its materials by index and throws when one is out of range, so the
        // renderer carries two.
        renderer->SetSharedMaterials({Material::Create(shader), Material::Create(shader)});
        visual->Renderer = renderer;
        visual->Anchor = MakeObject("Anchor", rig)->transform();
        visual->Anchor->SetPosition({0, anchorHeight, 0});
        visual->ActivationVolume = rig->AddComponent<Volume>();
        visual->ActivationSound = SoundEvent("Play_Activation");
        // Init comes after the fields are filled and makes this visual the current one, replacing
        // any spawned before it.
        visual->Init(MakeComponent<TrackedObjectSet>("Selection"), MakeComponent<Exchanger>("Player"));
        return visual;
    }

    std::vector<Ref<PositionPropertyBinder>> Binders() {
        return sequence->Effect->gameObject()->GetComponents<PositionPropertyBinder>();
    }

    Ref<ActivationSequence> sequence;
    std::vector<bool> activatedWhileEffectShown;
};

TEST_F(ActivationSequenceTest, ATrueSignalRunsEveryStepAndRaisesActivatedLast) {
    SpawnBodyVisual(1.0f);
    auto current = SpawnBodyVisual(2.0f);
    // A false signal must not start the sequence.
    sequence->OnSignal(false);
    EXPECT_TRUE(activatedWhileEffectShown.empty());

    sequence->OnSignal(true);
    EXPECT_TRUE(StoreTestView::IsAchievementSet("ACH_ACTIVATED"));
    EXPECT_FALSE(sequence->HiddenObject->activeSelf());
    // The activator's log line serves as the evidence that its countdown was started.
    EXPECT_TRUE(log().Contains(LogType::Log, "[Exchanger] Enabling the exchanger in 10.00 s."));
    EXPECT_TRUE(sequence->Animator->GetBool(ActivationSequence::TriggerHash()));
    EXPECT_EQ(activatedWhileEffectShown, (std::vector<bool>{true}));

    auto binders = Binders();
    // The order of the binders is fixed: the sequence's own transform first, the body's anchor
    // second.
    ASSERT_EQ(binders.size(), 2u);
    EXPECT_EQ(binders[0]->Property.name(), ActivationSequence::kSourceProperty);
    EXPECT_TRUE(binders[0]->Target == sequence->transform());
    EXPECT_EQ(binders[1]->Property.name(), ActivationSequence::kBodyProperty);
    EXPECT_TRUE(binders[1]->Target == current->Anchor) << "the latest spawn's body";

    // A second run is not blocked and does not reuse the binders: two more are added, making four,
    // and the event is raised again.
    sequence->Activate();
    EXPECT_EQ(Binders().size(), 4u);
    EXPECT_EQ(activatedWhileEffectShown.size(), 2u);
}

TEST_F(ActivationSequenceTest, WithoutALiveBodyVisualTheSequenceStopsAfterAddingTheBinders) {
    auto visual = SpawnBodyVisual(1.0f);
    // The destroyed visual no longer counts as current, so there is no anchor for the second
    // binder to take.
    DestroyImmediate(visual->gameObject());
    EXPECT_THROW(sequence->Activate(), NullReferenceError);
    EXPECT_FALSE(sequence->HiddenObject->activeSelf());
    // Both binders exist although the second got no target: the failure comes after adding them
    // and before the effect is shown.
    EXPECT_EQ(Binders().size(), 2u);
    EXPECT_FALSE(sequence->Effect->gameObject()->activeSelf());
    EXPECT_TRUE(activatedWhileEffectShown.empty());
}

TEST_F(ActivationSequenceTest, AMissingFieldStopsAtItsStepAfterTheStepsBefore) {
    SpawnBodyVisual(1.0f);
    // The animator step sits between hiding the barrier and adding the binders, so the first has
    // happened and the second has not.
    sequence->Animator = nullptr;
    EXPECT_THROW(sequence->Activate(), NullReferenceError);
    EXPECT_TRUE(StoreTestView::IsAchievementSet("ACH_ACTIVATED"));
    EXPECT_FALSE(sequence->HiddenObject->activeSelf());
    EXPECT_TRUE(Binders().empty());
}

}  // namespace
}  // namespace corvane::testing
