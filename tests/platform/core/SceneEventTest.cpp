/*
 * Checks how the listeners of a SceneEvent follow their targets: a Switch raises the event and a
 * Door counts the calls that reach it. Persistent listeners are tied to a component and carried
 * over when the hierarchy is copied, while run-time ones stay behind. The last test leaves events
 * aside and checks which root objects outlive their scene.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneEvent.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class Door : public Behaviour {
public:
    int opened = 0;
    void Open() { ++opened; }
};

class Switch : public Behaviour {
public:
    SceneEvent<> pressed;
};

using SceneEventTest = EngineFixture;

TEST_F(SceneEventTest, UnassignedIsANullReferenceAndDestroyedTargetsAreSkipped) {
    auto lever = MakeComponent<Switch>("switch");
    // An event with no listener added yet throws; once one was added, its target's death only
    // makes Invoke skip it.
    EXPECT_THROW(lever->pressed.Invoke(), NullReferenceError);

    auto door = MakeComponent<Door>("door");
    lever->pressed.AddPersistentListener<Door>(door, [](Door& d) { d.Open(); });
    lever->pressed.Invoke();
    EXPECT_EQ(door->opened, 1);

    DestroyImmediate(door->gameObject());
    EXPECT_NO_THROW(lever->pressed.Invoke());
}

TEST_F(SceneEventTest, InstantiateCopiesPersistentListenersIntoTheCopy) {
    auto root = MakeObject("machine");
    auto lever = root->AddComponent<Switch>();
    auto door = MakeObject("door", root)->AddComponent<Door>();
    // The door sits below the lever's object, so instantiating copies both. The copied listener
    // must call the copied door, hence 0 on the original and 1 on the copy's child.
    lever->pressed.AddPersistentListener<Door>(door, [](Door& d) { d.Open(); });
    int runtimeCalls = 0;
    lever->pressed.AddListener(this, [&runtimeCalls] { ++runtimeCalls; });

    auto copy = Instantiate(lever);
    copy->pressed.Invoke();
    EXPECT_EQ(door->opened, 0);
    EXPECT_EQ(copy->transform()->GetChild(0)->GetComponent<Door>()->opened, 1);
    EXPECT_EQ(runtimeCalls, 0) << "run-time listeners stay with the original";
}

TEST_F(SceneEventTest, DontDestroyOnLoadKeepsRootsAcrossSceneUnloads) {
    auto kept = MakeObject("kept");
    auto dropped = MakeObject("dropped");
    // Must come before the unload: it moves the object out of the first scene, into one named
    // DontDestroyOnLoad.
    DontDestroyOnLoad(kept);
    const Scene first = engine().activeScene();
    engine().SetActiveScene(engine().CreateScene("second"));
    engine().UnloadScene(first);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
    EXPECT_EQ(kept->scene().name(), "DontDestroyOnLoad");
    EXPECT_EQ(engine().FindObjectOfType<Transform>()->gameObject(), kept);
}

}  // namespace
}  // namespace corvane::testing
