/*
 * Runs cameras, virtual cameras and a parent constraint inside a live engine and compares their
 * results with values worked out by hand. The fixture supplies one tagged camera, a 1000 by 500
 * window and a 90 degree view, and the pixel expectations rest on that 2:1 shape. Projection is
 * read straight after a transform changes, whereas the constraint moves its follower during a
 * tick.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include "platform/render/CinemachineVirtualCamera.h"
#include "platform/render/ParentConstraint.h"
#include "platform/render/UniversalAdditionalCameraData.h"
#include "platform/system/Screen.h"
#include "tests/support/EngineFixture.h"

namespace corvane::platform {
namespace {

class RenderCameraTest : public testing::EngineFixture {
protected:
    Ref<Camera> camera = MakeComponent<Camera>("Main Camera");
    void SetUp() override {
        camera->gameObject()->SetTag("MainCamera");
        // The width is twice the height, so the horizontal half-extent at a given depth is twice
        // the vertical one. Changing either number shifts the expected pixels in the projection
        // test.
        Screen::SetResolution(1000, 500, FullScreenMode::Windowed);
        camera->SetFieldOfView(90.0f);
    }
};

TEST_F(RenderCameraTest, MainIsTheFirstEnabledTaggedCamera) {
    MakeComponent<Camera>("Overlay");
    EXPECT_EQ(Camera::main(), camera);
    // The overlay is still enabled but has no tag, so disabling the tagged camera leaves no
    // candidate and main() yields an empty reference.
    camera->SetEnabled(false);
    EXPECT_FALSE(Camera::main());
}

TEST_F(RenderCameraTest, WorldToScreenProjectsWithDepth) {
    camera->transform()->SetPosition(Vector3(0, 0, -10));
    // At depth 10 with a 90 degree view the screen spans +-10 vertically and +-20 horizontally.
    const Vector3 centre = camera->WorldToScreenPoint(Vector3(0, 0, 0));
    EXPECT_NEAR(centre.x, 500.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 250.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    // The point lies on the edge of the view on both axes: 20 of 20 across gives x = 1000, and 10
    // of 10 up gives y = 500, so screen y grows upwards.
    const Vector3 corner = camera->WorldToScreenPoint(Vector3(20, 10, 0));
    EXPECT_NEAR(corner.x, 1000.0f, 1e-2f);
    EXPECT_NEAR(corner.y, 500.0f, 1e-2f);
    // Depth is signed: -12 minus the camera's -10 gives -2, and callers can tell from the negative
    // z that a point is behind the camera.
    const Vector3 behind = camera->WorldToScreenPoint(Vector3(0, 0, -12));
    EXPECT_NEAR(behind.z, -2.0f, 1e-4f);
}

TEST_F(RenderCameraTest, ScreenPointsRoundTripThroughTheWorld) {
    camera->transform()->SetPositionAndRotation(Vector3(1, 2, 3), Quaternion::Euler(10, 30, 0));
    // The third component is the depth at which the pixel is placed in the world, and it must come
    // back as z.
    const Vector3 world = camera->ScreenToWorldPoint(Vector3(250, 100, 7));
    const Vector3 back = camera->WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, 250.0f, 1e-2f);
    EXPECT_NEAR(back.y, 100.0f, 1e-2f);
    EXPECT_NEAR(back.z, 7.0f, 1e-3f);
    const Ray ray = camera->ScreenPointToRay(Vector3(250, 100, 0));
    // The cross product of parallel unit vectors is zero, so this shows that the pixel's ray runs
    // along the line to the unprojected point.
    EXPECT_NEAR(Vector3::Cross(ray.direction(), (world - ray.origin()).normalized()).magnitude(), 0.0f, 1e-4f);
}

TEST_F(RenderCameraTest, CameraStackHoldsOverlaysInOrder) {
    auto overlay = MakeComponent<Camera>("Weapon Camera");
    auto data = UniversalAdditionalCameraData::Of(camera);
    EXPECT_EQ(UniversalAdditionalCameraData::Of(camera), data);
    // The stack is handed out by reference; the push has to be visible through a separate
    // component lookup.
    data->cameraStack().push_back(overlay);
    EXPECT_EQ(camera->GetComponent<UniversalAdditionalCameraData>()->cameraStack().front(), overlay);
}

TEST_F(RenderCameraTest, VirtualCameraFindsPipelineComponentsByType) {
    auto rig = MakeComponent<CinemachineVirtualCamera>("Rig");
    EXPECT_FALSE(rig->GetCinemachineComponent<CinemachineBasicMultiChannelPerlin>());
    auto noise = rig->AddCinemachineComponent<CinemachineBasicMultiChannelPerlin>();
    noise->SetAmplitudeGain(0.375f);
    EXPECT_EQ(rig->GetCinemachineComponent<CinemachineBasicMultiChannelPerlin>(), noise);
    // Adding a type the rig already has returns the existing component, so the gain set above is
    // kept.
    EXPECT_EQ(rig->AddCinemachineComponent<CinemachineBasicMultiChannelPerlin>(), noise);
    rig->lens().FieldOfView = 75.0f;
    EXPECT_FLOAT_EQ(rig->lens().FieldOfView, 75.0f);

    // Copying the rig copies its pipeline components too: the noise is a new object but carries
    // the gain of 0.375.
    auto copy = Instantiate(rig);
    auto copiedNoise = copy->GetCinemachineComponent<CinemachineBasicMultiChannelPerlin>();
    ASSERT_TRUE(copiedNoise);
    EXPECT_NE(copiedNoise, noise);
    EXPECT_FLOAT_EQ(copiedNoise->amplitudeGain(), 0.375f);
}

TEST_F(RenderCameraTest, ParentConstraintFollowsItsSourceWithOffsets) {
    auto parent = MakeObject("Parent");
    auto follower = MakeObject("Follower");
    auto constraint = follower->AddComponent<ParentConstraint>();
    constraint->AddSource({parent->transform(), 1.0f});
    // The offset is in the source's space. The 90 degree yaw turns (0, 0, 1) into (1, 0, 0), which
    // added to x = 5 puts the follower at x = 6.
    constraint->SetTranslationOffset(0, Vector3(0, 0, 1));
    constraint->SetConstraintActive(true);
    parent->transform()->SetPositionAndRotation(Vector3(5, 0, 0), Quaternion::Euler(0, 90, 0));
    Tick();
    EXPECT_NEAR((follower->transform()->position() - Vector3(6, 0, 0)).magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR(Quaternion::Angle(follower->transform()->rotation(), Quaternion::Euler(0, 90, 0)), 0.0f, 1e-2f);
    // Losing its source must leave the follower at its last pose instead of sending it back to the
    // origin.
    Destroy(parent);
    Tick(2);
    EXPECT_NEAR((follower->transform()->position() - Vector3(6, 0, 0)).magnitude(), 0.0f, 1e-5f);
    // One source was added, so index 0 is the last valid one.
    EXPECT_THROW(constraint->GetSource(1), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace corvane::platform
