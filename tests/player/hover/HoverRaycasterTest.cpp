/*
 * Points a fixed ray at boxes and reads the hover calls they record. Each frame the raycaster
 * first tells the object it hovered to switch off, then casts, and passes the object it hits its
 * current hoverability. The order of the recorded calls is therefore part of what is checked, and
 * a steady aim gives repeated calls.
 */
#include "player/hover/HoverRaycaster.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/ScriptableObject.h"
#include "platform/physics/BoxCollider.h"
#include "tests/player/hover/HoverTestTypes.h"
#include "tests/support/EngineFixture.h"

namespace corvane {
namespace {

using namespace corvane::platform;
using testing::RecordingInteractable;
using Calls = std::vector<std::string>;

// Two hoverable boxes at x = 0 and x = 5, five metres in front of the origin, and a raycaster aiming from there.
class HoverRaycasterTest : public testing::EngineFixture {
protected:
    HoverRaycasterTest() {
        first = MakeHoverable("First", Vector3(0, 0, 5));
        second = MakeHoverable("Second", Vector3(5, 0, 5));
        raycaster = MakeComponent<HoverRaycaster>("Raycaster");
        raycaster->raySource = std::static_pointer_cast<IRaySource>(ray);
        raycaster->layerMask = ScriptableObject::CreateInstance<LayerMaskAsset>("Hover", LayerMask(-1));
        raycaster->maxDistance = 10.0f;
        // Points above both boxes, so a test begins with nothing hovered until it aims itself.
        AimAt(Vector3(0, 10, 5));
    }

    Ref<RecordingInteractable> MakeHoverable(const std::string& name, const Vector3& position) {
        auto object = MakeObject(name);
        object->transform()->SetPosition(position);
        object->AddComponent<BoxCollider>();
        return object->AddComponent<RecordingInteractable>();
    }
    // The ray starts at the origin, so the point also serves as its direction.
    void AimAt(const Vector3& point) { ray->ray = Ray(Vector3::zero(), point); }

    std::shared_ptr<testing::FixedRay> ray = std::make_shared<testing::FixedRay>();
    Ref<RecordingInteractable> first;
    Ref<RecordingInteractable> second;
    Ref<HoverRaycaster> raycaster;
};

TEST_F(HoverRaycasterTest, TheAimedObjectHearsOffThenItsHoverabilityEachFrameAndOffOnceWhenLeft) {
    AimAt(Vector3(0, 0, 5));
    Tick();
    EXPECT_EQ(first->calls, (Calls{"on"}));
    first->hoverable = false;
    Tick();
    // The first "off" closes the previous frame's hover; the second is the hoverability, now
    // false, passed on for this frame.
    EXPECT_EQ(first->calls, (Calls{"on", "off", "off"}));

    // Straight to the other object in one frame.
    AimAt(Vector3(5, 0, 5));
    Tick();
    EXPECT_EQ(first->calls, (Calls{"on", "off", "off", "off"}));
    EXPECT_EQ(second->calls, (Calls{"on"}));
    EXPECT_EQ(raycaster->hovered(), Ref<IHoverable>(second));

    AimAt(Vector3(0, 10, 5));
    // Three frames, yet a single "off": once the hover is left, no reference remains to be told
    // again.
    Tick(3);
    EXPECT_EQ(second->calls, (Calls{"on", "off"}));
    EXPECT_FALSE(raycaster->hovered());
}

TEST_F(HoverRaycasterTest, AimingPastTheReachOrAtAnObjectWithoutHoverableHoversNothing) {
    // The near face of the box is at z = 4.5, half a metre too far.
    raycaster->maxDistance = 4.0f;
    AimAt(Vector3(0, 0, 5));
    Tick();
    EXPECT_TRUE(first->calls.empty());

    raycaster->maxDistance = 10.0f;
    auto wall = MakeObject("Wall");
    // The wall's near face, at z = 2.5, is hit before the box behind it, so the box is hidden
    // although it is in reach again.
    wall->transform()->SetPosition(Vector3(0, 0, 3));
    wall->AddComponent<BoxCollider>();
    Tick();
    EXPECT_TRUE(first->calls.empty());
}

TEST_F(HoverRaycasterTest, TriggersAreHoveredAndADestroyedHoverIsNeverCalledAgain) {
    first->gameObject()->GetComponent<BoxCollider>()->SetIsTrigger(true);
    AimAt(Vector3(0, 0, 5));
    Tick();
    EXPECT_EQ(first->calls, (Calls{"on"}));

    Destroy(first->gameObject());
    // The frames after the destruction run with the old hover gone; telling it "off" then, or on
    // the change of aim below, would show up as an exception.
    Tick(2);
    AimAt(Vector3(5, 0, 5));
    Tick();

    EXPECT_EQ(second->calls, (Calls{"on"}));
    EXPECT_EQ(log().Count(LogType::Exception), 0);
}

}  // namespace
}  // namespace corvane
