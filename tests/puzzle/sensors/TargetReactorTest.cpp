/*
 * Connects a TargetReactor to a real TargetSensor and checks what it does with the head, beam,
 * impact marker, materials, animator, particles and sounds. Targets mostly travel the full path:
 * Enter gives the sensor a candidate, a tick lets it scan and raise TargetChanged, and the reactor
 * responds. A few tests call OnTargetChanged themselves to hand over a target the sensor would not
 * supply. Sounds are read from a running list of posts, so their order and number count, and a
 * test that wants just the later ones clears the list first.
 */
#include "puzzle/sensors/TargetReactor.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Debug.h"
#include "platform/render/Shader.h"
#include "platform/sound/SoundBank.h"
#include "platform/sound/SoundTestView.h"
#include "tests/puzzle/sensors/SensorFixture.h"

namespace corvane::testing {
namespace {

using platform::GameObject;
using platform::LogType;
using platform::Ref;
using platform::SoundTestView;
using platform::Vector3;

class TargetReactorTest : public SensorFixture {
protected:
    static constexpr const char* kStart = "Play_TrackStart";
    static constexpr const char* kExtra = "Play_TrackExtra";
    static constexpr const char* kStop = "Play_TrackStop";
    static constexpr const char* kActivate = "Play_Activate";
    static constexpr const char* kDeactivate = "Play_Deactivate";

    TargetReactorTest() {
        for (const char* name : {kStart, kExtra, kStop, kActivate, kDeactivate}) {
            platform::SoundBank::RegisterEvent(name, 100);
        }
        sensor = MakeSensor();
        target = MakeTarget("Target", Vector3(0, 0, 6));
        // The shader declares the distance property as a float, so the value the reactor writes
        // can be read back from the materials.
        auto shader = platform::Shader::Create(
            "Beam", {{TargetReactor::kDistanceProperty, platform::ShaderPropertyType::Float, {}}});
        auto object = MakeObject("Reactor");
        // Enabling reads the sensor and the renderer lists, so they have to be filled while the
        // object is inactive. An empty SharedRenderers makes enabling fail, as the last test
        // shows.
        object->SetActive(false);
        reactor = object->AddComponent<TargetReactor>();
        reactor->Sensor = sensor;
        reactor->Head = MakeObject("Head", object)->transform();
        reactor->Beam = MakeObject("Beam", object)->transform();
        reactor->Impact = MakeObject("Impact", object)->transform();
        // Two renderers of each kind, because one alone could not show that the first kind shares
        // a material while the second gets separate ones.
        for (int i = 0; i < 2; ++i) {
            auto shared = MakeObject("Shell", object)->AddComponent<platform::Renderer>();
            shared->SetSharedMaterial(platform::Material::Create(shader));
            reactor->SharedRenderers.push_back(shared);
            auto distance = MakeObject("Ray", object)->AddComponent<platform::Renderer>();
            distance->SetSharedMaterial(platform::Material::Create(shader));
            reactor->DistanceRenderers.push_back(distance);
        }
        reactor->Animator = object->AddComponent<platform::Animator>();
        reactor->Particles = object->AddComponent<platform::ParticleSystem>();
        reactor->TrackingStartSound = platform::SoundEvent(kStart);
        reactor->TrackingStartExtraSound = platform::SoundEvent(kExtra);
        reactor->TrackingStopSound = platform::SoundEvent(kStop);
        reactor->ActivateSound = platform::SoundEvent(kActivate);
        reactor->DeactivateSound = platform::SoundEvent(kDeactivate);
        object->SetActive(true);
    }

    std::vector<std::string> Posts() { return SoundTestView::PostedOn(reactor->gameObject()); }
    // True when both parts are switched on; a false result therefore says that at least one is
    // hidden, not which.
    bool Shown() { return reactor->Beam->gameObject()->activeSelf() && reactor->Impact->gameObject()->activeSelf(); }
    float HeadYaw() { return reactor->Head->rotation().eulerAngles().y; }

    Ref<TargetSensor> sensor;
    Ref<TestSensorTarget> target;
    Ref<TargetReactor> reactor;
};

TEST_F(TargetReactorTest, TracksTheSensorsTargetWithBeamImpactAndDistance) {
    // The head starts a quarter turn away from the target on the z axis, so reaching forward z 1
    // proves that it turned.
    reactor->Head->SetForward(Vector3(1, 0, 0));
    reactor->Beam->SetPosition(Vector3(0, 0, 1));
    Enter(sensor, target);
    // Enough frames for the head to finish its turn.
    Tick(20);

    EXPECT_TRUE(reactor->IsTracking());
    EXPECT_TRUE(Shown());
    const auto posts = Posts();
    // The sensor reports its target every frame, yet 20 frames leave two posts: the start sounds
    // belong to the change from idle to tracking. Enabling in the fixture posted nothing either.
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0], kStart);
    EXPECT_EQ(posts[1], kExtra);
    EXPECT_NEAR(reactor->Head->forward().z, 1.0f, 1e-3f);
    // The ray ends on the target's near face at z 5.5 and the beam starts at z 1, which leaves a
    // length of 4.5. The distance materials get the same number.
    EXPECT_NEAR(reactor->Beam->localScale().z, 4.5f, 1e-4f);
    EXPECT_EQ(reactor->Impact->position(), sensor->TargetPoint());
    for (const auto& material : reactor->DistanceMaterials()) {
        EXPECT_NEAR(material->GetFloat(TargetReactor::DistancePropertyId()), 4.5f, 1e-4f);
    }

