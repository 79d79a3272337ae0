// Queries see every change made since the last sync, whichever way the change reached the collider.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Instantiate.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastCommand.h"
#include "platform/physics/Rigidbody.h"
#include "tests/platform/physics/PhysicsScene.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using platform::BoxCollider;
using platform::GameObject;
using platform::Physics;
using platform::Quaternion;
using platform::RaycastHit;
using platform::Ref;
using platform::Vector3;

// A 2 m box at z = 10 under Parent under Grand (both at the origin), and an empty Elsewhere at z = 5.
struct SyncScene {
    Ref<GameObject> grand;
    Ref<GameObject> parent;
    Ref<GameObject> elsewhere;
    Ref<BoxCollider> box;
};

// The nearest hit of a cast from the origin along +z: "<name> <distance to 0.1 m>", or "none".
std::string Probe() {
    RaycastHit hit;
    if (!Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit)) {
        return "none";
    }
    char distance[32];
    std::snprintf(distance, sizeof distance, "%.1f", hit.distance);
    return hit.collider()->name() + " " + distance;
}

struct ChangeCase {
    const char* name;
    void (*apply)(SyncScene& scene);
    const char* expected;
};

void PrintTo(const ChangeCase& change, std::ostream* out) {
    *out << change.name;
}

class PhysicsSyncTest : public EngineFixture, public ::testing::WithParamInterface<ChangeCase> {
protected:
    PhysicsSyncTest() {
        scene.grand = MakeObject("Grand");
        scene.parent = MakeObject("Parent", scene.grand);
        scene.elsewhere = MakeObject("Elsewhere");
        scene.elsewhere->transform()->SetPosition({0, 0, 5});
        scene.box = MakeBox("Box", {0, 0, 10}, {2, 2, 2});
        scene.box->transform()->SetParent(scene.parent->transform(), true);
    }

    SyncScene scene;
};

TEST_P(PhysicsSyncTest, AChangeAfterTheLastQueryIsSeenByTheNext) {
    ASSERT_EQ(Probe(), "Box 9.0");
    GetParam().apply(scene);
    EXPECT_EQ(Probe(), GetParam().expected);
}

