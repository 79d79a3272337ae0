/*
 * Tests how look input, settings and a follow target become the rig's yaw, pitch and position.
 * Input is injected through the driver, a tick lets the rig read it, and the late update then
 * clamps the angles and places the transform. Published settings are picked up when the rig is
 * made and again whenever they change, until the rig is destroyed. Tests that need a clean
 * measurement set yaw or pitch back to zero before the next tick.
 */
#include "player/camera/CameraLook.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/input/CursorLockManager.h"
#include "foundation/settings/Setting.h"
#include "foundation/settings/SettingKeys.h"
#include "foundation/settings/SettingsHub.h"
#include "platform/core/Time.h"
#include "platform/system/Cursor.h"
#include "tests/player/support/CameraRigFixture.h"

namespace corvane {
namespace {

using namespace corvane::platform;

class CameraLookTest : public testing::CameraRigFixture {
protected:
    // Stores a setting in the hub under its key. Called before MakeRig it supplies the starting
    // value, and called later it acts as a change made during play.
    template <class T>
    static void Publish(const char* key, T value) {
        SettingsHub::Set(std::make_shared<Setting<T>>(key, value));
    }
};

TEST_F(CameraLookTest, GamepadTurnsByRateAndMouseByDeltaWhateverTheFrameTime) {
    MakeRig();
    InputDriver::Set(Pad("rightStick"), Vector2(0.5f, 0.0f));
    // Eight frames of 1/64 s and two of 1/16 s both make 0.125 s, so the stick must turn the rig
    // equally far in both runs.
    Tick(8, 1.0f / 64.0f);
    const float afterEighth = look->yaw;
    EXPECT_GT(afterEighth, 0.0f);
    // The same eighth of a second in long frames turns as far: the rate is scaled once, by the input service.
    look->yaw = 0.0f;
    Tick(2, 1.0f / 16.0f);
    EXPECT_NEAR(look->yaw, afterEighth, 1e-4f);

    // The stick is centred and one frame is run, so no stick turn leaks into the mouse
    // measurement.
    InputDriver::Set(Pad("rightStick"), Vector2::zero());
    Tick();
    look->yaw = 0.0f;
    for (const float frame : {1.0f / 64.0f, 1.0f / 8.0f}) {
        InputDriver::Move(MouseControl("delta"), Vector2(3.0f, 0.0f));
        Tick(1, frame);
    }
    // The same movement is made in a short and in a frame eight times as long. The yaw is twice
    // the last input, so frame time had no part in it.
    EXPECT_FLOAT_EQ(look->yaw, 2.0f * look->lookInput.x) << "mouse deltas are per frame, not per second";
    EXPECT_GT(look->lookInput.x, 0.0f);
}

TEST_F(CameraLookTest, LateUpdateClampsPitchWrapsYawOnceAndPlacesTheRigOnItsTarget) {
    MakeRig({1.0f, 2.0f, 3.0f});
    look->SetRotation(Quaternion::Euler(350.0f, 179.0f, 0.0f));
    EXPECT_NEAR(look->pitch, 350.0f, 1e-3f) << "stored raw until the next late update";
    Tick();
    EXPECT_NEAR(look->pitch, -10.0f, 1e-3f);
    EXPECT_NEAR(look->yaw, 179.0f, 1e-3f);
    EXPECT_EQ(look->transform()->position(), Vector3(1.0f, 2.0f, 3.0f));

    // Yaw wraps and pitch stops: 184 becomes 184 - 360 = -176, while -95 is held at -90.
    look->yaw = 184.0f;
    look->pitch = -95.0f;
    Tick();
    EXPECT_NEAR(look->yaw, -176.0f, 1e-4f);
    EXPECT_EQ(look->pitch, -90.0f);
    const Vector3 euler = look->transform()->eulerAngles();
    // Euler angles read back from the transform run from 0 to 360, so a yaw of -176 shows as 184.
    EXPECT_NEAR(euler.y, 184.0f, 1e-3f);

    struct Case {
        float angle, min, max, expected;
    };
    // One turn at most is added or taken away before the clamp: 350 becomes -10, but 600 becomes
    // 240 and is then cut to 180. Angles such as 100 need no turn and go straight to the limit.
    const Case cases[] = {{179.0f + 5.0f, -180.0f, 180.0f, -176.0f},
                          {-181.0f, -180.0f, 180.0f, 179.0f},
                          {350.0f, -90.0f, 90.0f, -10.0f},
                          {600.0f, -180.0f, 180.0f, 180.0f},
                          {100.0f, -90.0f, 90.0f, 90.0f},
                          {-100.0f, -90.0f, 90.0f, -90.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(CameraLook::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
    }
}

TEST_F(CameraLookTest, InitTakesTheTargetsYawAndTheRayFollowsTheRig) {
    MakeRig({0.0f, 1.5f, 0.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f));
    EXPECT_NEAR(look->yaw, 90.0f, 1e-3f);
    Tick();
    const Ray ray = look->GetRay();
    EXPECT_EQ(ray.origin(), Vector3(0.0f, 1.5f, 0.0f));
    // A yaw of 90 degrees turns the forward direction from +z to +x.
    EXPECT_NEAR(ray.direction().x, 1.0f, 1e-5f);
    EXPECT_NEAR(ray.direction().z, 0.0f, 1e-5f);
}

TEST_F(CameraLookTest, PositiveVerticalLooksUpAndInversionNegatesEachAxis) {
    MakeRig();
    // Measures one frame of mouse movement from zeroed angles, so the results can be compared
    // between calls.
    const auto lookBy = [&](Vector2 delta) {
        look->pitch = 0.0f;
        look->yaw = 0.0f;
        InputDriver::Move(MouseControl("delta"), delta);
        Tick();
        return Vector2(look->yaw, look->pitch);
    };
    const Vector2 plain = lookBy({2.0f, 1.0f});
    EXPECT_GT(plain.x, 0.0f);
    EXPECT_LT(plain.y, 0.0f) << "looking up lowers the pitch";
    look->invertX = true;
    look->invertY = true;
    EXPECT_EQ(lookBy({2.0f, 1.0f}), Vector2(-plain.x, -plain.y));
}

TEST_F(CameraLookTest, SettingsAreReadAtInitFollowedWhilePlayingAndDroppedWithTheRig) {
    Publish<int>(SettingKeys::FieldOfViewKey, 75);
    Publish<bool>(SettingKeys::InvertYKey, true);
    MakeRig();
    EXPECT_EQ(virtualCamera->lens().FieldOfView, 75.0f);
    EXPECT_TRUE(look->invertY);
    EXPECT_FALSE(look->invertX) << "an unpublished setting keeps the authored value";
    EXPECT_EQ(look->sensitivity, 1.0f);
    EXPECT_TRUE(log().Contains(LogType::Log, "Camera sensitivity: 1"));

    log().Clear();
    Publish<float>(SettingKeys::SensitivityKey, 2.5f);
    EXPECT_EQ(look->sensitivity, 2.5f);
    // One change gives one log line, so the handler is subscribed once and does not repeat itself.
    EXPECT_EQ(LogLines(LogType::Log, CameraLook::kSensitivityPrefix), 1);

    InputDriver::Move(MouseControl("delta"), Vector2(2.0f, 0.0f));
    Tick();
    EXPECT_FLOAT_EQ(look->yaw, 2.5f * look->lookInput.x);

    // Destroyed at once, so the subscriptions must be gone before the next publish. A handler left
    // behind would show up as a log line.
    Object::DestroyImmediate(look->gameObject().Get());
    log().Clear();
    Publish<float>(SettingKeys::SensitivityKey, 3.0f);
    Publish<bool>(SettingKeys::AimAssistKey, true);
    EXPECT_EQ(LogLines(LogType::Log, "Camera"), 0);
    EXPECT_EQ(LogLines(LogType::Log, AimAssist::kSettingPrefix), 0);
}

TEST_F(CameraLookTest, WithoutAFollowTargetTheRigStaysWhereItIsButStillTurns) {
    MakeRig();
    look->followTarget = nullptr;
    look->transform()->SetPosition({4.0f, 0.0f, 0.0f});
    InputDriver::Move(MouseControl("delta"), Vector2(5.0f, 0.0f));
    Tick();
    EXPECT_EQ(look->transform()->position(), Vector3(4.0f, 0.0f, 0.0f));
    EXPECT_GT(look->yaw, 0.0f);
}

TEST_F(CameraLookTest, HoldsTheCursorLockWhileEnabled) {
    // The manager is made before the rig, so it is there when the rig is enabled and takes its
    // lock.
    MakeComponent<CursorLockManager>("Cursor Locks");
    MakeRig();
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    look->SetEnabled(false);
    EXPECT_NE(Cursor::lockState(), CursorLockMode::Locked);
}

}  // namespace
}  // namespace corvane