    Exit(sensor, target);
    Tick();
    EXPECT_FALSE(reactor->IsTracking());
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Posts().back(), kStop);
}

TEST_F(TargetReactorTest, IdleItSpinsWhileBlockedButHoldsStillWhileActive) {
    const float start = HeadYaw();
    Tick(32);  // half a second at 60 degrees a second
    // Adding 360 before the remainder keeps the difference positive when the yaw wraps: from 350
    // to 20 it gives 20 - 350 + 360 = 30.
    EXPECT_NEAR(std::fmod(HeadYaw() - start + 360.0f, 360.0f), 30.0f, 1e-2f);

    sensor->Activate();
    EXPECT_TRUE(reactor->Animator->GetBool(TargetReactor::kActiveBool));
    EXPECT_TRUE(reactor->Particles->isPlaying());
    EXPECT_EQ(Posts().back(), kActivate);
    // Taken after activation. Idle spinning would add more than 9 degrees in the 10 frames below,
    // so an unchanged yaw shows that the head holds still, and the candidate that enters is not
    // tracked.
    const float held = HeadYaw();
    Enter(sensor, target);
    Tick(10);
    EXPECT_NEAR(HeadYaw(), held, 1e-3f);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(reactor->IsTracking());

    sensor->Deactivate();
    EXPECT_FALSE(reactor->Animator->GetBool(TargetReactor::kActiveBool));
    EXPECT_FALSE(reactor->Particles->isEmitting());
    EXPECT_EQ(Posts().back(), kDeactivate);
}

TEST_F(TargetReactorTest, DisablingPostsTheStopSoundOnlyWhenTrackingAndTheDeactivateSoundAlways) {
    // Nothing has been tracked yet, so the stop sound must be missing while the deactivate sound
    // is still posted.
    reactor->SetEnabled(false);
    EXPECT_EQ(Posts(), std::vector<std::string>{kDeactivate});
    EXPECT_EQ(sensor->TargetChanged.Count(), 0u);
    reactor->SetEnabled(true);
    Enter(sensor, target);
    Tick();
    // Drops the earlier posts, including the start sounds, so the exact list below shows the stop
    // sound coming before the deactivate sound.
    SoundTestView::ClearPosts();
    reactor->SetEnabled(false);
    EXPECT_EQ(Posts(), (std::vector<std::string>{kStop, kDeactivate}));
}

TEST_F(TargetReactorTest, MaterialsAreSharedOrOwnedAndNotMultipliedByReenabling) {
    EXPECT_EQ(reactor->SharedRenderers[0]->sharedMaterial(), reactor->SharedRenderers[1]->sharedMaterial());
    EXPECT_EQ(reactor->SharedRenderers[0]->sharedMaterial(), reactor->SharedMaterial());
    EXPECT_NE(reactor->DistanceMaterials()[0], reactor->DistanceMaterials()[1]);
    reactor->SetEnabled(false);
    // The fixture already enabled the reactor once, so this is the second time. The materials made
    // then have to be used again, or the counts below would be 2.
    reactor->SetEnabled(true);
    EXPECT_EQ(reactor->SharedRenderers[0]->InstancedMaterialCount(), 1);
    EXPECT_EQ(reactor->DistanceRenderers[0]->InstancedMaterialCount(), 1);
}

TEST_F(TargetReactorTest, ATargetOrSensorThatIsGoneIsNoTarget) {
    Enter(sensor, target);
    Tick();
    platform::Object::DestroyImmediate(target->gameObject());
    // Hands the reactor a reference to a target that has just been destroyed; it must treat that
    // as no target and stop tracking.
    reactor->OnTargetChanged(reactor->Target());
    Tick();
    EXPECT_FALSE(reactor->IsTracking());
    platform::Object::Destroy(sensor->gameObject());
    // Destruction is not immediate here, so the second tick is a frame in which the reactor runs
    // with its sensor already gone.
    Tick(2);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(log().Contains(LogType::Exception, ""));
}

TEST_F(TargetReactorTest, ATargetStraightAboveTheHeadLeavesItsRotationAlone) {
    auto above = MakeTarget("Above", Vector3(0, 5, 0));
    reactor->Head->SetForward(Vector3(1, 0, 0));
    // Given directly, as the sensor has no candidate. The target lies on the vertical through the
    // head, so it has no horizontal direction to turn to; the old rotation stays while tracking
    // goes on.
    reactor->OnTargetChanged(above);
    Tick();
    EXPECT_NEAR(reactor->Head->forward().x, 1.0f, 1e-4f);
    EXPECT_TRUE(reactor->IsTracking());
}

TEST_F(TargetReactorTest, EnablingWithoutASharedRendererFailsAsAnIndexError) {
    reactor->SetEnabled(false);
    // Emptied while disabled, so the next enable is the first to meet the empty list. The error is
    // logged and does not come out of SetEnabled.
    reactor->SharedRenderers.clear();
    reactor->SetEnabled(true);
    EXPECT_TRUE(log().Contains(platform::LogType::Exception, "shared renderer"));
    EXPECT_EQ(sensor->TargetChanged.Count(), 0u) << "a failed enable listens to nothing";
    EXPECT_EQ(sensor->Activated.Count(), 0u);
    EXPECT_EQ(sensor->Deactivated.Count(), 0u);
}

}  // namespace
}  // namespace corvane::testing
