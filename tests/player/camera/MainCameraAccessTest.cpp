/*
 * Tests static access to the main camera, which is reached through a holder component and never
 * passed in. Access needs both a living holder and a living camera in it, and without them the
 * stack calls do nothing. With them, overlays are added, removed and cleared directly on the
 * camera's own stack, which the tests read to check order and duplicates.
 */
#include "player/camera/MainCameraAccess.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Errors.h"
#include "platform/render/UniversalAdditionalCameraData.h"
#include "player/camera/MainCameraHolder.h"
#include "tests/support/EngineFixture.h"

namespace corvane {
namespace {

using namespace corvane::platform;

class MainCameraAccessTest : public testing::EngineFixture {
protected:
    // The camera and its holder sit on separate objects, so either can be destroyed without the
    // other.
    Ref<Camera> AddMainCamera() {
        auto camera = MakeComponent<Camera>("Main Camera");
        MakeComponent<MainCameraHolder>("Holder")->camera = camera;
        return camera;
    }
    // Returns the camera's live list by reference, so the tests see what the calls did and not a
    // copy.
    static std::vector<Ref<Camera>>& StackOf(const Ref<Camera>& camera) {
        return UniversalAdditionalCameraData::Of(camera)->cameraStack();
    }
};

TEST_F(MainCameraAccessTest, IsAvailableOnlyWithALiveHolderAndLiveCamera) {
    EXPECT_FALSE(MainCameraAccess::IsAvailable());

    auto holder = MakeComponent<MainCameraHolder>("Holder");
    EXPECT_FALSE(MainCameraAccess::IsAvailable());

    holder->camera = MakeComponent<Camera>("Main Camera");
    EXPECT_TRUE(MainCameraAccess::IsAvailable());

    // The holder survives with a reference to a dead camera, which counts as no camera.
    DestroyImmediate(holder->camera->gameObject());
    EXPECT_FALSE(MainCameraAccess::IsAvailable());

    // Now the other way round: the camera lives, but the holder that leads to it is gone.
    holder->camera = MakeComponent<Camera>("Second Camera");
    DestroyImmediate(holder->gameObject());
    EXPECT_FALSE(MainCameraAccess::IsAvailable());
}

TEST_F(MainCameraAccessTest, StackKeepsOrderAndRemovesTheFirstOccurrenceOnly) {
    auto main = AddMainCamera();
    auto a = MakeComponent<Camera>("A");
    auto b = MakeComponent<Camera>("B");
    auto stranger = MakeComponent<Camera>("Stranger");

    MainCameraAccess::AddToStack(a);
    MainCameraAccess::AddToStack(b);
    MainCameraAccess::AddToStack(a);
    EXPECT_EQ(StackOf(main), (std::vector<Ref<Camera>>{a, b, a}));

    EXPECT_FALSE(MainCameraAccess::RemoveFromStack(stranger));
    EXPECT_EQ(StackOf(main), (std::vector<Ref<Camera>>{a, b, a}));

    // Duplicates are allowed, and removal starts from the front: {a, b, a} becomes {b, a}.
    EXPECT_TRUE(MainCameraAccess::RemoveFromStack(a));
    EXPECT_EQ(StackOf(main), (std::vector<Ref<Camera>>{b, a}));

    MainCameraAccess::ClearStack();
    EXPECT_TRUE(StackOf(main).empty());
}

TEST_F(MainCameraAccessTest, DestroyedOverlayIsRemovedByIdentity) {
    auto main = AddMainCamera();
    auto a = MakeComponent<Camera>("A");
    auto b = MakeComponent<Camera>("B");
    MainCameraAccess::AddToStack(a);
    MainCameraAccess::AddToStack(b);
    // Destroyed references compare equal to each other and to an empty one, so plain equality
    // would match the first dead entry.
    DestroyImmediate(a->gameObject());
    DestroyImmediate(b->gameObject());

    EXPECT_FALSE(MainCameraAccess::RemoveFromStack(Ref<Camera>()));
    // Removing b must leave a, although a comes first and is dead too. The slot still tells them
    // apart.
    EXPECT_TRUE(MainCameraAccess::RemoveFromStack(b));
    ASSERT_EQ(StackOf(main).size(), 1u);
    EXPECT_EQ(StackOf(main)[0].Slot(), a.Slot());
}

TEST_F(MainCameraAccessTest, StackOperationsDoNothingWithoutAMainCamera) {
    auto overlay = MakeComponent<Camera>("Overlay");
    MainCameraAccess::AddToStack(overlay);
    EXPECT_FALSE(MainCameraAccess::RemoveFromStack(overlay));
    MainCameraAccess::ClearStack();

    // A holder without a camera is handled like no holder at all.
    auto holder = MakeComponent<MainCameraHolder>("Holder");
    MainCameraAccess::AddToStack(overlay);
    EXPECT_FALSE(MainCameraAccess::RemoveFromStack(overlay));

    holder->camera = MakeComponent<Camera>("Main Camera");
    // The earlier calls were dropped, not saved up for the camera that arrived later.
    EXPECT_TRUE(StackOf(holder->camera).empty());
}

TEST_F(MainCameraAccessTest, AddingAnEmptyOverlayIsAnError) {
    auto main = AddMainCamera();
    EXPECT_THROW(MainCameraAccess::AddToStack(Ref<Camera>()), ArgumentNullError);
    EXPECT_TRUE(StackOf(main).empty());
}

}  // namespace
}  // namespace corvane
