// Queries see every change made since the last sync, whichever way the change reached the collider.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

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

}  // namespace
}  // namespace corvane::testing