const ChangeCase kChanges[] = {
    {"OwnLocalPosition",
     [](SyncScene& s) {
         s.box->transform()->SetLocalPosition({0, 0, 20});
     },
     "Box 19.0"},
    {"SamePoseWrittenAgain",
     [](SyncScene& s) {
         s.box->transform()->SetPosition({0, 0, 10});
     },
     "Box 9.0"},
    {"OwnWorldPosition",
     [](SyncScene& s) {
         s.box->transform()->SetPosition({0, 0, 30});
     },
     "Box 29.0"},
    {"OwnScale",
     [](SyncScene& s) {
         s.box->transform()->SetLocalScale({1, 1, 3});
     },
     "Box 7.0"},
    {"OwnRotation",
     [](SyncScene& s) {
         s.box->transform()->Rotate({0, 45, 0});
     },
     "Box 8.6"},
    {"Translate",
     [](SyncScene& s) {
         s.box->transform()->Translate({0, 0, -4});
     },
     "Box 5.0"},
    {"ParentMoved",
     [](SyncScene& s) {
         s.parent->transform()->SetPosition({0, 0, 5});
     },
     "Box 14.0"},
    {"ParentScaled",
     [](SyncScene& s) {
         s.parent->transform()->SetLocalScale({1, 1, 2});
     },
     "Box 18.0"},
    {"GrandparentTurnedAway", [](SyncScene& s) { s.grand->transform()->SetRotation(Quaternion::Euler(0, 180, 0)); },
     "none"},
    {"GrandparentPoseSetAtOnce",
     [](SyncScene& s) {
         s.grand->transform()->SetPositionAndRotation({0, 0, -5}, Quaternion::identity());
     },
     "Box 4.0"},
    {"Reparented", [](SyncScene& s) { s.box->transform()->SetParent(s.elsewhere->transform(), false); }, "Box 14.0"},
    {"ParentReparented", [](SyncScene& s) { s.parent->transform()->SetParent(s.elsewhere->transform(), false); },
     "Box 14.0"},
    {"DetachedThenOldParentMoved",
     [](SyncScene& s) {
         s.parent->transform()->DetachChildren();
         s.parent->transform()->SetPosition({0, 0, 50});
     },
     "Box 9.0"},
    {"LayerSetToIgnoreRaycast", [](SyncScene& s) { s.box->gameObject()->SetLayer(2); }, "none"},
    {"SizeChanged",
     [](SyncScene& s) {
         s.box->SetSize({2, 2, 6});
     },
     "Box 7.0"},
    {"ColliderAdded",
     [](SyncScene&) {
         MakeBox("Added", {0, 0, 4}, {2, 2, 2});
     },
     "Added 3.0"},
    {"ColliderEnabled",
     [](SyncScene&) {
         auto late = MakeBox("Late", {0, 0, 4}, {2, 2, 2});
         late->SetEnabled(false);
         EXPECT_EQ(Probe(), "Box 9.0");
         late->SetEnabled(true);
     },
     "Late 3.0"},
    {"ObjectActivated",
     [](SyncScene&) {
         auto late = MakeBox("Late", {0, 0, 4}, {2, 2, 2});
         late->gameObject()->SetActive(false);
         EXPECT_EQ(Probe(), "Box 9.0");
         late->gameObject()->SetActive(true);
     },
     "Late 3.0"},
    {"ColliderDisabled", [](SyncScene& s) { s.box->SetEnabled(false); }, "none"},
    // Several writes between two queries: the last one counts, also when an earlier one restored the pose.
    {"MovedAndMovedBack",
     [](SyncScene& s) {
         s.box->transform()->SetPosition({0, 0, 30});
         s.box->transform()->SetPosition({0, 0, 10});
     },
     "Box 9.0"},
    {"MovedMovedBackAndMovedAgain",
     [](SyncScene& s) {
         s.box->transform()->SetPosition({0, 0, 30});
         s.box->transform()->SetPosition({0, 0, 10});
         s.box->transform()->SetPosition({0, 0, 20});
     },
     "Box 19.0"},
    {"ParentAndChildMoved",
     [](SyncScene& s) {
         s.parent->transform()->SetPosition({0, 0, 5});
         s.box->transform()->SetLocalPosition({0, 0, 20});
     },
     "Box 24.0"},
    {"ChildMovedThenParentMoved",
     [](SyncScene& s) {
         s.box->transform()->SetLocalPosition({0, 0, 20});
         s.grand->transform()->SetPosition({0, 0, 5});
     },
     "Box 24.0"},
    {"ParentMovedAndBackWhileChildMoved",
     [](SyncScene& s) {
         s.parent->transform()->SetPosition({0, 0, 40});
         s.box->transform()->SetLocalPosition({0, 0, 20});
         s.parent->transform()->SetPosition({0, 0, 0});
     },
     "Box 19.0"},
    {"MovedThenDestroyed",
     [](SyncScene& s) {
         s.box->transform()->SetPosition({0, 0, 4});
         platform::Object::DestroyImmediate(s.box->gameObject());
     },
     "none"},
    {"ParentMovedThenDestroyed",
     [](SyncScene& s) {
         s.parent->transform()->SetPosition({0, 0, 4});
         platform::Object::DestroyImmediate(s.parent);
     },
     "none"},
    {"MovedThenColliderRemovedAndAnotherAdded",
     [](SyncScene& s) {
         s.box->transform()->SetPosition({0, 0, 4});
         platform::Object::DestroyImmediate(s.box);
         MakeBox("Other", {0, 0, 6}, {2, 2, 2});
     },
     "Other 5.0"},
    {"MovedWhileInactive",
     [](SyncScene& s) {
         s.parent->SetActive(false);
         s.box->transform()->SetPosition({0, 0, 30});
         EXPECT_EQ(Probe(), "none");
         s.parent->SetActive(true);
     },
     "Box 29.0"},
    {"LayerChangedAndBack",
     [](SyncScene& s) {
         s.box->gameObject()->SetLayer(2);
         s.box->gameObject()->SetLayer(0);
     },
     "Box 9.0"},
    {"InstantiatedCopyInFront",
     [](SyncScene& s) {
         auto copy = platform::Instantiate(s.parent);
         copy->transform()->SetPosition({0, 0, -5});
         copy->transform()->GetChild(0)->gameObject()->SetName("Copy");
     },
     "Copy 4.0"},
};

