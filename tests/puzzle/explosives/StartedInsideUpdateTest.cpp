// Timers of the explosives and breakables started from inside a component's update, and fades in long frames:
// the thresholds where a timer counts the frame it started in once too often or not at all.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "puzzle/explosives/BlastShatterReceiver.h"
#include "puzzle/explosives/ExplosiveLauncher.h"
#include "puzzle/explosives/ShatterPiece.h"
#include "puzzle/signals/SignalSource.h"
#include "tests/puzzle/explosives/ExplosiveFixture.h"
#include "tests/support/UpdateHook.h"

namespace corvane::testing {
namespace {

using platform::GameObject;
using platform::Ref;
using platform::Time;
using platform::Vector3;

// A hook's action starts the timer in the middle of an update, and the result is measured from
// that frame or from its game time, so a timer that is off by one frame shows.
class StartedInsideUpdateTest : public ExplosiveFixture {
protected:
    Ref<UpdateHook> Hook(std::function<void()> action) {
        auto hook = MakeComponent<UpdateHook>("Hook");
        hook->action = std::move(action);
        return hook;
    }

    // Ticks until the test holds; the frame it first held in.
    int FrameWhen(const std::function<bool()>& test, float frame = kFrame) {
        // The condition is asked before each tick, so one that already holds returns the current
        // frame without ticking. The limit ends a wait that would not finish, after about 31 s in
        // frames of 1/64 s, and the expectation below then fails. That expectation asks once more,
        // so the condition must have no side effects.
        for (int i = 0; i < 2000 && !test(); ++i) {
            Tick(1, frame);
        }
        EXPECT_TRUE(test());
        return Time::frameCount();
    }

    Ref<ShatterPiece> MakePiece() {
        auto shader = platform::Shader::Create(
            "Piece", {{ShatterPiece::kFadeColourProperty, platform::ShaderPropertyType::Color, {1, 1, 1, 1}},
                      {ShatterPiece::kDissolveProperty, platform::ShaderPropertyType::Float, {}}});
        auto parent = MakeObject("Parent");
        auto object = MakeObject("Piece", parent);
        object->AddComponent<platform::Rigidbody>()->SetIsKinematic(true);
        object->AddComponent<platform::BoxCollider>();
        object->AddComponent<platform::Renderer>()->SetSharedMaterial(platform::Material::Create(shader));
        // Added last, when the body, collider and renderer are already on the object.
        return object->AddComponent<ShatterPiece>();
    }
};

TEST_F(StartedInsideUpdateTest, AnExplosionStartedInAnUpdateBlastsTwentyFramesLater) {
    auto explosive = MakeExplosive("Explosive", Vector3(0, 0, 0));
    explosive->body->SetIsKinematic(true);
    int exploded = -1;
    auto subscription = explosive->Exploded.Subscribe([&exploded] { exploded = Time::frameCount(); });
    auto hook = Hook([explosive] { explosive->StartExplosion(); });
    FrameWhen([&] { return exploded >= 0; });
    // 0.3 s is 19.2 frames of 1/64 s: the wait ends in the twentieth.
    EXPECT_EQ(exploded - hook->frame, 20);
    const int gone = FrameWhen([&] { return !explosive->gameObject()->activeSelf(); });
    // Six frames are 0.094 s and seven are 0.109 s: the object stays active for a short wait after
    // the blast and is not switched off in the blast's own frame.
    EXPECT_EQ(gone - exploded, 7);
}

TEST_F(StartedInsideUpdateTest, ALaunchStartedInAnUpdateThrowsAtTheFirstPhysicsStepAfterTheHold) {
    auto prefabObject = GameObject::CreatePrefab("Bomb");
    auto prefab = prefabObject->AddComponent<TimedExplosive>();
    prefab->Body = prefabObject->AddComponent<platform::Rigidbody>();
    prefab->Body->SetUseGravity(false);
    prefab->TickSound = platform::SoundEvent(kTick);
    prefab->StartSound = platform::SoundEvent(kStart);
    prefab->CountdownParameter = platform::SoundRtpc(kCountdown);
    auto launcher = MakeComponent<ExplosiveLauncher>("Launcher");
    launcher->Prefab = prefab;
    launcher->LaunchSound = platform::SoundEvent(kSecondary);
    auto player = MakeObject("Player");
    player->transform()->SetPosition(Vector3(0, 0, 10));
    LevelStarted message(0);
    message.Player = player;
    // The launcher gets its player through this message, so it is sent before the hook can start
    // the launch.
    launcher->OnLevelStarted(message);

    auto hook = Hook([launcher] { launcher->StartLaunching(); });
    Tick();
    // The explosive is held by the end of the frame the launch started in. The test keeps its own
    // reference, so the wait below follows this explosive whatever the launcher holds later.
    const Ref<TimedExplosive> held = launcher->Held();
    ASSERT_TRUE(held);
    const int launched = FrameWhen([&] { return held->Ticking(); });
    // The hold of 2 s is 128 frames; the push waits for the next fixed step after it.
    EXPECT_GE(launched - hook->frame, 128);
    // Frames and fixed steps need not line up, so the throw is given a window of two frames after
    // the hold and not one exact frame.
    EXPECT_LE(launched - hook->frame, 130);
}

TEST_F(StartedInsideUpdateTest, ABreakInAnUpdateFadesOutInSixSecondsAlsoInLongFrames) {
    for (const float frame : {kFrame, 0.3f}) {
        auto piece = MakePiece();
        const Ref<GameObject> object = piece->gameObject();
        auto hook = Hook([piece] { piece->Break(Vector3(0, -1, 0), 1.0f); });
        Tick(1, frame);
        // The fade's tweens count from the game time of the break, as a timed wait does.
        const float broke = Time::time();
        // The reference turns null when the object is destroyed, which marks the end of the fade.
        FrameWhen([&] { return !object; }, frame);
        // Six seconds are 384 frames of 1/64 s or 20 frames of 0.3 s. Steps of 0.3 s add up with
        // rounding, so the lower bound gives way by 1e-4, while the upper one allows less than one
        // frame more.
        EXPECT_GE(Time::time() - broke, 6.0f - 1e-4f) << frame;
        EXPECT_LT(Time::time() - broke, 6.0f + frame) << frame;
        // Removed before the next round, so that only the new hook acts there.
        platform::Object::DestroyImmediate(hook->gameObject());
    }
}

TEST_F(StartedInsideUpdateTest, ABlastTakenInAnUpdateSwitchesTheOutputAfterItsDelay) {
    auto explosive = MakeExplosive("Explosive", Vector3(0, 0, 0));
    auto breakable = MakeComponent<BlastShatterReceiver>("Wall");
    breakable->Output = MakeComponent<SignalSource>("Output");
    breakable->ShatterSound = platform::SoundEvent(kSecondary);
    // OnBlast is called directly, so no explosion has to run and the explosive serves just as the
    // argument.
    auto hook = Hook([breakable, explosive] { breakable->OnBlast(*explosive); });
    const int on = FrameWhen([&] { return breakable->Output->State(); });
    // 64 frames of 1/64 s are exactly 1 s, and float holds these steps without rounding, so the
    // output switches in the 64th frame and not in the one after.
    EXPECT_EQ(on - hook->frame, 64);
}

}  // namespace
}  // namespace corvane::testing
