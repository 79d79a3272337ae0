/*
 * Presses the use key at a box placed at chosen distances and checks whether the use arrives. A
 * use has to find a hoverable interactable as the first thing ahead within reach; the box then
 * records the call and the interactor raises its event, which the fixture counts.
 */
#include "player/hover/HoverInteractor.h"

#include <gtest/gtest.h>

#include "platform/core/ScriptableObject.h"
#include "platform/input/InputDriver.h"
#include "platform/physics/BoxCollider.h"
#include "tests/player/hover/HoverTestTypes.h"
#include "tests/player/support/CameraRigFixture.h"

namespace corvane {
namespace {

using namespace corvane::platform;
using testing::RecordingInteractable;
using Calls = std::vector<std::string>;

// A rig at the origin looking along +z, an interactor on the player, and a one-metre box straight ahead.
class HoverInteractorTest : public testing::CameraRigFixture {
protected:
    HoverInteractorTest() {
        MakeRig();
        interactor = MakeComponent<HoverInteractor>("Player");
        // A mask of -1 has every bit set, so no layer is filtered out.
        interactor->layerMask = ScriptableObject::CreateInstance<LayerMaskAsset>("Use", LayerMask(-1));
        interactor->SetCameraLook(look);
        auto object = MakeObject("Switch");
        object->AddComponent<BoxCollider>();
        target = object->AddComponent<RecordingInteractable>();
        interactor->Interacted.Add(static_cast<const void*>(this), [this] { ++interacted; });
        Tick();
    }

    // Puts the box's near face `distance` metres ahead.
    void PlaceAt(float distance) { target->transform()->SetPosition(Vector3(0, 0, distance + 0.5f)); }
    // Press and release get a frame each, so the next call is seen as a new press.
    void Use() {
        InputDriver::Press(Key("e"));
        Tick();
        InputDriver::Release(Key("e"));
        Tick();
    }

    Ref<HoverInteractor> interactor;
    Ref<RecordingInteractable> target;
    int interacted = 0;
};

TEST_F(HoverInteractorTest, UseReachesAHoverableInteractableWithinItsReachOnly) {
    // Just beyond the three-metre reach; 2.5 below lies within it.
    PlaceAt(3.01f);
    Use();
    EXPECT_TRUE(target->calls.empty());

    PlaceAt(2.5f);
    target->hoverable = false;
    Use();
    EXPECT_TRUE(target->calls.empty());

    target->hoverable = true;
    Use();
    EXPECT_EQ(target->calls, (Calls{"use"}));
    EXPECT_EQ(interacted, 1);

    Tick(5);  // no press, no use
    EXPECT_EQ(interacted, 1);
}

TEST_F(HoverInteractorTest, ATriggerInFrontBlocksTheUse) {
    PlaceAt(2.5f);
    auto trigger = MakeObject("Trigger Zone");
    trigger->transform()->SetPosition(Vector3(0, 0, 1));
    // Its near face is at z = 0.5, so the ray meets it before the box, and it has no interactable
    // to use.
    trigger->AddComponent<BoxCollider>()->SetIsTrigger(true);

    Use();

    EXPECT_TRUE(target->calls.empty());
    EXPECT_EQ(interacted, 0);
}

}  // namespace
}  // namespace corvane
