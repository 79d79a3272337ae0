/*
 * Covers a body visual from Init to destruction. Init takes material instances from the renderer,
 * subscribes to the tool, the selection and two static events, and makes the visual the current
 * one. From then on events drive it: a disabled tool zeroes the state value, selection changes
 * fade the mark, an entered zone plays particles and the activation starts a sound and several
 * timed fades. Destruction has to undo the subscriptions, because static events outlive the
 * visual. The tests raise these events directly and read the results from the materials.
 */
#include "presentation/effects/BodyStateVisual.h"

#include <gtest/gtest.h>

#include "platform/core/Errors.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/sound/SoundBank.h"
#include "platform/sound/SoundTestView.h"
#include "player/exchanger/Exchanger.h"
#include "presentation/effects/ActivationSequence.h"
#include "puzzle/zones/EnterZone.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class BodyStateVisualTest : public EngineFixture {
protected:
    BodyStateVisualTest() {
        SoundBank::RegisterEvent("Play_Activation", 1);
        auto shader = Shader::Create("Body", {{BodyStateVisual::kColorProperty, ShaderPropertyType::Color},
                                              {BodyStateVisual::kStateProperty},
                                              {BodyStateVisual::kMarkProperty}});
        renderer = MakeComponent<MeshRenderer>("Body");
        renderer->SetSharedMaterials({Material::Create(shader), Material::Create(shader)});
        visual = MakeRigVisual("Rig");
    }

    // Rigs made here share one renderer and therefore its material instances: a value written
    // through the renderer is what another rig finds in its Init.
    Ref<BodyStateVisual> MakeRigVisual(const std::string& name) {
        auto rig = MakeObject(name);
        auto made = rig->AddComponent<BodyStateVisual>();
        made->Renderer = renderer;
        made->Anchor = MakeObject("Anchor", rig)->transform();
        made->ZoneParticles = rig->AddComponent<ParticleSystem>();
        // A linear curve from 0 to 1 makes the curve's value equal to the elapsed fraction, so the
        // expected numbers can be read off the clock.
        made->ActivationCurve = AnimationCurve::Linear(0, 0, 1, 1);
        made->ActivationVolume = rig->AddComponent<Volume>();
        // Starting from 0 lets the tests watch the fade raise the weight.
        made->ActivationVolume->SetWeight(0.0f);
        made->ActivationSound = SoundEvent("Play_Activation");
        return made;
    }

    float Mark() { return visual->SecondMaterial->GetFloat(BodyStateVisual::kMarkProperty); }
    float State() { return visual->SecondMaterial->GetFloat(BodyStateVisual::StatePropertyId()); }
    float Alpha() { return visual->FirstMaterial->GetColor(BodyStateVisual::ColorPropertyId()).a; }

    Ref<MeshRenderer> renderer;
    // These initialisers run before the constructor's body, so the tool and the selection exist
    // before the first rig is made.
    Ref<Exchanger> exchanger = MakeComponent<Exchanger>("Player");
    Ref<TrackedObjectSet> selection = MakeComponent<TrackedObjectSet>("Exchange System");
    Ref<BodyStateVisual> visual;
};

TEST_F(BodyStateVisualTest, ADisabledToolZeroesTheStateValueAlsoWhenItIsOffAtInit) {
    visual->Init(selection, exchanger);
    // The visual must hold the renderer's own instance, or the writes below would not reach what
    // is drawn.
    ASSERT_TRUE(visual->SecondMaterial == renderer->materials()[1]);
    visual->SecondMaterial->SetFloat(BodyStateVisual::StatePropertyId(), 0.7f);
    exchanger->SetEnabled(false);
    EXPECT_EQ(State(), 0.0f);

    auto late = MakeRigVisual("Late Rig");
    late->SecondMaterial = nullptr;
    // The tool is already off, so no Disabled event will come for this rig. Init itself has to
    // check the tool's state, and the 0.7 makes that visible.
    renderer->materials()[1]->SetFloat(BodyStateVisual::StatePropertyId(), 0.7f);
    late->Init(selection, exchanger);
    EXPECT_EQ(late->SecondMaterial->GetFloat(BodyStateVisual::StatePropertyId()), 0.0f);
}

TEST_F(BodyStateVisualTest, MarkFadesWaitTheirDelayAndAQuickUnmarkKillsTheMarkBeforeItStarts) {
    visual->Init(selection, exchanger);
    selection->Added.Raise({});
    Tick(6);  // 0.094 s: still inside the delay
    EXPECT_EQ(Mark(), 0.0f);
    Tick(1, 0.25f);  // a long frame runs past the end
    EXPECT_EQ(Mark(), 1.0f);

    // Three notices 3 frames apart, then 6 more frames: the first removal is 12 frames old and the
    // last one 6, the age at which the mark above had not moved either. A surviving earlier fade
    // would therefore have had longer to show.
    selection->Removed.Raise({});
    Tick(3);
    selection->Added.Raise({});
    Tick(3);
    selection->Removed.Raise({});
    Tick(6);
    EXPECT_EQ(Mark(), 1.0f) << "both earlier fades were killed inside their delays";
    TickSeconds(0.3f);
    EXPECT_EQ(Mark(), 0.0f);
}

