/*
 * Exercises animator parameters, particle playback, line points, volume weight and instanced
 * matrices through their public state, without looking at rendered output. The particle tests
 * share a parent and child system that SetUp brings to a stop, then advance time with ticks to
 * separate the end of emission from the end of playback. The other tests build their own component
 * and read back what it stored, clamped, rejected or logged.
 */
#include <gtest/gtest.h>

#include "platform/render/Animator.h"
#include "platform/render/GPUInstancerManager.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Volume.h"
#include "tests/support/EngineFixture.h"

namespace corvane::platform {
namespace {

class RenderEffectsTest : public testing::EngineFixture {};

TEST_F(RenderEffectsTest, AnimatorHashesAreCrc32AndParametersAreShared) {
    // Values of the CRC-32 (IEEE) of the names.
    EXPECT_EQ(Animator::StringToHash(""), 0);
    EXPECT_EQ(Animator::StringToHash("Jump"), 125937960);
    EXPECT_EQ(Animator::StringToHash("IsOpen"), 48337822);

    auto animator = MakeComponent<Animator>("Door");
    animator->SetBool("IsOpen", true);
    // The trigger is set by hash and later read and reset by name, so both forms must reach the
    // same parameter.
    animator->SetTrigger(Animator::StringToHash("Jump"));
    animator->SetFloat("Speed", 2.5f);
    animator->SetInteger("Count", 3);
    EXPECT_TRUE(animator->GetBool(Animator::StringToHash("IsOpen")));
    // A trigger that is set reads as true through GetBool until it is reset.
    EXPECT_TRUE(animator->GetBool("Jump"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.5f);
    EXPECT_EQ(animator->GetInteger("Count"), 3);
    animator->ResetTrigger("Jump");
    EXPECT_FALSE(animator->GetBool("Jump"));
    // Four sets and one reset make five entries; the reads add none. Index 1 is the SetTrigger
    // call, since entries keep call order.
    ASSERT_EQ(animator->changes().size(), 5u);
    EXPECT_EQ(animator->changes()[1].hash, 125937960);
    EXPECT_EQ(animator->changes()[1].type, AnimatorControllerParameterType::Trigger);
}

class RenderParticleTest : public testing::EngineFixture {
protected:
    Ref<ParticleSystem> root;
    Ref<ParticleSystem> child;
    void SetUp() override {
        root = MakeComponent<ParticleSystem>("Sparks");
        child = MakeObject("Trail", root->gameObject())->AddComponent<ParticleSystem>();
        // A new system starts playing when it is created, so clearing the flag here comes too late
        // to prevent that. The Stop below, which includes children, gives the tests a stopped pair
        // to start from.
        root->main().playOnAwake = false;
        root->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    }
};

TEST_F(RenderParticleTest, PlayOnAwakeStartsASystem) {
    auto system = MakeComponent<ParticleSystem>("Dust");
    EXPECT_TRUE(system->isPlaying());
    EXPECT_EQ(system->playCount(), 1);
}

TEST_F(RenderParticleTest, PlayAndStopReachChildrenOnRequest) {
    root->Play(false);
    EXPECT_TRUE(root->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    root->Play(true);
    EXPECT_TRUE(child->isPlaying());
    // Without the children flag the stop ends the root alone, and the child started by Play(true)
    // keeps running.
    root->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(root->isPlaying());
    EXPECT_TRUE(child->isPlaying());
}

TEST_F(RenderParticleTest, StopEmittingLetsParticlesLiveOutAndClearEndsAtOnce) {
    // The lifetime decides how long playback outlasts emission: after StopEmitting the root still
    // counts as playing, and 0.5 s later it has ended.
    root->main().startLifetime = 0.5f;
    root->Play(true);
    root->Stop(true, ParticleSystemStopBehavior::StopEmitting);
    EXPECT_FALSE(root->isEmitting());
    EXPECT_TRUE(root->isPlaying());
    TickSeconds(0.5f);
    EXPECT_FALSE(root->isPlaying());
    EXPECT_EQ(root->lastStopBehavior(), ParticleSystemStopBehavior::StopEmitting);

    root->Play(true);
    // Clearing leaves no particles to wait for, so the system is stopped without a tick in
    // between.
    root->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(root->isPlaying());
    EXPECT_TRUE(root->isStopped());
}

TEST_F(RenderParticleTest, TimeRunsWhilePlayingAndOneShotsEnd) {
    // Emission lasts 1 s and the last particle another 0.25 s. At 0.5 s the clock reads 0.5, at
    // 1.0 s emission is over but the system still plays, and at 1.25 s it has ended.
    root->main().loop = false;
    root->main().duration = 1.0f;
    root->main().startLifetime = 0.25f;
    root->Play(false);
    TickSeconds(0.5f);
    EXPECT_FLOAT_EQ(root->time(), 0.5f);
    TickSeconds(0.5f);
    EXPECT_FALSE(root->isEmitting());
    EXPECT_TRUE(root->isPlaying());
    TickSeconds(0.25f);
    EXPECT_FALSE(root->isPlaying());
}

TEST_F(RenderParticleTest, ModulesHoldTheirSettings) {
    auto object = MakeObject("Shell");
    auto renderer = object->AddComponent<MeshRenderer>();
    // A plain number assigned to the delay is held as a constant curve value, hence the read
    // through constant below.
    root->main().startDelay = 0.3f;
    root->shape().shapeType = ParticleSystemShapeType::MeshRenderer;
    root->shape().meshRenderer = renderer;
    // Pins the numeric value of the enumerator, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(root->shape().shapeType), 13);
    EXPECT_FLOAT_EQ(root->main().startDelay.constant, 0.3f);
    EXPECT_EQ(root->shape().meshRenderer, renderer);
}

TEST_F(RenderEffectsTest, LineRendererKeepsPointsAndChecksIndices) {
    auto line = MakeComponent<LineRenderer>("Beam");
    line->SetPositionCount(3);
    line->SetPosition(2, Vector3(0, 0, 5));
    EXPECT_EQ(line->GetPosition(2), Vector3(0, 0, 5));
    EXPECT_EQ(line->GetPosition(0), Vector3::zero());
    // Shrinking to two points makes index 2, valid a moment ago, the first one out of range.
    // Points never written read as zero, as index 0 did above.
    line->SetPositionCount(2);
    EXPECT_THROW(line->SetPosition(2, Vector3::one()), ArgumentOutOfRangeError);
    EXPECT_THROW(line->SetPositionCount(-1), ArgumentOutOfRangeError);
}

TEST_F(RenderEffectsTest, VolumeWeightIsClamped) {
    auto volume = MakeComponent<Volume>("Death");
    // Values outside 0 to 1 are pulled to the nearer end: 1.5 becomes 1 and -1 becomes 0.
    volume->SetWeight(1.5f);
    EXPECT_FLOAT_EQ(volume->weight(), 1.0f);
    volume->SetWeight(-1.0f);
    EXPECT_FLOAT_EQ(volume->weight(), 0.0f);
}

TEST_F(RenderEffectsTest, InstancerReplacesMatricesOnlyForKnownPrototypes) {
    auto manager = MakeComponent<GPUInstancerManager>("Instancer");
    auto grass = GPUInstancerPrototype::Create("Grass");
    auto rock = GPUInstancerPrototype::Create("Rock");
    // Grass is registered and rock is left out on purpose; membership in this list decides whether
    // the calls below take effect.
    manager->prototypeList().push_back(grass);
    GPUInstancerAPI::InitializeWithMatrix4x4Array(manager, grass, {Matrix4x4::identity(), Matrix4x4::identity()});
    // The second call replaces the two matrices of the first instead of appending, so one instance
    // remains, not three.
    GPUInstancerAPI::InitializeWithMatrix4x4Array(manager, grass, {Matrix4x4::identity()});
    // An unregistered prototype gets no runtime data; the call logs an error with its name and
    // does not throw.
    GPUInstancerAPI::InitializeWithMatrix4x4Array(manager, rock, {Matrix4x4::identity()});
    ASSERT_NE(manager->GetRuntimeData(grass), nullptr);
    EXPECT_EQ(manager->GetRuntimeData(grass)->instances.size(), 1u);
    EXPECT_EQ(manager->GetRuntimeData(rock), nullptr);
    EXPECT_TRUE(log().Contains(LogType::Error, "Rock"));
    GPUInstancerAPI::ReleaseInstanceBuffers(manager);
    // Releasing marks the runtime data but keeps the entry, so it can still be looked up
    // afterwards.
    EXPECT_TRUE(manager->GetRuntimeData(grass)->buffersReleased);
    EXPECT_EQ(manager->releaseCount(), 1);
}

}  // namespace
}  // namespace corvane::platform