INSTANTIATE_TEST_SUITE_P(Changes, PhysicsSyncTest, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

class PhysicsSyncStepTest : public EngineFixture {};

// The step writes the bodies' transforms; a collider on a child of a falling body follows it, also when one
// long frame runs several fixed steps, and a batch scheduled afterwards sees the same pose.
TEST_F(PhysicsSyncStepTest, CollidersOfASimulatedBodyFollowItAfterALongFrame) {
    auto body = MakeObject("Body");
    body->transform()->SetPosition({0, 10, 10});
    body->AddComponent<platform::Rigidbody>();
    auto child = MakeObject("Child", body);
    child->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    RaycastHit hit;
    ASSERT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));

    Tick(1, 1.0f);  // 0.02 s fixed steps, as many as the frame holds
    const float y = body->transform()->position().y;
    ASSERT_LT(y, 10.0f - 0.25f);
    const Vector3 origin(0, y, 0);
    ASSERT_TRUE(Physics::Raycast(origin, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider()->name(), "Child");
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);

    platform::NativeArray<platform::RaycastCommand> commands(1, platform::Allocator::TempJob);
    platform::NativeArray<RaycastHit> results(1, platform::Allocator::TempJob);
    commands[0] = platform::RaycastCommand(origin, {0, 0, 1}, platform::QueryParameters());
    platform::RaycastCommand::ScheduleBatch(commands, results, 1).Complete();
    EXPECT_EQ(results[0].collider()->name(), "Child");
    commands.Dispose();
    results.Dispose();
}

// Colliders moved, moved back, moved again and destroyed between frames, in a world with many that stay: each
// frame's query sees the last write, and the destroyed ones are gone.
TEST_F(PhysicsSyncStepTest, ManyWritesBetweenFramesEndWhereTheLastOneLeftThem) {
    std::vector<Ref<BoxCollider>> boxes;
    for (int i = 0; i < 300; ++i) {
        boxes.push_back(MakeBox("Box" + std::to_string(i), {static_cast<float>(i) * 3.0f, 50, 0}, {1, 1, 1}));
    }
    Tick(1);
    for (int frame = 0; frame < 4; ++frame) {
        for (int i = frame; i < 300; i += 4) {
            const Vector3 home(static_cast<float>(i) * 3.0f, 50, 0);
            boxes[static_cast<std::size_t>(i)]->transform()->SetPosition(home + Vector3(0, 0, 10));
            boxes[static_cast<std::size_t>(i)]->transform()->SetPosition(home);
            boxes[static_cast<std::size_t>(i)]->transform()->SetPosition(home + Vector3(0, -40, 0));
        }
        if (frame == 2) {
            for (int i = 2; i < 300; i += 4) {
                platform::Object::Destroy(boxes[static_cast<std::size_t>(i)]->gameObject());
            }
        }
        Tick(1);
    }
    for (int i = 0; i < 300; ++i) {
        const Vector3 home(static_cast<float>(i) * 3.0f, 50, 0);
        RaycastHit hit;
        const bool atHome = Physics::Raycast(home + Vector3(0, 0, -5), {0, 0, 1}, hit, 10.0f);
        const bool below = Physics::Raycast(home + Vector3(0, -40, -5), {0, 0, 1}, hit, 10.0f);
        EXPECT_FALSE(atHome) << i;
        EXPECT_EQ(below, i % 4 != 2) << i;
    }
}