TEST_F(BodyStateVisualTest, AnEnterZonePlaysTheZoneParticles) {
    visual->Init(selection, exchanger);
    // The event is static and needs no zone in the scene.
    EnterZone::ZoneTriggered.Raise();
    EXPECT_TRUE(visual->ZoneParticles->isPlaying());
}

TEST_F(BodyStateVisualTest, ActivationFadesTheValueFromSevenToEightSecondsAndColourAndWeightOverTen) {
    visual->Init(selection, exchanger);
    // The colour channels differ from one another and from 0 and 1, so a fade that touched red as
    // well as alpha would be caught at the end.
    visual->FirstMaterial->SetColor(BodyStateVisual::ColorPropertyId(), Color(0.2f, 0.4f, 0.6f, 0.0f));
    visual->SecondMaterial->SetFloat(BodyStateVisual::StatePropertyId(), 0.0f);
    ActivationSequence::Activated.Raise();
    // The sound is posted on the visual's own object in the same call, before any frame passes.
    EXPECT_EQ(SoundTestView::PostedOn(visual->gameObject()), (std::vector<std::string>{"Play_Activation"}));

    // 5 of 10 s on the linear curve give 0.5 for both the alpha and the volume's weight.
    TickSeconds(5.0f);
    EXPECT_NEAR(Alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(visual->ActivationVolume->weight(), 0.5f, 1e-4f);
    // The state value waits 7 s and then needs 1 s, so it is still 0 here and complete at the next
    // check, while the alpha is not yet full.
    TickSeconds(2.0f);
    EXPECT_EQ(State(), 0.0f) << "7 s";
    TickSeconds(1.0f);
    EXPECT_EQ(State(), 1.0f) << "8 s";
    EXPECT_LT(Alpha(), 1.0f);
    TickSeconds(2.0f);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(visual->FirstMaterial->GetColor(BodyStateVisual::ColorPropertyId()).r, 0.2f);
    EXPECT_EQ(visual->ActivationVolume->weight(), 1.0f);
}

TEST_F(BodyStateVisualTest, TheLatestInitBecomesCurrentAndADestroyedOneLeavesItsSubscriptions) {
    EXPECT_FALSE(BodyStateVisual::Current());
    auto second = MakeRigVisual("Second Rig");
    visual->Init(selection, exchanger);
    second->Init(selection, exchanger);
    EXPECT_TRUE(BodyStateVisual::Current() == second) << "the latest init, though the first still lives";
    EXPECT_EQ(exchanger->Disabled.Count(), 2u);
    // Taken while both visuals are subscribed, so after one is destroyed the static events must
    // have exactly one handler fewer.
    const std::size_t zoneHandlers = EnterZone::ZoneTriggered.Count();
    const std::size_t activationHandlers = ActivationSequence::Activated.Count();

    DestroyImmediate(second->gameObject());
    // Current does not fall back to the first visual, although that one is alive and initialised.
    EXPECT_FALSE(BodyStateVisual::Current()) << "a dead current reads as empty";
    EXPECT_EQ(exchanger->Disabled.Count(), 1u);
    EXPECT_EQ(selection->Added.Count(), 1u);
    EXPECT_EQ(selection->Removed.Count(), 1u);
    EXPECT_EQ(EnterZone::ZoneTriggered.Count(), zoneHandlers - 1);
    EXPECT_EQ(ActivationSequence::Activated.Count(), activationHandlers - 1);
}

TEST_F(BodyStateVisualTest, AVisualDestroyedBeforeInitOrAfterItsNeighboursTearsDownQuietly) {
    // This one was never initialised, so its teardown meets an empty tool and selection and has
    // nothing to unsubscribe.
    DestroyImmediate(visual->gameObject());
    EXPECT_EQ(log().Count(LogType::Exception), 0);

    auto rig = MakeRigVisual("Rig");
    rig->Init(selection, exchanger);
    // The tool and the selection die first. The teardown has to cope with both being gone and
    // still reach the static events, whose count must end at 0.
    DestroyImmediate(exchanger->gameObject());
    DestroyImmediate(selection->gameObject());
    DestroyImmediate(rig->gameObject());
    EXPECT_EQ(log().Count(LogType::Exception), 0);
    EXPECT_EQ(EnterZone::ZoneTriggered.Count(), 0u);
}

TEST_F(BodyStateVisualTest, InitNeedsTheToolTheSelectionAndMaterialsAtItsIndices) {
    // The missing tool stops Init before it subscribes to the selection, so a failed call leaves
    // no handler there.
    EXPECT_THROW(visual->Init(selection, Ref<Exchanger>()), NullReferenceError);
    EXPECT_FALSE(selection->Added.HasHandlers()) << "nothing after the failing step";
    EXPECT_THROW(visual->Init(Ref<TrackedObjectSet>(), exchanger), NullReferenceError);

    auto bad = MakeRigVisual("Bad Rig");
    // The renderer has two materials, at 0 and 1, so 2 is the first index out of range.
    bad->SecondMaterialIndex = 2;
    EXPECT_THROW(bad->Init(selection, exchanger), IndexOutOfRangeError);
}

}  // namespace
}  // namespace corvane::testing
