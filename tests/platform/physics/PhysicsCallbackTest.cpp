#include "platform/physics/Collision.h"

#include <gmock/gmock.h>

#include "platform/core/Errors.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "tests/platform/physics/PhysicsScene.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using platform::Ref;
using platform::Rigidbody;
using platform::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kStep = 0.02f;

class Thrower : public platform::Behaviour {
public:
    void OnTriggerEnter(platform::Collider&) override { throw platform::InvalidOperationError("boom"); }
};

// A static trigger zone and a kinematic probe moved in and out of it.
class PhysicsTriggerTest : public EngineFixture {
protected:
    PhysicsTriggerTest() {
        zone = MakeBox("Zone", {0, 0, 0}, {2, 2, 2});
        zone->SetIsTrigger(true);
        zoneLog = zone->gameObject()->AddComponent<CallbackRecorder>();
        probe = MakeSphere("Probe", {5, 0, 0}, 0.5f);
        probe->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
        probeLog = probe->gameObject()->AddComponent<CallbackRecorder>();
    }
    void Steps(int count = 1) { Tick(count, kStep); }
    void MoveProbe(const Vector3& position) {
        probe->transform()->SetPosition(position);
        Steps();
    }

    Ref<platform::BoxCollider> zone;
    Ref<platform::SphereCollider> probe;
    Ref<CallbackRecorder> zoneLog;
    Ref<CallbackRecorder> probeLog;
};

TEST_F(PhysicsTriggerTest, EnterAndExitReachEveryComponentOnBothObjects) {
    auto disabled = zone->gameObject()->AddComponent<CallbackRecorder>();
    disabled->SetEnabled(false);
    MoveProbe({0.5f, 0, 0});
    Steps(3);
    MoveProbe({5, 0, 0});
    EXPECT_THAT(zoneLog->lines, ElementsAre("trigger enter Probe", "trigger exit Probe"));
    EXPECT_THAT(disabled->lines, ElementsAre("trigger enter Probe", "trigger exit Probe"));
    EXPECT_THAT(probeLog->lines, ElementsAre("trigger enter Zone", "trigger exit Zone"));
}

TEST_F(PhysicsTriggerTest, NoExitWhenAColliderGoesAwayAndEnterAgainWhenItReturns) {
    MoveProbe({0.5f, 0, 0});
    probe->gameObject()->SetActive(false);
    Steps(2);
    probe->gameObject()->SetActive(true);
    Steps();
    zone->SetEnabled(false);
    Steps(2);
    zone->SetEnabled(true);
    Steps();
    EXPECT_THAT(zoneLog->lines, ElementsAre("trigger enter Probe", "trigger enter Probe", "trigger enter Probe"));

    probeLog->lines.clear();
    platform::Object::Destroy(zone->gameObject().Get());
    Steps(3);
    EXPECT_THAT(probeLog->lines, IsEmpty());
}

TEST_F(PhysicsTriggerTest, TriggersNeedARigidbodyOnOneSide) {
    auto still = MakeSphere("Still", {0, 0, 0}, 0.5f);
    auto stillLog = still->gameObject()->AddComponent<CallbackRecorder>();
    Steps(2);
    EXPECT_THAT(stillLog->lines, IsEmpty());
    EXPECT_THAT(zoneLog->lines, IsEmpty());
}

TEST_F(PhysicsTriggerTest, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
    zone->gameObject()->AddComponent<Thrower>();
    auto after = zone->gameObject()->AddComponent<CallbackRecorder>();
    MoveProbe({0, 0, 0});
    EXPECT_TRUE(log().Contains(platform::LogType::Exception, "boom"));
    EXPECT_THAT(after->lines, ElementsAre("trigger enter Probe"));
}

TEST_F(PhysicsTriggerTest, ChildTriggersAlsoReportToTheirBodysObject) {
    auto sensor = MakeObject("Sensor", probe->gameObject());
    auto sensorBox = sensor->AddComponent<platform::BoxCollider>();
    sensorBox->SetIsTrigger(true);
    auto sensorLog = sensor->AddComponent<CallbackRecorder>();
    auto wall = MakeBox("Wall", {0, 20, 0}, {1, 1, 1});
    MoveProbe({0, 19, 0});
    EXPECT_THAT(sensorLog->lines, ElementsAre("trigger enter Wall"));
    EXPECT_THAT(probeLog->lines, ElementsAre("trigger enter Wall"));
}

class PhysicsCollisionTest : public EngineFixture {
protected:
    void Steps(int count = 1) { Tick(count, kStep); }
};

TEST_F(PhysicsCollisionTest, AFallingBodyEntersOnceWithItsImpactAndExitsWhenLifted) {
    auto floor = MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    auto floorLog = floor->gameObject()->AddComponent<CallbackRecorder>();
    auto crate = MakeBox("Crate", {0, 1.5f, 0}, {1, 1, 1});
    auto body = crate->gameObject()->AddComponent<Rigidbody>();
    auto crateLog = crate->gameObject()->AddComponent<CallbackRecorder>();
    Steps(60);
    ASSERT_THAT(crateLog->lines, ElementsAre("collision enter Floor"));
    ASSERT_THAT(floorLog->lines, ElementsAre("collision enter Crate"));

    // Fell one metre: about sqrt(2 g h) = 4.43 m/s when it met the floor.
    const platform::Collision& hit = crateLog->collisions.front();
    EXPECT_NEAR(hit.relativeVelocity().y, 4.43f, 0.25f);
    EXPECT_EQ(hit.collider(), Ref<platform::Collider>(floor));
    EXPECT_FALSE(hit.rigidbody());
    ASSERT_GT(hit.contactCount(), 0);
    EXPECT_NEAR(hit.GetContact(0).normal.y, 1.0f, 1e-3f) << "the crate's contacts point from the floor to it";
    EXPECT_NEAR(hit.GetContact(0).point.y, 0.0f, 0.02f);
    EXPECT_THROW(hit.GetContact(hit.contactCount()), platform::IndexOutOfRangeError);
    const platform::Collision& seenByFloor = floorLog->collisions.front();
    EXPECT_NEAR(seenByFloor.relativeVelocity().y, -4.43f, 0.25f);
    EXPECT_NEAR(seenByFloor.GetContact(0).normal.y, -1.0f, 1e-3f);
    EXPECT_EQ(seenByFloor.rigidbody(), body);

    body->SetPosition({0, 3, 0});
    Steps(2);
    EXPECT_THAT(crateLog->lines, ElementsAre("collision enter Floor", "collision exit Floor"));
    EXPECT_EQ(crateLog->collisions.back().contactCount(), 0);
}

TEST_F(PhysicsCollisionTest, KinematicAndStaticCollidersDoNotReportToEachOther) {
    auto floor = MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    auto floorLog = floor->gameObject()->AddComponent<CallbackRecorder>();
    auto platformBox = MakeBox("Platform", {0, 0.4f, 0}, {1, 1, 1});
    platformBox->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Steps(5);
    EXPECT_THAT(floorLog->lines, IsEmpty());
}

}  // namespace
}  // namespace corvane::testing