// Static colliders moved through their transforms reach the simulation at its next step: a trigger moved onto a
// body reports the enter, moved away the exit; one moved and destroyed before the step leaves nothing behind.
TEST_F(PhysicsSyncStepTest, StaticCollidersMovedBetweenStepsMeetBodiesAtTheNextStep) {
    auto zone = MakeBox("Zone", {0, 0, 20}, {2, 2, 2});
    zone->SetIsTrigger(true);
    auto& recorder = *zone->gameObject()->AddComponent<CallbackRecorder>();
    auto body = MakeObject("Body");
    body->AddComponent<platform::Rigidbody>()->SetIsKinematic(true);
    body->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    auto doomed = MakeBox("Doomed", {0, 0, 40}, {2, 2, 2});
    Tick(3);
    ASSERT_TRUE(recorder.lines.empty());

    zone->transform()->SetPosition({0, 0, 30});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 25}, {0, 0, 1}, hit));  // a sync between the moves and the step
    zone->transform()->SetPosition({0, 0, 0});
    doomed->transform()->SetPosition({0, 0, 0});
    platform::Object::DestroyImmediate(doomed->gameObject());
    Tick(3);
    EXPECT_EQ(recorder.lines, std::vector<std::string>{"trigger enter Body"});

    zone->transform()->SetPosition({0, 0, 20});
    Tick(3);
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"trigger enter Body", "trigger exit Body"}));
}

// A rigidbody whose parent moves is carried along (a teleport), and its child collider with it.
TEST_F(PhysicsSyncStepTest, ABodyFollowsItsMovedParent) {
    auto holder = MakeObject("Holder");
    auto body = MakeObject("Body", holder);
    auto rigidbody = body->AddComponent<platform::Rigidbody>();
    rigidbody->SetIsKinematic(true);
    auto child = MakeObject("Child", body);
    child->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    Tick(1);
    holder->transform()->SetPosition({0, 0, 10});
    Tick(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider()->name(), "Child");
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
    EXPECT_NEAR(rigidbody->position().z, 10.0f, 1e-4f);
}

// A body moved one way and its child collider the other leaves the collider in place: its place in the body's
// compound shape still changes, so the simulation finds it where the query does.
TEST_F(PhysicsSyncStepTest, AChildKeptInPlaceWhileItsBodyMovesTakesANewPlaceInTheBody) {
    auto zone = MakeBox("Zone", {0, 0, 20}, {2, 2, 2});
    zone->SetIsTrigger(true);
    auto& recorder = *zone->gameObject()->AddComponent<CallbackRecorder>();
    auto body = MakeObject("Body");
    auto rigidbody = body->AddComponent<platform::Rigidbody>();
    rigidbody->SetIsKinematic(true);
    auto child = MakeObject("Child", body);
    child->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    Tick(3);
    ASSERT_TRUE(recorder.lines.empty());

    body->transform()->SetPosition({0, 0, 20});
    child->transform()->SetLocalPosition({0, 0, -20});
    Tick(3);
    EXPECT_TRUE(recorder.lines.empty());

    child->transform()->SetLocalPosition({0, 0, 0});
    Tick(3);
    EXPECT_EQ(recorder.lines, std::vector<std::string>{"trigger enter Child"});
}

// A body at rest but awake is written back by every step as any simulated body is (its transform marked
// changed, its pose kept); a non-finite pose written to its transform meanwhile gives way to the body's pose at
// the next step, and its collider stays where the body is, also after a long frame of several steps.
TEST_F(PhysicsSyncStepTest, AnAwakeBodyAtRestKeepsItsPoseAndTakesBackANonFiniteWrite) {
    auto body = MakeObject("Body");
    body->transform()->SetPosition({1, 2, 3});
    auto rigidbody = body->AddComponent<platform::Rigidbody>();
    rigidbody->SetUseGravity(false);
    body->AddComponent<BoxCollider>();
    Tick(3);
    ASSERT_FALSE(rigidbody->IsSleeping());
    const Vector3 rest(1, 2, 3);
    for (const float frame : {kFrame, 0.1f}) {
        body->transform()->SetHasChanged(false);
        Tick(1, frame);
        EXPECT_TRUE(body->transform()->hasChanged()) << frame;
        EXPECT_EQ(body->transform()->position(), rest) << frame;
    }

    body->transform()->SetPosition({std::nanf(""), 0, 0});
    Tick(1, 0.02f);
    EXPECT_EQ(body->transform()->position(), rest);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 2, -10}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider()->name(), "Body");
    EXPECT_NEAR(hit.distance, 12.5f, 1e-4f);
}

}  // namespace
}  // namespace corvane::testing
